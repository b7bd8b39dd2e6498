/*
 * Runs one help viewer: a menu may settle the topic first, the text comes from WelcomeText or from
 * the HELP file numbered by the topic, and a pick list shows it. Viewers nest up to kMaxHelpDepth;
 * a call at that depth shows no text and only brings back the mouse and the ordinary colours.
 */
#include "help/show_help.h"

#include <array>
#include <string>
#include <vector>

#include "help/help_file.h"
#include "help/welcome_text.h"
#include "store/program_home.h"
#include "ui/pause.h"
#include "ui/pick_list.h"

namespace help {

namespace {

// The help menu; false when the user leaves it with Esc.
bool ChooseFromMenu(ui::Toolkit& ui, int& topic) {
    std::array<std::string, 3> menu = {"Specific Topic", "General Information", "About Help"};
    int column = 54;
    int choice = 1;
    ui::PickList(ui, menu, column, choice);
    if (choice == 0) return false;
    // Choice 1 leaves the topic as the caller set it.
    if (choice == 2) topic = kGeneralTopic;
    if (choice == 3) topic = kAboutHelpTopic;
    return true;
}

}  // namespace

void ShowHelp(ui::Toolkit& ui, int& helpDepth, int& topic, const std::string& versionText) {
    if (helpDepth < kMaxHelpDepth) {
        ++helpDepth;
        const bool withMenu = topic != kWelcomeTopic && topic != kNoDataFileTopic;
        if (!withMenu || ChooseFromMenu(ui, topic)) {
            std::vector<std::string> lines;
            if (topic == kWelcomeTopic) {
                lines = WelcomeText(versionText);
            } else {
                // Lives only to the end of this block, so it is over before the list is shown.
                ui::BusyScope busy(ui);
                lines = ReadHelpFile(store::DeliveredFile("HELP." + std::to_string(topic)));
            }
            int column = -1;
            int choice = 1;
            ui::PickList(ui, lines, column, choice);
        }
        --helpDepth;
    }
    ui.console.MouseShow();
    ui::OrdinaryColours(ui);
}

}  // namespace help
