#include "shell/startup.h"

#include <filesystem>
#include <system_error>

#include "help/show_help.h"
#include "shell/configuration.h"
#include "common/entry_points.h"
#include "shell/error_recovery.h"
#include "common/menu_bar.h"
#include "common/screen_frame.h"
#include "store/books_files.h"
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

// Books that cannot be trusted are opened to look only; the refusal says why.
std::string LookOnlyBecause(const std::string& why) {
    store::LookOnly(why);
    return why;
}

// Makes the books fit to be changed, before anything of them is read: a change that a
// killed run left half made is undone, and the stray files of a replacement cut short go.
// Books with a file that links out of them, a journal that fails its checks or cannot be
// undone, or a folder this program may not write are opened to look only. The text for
// the message panel (one line or two), or nothing.
std::string PrepareBooks(const std::string& dataDirectory) {
    if (const auto link = store::LinkOutOfBooks(dataDirectory))
        return LookOnlyBecause(store::LinkOutRefusal(*link));
    try {
        const bool undone = store::RollBackUnfinishedChange(dataDirectory);
        // Books that cannot be written are said to be so at once, not at the first change.
        if (const auto unwritable = store::UnwritableBooks(dataDirectory)) return LookOnlyBecause(*unwritable);
        store::RemoveStrayFiles(store::HostPath(dataDirectory), true);
        if (undone) return "An unfinished change was undone.";
    } catch (const ui::DosError& error) {
        return LookOnlyBecause(error.number() == store::kChangeRefused ? error.what()
                                                                        : store::UndoFailure(error.number()));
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

// Books last used in a year after today's (a new year's books, opened before the year
// begins) have no month to move into yet.
bool BooksOfALaterYear(const std::string& lastUsedDate, const std::string& today) {
    const auto lastUse = ui::ParseDateText(lastUsedDate);
    const auto date = ui::ParseDateText(today);
    return lastUse && date && lastUse->year() > date->year();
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
        const std::string told = TakeBooks(state) ? PrepareBooks(state.dataDirectory) : std::string();
        const bool changing = !store::BooksLookOnly();
        state.lastUsedDate = store::ReadLastUse(state.dataDirectory);
        common::DrawMessagePanel(state);
        const std::size_t lineEnd = told.find('\n');
        console.PrintAt(22, 2, told.substr(0, lineEnd));
        if (lineEnd != std::string::npos) console.PrintAt(23, 2, told.substr(lineEnd + 1));
        if (!ProbeDataDirectory(state.dataDirectory)) state.dataPresent = false;

        EnterDate(state);

        // A last-use date that is no date at all cannot ask for a move into a new month; one
        // written loosely (" 12-1-2026") is compared by the month it names.
        const auto lastUse = ui::ParseDateText(state.lastUsedDate);
        if (!state.dataPresent || !lastUse) state.lastUsedDate = console.DateText();
        else state.lastUsedDate = ui::FormatDateText(*lastUse);
        if (changing && state.dataPresent && common::MonthOf(console.DateText()) > common::MonthOf(state.lastUsedDate) &&
            !BooksOfALaterYear(state.lastUsedDate, console.DateText()))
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
    const std::string today = state.ui.console.DateText();
    // A new year's books keep their year until it has begun.
    if (BooksOfALaterYear(store::ReadLastUse(state.dataDirectory), today)) return;
    store::WriteLastUse(state.dataDirectory, today);
}

void StartUp(common::ProgramState& state) {
    ui::Toolkit& ui = state.ui;
    ui::Console& console = ui.console;

    ForgetBooks(state);
    // A Screen Colors or Select new File cut short by a kill leaves its new file behind.
    store::RemoveStrayFiles(store::ProgramDirectory(), false, true);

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
        common::MonthOf(state.lastUsedDate) < common::MonthOf(console.DateText()) &&
        !BooksOfALaterYear(state.lastUsedDate, console.DateText())) {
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
