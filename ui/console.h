// The console layer: the only way the programs touch the screen, keyboard, mouse,
// printer, clock and speaker. Every write goes to the in-memory screen and every
// read-back reads it; the backend only presents it and delivers input.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "ui/backend.h"
#include "ui/screen.h"

namespace ui {

class Console {
public:
    explicit Console(std::unique_ptr<Backend> backend);

    Backend& backend() { return *backend_; }

    // Text screen.
    void ClearScreen();
    void Locate(int row, int column);
    void ShowCursor(bool visible) { cursor_.visible = visible; }
    const Cursor& cursor() const { return cursor_; }
    // Foreground 0-15, plus 16 for blinking; background 0-15. Others are refused with error 5.
    void Color(int foreground, int background);
    int foreground() const { return foreground_; }
    int background() const { return background_; }
    // Writes CP437 text at the cursor without a line break; what falls off row or screen is dropped.
    void Print(std::string_view text);
    void PrintAt(int row, int column, std::string_view text) {
        Locate(row, column);
        Print(text);
    }

    // Read-back; cells outside the screen read as a blank in colour 7 on 0.
    std::uint8_t CharAt(int row, int column) const;
    int AttrAt(int row, int column) const;  // foreground + 16 * background
    Cell CellAt(int row, int column) const;
    void PutCell(int row, int column, const Cell& cell);
    std::string TextAt(int row, int column, int length) const;
    const Screen& screen() const { return screen_; }

    // Input: waits for a key or a mouse press (empty when the backend had only something
    // else to tell, such as a press without a mouse driver).
    InputEvent Poll();
    // A look at the keyboard that does not wait: what was typed, or nothing.
    InputEvent PollNow();

    // Mouse driver.
    bool MouseReset();
    void MouseShow();
    void MouseHide();
    bool pointerShown() const { return pointerShown_; }

    // Speaker, clock and printer.
    void Tone(int hertz, double ticks) { backend_->Tone(hertz, ticks); }
    void Sleep(int milliseconds) {
        Present();  // what was drawn before a pause is seen during it
        backend_->Sleep(milliseconds);
    }
    double Seconds() { return backend_->SecondsSinceMidnight(); }
    std::string DateText();                 // the system date as MM-DD-YYYY
    void SetDate(std::string_view text);    // refuses an impossible date with error 5
    void PrinterWrite(std::string_view bytes) { backend_->PrinterWrite(bytes); }

    // Shows the screen now when a cell or the cursor changed (also done at every input wait).
    void Present();

private:
    // Waits for input as Backend::Poll does, with what was drawn shown first.
    InputEvent Take(int milliseconds);
    static bool OnScreen(int row, int column) {
        return row >= 1 && row <= kRows && column >= 1 && column <= kColumns;
    }

    std::unique_ptr<Backend> backend_;
    Screen screen_{};
    Cursor cursor_{};
    int foreground_ = 7;
    int background_ = 0;
    bool dirty_ = true;         // a cell changed since the backend last showed the screen
    Cursor presentedCursor_{};  // the cursor it showed then
    bool mousePresent_ = false;
    bool pointerShown_ = false;
    long dayOffset_ = 0;  // the program's own date: the host date plus this many days
};

}  // namespace ui
