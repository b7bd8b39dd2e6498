// Numbered platform errors, as the programs' error handlers expect them.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace ui {

// A failed platform operation, carrying its DOS error number
// (5 refused request, 53 file not found, 61 disk full, 76 path not found, ...).
class DosError : public std::runtime_error {
public:
    explicit DosError(int number, const std::string& what = {})
        : std::runtime_error(what.empty() ? "error " + std::to_string(number) : what), number_(number) {}
    int number() const { return number_; }

private:
    int number_;
};

// Ends the program from wherever it is thrown; main restores the terminal, writes the
// note (if any) on it and exits.
struct EndProgram {
    explicit EndProgram(int code = 0, std::string text = {}) : exitCode(code), note(std::move(text)) {}
    int exitCode;
    std::string note;
};

}  // namespace ui
