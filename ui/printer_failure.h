// A printer that cannot take the job, with the reason in words for the printer question.
#pragma once

#include <cerrno>
#include <cstring>
#include <string>

#include "ui/dos_error.h"

namespace ui {

constexpr int kPrinterFault = 25;
constexpr int kPrinterOutOfPaper = 27;

class PrinterFailure : public DosError {
public:
    PrinterFailure(int number, const std::string& reason) : DosError(number, reason) {}
    explicit PrinterFailure(const std::string& reason) : DosError(kPrinterFault, reason) {}
};

// The failure for an errno of the system on `what`: a full disk is out of paper, anything
// else a fault.
inline PrinterFailure PrinterFailureOf(int error, const std::string& what) {
    const bool full = error == ENOSPC || error == EDQUOT;
    return PrinterFailure(full ? kPrinterOutOfPaper : kPrinterFault, what + ": " + std::strerror(error));
}

}  // namespace ui
