// Removing an account from every file of the data directory.
#pragma once

#include <string>

#include "ui/toolkit.h"

namespace accounts {

// Removes the first catalogue item with `code`, the first item with it from its kind's
// file in all twelve months and, for an asset, every holding it owns. A code that is
// not in the catalogue removes nothing anywhere.
void DeleteAccount(ui::Toolkit& ui, const std::string& code, const std::string& dataDirectory);

}  // namespace accounts
