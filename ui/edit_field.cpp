#include "ui/edit_field.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "ui/dos_error.h"
#include "ui/keys.h"
#include "ui/pause.h"
#include "ui/prompts.h"

namespace ui {

namespace {

constexpr double kRefusalTicks = 0.7;
constexpr int kRefusalHertz = 349;
constexpr double kMouseKeyPause = 0.21;

// Menu-bar zones of row 1: a press left of `below` (driver x units) gives the key.
struct Zone {
    // An x of 120 is where column 16 starts, so `below` 120 covers columns 1 to 15.
    int below;
    int scan;
};
// Must stay in ascending order, because the first zone whose limit lies above x wins: x = 130
// passes 120 and gives Alt-R.
constexpr std::array<Zone, 7> kMenuZones = {{{120, keys::kAltT}, {192, keys::kAltR}, {256, keys::kAltB},
                                             {328, keys::kAltC}, {416, keys::kAltU}, {464, keys::kAltH},
                                             {512, keys::kAltQ}}};
constexpr std::array<Zone, 6> kGraphMenuZones = {{{120, keys::kAltT}, {192, keys::kAltR}, {256, keys::kAltB},
                                                  {328, keys::kAltC}, {416, keys::kAltU}, {464, keys::kAltQ}}};

// Scan codes that end the call and go back to the caller as they are.
constexpr std::array<int, 17> kReturnedScans = {81, 73, 79, 71, 67, 82, 59, 64, 16, 20, 19, 46, 22, 34, 63, 47, 48};

// Under Orvex, Del goes back to the caller, so the deletion in EditField's switch runs only for
// other variants.
bool Returned(Variant variant, int scan) {
    if (variant == Variant::Orvex) {
        if (scan == keys::kAltV) return false;
        if (scan == keys::kDel || scan == keys::kAltM) return true;
    }
    return std::find(kReturnedScans.begin(), kReturnedScans.end(), scan) != kReturnedScans.end();
}

struct ClickResult {
    std::string key;
    int listLine = 0;
};

// Turns a left-button press into a key, a list line, or nothing.
ClickResult ClickTest(Toolkit& ui, const MousePress& press, int listColumn, int listLength) {
    const int x = press.x;
    const int y = press.y;
    const bool graph = ui.variant == Variant::Orvex;
    if (y == 0) {
        for (const Zone& zone : graph ? std::span<const Zone>(kGraphMenuZones) : std::span<const Zone>(kMenuZones))
            if (x < zone.below) return {keys::Extended(zone.scan)};
        if (x >= 537 && x <= 631) return {keys::Extended(graph ? keys::kAltM : keys::kAltV)};
    }
    if (listColumn > 0 && y > 8 && y < 136 && x > listColumn * 8 - 16 && x < (listColumn + listLength) * 8 - 8)
        return {{}, static_cast<int>(y / 8.0 + 0.5)};
    // Turns driver units back into a cell counted from 1: x = 40 is column 6. Characters 24 and 25
    // are the up and down arrows of the code page, so an arrow drawn on the screen works as a
    // button.
    const std::uint8_t shown = ui.console.CharAt(y / 8 + 1, x / 8 + 1);
    if (shown == 24) return {keys::PgUp};
    if (shown == 25) return {keys::PgDn};
    // This is row 24, where the key depends on the column: x = 56 to 120, columns 8 to 16, gives
    // F1.
    if (y == 184) {
        std::string key;
        if (x > 208 && x < 288) key = keys::F9;
        else if (x > 128 && x < 208) key = keys::F5;
        else if (x > 48 && x < 128) key = keys::F1;
        if (!key.empty()) {
            Pause(ui, kMouseKeyPause);
            return {key};
        }
    }
    if (graph && y == 192 && x > 240 && x < 296) return {keys::AltH};
    return {};
}

// The characters a field takes: what the code page shows, not the control glyphs; an amount
// only what amounts are written with.
bool Taken(FieldRule rule, unsigned char c) {
    if (rule == FieldRule::Amount)
        return (c >= '0' && c <= '9') || c == '.' || c == ',' || c == '-' || c == '+' || c == ' ';
    return c >= 32 && c != 127;
}

// Whether the field's cells show anything: blanks, NULs and code 255 show nothing.
bool ShowsValue(const Console& console, int row, int column, int length) {
    for (int cell = 0; cell < length; ++cell) {
        const std::uint8_t c = console.CharAt(row, column + cell);
        if (c != ' ' && c != 0 && c != 255) return true;
    }
    return false;
}

// What of a paste goes into `room` cells: its characters the field takes, up to the field's
// end. `dropped` is set when anything is left out.
std::string Fitting(const Paste& paste, FieldRule rule, std::size_t room, bool& dropped) {
    std::string text;
    for (const char c : paste.text) {
        if (text.size() == room) {
            dropped = true;
            break;
        }
        if (Taken(rule, static_cast<unsigned char>(c))) text += c;
        else dropped = true;
    }
    return text;
}

void Blank(Console& console, int row, int column, int length) {
    console.PrintAt(row, column, std::string(static_cast<std::size_t>(length), ' '));
}

void OpenHelp(Toolkit& ui, int helpTopic) {
    ui.console.MouseHide();
    // Saved before the help runs, since the help may draw in other colours and typing would go on
    // in those.
    const int foreground = ui.console.foreground();
    const int background = ui.console.background();
    if (ui.showHelp) ui.showHelp(ui, helpTopic);
    if (ui.variant == Variant::Orvex) {
        ui.console.MouseShow();
        ui.console.Color(1, 7);
    } else {
        // Typing goes on in the field's own colours.
        ui.console.Color(foreground, background);
    }
}

}  // namespace

void EditField(Toolkit& ui, int row, int column, int length, std::string& key, int& listColumn, int helpTopic,
               FieldRule rule) {
    Console& console = ui.console;
    int position = 0;
    // Nothing typed and the cursor not moved yet: in an amount the first character typed
    // blanks what the field shows.
    bool untouched = rule == FieldRule::Amount;
    const int clickColumn = listColumn > 0 ? listColumn : 0;
    const int clickLength = length;
    bool cursorShown = true;
    if (row == 0 && column == 0) {
        length = 0;
        row = 25;
        column = 1;
        cursorShown = false;
    }
    console.MouseShow();
    // What the program found meanwhile (a damaged file) is told before the user goes on.
    ShowPendingNotice(ui);

    auto leave = [&](const std::string& result, bool hidePointer = true) {
        key = result;
        if (hidePointer) console.MouseHide();
    };
    // Writes `text` from the cursor on, cut at the field's end; true when the field is full.
    auto write = [&](std::string_view text) {
        if (untouched && position == 0 && !text.empty() && ShowsValue(console, row, column, length))
            Blank(console, row, column, length);
        untouched = false;
        const auto room = static_cast<std::size_t>(length - position);
        const std::string_view fits = text.substr(0, room);
        console.PrintAt(row, column + position, fits);
        position += static_cast<int>(fits.size());
        return position == length;
    };

    for (;;) {
        key.clear();
        console.Locate(row, column + position);
        console.ShowCursor(cursorShown);

        const InputEvent event = console.Poll();
        if (event.paste) {
            // A paste goes into this field alone; the wait for a key takes no text.
            if (length == 0) continue;
            bool dropped = event.paste->dropped;
            const bool full =
                write(Fitting(*event.paste, rule, static_cast<std::size_t>(length - position), dropped));
            if (dropped) console.Tone(kRefusalHertz, kRefusalTicks);
            if (full) return leave(keys::Enter);
            continue;
        }
        std::string typed = event.key;
        if (event.press) {
            if (event.press->state == 2) {
                Pause(ui, kMouseKeyPause);
                return leave(keys::Esc);
            }
            if (event.press->state != 1) continue;
            const ClickResult click = ClickTest(ui, *event.press, clickColumn, clickLength);
            if (click.listLine > 0) {
                listColumn = click.listLine - 1;
                return leave({});
            }
            if (click.key.empty()) continue;
            typed = click.key;
        }
        if (typed.empty()) continue;

        if (typed.size() == 1) {
            const auto c = static_cast<unsigned char>(typed[0]);
            if (c == 27) return leave(keys::Esc);
            if (c == 9) return leave(keys::Tab);
            if (c == 13) return leave(keys::Enter, false);
            if (c == 8) {
                untouched = false;
                if (position > 0) --position;
            } else if (length > 0 && Taken(rule, c)) {
                if (write(typed)) return leave(keys::Enter);
            } else if (length > 0 || !Taken(FieldRule::Overwrite, c)) {
                // Refused; the wait for a key ignores printable keys without a word.
                console.Tone(kRefusalHertz, kRefusalTicks);
            }
            continue;
        }

        const int scan = static_cast<unsigned char>(typed[1]);
        // The graph program's window is closed with Alt-Q: it ends the program from any wait.
        if (ui.variant == Variant::Orvex && scan == keys::kAltQ) {
            console.MouseHide();
            throw EndProgram{0};
        }
        if (Returned(ui.variant, scan)) return leave(typed);
        switch (scan) {
        case keys::kDel:
            untouched = false;
            // Pulls the rest of the field one cell left; the last cell takes what stands right of it.
            for (int cell = position; cell < length; ++cell) {
                console.Locate(row, column + cell);
                console.Print(std::string(1, static_cast<char>(console.CharAt(row, column + cell + 1))));
            }
            break;
        case keys::kUp:
            return leave(keys::Up);
        case keys::kDown:
            return leave(keys::Down);
        case keys::kAltH:
            OpenHelp(ui, helpTopic);
            break;
        case keys::kRight:
            untouched = false;
            if (position < length - 1) ++position;
            else return leave(keys::Enter);
            break;
        case keys::kLeft:
            untouched = false;
            if (position > 0) --position;
            break;
        default:
            console.Tone(kRefusalHertz, kRefusalTicks);
        }
    }
}

std::string EditField(Toolkit& ui, int row, int column, int length, int helpTopic, FieldRule rule) {
    std::string key;
    int listColumn = 0;
    EditField(ui, row, column, length, key, listColumn, helpTopic, rule);
    return key;
}

std::string WaitForKey(Toolkit& ui, int helpTopic) { return EditField(ui, 0, 0, 0, helpTopic); }

namespace {

constexpr char kMoreLeft = '\x11';   // ◄
constexpr char kMoreRight = '\x10';  // ►

// The part of a scrolled field's text in sight: from `first`, `shown` characters, with the
// arrows where text is out of sight.
struct FieldView {
    std::size_t first = 0;
    int shown = 0;
    bool before = false;
    bool after = false;
};

// The view from `first` on, moved as little as needed to show the cursor at `position`, and
// back where text that was taken out leaves room.
FieldView ViewOf(std::size_t size, std::size_t position, std::size_t first, int length) {
    FieldView view;
    const auto cells = static_cast<std::size_t>(length);
    view.first = std::min({first, position, size >= cells ? size - cells + 1 : 0});
    for (;;) {
        view.before = view.first > 0;
        view.shown = length - (view.before ? 1 : 0);
        view.after = size > view.first + static_cast<std::size_t>(view.shown);
        if (view.after) --view.shown;
        if (position < view.first + static_cast<std::size_t>(view.shown)) return view;
        ++view.first;
    }
}

std::string CellsOf(const std::string& text, const FieldView& view, int length) {
    std::string cells = view.before ? std::string(1, kMoreLeft) : std::string{};
    if (view.first < text.size()) cells += text.substr(view.first, static_cast<std::size_t>(view.shown));
    cells.resize(static_cast<std::size_t>(length - (view.after ? 1 : 0)), ' ');
    if (view.after) cells += kMoreRight;
    return cells;
}

}  // namespace

std::string ScrolledFieldCells(const std::string& text, int length) {
    const auto cells = static_cast<std::size_t>(length);
    if (text.size() <= cells) return CellsOf(text, {0, length, false, false}, length);
    return CellsOf(text, {text.size() - (cells - 1), length - 1, true, false}, length);
}

void EditScrolledField(Toolkit& ui, int row, int column, int length, std::string& text, std::size_t capacity,
                       std::string& key, int helpTopic) {
    Console& console = ui.console;
    std::size_t position = 0;
    FieldView view;
    console.MouseShow();
    ShowPendingNotice(ui);
    auto leave = [&](const std::string& result, bool hidePointer = true) {
        key = result;
        // Out of the field, its end is what tells which file it is.
        console.PrintAt(row, column, ScrolledFieldCells(text, length));
        if (hidePointer) console.MouseHide();
    };

    for (;;) {
        key.clear();
        view = ViewOf(text.size(), position, view.first, length);
        console.PrintAt(row, column, CellsOf(text, view, length));
        console.Locate(row, column + (view.before ? 1 : 0) + static_cast<int>(position - view.first));
        console.ShowCursor(true);

        const InputEvent event = console.Poll();
        std::string typed = event.key;
        if (event.press) {
            if (event.press->state == 2) {
                Pause(ui, kMouseKeyPause);
                return leave(keys::Esc);
            }
            if (event.press->state != 1) continue;
            const ClickResult click = ClickTest(ui, *event.press, 0, length);
            if (click.key.empty()) continue;
            typed = click.key;
        }
        if (typed.empty()) continue;

        if (typed.size() == 1) {
            const auto c = static_cast<unsigned char>(typed[0]);
            if (c == 27) return leave(keys::Esc);
            if (c == 9) return leave(keys::Tab);
            if (c == 13) return leave(keys::Enter, false);
            if (c == 8) {
                if (position > 0) --position;
            } else if (c >= 32 && c != 127 && position < capacity) {
                if (position < text.size()) text[position] = typed[0];
                else text += typed[0];
                ++position;
            } else {
                console.Tone(kRefusalHertz, kRefusalTicks);
            }
            continue;
        }

        const int scan = static_cast<unsigned char>(typed[1]);
        if (scan == keys::kHome) {
            position = 0;
        } else if (scan == keys::kEnd) {
            position = std::min(text.size(), capacity - 1);
        } else if (Returned(ui.variant, scan)) {
            return leave(typed);
        } else if (scan == keys::kDel) {
            if (position < text.size()) text.erase(position, 1);
        } else if (scan == keys::kUp) {
            return leave(keys::Up);
        } else if (scan == keys::kDown) {
            return leave(keys::Down);
        } else if (scan == keys::kAltH) {
            OpenHelp(ui, helpTopic);
        } else if (scan == keys::kRight) {
            if (position < text.size() && position + 1 < capacity) ++position;
        } else if (scan == keys::kLeft) {
            if (position > 0) --position;
        } else {
            console.Tone(kRefusalHertz, kRefusalTicks);
        }
    }
}

}  // namespace ui
