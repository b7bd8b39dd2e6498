// LAST.DAT: the date the data directory was last used, one 10-byte record.
#pragma once

#include <string>

namespace store {

std::string ReadLastUse(const std::string& dataDirectory);
void WriteLastUse(const std::string& dataDirectory, const std::string& dateText);

}  // namespace store
