/*
 * Shows an import's lines in a scrolling window, where the user gives them accounts, switches them
 * on or off and has them recorded. Run handles scrolling and recording, and SelectAndEdit takes
 * over while a bar is on the lines. The ImportList holds the lines and makes the changes; ListView
 * keeps only their rendered texts, so RefreshTexts has to follow a change before the row is drawn
 * again. A menu key that ends the screen is put back in the program state for the caller.
 */
#include <algorithm>

#include "common/screen_frame.h"
#include "store/catalogue_list.h"
#include "store/data_paths.h"
#include "transactions/register.h"
#include "transactions/statement_import/import_recording.h"
#include "transactions/statement_import/import_screens.h"
#include "ui/edit_field.h"
#include "ui/format_amount.h"
#include "ui/keys.h"
#include "ui/list_window.h"
#include "ui/pick_list.h"
#include "ui/prompts.h"
#include "ui/text.h"

namespace statement_import {

namespace {

namespace keys = ui::keys;

constexpr int kVisibleRows = 14;
constexpr int kWidth = 78;
constexpr char kOnMark = '\xfb';  // √

// Fits the text to exactly `width` characters: a shorter one is filled with blanks, which wipe
// what stood on the screen there, and a longer one is cut.
std::string Padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// The line of the list window: on mark, day and month, amount, direction, memo, the other
// account's code and name, state.
std::string ListLineOf(const ImportList& list, const ImportLine& line) {
    const StatementLine& from = line.statement;
    std::string text;
    text.reserve(kWidth);
    text += line.on ? kOnMark : ' ';
    text += ' ';
    // The month indexes kMonthCodes through at(), which throws outside the table, so a date that
    // is not possible must take the other branch.
    if (PossibleDate(from.date)) {
        text += static_cast<char>('0' + from.date.day / 10);
        text += static_cast<char>('0' + from.date.day % 10);
        text += ' ';
        text += store::kMonthCodes.at(static_cast<std::size_t>(from.date.month - 1));
    } else {
        text += "?? ???";
    }
    text += ' ';
    if (from.fault == LineFault::NoAmount) text += "          ?";
    else text += ui::FitAmount(line.amount);
    text += line.paying ? " To   " : " From ";
    // The mark takes 2 characters, the date 7, the amount 11 and the direction 6, so the memo
    // starts after 26 and its 24 end at 50. Resizing to a fixed column after each text keeps a
    // short or empty one from shifting those that follow.
    text += from.memo.substr(0, 24);
    text.resize(50, ' ');
    text += ' ';
    text += line.code.substr(0, 2);
    text.resize(53, ' ');
    text += ' ';
    text += list.NameOf(line.code).substr(0, 12);
    text.resize(66, ' ');
    text += ' ';
    text += StateWord(line);
    text.resize(kWidth, ' ');
    return text;
}

// The list window over the import's lines, as ShowList draws listLines: PgUp and PgDn move
// one line, Home and End to either end.
struct ListView {
    std::vector<std::string> texts;
    // The entry on the first row, counted from 1. It stays 1 for an empty list, so Shown then
    // gives 0.
    int top = 1;

    int count() const { return static_cast<int>(texts.size()); }
    // The rows that hold an entry, fewer than kVisibleRows near the end of the list: 20 lines with
    // `top` at 18 give min(14, 3) = 3.
    int Shown() const { return std::min(kVisibleRows, count() - top + 1); }

    void Draw(ui::Toolkit& ui, const std::string& key = {}) {
        ui::OrdinaryColours(ui);
        // End can turn a full window into one with three entries, so every row below them has to
        // be blanked. The other keys uncover one empty row at most, and the loop can stop after
        // blanking it.
        bool drawAll = key == keys::End;
        if (key == keys::PgUp) --top;
        else if (key == keys::PgDn) ++top;
        else if (key == keys::Home) top = 1;
        else if (key == keys::End) top = count();
        // End asks for the last entry and is held back so that three stay in view: 20 lines give a
        // `top` of 18. The next test keeps shorter lists at 1 and stops PgUp at the first entry.
        if (top > count() - 2) top = count() - 2;
        if (count() < 3 || top <= 0) top = 1;
        for (int entry = top; entry < top + kVisibleRows; ++entry) {
            const bool there = entry <= count();
            ui.console.PrintAt(4 + entry - top, 2, there ? texts[static_cast<std::size_t>(entry - 1)] : Padded("", kWidth));
            if (!there && !drawAll) break;
        }
        int position = 1;
        if (count() > 0) {
            // The mark moves over 12 rows in proportion to `top`: entry 10 of 20 gives 10 / 20 *
            // 13 = 6.5, so position 6. A list of one line gives 13, past the last row, and is put
            // back to 1 below.
            const double place = static_cast<double>(top) / count() * 13.0;
            position = place < 1.0 ? 1 : static_cast<int>(place);
        }
        if (position > 12) position = 1;
        int& mark = ui.list.markPosition;
        // The toolkit remembers where the mark was last drawn, so only that cell needs its
        // background back.
        if (position != mark) ui.console.PrintAt(mark + 4, 80, "\xb1");
        ui.console.PrintAt(position + 4, 80, "\xb0");
        mark = position;
    }

