/*
 * Reports a failed operation on the text screen: clears it in the main colours, writes a message
 * picked by the error number, then the detail, wrapped and cut at the last row. It returns without
 * waiting for a key.
 */
#include "graph/program/error_screen.h"

#include <algorithm>
#include <string>

#include "graph/program/text_wrap.h"

namespace graph {

namespace {
constexpr int kRefused = 5;
constexpr int kDetailRow = 8;
}

void ShowErrorScreen(ui::Toolkit& ui, GraphicsScreen& screen, const ChartSettings& settings, int errorNumber,
                     const std::string& detail) {
    ui::Console& console = ui.console;
    screen.TextScreen();
    console.Color(settings.colours.mainForeground, settings.colours.mainBackground);
    console.ClearScreen();
    console.PrintAt(5, 1,
                    errorNumber == kRefused ? std::string("Not enough valid data to create Bar Graph")
                                            : "An Error was detected. Error number  " + std::to_string(errorNumber));
    console.PrintAt(6, 1, "Press 'Esc' to continue. . .");
    int row = kDetailRow;
    // With no further '\n', find gives npos, which min turns into the text's size, so the last
    // line is taken and the loop ends. An empty detail writes nothing.
    for (std::size_t start = 0; start < detail.size();) {
        const std::size_t end = std::min(detail.find('\n', start), detail.size());
        for (const std::string& piece : Wrapped(detail.substr(start, end - start), ui::kColumns))
            if (row <= ui::kRows) console.PrintAt(row++, 1, piece);
        start = end + 1;
    }
}

}  // namespace graph
