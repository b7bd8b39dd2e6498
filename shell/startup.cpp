#include "shell/startup.h"

#include <filesystem>
#include <system_error>

#include "help/show_help.h"
#include "shell/configuration.h"
#include "common/entry_points.h"
#include "shell/error_recovery.h"
#include "common/menu_bar.h"
#include "common/screen_frame.h"
#include "store/books_lock.h"
#include "store/change_journal.h"
#include "store/damage_notices.h"
#include "store/last_use_file.h"
#include "store/data_paths.h"
#include "store/dos_path.h"
#include "store/record_file.h"
#include "store/records.h"
#include "ui/error_handling.h"
#include "ui/date_text.h"
#include "ui/dos_error.h"
#include "ui/number_text.h"
#include "ui/prompts.h"

namespace shell {

namespace {

// Whether the data directory holds a data file: its January bank accounts can be opened
// (or made, in a January folder that is there).
bool ProbeDataDirectory(const std::string& dataDirectory) {
    ui::HandlerScope probe(ui::Handler::Probe);
    store::RecordFile file(store::KindFile(dataDirectory, "JAN", "BAN"), store::MonthAccount::kLength,
                           store::Access::Read);
    return file.reachable();
}

// Undoes a change that a killed run left half made, before anything of the books is read.
// The text for the message panel, or nothing.
std::string UndoUnfinishedChange(const std::string& dataDirectory) {
    try {
        if (store::RollBackUnfinishedChange(dataDirectory)) return "An unfinished change was undone.";
    } catch (const ui::DosError&) {
        return "Could not undo an unfinished change.";
    }
    return {};
}

// Takes the books for this program. When another program has them, the user quits or looks
// at them only: then nothing of them is changed, not even an unfinished change undone.
// False when the books are opened to look only.
bool TakeBooks(common::ProgramState& state) {
    const store::OpenedBooks books = store::OpenBooks(state.dataDirectory);
    if (books.use != store::BooksUse::InUse) return true;
    ui::Console& console = state.ui.console;
    const std::size_t blank = books.holder.find(' ');
    ui::HighlightColours(state.ui);
    console.PrintAt(20, 2, "In use by process " + books.holder.substr(0, blank));
    console.PrintAt(21, 2, "since " + (blank == std::string::npos ? "?" : books.holder.substr(blank + 1)) + ".");
    console.PrintAt(22, 2, "'Esc' will exit you from MERIDOLA.");
    if (!ui::Confirm(state.ui, "Books in use. Look only?", "YES")) throw ui::EndProgram{0};
    store::LookOnly({});
    common::DrawMessagePanel(state);
    return false;
}

void OfferMonthTransfer(common::ProgramState& state) {
    ui::Console& console = state.ui.console;
    ui::OrdinaryColours(state.ui);
    console.PrintAt(21, 41, "The current date Displayed will ");
    console.PrintAt(22, 41, "Transfer account balances to the");
    console.PrintAt(23, 41, "Next month. ");
    if (!ui::Confirm(state.ui, "Transfer to next month?", "YES")) {
        common::DrawMessagePanel(state);
        console.SetDate(state.lastUsedDate);
    }
}

// Steps under the start-up form of the error handler: the last use, the probe, the
// date and the offer to move into a new month. False when an error abandoned them.
bool TakeDateAndMonth(common::ProgramState& state) {
    ui::Console& console = state.ui.console;
    ui::HandlerScope startUpForm(ui::Handler::StartUp);
    try {
        const bool changing = TakeBooks(state);
        const std::string undone = changing ? UndoUnfinishedChange(state.dataDirectory) : std::string();
        state.lastUsedDate = store::ReadLastUse(state.dataDirectory);
        common::DrawMessagePanel(state);
        if (!undone.empty()) console.PrintAt(22, 2, undone);
        if (!ProbeDataDirectory(state.dataDirectory)) state.dataPresent = false;

        EnterDate(state);

        // A last-use date that is no date at all cannot ask for a move into a new month; one
        // written loosely (" 12-1-2026") is compared by the month it names.
        const auto lastUse = ui::ParseDateText(state.lastUsedDate);
        if (!state.dataPresent || !lastUse) state.lastUsedDate = console.DateText();
        else state.lastUsedDate = ui::FormatDateText(*lastUse);
        if (changing && state.dataPresent && common::MonthOf(console.DateText()) > common::MonthOf(state.lastUsedDate))
            OfferMonthTransfer(state);
    } catch (const ui::BackToMainLoop&) {
        return false;
    }
    return true;
}

}  // namespace

void ForgetBooks(common::ProgramState& state) {
    state.accounts = {};
    state.catalogue = {};
    state.reminderPayments = {};
    state.ownerName = state.ownerAddress = state.ownerCity = state.ownerState = {};
    state.reconcileCode.clear();
    state.registerCode.clear();
    state.ui.notices.clear();
    store::ForgetResolvedPaths();
    store::ForgetDamagedFiles();
}

void RecordLastUse(common::ProgramState& state) {
    if (!state.dataPresent || store::BooksLookOnly()) return;
    std::error_code error;
    if (!std::filesystem::is_directory(store::HostPath(state.dataDirectory), error)) return;
    store::WriteLastUse(state.dataDirectory, state.ui.console.DateText());
}

void StartUp(common::ProgramState& state) {
    ui::Toolkit& ui = state.ui;
    ui::Console& console = ui.console;

    ForgetBooks(state);

    ui.hints = {};
    console.Color(7, 0);
    console.ClearScreen();

    state.restartRequested = false;
    ReadConfiguration(state);
    ui.printer.home = store::ProgramDirectory();

    state.dataPresent = true;
    ui::OrdinaryColours(ui);
    if (state.viewMonth == 0) common::SetViewMonth(state, common::MonthOf(console.DateText()));

    common::ClearListWindow(state);
    common::DrawMessagePanel(state);
    common::DrawMenuBar(state);
    console.MouseReset();
    common::ShowHelpTopic(state, 0);

    if (!TakeDateAndMonth(state)) {
        // Without its books the program goes to the main loop, where it can still quit.
        state.dataPresent = false;
        state.screenKind = common::ScreenKind::Nothing;
        common::SetViewMonth(state, common::MonthOf(console.DateText()));
        return;
    }

    if (state.dataPresent && !store::BooksLookOnly() &&
        common::MonthOf(state.lastUsedDate) < common::MonthOf(console.DateText())) {
        {
            // The new month's last use goes in with the carry-over, so a start later in the
            // same month does not carry again over what has been posted since.
            store::ChangeScope change(state.dataDirectory);
            common::CarryOver(state);
            RecordLastUse(state);
        }
        common::DrawMessagePanel(state);
    }

    common::SetViewMonth(state, common::MonthOf(console.DateText()));
    common::DrawMessagePanel(state);
    common::LoadOwnerName(state);
    if (state.dataPresent) common::ListDueBills(state);
    else common::ShowHelpTopic(state, help::kNoDataFileTopic);
    state.screenKind = common::ScreenKind::Nothing;
    common::DrawMessagePanel(state);
}

}  // namespace shell
