#include "ui/printer/pdf_document.h"

#include <strings.h>

#include <memory>

#include "ui/cp437.h"
#include "ui/printer/box_lines.h"
#include "ui/printer/cairo_library.h"
#include "ui/printer_failure.h"

namespace ui {

namespace {

// US Letter in points, the 80 by 60 cells in the middle of it.
constexpr double kPageWidth = 612, kPageHeight = 792;
constexpr double kColumnPitch = 6.75;  // 80 columns over 7.5 inches
constexpr double kLinePitch = 12;      // six lines an inch
constexpr double kLeft = (kPageWidth - kPaperColumns * kColumnPitch) / 2;
constexpr double kTop = (kPageHeight - kPaperLines * kLinePitch) / 2;
constexpr double kStrokeWidth = 0.6;
constexpr double kDoubleGap = 1.2;  // each line of a double line from the middle of the cell
constexpr double kUnseen = 0.01;    // the ink of text that is only there to be read back

// A fontconfig pattern of the font asked for, as the system has it; the faults say which.
class MatchedFont {
public:
    MatchedFont(const Cairo& cairo, const std::string& family) : cairo_(cairo) {
        pattern_ = Match(family);
        if (!pattern_) {
            // A font installed since the last look is found once fontconfig looks again.
            cairo_.fcInitBringUptoDate();
            pattern_ = Match(family);
        }
        if (!pattern_) throw PrinterFailure("font " + family + " not found: install fonts-dejavu-core");
    }
    ~MatchedFont() { cairo_.fcPatternDestroy(pattern_); }
    MatchedFont(const MatchedFont&) = delete;
    MatchedFont& operator=(const MatchedFont&) = delete;

