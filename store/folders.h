// Making the folders of a data directory.
#pragma once

#include <string_view>

namespace store {

// Makes one folder; one that exists already is error 75, a missing parent 76.
void MakeFolder(std::string_view dosPath);

}  // namespace store
