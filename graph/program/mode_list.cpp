/*
 * Shows a numbered list of display modes and reads the user's pick from a line typed below it.
 * ShowModeList prints one row for each character of settings.modeList, has ReadReply collect a
 * line and WholeNumber judge it, and repeats the question until the number fits the list. The pick
 * counts positions in the list, not mode numbers; ModeOfListCharacter turns the character at that
 * position into the mode.
 */
#include "graph/program/mode_list.h"

#include <charconv>
#include <optional>
#include <string>

#include "graph/program/display_modes.h"
#include "ui/dos_error.h"
#include "ui/keys.h"

namespace graph {

namespace {

constexpr int kFirstRow = 5;
// Nine characters hold at most 999999999, which fits a 32-bit int, so a typed number cannot
// overflow.
constexpr int kLongestReply = 9;
constexpr int kRefusalHertz = 349;
constexpr double kRefusalTicks = 0.7;
const std::string kQuestion = "Select Selection : ";

// A whole number, blanks around it allowed; anything else is none.
std::optional<int> WholeNumber(const std::string& reply) {
    const auto first = reply.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    const auto last = reply.find_last_not_of(' ');
    const char* begin = reply.data() + first;
    const char* end = reply.data() + last + 1;
    // std::from_chars takes no plus sign, so it is stepped over; a lone "+" then leaves nothing to
    // read and gives none.
    if (*begin == '+') ++begin;
    int value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // Text left over refuses the reply: "1 2" stops at the blank and is none.
    if (error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

// Reads one reply typed after the question at (row, column): Enter ends it.
std::string ReadReply(ui::Toolkit& ui, int row, int column) {
    ui::Console& console = ui.console;
    std::string reply;
    for (;;) {
        console.Locate(row, column + static_cast<int>(reply.size()));
        console.ShowCursor(true);
        const ui::InputEvent event = console.Poll();
        const std::string& key = event.key;
        // Extended keys are two characters long, with the code in the second; of these only Alt-Q
        // acts, and it leaves by an exception.
        if (key.size() == 2 && static_cast<unsigned char>(key[1]) == ui::keys::kAltQ) throw ui::EndProgram{0};
        if (key.size() != 1) continue;
        const auto c = static_cast<unsigned char>(key[0]);
        if (c == 13) return reply;
        if (c == 8) {
            if (reply.empty()) continue;
            reply.pop_back();
            console.PrintAt(row, column + static_cast<int>(reply.size()), " ");
        } else if (c == 27) {
            // Esc wipes the whole reply but stays in the question.
            console.PrintAt(row, column, std::string(reply.size(), ' '));
            reply.clear();
        } else if (c >= 32 && c != 127 && static_cast<int>(reply.size()) < kLongestReply) {
            console.PrintAt(row, column + static_cast<int>(reply.size()), key);
            reply += key;
        } else {
            console.Tone(kRefusalHertz, kRefusalTicks);
        }
    }
}

}  // namespace

// '7' gives 7 and 'D' gives 13; small letters give 0.
int ModeOfListCharacter(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

bool ShowModeList(ui::Toolkit& ui, ChartSettings& settings) {
    ui::Console& console = ui.console;
    console.PrintAt(4, 1, "Screen Modes Available are. . . ");
    const int count = static_cast<int>(settings.modeList.size());
    for (int i = 1; i <= count; ++i) {
        const DisplayMode* mode = FindDisplayMode(ModeOfListCharacter(settings.modeList[static_cast<std::size_t>(i - 1)]));
        const std::string text = mode ? std::string(mode->listText) : std::string();
        console.PrintAt(kFirstRow + i - 1, 1, " " + std::to_string(i) + " ) " + text);
    }
    console.PrintAt(kFirstRow + count, 1, " 0 ) QUIT");
    // With eight modes the entries take rows 5 to 12, QUIT row 13 and the question row 14.
    const int questionRow = kFirstRow + count + 1;
    const int replyColumn = 1 + static_cast<int>(kQuestion.size());
    console.PrintAt(questionRow, 1, kQuestion);
    for (;;) {
        const std::string reply = ReadReply(ui, questionRow, replyColumn);
        const std::optional<int> number = WholeNumber(reply);
        // A reply that names no listed mode is asked again, as a reply that is no number is.
        if (number && *number >= 0 && *number <= count) {
            console.ShowCursor(false);
            if (*number == 0) return false;
            // From "12789BCD" a 6 picks 'B', which is mode 11.
            settings.mode = ModeOfListCharacter(settings.modeList[static_cast<std::size_t>(*number - 1)]);
            return true;
        }
        console.Tone(kRefusalHertz, kRefusalTicks);
        console.PrintAt(questionRow, replyColumn, std::string(reply.size(), ' '));
    }
}

}  // namespace graph
