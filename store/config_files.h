// The two configuration files of the program directory: the data-directory list
// DFILE.DAT and the colour file MXSCRN.DAT.
#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace store {

// A configuration file that is missing or cannot be read; the message names the file.
struct ConfigError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct DataDirectoryList {
    std::string current;             // line 1
    std::vector<std::string> known;  // the further lines, in file order
};

// Each line's text between double quotes (a line without quotes whole), trimmed.
DataDirectoryList ReadDataDirectoryList(const std::string& dosPath = "DFILE.DAT");

// Four comma-separated colour numbers 0-15: menuBackground, mainBackground,
// highlight, mainForeground.
std::array<int, 4> ReadColourFile(const std::string& dosPath = "MXSCRN.DAT");

// Rewrites the data-directory list: `current` on line 1, then each known one, every
// line in double quotes and ending in CR LF.
void WriteDataDirectoryList(const DataDirectoryList& list, const std::string& dosPath = "DFILE.DAT");

// Rewrites the colour file: the four numbers separated by commas, and CR LF.
void WriteColourFile(const std::array<int, 4>& colours, const std::string& dosPath = "MXSCRN.DAT");

}  // namespace store
