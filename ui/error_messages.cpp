/*
 * Turns an error number into two lines of text, shows them on the left panel with a question, and
 * tells the caller whether to try the step again.
 */
#include "ui/error_messages.h"

#include "ui/any_key.h"
#include "ui/toolkit.h"

namespace ui {

std::pair<std::string, std::string> UtilityErrorLines(int errorNumber) {
    switch (errorNumber) {
    case 61:
        return {"Disk is full. Replace with a ", "new FORMATed disk and try again."};
    case 71:
        return {"Disk not Ready. Be sure a disk ", "has been inserted in the Drive."};
    case 72:
        return {"Disk media Error. Replace with a", "new FORMATed disk."};
    case 53:
        return {"The specified file, was not found.", "File not available."};
    // Numbers without a text of their own end here: 57 gives "Error number  57" as the second
    // line.
    default:
        // The number keeps the blank in front of it.
        return {"An error has occured. in 'MERIDOLA'", "Error number  " + std::to_string(errorNumber)};
    }
}

bool AskToRetry(Toolkit& ui, int errorNumber) {
    Console& console = ui.console;
    const auto [first, second] = UtilityErrorLines(errorNumber);
    OrdinaryColours(ui);
    console.PrintAt(22, 2, first);
    console.PrintAt(23, 2, second);
    console.PrintAt(24, 2, "'Esc' to quit or <space> to re-try");
    const std::string key = WaitForAnyKey(ui);
    OrdinaryColours(ui);
    // Wipes columns 2 to 37, wide enough for each text printed above, and also the three rows over
    // the message.
    for (int row = 19; row <= 24; ++row) console.PrintAt(row, 2, std::string(36, ' '));
    return key == " ";
}

}  // namespace ui
