/*
 * Hides the cursor and blocks until a key or right press comes, passing over any other input.
 */
#include "ui/any_key.h"

namespace ui {

std::string WaitForAnyKey(Toolkit& ui) {
    ui.console.ShowCursor(false);
    for (;;) {
        const InputEvent event = ui.console.Poll();
        if (!event.key.empty()) return event.key;
        if (event.press && event.press->state == 2) return "\x1b";
    }
}

}  // namespace ui
