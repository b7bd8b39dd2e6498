// The welcome text shown at start-up, carried by the program itself.
#pragma once

#include <string>
#include <vector>

namespace help {

std::vector<std::string> WelcomeText(const std::string& versionText);

}  // namespace help