    void DrawRow(ui::Toolkit& ui, int bar, bool highlighted) {
        const int entry = top + bar - 1;
        // After a scroll the row that had the bar may lie past the last entry; it is then left as
        // Draw blanked it.
        if (entry < 1 || entry > count()) return;
        if (highlighted) ui::ReverseColours(ui);
        else ui::OrdinaryColours(ui);
        ui.console.PrintAt(bar + 3, 2, texts[static_cast<std::size_t>(entry - 1)]);
        ui::OrdinaryColours(ui);
    }
};

// Holds references to the state, the list and the mapping, so all three must outlive it; the file
// name is copied.
class ListScreen {
public:
    ListScreen(common::ProgramState& state, ImportList& list, const std::optional<CsvMapping>& mapping,
               const std::string& fileName)
        : state_(state), ui_(state.ui), list_(list), mapping_(mapping), fileName_(fileName) {}

    void Run();

private:
    void Redraw();
    void RefreshTexts();
    void DrawSummary();
    void DrawPanel(int index);
    void DrawToFrom(const ImportLine& line);
    void WriteOther(const ImportLine& line);
    // Stay goes back to the list without the bar, Recorded ends the screen with the result left in
    // view, and Left ends it with the window cleared.
    enum class Outcome { Stay, Recorded, Left };
    bool Leave(const std::string& key);
    Outcome SelectAndEdit();
    bool AskToRecord();
    void AssignCode(int index, const std::string& code);

