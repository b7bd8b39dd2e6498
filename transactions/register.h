// The register screen: the form that records payments, receipts and transfers between
// the register account and any other account, in the viewed month.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/program_state.h"
#include "store/change_journal.h"
#include "store/records.h"
#include "ui/list_snapshot.h"

namespace transactions {

enum class Direction { To, From };  // To: the register account pays; From: it receives

// An Info left empty holds four characters of code 255.
inline const std::string kEmptyInfo(4, '\xff');

struct RegisterContext {
    std::string registerCode;
    std::string registerName;
    double registerBalance = 0;
    bool registerIsCard = false;
};

// The stored values of the form; what is typed lives on the screen until it is recorded.
struct FormValues {
    std::string day = "  ";
    std::string cleared = " ";
    std::string taxFlag = " ";
    std::string info = kEmptyInfo;
    std::string amountText = std::string(11, ' ');
    std::string memo = std::string(24, ' ');
    std::string otherCode = "  ";
    Direction direction = Direction::To;
};

// The transaction chosen for a change or a deletion, as it was stored.
struct Selection {
    int line = 0;  // selectedLine
    Direction storedDirection = Direction::To;
    double amount = 0;
    std::string otherCode;
};

enum class Field { Date, Clr, CheckNumber, Tax, Amount, Memo, ToFrom };

// Everything the register keeps while it is open.
struct Register {
    explicit Register(common::ProgramState& programState) : state(programState) {}
    common::ProgramState& state;
    RegisterContext context;
    FormValues form;
    Selection selection;
    Field field = Field::CheckNumber;
    bool groupMode = false;
    bool listChanged = false;
    int autoCursor = 0;
    bool fromMenuBar = false;  // entered by F1 on the transaction list, without the menu
    bool leave = false;        // the screen is to close
};

// One change of the books from the register: the postings and the stored list are
// written all or not at all, and when not, the list and the balance in memory are put
// back as they were, so that nothing shown claims what the books do not hold.
class RegisterChange {
public:
    explicit RegisterChange(Register& reg);
    // Ends the change; one that cannot be made durable is raised after the list and
    // the balance are put back.
    ~RegisterChange() noexcept(false);
    RegisterChange(const RegisterChange&) = delete;
    RegisterChange& operator=(const RegisterChange&) = delete;

private:
    Register& reg_;
    int exceptionsAtStart_;
    ui::ListSnapshot list_;
    double registerBalance_;
    bool listChanged_;
    store::ChangeScope change_;
};

// A transaction read from the form and checked, ready to post.
struct Entry {
    FormValues values;
    double amount = 0;
    std::string otherKind;  // the kind FIND gave for the other account
};

// Alt-T: the Transactions menu and the register of the chosen account.
void TransactionScreen(common::ProgramState& state);
// Loads the viewed month's transactions into the list window.
void ShowTransactionList(common::ProgramState& state);
// F1 on the transaction list from the main loop: a listed transaction to change or delete.
void EditFromMenuBar(common::ProgramState& state);
// Line `line` of the viewed month's transaction list, which the list window shows, taken
// for a change or a deletion as F1 from the main loop takes it; returns when the register closes.
void EditListedTransaction(common::ProgramState& state, int line);

// The form (register_form.cpp).
void ResetForm(Register& reg);
void DrawForm(Register& reg);                         // rows 19-23, and row 24 in new mode
void DrawToFromLine(Register& reg, bool withCode);    // row 24 from column 40
void RunRegister(Register& reg);                      // the editing loop, until the screen closes
void LeaveRegister(Register& reg);

// Recording (recording.cpp).
enum class Check { Ok, Group, Refused };
// Recording steps 1 to 8: reads the form from the screen and checks it; a refusal is shown on row 25.
Check ReadAndCheck(Register& reg, Entry& entry);
// A refusal when the month's list cannot take `adding` more lines, else empty.
std::string ListRefusal(Register& reg, int adding);
void PostTransaction(Register& reg, double amount, Direction direction, const std::string& otherKind,
                     const std::string& otherCode);
// The same for a transaction of `month` (1-12): posted there and into every later month up to the current one.
void PostTransaction(Register& reg, int month, double amount, Direction direction, const std::string& otherKind,
                     const std::string& otherCode);
// The transaction file item of a checked entry of the register account.
store::TransactionRecord TransactionRecordOf(const Register& reg, const Entry& entry);
void AddTransactionLine(Register& reg, const Entry& entry);
void StoreTransactionList(Register& reg);
// Posts, lists and stores checked entries (recording steps 9 and 10); the caller holds a RegisterChange.
void PostAndList(Register& reg, const Entry& entry);
void PostAndList(Register& reg, const std::vector<Entry>& entries);
// Recording steps 11 to 14: the cheque, the redraw, the paid bill, the reset.
void FinishRecording(Register& reg, const FormValues& values);
// F9 in new mode after the question: true when the transaction was recorded.
bool RecordTransaction(Register& reg);
// The heading of the transaction list on row 2.
void WriteListHeading(common::ProgramState& state);

// Selection, change and deletion (selection.cpp).
// The highlight bar on the list window; true when a line was chosen (entryMode is then change).
bool SelectLine(common::ProgramState& state, int& selectedLine);
void EditEntry(Register& reg);   // F1 in new mode
void ChangeTransaction(Register& reg);
void DeleteTransaction(Register& reg);

// Group entry (group_entry.cpp): `entry` is the form with "GO" as its other code.
void GroupEntry(Register& reg, const Entry& entry);

// The month code of a month number.
std::string MonthCode(int month);

}  // namespace transactions
