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
    bool needMore = false;     // the codes so far may begin a longer sequence
    std::size_t used = 0;      // codes taken from the front (0 when more are needed)
    InputEvent event;          // empty when the codes mean no key here
    bool pasteStarts = false;  // ESC [ 200 ~: the codes after it are a paste, for a PasteReader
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

// Gathers a bracketed paste code by code, up to the ESC [ 201 ~ that ends it. Characters
// are kept as CP437 bytes, control characters among them; what the code page lacks, and
// whatever comes past kLimit bytes, is left out and noted.
class PasteReader {
public:
    static constexpr std::size_t kLimit = 4096;  // more than any field or screen holds

    // Takes the next code of the paste; true when it completed the end mark.
    bool Take(const TermCode& code);
    // The paste gathered so far; the reader is then ready for the next one.
    Paste Finish();

private:
    void Keep(const TermCode& code);
    std::string text_;
    bool dropped_ = false;
    std::size_t matched_ = 0;  // how much of the end mark the last codes were
};

}  // namespace ui
