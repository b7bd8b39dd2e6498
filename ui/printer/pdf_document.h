// Printed pages as a PDF document: US Letter, 80 columns and 60 lines a page in a monospaced
// font, the line and block characters drawn, the text extractable.
#pragma once

#include <string>
#include <vector>

#include "ui/printer/print_pages.h"

namespace ui {

struct PdfOptions {
    std::string font = "DejaVu Sans Mono";
    std::string title;  // the document's title in its information
};

// The font is installed and cairo can be loaded; else a printer failure that says which is missing.
void CheckPdfFont(const std::string& font);

// The PDF file's bytes; a printer failure when the font is missing or cairo fails.
std::string PdfOfPages(const std::vector<PrintedPage>& pages, const PdfOptions& options);

}  // namespace ui
