// The account catalogue as a pick list: code, two blanks and name of every item.
#pragma once

#include <string>
#include <vector>

#include "ui/toolkit.h"

namespace store {

// The program shares one; the screens that change the catalogue set count to 0.
struct CatalogueList {
    std::vector<std::string> entries;  // entry i (from 1) at i - 1: code, two blanks, 24-character name
    int count = 0;                     // 0: stale, load before use
    int pick = 1;                      // the entry the pick list offers first

    const std::string& Entry(int i) const { return entries.at(static_cast<std::size_t>(i - 1)); }
};

// Reads CAT.DAT of `dataDirectory` into `list`, one entry per item, with no limit on how
// many; count becomes the number of items and pick 1. File errors go to the utility handler.
void LoadCatalogueList(ui::Toolkit& ui, CatalogueList& list, const std::string& dataDirectory);

}  // namespace store
