/*
 * Shows the register form and turns keys into actions. RunRegister edits the field named by
 * reg.field, moves on by the three Next functions and hands recording, change and deletion to
 * other functions, until LeaveRegister sets reg.leave. Typed text lives on the screen, while
 * reg.form holds what DrawForm paints, so a value must be put into reg.form before a redraw if it
 * is to stay. The entry mode decides what F1, F5 and F9 do and whether DrawForm paints the To/From
 * row.
 */
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "common/screen_frame.h"
#include "store/catalogue_list.h"
#include "transactions/register.h"
#include "ui/date_text.h"
#include "ui/edit_field.h"
#include "ui/format_amount.h"
#include "ui/keys.h"
#include "ui/list_window.h"
#include "ui/pick_list.h"
#include "ui/prompts.h"
#include "ui/text.h"

namespace transactions {

namespace {

namespace keys = ui::keys;
constexpr int kHelpTopic = 3;

// Screen cells of a field. DrawForm paints and ReadAndCheck reads the same cells by their own
// numbers, so a field moved here must be moved there too.
struct FieldPlace {
    int row;
    int column;
    int width;
};

// With no default label, a compiler can warn when a new Field has no case; ToFrom takes the return
// after the switch, so every path gives a place.
FieldPlace PlaceOf(Field field) {
    switch (field) {
    case Field::Date: return {20, 51, 2};
    case Field::Clr: return {20, 62, 1};
    case Field::CheckNumber: return {21, 51, 4};
    case Field::Tax: return {21, 62, 1};
    case Field::Amount: return {22, 51, 11};
    case Field::Memo: return {23, 51, 24};
    case Field::ToFrom: break;
    }
    return {24, 51, 2};
}

// Enter takes the short way and passes over Clr and Tax, which Tab reaches. From Check # it goes
// Amount, Memo, To/From and then back to Amount.
Field NextOnEnter(Field field) {
    switch (field) {
    case Field::Date:
    case Field::Clr: return Field::CheckNumber;
    case Field::CheckNumber:
    case Field::Tax: return Field::Amount;
    case Field::Amount: return Field::Memo;
    case Field::Memo: return Field::ToFrom;
    case Field::ToFrom: break;
    }
    return Field::Amount;
}

// Unlike Enter, Down keeps to the right-hand column from Clr to Tax, and it stops at To/From
// instead of going round.
Field NextOnDown(Field field) {
    switch (field) {
    case Field::Date: return Field::CheckNumber;
    case Field::Clr: return Field::Tax;
    case Field::CheckNumber:
    case Field::Tax: return Field::Amount;
    case Field::Amount: return Field::Memo;
    case Field::Memo:
    case Field::ToFrom: break;
    }
    return Field::ToFrom;
}

// The two fields of the top row wrap round to To/From; Amount leads to Check #, not to Tax.
Field NextOnUp(Field field) {
    switch (field) {
    case Field::CheckNumber: return Field::Date;
    case Field::Tax: return Field::Clr;
    case Field::Amount: return Field::CheckNumber;
    case Field::Memo: return Field::Amount;
    case Field::ToFrom: return Field::Memo;
    case Field::Date:
    case Field::Clr: break;
    }
    return Field::ToFrom;
}

// Loaded on first use and kept in the program state. A catalogue that is still empty is loaded
// again at the next call.
store::CatalogueList& Catalogue(Register& reg) {
    common::ProgramState& state = reg.state;
    if (state.catalogue.count == 0) store::LoadCatalogueList(state.ui, state.catalogue, state.dataDirectory);
    return state.catalogue;
}

// The catalogue item (trimmed) in reverse at row 24, blanks in ordinary colours after it.
void WriteOtherAccount(Register& reg, const std::string& item, int width) {
    ui::Toolkit& ui = reg.state.ui;
    // Cut to the width first, so the count of blanks below cannot go under zero and wrap to a huge
    // size. The item begins with its code, which therefore lands in the two cells that are read
    // back later.
    const std::string text = ui::Trimmed(item).substr(0, static_cast<std::size_t>(width));
    ui::ReverseColours(ui);
    ui.console.PrintAt(24, 51, text);
    ui::OrdinaryColours(ui);
    ui.console.Print(std::string(static_cast<std::size_t>(width) - text.size(), ' '));
}

// Leaving To/From: the code must be in the catalogue. False when it is not (the field is cleared).
bool CheckOtherCode(Register& reg) {
    // Only the first two cells are compared, so checking a field that already shows the full
    // account name finds the same account again.
    ui::Toolkit& ui = reg.state.ui;
    const std::string code = ui::UpperCased(ui.console.TextAt(24, 51, 2));
    const store::CatalogueList& catalogue = Catalogue(reg);
    for (const std::string& entry : catalogue.entries) {
        if (entry.substr(0, 2) == code) {
            WriteOtherAccount(reg, entry, 27);
            return true;
        }
    }
    ui.console.Tone(349, 0.7);
    ui::ReverseColours(ui);
    ui.console.PrintAt(24, 51, "  ");
    ui::OrdinaryColours(ui);
    ui.console.Print(std::string(26, ' '));
    return false;
}

void PickOtherAccount(Register& reg) {
    store::CatalogueList& catalogue = Catalogue(reg);
    std::vector<std::string> items = catalogue.entries;
    int column = 51;
    int choice = catalogue.pick;
    ui::PickList(reg.state.ui, items, column, choice);
    // Zero means nothing was chosen: the field and the remembered pick stay as they were.
    if (choice == 0) return;
    catalogue.pick = choice;
    WriteOtherAccount(reg, catalogue.Entry(choice), 29);
}

// The bills in the order AUTO offers them: those still to pay first, each group in file order.
std::vector<int> AutoOrder(const common::ReminderPayments& bills) {
    // Holds bill numbers from 1, not indexes. With bill 1 paid and bills 2 and 3 to pay, the order
    // is 2, 3, 1.
    std::vector<int> order;
    order.reserve(bills.entries.size());
    for (const bool paid : {false, true})
        for (int i = 1; i <= bills.count(); ++i)
            if (bills.entries[static_cast<std::size_t>(i - 1)].paid == paid) order.push_back(i);
    return order;
}

// The bill after the one copied last (autoCursor, by its number in the file), round the order.
void Auto(Register& reg) {
    const auto& bills = reg.state.reminderPayments;
    if (bills.count() > 0) {
        const std::vector<int> order = AutoOrder(bills);
        const auto last = std::find(order.begin(), order.end(), reg.autoCursor);
        // In the order 2, 3, 1 a cursor of 0 is not found and starts at 2; later calls give 3, 1
        // and 2 again. Keeping the bill's number instead of its position survives a new order:
        // once bill 2 is paid the order is 3, 1, 2, and the next bill after 2 is 3.
        const auto next = last == order.end() || last + 1 == order.end() ? order.begin() : last + 1;
        reg.autoCursor = *next;
        const auto& bill = bills.entries.at(static_cast<std::size_t>(reg.autoCursor - 1));
        // These three fields are replaced; the direction and the other stored values stay as they
        // are in reg.form.
        reg.form.memo = bill.description;
        reg.form.otherCode = bill.code;
        reg.form.amountText = ui::FormatAmount(bill.payment);
    }
    DrawForm(reg);
}

// Today's day when the viewed month has it, else that month's last day: a payment recorded
// with the day proposed lands on a day there is.
std::string DefaultDay(common::ProgramState& state) {
    const std::string today = state.ui.console.DateText();
    const auto date = ui::ParseDateText(today);
    // Without a readable date or a month from 1 to 12 there is no month end to work out, so the
    // two day characters of the date text are used as they stand.
    if (!date || state.viewMonth < 1 || state.viewMonth > 12) return today.substr(3, 2);
    const std::chrono::year_month_day_last viewed{
        date->year(), std::chrono::month_day_last{std::chrono::month{static_cast<unsigned>(state.viewMonth)}}};
    // On the 31st with month 4 viewed this gives 30; with month 2 it gives 28, or 29 in a leap
    // year, going by today's year.
    const unsigned day = std::min(static_cast<unsigned>(date->day()), static_cast<unsigned>(viewed.day()));
    // The day field is two cells wide, so 5 becomes "05".
    return std::string(day < 10 ? "0" : "") + std::to_string(day);
}

// The three places stand for F1, F5 and F9 as RunRegister handles them; the first is empty in
// change mode because F1 does nothing there.
void SetHints(Register& reg) {
    ui::Hints& hints = reg.state.ui.hints;
    if (reg.state.entryMode == common::EntryMode::New) {
        hints = {"EDIT", "AUTO", "RECORD"};
    } else {
        hints = {"", "DELETE", "MODIFY"};
    }
    ui::ShowHints(reg.state.ui);
}

}  // namespace

// Clears the panel without painting the form, so DrawForm has to follow. The AUTO cursor is left
// alone, and the next F5 goes on from the bill offered last.
void ResetForm(Register& reg) {
    reg.groupMode = false;
    reg.state.entryMode = common::EntryMode::New;
    reg.form = FormValues{};
    reg.form.day = DefaultDay(reg.state);
    reg.field = Field::CheckNumber;
    common::DrawMessagePanel(reg.state);
}

// Both forms of the label end at column 50, so the code begins at 51 either way. Without withCode
// the cells from 51 on are left untouched, which keeps a code that is typed but not yet stored.
void DrawToFromLine(Register& reg, bool withCode) {
    ui::Toolkit& ui = reg.state.ui;
    ui::Console& console = ui.console;
    ui::OrdinaryColours(ui);
    console.PrintAt(24, 40, " ");
    if (reg.form.direction == Direction::To) {
        ui::ReverseColours(ui);
        console.Print("To");
        ui::OrdinaryColours(ui);
        console.Print("/From : ");
    } else {
        console.Print("To/");
        ui::ReverseColours(ui);
        console.Print("From");
        ui::OrdinaryColours(ui);
        console.Print(" : ");
    }
    if (withCode) {
        ui::ReverseColours(ui);
        console.Print(reg.form.otherCode);
        ui::OrdinaryColours(ui);
        console.Print(std::string(27, ' '));
    }
}

void DrawForm(Register& reg) {
    ui::Toolkit& ui = reg.state.ui;
    ui::Console& console = ui.console;
    const FormValues& form = reg.form;
    auto label = [&](int row, int column, const char* text) {
        ui::OrdinaryColours(ui);
        console.PrintAt(row, column, text);
    };
    auto value = [&](int row, int column, const std::string& text) {
        ui::ReverseColours(ui);
        console.PrintAt(row, column, text);
        ui::OrdinaryColours(ui);
    };
    std::string name = reg.context.registerName.substr(0, 18);
    // Padded to a fixed width so that the balance starts at column 69 whatever the length of the
    // name: 40 plus 11 for the label plus 18.
    name.resize(18, ' ');
    // The empty label only sets the colours and the position for the Print that follows.
    label(19, 40, "");
    console.Print(" Account : " + name + ui::FitAmount(reg.context.registerBalance));
    label(20, 40, " Date    : ");
    value(20, 51, form.day);
    label(20, 53, "   Clr : ");
    value(20, 62, form.cleared);
    label(21, 40, " Check # : ");
    value(21, 51, form.info);
    label(21, 55, " Tax : ");
    value(21, 62, form.taxFlag);
    label(22, 40, " Amount  : ");
    value(22, 51, form.amountText);
    label(23, 40, " Memo    : ");
    value(23, 51, form.memo);
    if (reg.state.entryMode == common::EntryMode::New) DrawToFromLine(reg, true);
}

// Puts the entry mode back to New for whatever comes next and stores a list that still has unsaved
// changes. The loop in RunRegister ends when it next tests leave.
void LeaveRegister(Register& reg) {
    reg.state.entryMode = common::EntryMode::New;
    common::DrawMessagePanel(reg.state);
    ui::ShowList(reg.state.ui);
    StoreTransactionList(reg);
    reg.leave = true;
}

void RunRegister(Register& reg) {
    ui::Toolkit& ui = reg.state.ui;
    bool hintsDrawn = false;
    while (!reg.leave) {
        // Taken before the key is read, so the key is handled in the mode whose hints were on the
        // screen.
        const bool changing = reg.state.entryMode == common::EntryMode::Change;
        if (!hintsDrawn) SetHints(reg);
        hintsDrawn = false;

        const FieldPlace place = PlaceOf(reg.field);
        ui::ReverseColours(ui);
        std::string key;
        int listColumn = reg.field == Field::Amount ? 1 : 0;
        const ui::FieldRule rule = reg.field == Field::Amount ? ui::FieldRule::Amount : ui::FieldRule::Overwrite;
        ui::EditField(ui, place.row, place.column, place.width, key, listColumn, kHelpTopic, rule);
        ui::OrdinaryColours(ui);

        // Esc, Tab, Up, Down and Ins may leave without a valid code, so the user can back out,
        // turn the direction or open the pick list. Other keys, F9 among them, need a code from
        // the catalogue.
        if (reg.field == Field::ToFrom && key != keys::Esc && key != keys::Tab && key != keys::Up &&
            key != keys::Down && key != keys::Ins && !CheckOtherCode(reg))
            continue;  // the key that left an unknown code is dropped
        ui::ClearRefusal(ui);

        if (key == keys::Enter) {
            reg.field = NextOnEnter(reg.field);
        } else if (key == keys::Down) {
            reg.field = NextOnDown(reg.field);
        } else if (key == keys::Up) {
            reg.field = NextOnUp(reg.field);
        } else if (key == keys::Tab) {
            if (reg.field == Field::Date) reg.field = Field::Clr;
            else if (reg.field == Field::Clr) reg.field = Field::Date;
            else if (reg.field == Field::CheckNumber) reg.field = Field::Tax;
            else if (reg.field == Field::Tax) reg.field = Field::CheckNumber;
            else if (reg.field == Field::ToFrom) {
                // Kept in reg.form because the screen text is not read for it; the line is redrawn
                // without the code so that typed characters stay.
                reg.form.direction = reg.form.direction == Direction::To ? Direction::From : Direction::To;
                DrawToFromLine(reg, false);
            }
        } else if (key == keys::Esc) {
            LeaveRegister(reg);
        } else if (key == keys::F1) {
            if (!changing) EditEntry(reg);
        } else if (key == keys::F5) {
            if (changing) DeleteTransaction(reg);
            else Auto(reg);
        } else if (key == keys::F9) {
            if (changing) ChangeTransaction(reg);
            else if (ui::Confirm(ui, "RECORD Transaction entry?", "YES")) RecordTransaction(reg);
        } else if (key == keys::Ins) {
            PickOtherAccount(reg);
        } else if (key == keys::PgUp || key == keys::PgDn || key == keys::Home || key == keys::End) {
            ui::ShowList(ui, key);
            // Paging the list leaves the hints as they are, so the next pass does not draw them
            // again.
            hintsDrawn = true;
        } else if (keys::IsMenuKey(key)) {
            StoreTransactionList(reg);
            // The menu key is handed on as pending, so it still takes effect after the register
            // has closed.
            reg.state.lastKey = key;
            reg.state.keyPending = true;
            LeaveRegister(reg);
        }
    }
}

}  // namespace transactions
