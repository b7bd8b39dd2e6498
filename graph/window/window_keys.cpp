#include "graph/window/window_keys.h"

#include <array>
#include <initializer_list>
#include <span>

#include "ui/terminal_keys.h"
#include "ui/utf8.h"

namespace graph {
namespace {

constexpr char32_t kEsc = 0x1b;
constexpr char32_t kReplacement = 0xFFFD;

// Modifier bits as the terminal tables count them (xterm's modifier parameter minus 1).
constexpr int kShift = 1;
constexpr int kAlt = 2;
constexpr int kCtrl = 4;

// The keys that come as curses function keys in a terminal: their plain curses name and the
// base of the extended names that carry modifiers ("kUP5" is Ctrl-Up).
struct PadName {
    SDL_Keycode sym;
    std::string_view plain;
    std::string_view extended;
    char32_t numLockCharacter;  // keypad keys type this with NumLock on; 0 for the others
};

constexpr std::array<PadName, 20> kPadNames = {{
    {SDLK_UP, "KEY_UP", "kUP", 0},
    {SDLK_DOWN, "KEY_DOWN", "kDN", 0},
    {SDLK_LEFT, "KEY_LEFT", "kLFT", 0},
    {SDLK_RIGHT, "KEY_RIGHT", "kRIT", 0},
    {SDLK_HOME, "KEY_HOME", "kHOM", 0},
    {SDLK_END, "KEY_END", "kEND", 0},
    {SDLK_PAGEUP, "KEY_PPAGE", "kPRV", 0},
    {SDLK_PAGEDOWN, "KEY_NPAGE", "kNXT", 0},
    {SDLK_INSERT, "KEY_IC", "kIC", 0},
    {SDLK_DELETE, "KEY_DC", "kDC", 0},
    {SDLK_KP_8, "KEY_UP", "kUP", '8'},
    {SDLK_KP_2, "KEY_DOWN", "kDN", '2'},
    {SDLK_KP_4, "KEY_LEFT", "kLFT", '4'},
    {SDLK_KP_6, "KEY_RIGHT", "kRIT", '6'},
    {SDLK_KP_7, "KEY_HOME", "kHOM", '7'},
    {SDLK_KP_1, "KEY_END", "kEND", '1'},
    {SDLK_KP_9, "KEY_PPAGE", "kPRV", '9'},
    {SDLK_KP_3, "KEY_NPAGE", "kNXT", '3'},
    {SDLK_KP_0, "KEY_IC", "kIC", '0'},
    {SDLK_KP_PERIOD, "KEY_DC", "kDC", '.'},
}};

const PadName* FindPad(SDL_Keycode sym) {
    for (const PadName& pad : kPadNames)
        if (pad.sym == sym) return &pad;
    return nullptr;
}

int ModifierBits(std::uint16_t mod) {
    int bits = 0;
    if (mod & KMOD_SHIFT) bits |= kShift;
    // AltGr types characters; it is no Alt.
    if ((mod & KMOD_ALT) && !(mod & KMOD_MODE)) bits |= kAlt;
    if (mod & KMOD_CTRL) bits |= kCtrl;
    return bits;
}

// The key of codes as a terminal would deliver them all at once.
std::string Decoded(std::initializer_list<char32_t> characters) {
    std::array<ui::TermCode, 2> codes{};
    std::size_t count = 0;
    for (char32_t ch : characters) codes.at(count++) = ui::TermCode{ch, {}};
    return ui::DecodeTermInput(std::span<const ui::TermCode>(codes.data(), count), false).event.key;
}

std::string PadKey(const PadName& pad, int bits) {
    if (bits == 0) return ui::DosKeyOfCursesKey(std::string(pad.plain));
    return ui::DosKeyOfCursesKey(std::string(pad.extended) + static_cast<char>('1' + bits));
}

// F1-F12; curses numbers F13-F24 as the shifted keys, F25-F36 with Ctrl, F37-F48 with Ctrl and
// Shift, F49-F60 with Alt.
std::string FunctionKey(int number, int bits) {
    const int group = (bits & kAlt) ? 4 : (bits & kCtrl) ? ((bits & kShift) ? 3 : 2) : (bits & kShift) ? 1 : 0;
    return ui::DosKeyOfCursesKey("KEY_F(" + std::to_string(number + 12 * group) + ")");
}

// A key that types `ch` (a printable ASCII character) with the modifiers held.
WindowKeyPress CharacterKey(char32_t ch, int bits) {
    if (bits & kAlt) return {Decoded({kEsc, ch}), false};
    if (bits & kCtrl) {
        // Ctrl with a letter (or [ \ ] ^ _) is a control character, as a terminal sends it.
        const char32_t upper = (ch >= 'a' && ch <= 'z') ? ch - 0x20 : ch;
        if (upper > '@' && upper <= '_') return {Decoded({upper & 0x1f}), false};
        return {};
    }
    return {{}, true};
}

}  // namespace

WindowKeyPress DosKeyOfSdlKey(SDL_Keycode sym, std::uint16_t mod) {
    const int bits = ModifierBits(mod);
    if (const PadName* pad = FindPad(sym)) {
        if (pad->numLockCharacter != 0 && (mod & KMOD_NUM)) return CharacterKey(pad->numLockCharacter, bits);
        return {PadKey(*pad, bits), false};
    }
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return {FunctionKey(static_cast<int>(sym - SDLK_F1) + 1, bits), false};
    switch (sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return {(bits & kAlt) ? Decoded({kEsc, '\r'}) : ui::DosKeyOfCursesKey("KEY_ENTER"), false};
        case SDLK_BACKSPACE:
            return {(bits & kAlt) ? Decoded({kEsc, 8}) : ui::DosKeyOfCursesKey("KEY_BACKSPACE"), false};
        case SDLK_TAB:
            if (bits & (kAlt | kCtrl)) return {};
            return {(bits & kShift) ? ui::DosKeyOfCursesKey("KEY_BTAB") : "\t", false};
        case SDLK_ESCAPE:
            return {"\x1b", false};
        default:
            break;
    }
    if (sym >= 0x20 && sym < 0x7f) return CharacterKey(static_cast<char32_t>(sym), bits);
    // A key of the layout's own characters, or a dead key that begins one: typed text follows.
    if ((sym >= 0x80 && sym < SDLK_SCANCODE_MASK) || sym == SDLK_UNKNOWN) {
        return {{}, (bits & (kAlt | kCtrl)) == 0};
    }
    // The keypad's + - * / and other keys that type something come as text.
    switch (sym) {
        case SDLK_KP_DIVIDE:
        case SDLK_KP_MULTIPLY:
        case SDLK_KP_MINUS:
        case SDLK_KP_PLUS:
        case SDLK_KP_EQUALS:
        case SDLK_KP_COMMA:
            return {{}, (bits & (kAlt | kCtrl)) == 0};
        default:
            return {};  // modifiers alone and keys the programs have no use for
    }
}

std::vector<std::string> DosKeysOfTypedText(std::string_view utf8) {
    std::vector<std::string> keys;
    std::size_t at = 0;
    while (at < utf8.size()) {
        char32_t ch = ui::NextUtf8Character(utf8, at);
        if (ch == ui::kNotUtf8) ch = kReplacement;
        std::string key = Decoded({ch});
        if (!key.empty()) keys.push_back(std::move(key));
    }
    return keys;
}

}  // namespace graph
