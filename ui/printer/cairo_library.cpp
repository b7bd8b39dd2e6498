/*
 * Opens cairo and fontconfig at run time and fills a table of pointers to their functions. Loading
 * happens at the first call of LoadCairo, and its outcome, good or bad, is kept for the rest of
 * the run. The table is either complete or empty, so callers that get it need not test single
 * pointers.
 */
#include "ui/printer/cairo_library.h"

#include <dlfcn.h>

#include "ui/printer_failure.h"

namespace ui {

namespace {

// The cast takes the type from the field, and nothing checks it against `name`: a name paired with
// the wrong field compiles and goes wrong only when called.
template <typename Function>
bool Find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

void* Open(const char* soname, std::string& why) {
    // RTLD_NOW resolves the library's functions here, so one that cannot be resolved fails the
    // load and not a call in the middle of a job.
    void* library = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!library && why.empty()) {
        // Only the first failure is kept. dlerror is read once, since reading it clears the
        // message.
        const char* error = ::dlerror();
        why = std::string("cannot load ") + soname + (error ? std::string(": ") + error : std::string());
    }
    return library;
}

// A null `functions.create` marks a failed load, and `why` then holds the reason.
struct Loaded {
    Cairo functions;
    std::string why;
};

Loaded Load() {
    Loaded loaded;
    void* cairo = Open(MERIDOLA_CAIRO_SONAME, loaded.why);
    void* fontconfig = Open(MERIDOLA_FONTCONFIG_SONAME, loaded.why);
    // The handles are not closed, because the pointers are valid only while the libraries stay
    // loaded.
    if (!cairo || !fontconfig) return loaded;
    Cairo& f = loaded.functions;
    const bool all =
        Find(cairo, "cairo_pdf_surface_create_for_stream", f.pdfSurfaceCreateForStream) &&
        Find(cairo, "cairo_pdf_surface_set_metadata", f.pdfSurfaceSetMetadata) &&
        Find(cairo, "cairo_surface_finish", f.surfaceFinish) && Find(cairo, "cairo_surface_destroy", f.surfaceDestroy) &&
        Find(cairo, "cairo_surface_status", f.surfaceStatus) && Find(cairo, "cairo_create", f.create) &&
        Find(cairo, "cairo_destroy", f.destroy) && Find(cairo, "cairo_status", f.status) &&
        Find(cairo, "cairo_status_to_string", f.statusToString) && Find(cairo, "cairo_show_page", f.showPage) &&
        Find(cairo, "cairo_set_source_rgb", f.setSourceRgb) &&
        Find(cairo, "cairo_set_source_rgba", f.setSourceRgba) && Find(cairo, "cairo_set_line_width", f.setLineWidth) &&
        Find(cairo, "cairo_set_line_cap", f.setLineCap) && Find(cairo, "cairo_move_to", f.moveTo) &&
        Find(cairo, "cairo_line_to", f.lineTo) && Find(cairo, "cairo_stroke", f.stroke) &&
        Find(cairo, "cairo_rectangle", f.rectangle) && Find(cairo, "cairo_fill", f.fill) &&
        Find(cairo, "cairo_set_font_face", f.setFontFace) && Find(cairo, "cairo_set_font_size", f.setFontSize) &&
        Find(cairo, "cairo_font_extents", f.fontExtents) && Find(cairo, "cairo_get_scaled_font", f.getScaledFont) &&
        Find(cairo, "cairo_scaled_font_text_to_glyphs", f.scaledFontTextToGlyphs) &&
        Find(cairo, "cairo_glyph_free", f.glyphFree) && Find(cairo, "cairo_text_cluster_free", f.textClusterFree) &&
        Find(cairo, "cairo_show_text_glyphs", f.showTextGlyphs) &&
        Find(cairo, "cairo_font_face_destroy", f.fontFaceDestroy) &&
        Find(cairo, "cairo_font_face_status", f.fontFaceStatus) &&
        Find(cairo, "cairo_ft_font_face_create_for_pattern", f.ftFontFaceCreateForPattern) &&
        Find(fontconfig, "FcNameParse", f.fcNameParse) && Find(fontconfig, "FcConfigSubstitute", f.fcConfigSubstitute) &&
        Find(fontconfig, "FcDefaultSubstitute", f.fcDefaultSubstitute) && Find(fontconfig, "FcFontMatch", f.fcFontMatch) &&
        Find(fontconfig, "FcPatternGetString", f.fcPatternGetString) &&
        Find(fontconfig, "FcPatternDestroy", f.fcPatternDestroy) &&
        Find(fontconfig, "FcInitBringUptoDate", f.fcInitBringUptoDate);
    if (!all) {
        // The search stops at the first name not found, with the earlier pointers already set.
        // They are cleared because LoadCairo tests `create` alone, which would be set if, say,
        // only the last name were lacking.
        loaded.functions = {};
        loaded.why = MERIDOLA_CAIRO_SONAME " or " MERIDOLA_FONTCONFIG_SONAME " lacks a function the PDF needs";
    }
    return loaded;
}

}  // namespace

const Cairo& LoadCairo() {
    // A failed load is not tried again: later calls throw the same reason until the program is
    // restarted.
    static const Loaded loaded = Load();
    if (!loaded.functions.create) throw PrinterFailure(loaded.why);
    return loaded.functions;
}

}  // namespace ui
