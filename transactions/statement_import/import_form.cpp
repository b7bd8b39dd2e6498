/*
 * Runs the form that asks for a statement file and the account it belongs to. AskForStatement
 * draws it, shows a refusal left in the request, then loops over the file and account fields until
 * F9 reads a recognised file, or Esc or a menu key leaves. The request is the shared state: it
 * brings in the typed path and account, and on success takes out the path, text and format as
 * well. RegisterAccounts builds a list of accounts from the store, in the form that the account
 * field is checked against.
 */
#include <cstdlib>

#include "common/screen_frame.h"
#include "store/account_store.h"
#include "store/dos_path.h"
#include "transactions/register.h"
#include "transactions/statement_import/import_screens.h"
#include "transactions/statement_import/statement_file.h"
#include "transactions/statement_import/statement_text.h"
#include "ui/cp437.h"
#include "ui/edit_field.h"
#include "ui/keys.h"
#include "ui/pick_list.h"
#include "ui/prompts.h"
#include "ui/text.h"

namespace statement_import {

namespace {

namespace keys = ui::keys;

constexpr int kValueColumn = 23;
constexpr int kPathWidth = 56;  // columns 23 to 78; a longer path scrolls
constexpr std::size_t kMostPathLength = 1024;
constexpr int kFileRow = 20, kAccountRow = 21, kDetailRow = 22;

// The form takes the whole width of the message panel: a path needs it.
void DrawWidePanel(common::ProgramState& state) {
    common::DrawMessagePanel(state);
    ui::Console& console = state.ui.console;
    // Column 39 is overwritten down the panel, with the CP437 double line on the top and bottom
    // rows and blanks between, so that text can run across it.
    console.PrintAt(18, 39, "\xcd");
    for (int row = 19; row <= 24; ++row) console.PrintAt(row, 39, " ");
    console.PrintAt(25, 39, "\xcd");
}

void WriteAccount(ui::Toolkit& ui, const ImportAccount& account) {
    ui::ReverseColours(ui);
    ui.console.PrintAt(kAccountRow, kValueColumn, account.code);
    ui::OrdinaryColours(ui);
    std::string name = "  " + ui::Trimmed(account.name);
    // Padded to a fixed width so that a shorter name wipes the end of a longer one; the 2 taken
    // off are the code's own columns.
    name.resize(kPathWidth - 2, ' ');
    ui.console.Print(name);
}

void DrawForm(common::ProgramState& state, const StatementRequest& request) {
    ui::Toolkit& ui = state.ui;
    ui::Console& console = ui.console;
    DrawWidePanel(state);
    ui::OrdinaryColours(ui);
    console.PrintAt(19, 3, "Current Drive/Dir : ");
    console.PrintAt(kFileRow, 3, "Statement File    : ");
    console.PrintAt(kAccountRow, 3, "Account           : ");
    console.PrintAt(23, 3, "OFX, QIF or CSV.  ~/ is your home folder.  Ins lists the accounts.");
    ui::ReverseColours(ui);
    // As Create File shows it; of a long directory its end.
    console.PrintAt(19, kValueColumn, ui::ScrolledFieldCells(store::ProgramDirectory().string(), kPathWidth));
    console.PrintAt(kFileRow, kValueColumn, ui::ScrolledFieldCells(request.typed, kPathWidth));
    WriteAccount(ui, request.account);
    ui::OrdinaryColours(ui);
    ui.hints = {"", "", "IMPORT"};
    ui::ShowHints(ui);
}

// The refusal on row 25 and what it is about, in full, above the form's note.
void ShowFormRefusal(ui::Toolkit& ui, StatementRequest& request) {
    if (!request.refusal.empty()) ui::ShowRefusal(ui, request.refusal);
    if (!request.detail.empty()) {
        ui::HighlightColours(ui);
        // Cut to columns 3 to 78, the same 76 cells that AskForStatement blanks after a key.
        ui.console.PrintAt(kDetailRow, 3, request.detail.substr(0, 76));
        ui::OrdinaryColours(ui);
    }
    // Cleared once shown, so the same message does not return when the form is drawn again.
    request.refusal.clear();
    request.detail.clear();
}

// The pointer leads into `accounts`, so it holds only while that vector is left unchanged; nullptr
// means no such code.
const ImportAccount* AccountCoded(const std::vector<ImportAccount>& accounts, const std::string& code) {
    for (const ImportAccount& account : accounts)
        if (account.code == code) return &account;
    return nullptr;
}

bool PickAccount(common::ProgramState& state, const std::vector<ImportAccount>& accounts, ImportAccount& chosen) {
    std::vector<std::string> items;
    int choice = 1;
    for (const ImportAccount& account : accounts) {
        items.push_back(account.name);
        // The list opens on the account now chosen, or on the first when none matches. Places
        // count from 1, and 0 afterwards means nothing was picked.
        if (account.code == chosen.code) choice = static_cast<int>(items.size());
    }
    int column = 4;
    ui::PickList(state.ui, items, column, choice);
    if (choice == 0) return false;
    chosen = accounts.at(static_cast<std::size_t>(choice - 1));
    return true;
}

// The file the form names, read and recognised; false with the refusal set when it is not one.
bool ReadNamedFile(StatementRequest& request) {
    request.typed = ui::RightTrimmed(request.typed);
    // HOME may be unset, and a std::string must not be built from a null pointer, so an empty
    // string is passed instead.
    const char* home = std::getenv("HOME");
    request.path = StatementPath(ui::Cp437ToUtf8(request.typed), home ? home : "", store::ProgramDirectory());
    // An empty path has two causes, told apart by whether anything but blanks was typed.
    if (request.path.empty()) {
        request.refusal = ui::Trimmed(request.typed).empty() ? "Type the statement file's name" : "No home folder";
        return false;
    }
    StatementFile file = ReadStatementFile(request.path);
    if (!file.refusal.empty()) {
        request.refusal = file.refusal;
        return false;
    }
    request.bytes = StatementText(file.bytes);
    request.format = DetectFormat(request.bytes, request.path.filename());
    if (request.format == StatementFormat::Unknown) {
        request.refusal = "Not an OFX, QIF or CSV statement";
        // A failed attempt leaves no text behind under an unknown format.
        request.bytes.clear();
        return false;
    }
    return true;
}

}  // namespace

std::vector<ImportAccount> RegisterAccounts(common::ProgramState& state) {
    std::string kinds = "BAN,CRC";
    int count = 0;
    int status = 0;
    store::AccountStore(state.ui, store::StoreMode::Collect, kinds, state.accounts, count, status,
                        state.dataDirectory, transactions::MonthCode(common::CurrentMonth(state)));
    // The list is taken to hold the accounts of the first kind before those of the second, so
    // places past this count are the CRC ones. The arrays are read from place 1.
    const int bankAccounts = store::KindCount(kinds, 1);
    std::vector<ImportAccount> accounts;
    for (int i = 1; i <= count; ++i)
        accounts.push_back({state.accounts.accountCodes[i], state.accounts.accountNames[i], state.accounts.firstValues[i],
                            i > bankAccounts});
    return accounts;
}

bool AskForStatement(common::ProgramState& state, const std::vector<ImportAccount>& accounts,
                     StatementRequest& request) {
    ui::Toolkit& ui = state.ui;
    ui::Console& console = ui.console;
    DrawForm(state, request);
    ShowFormRefusal(ui, request);
    bool onFile = true;
    for (;;) {
        ui::ReverseColours(ui);
        std::string key;
        int listColumn = 0;
        if (onFile)
            ui::EditScrolledField(ui, kFileRow, kValueColumn, kPathWidth, request.typed, kMostPathLength, key, kHelpTopic);
        else ui::EditField(ui, kAccountRow, kValueColumn, 2, key, listColumn, kHelpTopic);
        ui::OrdinaryColours(ui);
        ui::ClearRefusal(ui);
        // A message stays until the next key ends the edit, then its row is blanked.
        console.PrintAt(kDetailRow, 3, std::string(76, ' '));
        if (key == keys::Esc) return false;
        if (keys::IsMenuKey(key)) {
            // The key is left pending in the state, for the code that reads keys next to act on.
            state.lastKey = key;
            state.keyPending = true;
            return false;
        }
        // Ins passes unchecked because it opens the list, which is one way to put a wrong code
        // right.
        if (!onFile && key != keys::Ins) {
            // The account's code is checked when the field is left, as the register checks its To/From.
            const std::string code = ui::UpperCased(console.TextAt(kAccountRow, kValueColumn, 2));
            if (const ImportAccount* account = AccountCoded(accounts, code)) {
                request.account = *account;
            } else {
                // The old account is written back and the key is dropped, so neither F9 nor an
                // arrow acts on an unknown code.
                console.Tone(349, 0.7);
                WriteAccount(ui, request.account);
                continue;
            }
            WriteAccount(ui, request.account);
        }
        if (key == keys::Ins && !onFile) {
            if (PickAccount(state, accounts, request.account)) WriteAccount(ui, request.account);
        } else if (key == keys::Enter || key == keys::Down || key == keys::Up || key == keys::Tab) {
            onFile = !onFile;
        } else if (key == keys::F9) {
            if (ReadNamedFile(request)) return true;
            // After a failed read the cursor returns to the file field, whichever field F9 was
            // pressed in.
            ShowFormRefusal(ui, request);
            onFile = true;
        }
    }
}

}  // namespace statement_import
