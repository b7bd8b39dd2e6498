// The printer as a device opened for one job: the spool, a PDF file or lp.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "ui/console.h"
#include "ui/printer/printer_choice.h"

namespace ui {

class PrinterDevice {
public:
    virtual ~PrinterDevice() = default;
    // Takes the job's next bytes; printer errors when the device cannot.
    virtual void Write(std::string_view bytes) = 0;
    // The job is whole: it is made into its file or handed on. Where it went, in words;
    // printer errors when it cannot be, after which it may be tried again.
    virtual std::string Finish() = 0;
};

// The device of `choice`, ready for a job: printer errors that say why when it is not (a
// folder that cannot be written, no font, no lp). `home` is the program directory.
std::unique_ptr<PrinterDevice> OpenPrinterDevice(Console& console, const PrinterChoice& choice,
                                                 const std::filesystem::path& home);

}  // namespace ui