    FcPattern* pattern() const { return pattern_; }

private:
    // The best match when it is the family asked for: fontconfig offers another font otherwise.
    FcPattern* Match(const std::string& family) const {
        FcPattern* wanted = cairo_.fcNameParse(reinterpret_cast<const FcChar8*>((family + ":style=Book").c_str()));
        if (!wanted) return nullptr;
        cairo_.fcConfigSubstitute(nullptr, wanted, FcMatchPattern);
        cairo_.fcDefaultSubstitute(wanted);
        FcResult result = FcResultNoMatch;
        FcPattern* match = cairo_.fcFontMatch(nullptr, wanted, &result);
        cairo_.fcPatternDestroy(wanted);
        if (!match) return nullptr;
        FcChar8* file = nullptr;
        bool named = false;
        FcChar8* name = nullptr;
        for (int i = 0; cairo_.fcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
            if (::strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) named = true;
        if (!named || cairo_.fcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) {
            cairo_.fcPatternDestroy(match);
            return nullptr;
        }
        return match;
    }

    const Cairo& cairo_;
    FcPattern* pattern_ = nullptr;
};

// The document being set, page by page, into bytes in memory; what cairo hands out is given
// back through the loaded functions.
class Document {
public:
    Document(const Cairo& cairo, const std::string& family, const std::string& title)
        : cairo_(cairo),
          font_(cairo, family),
          face_(cairo.ftFontFaceCreateForPattern(font_.pattern()), cairo.fontFaceDestroy),
          surface_(cairo.pdfSurfaceCreateForStream(&Document::Take, this, kPageWidth, kPageHeight), cairo.surfaceDestroy),
          context_(cairo.create(surface_.get()), cairo.destroy) {
        Check(cairo_.fontFaceStatus(face_.get()));
        Check(cairo_.status(context_.get()));
        if (!title.empty()) cairo_.pdfSurfaceSetMetadata(surface_.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
        cairo_.pdfSurfaceSetMetadata(surface_.get(), CAIRO_PDF_METADATA_CREATOR, "meridola");
        SetFont();
    }
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    void Page(const PrintedPage& page) {
        cairo_.setSourceRgb(context_.get(), 0, 0, 0);
        for (std::size_t line = 0; line < page.size(); ++line) Line(page[line], kTop + static_cast<double>(line) * kLinePitch);
        cairo_.showPage(context_.get());
        Check(cairo_.status(context_.get()));
    }

    std::string Finish() {
        cairo_.surfaceFinish(surface_.get());
        Check(cairo_.surfaceStatus(surface_.get()));
        if (!writeError_.empty()) throw PrinterFailure(writeError_);
        return std::move(bytes_);
    }

private:
    static cairo_status_t Take(void* closure, const unsigned char* data, unsigned int length) {
        auto* document = static_cast<Document*>(closure);
        try {
            document->bytes_.append(reinterpret_cast<const char*>(data), length);
        } catch (const std::bad_alloc&) {
            document->writeError_ = "no memory left for the PDF";
            return CAIRO_STATUS_WRITE_ERROR;
        }
        return CAIRO_STATUS_SUCCESS;
    }

    void Check(cairo_status_t status) const {
        if (status != CAIRO_STATUS_SUCCESS) throw PrinterFailure(std::string("PDF: ") + cairo_.statusToString(status));
    }

    // The size at which one character is one column wide, and the baseline in the middle of a line.
    void SetFont() {
        cairo_.setFontFace(context_.get(), face_.get());
        constexpr double kTrial = 10;
        cairo_.setFontSize(context_.get(), kTrial);
        cairo_font_extents_t extents{};
        cairo_.fontExtents(context_.get(), &extents);
        const double size = extents.max_x_advance > 0 ? kTrial * kColumnPitch / extents.max_x_advance : kTrial;
        cairo_.setFontSize(context_.get(), size);
        cairo_.fontExtents(context_.get(), &extents);
        baseline_ = (kLinePitch - extents.ascent - extents.descent) / 2 + extents.ascent;
        cairo_.setLineWidth(context_.get(), kStrokeWidth);
        cairo_.setLineCap(context_.get(), CAIRO_LINE_CAP_SQUARE);
        Check(cairo_.status(context_.get()));
    }

    void Line(const std::string& text, double top) {
        std::size_t column = 0;
        while (column < text.size()) {
            const auto code = static_cast<std::uint8_t>(text[column]);
            if (code == ' ') {
                ++column;
                continue;
            }
            const bool drawn = IsDrawnCharacter(code);
            std::size_t end = column;
            while (end < text.size() && text[end] != ' ' && IsDrawnCharacter(static_cast<std::uint8_t>(text[end])) == drawn)
                ++end;
            if (drawn) {
                for (std::size_t at = column; at < end; ++at)
                    Drawn(static_cast<std::uint8_t>(text[at]), kLeft + static_cast<double>(at) * kColumnPitch, top);
                // The characters themselves as well, too faint to see, for a reader of the text.
                cairo_.setSourceRgba(context_.get(), 0, 0, 0, kUnseen);
                Run(text.substr(column, end - column), column, top);
                cairo_.setSourceRgb(context_.get(), 0, 0, 0);
            } else {
                Run(text.substr(column, end - column), column, top);
            }
            column = end;
        }
    }

    void Drawn(std::uint8_t code, double x, double y) {
        const CellDrawing drawing = DrawnCharacter(code, kColumnPitch, kLinePitch, kDoubleGap);
        for (const Stroke& s : drawing.strokes) {
            cairo_.moveTo(context_.get(), x + s.x1, y + s.y1);
            cairo_.lineTo(context_.get(), x + s.x2, y + s.y2);
        }
        if (!drawing.strokes.empty()) cairo_.stroke(context_.get());
        for (const Fill& f : drawing.fills) {
            cairo_.setSourceRgb(context_.get(), 1 - f.ink, 1 - f.ink, 1 - f.ink);
            cairo_.rectangle(context_.get(), x + f.x, y + f.y, f.width, f.height);
            cairo_.fill(context_.get());
        }
        if (!drawing.fills.empty()) cairo_.setSourceRgb(context_.get(), 0, 0, 0);
    }

    // Characters set from the font, each glyph placed on its own column, with the text beside
    // the glyphs so that a reader of the file gets the characters back.
    void Run(const std::string& cp437, std::size_t column, double top) {
        const std::string utf8 = Cp437ToUtf8(cp437);
        const double x = kLeft + static_cast<double>(column) * kColumnPitch;
        cairo_glyph_t* glyphs = nullptr;
        int glyphCount = 0;
        cairo_text_cluster_t* clusters = nullptr;
        int clusterCount = 0;
        cairo_text_cluster_flags_t flags{};
        cairo_scaled_font_t* font = cairo_.getScaledFont(context_.get());
        const cairo_status_t status = cairo_.scaledFontTextToGlyphs(font, x, top + baseline_, utf8.data(),
                                                                    static_cast<int>(utf8.size()), &glyphs, &glyphCount,
                                                                    &clusters, &clusterCount, &flags);
        Check(status);
        if (glyphCount == static_cast<int>(cp437.size()))
            for (int i = 0; i < glyphCount; ++i) glyphs[i].x = x + i * kColumnPitch;
        cairo_.showTextGlyphs(context_.get(), utf8.data(), static_cast<int>(utf8.size()), glyphs, glyphCount, clusters,
                              clusterCount, flags);
        cairo_.glyphFree(glyphs);
        cairo_.textClusterFree(clusters);
    }

    const Cairo& cairo_;
    // Before the surface, which writes into them until it is destroyed.
    std::string bytes_;
    std::string writeError_;
    MatchedFont font_;
    std::unique_ptr<cairo_font_face_t, void (*)(cairo_font_face_t*)> face_;
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface_;
    std::unique_ptr<cairo_t, void (*)(cairo_t*)> context_;
    double baseline_ = 0;
};

}  // namespace

void CheckPdfFont(const std::string& font) { MatchedFont matched(LoadCairo(), font); }

std::string PdfOfPages(const std::vector<PrintedPage>& pages, const PdfOptions& options) {
    Document document(LoadCairo(), options.font, options.title);
    for (const PrintedPage& page : pages) document.Page(page);
    return document.Finish();
}

}  // namespace ui
