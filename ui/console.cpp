/*
 * Keeps the screen in memory and passes it to the backend only when something visible has changed.
 * Drawing calls alter cells, the cursor and the dirty flag; Present compares these with what was
 * last shown, and input calls go through Take, which presents first. Mouse presses and the
 * program's date are adjusted here on their way from the backend.
 */
#include "ui/console.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "ui/date_text.h"
#include "ui/dos_error.h"
#include "ui/host_clock.h"

namespace ui {

Console::Console(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {}

void Console::ClearScreen() {
    // The set foreground holds both colour and blinking: 23 is colour 7 plus the blink bit 16.
    const Cell blank{' ', static_cast<std::uint8_t>(foreground_ & 15),
                     static_cast<std::uint8_t>(background_), (foreground_ & 16) != 0};
    for (auto& row : screen_) row.fill(blank);
    cursor_.row = 1;
    cursor_.column = 1;
    dirty_ = true;
}

// Positions off the screen are accepted; Print and the cell functions do the range checks.
void Console::Locate(int row, int column) {
    cursor_.row = row;
    cursor_.column = column;
}

void Console::Color(int foreground, int background) {
    // Checked before anything is stored, so a refused call leaves the old colours in force.
    if (foreground < 0 || foreground > 31 || background < 0 || background > 15)
        throw DosError(5, "colour refused");
    foreground_ = foreground;
    background_ = background;
}

void Console::Print(std::string_view text) {
    // The part of the text that falls on the screen, in the colours set.
    Cell cell{0, static_cast<std::uint8_t>(foreground_ & 15), static_cast<std::uint8_t>(background_),
              (foreground_ & 16) != 0};
    // Computed in long long so that a far-off column plus the text's length cannot overflow an
    // int.
    const long long start = cursor_.column;
    const long long end = start + static_cast<long long>(text.size());  // one past the last
    if (cursor_.row >= 1 && cursor_.row <= kRows) {
        auto& row = screen_[static_cast<std::size_t>(cursor_.row - 1)];
        // Text starting left of the screen loses its first characters: "ABCD" at column -1 puts C
        // in column 1 and D in column 2.
        for (long long column = std::max(start, 1LL); column < end && column <= kColumns; ++column) {
            cell.ch = static_cast<std::uint8_t>(text[static_cast<std::size_t>(column - start)]);
            row[static_cast<std::size_t>(column - 1)] = cell;
            dirty_ = true;
        }
    }
    // The cursor moves by the full length even when some or all of the text was dropped.
    cursor_.column = static_cast<int>(std::clamp<long long>(end, INT_MIN, INT_MAX));
}

std::uint8_t Console::CharAt(int row, int column) const { return CellAt(row, column).ch; }

int Console::AttrAt(int row, int column) const {
    const Cell cell = CellAt(row, column);
    // Blinking is not part of the result: colour 7 on 1 gives 23 either way.
    return cell.foreground + 16 * cell.background;
}

Cell Console::CellAt(int row, int column) const {
    if (!OnScreen(row, column)) return Cell{};
    return screen_[row - 1][column - 1];
}

void Console::PutCell(int row, int column, const Cell& cell) {
    if (!OnScreen(row, column)) return;
    screen_[row - 1][column - 1] = cell;
    dirty_ = true;
}

std::string Console::TextAt(int row, int column, int length) const {
    std::string text;
    // Places off the screen add blanks, so the result has `length` characters.
    for (int i = 0; i < length; ++i) text += static_cast<char>(CharAt(row, column + i));
    return text;
}

void Console::Present() {
    const bool cursorMoved = cursor_.row != presentedCursor_.row || cursor_.column != presentedCursor_.column ||
                             cursor_.visible != presentedCursor_.visible;
    if (!dirty_ && !cursorMoved) return;
    backend_->Present(screen_, cursor_);
    // Recorded only after the backend returns; if it throws, the change still counts as not shown.
    presentedCursor_ = cursor_;
    dirty_ = false;
}

InputEvent Console::Poll() { return Take(Backend::kUntilInput); }

InputEvent Console::PollNow() { return Take(0); }

InputEvent Console::Take(int milliseconds) {
    Present();
    InputEvent event = backend_->Poll(milliseconds);
    // Without a mouse driver no button is ever reported.
    if (event.press && !mousePresent_) event.press.reset();
    return event;
}

bool Console::MouseReset() {
    mousePresent_ = backend_->MouseReset();
    pointerShown_ = false;
    return mousePresent_;
}

void Console::MouseShow() {
    // The wish is recorded even without a mouse, but the backend is told only when one is there.
    pointerShown_ = true;
    if (mousePresent_) backend_->MousePointer(true);
}

void Console::MouseHide() {
    pointerShown_ = false;
    if (mousePresent_) backend_->MousePointer(false);
}

std::string Console::DateText() {
    const auto today = std::chrono::sys_days{FromHostDay(backend_->HostDate())} + std::chrono::days{dayOffset_};
    return FormatDateText(std::chrono::year_month_day{today});
}

void Console::SetDate(std::string_view text) {
    const auto date = ParseDateText(text);
    if (!date) throw DosError(5, "impossible date");
    // Only the distance from the host's date is kept, so a date set five days ahead stays five
    // days ahead as the host's days pass.
    dayOffset_ = (std::chrono::sys_days{*date} - std::chrono::sys_days{FromHostDay(backend_->HostDate())}).count();
}

}  // namespace ui
