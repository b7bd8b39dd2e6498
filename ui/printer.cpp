/*
 * Hands the bytes to the console's printer as one step.
 */
#include "ui/printer.h"

#include "ui/error_handling.h"

namespace ui {

void SendToPrinter(Toolkit& ui, std::string_view bytes) {
    RunStep(Step::Print, [&] { ui.console.PrinterWrite(bytes); });
}

}  // namespace ui
