#include "transactions/find_transactions.h"

#include <cmath>
#include <string>

#include "common/menu_bar.h"
#include "common/screen_frame.h"
#include "reports/report_frame.h"
#include "transactions/register.h"
#include "transactions/transaction_search.h"
#include "ui/edit_field.h"
#include "ui/format_amount.h"
#include "ui/keys.h"
#include "ui/list_window.h"
#include "ui/number_text.h"
#include "ui/prompts.h"
#include "ui/text.h"

namespace transactions {

namespace {

namespace keys = ui::keys;

constexpr int kHelpTopic = 23;
constexpr int kTextRow = 20;
constexpr int kAmountRow = 21;
constexpr int kFieldColumn = 51;
constexpr int kTextWidth = 24;  // a memo's length
constexpr int kAmountWidth = 11;
// The found lines leave room for the blank line and the summary after them.
constexpr int kMostListed = ui::ListBuffer::kSize - 2;

void DrawForm(ui::Toolkit& ui) {
    ui::Console& console = ui.console;
    ui::HighlightColours(ui);
    console.PrintAt(19, 2, "Find in every month and account:");
    ui::OrdinaryColours(ui);
    console.PrintAt(20, 2, "a text of the memo or Check #,");
    console.PrintAt(21, 2, "or an amount.");
    console.PrintAt(kTextRow, 40, " Text    : ");
    console.PrintAt(kAmountRow, 40, " Amount  : ");
    ui::ReverseColours(ui);
    console.PrintAt(kTextRow, kFieldColumn, std::string(kTextWidth, ' '));
    console.PrintAt(kAmountRow, kFieldColumn, std::string(kAmountWidth, ' '));
    ui::OrdinaryColours(ui);
    ui.hints = {"", "", "FIND"};
    ui::ShowHints(ui);
}

std::string CountAndSum(const FoundTransactions& found) {
    if (found.count == 0) return "Nothing found";
    return std::to_string(found.count) + " found, sum " + ui::Trimmed(ui::FormatAmount(found.sum));
}

// Said when more are found than the list holds.
std::string Listed(int listed) { return "the first " + std::to_string(listed) + " are listed"; }

// The list from entry 1, `top` first on row 4; the summary also in the message panel, since
// it stands below the window's rows when much is found.
void BuildFoundList(common::ProgramState& state, int top) {
    ui::Toolkit& ui = state.ui;
    const SearchTerms terms = SearchTerms::Of(state.findText, state.findAmount);
    reports::BeginReport(state, common::ScreenKind::FoundTransactions, FoundHeading());
    const FoundTransactions found = SearchYear(ui, state.dataDirectory, terms, kMostListed);
    ui::ListBuffer& list = ui.list;
    int count = 0;
    for (const std::string& line : found.lines) list.Line(++count) = line;
    const int listed = count;
    std::string summary = CountAndSum(found);
    if (listed < found.count) summary += "; only " + Listed(listed);
    if (count > 0) list.Line(++count) = reports::ReportLine();
    list.Line(++count) = reports::ReportLine("    " + summary);
    list.top = top;
    reports::FinishReport(state, count);

    ui::OrdinaryColours(ui);
    ui.console.PrintAt(19, 2, CountAndSum(found).substr(0, 37));
    if (listed < found.count) {
        ui::HighlightColours(ui);
        ui.console.PrintAt(20, 2, "Only " + Listed(listed) + ".");
        ui::OrdinaryColours(ui);
    }
}

// The number of the found transaction in its month's list, which the list window holds;
// 0 when it is no longer there as it was found.
int LineInMonth(const ui::ListBuffer& list, const FoundPlace& place) {
    if (place.number <= list.count && list.Line(place.number) == place.registerLine) return place.number;
    for (int line = 1; line <= list.count; ++line)
        if (list.Line(line) == place.registerLine) return line;
    return 0;
}

}  // namespace

void FindTransactions(common::ProgramState& state) {
    ui::Toolkit& ui = state.ui;
    ui::Console& console = ui.console;
    common::DrawMessagePanel(state);
    DrawForm(ui);
    int row = kTextRow;
    for (;;) {
        ui::ReverseColours(ui);
        const std::string key =
            ui::EditField(ui, row, kFieldColumn, row == kTextRow ? kTextWidth : kAmountWidth, kHelpTopic);
        ui::OrdinaryColours(ui);
        ui::ClearRefusal(ui);
        if (key == keys::Esc) {
            common::DrawMessagePanel(state);
            ui::ShowList(ui);
            return;
        }
        if (keys::IsMenuKey(key)) {
            state.lastKey = key;
            state.keyPending = true;
            common::DrawMessagePanel(state);
            return;
        }
        if (key == keys::Up || key == keys::Down || key == keys::Enter) {
            row = row == kTextRow ? kAmountRow : kTextRow;
        } else if (key == keys::F9) {
            const std::string text = console.TextAt(kTextRow, kFieldColumn, kTextWidth);
            const std::string amountText = console.TextAt(kAmountRow, kFieldColumn, kAmountWidth);
            if (!ui::Trimmed(amountText).empty() && ui::ShownValue(std::fabs(ui::ReadNumber(amountText))) == 0) {
                console.Tone(349, 0.7);
                ui::ShowRefusal(ui, "INVALID AMOUNT");
                row = kAmountRow;
                continue;
            }
            if (SearchTerms::Of(text, amountText).empty()) {
                // Every memo holds an empty text: a blank one would list the whole year.
                console.Tone(349, 0.7);
                ui::ShowRefusal(ui, "Nothing to find: the text is blank");
                row = kTextRow;
                continue;
            }
            state.findText = ui::Trimmed(text);
            state.findAmount = ui::Trimmed(amountText);
            common::DrawMessagePanel(state);
            ShowFoundTransactions(state);
            return;
        }
    }
}

void ShowFoundTransactions(common::ProgramState& state) { BuildFoundList(state, 1); }

void EditFoundTransaction(common::ProgramState& state) {
    ui::Toolkit& ui = state.ui;
    int line = 0;
    if (!SelectLine(state, line)) return;
    state.entryMode = common::EntryMode::New;
    const FoundPlace place = PlaceOfFound(ui.list.Line(line));
    if (place.month == 0) {  // the summary, or the blank line above it
        ui::ShowList(ui);
        ui.console.Tone(349, 0.7);
        return;
    }
    if (place.month > common::CurrentMonth(state)) {
        // The register posts from a transaction's month up to the current one.
        ui::ShowList(ui);
        ui::ShowRefusal(ui, "After the current month: cannot change");
        return;
    }
    // The register records into the viewed month, so the transaction's month is viewed
    // while it is open; the found list itself is the same whichever month is viewed. A
    // failure that abandons the register leaves that month viewed with its own list shown,
    // so that what the window shows is what F1 would change.
    const int viewed = state.viewMonth;
    const int top = ui.list.top;
    common::SetViewMonth(state, place.month);
    ShowTransactionList(state);
    const int number = LineInMonth(ui.list, place);
    if (number > 0) EditListedTransaction(state, number);
    common::SetViewMonth(state, viewed);
    BuildFoundList(state, top);
    if (number == 0) ui::ShowRefusal(ui, "Changed since it was found");
}

}  // namespace transactions
