/*
 * Checks the decoder that turns terminal codes, both raw escape sequences and keys named by
 * curses, into DOS key texts, mouse presses and pastes. Inputs are built from small helpers, and
 * events are compared as readable text. The table of cases is decoded twice, once with all codes
 * present and once with one code arriving at a time, and both ways must agree. Further tests cover
 * when the decoder asks for more, the high bit as Alt, and the reader that collects a paste once
 * the decoder has reported its start.
 */
#include "ui/terminal_keys.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ui/keys.h"

namespace ui {
namespace {

using Codes = std::vector<TermCode>;

// One code for each character, with no key name.
Codes Text(std::u32string_view text) {
    Codes codes;
    for (char32_t ch : text) codes.push_back(TermCode{ch, {}});
    return codes;
}
// ESC and what follows it (kept apart so that "\x1b" + a hex digit cannot run together).
Codes Esc(std::u32string_view rest = U"") {
    Codes codes = Text(rest);
    codes.insert(codes.begin(), TermCode{0x1b, {}});
    return codes;
}
// A key that curses has already recognised: it has a name, and its character is 0.
Codes Fn(const std::string& name) { return {TermCode{0, name}}; }
Codes operator+(Codes a, const Codes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// An event as text, so that a failure shows what came out.
std::string Show(const InputEvent& event) {
    if (event.press) {
        return "press(" + std::to_string(event.press->state) + "," + std::to_string(event.press->x) + "," +
               std::to_string(event.press->y) + ")";
    }
    // An extended key is a zero byte and a scan code, so scan 115 is shown as "NUL+115".
    if (event.key.size() == 2 && event.key[0] == '\0')
        return "NUL+" + std::to_string(static_cast<unsigned char>(event.key[1]));
    std::string shown;
    for (char c : event.key) {
        // Without the cast a byte such as 82 would be negative where char is signed and would be
        // printed with extra leading digits.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f) {
            shown += c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            shown += hex;
        }
    }
    return shown;
}

// The expected side goes through Show as well, so both sides of a comparison are written the same
// way. A printable key shows as itself, which is why the table can say "x" directly.
std::string Key(const std::string& key) { return Show(InputEvent{key, std::nullopt}); }
std::string Ext(int scan) { return Key(keys::Extended(scan)); }
std::string Click(int state, int x, int y) { return Show(InputEvent{{}, MousePress{state, x, y}}); }

// The whole input present at once, as when the terminal wrote it in one go.
std::vector<std::string> DecodeAtOnce(const Codes& codes, const DecodeOptions& options = {}) {
    std::vector<std::string> events;
    std::span<const TermCode> rest(codes);
    while (!rest.empty()) {
        // The false says that nothing more will come, so the decoder has to settle even a lone Esc
        // and may not ask to wait.
        const DecodedInput decoded = DecodeTermInput(rest, false, options);
        EXPECT_FALSE(decoded.needMore);
        EXPECT_GE(decoded.used, 1u);
        // The EXPECT above only records the failure; without this exit, a decoder that used
        // nothing would keep the loop running forever.
        if (decoded.used == 0) break;
        // A sequence that is no key uses up its codes and gives an empty event, which is left out
        // of the list.
        if (!decoded.event.empty()) events.push_back(Show(decoded.event));
        rest = rest.subspan(decoded.used);
    }
    return events;
}

// The same input arriving one code at a time, as the backend reads it.
std::vector<std::string> DecodeStreamed(const Codes& codes) {
    std::vector<std::string> events;
    Codes pending;
    // Decodes as much as it can from the front of pending. When the decoder asks for more, the
    // codes stay there until the next one has joined them.
    auto drain = [&](bool moreMayCome) {
        while (!pending.empty()) {
            const DecodedInput decoded = DecodeTermInput(pending, moreMayCome);
            if (decoded.needMore) return;
            if (!decoded.event.empty()) events.push_back(Show(decoded.event));
            pending.erase(pending.begin(), pending.begin() + static_cast<long>(decoded.used));
        }
    };
    for (const TermCode& code : codes) {
        pending.push_back(code);
        drain(true);
    }
    // The input is over: what was held back, such as a lone Esc that might have begun a sequence,
    // is settled now.
    drain(false);
    return events;
}

// One row of the table: the codes that go in, and the events expected out as Show writes them. An
// empty list means that the input gives no event at all.
struct Case {
    const char* what;
    Codes in;
    std::vector<std::string> out;
};

TEST(TerminalKeys, DecodesTerminalInputToDosKeys) {
    // Mouse positions come out in steps of 8 from 0. In the X10 report "*% the bytes 34, 42 and 37
    // less 32 give button 2, column 10 and row 5, so the press is at (10 - 1) * 8 = 72 and (5 - 1)
    // * 8 = 32. The SGR report writes the same numbers in decimal, with 0 for the left button and
    // 2 for the right.
    const Case cases[] = {
        // Characters.
        {"printable", Text(U"aZ 7~"), {"a", "Z", " ", "7", "~"}},
        {"characters CP437 has", Text(U"\u00e9\u00f1\u00bd\u00a3\u00c7\u00a0"),
         {Key("\x82"), Key("\xa4"), Key("\xab"), Key("\x9c"), Key("\x80"), Key("\xff")}},
        {"characters CP437 lacks", Text(U"\u20ac\u0101"), {Ext(kForeignCharacterScan), Ext(kForeignCharacterScan)}},
        {"glyphs of control codes are not typed", Text(U"\u263a\u2191\u2302"),
         {Ext(kForeignCharacterScan), Ext(kForeignCharacterScan), Ext(kForeignCharacterScan)}},
        {"Enter both ways", Text(U"\r\n"), {Key("\r"), Key("\r")}},
        {"Tab", Text(U"\t"), {Key("\t")}},
        {"Backspace both ways", Text(U"\x08\x7f"), {Key("\b"), Key("\b")}},
        {"control letter", Text(U"\x01"), {Key("\x01")}},
        {"NUL", Text(std::u32string(1, U'\0')), {}},

        // Esc and Alt.
        {"Esc alone", Esc(), {Key("\x1b")}},
        {"Esc twice", Esc() + Esc(), {Key("\x1b"), Key("\x1b")}},
        {"Alt letter", Esc(U"t"), {Ext(keys::kAltT)}},
        {"Alt capital", Esc(U"Q"), {Ext(keys::kAltQ)}},
        {"Alt-O without more", Esc(U"O"), {Ext(keys::kAltO)}},
        {"Alt digit", Esc(U"1") + Esc(U"0"), {Ext(120), Ext(129)}},
        {"Alt-Backspace", Esc(U"\x7f"), {Ext(14)}},
        {"Alt punctuation", Esc(U",") + Text(U"x"), {"x"}},
        {"Alt-[ without more", Esc(U"["), {}},
        {"Esc then a curses key", Esc() + Fn("KEY_UP"), {Key("\x1b"), Ext(keys::kUp)}},
        {"Esc then Tab", Esc(U"\t"), {Key("\x1b"), Key("\t")}},

        // Raw cursor keys.
        {"arrows CSI", Esc(U"[A") + Esc(U"[B") + Esc(U"[C") + Esc(U"[D"),
         {Ext(keys::kUp), Ext(keys::kDown), Ext(keys::kRight), Ext(keys::kLeft)}},
        {"arrows SS3", Esc(U"OA") + Esc(U"OD"), {Ext(keys::kUp), Ext(keys::kLeft)}},
        {"Home and End, every form",
         Esc(U"[1~") + Esc(U"[4~") + Esc(U"[7~") + Esc(U"[8~") + Esc(U"[H") + Esc(U"[F") + Esc(U"OH") +
             Esc(U"OF"),
         {Ext(keys::kHome), Ext(keys::kEnd), Ext(keys::kHome), Ext(keys::kEnd), Ext(keys::kHome),
          Ext(keys::kEnd), Ext(keys::kHome), Ext(keys::kEnd)}},
        {"Ins Del PgUp PgDn", Esc(U"[2~") + Esc(U"[3~") + Esc(U"[5~") + Esc(U"[6~"),
         {Ext(keys::kIns), Ext(keys::kDel), Ext(keys::kPgUp), Ext(keys::kPgDn)}},
        {"F1-F4 SS3", Esc(U"OP") + Esc(U"OS"), {Ext(keys::kF1), Ext(keys::kF4)}},
        {"F-keys CSI", Esc(U"[11~") + Esc(U"[15~") + Esc(U"[17~") + Esc(U"[21~"),
         {Ext(keys::kF1), Ext(keys::kF5), Ext(keys::kF6), Ext(keys::kF10)}},
        {"Linux console F1", Esc(U"[[A"), {Ext(keys::kF1)}},
        {"Ctrl-Left, Ctrl-PgUp", Esc(U"[1;5D") + Esc(U"[5;5~"), {Ext(115), Ext(132)}},
        {"Shift-Up is Up, Alt-Up", Esc(U"[1;2A") + Esc(U"[1;3A"), {Ext(keys::kUp), Ext(152)}},
        {"Shift-F5", Esc(U"[15;2~"), {Ext(88)}},
        {"Shift-Tab", Esc(U"[Z"), {Ext(15)}},
        {"rxvt Shift-Del", Esc(U"[3$"), {Ext(keys::kDel)}},
        {"keypad application mode", Esc(U"Op") + Esc(U"Oy") + Esc(U"OM"), {"0", "9", Key("\r")}},

        // Sequences that are no key vanish whole, and what follows is intact.
        {"unknown tilde key", Esc(U"[27;5;13~") + Text(U"x"), {"x"}},
        {"reply to a query", Esc(U"[?1;2c") + Text(U"b"), {"b"}},
        {"sequence broken off by a curses key", Esc(U"[1") + Fn("KEY_UP"), {Ext(keys::kUp)}},
        {"sequence broken off by Esc", Esc(U"[1") + Esc(U"[A"), {Ext(keys::kUp)}},

        // Mouse reports; presses only, in driver units.
        {"X10 left press at 1,1", Esc(U"[M !!"), {Click(1, 0, 0)}},
        {"X10 right press at column 10 row 5", Esc(U"[M\"*%"), {Click(2, 72, 32)}},
        {"X10 release and middle", Esc(U"[M#!!") + Esc(U"[M!!!"), {}},
        {"SGR left press", Esc(U"[<0;10;5M"), {Click(1, 72, 32)}},
        {"SGR right press at 80,25", Esc(U"[<2;80;25M"), {Click(2, 632, 192)}},
        {"SGR press with Ctrl", Esc(U"[<16;1;1M"), {Click(1, 0, 0)}},
        {"SGR release, wheel, motion", Esc(U"[<0;3;3m") + Esc(U"[<64;3;3M") + Esc(U"[<32;3;3M"), {}},
        {"SGR then a key", Esc(U"[<0;2;1M") + Text(U"k"), {Click(1, 8, 0), "k"}},

        // Keys curses recognised itself.
        {"curses cursor keys",
         Fn("KEY_HOME") + Fn("KEY_END") + Fn("KEY_PPAGE") + Fn("KEY_NPAGE") + Fn("KEY_IC") + Fn("KEY_DC"),
         {Ext(keys::kHome), Ext(keys::kEnd), Ext(keys::kPgUp), Ext(keys::kPgDn), Ext(keys::kIns),
          Ext(keys::kDel)}},
        {"vt220 names of Home and End", Fn("KEY_FIND") + Fn("KEY_SELECT"), {Ext(keys::kHome), Ext(keys::kEnd)}},
        {"curses F-keys", Fn("KEY_F(1)") + Fn("KEY_F(10)"), {Ext(keys::kF1), Ext(keys::kF10)}},
        {"curses shifted, Ctrl and Alt F1", Fn("KEY_F(13)") + Fn("KEY_F(25)") + Fn("KEY_F(49)"),
         {Ext(84), Ext(94), Ext(104)}},
        {"curses Enter, Backspace, Shift-Tab", Fn("KEY_ENTER") + Fn("KEY_BACKSPACE") + Fn("KEY_BTAB"),
         {Key("\r"), Key("\b"), Ext(15)}},
        {"curses extended names", Fn("kLFT5") + Fn("kDN3") + Fn("kUP2"), {Ext(115), Ext(160), Ext(keys::kUp)}},
        {"curses key without a DOS key", Fn("KEY_SUSPEND") + Fn("kLFT") + Fn("KEY_F(61)"), {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeAtOnce(c.in), c.out) << c.what;
        // Adds the held-back state to the test: here each unfinished sequence must be kept until
        // its next code arrives, and the events must still be the same.
        EXPECT_EQ(DecodeStreamed(c.in), c.out) << c.what << " (streamed)";
    }
}

TEST(TerminalKeys, WaitsForTheRestOfASequence) {
    // Each of these could still grow into a longer sequence. Esc with O, for example, is Alt-O if
    // nothing follows, but an arrow key if an A does.
    const Codes waiting[] = {
        Esc(), Esc(U"["), Esc(U"O"), Esc(U"[1"), Esc(U"[1;5"), Esc(U"[M"), Esc(U"[M !"), Esc(U"[<0;10;5"),
        Esc(U"[["),
    };
    for (std::size_t i = 0; i < std::size(waiting); ++i) {
        SCOPED_TRACE(i);
        const DecodedInput decoded = DecodeTermInput(waiting[i], true);
        EXPECT_TRUE(decoded.needMore);
        // Nothing may be used up while waiting, as the caller offers the same codes again together
        // with the next one.
        EXPECT_EQ(decoded.used, 0u);
    }
    // Finished keys are not held back.
    for (const Codes& codes : {Esc(U"t"), Esc(U"[A"), Text(U"x"), Fn("KEY_UP")}) {
        SCOPED_TRACE(codes.size());
        const DecodedInput decoded = DecodeTermInput(codes, true);
        EXPECT_FALSE(decoded.needMore);
        // The key is given at once even though more may come, and it uses all of its codes, so
        // nothing is left to be read as a second key.
        EXPECT_EQ(decoded.used, codes.size());
        EXPECT_FALSE(decoded.event.empty());
    }
}

TEST(TerminalKeys, HighBitIsAltOnlyWhenTheTerminalSaysSo) {
    // E1 less the high bit, 80, is 61, the letter a. The same code is therefore Alt-A with metaBit
    // set, and otherwise a character, which is A0 in CP437.
    const Codes meta = Text(U"\u00e1");  // 'a' with the high bit, or U+00E1
    EXPECT_EQ(DecodeAtOnce(meta, DecodeOptions{.metaBit = true}), std::vector<std::string>{Ext(keys::kAltA)});
    EXPECT_EQ(DecodeAtOnce(meta), std::vector<std::string>{Key("\xa0")});
    // Without a letter under the high bit it stays a character.
    EXPECT_EQ(DecodeAtOnce(Text(U"\u00b1"), DecodeOptions{.metaBit = true}), std::vector<std::string>{Key("\xf1")});
}

TEST(TerminalKeys, ABracketedPasteIsGatheredIntoOneEvent) {
    // The start mark is six codes: Esc, [, 2, 0, 0 and ~. The decoder uses just those and leaves
    // the x to the caller, who has to hand it to a PasteReader.
    const Codes start = Esc(U"[200~") + Text(U"x");
    const DecodedInput decoded = DecodeTermInput(start, true);
    EXPECT_TRUE(decoded.pasteStarts);
    EXPECT_EQ(decoded.used, 6u) << "what follows the mark is the paste's";
    EXPECT_TRUE(decoded.event.empty());
    EXPECT_TRUE(DecodeAtOnce(Esc(U"[201~")).empty()) << "an end without a start is no key";

    // A false start of the end mark is text; é is CP437 130, € is not in the code page and a
    // curses key inside a paste is a pasted escape sequence: both are left out.
    PasteReader reader;
    // After Esc the "[20x" agrees with the end mark "[201~" up to the 0, so the reader has to give
    // back the codes it held when the x comes. The tab is kept as text.
    const Codes paste = Text(U"h\u00e9\tl") + Esc(U"[20x") + Text(U"\u20ac") + Fn("KEY_UP") + Esc(U"[201~");
    std::size_t ends = 0;
    for (std::size_t i = 0; i < paste.size(); ++i) {
        // Take says true only on the code that completes the end mark, which here is the last one.
        if (reader.Take(paste[i])) {
            ++ends;
            EXPECT_EQ(i, paste.size() - 1) << "the paste ends with its mark";
        }
    }
    EXPECT_EQ(ends, 1u);
    const Paste got = reader.Finish();
    EXPECT_EQ(got.text, "h\x82\tl\x1b[20x");
    // The euro sign and the curses key were left out, and this flag is how the caller learns of
    // it.
    EXPECT_TRUE(got.dropped);

    // The reader starts afresh, and keeps no more than any screen holds.
    for (int i = 0; i < 5000; ++i) reader.Take(TermCode{'a', {}});
    for (const TermCode& code : Esc(U"[201~")) reader.Take(code);
    const Paste longPaste = reader.Finish();
    EXPECT_EQ(longPaste.text, std::string(PasteReader::kLimit, 'a'));
    EXPECT_TRUE(longPaste.dropped);
    // Nothing of the long paste may be left over after Finish. This time no end mark was given,
    // and Finish still returns what was taken.
    reader.Take(TermCode{'b', {}});
    EXPECT_EQ(reader.Finish().text, "b");
}

}  // namespace
}  // namespace ui
