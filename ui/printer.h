// Sending bytes to LPT1: as one step under the error handler in force.
#pragma once

#include <string_view>

#include "ui/toolkit.h"

namespace ui {

// A failed send is answered by the handler (the printer questions) and sent again whole;
// the backend takes back what a failed send wrote, so nothing is printed twice.
void SendToPrinter(Toolkit& ui, std::string_view bytes);

}  // namespace ui
