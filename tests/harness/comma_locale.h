// A locale with a decimal comma for the length of a test, built with localedef into a
// folder of the test's own (LOCPATH), so that no system setting is needed.
#pragma once

#include <string>

namespace testing_support {

class CommaLocale {
public:
    // Puts de_DE.UTF-8 in force for every category, as a program that took all of the user's
    // locale would have it; `ready()` is false when localedef could not build it.
    CommaLocale();
    ~CommaLocale();
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    bool ready() const { return ready_; }
    // What went wrong, for the failure message.
    const std::string& why() const { return why_; }

private:
    bool ready_ = false;
    std::string why_;
    std::string previous_;
};

}  // namespace testing_support
