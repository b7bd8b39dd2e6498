/*
 * Projects the cash of one bank account over up to four months and shows it as a statement in the
 * list window. CashBudget asks for the cash account and one or more income categories, then hands
 * the account's balance and the chosen codes to ShowCashBudget. There the viewed month's accounts
 * fix the lines once, through Layout, and AddMonth appends one column per month, each starting
 * from the ending balance of the month before. The prompts share state.accounts and the list
 * buffer, so what a later step needs is copied out before the next load.
 */
#include "budgets/cash_budget.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "common/entry_points.h"
#include "common/screen_frame.h"
#include "reports/report_frame.h"
#include "store/account_store.h"
#include "store/data_paths.h"
#include "ui/format_amount.h"
#include "ui/list_window.h"
#include "ui/pick_list.h"
#include "ui/prompts.h"

namespace budgets {

namespace {

constexpr int kRefusalHertz = 349;
constexpr double kToneTicks = 0.7;
constexpr int kPickColumn = 27;
constexpr int kNameWidth = 24;
constexpr int kLabelWidth = 26;  // the first month's amounts in entry columns 27-37
constexpr int kChoiceLines = 7;  // the list lines above the chosen income categories
// Lines of the statement besides the income and outflow lines.
constexpr int kFixedLines = 19;
// The order matters: kIncome to kLiability are positions in this text, and MonthBudgets reads its
// counts in the same order.
const char* const kBudgetKinds = "INC,BAN,EXP,CRC,LIA";

constexpr const char* kCashAccountText[] = {"Select Cash Account. The Cash Account", "is the Bank Account which will ",
                                            "provide for the source of cash", "Outflows. "};
constexpr const char* kInflowText[] = {"Select Account for Sources of Cash", "Inflows. This is usually the account ",
                                       "which provides for the regular ", "monthly income."};

std::string RightAligned(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string MonthName(int month) { return std::string(store::kMonthNames.at(static_cast<std::size_t>(month - 1))); }
std::string MonthCode(int month) { return std::string(store::kMonthCodes.at(static_cast<std::size_t>(month - 1))); }

// N comes from the array itself, so a text can gain or lose a line without a count to keep in
// step.
template <std::size_t N>
void WritePanelText(common::ProgramState& state, const char* const (&text)[N]) {
    ui::OrdinaryColours(state.ui);
    for (std::size_t i = 0; i < N; ++i) state.ui.console.PrintAt(19 + static_cast<int>(i), 2, text[i]);
}

// What a statement line shows in each month's column.
enum class Column {
    None,        // a text line without amounts
    Beginning,   // cashBalance
    Inflow,      // the budget of an income category
    Available,   // inflowTotal + cashBalance
    Outflow,     // the budget, or minus it for credit cards and liabilities
    TotalOut,    // outflowTotal
    Ending,      // cashBalance - outflowTotal + inflowTotal
    Rule,        // single underline
    DoubleRule,  // double underline
};

struct Line {
    Line(std::string label, Column shows = Column::None, std::string account = {}, double factor = 1)
        : text(std::move(label)), column(shows), code(std::move(account)), sign(factor) {}
    std::string text;  // the label, then each month's column
    Column column;
    std::string code;  // Inflow, Outflow: the account
    double sign;       // Outflow: -1 for credit cards and liabilities
};

// One month's budgets by account code, loaded with kBudgetKinds.
class MonthBudgets {
public:
    // The kinds go in through key, and the same key is then read for the number of accounts of
    // each kind, so the constant is first copied into a string.
    MonthBudgets(common::ProgramState& state, int month) {
        std::string key = kBudgetKinds;
        int status = 0;
        store::AccountStore(state.ui, store::StoreMode::CollBud, key, table_, count_, status, state.dataDirectory,
                            MonthCode(month));
        for (std::size_t kind = 0; kind < kinds_.size(); ++kind)
            kinds_[kind] = store::KindCount(key, static_cast<int>(kind) + 1);
    }

    // The accounts of kind `kind` (its place in kBudgetKinds) are entries first..last.
    int First(std::size_t kind) const {
        // Entries count from 1 and stand grouped by kind, so a kind starts after the counts of
        // those before it: with 3 income and 2 bank accounts, the banks are entries 4 to 5 and
        // expenses start at 6.
        int first = 1;
        for (std::size_t k = 0; k < kind; ++k) first += kinds_[k];
        return first;
    }
    // A kind without accounts gets a last entry one below its first, so loops over it do not run.
    // The cap keeps the range within the entries loaded.
    int Last(std::size_t kind) const { return std::min(First(kind) + kinds_[kind] - 1, count_); }

    const store::AccountTable& Table() const { return table_; }

    // An account that this month does not hold has no budget in it.
    double Budget(const std::string& code) const {
        // The search goes by code because an account may stand at a different entry in another
        // month's file. secondValues holds the budgets in this load.
        for (int i = 1; i <= count_; ++i)
            if (table_.accountCodes[i] == code) return table_.secondValues[i];
        return 0;
    }

private:
    store::AccountTable table_;
    int count_ = 0;
    std::array<int, 5> kinds_{};
};

constexpr std::size_t kIncome = 0, kBank = 1, kExpense = 2, kCard = 3, kLiability = 4;

// Pads to 26 characters, the same as the two blanks and 24-character name of an account line, so
// that amounts start in column 27 on both.
std::string Label(const std::string& text) { return reports::FixedWidth(text, kLabelWidth); }

// The lines of the viewed month's statement, before any amount is filled in.
std::vector<Line> Layout(const std::string& ownerName, const std::string& endedText, const MonthBudgets& first,
                         const std::vector<std::string>& inflowCodes) {
    const std::string blank = reports::ReportLine();
    const store::AccountTable& table = first.Table();
    std::vector<Line> lines = {{ownerName},
                               {endedText},
                               {blank},
                               {Label("Beginning Cash Balance"), Column::Beginning},
                               {blank},
                               {"Expected Cash Inflows   "},
                               {blank}};
    // Each chosen category once, in the order of the month file; a repeat leaves its line empty.
    std::size_t listed = 0;
    for (int i = first.First(kIncome); i <= first.Last(kIncome); ++i) {
        const std::string& code = table.accountCodes[i];
        if (std::find(inflowCodes.begin(), inflowCodes.end(), code) == inflowCodes.end()) continue;
        lines.push_back({"  " + reports::FixedWidth(table.accountNames[i], kNameWidth), Column::Inflow, code});
        ++listed;
    }
    // Picking SA, SA and IT gives two category lines and one blank, so the choices still take
    // three lines. A chosen code that the viewed month does not list also ends as a blank.
    for (; listed < inflowCodes.size(); ++listed) lines.push_back({blank});
    lines.push_back({Label(""), Column::Rule});
    lines.push_back({Label("Cash Available for Needs"), Column::Available});
    lines.push_back({Label(""), Column::Rule});
    lines.push_back({blank});
    lines.push_back({"Expected Cash Outflows"});
    lines.push_back({blank});
    // These lines come before the total lines because AddMonth sums while it walks down the list;
    // a total placed higher would miss the amounts below it.
    for (const std::size_t kind : {kBank, kExpense, kCard, kLiability}) {
        const double sign = kind == kCard || kind == kLiability ? -1 : 1;
        for (int i = first.First(kind); i <= first.Last(kind); ++i)
            lines.push_back({"  " + reports::FixedWidth(table.accountNames[i], kNameWidth), Column::Outflow, table.accountCodes[i],
                             sign});
    }
    lines.push_back({Label(""), Column::Rule});
    lines.push_back({Label("Total Cash Outflows"), Column::TotalOut});
    lines.push_back({Label(""), Column::Rule});
    lines.push_back({blank});
    lines.push_back({Label("Ending Cash Balance"), Column::Ending});
    lines.push_back({Label(""), Column::DoubleRule});
    // Besides category and account lines this makes 7 lines at the top, 6 in the middle and 6 at
    // the end: the 19 of kFixedLines, on which CashBudget's limit on choices rests.
    return lines;
}

// Appends one month's column to every amount line; totals add the amounts as shown.
// Returns the ending balance as shown, the next month's cashBalance.
double AddMonth(std::vector<Line>& lines, const MonthBudgets& month, double cashBalance, bool firstMonth) {
    const std::string gap = firstMonth ? "" : "  ";
    double inflowTotal = 0;
    double outflowTotal = 0;
    double ending = 0;
    // A break in the switch leads on to the append below it, while continue goes straight to the
    // next line. With a balance of 1,000, inflows of 5,200 and outflows of 4,000, Available shows
    // 6,200 and Ending 2,200.
    for (Line& line : lines) {
        double amount = 0;
        switch (line.column) {
        case Column::None:
            continue;
        case Column::Rule:
            line.text += gap + reports::SingleUnderline();
            continue;
        case Column::DoubleRule:
            line.text += gap + reports::DoubleUnderline();
            continue;
        case Column::Beginning:
            amount = cashBalance;
            break;
        case Column::Inflow:
            amount = ui::ShownValue(month.Budget(line.code));
            inflowTotal += amount;
            break;
        case Column::Available:
            amount = inflowTotal + cashBalance;
            break;
        case Column::Outflow:
            // Card and liability budgets change sign before they are summed: a budget of -300 on a
            // card counts as an outflow of 300, while a positive one lowers the total.
            amount = ui::ShownValue(line.sign * month.Budget(line.code));
            outflowTotal += amount;
            break;
        case Column::TotalOut:
            amount = outflowTotal;
            break;
        case Column::Ending:
            ending = ui::ShownValue(cashBalance - outflowTotal + inflowTotal);
            amount = ending;
            break;
        }
        // Available and TotalOut are plain sums up to here and get their shown value now; the
        // other amounts have been through ShownValue already.
        line.text += gap + ui::FitAmount(ui::ShownValue(amount));
    }
    return ending;
}

}  // namespace

void ShowCashBudget(common::ProgramState& state, double cashBalance, const std::vector<std::string>& inflowCodes,
                    int months) {
    const int firstMonth = state.viewMonth;
    // December ends the statement: from November, four months would reach 14 and are cut to 12,
    // which leaves two columns. A months value outside 1 to 4 is pulled to the nearer end.
    const int lastMonth = std::min(firstMonth + std::clamp(months, 1, 4) - 1, 12);
    // Eleven letters and blanks plus 13 more blanks make 24, and each month adds two blanks and 11
    // characters, so the first name ends in column 37, like the amounts below it.
    std::string title = "Cash Budget" + std::string(13, ' ');
    for (int month = firstMonth; month <= lastMonth; ++month) title += "  " + RightAligned(MonthName(month), 11);
    title += " ";
    reports::BeginReport(state, common::ScreenKind::Nothing, title);

    // Serves twice: its accounts decide the lines, and its budgets fill the first column. An
    // account found only in a later month gets no line.
    const MonthBudgets viewed(state, firstMonth);
    const std::string dateText = state.ui.console.DateText();
    const std::string year = dateText.substr(dateText.size() >= 4 ? dateText.size() - 4 : 0);
    std::vector<Line> lines =
        Layout(state.ownerName, "For the Month Ended " + MonthName(lastMonth) + " " + year, viewed, inflowCodes);
    cashBalance = AddMonth(lines, viewed, ui::ShownValue(cashBalance), true);
    // Each ending balance replaces cashBalance and opens the next month, so the months have to be
    // added in calendar order.
    for (int month = firstMonth + 1; month <= lastMonth; ++month)
        cashBalance = AddMonth(lines, MonthBudgets(state, month), cashBalance, false);

    const int count = std::min(static_cast<int>(lines.size()), ui::ListBuffer::kSize);
    for (int entry = 1; entry <= count; ++entry)
        state.ui.list.Line(entry) = lines[static_cast<std::size_t>(entry - 1)].text;
    reports::FinishReport(state, count);
}

}  // namespace budgets

namespace common {

void CashBudget(ProgramState& state) {
    state.screenKind = ScreenKind::Nothing;
    ClearListWindow(state);
    ui::ListBuffer& list = state.ui.list;
    const std::string blank = reports::ReportLine();

    std::string key = "BAN";
    int count = 0;
    int status = 0;
    store::AccountStore(state.ui, store::StoreMode::Collect, key, state.accounts, count, status, state.dataDirectory,
                        state.viewMonthCode);
    // A pick list needs a line to offer.
    if (count == 0) return state.ui.console.Tone(budgets::kRefusalHertz, budgets::kToneTicks);
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back(state.accounts.accountNames[i]);
    budgets::WritePanelText(state, budgets::kCashAccountText);
    int column = budgets::kPickColumn;
    int choice = 1;
    ui::PickList(state.ui, names, column, choice);
    if (choice == 0) return;
    const double cashBalance = state.accounts.firstValues[choice];

    const std::vector<std::string> header = {blank, "Account for Cash Outflows", blank,
                                             "  " + state.accounts.accountNames[choice], blank,
                                             "Accounts for Cash Inflows", blank};
    for (std::size_t i = 0; i < header.size(); ++i) list.Line(static_cast<int>(i) + 1) = header[i];
    list.count = budgets::kChoiceLines;
    ui::ShowList(state.ui);
    state.catalogue.count = 0;
    DrawMessagePanel(state);

    key = "INC";
    store::AccountStore(state.ui, store::StoreMode::Collect, key, state.accounts, count, status, state.dataDirectory,
                        state.viewMonthCode);
    if (count == 0) return state.ui.console.Tone(budgets::kRefusalHertz, budgets::kToneTicks);
    std::vector<std::string> incomeNames, incomeCodes;
    for (int i = 1; i <= count; ++i) {
        incomeNames.push_back(state.accounts.accountNames[i]);
        incomeCodes.push_back(state.accounts.accountCodes[i]);
    }

    // The statement must still fit the list buffer beside every other account.
    const int mostInflows = ui::ListBuffer::kSize - budgets::kFixedLines - store::AccountTable::kSize;
    std::vector<std::string> inflowCodes;
    // The loop ends in three ways: leaving the list without a pick drops everything chosen so far,
    // reaching the limit goes on to the statement without asking, and declining another source
    // goes on as well. The statement therefore has at least one category.
    for (;;) {
        DrawMessagePanel(state);
        budgets::WritePanelText(state, budgets::kInflowText);
        std::vector<std::string> items = incomeNames;
        column = budgets::kPickColumn;
        choice = 1;
        ui::PickList(state.ui, items, column, choice);
        if (choice == 0) return;
        const std::size_t picked = static_cast<std::size_t>(choice - 1);
        inflowCodes.push_back(incomeCodes[picked]);
        list.count = budgets::kChoiceLines + static_cast<int>(inflowCodes.size());
        list.Line(list.count) = "  " + incomeNames[picked];
        ui::ShowList(state.ui);
        DrawMessagePanel(state);
        if (static_cast<int>(inflowCodes.size()) >= mostInflows) break;
        if (!ui::Confirm(state.ui, "Other Sources of Cash Inflows?", "YES")) break;
    }
    budgets::ShowCashBudget(state, cashBalance, inflowCodes);
}

}  // namespace common
