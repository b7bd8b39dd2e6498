/*
 * Runs the text-mode menus that edit the chart settings and end in a chart request, a change of
 * display mode or the end of the program. Each pass rewrites the settings and shows the category
 * list; leaving that list with 0 opens the parameter list, which changes one setting and comes
 * back for another pass. settings.menuItem carries the last choice from one list to the next, and
 * the 3D switch lives in a local text until a chart is requested.
 */
#include "graph/program/graph_menus.h"

#include <array>
#include <string_view>

#include "graph/program/category_menu.h"
#include "ui/pick_list.h"

namespace graph {

namespace {

constexpr int kMenuColumn = 30;
constexpr int kAccountColumn = 25;
constexpr int kQuitLine = 13;
constexpr int kParameterLineOffset = 13;

constexpr std::array<std::string_view, 5> kParameterLines = {"Starting Month", "Ending Month", "Display Bars",
                                                             "3D Bars", "Screen Mode"};

// The three hints share row 25; their trailing blanks wipe out the end of a longer hint written
// there before.
const std::string kCategoryHint = "Press [ENTER] to Select Bar graph or 'Esc' for other Menu     ";
const std::string kParameterHint = "Press [ENTER] to modify Parameter or 'Esc' for other Menu    ";
const std::string kAccountHint = "Press [ENTER] to Select Category or 'Esc' for Top Menu      ";

template <std::size_t N>
std::vector<std::string> Lines(const std::array<std::string_view, N>& texts) {
    return {texts.begin(), texts.end()};
}

// A number as the settings show it: a blank and its digits, padded over the widest (" 12"),
// so that a shorter number leaves none of the last one's digits behind.
std::string Shown(int number) {
    constexpr std::size_t kWidest = 3;
    std::string text = " " + std::to_string(number);
    if (text.size() < kWidest) text.resize(kWidest, ' ');
    return text;
}

void WriteSettings(ui::Console& console, const ChartSettings& settings, const std::string& threeDText) {
    console.PrintAt(3, 3, "Starting Month : " + Shown(settings.startMonth));
    console.PrintAt(4, 3, "Ending Month   : " + Shown(settings.endMonth));
    console.PrintAt(5, 3, "Number of Bars : " + Shown(settings.barsPerMonth));
    console.PrintAt(6, 3, "3D Bars        : " + threeDText);
    console.PrintAt(7, 3, "Screen Mode    : " + settings.modeName);
    console.PrintAt(9, 3, settings.dataDirectory);
}

// The parameter menu: one setting changed, "Screen Mode" chosen (true), or nothing.
bool ParameterMenu(ui::Toolkit& ui, ChartSettings& settings, std::string& threeDText) {
    ui.console.PrintAt(25, 1, kParameterHint);
    std::vector<std::string> lines = Lines(kParameterLines);
    int column = kMenuColumn;
    // This is 0 on entry, because RunMenus stores the category list's 0 in menuItem before it
    // calls here.
    int choice = settings.menuItem;
    ui::PickList(ui, lines, column, choice);
    settings.menuItem = choice == 0 ? 0 : choice + kParameterLineOffset;
    // The months step in opposite directions and wrap: the start goes 11, 12, 1 and the end 2, 1,
    // 12. The bars go round 1, 2, 3.
    switch (choice) {
    case 1:
        settings.startMonth = settings.startMonth == 12 ? 1 : settings.startMonth + 1;
        break;
    case 2:
        settings.endMonth = settings.endMonth == 1 ? 12 : settings.endMonth - 1;
        break;
    case 3:
        settings.barsPerMonth = settings.barsPerMonth == 3 ? 1 : settings.barsPerMonth + 1;
        break;
    case 4:
        // Both texts are three characters wide, so either one fully covers the other on the
        // screen. The blank in " ON" also counts in the comparisons here and in RunMenus.
        threeDText = threeDText == " ON" ? "OFF" : " ON";
        break;
    case 5:
        // A marker only: ApplyMode in main_loop.cpp replaces it with the name of the mode chosen
        // next.
        settings.modeName = "NEW";
        return true;
    default:
        break;
    }
    return false;
}

}  // namespace

MenuOutcome RunMenus(ui::Toolkit& ui, ChartSettings& settings,
                     const std::function<std::vector<std::string>()>& accountNames) {
    ui::Console& console = ui.console;
    console.Color(11, 1);
    console.ClearScreen();
    console.PrintAt(25, 1, kCategoryHint);
    console.PrintAt(3, 51, "O R V E X ");
    // Every call starts with 3D bars on, whatever settings.threeD holds from the last chart.
    std::string threeDText = " ON";

    for (;;) {
        WriteSettings(console, settings, threeDText);
        std::vector<std::string> lines = Lines(kCategoryLines);
        int column = kMenuColumn;
        int choice = settings.menuItem;
        ui::PickList(ui, lines, column, choice);
        settings.menuItem = choice;

        if (choice == 0) {
            if (ParameterMenu(ui, settings, threeDText)) return {MenuEnd::NEW_MODE, {}};
            continue;
        }
        if (choice == kQuitLine) {
            settings.modeName = "QUIT";
            return {MenuEnd::QUIT, {}};
        }
        ChartRequest request;
        // The line number is used as the enumerator's value, so the order of kCategoryLines and
        // the values of ChartCategory must change together.
        request.category = static_cast<ChartCategory>(choice);
        if (request.category == ChartCategory::SELECTED_ACCOUNT) {
            std::vector<std::string> names = accountNames();
            console.PrintAt(25, 1, kAccountHint);
            int accountColumn = kAccountColumn;
            int account = 1;
            ui::PickList(ui, names, accountColumn, account);
            // Leaving the account list without a choice goes back to the category list, and the
            // request is dropped.
            if (account == 0) continue;
            request.catalogueEntry = account;
        }
        settings.threeD = threeDText == " ON" ? 1 : 0;
        return {MenuEnd::CHART, request};
    }
}

}  // namespace graph
