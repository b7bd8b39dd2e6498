// The program-wide state of meridola: one instance for the whole run.
#pragma once

#include <string>
#include <vector>

#include "common/reminder_payments.h"
#include "store/account_store.h"
#include "store/catalogue_list.h"
#include "ui/toolkit.h"

namespace common {

// What the list window shows.
enum class ScreenKind {
    Nothing = 0,
    TransactionList = 1,
    IncomeExpense = 2,
    NetWorth = 3,
    AccountBalances = 4,
    Reconciliation = 5,
    TaxItems = 6,
    PaymentReminders = 8,
    FoundTransactions = 9,
};

// Whether a form records something new or changes what was selected.
enum class EntryMode { New, Change };

// The two forms of the income and expense statement.
enum class StatementForm { Actual, Budget };

struct ProgramState {
    explicit ProgramState(ui::Toolkit& toolkit) : ui(toolkit) {}

    ui::Toolkit& ui;
    const std::string versionText = "1.02";
    std::string dataDirectory;                  // ends in "\"; file names are appended to it
    std::vector<std::string> knownDirectories;  // from DFILE.DAT, after its first line
    bool dataPresent = false;
    std::string lastUsedDate;                   // MM-DD-YYYY from LAST.DAT
    int viewMonth = 0;                          // 1-12; 0 until first chosen
    std::string viewMonthName;
    std::string viewMonthCode;
    ScreenKind screenKind = ScreenKind::Nothing;
    std::string lastKey;
    bool keyPending = false;
    bool restartRequested = false;
    int helpDepth = 0;
    store::AccountTable accounts;               // the account table every screen shares
    store::CatalogueList catalogue;             // the catalogue as a pick list; count 0 = stale
    ReminderPayments reminderPayments;   // the month's bills for AUTO and the paid marking
    // The owner's name and address from PERSON.DAT, 24 characters each, kept for the run.
    std::string ownerName, ownerAddress, ownerCity, ownerState;
    bool chequePrinting = false;  // a cheque is being printed: from "Print Check?" accepted until it ends
    StatementForm statementForm = StatementForm::Actual;
    std::string reconcileCode;  // the account reconciled last, for running it again for another month
    std::string registerCode;   // the register account last opened; the bill editor's Ins passes over it
    EntryMode entryMode = EntryMode::New;
    // The terms of the last Find Transactions, as typed (trimmed): the found list is built again from them.
    std::string findText, findAmount;
    std::string graphProgram;   // the graph program Bar Graphs starts; empty: orvex beside meridola's executable
};

// The month number of a date text MM-DD-YYYY (0 when it has none).
int MonthOf(const std::string& dateText);

// The current month: the month of the system date.
int CurrentMonth(ProgramState& state);

// Opens the help viewer on `topic` (20: the operation needs a data file and there is none).
void ShowHelpTopic(ProgramState& state, int topic);

}  // namespace common
