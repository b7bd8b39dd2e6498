// The printer opened as a device for one print job: the job's bytes sent as steps under the
// error handler in force, and where the job went when it ends. MERIDOLA_PRINTER, else the
// first line of PRINTER.TXT in the program directory, chooses the device at each job's start.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "ui/dos_error.h"
#include "ui/toolkit.h"

namespace ui {

class PrinterDevice;

class PrintJob {
public:
    // Opens the printer chosen now. While it cannot take a job the handler asks, as for a
    // printer that is not ready (and throws when the user gives the job up).
    explicit PrintJob(Toolkit& ui);
    // A job that did not finish is given up: nothing more of it is printed, no file is made.
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // The job is whole: written or handed on, under the handler. Where it went, in words
    // ("LPT1.PRN", "PRINTS/meridola-20261223-100000-1.pdf", "lp: request id is ...").
    std::string Finish();

private:
    friend void SendToPrinter(Toolkit& ui, std::string_view bytes);

    Toolkit& ui_;
    PrintJob* outer_;
    std::unique_ptr<PrinterDevice> device_;
};

// Sends bytes to the job open now (to the spool when none is). A failed send is answered by
// the handler (the printer questions) and sent again whole; the spool takes back what a
// failed send wrote, so nothing is printed twice.
void SendToPrinter(Toolkit& ui, std::string_view bytes);

// "Printed to" and where, from row 19 of the message panel, over as many rows as it needs.
void ShowPrinted(Toolkit& ui, const std::string& where);

// The reason a printer failure gives, at rows 22 and 23 of the message panel in the
// highlight; false (nothing written) for an error without one.
bool ShowPrinterReason(Toolkit& ui, const DosError& error);

}  // namespace ui
