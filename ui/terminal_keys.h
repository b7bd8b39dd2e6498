// Turns what a terminal delivers (characters, curses key codes, raw escape sequences,
// mouse reports) into DOS key texts and mouse presses. Pure: no terminal needed.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "ui/backend.h"

namespace ui {

// One code as curses hands it over: a character, or a function key by its curses
// name ("KEY_HOME", "KEY_F(1)", extended names like "kLFT5").
struct TermCode {
    char32_t ch = 0;
    std::string key;  // empty for a character
    bool operator==(const TermCode&) const = default;
};

struct DecodedInput {
    bool needMore = false;  // the codes so far may begin a longer sequence
    std::size_t used = 0;   // codes taken from the front (0 when more are needed)
    InputEvent event;       // empty when the codes mean no key here
};

// The scan code of a typed character that code page 437 lacks: no key of the programs,
// so a field refuses it with its tone.
constexpr int kForeignCharacterScan = 0xFF;

struct DecodeOptions {
    // The terminal sets the high bit for Alt (only sensible outside a UTF-8 locale).
    bool metaBit = false;
};

// Decodes the first piece of input in `codes` (nothing yet is "need more"). With
// `moreMayCome` false nothing is left waiting: an unfinished sequence is settled
// as what it is so far (ESC alone is Esc, ESC + letter is Alt + letter).
DecodedInput DecodeTermInput(std::span<const TermCode> codes, bool moreMayCome,
                             const DecodeOptions& options = {});

// The DOS key text of a curses function key named `name`; empty when it has none.
std::string DosKeyOfCursesKey(const std::string& name);

}  // namespace ui
