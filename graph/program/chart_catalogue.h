// The account catalogue as the graph program lists it: read once a run, one entry per
// catalogue item, for the account list and the one-account chart.
#pragma once

#include <string>
#include <vector>

#include "ui/toolkit.h"

namespace graph {

struct ChartCatalogue {
    // Entry i (from 1) at i - 1: code, a blank, the 24-character name, a blank, kind; 31
    // characters. Every item of the catalogue is taken, however many it holds.
    std::vector<std::string> entries;
    std::vector<std::string> names;  // the name part of each entry: the account list's lines
    int count = 0;                   // 0: not yet read

    const std::string& Entry(int i) const { return entries.at(static_cast<std::size_t>(i - 1)); }
};

// The parts of an entry.
std::string EntryCode(const std::string& entry);  // the first 2 characters
std::string EntryKind(const std::string& entry);  // the last 3

// Reads CAT.DAT of `dataDirectory` unless the list holds entries already, with
// "Reading Account Codes. . ." at row 24, column 1, erased once the catalogue is read.
// A failure raises its DosError and leaves the list as it was.
void ReadChartCatalogue(ui::Toolkit& ui, ChartCatalogue& catalogue, const std::string& dataDirectory);

}  // namespace graph
