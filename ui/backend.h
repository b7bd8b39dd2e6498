// What stands in for the PC: presents the in-memory screen and delivers input,
// time, tones and printer output. One interface, one file per backend.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/screen.h"

namespace ui {

// A mouse button press in driver units: x = (column - 1) * 8, y = (row - 1) * 8.
struct MousePress {
    int state = 0;  // 1 left button, 2 right button
    int x = 0;
    int y = 0;
};

// Text pasted in one piece (a bracketed paste): CP437 bytes as they came, control
// characters included, for the field to take or drop.
struct Paste {
    std::string text;
    bool dropped = false;  // characters the code page lacks, or more than any field holds, were left out
};

// One piece of input: a DOS key text (one character, or NUL + scan code), a press, or a paste.
struct InputEvent {
    std::string key;
    std::optional<MousePress> press;
    std::optional<Paste> paste = std::nullopt;
    bool empty() const { return key.empty() && !press && !paste; }
};

// A day of the host's calendar (month and day from 1), kept apart from <chrono>, which
// every screen would otherwise compile.
struct HostDay {
    int year;
    unsigned month;
    unsigned day;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Shows the screen; called once per input wait when something changed.
    virtual void Present(const Screen& screen, const Cursor& cursor) = 0;
    // Waits at most `milliseconds` for input (kUntilInput: as long as it takes); an empty
    // event when none came.
    static constexpr int kUntilInput = -1;
    virtual InputEvent Poll(int milliseconds) = 0;

    virtual bool MouseReset() = 0;             // driver function 0: true when a mouse is there
    virtual void MousePointer(bool /*shown*/) {}  // driver functions 1 and 2

    virtual void Tone(int hertz, double ticks) = 0;
    virtual void Sleep(int milliseconds) = 0;
    virtual HostDay HostDate() = 0;
    virtual double SecondsSinceMidnight() = 0;

    // Appends to LPT1:; raises 27 (out of paper) or 25 (fault) when it cannot.
    virtual void PrinterWrite(std::string_view bytes) = 0;

    // Hands the terminal over to another program, and takes it back with the screen redrawn.
    virtual void Suspend() {}
    virtual void Resume() {}
};

}  // namespace ui
