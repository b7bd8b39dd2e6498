/*
 * Turns the filled-in form into a recorded transaction. RecordTransaction has ReadAndCheck take
 * the fields from the screen, asks ListRefusal for room, then posts to the balances, adds the list
 * line and stores the list inside a RegisterChange, and calls FinishRecording once that change has
 * ended. The register balance, the list in the window and the listChanged flag are shared by these
 * steps, and RegisterChange puts all three back when a step throws. Group entry uses the same
 * posting, listing and finishing steps with several entries.
 */
#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

#include "bills/cheque_offer.h"
#include "bills/reminder_payments.h"
#include "store/account_store.h"
#include "store/data_paths.h"
#include "store/post_amount.h"
#include "store/records.h"
#include "store/sort_lines.h"
#include "store/transaction_file.h"
#include "store/transaction_line.h"
#include "transactions/register.h"
#include "ui/format_amount.h"
#include "ui/list_window.h"
#include "ui/prompts.h"
#include "ui/number_text.h"
#include "ui/printer.h"
#include "ui/text.h"

namespace transactions {

namespace {

// FormatAmount covers amounts below ten million; the list line and the file hold no more.
constexpr double kLargestAmount = 9999999.99;

std::string RegisterKind(const Register& reg) { return reg.context.registerIsCard ? "CRC" : "BAN"; }

// The list column of a transaction: Expense, Income or Transfer.
std::string ColumnCode(const std::string& otherKind, Direction direction) {
    // The order of the tests matters only for EXP: money received from an expense account shares
    // the column of transfers, while money paid to one falls through to the last return, as does a
    // kind not named here.
    if (otherKind == "INC") return "49";
    if (otherKind == "AST" || otherKind == "CRC" || otherKind == "BAN" || otherKind == "LIA") return "61";
    if (otherKind == "EXP" && direction == Direction::From) return "61";
    return "37";
}

// The paid marking, for a payment from "CH": the first bill with this code and description
// that is still to pay, else the first one paid already.
void MarkPaidBill(Register& reg, const FormValues& values) {
    // With matching bills 1 and 2 paid and 3 unpaid, the search stops at bill 3; with all three
    // paid it keeps bill 1, because a paid match is noted only while nothing has been found.
    if (reg.context.registerCode != "CH" || values.direction != Direction::To) return;
    auto& bills = reg.state.reminderPayments;
    int found = -1;
    for (int i = 0; i < bills.count(); ++i) {
        const auto& bill = bills.entries[static_cast<std::size_t>(i)];
        if (bill.code != values.otherCode || ui::Trimmed(bill.description) != ui::Trimmed(values.memo)) continue;
        if (!bill.paid) {
            found = i;
            break;
        }
        if (found < 0) found = i;
    }
    if (found < 0) return;
    // The bill is addressed by its number from 1, hence found + 1. The copy in memory is marked as
    // well, since AUTO orders the bills by that flag.
    bills::MarkReminderPaid(reg.state.ui, reg.state.dataDirectory, bills.monthCode, found + 1);
    bills.entries[static_cast<std::size_t>(found)].paid = true;
}

}  // namespace

// Must be created before the first posting, because it copies the list, the balance and the flag
// as they stand now. The change scope is the last member, so it is opened after these copies have
// succeeded.
RegisterChange::RegisterChange(Register& reg)
    : reg_(reg),
      exceptionsAtStart_(std::uncaught_exceptions()),
      list_(reg.state.ui.list),
      registerBalance_(reg.context.registerBalance),
      listChanged_(reg.listChanged),
      change_(reg.state.dataDirectory) {}

// Destructors are noexcept by default, and an exception leaving one would end the program;
// noexcept(false) lets a failed Finish reach the caller.
RegisterChange::~RegisterChange() noexcept(false) {
    auto putBack = [this] {
        try {
            list_.RestoreInto(reg_.state.ui.list);
        } catch (...) {
            // No memory for the old lines: an empty list that is never written back.
            reg_.state.ui.list.Clear();
            // ListRefusal turns down new lines while this flag is set, so the emptied list cannot
            // be taken for an empty month.
            reg_.state.ui.list.incomplete = true;
        }
        reg_.context.registerBalance = registerBalance_;
        reg_.listChanged = listChanged_;
        ui::ShowList(reg_.state.ui);  // the window shows what the books hold
    };
    // Compared with the count at the start, not with zero: a change made while another exception
    // is already unwinding can still finish normally. A higher count means this block is being
    // left by a throw, so Finish is not called.
    if (std::uncaught_exceptions() > exceptionsAtStart_) {
        putBack();
        return;
    }
    try {
        change_.Finish();
    } catch (...) {
        putBack();
        throw;
    }
}

// Month 1 takes the first code. A month without an entry makes at() throw; 0 does too, as it wraps
// to a huge index.
std::string MonthCode(int month) { return std::string(store::kMonthCodes.at(static_cast<std::size_t>(month - 1))); }

void WriteListHeading(common::ProgramState& state) {
    ui::OrdinaryColours(state.ui);
    state.ui.console.PrintAt(
        2, 2, "C T Dt Fr To Info Description                 Expense      Income    Transfer ");
}

// The rows and columns must match those of PlaceOf and DrawForm. The entry is filled in as the
// checks go along, so after Refused it may be incomplete and must not be posted.
Check ReadAndCheck(Register& reg, Entry& entry) {
    common::ProgramState& state = reg.state;
    ui::Console& console = state.ui.console;
    FormValues& values = entry.values;
    values.day = console.TextAt(20, 51, 2);
    values.taxFlag = console.TextAt(21, 62, 1);
    values.cleared = console.TextAt(20, 62, 1);
    values.info = console.TextAt(21, 51, 4);
    values.amountText = console.TextAt(22, 51, 11);
    values.memo = console.TextAt(23, 51, 24);
    values.otherCode = ui::UpperCased(console.TextAt(24, 51, 2));
    // The direction is not typed text; Tab switches it in the stored form, so it is taken from
    // there.
    values.direction = reg.form.direction;
    // An amount that is not one number alone is refused, never recorded in part.
    const std::optional<double> amount = ui::ReadAmount(values.amountText);
    entry.amount = amount.value_or(0);
    // Any character typed as a mark counts as set and is stored as the one fixed letter.
    if (values.taxFlag != " ") values.taxFlag = "T";
    if (values.cleared != " ") values.cleared = "C";

    // Text that could not be read became 0 above and is refused here together with zero and
    // negative amounts.
    if (entry.amount <= 0 || entry.amount > kLargestAmount) {
        ui::ShowRefusal(reg.state.ui, "INVALID AMOUNT");
        return Check::Refused;
    }
    if (ui::ReadNumber(values.day) > 31) {
        ui::ShowRefusal(reg.state.ui, "INVALID DATE");
        return Check::Refused;
    }
    std::string key = values.otherCode;
    int count = 0;
    int status = 0;
    store::AccountStore(state.ui, store::StoreMode::Find, key, state.accounts, count, status, state.dataDirectory,
                        state.viewMonthCode);
    // Returned before the lookup is judged: a group has no single other account, so otherKind
    // stays empty here and RecordGroup finds it line by line.
    if (values.otherCode == "GO") return Check::Group;
    entry.otherKind = status == store::kStoreDone ? state.accounts.accountCodes[1] : std::string{};
    // An income account can be the source of money but not the receiver, so INC is refused when
    // the register account pays.
    if (status != store::kStoreDone || (entry.otherKind == "INC" && values.direction == Direction::To)) {
        ui::ShowRefusal(reg.state.ui, "INVALID TRANSACTION");
        return Check::Refused;
    }
    return Check::Ok;
}

// An incomplete list does not hold the whole month, so it takes no new line at all. Otherwise the
// total may just reach the limit: with 380 places, 377 lines and a group of 3 fit, but 378 and 3
// do not.
std::string ListRefusal(Register& reg, int adding) {
    const ui::ListBuffer& list = reg.state.ui.list;
    if (list.incomplete) return "Month holds over 380: cannot record";
    if (list.count + adding > ui::ListBuffer::kSize) return "Month is full: 380 transactions";
    return {};
}

void PostTransaction(Register& reg, double amount, Direction direction, const std::string& otherKind,
                     const std::string& otherCode) {
    PostTransaction(reg, reg.state.viewMonth, amount, direction, otherKind, otherCode);
}

// Index 0 is the paying side and index 1 the receiving side. For register CH and other account XX,
// To gives {CH, XX} with the register at 0, and From gives {XX, CH} with the register at 1. For
// month 3 with current month 5, month 3 is posted in full and 4 and 5 are carried.
void PostTransaction(Register& reg, int month, double amount, Direction direction, const std::string& otherKind,
                     const std::string& otherCode) {
    common::ProgramState& state = reg.state;
    std::array<std::string, 2> kinds = {RegisterKind(reg), otherKind};
    std::array<std::string, 2> codes = {reg.context.registerCode, otherCode};
    if (direction == Direction::From) {
        std::swap(kinds[0], kinds[1]);
        std::swap(codes[0], codes[1]);
    }
    const std::size_t registerSide = direction == Direction::To ? 0 : 1;
    std::array<double, 2> balances{};
    // Only the register's slot is filled in beforehand; the same array goes through the call for
    // each month, and that slot is read back as the new register balance.
    balances[registerSide] = reg.context.registerBalance;
    // The transaction's own month; every later month up to the current one only carries its balance.
    for (int later = month; later <= common::CurrentMonth(state); ++later)
        store::PostAmount(state.ui, kinds, amount, codes, balances, later != month, state.dataDirectory,
                          MonthCode(later));
    reg.context.registerBalance = balances[registerSide];
}

store::TransactionRecord TransactionRecordOf(const Register& reg, const Entry& entry) {
    const FormValues& values = entry.values;
    const bool paying = values.direction == Direction::To;
    store::TransactionRecord record;
    record.cleared = values.cleared;
    record.taxFlag = values.taxFlag;
    record.day = values.day;
    record.fromCode = paying ? reg.context.registerCode : values.otherCode;
    record.toCode = paying ? values.otherCode : reg.context.registerCode;
    record.info = values.info;
    record.description = values.memo;
    record.column = ColumnCode(entry.otherKind, values.direction);
    // The two codes alone do not tell whose register was open: CH paying XX and XX receiving from
    // CH both store CH as From and XX as To. This flag keeps them apart.
    record.direction = paying ? " 1" : " 0";
    record.registerKind = reg.context.registerIsCard ? " 1" : " 0";
    record.amount = entry.amount;
    return record;
}

// The caller must have asked ListRefusal first, as the size is not checked here. Lines are
// numbered from 1, so the raised count is the number of the new line until the sort moves it into
// place.
void AddTransactionLine(Register& reg, const Entry& entry) {
    ui::ListBuffer& list = reg.state.ui.list;
    ++list.count;
    list.Line(list.count) = store::TransactionListLine(TransactionRecordOf(reg, entry));
    reg.listChanged = true;
    store::SortLines(store::SortMode::Tran, list, list.count);
    ui::ShowList(reg.state.ui);
}

void StoreTransactionList(Register& reg) {
    if (!reg.listChanged) return;
    double sum = 0;
    common::ProgramState& state = reg.state;
    const auto status = store::TransactionFile(state.ui, store::TransactionMode::Store, {}, sum, state.ui.list,
                                               state.dataDirectory, state.viewMonthCode);
    if (status == store::TransactionStatus::TooMany) ui::ShowRefusal(reg.state.ui, "Month holds over 380: not stored");
    // Cleared after TooMany as well, so closing the register does not try the same store and show
    // the same refusal again.
    reg.listChanged = false;
}

void PostAndList(Register& reg, const Entry& entry) {
    PostTransaction(reg, entry.amount, entry.values.direction, entry.otherKind, entry.values.otherCode);
    AddTransactionLine(reg, entry);
    // Stored at once, so a recorded transaction survives whatever happens next.
    StoreTransactionList(reg);
}

// The list is stored once after the last entry, so the file is not written with part of a group.
void PostAndList(Register& reg, const std::vector<Entry>& entries) {
    for (const Entry& entry : entries) {
        PostTransaction(reg, entry.amount, entry.values.direction, entry.otherKind, entry.values.otherCode);
        AddTransactionLine(reg, entry);
    }
    StoreTransactionList(reg);
}

// Runs after the change has ended, so a failure here no longer takes back the posting. The values
// come as a parameter because ResetForm empties reg.form.
void FinishRecording(Register& reg, const FormValues& values) {
    std::string printedTo;
    if (reg.context.registerCode == "CH" && values.direction == Direction::To)
        printedTo = bills::OfferCheque(reg.state, values.memo, values.amountText, values.info);
    ui::OrdinaryColours(reg.state.ui);
    ui::DrawListFrame(reg.state.ui);
    WriteListHeading(reg.state);
    MarkPaidBill(reg, values);
    ResetForm(reg);
    DrawForm(reg);
    // Beside the new form, until the panel is drawn again.
    if (!printedTo.empty()) ui::ShowPrinted(reg.state.ui, printedTo);
}

bool RecordTransaction(Register& reg) {
    Entry entry;
    const Check check = ReadAndCheck(reg, entry);
    if (check == Check::Refused) return false;
    if (check == Check::Group) {
        // True means here that group entry has run and come back, after Esc as well as after
        // recording.
        GroupEntry(reg, entry);
        return true;
    }
    if (const std::string refusal = ListRefusal(reg, 1); !refusal.empty()) {
        ui::ShowRefusal(reg.state.ui, refusal);
        return false;
    }
    {
        RegisterChange change(reg);
        PostAndList(reg, entry);
    }
    FinishRecording(reg, entry.values);
    return true;
}

}  // namespace transactions
