/*
 * Runs a modal box in which one line is chosen by key or by position. The items are first brought
 * to one width, then the cells under the box are saved and the frame is drawn. Each turn of the
 * loop corrects the scroll position and the marked row, redraws the visible lines and waits in
 * EditField for one key. The chosen line is top + mark - 1, because mark counts rows of the window
 * and not items. On leaving, the caller's colours and the covered cells come back.
 */
#include "ui/pick_list.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "ui/edit_field.h"
#include "ui/keys.h"
#include "ui/pause.h"
#include "ui/text.h"

namespace ui {

namespace {

constexpr int kWindow = 14;
constexpr int kHelpTopic = 10;
constexpr double kChosenPause = 0.1;

// The cells under the box, saved whole (blink included) and put back on leaving.
class SavedArea {
public:
    SavedArea(Console& console, int firstRow, int lastRow, int firstColumn, int lastColumn)
        : console_(console), firstRow_(firstRow), firstColumn_(firstColumn),
          width_(lastColumn - firstColumn + 1) {
        // Cells are stored row by row, and the destructor relies on that order.
        for (int row = firstRow; row <= lastRow; ++row)
            for (int column = firstColumn; column <= lastColumn; ++column)
                cells_.push_back(console.CellAt(row, column));
    }
    ~SavedArea() {
        for (std::size_t i = 0; i < cells_.size(); ++i) {
            // With a width of 22, index 25 is the second row and the fourth column of the area.
            const int row = firstRow_ + static_cast<int>(i) / width_;
            const int column = firstColumn_ + static_cast<int>(i) % width_;
            console_.PutCell(row, column, cells_[i]);
        }
    }
    SavedArea(const SavedArea&) = delete;
    SavedArea& operator=(const SavedArea&) = delete;

private:
    Console& console_;
    int firstRow_;
    int firstColumn_;
    int width_;
    std::vector<Cell> cells_;
};

}  // namespace

void PickList(Toolkit& ui, std::span<std::string> items, int& column, int& choice) {
    Console& console = ui.console;
    const int count = static_cast<int>(items.size());
    // With no items nothing is drawn, and column stays as it was, even when it is -1.
    if (count < 1) {
        console.Tone(349, 0.5);
        choice = 0;
        return;
    }

    int width = 0;
    for (auto& item : items) {
        item = ui::RightTrimmed(item);
        width = std::max(width, static_cast<int>(item.size()));
    }
    // A second pass is needed because the final width is known only after every item has been
    // measured.
    for (auto& item : items) {
        if (!item.empty() && static_cast<unsigned char>(item[0]) == 196) item = std::string(width, '\xc4');
        else item.resize(width, ' ');
    }

    const bool graph = ui.variant == Variant::Orvex;
    // Taken before column is overwritten below, since -1 is the only sign that centring was asked
    // for.
    const bool centred = column == -1 && !graph;
    // A width of 20 starts the text at column 29.
    if (column == -1) column = 39 - width / 2;
    const int shown = std::min(count, kWindow);
    const bool scrolls = count > kWindow;

    int boxForeground = ui.colours.mainForeground, boxBackground = ui.colours.menuBackground;
    int markForeground = ui.colours.menuBackground, markBackground = ui.colours.mainForeground;
    if (graph) {
        boxForeground = 11, boxBackground = 0, markForeground = 0, markBackground = 11;
    }

    const int callerForeground = console.foreground();
    const int callerBackground = console.background();
    // Covers the frame too: one row above and below the lines and one column on either side.
    SavedArea saved(console, 2, 3 + shown, column - 1, column + width);

    console.Color(boxForeground, boxBackground);
    console.PrintAt(2, column - 1, "\xc9" + std::string(width, '\xcd') + "\xbb");
    for (int i = 0; i < shown; ++i) {
        const int row = 3 + i;
        std::string border = "\xba";
        // Only a list longer than the window gets the scroll track, with arrows at rows 3 and 16.
        if (scrolls) border = row == 3 ? "\x18" : row == 2 + kWindow ? "\x19" : "\xb1";
        console.PrintAt(row, column - 1, "\xba" + std::string(width, ' ') + border);
    }
    console.PrintAt(3 + shown, column - 1, "\xc8" + std::string(width, '\xcd') + "\xbc");

    int top = 1;
    int mark = choice < 1 ? 1 : choice;
    auto draw = [&](int position, bool marked) {
        // Both top and position count from 1 while the span counts from 0, hence the 2.
        const std::string& text = items[static_cast<std::size_t>(top + position - 2)];
        if (marked) {
            console.Color(markForeground, markBackground);
            console.PrintAt(2 + position, column, ui::UpperCased(text));
        } else {
            console.Color(boxForeground, boxBackground);
            console.PrintAt(2 + position, column, text);
        }
    };

    for (;;) {
        if (top < 1) top = 1;
        if (mark > count || mark > kWindow) mark = 1;
        // Up on the first row wraps to the last visible row; it does not scroll the list.
        if (mark < 1) mark = scrolls ? kWindow : count;
        // A centred list shows no mark here, though Up and Down still move it and Enter takes the
        // line it stands on.
        for (int position = 1; position <= kWindow && top + position - 1 <= count; ++position)
            draw(position, position == mark && !centred);

        std::string key;
        // A copy goes to EditField, so the box keeps its own column whatever comes back.
        int listColumn = column;
        EditField(ui, 0, 0, width, key, listColumn, kHelpTopic);

        bool chosen = false;
        // With an empty key, listColumn holds a row position in the window; one outside the lines
        // shown is ignored.
        if (key.empty()) {
            const int position = listColumn;
            if (position < 1 || position > kWindow || top + position - 1 > count) continue;
            // Takes the highlight off the old row before the mark moves to the new one.
            draw(mark, false);
            mark = position;
            chosen = true;
        } else if (key == keys::Esc) {
            choice = 0;
            break;
        } else if (key == keys::Up) {
            --mark;
        } else if (key == keys::Down) {
            ++mark;
        } else if (key == keys::Enter || key == keys::F1) {
            chosen = true;
        } else if (key == keys::PgUp) {
            --top;
        } else if (key == keys::PgDn) {
            ++top;
            if (top < 1) top = 1;
            // With 20 items top stops at 7, showing 7 to 20. With 5 items this gives -8, which the
            // start of the loop turns back into 1.
            if (top + kWindow - 1 > count) top = count - kWindow + 1;
        }
        if (chosen) {
            // Also highlights the line in a centred list, where the choice would otherwise not be
            // seen.
            draw(mark, true);
            // No input is awaited before the box goes away, so the highlight is presented
            // explicitly.
            console.Present();
            Pause(ui, kChosenPause);
            choice = top + mark - 1;
            break;
        }
    }
    console.Color(callerForeground, callerBackground);
}

}  // namespace ui
