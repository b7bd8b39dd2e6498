/*
 * Runs the screen program as two nested loops. RunMeridola builds the ProgramState, installs the
 * error responder, the damage notices and the help, then alternates StartUp and MainLoop until the
 * user quits. MainLoop takes a key into state.lastKey and hands it to Act, which opens a menu,
 * scrolls the list or edits a listed line. Two flags in the state steer the next round: keyPending
 * skips the wait for a key, restartRequested leads back to StartUp. BackToMainLoop and DosError
 * end only the operation that raised them; other exceptions pass on to the caller.
 */
#include "shell/main_loop.h"

#include "accounts/account_form.h"
#include "help/show_help.h"
#include "common/entry_points.h"
#include "shell/menus.h"
#include "shell/error_recovery.h"
#include "common/screen_frame.h"
#include "shell/startup.h"
#include "store/damage_notices.h"
#include "store/dos_path.h"
#include "transactions/find_transactions.h"
#include "transactions/register.h"
#include "ui/dos_error.h"
#include "ui/edit_field.h"
#include "ui/keys.h"
#include "ui/list_window.h"
#include "ui/prompts.h"

namespace shell {

namespace {

constexpr int kMainHelpTopic = 1;

// A last-use date that cannot be written does not keep the user in: the program ends
// and says so on the terminal.
bool AskToQuit(common::ProgramState& state) {
    ui::Console& console = state.ui.console;
    if (!ui::Confirm(state.ui, "Do you really want to QUIT?", "YES")) return false;
    std::string note;
    try {
        // Inside this scope the responder throws the error on instead of choosing how to resume,
        // which takes a failed write to the catch below. The scope ends with the try block.
        ui::ResponderScope raise([](ui::Handler, ui::Step, const ui::DosError& error) -> ui::Resume { throw error; });
        RecordLastUse(state);
    } catch (const ui::DosError& error) {
        note = "the last-use date was not written into " + store::HostPath(state.dataDirectory + "LAST.DAT").string() +
               ": " + error.what();
    }
    console.Color(7, 0);
    console.ClearScreen();
    console.Present();
    // The screen is cleared already. EndProgram passes through MainLoop and RunMeridola, which do
    // not catch it, and main prints the note after the Toolkit is gone.
    if (!note.empty()) throw ui::EndProgram{0, note};
    return true;
}

// F1 on the list window: a listed line to edit, by what the window shows.
void EditListedLine(common::ProgramState& state) {
    int line = 0;
    switch (state.screenKind) {
    case common::ScreenKind::TransactionList:
        return transactions::EditFromMenuBar(state);
    case common::ScreenKind::AccountBalances:
        transactions::SelectLine(state, line);
        return;
    case common::ScreenKind::PaymentReminders:
        if (transactions::SelectLine(state, line)) common::EditReminder(state, line);
        // Reset whether or not a line was chosen, so that an edit leaves no other entry mode
        // behind.
        state.entryMode = common::EntryMode::New;
        return;
    case common::ScreenKind::FoundTransactions:
        return transactions::EditFoundTransaction(state);
    default:
        return;
    }
}

// Acts on lastKey; true when the program is to end.
bool Act(common::ProgramState& state) {
    namespace keys = ui::keys;
    const std::string& key = state.lastKey;
    if (key == keys::PgUp || key == keys::PgDn || key == keys::Home || key == keys::End) {
        ui::ShowList(state.ui, key);
    } else if (key == keys::F1) {
        EditListedLine(state);
    } else if (key == keys::AltT) {
        TransactionsMenu(state);
    } else if (key == keys::AltR) {
        ReportsMenu(state);
    } else if (key == keys::AltB) {
        BudgetsMenu(state);
    } else if (key == keys::AltC) {
        accounts::CreateMenu(state);
    } else if (key == keys::AltU) {
        UtilitiesMenu(state);
    } else if (key == keys::AltV) {
        ChooseViewMonth(state);
    } else if (key == keys::AltQ) {
        return AskToQuit(state);
    }
    return false;
}

}  // namespace

LoopEnd MainLoop(common::ProgramState& state) {
    for (;;) {
        // A pending key is already in lastKey and is acted on without a wait or new hints.
        if (!state.keyPending) {
            const auto kind = state.screenKind;
            const bool editable = kind == common::ScreenKind::TransactionList || kind == common::ScreenKind::AccountBalances ||
                                  kind == common::ScreenKind::PaymentReminders ||
                                  kind == common::ScreenKind::FoundTransactions;
            state.ui.hints.f1 = editable ? "EDIT" : "";
            ui::ShowHints(state.ui);
            state.lastKey = ui::WaitForKey(state.ui, kMainHelpTopic);
            if (state.lastKey == ui::keys::Esc) common::DrawMessagePanel(state);
        }
        // Cleared before Act, not after it, so that an operation can leave a key of its own for
        // the next round.
        state.keyPending = false;
        try {
            if (Act(state)) return LoopEnd::Quit;
        } catch (const ui::BackToMainLoop&) {
            // the failed operation is abandoned; its message stays in the panel
        } catch (const ui::DosError& error) {
            ReportRunningError(state, error);
        }
        // Tested also after an operation that was cut short by an exception caught above.
        if (state.restartRequested) return LoopEnd::Restart;
    }
}

int RunMeridola(ui::Toolkit& ui) {
    common::ProgramState state(ui);
    ui::ResponderScope responder([&state](ui::Handler handler, ui::Step step, const ui::DosError& error) {
        return RespondToError(state, handler, step, error);
    });
    store::DamageReporterScope damage([&ui](const std::string& notice) { ui.notices.push_back(notice); });
    ui.showHelp = [&state](ui::Toolkit& toolkit, int topic) {
        help::ShowHelp(toolkit, state.helpDepth, topic, state.versionText);
    };
    // A start-up that fails in either way caught here still goes on to MainLoop. Restart brings
    // the loop round to StartUp with the same state object; Quit ends it with code 0.
    for (;;) {
        try {
            StartUp(state);
        } catch (const ui::BackToMainLoop&) {
            // a failure after the date was taken: its message is in the panel
        } catch (const ui::DosError& error) {
            ReportRunningError(state, error);  // a carry-over that could not be made
        }
        if (MainLoop(state) == LoopEnd::Quit) return 0;
    }
}

}  // namespace shell