    common::ProgramState& state_;
    ui::Toolkit& ui_;
    ImportList& list_;
    const std::optional<CsvMapping>& mapping_;
    std::string fileName_;
    ListView view_;
};

// Rebuilds all the texts, not just one, because Assign can also change other lines of the same
// payee.
void ListScreen::RefreshTexts() {
    view_.texts.clear();
    for (const ImportLine& line : list_.lines()) view_.texts.push_back(ListLineOf(list_, line));
}

void ListScreen::Redraw() {
    common::ClearListWindow(state_);
    ui::OrdinaryColours(ui_);
    ui_.console.PrintAt(
        2, 2, "  Date        Amount Dir  Memo                     Account         State      ");
    RefreshTexts();
    view_.Draw(ui_);
    common::DrawMessagePanel(state_);
    DrawPanel(-1);
}

void ListScreen::DrawSummary() {
    ui::Console& console = ui_.console;
    const ImportSummary summary = list_.Summary();
    ui::OrdinaryColours(ui_);
    const Statement& statement = list_.statement();
    std::vector<std::string> rows;
    std::string record = "Record " + std::to_string(summary.on) + (summary.on == 1 ? " line" : " lines");
    if (summary.toDelete > 0)
        record = "Record " + std::to_string(summary.on) + ", delete " + std::to_string(summary.toDelete);
    rows.push_back(Padded(record + ", sum", 26) + ui::FitAmount(summary.sum));
    if (statement.closingBalance) {
        // The books after recording, in the statement's terms: a card's balance is what is owed.
        const ImportAccount& account = list_.account();
        // A deletion takes its amount back out: deleting a payment of 30.00 gives 0 - (-30.00) =
        // 30.00. For a card with 200.00 owed in the books, a purchase of 50.00 gives -50.00 -
        // 200.00 = -250.00.
        const double change = summary.sum - summary.deletedSum;
        const double after = account.isCard ? change - account.balance : account.balance + change;
        rows.push_back(Padded("Statement balance", 26) + ui::FitAmount(*statement.closingBalance));
        rows.push_back(Padded("Books after recording", 26) + ui::FitAmount(ui::ShownValue(after)));
    }
    if (summary.toMarkCleared > 0)
        rows.push_back(std::to_string(summary.toMarkCleared) + " in the books to mark cleared");
    if (statement.investment)
        rows.push_back(statement.tradesLeftOut == 0
                           ? std::string("Cash lines only: holdings left out")
                           : "Holdings and " + std::to_string(statement.tradesLeftOut) +
                                 (statement.tradesLeftOut == 1 ? " trade left out" : " trades left out"));
    if (const int left = statement.otherAccountLines; left > 0)
        rows.push_back(left == 1 ? std::string("1 line of another account left out")
                                 : std::to_string(left) + " lines of other accounts left out");
    // Four rows fit, and the order of pushing decides which are seen: the record line, the two
    // balances and the count to mark cleared fill them, and the notes on what was left out then
    // give way. Unused rows are blanked to remove an earlier summary.
    for (int row = 19; row <= 22; ++row) {
        const std::size_t i = static_cast<std::size_t>(row - 19);
        console.PrintAt(row, 2, Padded(i < rows.size() ? rows[i] : std::string{}, 37));
    }
}

// Writes the line's stored code into the very cells that EditField edits, so calling it again
// replaces a typed code that was not taken.
void ListScreen::WriteOther(const ImportLine& line) {
    ui::Console& console = ui_.console;
    ui::ReverseColours(ui_);
    console.PrintAt(24, 51, Padded(line.code, 2));
    ui::OrdinaryColours(ui_);
    console.Print(Padded("  " + list_.NameOf(line.code), 27));
}

// Both branches print 10 characters from column 41, which puts the code at column 51, where the
// edit field is and the typed code is read.
void ListScreen::DrawToFrom(const ImportLine& line) {
    ui::Console& console = ui_.console;
    ui::OrdinaryColours(ui_);
    console.PrintAt(24, 40, " ");
    if (line.paying) {
        ui::ReverseColours(ui_);
        console.Print("To");
        ui::OrdinaryColours(ui_);
        console.Print("/From : ");
    } else {
        console.Print("To/");
        ui::ReverseColours(ui_);
        console.Print("From");
        ui::OrdinaryColours(ui_);
        console.Print(" : ");
    }
    WriteOther(line);
}

// Row 19 names the account; rows 20 to 24 show the line at the bar (index from 0), or the file.
void ListScreen::DrawPanel(int index) {
    ui::Console& console = ui_.console;
    ui::OrdinaryColours(ui_);
    const ImportAccount& account = list_.account();
    console.PrintAt(19, 40, " Account : " + Padded(ui::Trimmed(account.name).substr(0, 18), 18) +
                                ui::FitAmount(account.balance));
    // The values below are printed without padding, so the rows are blanked first or the tail of a
    // longer one would remain. Row 23 on the left holds the state of the line at the bar;
    // DrawSummary does not reach it.
    for (int row = 20; row <= 24; ++row) console.PrintAt(row, 40, std::string(40, ' '));
    console.PrintAt(23, 2, std::string(37, ' '));
    DrawSummary();
    if (index < 0) {
        console.PrintAt(20, 40, " File    : " + fileName_.substr(0, 28));
        return;
    }
    const ImportLine& line = list_.line(index);
    const StatementLine& from = line.statement;
    char dateText[16];
    std::snprintf(dateText, sizeof dateText, "%02d-%02d-%04d", from.date.month, from.date.day, from.date.year);
    // A date or amount the file holds but that cannot be read is shown as the file has it.
    const bool badDate = from.fault == LineFault::BadDate;
    const bool noAmount = from.fault == LineFault::NoAmount;
    console.PrintAt(20, 40, " Date    : " + (badDate ? from.written.substr(0, 28) : std::string(dateText)));
    console.PrintAt(21, 40, " Check # : " + from.checkNumber);
    console.PrintAt(22, 40, " Amount  : " + (noAmount ? from.written.substr(0, 28) : ui::FitAmount(line.amount)));
    console.PrintAt(23, 40, " Memo    : " + line.statement.memo);
    console.PrintAt(23, 2, Padded("State: " + StateText(line), 37));
    DrawToFrom(line);
}

// Tells whether the key ends the screen. A menu key is also stored as pending, so that it can
// still be acted on after the screen has closed; Esc is used up here.
bool ListScreen::Leave(const std::string& key) {
    if (key == keys::Esc) return true;
    if (!keys::IsMenuKey(key)) return false;
    state_.lastKey = key;
    state_.keyPending = true;
    return true;
}

// A code picked from the catalogue comes here without CheckCode, so the answer of Assign itself
// has to be handled, by a message or a tone.
void ListScreen::AssignCode(int index, const std::string& code) {
    switch (list_.Assign(index, code)) {
    case ImportList::Change::Done: RefreshTexts(); return;
    case ImportList::Change::InvalidTransaction: ui::ShowRefusal(ui_, "INVALID TRANSACTION"); return;
    default: ui_.console.Tone(349, 0.7); return;
    }
}

// Returns true only once the import is recorded. With nothing to do, a question not confirmed or a
// full month it returns false, and the caller carries on with the same list.
bool ListScreen::AskToRecord() {
    const ImportSummary summary = list_.Summary();
    if (summary.on == 0 && summary.toMarkCleared == 0 && summary.toDelete == 0) {
        ui::ShowRefusal(ui_, "Nothing to record");
        return false;
    }
    std::string question =
        summary.on == 1 ? "Record 1 transaction" : "Record " + std::to_string(summary.on) + " transactions";
    if (summary.toDelete > 0) question += ", delete " + std::to_string(summary.toDelete);
    if (summary.on == 0 && summary.toDelete > 0)
        question = summary.toDelete == 1 ? "Delete 1 transaction" : "Delete " + std::to_string(summary.toDelete) + " transactions";
    question += "?";
    // The question takes rows 19 and 20 of the summary.
    ui::OrdinaryColours(ui_);
    for (int row = 19; row <= 20; ++row) ui_.console.PrintAt(row, 2, std::string(37, ' '));
    if (!ui::Confirm(ui_, question, "YES")) return false;
    RecordedImport recorded;
    try {
        recorded = RecordImport(state_, list_, mapping_);
    } catch (const MonthFull& full) {
        ui::ShowRefusal(ui_, "Month " + std::string(store::kMonthCodes.at(static_cast<std::size_t>(full.month - 1))) +
                                  " is full: nothing recorded");
        return false;
    }
    // The transaction list is drawn before the counts, which are printed over the message panel
    // and stay in view because Run then returns without clearing.
    transactions::ShowTransactionList(state_);
    common::DrawMessagePanel(state_);
    ui::HighlightColours(ui_);
    ui_.console.PrintAt(19, 2, std::to_string(recorded.recorded) +
                                   (recorded.recorded == 1 ? " transaction recorded" : " transactions recorded"));
    int row = 20;
    if (recorded.deleted > 0)
        ui_.console.PrintAt(row++, 2, std::to_string(recorded.deleted) +
                                          (recorded.deleted == 1 ? " transaction deleted" : " transactions deleted"));
    if (recorded.markedCleared > 0)
        ui_.console.PrintAt(row, 2, std::to_string(recorded.markedCleared) + " in the books marked cleared");
    ui::OrdinaryColours(ui_);
    return true;
}

// The bar over the list: the line's code typed or taken from the catalogue, F5 to switch it
// on and off.
ListScreen::Outcome ListScreen::SelectAndEdit() {
    int bar = 1;
    int previous = 1;
    ui_.console.Tone(1397, 0.9);
    for (;;) {
        // Going up from the first row gives 0 and wraps to the last row in use. Going down past
        // that row, or scrolling until the bar's row is empty, puts the bar on the first.
        if (bar < 1) bar = view_.Shown();
        if (bar < 1 || bar > kVisibleRows || bar > view_.Shown()) bar = 1;
        // `top` and `bar` count from 1 and the index from 0: `top` 5 and `bar` 3 give index 6, the
        // seventh line.
        const int index = view_.top + bar - 2;
        view_.DrawRow(ui_, previous, false);
        view_.DrawRow(ui_, bar, true);
        DrawPanel(index);
        ui_.hints = {"", "ON/OFF", "RECORD"};
        ui::ShowHints(ui_);

        ui::ReverseColours(ui_);
        std::string key;
        int listColumn = 0;
        ui::EditField(ui_, 24, 51, 2, key, listColumn, kHelpTopic);
        ui::OrdinaryColours(ui_);
        ui::ClearRefusal(ui_);
        const ImportLine& line = list_.line(index);
        // DrawPanel has put the line's code in these two cells and the field is edited on the
        // screen itself, so the typed code is read back from there.
        const std::string typed = ui::UpperCased(ui_.console.TextAt(24, 51, 2));
        const bool moving = key == keys::Up || key == keys::Down || key == keys::PgUp || key == keys::PgDn ||
                            key == keys::Home || key == keys::End;
        // Enter, F5 and F9 are not among these keys, so a code typed just before them is assigned
        // first and counts for the switching or the recording.
        if (key == keys::Esc || keys::IsMenuKey(key) || key == keys::Ins || moving) {
            WriteOther(line);  // a code half typed is dropped
        } else if (typed != Padded(line.code, 2)) {
            // The typed code is taken when the field is left, as in the register.
            const ImportList::Change change = list_.CheckCode(typed, line.paying);
            if (change == ImportList::Change::Done) {
                AssignCode(index, typed);
            } else {
                if (change == ImportList::Change::InvalidTransaction) ui::ShowRefusal(ui_, "INVALID TRANSACTION");
                else ui_.console.Tone(349, 0.7);
                WriteOther(line);
                // The key is not acted on and the bar stays, so a code that cannot be used never
                // leads on to switching or recording.
                continue;
            }
        }
        previous = bar;
        if (key == keys::Up) {
            --bar;
        } else if (key == keys::Down || key == keys::Enter) {
            ++bar;
        } else if (moving) {
            view_.Draw(ui_, key);
        } else if (key == keys::F5) {
            switch (list_.Toggle(index)) {
            case ImportList::Change::Done:
                RefreshTexts();
                // The bar steps on, so that pressing F5 repeatedly works down the lines.
                ++bar;
                break;
            case ImportList::Change::NoCode: ui::ShowRefusal(ui_, "Give the account's code first"); break;
            case ImportList::Change::MonthFull: ui::ShowRefusal(ui_, "Month is full: 380 transactions"); break;
            default: ui_.console.Tone(349, 0.7); break;
            }
        } else if (key == keys::Ins) {
            store::CatalogueList& catalogue = state_.catalogue;
            if (catalogue.count == 0) store::LoadCatalogueList(ui_, catalogue, state_.dataDirectory);
            std::vector<std::string> items = catalogue.entries;
            if (items.empty()) {
                ui_.console.Tone(349, 0.7);
                continue;
            }
            int column = 51;
            // The last pick may lie outside the entries, hence the clamp. It gives at least 1, so
            // a `choice` of 0 after PickList means that nothing was picked, and the remembered
            // pick is kept.
            int choice = std::clamp(catalogue.pick, 1, static_cast<int>(items.size()));
            ui::PickList(ui_, items, column, choice);
            if (choice == 0) continue;
            catalogue.pick = choice;
            AssignCode(index, catalogue.Entry(choice).substr(0, 2));
        } else if (key == keys::F9) {
            if (AskToRecord()) return Outcome::Recorded;
        } else if (key == keys::Esc) {
            view_.DrawRow(ui_, bar, false);
            return Outcome::Stay;
        } else if (Leave(key)) {
            return Outcome::Left;
        }
        view_.DrawRow(ui_, previous, false);
    }
}

void ListScreen::Run() {
    Redraw();
    for (;;) {
        // After editing, the panel still shows the line the bar was on; this puts the file name
        // back.
        DrawPanel(-1);
        ui_.hints = {"EDIT", "", "RECORD"};
        ui::ShowHints(ui_);
        const std::string key = ui::WaitForKey(ui_, kHelpTopic);
        ui::ClearRefusal(ui_);
        if (key == keys::F1) {
            if (view_.count() == 0) {
                ui_.console.Tone(349, 0.7);
                continue;
            }
            const Outcome outcome = SelectAndEdit();
            // Returns past the clearing at the end, which would wipe the transaction list and the
            // counts just shown.
            if (outcome == Outcome::Recorded) return;
            if (outcome == Outcome::Left) break;
        } else if (key == keys::F9) {
            if (AskToRecord()) return;
        } else if (key == keys::PgUp || key == keys::PgDn || key == keys::Home || key == keys::End) {
            view_.Draw(ui_, key);
        } else if (Leave(key)) {
            break;
        }
    }
    // Nothing recorded: the window keeps nothing of the import.
    common::ClearListWindow(state_);
    common::DrawMessagePanel(state_);
}


}  // namespace

void RunImportList(common::ProgramState& state, ImportList& list, const std::optional<CsvMapping>& mapping,
                   const std::string& fileName) {
    ListScreen(state, list, mapping, fileName).Run();
}

}  // namespace statement_import
