/*
 * Makes the printer device for one job from the chosen kind. The spool passes bytes to the console
 * as they arrive, while the PDF and lp devices gather the whole job in a shared base class and
 * build the PDF only when finished. Checks on the font, the folder and lp run while the device is
 * being made, so a refusal comes before a byte of the job is taken.
 */
#include "ui/printer/printer_device.h"

#include <cstdlib>
#include <optional>

#include "ui/printer/lp_command.h"
#include "ui/printer/pdf_document.h"
#include "ui/printer/pdf_file.h"
#include "ui/printer/print_pages.h"

namespace ui {

namespace {

constexpr const char* kSpoolName = "LPT1.PRN";

// LPT1: as it always was: every byte appended to the spool as it is sent.
class Spool final : public PrinterDevice {
public:
    explicit Spool(Console& console) : console_(console) {}
    void Write(std::string_view bytes) override { console_.PrinterWrite(bytes); }
    // The bytes went out in Write, where a printer error would already have surfaced, so only the
    // name is left to report.
    std::string Finish() override { return kSpoolName; }

private:
    Console& console_;
};

// meridola-YYYYMMDD-HHMMSS of the program's date and the clock when the job starts.
std::string JobStem(Console& console) {
    const std::string date = console.DateText();  // MM-DD-YYYY
    // The fraction is dropped: 45296.7 becomes 45296, which is set as 123456.
    const long seconds = static_cast<long>(console.Seconds());
    auto two = [](long n) { return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10); };
    return "meridola-" + date.substr(6, 4) + date.substr(0, 2) + date.substr(3, 2) + "-" + two(seconds / 3600) +
           two(seconds / 60 % 60) + two(seconds % 60);
}

// A job kept whole until it ends, then set as a PDF once, however often handing it on is tried.
class Document : public PrinterDevice {
public:
    // The stem is fixed here, so a second try at finishing keeps the same name and title.
    explicit Document(Console& console) : stem_(JobStem(console)) { CheckPdfFont(PdfOptions{}.font); }
    void Write(std::string_view bytes) override { bytes_.append(bytes); }

protected:
    const std::string& Pdf() {
        // If building throws, pdf_ stays empty and the next call builds again from bytes_. Bytes
        // written after a successful build would not be in it.
        if (!pdf_) pdf_ = PdfOfPages(PrintedPages(bytes_), PdfOptions{.title = stem_});
        return *pdf_;
    }
    const std::string& stem() const { return stem_; }

private:
    std::string stem_;
    std::string bytes_;
    std::optional<std::string> pdf_;
};

class PdfPrinter final : public Document {
public:
    // The base is built first, so the font is checked before the folder is prepared.
    PdfPrinter(Console& console, const PdfFolder& folder) : Document(console), folder_(folder) { PreparePdfFolder(folder_); }
    std::string Finish() override { return WritePdfFile(folder_, stem(), Pdf()); }

private:
    PdfFolder folder_;
};

class LpPrinter final : public Document {
public:
    LpPrinter(Console& console, std::filesystem::path lp, std::string queue)
        : Document(console), lp_(std::move(lp)), queue_(std::move(queue)) {}
    std::string Finish() override {
        const std::string said = SendToLp(lp_, queue_, stem(), Pdf());
        const std::string where = queue_.empty() ? "lp" : "lp -d " + queue_;
        return said.empty() ? where : where + ": " + said;
    }

private:
    std::filesystem::path lp_;
    std::string queue_;
};

}  // namespace

std::unique_ptr<PrinterDevice> OpenPrinterDevice(Console& console, const PrinterChoice& choice,
                                                 const std::filesystem::path& home) {
    switch (choice.kind) {
    case PrinterKind::Spool:
        break;
    case PrinterKind::Pdf:
        return std::make_unique<PdfPrinter>(console, PdfFolderOf(choice.place, home));
    case PrinterKind::Lp: {
        // getenv gives null when PATH is unset, which must not reach FindLp as a string.
        const char* path = std::getenv("PATH");
        return std::make_unique<LpPrinter>(console, FindLp(path ? path : ""), choice.place);
    }
    }
    return std::make_unique<Spool>(console);
}

}  // namespace ui
