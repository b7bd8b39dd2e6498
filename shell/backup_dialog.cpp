/*
 * Asks for two folders and copies the data files from one to the other. The screen itself holds
 * the text being edited: DrawFields writes the paths there, and EditPaths reads them back through
 * FieldPath when F9 is pressed. Both questions of AskToCopy must then be confirmed before Copy
 * runs. Copy reports a refusal in the left panel, or drops what the program remembers when the
 * folder in use was the destination.
 */
#include "shell/backup_dialog.h"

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

// Two lines of the left panel, which stay until the next screen redraws it.
void Tell(ui::Toolkit& ui, const std::string& first, const std::string& second = {}) {
    ui::OrdinaryColours(ui);
    ui.console.PrintAt(19, 2, first.substr(0, kPanelWidth));
    ui.console.PrintAt(20, 2, second.substr(0, kPanelWidth));
}

// The fields are edited until Esc (false) or F9 with both paths given (true).
bool EditPaths(common::ProgramState& state, std::string& source, std::string& destination) {
    ui::Toolkit& ui = state.ui;
    // The paths as first drawn are kept apart, because each F9 overwrites source and destination,
    // while FieldPath must compare the fields with what DrawFields put there.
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
        if (key != keys::F9) continue;

        source = FieldPath(ui.console.TextAt(kSourceRow, kFieldColumn, kFieldWidth), givenSource);
        destination = FieldPath(ui.console.TextAt(kDestinationRow, kFieldColumn, kFieldWidth), givenDestination);
        if (!source.empty() && !destination.empty()) return true;
        // An empty field names no folder at all.
        ui.console.Tone(kRefusalHertz, 0.7);
        ui::ShowRefusal(ui, "A path must be given");
        // The cursor goes to the empty field, to the source first when both are empty.
        row = source.empty() ? kSourceRow : kDestinationRow;
    }
}

bool AskToCopy(ui::Toolkit& ui, const std::string& source, const std::string& destination) {
    // The fixed words take 18 characters, so 60 of the 78 are left for both paths together. Only
    // the question is cut; the copy gets the full paths.
    const std::string question = "Copy from '" + source + "' to '" + destination + "'";
    if (!ui::Confirm(ui, question.substr(0, kQuestionWidth), "YES")) return false;
    ui::HighlightColours(ui);
    ui.console.PrintAt(20, 2, "insert the floppy disk now and   ");
    ui.console.PrintAt(21, 2, "press 'f9' to begin backup. . .");
    return ui::Confirm(ui, "If your backup disk is a floppy, then", "BACKUP");
}

void Copy(common::ProgramState& state, store::CopyMode copyMode, const std::string& source,
          const std::string& destination) {
    ui::Toolkit& ui = state.ui;
    const auto outcome = store::CopyDataFiles(ui, copyMode, source, destination);
    // Redrawn before the outcome is told, since a later redraw would wipe the lines that Tell
    // writes.
    common::DrawMessagePanel(state);
    switch (outcome) {
    case store::CopyOutcome::Copied:
        break;
    case store::CopyOutcome::SameFolder:
        // Each refusal returns here, so the reloading below runs only after a completed copy.
        return Tell(ui, "Source and destination are the same", "folder: nothing was copied.");
    case store::CopyOutcome::NoSourceBooks:
        return Tell(ui, "The source holds no month folders:", "nothing was copied.");
    case store::CopyOutcome::NoDestination:
        return Tell(ui, "Data Disk Not created Properly.", "Nothing was copied.");
    }
    if (store::SameFolder(destination, state.dataDirectory)) {
        // The books in use were copied over: nothing read from them before may be used again.
        ForgetBooks(state);
        common::LoadOwnerName(state);
        common::ClearListWindow(state);
        // With no kind recorded, a report that asks to keep its window finds no match in
        // BeginReport and starts from a cleared one.
        state.screenKind = common::ScreenKind::Nothing;
    }
}

}  // namespace

std::string FieldPath(const std::string& field, const std::string& given) {
    std::string path = field == store::TextField(given, kFieldWidth) ? given : ui::Trimmed(field);
    // A typed A: becomes A:\, while a blank field stays empty so that EditPaths can refuse it.
    if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
    return path;
}

void BackupDialog(common::ProgramState& state, int copyMode) {
    ui::Toolkit& ui = state.ui;
    if (!state.dataPresent) return common::ShowHelpTopic(state, help::kNoDataFileTopic);
    ui.hints.f9 = "RECORD";
    ui::ShowHints(ui);
    std::string source = state.dataDirectory;
    // The suggested destination is drive A, or drive B when the data already lives on A, so the
    // two fields never start out equal.
    std::string destination = state.dataDirectory == "A:\\" ? "B:\\" : "A:\\";
    DrawFields(ui, source, destination);

    // Esc in the fields skips the questions, and declining either question also ends here with
    // nothing copied.
    if (!EditPaths(state, source, destination) || !AskToCopy(ui, source, destination)) {
        common::DrawMessagePanel(state);
        return;
    }
    common::DrawMessagePanel(state);
    Copy(state, copyMode == 0 ? store::CopyMode::Transfer : store::CopyMode::Backup, source, destination);
}

}  // namespace shell

namespace common {

void CopyDataFiles(ProgramState& state, int copyMode) { shell::BackupDialog(state, copyMode); }

}  // namespace common
