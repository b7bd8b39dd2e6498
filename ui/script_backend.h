// The headless backend for tests: a queue of keys, clicks and checks in; the
// screen, tones, printer bytes and pointer state out; a settable clock.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/backend.h"
#include "ui/host_clock.h"

namespace ui {

// Thrown when the program under test asks for input and the queue has run dry.
struct ScriptEnded : std::runtime_error {
    ScriptEnded() : std::runtime_error("the script ran out of input") {}
};

struct RecordedTone {
    int hertz;
    double ticks;
    bool operator==(const RecordedTone&) const = default;
};

class ScriptBackend : public Backend {
public:
    // Queue: typed text (each byte one key), named keys ("Esc", "F9", "Alt-Q", "PgDn", ...),
    // raw DOS key texts, mouse presses, pastes and checks run when the program reaches them.
    ScriptBackend& Type(const std::string& text);
    ScriptBackend& Keys(std::initializer_list<std::string> names);
    ScriptBackend& RawKey(const std::string& dosKey);
    ScriptBackend& Click(int row, int column, int state = 1);
    // A paste of CP437 text in one piece, as a terminal's bracketed paste delivers it.
    ScriptBackend& Paste(const std::string& text, bool dropped = false);
    ScriptBackend& Then(std::function<void()> check);
    bool QueueEmpty() const { return queue_.empty(); }

    // The DOS key text of a key name; throws for an unknown name.
    static std::string KeyNamed(const std::string& name);

    void SetHostDate(std::chrono::year_month_day date) { hostDate_ = date; }
    void SetSeconds(double seconds) { seconds_ = seconds; }
    // The next `count` printer writes fail with error `number`.
    void FailPrinter(int number, int count = 1);

    bool mouse = true;
    std::vector<RecordedTone> tones;
    std::string printed;
    std::vector<bool> pointerChanges;  // every show (true) and hide (false) of the pointer
    Cursor lastCursor{};
    long polls = 0;

    void Present(const Screen& screen, const Cursor& cursor) override;
    InputEvent Poll(int milliseconds) override;
    bool MouseReset() override { return mouse; }
    void MousePointer(bool shown) override { pointerChanges.push_back(shown); }
    void Tone(int hertz, double ticks) override { tones.push_back({hertz, ticks}); }
    void Sleep(int milliseconds) override;
    HostDay HostDate() override { return ToHostDay(hostDate_); }
    double SecondsSinceMidnight() override { return seconds_; }
    void PrinterWrite(std::string_view bytes) override;

private:
    struct Step {
        InputEvent event;
        std::function<void()> check;
    };
    std::deque<Step> queue_;
    std::chrono::year_month_day hostDate_{std::chrono::year{2026}, std::chrono::month{12},
                                          std::chrono::day{23}};
    double seconds_ = 36000.0;
    int printerFailure_ = 0;
    int printerFailures_ = 0;
};

// Row `row` (1-25) of a screen as UTF-8 text, and one cell's attribute.
std::string ScreenLine(const Screen& screen, int row);

}  // namespace ui
