// The folder of the PDF printer and the files written into it, each whole or not at all.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ui {

struct PdfFolder {
    std::filesystem::path path;
    std::string shown;  // as the user named it, ending in '/'
};

// The folder a setting names: PRINTS when none, "~/" the home folder, a relative path in
// the program directory `home`.
PdfFolder PdfFolderOf(const std::string& place, const std::filesystem::path& home);

// The folder is there (made when missing) and takes new files; else a printer failure that says why.
void PreparePdfFolder(const PdfFolder& folder);

// Writes `pdf` into the folder under a temporary name, synced, then renamed to `stem`-N.pdf
// for the first N that no file has. The name as shown (the folder as the user named it).
std::string WritePdfFile(const PdfFolder& folder, const std::string& stem, std::string_view pdf);

}  // namespace ui
