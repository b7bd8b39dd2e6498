/*
 * Checks how SDL input becomes the key strings the console works with. A key press goes through
 * DosKeyOfSdlKey, which either settles the key at once or sets textFollows and leaves the
 * character to the text SDL sends next; DosKeysOfTypedText then turns that UTF-8 text into code
 * page 437 keys. The two must agree on each press, or a character would be typed twice or lost.
 * Show makes the keys printable on both sides of a comparison.
 */
#include "graph/window/window_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/keys.h"

namespace graph {
namespace {

std::string Ext(int scan) { return ui::keys::Extended(scan); }

// A key text as something readable, so that a failing case shows what came out.
std::string Show(const std::string& key) {
    // An extended key is a NUL and one code byte. The cast matters where char is signed: code 133
    // would otherwise print as -123.
    if (key.size() == 2 && key[0] == '\0') return "NUL+" + std::to_string(static_cast<unsigned char>(key[1]));
    std::string shown;
    for (char c : key) {
        const auto byte = static_cast<unsigned char>(c);
        // Control characters and bytes from 0x7f up appear as a backslash and their decimal value,
        // so "\r" shows as \13 and "\x82" as \130.
        shown += byte >= 0x20 && byte < 0x7f ? std::string(1, c) : "\\" + std::to_string(byte);
    }
    return shown;
}

TEST(WindowKeys, KeysThatAreNoTypingComeAsTheTerminalGivesThem) {
    struct Case {
        const char* name;
        SDL_Keycode sym;
        std::uint16_t mod;
        // Empty when the press gives no key at all, as with Shift alone or keypad 5 without
        // NumLock.
        std::string key;
    };
    // Alt wins over Ctrl, so Ctrl-Alt-F1 gives the Alt code 104, and Shift changes function keys
    // and Tab but not the arrows. Codes do not run on evenly: F10 is 68 but F11 is 133, and Alt-0
    // follows Alt-9 at 129 instead of preceding Alt-1 at 120. The keypad acts as cursor keys only
    // while NumLock is off.
    const std::vector<Case> cases = {
        {"F1", SDLK_F1, KMOD_NONE, Ext(59)},
        {"F5", SDLK_F5, KMOD_NONE, Ext(63)},
        {"F9", SDLK_F9, KMOD_NONE, Ext(67)},
        {"F10", SDLK_F10, KMOD_NONE, Ext(68)},
        {"F11", SDLK_F11, KMOD_NONE, Ext(133)},
        {"F12", SDLK_F12, KMOD_NONE, Ext(134)},
        {"Shift-F1", SDLK_F1, KMOD_LSHIFT, Ext(84)},
        {"Ctrl-F2", SDLK_F2, KMOD_RCTRL, Ext(95)},
        {"Alt-F10", SDLK_F10, KMOD_LALT, Ext(113)},
        {"Ctrl-Alt-F1 counts as Alt", SDLK_F1, KMOD_LALT | KMOD_LCTRL, Ext(104)},
        {"Up", SDLK_UP, KMOD_NONE, Ext(72)},
        {"Down", SDLK_DOWN, KMOD_NONE, Ext(80)},
        {"Left", SDLK_LEFT, KMOD_NONE, Ext(75)},
        {"Right", SDLK_RIGHT, KMOD_NONE, Ext(77)},
        {"Home", SDLK_HOME, KMOD_NONE, Ext(71)},
        {"End", SDLK_END, KMOD_NONE, Ext(79)},
        {"PgUp", SDLK_PAGEUP, KMOD_NONE, Ext(73)},
        {"PgDn", SDLK_PAGEDOWN, KMOD_NONE, Ext(81)},
        {"Ins", SDLK_INSERT, KMOD_NONE, Ext(82)},
        {"Del", SDLK_DELETE, KMOD_NONE, Ext(83)},
        {"Shift-Up is Up", SDLK_UP, KMOD_LSHIFT, Ext(72)},
        {"Ctrl-Left", SDLK_LEFT, KMOD_LCTRL, Ext(115)},
        {"Ctrl-Right", SDLK_RIGHT, KMOD_LCTRL, Ext(116)},
        {"Ctrl-Home", SDLK_HOME, KMOD_LCTRL, Ext(119)},
        {"Ctrl-PgDn", SDLK_PAGEDOWN, KMOD_LCTRL, Ext(118)},
        {"Alt-Up", SDLK_UP, KMOD_LALT, Ext(152)},
        {"Alt-Del", SDLK_DELETE, KMOD_RALT, Ext(163)},
        {"keypad 8 without NumLock", SDLK_KP_8, KMOD_NONE, Ext(72)},
        {"keypad 3 without NumLock", SDLK_KP_3, KMOD_NONE, Ext(81)},
        {"keypad 0 without NumLock", SDLK_KP_0, KMOD_NONE, Ext(82)},
        {"keypad point without NumLock", SDLK_KP_PERIOD, KMOD_NONE, Ext(83)},
        {"keypad 5 without NumLock", SDLK_KP_5, KMOD_NONE, ""},
        {"Enter", SDLK_RETURN, KMOD_NONE, "\r"},
        {"keypad Enter", SDLK_KP_ENTER, KMOD_NUM, "\r"},
        {"Alt-Enter", SDLK_RETURN, KMOD_LALT, Ext(28)},
        {"Esc", SDLK_ESCAPE, KMOD_NONE, "\x1b"},
        {"Tab", SDLK_TAB, KMOD_NONE, "\t"},
        {"Shift-Tab", SDLK_TAB, KMOD_LSHIFT, Ext(15)},
        {"Backspace", SDLK_BACKSPACE, KMOD_NONE, "\b"},
        {"Alt-Backspace", SDLK_BACKSPACE, KMOD_LALT, Ext(14)},
        {"Alt-q", SDLK_q, KMOD_LALT, Ext(16)},
        {"Alt-Shift-q", SDLK_q, KMOD_LALT | KMOD_LSHIFT, Ext(16)},
        {"right Alt-h", SDLK_h, KMOD_RALT, Ext(35)},
        {"Alt-v", SDLK_v, KMOD_LALT, Ext(47)},
        {"Alt-1", SDLK_1, KMOD_LALT, Ext(120)},
        {"Alt-0", SDLK_0, KMOD_LALT, Ext(129)},
        {"Alt-comma has no key", SDLK_COMMA, KMOD_LALT, ""},
        {"Ctrl-a", SDLK_a, KMOD_LCTRL, "\x01"},
        {"Ctrl-z", SDLK_z, KMOD_RCTRL, "\x1a"},
        {"Ctrl-1 has no key", SDLK_1, KMOD_LCTRL, ""},
        {"Shift alone", SDLK_LSHIFT, KMOD_LSHIFT, ""},
        {"Print Screen", SDLK_PRINTSCREEN, KMOD_NONE, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowKeyPress press = DosKeyOfSdlKey(c.sym, c.mod);
        EXPECT_EQ(Show(press.key), Show(c.key));
        // Whatever text the same press brings is not typed as well.
        EXPECT_FALSE(press.textFollows);
    }
}

TEST(WindowKeys, TypingKeysLeaveTheirCharacterToTheTypedText) {
    struct Case {
        const char* name;
        SDL_Keycode sym;
        std::uint16_t mod;
    };
    // Modifiers decide here as much as the key does: keypad 8 types a digit only with KMOD_NUM,
    // and AltGr-q carries KMOD_RALT like the right Alt-h above, so KMOD_MODE alone marks it as
    // typing.
    const std::vector<Case> cases = {
        {"a", SDLK_a, KMOD_NONE},
        {"Shift-a", SDLK_a, KMOD_LSHIFT},
        {"space", SDLK_SPACE, KMOD_NONE},
        {"digit with Caps Lock", SDLK_7, KMOD_CAPS},
        {"keypad 8 with NumLock", SDLK_KP_8, KMOD_NUM},
        {"keypad point with NumLock", SDLK_KP_PERIOD, KMOD_NUM},
        {"keypad plus", SDLK_KP_PLUS, KMOD_NONE},
        {"a layout's own letter", 0xE9, KMOD_NONE},
        {"AltGr-q", SDLK_q, KMOD_RALT | KMOD_MODE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The key stays empty because the character depends on the layout and arrives with the
        // text event; returning it here too would double it.
        EXPECT_EQ(DosKeyOfSdlKey(c.sym, c.mod), (WindowKeyPress{"", true}));
    }
}

TEST(WindowKeys, TypedTextBecomesCodePage437) {
    struct Case {
        const char* name;
        std::string utf8;
        std::vector<std::string> keys;
    };
    // Each character gives one key, and one that the code page lacks gives Ext(0xFF). A broken
    // sequence gives that key once, not once a byte: the two bytes of "\xe2\x94" yield a single
    // key, and the letter after a lone "\xc3" survives. That literal is split in two because the
    // compiler would read the 'a' as another hex digit.
    const std::vector<Case> cases = {
        {"ASCII", "aZ 7", {"a", "Z", " ", "7"}},
        {"e acute", "\xc3\xa9", {"\x82"}},
        {"one half", "\xc2\xbd", {"\xab"}},
        {"box corner", "\xe2\x94\x8c", {"\xda"}},
        {"euro sign, not in the code page", "\xe2\x82\xac", {Ext(0xFF)}},
        {"a character beyond the BMP", "\xf0\x9f\x98\x80", {Ext(0xFF)}},
        {"a broken sequence, then a letter", "\xc3" "a", {Ext(0xFF), "a"}},
        {"a stray byte", "\xff", {Ext(0xFF)}},
        {"cut off at the end", "\xe2\x94", {Ext(0xFF)}},
        {"nothing", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> got;
        // Converting both lists key by key keeps their number and order in the comparison, while a
        // mismatch prints readable text instead of raw NULs.
        for (const std::string& key : DosKeysOfTypedText(c.utf8)) got.push_back(Show(key));
        std::vector<std::string> expected;
        for (const std::string& key : c.keys) expected.push_back(Show(key));
        EXPECT_EQ(got, expected);
    }
}

}  // namespace
}  // namespace graph
