// cairo and fontconfig, loaded at the first job that makes a PDF: every other start of the
// program (the command-line paths above all) goes without their relocations.
#pragma once

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <string>

namespace ui {

struct Cairo {
    decltype(&cairo_pdf_surface_create_for_stream) pdfSurfaceCreateForStream = nullptr;
    decltype(&cairo_pdf_surface_set_metadata) pdfSurfaceSetMetadata = nullptr;
    decltype(&cairo_surface_finish) surfaceFinish = nullptr;
    decltype(&cairo_surface_destroy) surfaceDestroy = nullptr;
    decltype(&cairo_surface_status) surfaceStatus = nullptr;
    decltype(&cairo_create) create = nullptr;
    decltype(&cairo_destroy) destroy = nullptr;
    decltype(&cairo_status) status = nullptr;
    decltype(&cairo_status_to_string) statusToString = nullptr;
    decltype(&cairo_show_page) showPage = nullptr;
    decltype(&cairo_set_source_rgb) setSourceRgb = nullptr;
    decltype(&cairo_set_source_rgba) setSourceRgba = nullptr;
    decltype(&cairo_set_line_width) setLineWidth = nullptr;
    decltype(&cairo_set_line_cap) setLineCap = nullptr;
    decltype(&cairo_move_to) moveTo = nullptr;
    decltype(&cairo_line_to) lineTo = nullptr;
    decltype(&cairo_stroke) stroke = nullptr;
    decltype(&cairo_rectangle) rectangle = nullptr;
    decltype(&cairo_fill) fill = nullptr;
    decltype(&cairo_set_font_face) setFontFace = nullptr;
    decltype(&cairo_set_font_size) setFontSize = nullptr;
    decltype(&cairo_font_extents) fontExtents = nullptr;
    decltype(&cairo_get_scaled_font) getScaledFont = nullptr;
    decltype(&cairo_scaled_font_text_to_glyphs) scaledFontTextToGlyphs = nullptr;
    decltype(&cairo_glyph_free) glyphFree = nullptr;
    decltype(&cairo_text_cluster_free) textClusterFree = nullptr;
    decltype(&cairo_show_text_glyphs) showTextGlyphs = nullptr;
    decltype(&cairo_font_face_destroy) fontFaceDestroy = nullptr;
    decltype(&cairo_font_face_status) fontFaceStatus = nullptr;
    decltype(&cairo_ft_font_face_create_for_pattern) ftFontFaceCreateForPattern = nullptr;

    decltype(&FcNameParse) fcNameParse = nullptr;
    decltype(&FcConfigSubstitute) fcConfigSubstitute = nullptr;
    decltype(&FcDefaultSubstitute) fcDefaultSubstitute = nullptr;
    decltype(&FcFontMatch) fcFontMatch = nullptr;
    decltype(&FcPatternGetString) fcPatternGetString = nullptr;
    decltype(&FcPatternDestroy) fcPatternDestroy = nullptr;
    decltype(&FcInitBringUptoDate) fcInitBringUptoDate = nullptr;
};

// The libraries, kept for the rest of the run; a printer failure that says what the loader
// said when they cannot be loaded.
const Cairo& LoadCairo();

}  // namespace ui
