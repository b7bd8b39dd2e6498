// The import's own text files in the data directory (payee rules, seen OFX ids, CSV
// mappings): lines of text, read and rewritten whole through the store's file layer, so
// that a rewrite inside a change is undone with it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/data_paths.h"

namespace statement_import {

using store::kCsvMappingsFile;
using store::kPayeeRulesFile;
using store::kSeenIdsFile;

// The lines of the file `name` of the data directory, without their ends; none when it is
// missing. Only its first 8 MiB are read. File errors go to the handler in force.
std::vector<std::string> ReadOurFile(const std::string& dataDirectory, std::string_view name);

// Replaces the file with `lines`, each ending in CR LF.
void WriteOurFile(const std::string& dataDirectory, std::string_view name, const std::vector<std::string>& lines);

}  // namespace statement_import
