/*
 * Lets the user copy a set of books to another folder and tells in the left panel how it went.
 * BackupDialog draws two path fields, has them edited, asks two questions and then runs the copy;
 * Esc in the fields or a refused question ends it with nothing copied. The screen itself holds the
 * text being edited: DrawFields must come before EditPaths, which reads the fields back from the
 * console and turns them into paths with FieldPath. When the copy lands on the books in use, the
 * program state read from them is dropped and the owner's name loaded again.
 */
#include "shell/backup_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/entry_points.h"
#include "common/screen_frame.h"
#include "help/show_help.h"
#include "shell/startup.h"
#include "store/copy_data_files.h"
#include "store/fields.h"
#include "ui/edit_field.h"
#include "ui/keys.h"
#include "ui/prompts.h"
#include "ui/text.h"

namespace shell {

namespace {

namespace keys = ui::keys;

constexpr int kHelpTopic = 15;
constexpr int kLabelColumn = 41;
constexpr int kFieldColumn = 63;
constexpr int kFieldWidth = 16;
constexpr int kSourceRow = 19;
constexpr int kDestinationRow = 20;
constexpr std::size_t kPanelWidth = 37;  // columns 2-38 of the left panel
constexpr std::size_t kQuestionWidth = 78;  // up to column 79: the frame's right edge stays
constexpr int kRefusalHertz = 349;
constexpr std::size_t kToldRows = 5;  // rows 19-23: row 24 holds the hints

// Cuts each path to the field's width with store::TextField, the same call FieldPath compares
// with, so that an untouched field can be recognised later.
void DrawFields(ui::Toolkit& ui, const std::string& source, const std::string& destination) {
    ui::Console& console = ui.console;
    ui::OrdinaryColours(ui);
    console.PrintAt(kSourceRow, kLabelColumn, "Source Path is      : ");
    console.PrintAt(kDestinationRow, kLabelColumn, "Destination Path is : ");
    ui::ReverseColours(ui);
    console.PrintAt(kSourceRow, kFieldColumn, store::TextField(source, kFieldWidth));
    console.PrintAt(kDestinationRow, kFieldColumn, store::TextField(destination, kFieldWidth));
    ui::OrdinaryColours(ui);
}

// Lines of the left panel from row 19 on, each broken at blanks to the panel's width; they
// stay until the next screen redraws the panel.
void TellLines(ui::Toolkit& ui, const std::vector<std::string>& texts) {
    std::vector<std::string> lines;
    for (const std::string& text : texts) {
        lines.emplace_back();
        std::size_t at = 0;
        while (at < text.size()) {
            // Without a further blank, find gives npos and the word runs to the end of the text;
            // `at` then becomes size + 1, which ends the loop.
            const std::size_t blank = std::min(text.find(' ', at), text.size());
            // Two blanks in a row give an empty word, which the inner loop skips, so they count as
            // one.
            std::string word = text.substr(at, blank - at);
            at = blank + 1;
            while (!word.empty()) {
                std::string& line = lines.back();
                const std::size_t room = kPanelWidth - line.size() - (line.empty() ? 0 : 1);
                if (word.size() <= room) {
                    line += (line.empty() ? "" : " ") + word;
                    word.clear();
                } else if (line.empty()) {
                    line = word.substr(0, kPanelWidth);  // a path longer than the panel is broken anywhere
                    word.erase(0, kPanelWidth);
                } else {
                    lines.emplace_back();
                }
            }
        }
    }
    ui::OrdinaryColours(ui);
    // Long paths can need more than five lines; those past row 23 are dropped so that the hints
    // stay readable.
    for (std::size_t i = 0; i < lines.size() && i < kToldRows; ++i)
        ui.console.PrintAt(19 + static_cast<int>(i), 2, lines[i]);
}

// Adds an "s" unless the count is 1: "0 bills", "1 bill", "2 bills".
std::string Counted(int count, const std::string& what) {
    return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

// What a copy took along, and where to.
std::vector<std::string> CopiedLines(store::CopyMode copyMode, const store::CopiedBooks& copied,
                                     const std::string& source, const std::string& destination) {
    if (copyMode == store::CopyMode::Backup)
        return {"Backup of " + source + " done,", "copied to " + destination + ":",
                Counted(copied.accounts, "account") + ", " + Counted(copied.transactions, "transaction") + ",",
                Counted(copied.bills, "bill") + "."};
    return {"Transfer done: the books of " + std::to_string(copied.year), "are in " + destination + ".",
            Counted(copied.accounts, "account") + " open January with", "December's balances; " +
            Counted(copied.bills, "bill") + " to pay."};
}

// The fields are edited until Esc (false) or F9 with both paths given (true).
bool EditPaths(common::ProgramState& state, std::string& source, std::string& destination) {
    ui::Toolkit& ui = state.ui;
    // Kept apart because F9 overwrites `source` and `destination` even when a path is then
    // refused; the next F9 must still compare the fields with the paths first shown.
    const std::string givenSource = source;
    const std::string givenDestination = destination;
    int row = kSourceRow;
    for (;;) {
        ui::ReverseColours(ui);
        const std::string key = ui::EditField(ui, row, kFieldColumn, kFieldWidth, kHelpTopic);
        ui::OrdinaryColours(ui);
        ui::ClearRefusal(ui);
        if (key == keys::Esc) return false;
        if (key == keys::Down) row = kDestinationRow;
        else if (key == keys::Up) row = kSourceRow;
        // Keys other than Esc and F9 lead back into editing, on the other row after Up or Down.
        if (key != keys::F9) continue;

        source = FieldPath(ui.console.TextAt(kSourceRow, kFieldColumn, kFieldWidth), givenSource);
        destination = FieldPath(ui.console.TextAt(kDestinationRow, kFieldColumn, kFieldWidth), givenDestination);
        if (!source.empty() && !destination.empty()) return true;
        // An empty field names no folder at all.
        ui.console.Tone(kRefusalHertz, 0.7);
        ui::ShowRefusal(ui, "A path must be given");
        // The cursor goes to the field that is blank, to the source first when both are.
        row = source.empty() ? kSourceRow : kDestinationRow;
    }
}

bool AskToCopy(ui::Toolkit& ui, const std::string& source, const std::string& destination) {
    const std::string question = "Copy from '" + source + "' to '" + destination + "'";
    // The fixed text takes 18 characters and a typed path at most 17 with its added backslash, so
    // typed paths fit (18 + 17 + 17 = 52). Only a longer path left as given can lose its end here.
    if (!ui::Confirm(ui, question.substr(0, kQuestionWidth), "YES")) return false;
    ui::HighlightColours(ui);
    // These rows continue the sentence that the Confirm below begins, so they must be on the
    // screen before it waits for an answer.
    ui.console.PrintAt(20, 2, "insert the floppy disk now and   ");
    ui.console.PrintAt(21, 2, "press 'f9' to begin backup. . .");
    return ui::Confirm(ui, "If your backup disk is a floppy, then", "BACKUP");
}

void Copy(common::ProgramState& state, store::CopyMode copyMode, const std::string& source,
          const std::string& destination) {
    ui::Toolkit& ui = state.ui;
    store::CopiedBooks copied;
    const auto outcome = store::CopyDataFiles(ui, copyMode, source, destination, copied);
    // TellLines writes no further than its own text, so the panel is redrawn first to keep older
    // text from showing beside the outcome.
    common::DrawMessagePanel(state);
    switch (outcome) {
    case store::CopyOutcome::Copied:
        TellLines(ui, CopiedLines(copyMode, copied, source, destination));
        break;
    case store::CopyOutcome::SameFolder:
        // The outcomes that copied nothing return at once, which keeps the reload at the end for a
        // finished copy.
        return TellLines(ui, {"Source and destination are the same", "folder: nothing was copied."});
    case store::CopyOutcome::NoSourceBooks:
        return TellLines(ui, {"The source holds no month folders:", "nothing was copied."});
    case store::CopyOutcome::NoDestination:
        return TellLines(ui, {"Data Disk Not created Properly.", "Nothing was copied."});
    }
    if (store::SameFolder(destination, state.dataDirectory)) {
        // The books in use were copied over: nothing read from them before may be used again.
        ForgetBooks(state);
        // The copied books may name another owner, and a list still showing would be of the
        // entries before the copy.
        common::LoadOwnerName(state);
        common::ClearListWindow(state);
        state.screenKind = common::ScreenKind::Nothing;
    }
}

}  // namespace

std::string FieldPath(const std::string& field, const std::string& given) {
    // Example: a given path of 20 characters shows only its first 16; if the field still reads so,
    // the full 20 are returned rather than the cut text. A field changed to "C:\OLD" gives
    // "C:\OLD\".
    std::string path = field == store::TextField(given, kFieldWidth) ? given : ui::Trimmed(field);
    if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
    return path;
}

void BackupDialog(common::ProgramState& state, int copyMode) {
    ui::Toolkit& ui = state.ui;
    // Without books there is nothing to copy from, so the help topic takes the place of the
    // dialog.
    if (!state.dataPresent) return common::ShowHelpTopic(state, help::kNoDataFileTopic);
    ui.hints.f9 = "RECORD";
    ui::ShowHints(ui);
    std::string source = state.dataDirectory;
    // Drive A: is proposed unless the books are there already, so that the two proposed paths
    // differ.
    std::string destination = state.dataDirectory == "A:\\" ? "B:\\" : "A:\\";
    DrawFields(ui, source, destination);

    // The questions are asked only once both paths are given, as || stops at the first refusal.
    if (!EditPaths(state, source, destination) || !AskToCopy(ui, source, destination)) {
        common::DrawMessagePanel(state);
        return;
    }
    common::DrawMessagePanel(state);
    // Only 0 selects the transfer; other values select the backup.
    Copy(state, copyMode == 0 ? store::CopyMode::Transfer : store::CopyMode::Backup, source, destination);
}

}  // namespace shell

namespace common {

void CopyDataFiles(ProgramState& state, int copyMode) { shell::BackupDialog(state, copyMode); }

}  // namespace common
