/*
 * Builds the opening screen as fixed lines: two nested frames in code page 437 box characters,
 * then plain instructions below them.
 */
#include "help/welcome_text.h"

namespace help {

namespace {

const std::string kIndent(12, ' ');
const std::string kBar = "\xb3";  // single-line box: vertical

// `inner` must be 34 characters long: with a bar, two blanks and a bar on either side the row is
// 42 wide, the same as the outer frame's top and bottom (1 + 40 + 1).
std::string InnerLine(const std::string& inner) {
    return kIndent + kBar + "  " + kBar + inner + kBar + "  " + kBar;
}

}  // namespace

std::vector<std::string> WelcomeText(const std::string& versionText) {
    const std::string blankInner(34, ' ');
    std::string versionInner = "             v " + versionText;
    // Pads a short version text and cuts a long one, so that the bars on the right stay in line.
    versionInner.resize(34, ' ');
    return {
        std::string(64, ' '),
        kIndent + "\xda" + std::string(40, '\xc4') + "\xbf",
        kIndent + kBar + "  " + "\xda" + std::string(34, '\xc4') + "\xbf" + "  " + kBar,
        InnerLine(blankInner),
        InnerLine("  Welcome to. . .                 "),
        InnerLine(blankInner),
        InnerLine("         M E R I D O L A          "),
        InnerLine(versionInner),
        kIndent + kBar + "  " + "\xc0" + std::string(34, '\xc4') + "\xd9" + "  " + kBar,
        kIndent + "\xc0" + std::string(40, '\xc4') + "\xd9",
        "",
        " Press PgDn for more. . . ",
        "",
        "   Press 'Esc' to erase this menu.",
        "",
        "   If you are using MERIDOLA for the first time, Press",
        "   ALT-Create, and select 'Create File'.  A data file will",
        "   be created at the drive:\\directory you specify.",
        "   For more information, Press ALT-Help, at any point.",
    };
}

}  // namespace help
