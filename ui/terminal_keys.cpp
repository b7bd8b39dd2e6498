#include "ui/terminal_keys.h"

#include <array>
#include <charconv>
#include <string_view>
#include <vector>

#include "ui/cp437.h"
#include "ui/keys.h"

namespace ui {
namespace {

constexpr char32_t kEsc = 0x1b;
// Bounds what an unfinished sequence can hold back: without it, an endless run of digits would
// keep asking for more.
constexpr std::size_t kLongestSequence = 32;

// Modifier bits as xterm counts them in a parameter (parameter - 1).
constexpr int kShift = 1;
constexpr int kAlt = 2;
constexpr int kCtrl = 4;
constexpr int kMeta = 8;

// The keys that come as sequences, with their scan codes alone and with Shift, Ctrl, Alt.
enum Pad : int { kUp, kDown, kRight, kLeft, kHome, kEnd, kPgUp, kPgDn, kIns, kDel, kF1 };
constexpr int kF11 = kF1 + 10;
constexpr int kF12 = kF1 + 11;

struct PadScans {
    int plain, shift, ctrl, alt;
};

// Indexed by Pad, so an enumerator without a row here would get scan 0. Shift repeats the plain
// scan for the cursor keys. F1-F10 run in steps: F3 (i = 2) gets 61, 86, 96 and 106.
constexpr std::array<PadScans, kF1 + 12> kPadScans = [] {
    std::array<PadScans, kF1 + 12> scans{};
    scans[kUp] = {72, 72, 141, 152};
    scans[kDown] = {80, 80, 145, 160};
    scans[kRight] = {77, 77, 116, 157};
    scans[kLeft] = {75, 75, 115, 155};
    scans[kHome] = {71, 71, 119, 151};
    scans[kEnd] = {79, 79, 117, 159};
    scans[kPgUp] = {73, 73, 132, 153};
    scans[kPgDn] = {81, 81, 118, 161};
    scans[kIns] = {82, 82, 146, 162};
    scans[kDel] = {83, 83, 147, 163};
    for (int i = 0; i < 10; ++i) scans[kF1 + i] = {59 + i, 84 + i, 94 + i, 104 + i};
    scans[kF11] = {133, 135, 137, 139};
    scans[kF12] = {134, 136, 138, 140};
    return scans;
}();

// One modifier wins: Alt or Meta before Ctrl, Ctrl before Shift. Parameter 6 means bits 5, Shift
// and Ctrl together, and gives the Ctrl scan. The -1 of the lookups below must be ruled out before
// the call, as `pad` is used as an index.
std::string PadKey(int pad, int modifiers) {
    const PadScans& s = kPadScans[static_cast<std::size_t>(pad)];
    const int scan = (modifiers & (kAlt | kMeta)) ? s.alt
                     : (modifiers & kCtrl)        ? s.ctrl
                     : (modifiers & kShift)       ? s.shift
                                                  : s.plain;
    return keys::Extended(scan);
}

// A modifier parameter (2 = Shift, 3 = Alt, 5 = Ctrl, ...) as bits.
int ModifierBits(int parameter) { return parameter > 1 ? parameter - 1 : 0; }

struct NamedPad {
    std::string_view name;
    int pad;
    int modifiers;
};

constexpr NamedPad kCursesPads[] = {
    {"KEY_UP", kUp, 0},          {"KEY_DOWN", kDown, 0},         {"KEY_LEFT", kLeft, 0},
    {"KEY_RIGHT", kRight, 0},    {"KEY_HOME", kHome, 0},         {"KEY_END", kEnd, 0},
    {"KEY_PPAGE", kPgUp, 0},     {"KEY_NPAGE", kPgDn, 0},        {"KEY_IC", kIns, 0},
    {"KEY_DC", kDel, 0},
    // The keypad corners, and the vt220 names some entries give ESC [1~ and ESC [4~.
    {"KEY_A1", kHome, 0},        {"KEY_A3", kPgUp, 0},           {"KEY_C1", kEnd, 0},
    {"KEY_C3", kPgDn, 0},        {"KEY_FIND", kHome, 0},         {"KEY_SELECT", kEnd, 0},
    {"KEY_SR", kUp, kShift},     {"KEY_SF", kDown, kShift},      {"KEY_SLEFT", kLeft, kShift},
    {"KEY_SRIGHT", kRight, kShift}, {"KEY_SHOME", kHome, kShift}, {"KEY_SEND", kEnd, kShift},
    {"KEY_SPREVIOUS", kPgUp, kShift}, {"KEY_SNEXT", kPgDn, kShift}, {"KEY_SIC", kIns, kShift},
    {"KEY_SDC", kDel, kShift},
};

// Extended curses names of modified keys: the base name and the xterm modifier digit.
constexpr NamedPad kExtendedPads[] = {
    {"kUP", kUp, 0},     {"kDN", kDown, 0}, {"kLFT", kLeft, 0}, {"kRIT", kRight, 0},
    {"kHOM", kHome, 0},  {"kEND", kEnd, 0}, {"kPRV", kPgUp, 0}, {"kNXT", kPgDn, 0},
    {"kIC", kIns, 0},    {"kDC", kDel, 0},
};

// ESC [ n ~ (and rxvt's $ ^ @ endings).
int TildePad(int number) {
    switch (number) {
        case 1: case 7: return kHome;
        case 2: return kIns;
        case 3: return kDel;
        case 4: case 8: return kEnd;
        case 5: return kPgUp;
        case 6: return kPgDn;
        // The numbering skips 16 and 22, so each run has its own offset: 15 is F5 and 17 is F6.
        case 11: case 12: case 13: case 14: case 15: return kF1 + number - 11;
        case 17: case 18: case 19: case 20: case 21: return kF1 + 5 + number - 17;
        case 23: return kF11;
        case 24: return kF12;
        default: return -1;
    }
}

// The letter ending ESC [ ... or ESC O ...
int LetterPad(char32_t final) {
    switch (final) {
        case 'A': return kUp;
        case 'B': return kDown;
        case 'C': return kRight;
        case 'D': return kLeft;
        case 'H': return kHome;
        case 'F': return kEnd;
        case 'P': return kF1;
        case 'Q': return kF1 + 1;
        case 'R': return kF1 + 2;
        case 'S': return kF1 + 3;
        default: return -1;
    }
}

// Alt + a key of one character that is not a letter.
int AltScanOfOther(char32_t ch) {
    // 1 to 9 give 120 to 128, and 0 follows 9 with 129. A result of 0 means no such key.
    if (ch >= '1' && ch <= '9') return 120 + static_cast<int>(ch - '1');
    switch (ch) {
        case '0': return 129;
        case '-': return 130;
        case '=': return 131;
        case 8: case 127: return 14;  // Alt-Backspace
        case '\r': return 28;         // Alt-Enter
        default: return 0;
    }
}

// An empty key name marks a character, so a named key must never come with an empty name; the
// backend puts "?" there when curses has none.
bool IsChar(const TermCode& code) { return code.key.empty(); }
bool IsChar(const TermCode& code, char32_t ch) { return code.key.empty() && code.ch == ch; }

// With an empty key the codes are still used up but no event is queued, which is how unknown
// sequences disappear instead of being typed. `used` must be at least 1, or the caller's loop
// would not advance.
DecodedInput Done(std::size_t used, std::string key = {}) {
    return DecodedInput{false, used, InputEvent{std::move(key), std::nullopt}};
}
DecodedInput NeedMore() { return DecodedInput{true, 0, {}}; }

// A button report: xterm's button number and the 1-based cell.
DecodedInput Press(std::size_t used, int button, int column, int row) {
    // Motion, the wheel and the extra buttons are no presses.
    if ((button & ~(4 | 8 | 16 | 3)) != 0 || column < 1 || row < 1) return Done(used);
    // The low two bits are the button: 0 (left) becomes 1 and 2 (right) becomes 2. The middle
    // button, 1, and the X10 release, 3, are dropped.
    const int state = (button & 3) == 0 ? 1 : (button & 3) == 2 ? 2 : 0;
    if (state == 0) return Done(used);
    // Cells become 0-based and 8 units wide, matching what the backend makes of curses' own mouse
    // events: column 10, row 3 gives x 72, y 16.
    return DecodedInput{false, used, InputEvent{{}, MousePress{state, (column - 1) * 8, (row - 1) * 8}}};
}

std::string OneCharacter(char32_t ch, const DecodeOptions& options) {
    switch (ch) {
        case '\r': case '\n': return "\r";
        case 8: case 127: return "\b";
        case 0: return {};
        default: break;
    }
    if (ch < 0x80) return std::string(1, static_cast<char>(ch));
    // Here the eighth bit stands for Alt: 0xf4 without it is 0x74, 't', so it is read as Alt-T. A
    // character with no Alt scan goes on to the code page.
    if (options.metaBit && ch < 0x100) {
        if (const int scan = keys::AltScanOf(static_cast<char>(ch & 0x7f))) return keys::Extended(scan);
    }
    // The glyphs of 1-31 and 127 are shown, never typed.
    const int code = UnicodeToCp437(ch);
    if (code >= 128 || (code >= 32 && code < 127)) return std::string(1, static_cast<char>(code));
    return keys::Extended(kForeignCharacterScan);
}

// After ESC [ or ESC O: optional private marker, parameters, a final character.
DecodedInput Sequence(std::span<const TermCode> codes, bool moreMayCome) {
    const bool ss3 = codes[1].ch == 'O';
    std::size_t i = 2;
    if (!ss3 && codes.size() > 2 && IsChar(codes[2], '[')) {
        // The Linux console's F1-F5: ESC [ [ A..E.
        if (codes.size() < 4) return moreMayCome ? NeedMore() : Done(codes.size());
        const char32_t f = IsChar(codes[3]) ? codes[3].ch : 0;
        if (f >= 'A' && f <= 'E') return Done(4, PadKey(kF1 + static_cast<int>(f - 'A'), 0));
        return Done(IsChar(codes[3]) ? 4 : 3);
    }
    if (!ss3 && codes.size() > 2 && IsChar(codes[2], 'M')) {
        // X10 mouse report: ESC [ M, then button, column and row, each plus 32.
        if (codes.size() < 6) return moreMayCome ? NeedMore() : Done(codes.size());
        for (std::size_t k = 3; k < 6; ++k)
            if (!IsChar(codes[k])) return Done(k);
        return Press(6, static_cast<int>(codes[3].ch) - 32, static_cast<int>(codes[4].ch) - 32,
                     static_cast<int>(codes[5].ch) - 32);
    }
    char32_t marker = 0;
    if (!ss3 && codes.size() > 2 && IsChar(codes[2]) &&
        (codes[2].ch == '<' || codes[2].ch == '=' || codes[2].ch == '>' || codes[2].ch == '?')) {
        marker = codes[2].ch;
        ++i;
    }
    std::vector<int> params;
    bool inNumber = false;
    for (;; ++i) {
        if (i >= kLongestSequence) return Done(i);  // no terminal sends so long a key
        if (i >= codes.size()) {
            if (moreMayCome) return NeedMore();
            // ESC O alone is Alt-O; anything longer that stops short is noise.
            if (codes.size() == 2 && ss3) return Done(2, keys::Extended(keys::AltScanOf('O')));
            return Done(codes.size());
        }
        const TermCode& code = codes[i];
        if (!IsChar(code) || code.ch < 0x20 || code.ch > 0x7e) return Done(i);  // broken off
        const char32_t c = code.ch;
        if (c >= '0' && c <= '9') {
            if (!inNumber) params.push_back(0);
            inNumber = true;
            params.back() = params.back() * 10 + static_cast<int>(c - '0');
            if (params.back() > 9999) params.back() = 9999;
            continue;
        }
        if (c == ';' || c == ':') {
            if (!inNumber) params.push_back(0);
            inNumber = false;
            continue;
        }
        if (c == '$' || (c >= 0x40 && c <= 0x7e)) break;
        if (c < 0x30) continue;  // intermediate characters
        return Done(i + 1);      // a parameter character out of place
    }
    const std::size_t used = i + 1;
    const char32_t final = codes[i].ch;
    auto param = [&](std::size_t n, int fallback) {
        return n < params.size() && params[n] > 0 ? params[n] : fallback;
    };

    if (marker == '<') {
        // SGR mouse report: ESC [ < button ; column ; row M (m is a release).
        if (final != 'M' || params.size() != 3) return Done(used);
        return Press(used, params[0], params[1], params[2]);
    }
    if (marker != 0) return Done(used);  // replies to queries, not keys

    if (ss3) {
        if (const int pad = LetterPad(final); pad >= 0)
            return Done(used, PadKey(pad, params.empty() ? 0 : ModifierBits(params.back())));
        if (final >= 'a' && final <= 'd') return Done(used, PadKey(LetterPad(final - 0x20), kCtrl));
        // The numeric keypad in application mode.
        constexpr std::string_view kKeypad = "*+,-./0123456789";
        if (final >= 'j' && final <= 'y') return Done(used, std::string(1, kKeypad[final - 'j']));
        if (final == 'M') return Done(used, "\r");
        if (final == 'X') return Done(used, "=");
        return Done(used);
    }
    if (final == '~' && params.size() == 1 && params[0] == 200)
        return DecodedInput{false, used, {}, true};  // what follows is pasted, up to ESC [ 201 ~
    if (final == '~' || final == '$' || final == '^' || final == '@') {
        const int pad = TildePad(param(0, 0));
        if (pad < 0) return Done(used);
        const int modifiers = final == '$'   ? kShift
                              : final == '^' ? kCtrl
                              : final == '@' ? kCtrl | kShift
                                             : ModifierBits(param(1, 1));
        return Done(used, PadKey(pad, modifiers));
    }
    if (const int pad = LetterPad(final); pad >= 0) return Done(used, PadKey(pad, ModifierBits(param(1, 1))));
    if (final >= 'a' && final <= 'd') return Done(used, PadKey(LetterPad(final - 0x20), kShift));
    if (final == 'Z') return Done(used, keys::Extended(15));  // Shift-Tab
    return Done(used);
}

}  // namespace

std::string DosKeyOfCursesKey(const std::string& name) {
    if (name == "KEY_ENTER") return "\r";
    if (name == "KEY_BACKSPACE") return "\b";
    if (name == "KEY_BTAB") return keys::Extended(15);
    for (const NamedPad& named : kCursesPads)
        if (name == named.name) return PadKey(named.pad, named.modifiers);
    if (name.starts_with("KEY_F(") && name.ends_with(")")) {
        int number = 0;
        const char* first = name.data() + 6;
        const char* last = name.data() + name.size() - 1;
        // An empty or overflowing number leaves `number` at 0, so the range test turns it away
        // too.
        if (std::from_chars(first, last, number).ptr != last || number < 1 || number > 60) return {};
        // F13-F24 are the shifted keys, F25-F36 with Ctrl, F37-F48 Ctrl+Shift, F49-F60 Alt.
        constexpr std::array<int, 5> kGroups = {0, kShift, kCtrl, kCtrl | kShift, kAlt};
        // KEY_F(15): 14 % 12 = 2 is F3 and 14 / 12 = 1 is Shift, so scan 86.
        return PadKey(kF1 + (number - 1) % 12, kGroups[static_cast<std::size_t>((number - 1) / 12)]);
    }
    for (const NamedPad& named : kExtendedPads) {
        // The length test leaves room for exactly one digit: "kUP5" is Up with bits 4, Ctrl, scan
        // 141.
        if (name.size() == named.name.size() + 1 && name.starts_with(named.name)) {
            const char digit = name.back();
            if (digit >= '2' && digit <= '8') return PadKey(named.pad, ModifierBits(digit - '0'));
        }
    }
    return {};
}

namespace {
constexpr std::array<char32_t, 6> kPasteEnd = {kEsc, '[', '2', '0', '1', '~'};
}  // namespace

bool PasteReader::Take(const TermCode& code) {
    if (IsChar(code, kPasteEnd[matched_])) {
        if (++matched_ < kPasteEnd.size()) return false;
        matched_ = 0;
        return true;
    }
    // What looked like the end mark was pasted text after all.
    for (std::size_t i = 0; i < matched_; ++i) Keep(TermCode{kPasteEnd[i], {}});
    matched_ = 0;
    if (IsChar(code, kEsc)) matched_ = 1;
    else Keep(code);
    return false;
}

Paste PasteReader::Finish() {
    for (std::size_t i = 0; i < matched_; ++i) Keep(TermCode{kPasteEnd[i], {}});
    Paste paste{std::move(text_), dropped_};
    text_.clear();
    dropped_ = false;
    matched_ = 0;
    return paste;
}

void PasteReader::Keep(const TermCode& code) {
    int byte = -1;
    if (IsChar(code)) {
        if (code.ch < 0x80) {
            byte = static_cast<int>(code.ch);
        } else {
            // The glyphs of 1-31 and 127 are shown, never typed, nor pasted.
            const int cp437 = UnicodeToCp437(code.ch);
            if (cp437 >= 128) byte = cp437;
        }
    }
    // A curses key inside a paste is an escape sequence that was pasted: no text.
    if (byte < 0 || text_.size() >= kLimit) {
        dropped_ = true;
        return;
    }
    text_ += static_cast<char>(byte);
}

// Decodes one key or press from the front. With `moreMayCome` false, codes that are there always
// get an answer with `used` at least 1, so the caller can empty its queue after a timeout.
DecodedInput DecodeTermInput(std::span<const TermCode> codes, bool moreMayCome, const DecodeOptions& options) {
    if (codes.empty()) return NeedMore();
    const TermCode& first = codes.front();
    if (!IsChar(first)) return Done(1, DosKeyOfCursesKey(first.key));
    if (first.ch != kEsc) return Done(1, OneCharacter(first.ch, options));

    // A lone ESC may be the key or the start of a sequence; only the caller's timeout tells them
    // apart.
    if (codes.size() == 1) return moreMayCome ? NeedMore() : Done(1, "\x1b");
    const TermCode& second = codes[1];
    // Just the first ESC is used, so the named key or second ESC is decoded afresh.
    if (!IsChar(second) || second.ch == kEsc) return Done(1, "\x1b");
    const char32_t c = second.ch;
    if (c == '[' || c == 'O') {
        if (codes.size() == 2 && !moreMayCome && c == '[') return Done(2);  // Alt-[ has no key
        return Sequence(codes, moreMayCome);
    }
    if (c < 0x80) {
        if (const int scan = keys::AltScanOf(static_cast<char>(c))) return Done(2, keys::Extended(scan));
        if (const int scan = AltScanOfOther(c)) return Done(2, keys::Extended(scan));
        if (c >= 0x20 && c < 0x7f) return Done(2);  // Alt + punctuation: no key
    }
    // No Alt key fits, so ESC stands as a key and the character after it is decoded by itself.
    return Done(1, "\x1b");
}

}  // namespace ui
