// Turns SDL key presses and typed text into the DOS key texts the programs expect, through the
// same key tables as the terminal. Pure: no window needed.
#pragma once

#include <SDL_keycode.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace graph {

// What one key press in the window means.
struct WindowKeyPress {
    std::string key;           // the DOS key text; empty when the press gives none
    bool textFollows = false;  // the key types a character, which comes as typed text instead
    bool operator==(const WindowKeyPress&) const = default;
};

// The meaning of a press of `sym` with the modifiers `mod` (SDL_Keymod bits) held. When it is no
// typing key, typed text that the same press brings is not a key of its own.
WindowKeyPress DosKeyOfSdlKey(SDL_Keycode sym, std::uint16_t mod);

// The keys of typed UTF-8 text, one per character; a character code page 437 lacks comes as the
// foreign-character key.
std::vector<std::string> DosKeysOfTypedText(std::string_view utf8);

}  // namespace graph
