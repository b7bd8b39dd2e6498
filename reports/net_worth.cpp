/*
 * Builds the net worth statement as text lines and puts them in the list window. NetWorthStatement
 * loads the accounts, takes four counts from the key and hands both to NetWorthLines. That calls
 * Group for one kind after another, with a shared index moving on through the table, so the calls
 * must keep the order in which the kinds are loaded.
 */
#include "reports/net_worth.h"

#include "common/entry_points.h"
#include "reports/report_frame.h"
#include "store/account_store.h"
#include "ui/format_amount.h"

namespace reports {

namespace {

constexpr int kNameWidth = 24;
// Two blanks, the 24-column name and four blanks fill these 30 columns, so account amounts line up
// with totals and underlines.
constexpr int kLabelWidth = 30;  // the amounts stand in columns 31-41

const std::string kTitle = "Personal Net Worth";
// This order gives counts[0] to counts[3] their meaning and has to match the order of the Group
// calls.
const std::string kKinds = "BAN,AST,CRC,LIA";

// The amount as shown and the value of what is shown, which is what the totals add.
struct Shown {
    std::string text;
    double value;
};

Shown Show(double amount) {
    return {ui::FitAmount(amount), ui::ShownValue(amount)};
}

std::string Underline() { return std::string(kLabelWidth, ' ') + SingleUnderline(); }
std::string DoubleLine() { return std::string(kLabelWidth, ' ') + DoubleUnderline(); }
std::string Heading(const std::string& name) { return "  " + std::string(3, '\xc4') + " " + name; }
std::string TotalLine(const std::string& label, double total) {
    return FixedWidth("  " + label, kLabelWidth) + Show(total).text;
}

// One group of accounts: its heading, its account lines and its underline; returns the
// total of the amounts as shown.
double Group(std::vector<std::string>& lines, const std::string& heading, const store::AccountTable& table,
             int& index, int count) {
    lines.push_back(Heading(heading));
    double total = 0;
    // The caller's index is left on the first account of the next group: counts of 2, 1, 0 and 3
    // take elements 1-2, 3, none and 4-6. An empty group still gets its heading and underline and
    // returns 0.
    for (int i = 0; i < count; ++i, ++index) {
        const Shown amount = Show(table.firstValues[index]);
        lines.push_back("  " + FixedWidth(table.accountNames[index], kNameWidth) + "    " + amount.text);
        total += amount.value;
    }
    lines.push_back(Underline());
    return total;
}

}  // namespace

std::vector<std::string> NetWorthLines(const std::string& ownerName, const std::string& dateText,
                                       const store::AccountTable& table, const int (&counts)[4]) {
    const std::string blank = ReportLine();
    std::vector<std::string> lines = {ownerName, kTitle, "As of " + dateText, blank, "ASSETS", blank};
    int index = 1;

    const double bank = Group(lines, "Bank Accounts", table, index, counts[0]);
    lines.push_back(TotalLine("Total Bank Accounts", bank));
    lines.push_back(blank);
    const double other = Group(lines, "Other Assets", table, index, counts[1]);
    lines.push_back(TotalLine("Total Other Assets", other));
    lines.push_back(Underline());
    const double assets = bank + other;
    lines.push_back(TotalLine("Total Assets", assets));
    lines.push_back(DoubleLine());
    lines.push_back(blank);

    lines.push_back("LIABILITIES");
    lines.push_back(blank);
    const double cards = Group(lines, "Credit Cards", table, index, counts[2]);
    lines.push_back(TotalLine("Total Credit Cards", cards));
    lines.push_back(blank);
    const double owed = Group(lines, "Other Liabilities", table, index, counts[3]);
    lines.push_back(TotalLine("Total Other Liabilities", owed));
    lines.push_back(Underline());
    const double liabilities = cards + owed;
    lines.push_back(TotalLine("Total Liabilities", liabilities));
    lines.push_back(DoubleLine());
    lines.push_back(blank);
    lines.push_back(blank);

    lines.push_back(TotalLine("NET WORTH", assets - liabilities));
    lines.push_back(DoubleLine());
    return lines;
}

}  // namespace reports

namespace common {

void NetWorthStatement(ProgramState& state) {
    reports::BeginReport(state, ScreenKind::NetWorth, reports::kTitle, reports::SameKind::Keep);

    // KindCount reads the counts from this same string after AccountStore has received it, so the
    // load must come first.
    std::string key = reports::kKinds;
    int count = 0;
    int status = 0;
    store::AccountStore(state.ui, store::StoreMode::CollNtw, key, state.accounts, count, status,
                        state.dataDirectory, state.viewMonthCode);
    int counts[4] = {};
    // The array counts from 0 but KindCount from 1: counts[0] asks for kind 1, BAN.
    for (std::size_t kind = 0; kind < 4; ++kind)
        counts[kind] = store::KindCount(key, static_cast<int>(kind) + 1);

    const auto lines = reports::NetWorthLines(state.ownerName, state.ui.console.DateText(), state.accounts, counts);
    int entry = 0;
    // List entries start at 1, hence the increment before use; afterwards entry equals the number
    // of lines, which FinishReport needs.
    for (const std::string& line : lines) state.ui.list.Line(++entry) = line;
    reports::FinishReport(state, entry);
}

}  // namespace common
