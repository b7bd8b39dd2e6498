// Reading a help text file into the lines of the help box.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace help {

constexpr int kMaxHelpLines = 272;

// The lines of a help file: each CR ends a line and the byte after it is skipped; a
// Ctrl-Z or the end of the file ends the text. One empty line follows the last piece.
// A missing file is an empty text.
std::vector<std::string> ReadHelpFile(const std::filesystem::path& path);

}  // namespace help
