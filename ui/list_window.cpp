#include "ui/list_window.h"

#include <algorithm>

#include "ui/keys.h"

namespace ui {

namespace {
constexpr int kVisibleRows = 14;
constexpr int kWidth = 78;

void DrawBorderRow18(Toolkit& ui) {
    OrdinaryColours(ui);
    ui.console.PrintAt(18, 1, "\xcc" + std::string(37, '\xcd') + "\xcb" + std::string(40, '\xcd') + "\xb9");
}
}  // namespace

void ShowList(Toolkit& ui, const std::string& key) {
    ListBuffer& list = ui.list;
    OrdinaryColours(ui);
    bool drawAll = false;
    if (key == keys::PgUp) {
        --list.top;
    } else if (key == keys::PgDn) {
        ++list.top;
    } else if (key == keys::Home) {
        list.top = 1;
    } else if (key == keys::End) {
        list.top = list.count;
        drawAll = true;
    }
    if (list.top > list.count - 2) list.top = list.count - 2;
    if (list.count < 3 || list.top <= 0) list.top = 1;

    for (int entry = list.top; entry < list.top + kVisibleRows; ++entry) {
        // Entries past the count show as blanks; nothing past the buffer is read.
        std::string text;
        if (entry <= list.count && entry <= ListBuffer::kSize) text = list.Line(entry);
        text.resize(kWidth, ' ');
        ui.console.PrintAt(4 + entry - list.top, 2, text);
        if (entry > list.count && !drawAll) break;
    }

    int position = 1;
    if (list.count > 0) {
        const double place = static_cast<double>(list.top) / list.count * 13.0;
        position = place < 1.0 ? 1 : static_cast<int>(place);
    }
    // Past the track (a list of one) the mark goes back to the top; the mark drawn
    // before is rubbed out all the same, or the track would show two.
    if (position > 12) position = 1;
    if (position != list.markPosition) ui.console.PrintAt(list.markPosition + 4, 80, "\xb1");
    ui.console.PrintAt(position + 4, 80, "\xb0");
    list.markPosition = position;
}

int WrapBarRow(const ListBuffer& list, int bar) {
    const int shown = std::min(kVisibleRows, list.count - list.top + 1);
    if (bar < 1) bar = shown;
    if (bar < 1 || bar > kVisibleRows || bar > shown) bar = 1;
    return bar;
}

void DrawListBox(Toolkit& ui) {
    OrdinaryColours(ui);
    ui.console.PrintAt(3, 1, "\xc9" + std::string(78, '\xcd') + "\xbb");
    for (int row = 4; row <= 17; ++row) {
        ui.console.PrintAt(row, 1, "\xba" + std::string(kWidth, ' ') + "\xb1");
    }
    ReverseColours(ui);
    ui.console.PrintAt(4, 80, "\x18");
    ui.console.PrintAt(17, 80, "\x19");
    OrdinaryColours(ui);
}

void DrawListFrame(Toolkit& ui) {
    DrawListBox(ui);
    DrawBorderRow18(ui);
    ShowList(ui);
}

}  // namespace ui
