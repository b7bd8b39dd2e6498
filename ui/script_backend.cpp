/*
 * Plays a scripted session from one queue: the builder calls append steps and return the backend
 * for chaining, and Poll takes steps from the front. A step holds either an input event or a
 * check, and checks run in their place between the events. The clock moves only through Sleep and
 * SetSeconds, so waiting in Poll takes no time.
 */
#include "ui/script_backend.h"

#include <map>

#include "ui/cp437.h"
#include "ui/dos_error.h"
#include "ui/keys.h"

namespace ui {

ScriptBackend& ScriptBackend::Type(const std::string& text) {
    for (char c : text) queue_.push_back({InputEvent{std::string(1, c), std::nullopt}, nullptr});
    return *this;
}

ScriptBackend& ScriptBackend::Keys(std::initializer_list<std::string> names) {
    for (const auto& name : names) RawKey(KeyNamed(name));
    return *this;
}

ScriptBackend& ScriptBackend::RawKey(const std::string& dosKey) {
    queue_.push_back({InputEvent{dosKey, std::nullopt}, nullptr});
    return *this;
}

ScriptBackend& ScriptBackend::Click(int row, int column, int state) {
    // Cells become mouse units of 8 from zero: row 25, column 41 gives x 320, y 192.
    queue_.push_back({InputEvent{{}, MousePress{state, (column - 1) * 8, (row - 1) * 8}}, nullptr});
    return *this;
}

ScriptBackend& ScriptBackend::Paste(const std::string& text, bool dropped) {
    queue_.push_back({InputEvent{{}, std::nullopt, ui::Paste{text, dropped}}, nullptr});
    return *this;
}

ScriptBackend& ScriptBackend::Then(std::function<void()> check) {
    queue_.push_back({InputEvent{}, std::move(check)});
    return *this;
}

std::string ScriptBackend::KeyNamed(const std::string& name) {
    static const std::map<std::string, std::string> kNamed = {
        {"Esc", "\x1b"},
        {"Enter", "\r"},
        {"Tab", "\t"},
        {"Backspace", "\b"},
        {"Up", keys::Extended(keys::kUp)},
        {"Down", keys::Extended(keys::kDown)},
        {"Left", keys::Extended(keys::kLeft)},
        {"Right", keys::Extended(keys::kRight)},
        {"Home", keys::Home},
        {"End", keys::End},
        {"PgUp", keys::PgUp},
        {"PgDn", keys::PgDn},
        {"Ins", keys::Ins},
        {"Del", keys::Del},
    };
    if (auto it = kNamed.find(name); it != kNamed.end()) return it->second;
    // F1 to F10 are built from the scan code of F1; F11 falls through to the throw at the end.
    if (name.size() >= 2 && name[0] == 'F') {
        const int number = std::stoi(name.substr(1));
        if (number >= 1 && number <= 10) return keys::Extended(keys::kF1 + number - 1);
    }
    if (name.size() == 5 && name.starts_with("Alt-")) {
        if (const int scan = keys::AltScanOf(name[4])) return keys::Extended(scan);
    }
    throw std::invalid_argument("unknown key name: " + name);
}

// A new call replaces what is left of an earlier count.
void ScriptBackend::FailPrinter(int number, int count) {
    printerFailure_ = number;
    printerFailures_ = count;
}

void ScriptBackend::Present(const Screen&, const Cursor& cursor) { lastCursor = cursor; }

InputEvent ScriptBackend::Poll(int milliseconds) {
    ++polls;
    if (milliseconds == 0) {
        // A look without waiting runs one check when a check comes next (and finds nothing),
        // else takes the next key; a dry queue is simply nothing typed.
        if (!queue_.empty() && queue_.front().check) {
            // The step leaves the queue before its check runs, so the check may queue more steps
            // or poll again.
            Step step = std::move(queue_.front());
            queue_.pop_front();
            step.check();
            return {};
        }
        if (queue_.empty()) return {};
    }
    // Any wait other than zero runs through all checks ahead of the next event, then throws if
    // none is left, even when a time limit was given.
    while (!queue_.empty()) {
        Step step = std::move(queue_.front());
        queue_.pop_front();
        if (step.check) {
            step.check();
            continue;
        }
        return step.event;
    }
    throw ScriptEnded();
}

void ScriptBackend::Sleep(int milliseconds) {
    seconds_ += milliseconds / 1000.0;
    // Past midnight the clock starts over: 86399.5 plus 1000 ms gives 0.5. One day is taken off at
    // most.
    if (seconds_ >= 86400.0) seconds_ -= 86400.0;
}

void ScriptBackend::PrinterWrite(std::string_view bytes) {
    // A refused write adds nothing to `printed`, so a retry does not double the text.
    if (printerFailures_ > 0) {
        --printerFailures_;
        throw DosError(printerFailure_, "printer failure");
    }
    printed.append(bytes);
}

std::string ScreenLine(const Screen& screen, int row) {
    std::string line;
    // A row outside 1 to 25 makes at() throw, row 0 included, as -1 turns into a huge index.
    for (const Cell& cell : screen.at(static_cast<std::size_t>(row - 1))) line += Utf8(Cp437ToUnicode(cell.ch));
    return line;
}

}  // namespace ui
