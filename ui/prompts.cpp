/*
 * Writes the prompts at the foot of the screen: hints and a yes-or-no question on the left panel,
 * messages on the bottom border. Most of these routines leave the ordinary colours set; the
 * pending notice instead restores the colours it found.
 */
#include "ui/prompts.h"

#include "ui/edit_field.h"
#include "ui/keys.h"

namespace ui {

namespace {
constexpr int kConfirmHelpTopic = 13;
const std::string kPanelBlank(37, ' ');  // columns 2-38 of the left panel
}  // namespace

void ShowHints(Toolkit& ui) {
    Console& console = ui.console;
    HighlightColours(ui);
    console.PrintAt(24, 2, kPanelBlank);
    // The slots are ten columns apart, so an F1 or F5 text of more than seven characters is partly
    // overwritten when the next slot is in use.
    if (!ui.hints.f1.empty()) console.PrintAt(24, 8, "F1:" + ui.hints.f1);
    if (!ui.hints.f5.empty()) console.PrintAt(24, 18, "F5:" + ui.hints.f5);
    if (!ui.hints.f9.empty()) console.PrintAt(24, 28, "F9:" + ui.hints.f9);
    OrdinaryColours(ui);
    ui.hints = {};
}

bool Confirm(Toolkit& ui, const std::string& question, const std::string& f9Word) {
    Console& console = ui.console;
    console.Tone(1397, 0.9);
    HighlightColours(ui);
    console.PrintAt(19, 2, question);
    console.PrintAt(24, 2, kPanelBlank);
    console.PrintAt(24, 2, "'Esc' to cancel...");
    console.PrintAt(24, 28, "F9:" + f9Word);

    bool agreed = false;
    // Keys other than Esc and F9 are ignored and the wait goes on.
    for (;;) {
        const std::string key = WaitForKey(ui, kConfirmHelpTopic);
        if (key == keys::Esc) break;
        if (key == keys::F9) {
            agreed = true;
            break;
        }
    }

    HighlightColours(ui);
    console.PrintAt(24, 2, kPanelBlank);
    OrdinaryColours(ui);
    console.PrintAt(19, 2, kPanelBlank);
    console.PrintAt(20, 2, kPanelBlank);
    return agreed;
}

void ShowRefusal(Toolkit& ui, const std::string& message) {
    HighlightColours(ui);
    // Cut to 38 characters, the stretch of border that ClearRefusal draws again.
    ui.console.PrintAt(25, 41, message.substr(0, 38));
    OrdinaryColours(ui);
}

void ShowPendingNotice(Toolkit& ui) {
    if (ui.notices.empty()) return;
    // A copy, because erasing the first entry would leave a reference to it dangling.
    const std::string notice = ui.notices.front();
    ui.notices.erase(ui.notices.begin());
    const int foreground = ui.console.foreground();
    const int background = ui.console.background();
    HighlightColours(ui);
    ui.console.PrintAt(25, 41, notice.substr(0, 39));  // up to the corner
    ui.console.Color(foreground, background);
    ui.console.Tone(1397, 0.9);
}

void ClearRefusal(Toolkit& ui) {
    OrdinaryColours(ui);
    ui.console.PrintAt(25, 41, std::string(38, '\xcd'));
}

}  // namespace ui
