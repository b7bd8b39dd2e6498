/*
 * Checks what LoadChartData puts into a chart: title, month labels, data series, legends and the
 * bars-per-month setting. Each test builds a ChartBooks, writes month files with WriteKind, sets
 * the charted months and calls Load, which passes tables, settings and data on by reference. That
 * state lives as long as the ChartBooks, so a later Load in the same test sees the account tables
 * and the bar count left by earlier ones. Several tests are about just that carry-over, and there
 * the order of writes and loads matters. Row 24 of the screen serves as evidence of whether a
 * kind's files were read.
 */
#include "graph/program/chart_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/graph/chart_loader_fixture.h"
#include "ui/dos_error.h"

namespace graph {
namespace {

using chart_tests::ChartBooks;
using chart_tests::Charted;
using testing_support::kMonths;
using testing_support::WriteKind;
using Values = std::vector<double>;

// Two accounts of each kind, account j of `kind` charting base + step * month + j.
void WriteYearOfKinds() {
    // One account kind's file code and the numbers its amounts are built from.
    struct Kind {
        const char* code;
        double base, step;
    };
    // The bases lie far apart, so a sum that takes in a wrong kind or leaves one out cannot match.
    // April's bank accounts hold 1000 + 10 * 4 + 1 = 1041 and 1042, together 2083.
    const Kind kinds[] = {{"BAN", 1000, 10}, {"AST", 2000, 20}, {"LIA", 300, 3},
                          {"CRC", 40, 1},    {"EXP", 500, 5},   {"INC", 700, 7}};
    // All twelve months are written though few are charted, because the loader takes the number of
    // accounts from December's file.
    for (const Kind& kind : kinds)
        for (int m = 1; m <= 12; ++m) {
            std::vector<store::MonthAccount> accounts;
            // Account codes are the kind's first letter and j, such as B1 and B2 for BAN.
            for (int j = 1; j <= 2; ++j)
                accounts.push_back(Charted(kind.code, std::string(1, kind.code[0]) + std::to_string(j),
                                           kind.base + kind.step * m + j));
            WriteKind(kMonths.at(static_cast<std::size_t>(m - 1)), kind.code, accounts);
        }
}

// With months 4 to 6 charted, April's net worth is 2083 bank + 4163 assets - 91 cards - 627
// liabilities = 5528. Net income is 1459 - 1043 = 416 in April, and its second series adds up
// month by month: 416, 416 + 420 = 836, 836 + 424 = 1260.
TEST(CategoryCharts, SumTheirKindsOverTheMonthsCharted) {
    struct Case {
        ChartCategory category;
        const char* title;
        Values series1;
        Values series2;  // empty: not computed
    };
    const Case cases[] = {
        {ChartCategory::NET_WORTH, "NET WORTH", {5528, 5580, 5632}, {}},
        {ChartCategory::NET_INCOME, "NET INCOME", {416, 420, 424}, {416, 836, 1260}},
        {ChartCategory::BANK_ACCOUNTS, "BANK ACCOUNTS", {2083, 2103, 2123}, {}},
        {ChartCategory::OTHER_ASSETS, "OTHER ASSETS", {4163, 4203, 4243}, {}},
        {ChartCategory::TOTAL_ASSETS, "TOTAL ASSETS", {6246, 6306, 6366}, {}},
        {ChartCategory::CREDIT_CARDS, "CREDIT CARDS", {91, 93, 95}, {}},
        {ChartCategory::OTHER_LIABILITIES, "LIABILITIES", {627, 633, 639}, {}},
        {ChartCategory::TOTAL_LIABILITIES, "TOTAL LIABILITIES", {718, 726, 734}, {}},
        {ChartCategory::TOTAL_INCOME, "INCOME", {1459, 1473, 1487}, {1459, 2932, 4419}},
        {ChartCategory::TOTAL_EXPENSE, "EXPENSES", {1043, 1053, 1063}, {1043, 2096, 3159}},
    };
    // The ChartBooks comes before the month files, as its constructor makes the data directory. It
    // is shared by the cases below, so later categories are summed from tables that earlier ones
    // may already have filled.
    ChartBooks books;
    WriteYearOfKinds();
    books.settings.startMonth = 4;
    books.settings.endMonth = 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // A series the chart does not compute keeps what was there.
        books.data.values.at(1).fill(-1);
        books.Load(c.category);
        EXPECT_EQ(books.data.title, c.title);
        EXPECT_EQ(books.data.pointCount, 3);
        EXPECT_EQ(books.Labels(), (std::vector<std::string>{"Apr", "May", "Jun"}));
        EXPECT_EQ(books.Series(1), c.series1);
        // An empty series2 in the case stands for three untouched points, still at the -1 filled
        // in before the load.
        EXPECT_EQ(books.Series(2), c.series2.empty() ? Values(3, -1) : c.series2);
    }
}

// The year-to-date series starts at the first charted month, not in January. March gives 500 - 300
// = 200 and April 200 - 400 = -200, so the running total goes 200, then 0.
TEST(CategoryCharts, NetIncomeRunsFromTheFirstMonthCharted) {
    ChartBooks books;
    for (int m = 1; m <= 12; ++m) {
        const std::string month = kMonths.at(static_cast<std::size_t>(m - 1));
        // The months that are not charted each net 1000 - 1 = 999, so a total begun in January
        // would reach 2198 by March instead of 200.
        const double income = m == 3 ? 500 : m == 4 ? 200 : 1000;
        const double expense = m == 3 ? 300 : m == 4 ? 400 : 1;
        WriteKind(month, "INC", {Charted("INC", "CP", income)});
        WriteKind(month, "EXP", {Charted("EXP", "ME", expense)});
    }
    books.settings.startMonth = 3;
    books.settings.endMonth = 4;
    books.Load(ChartCategory::NET_INCOME);
    EXPECT_EQ(books.Series(1), (Values{200, -200}));
    EXPECT_EQ(books.Series(2), (Values{200, 0}));
}

// Charts with a monthly and a running series lower the bar count to 2 at most and leave a 1 alone,
// while charts with one series set it to 1. The demonstration and the single account keep the
// count they find.
TEST(CategoryCharts, SetBarsPerMonthAndLegends) {
    struct Case {
        ChartCategory category;
        int barsBefore, barsAfter;
        std::array<std::string, 3> legends;  // after ResetLegends and the request
    };
    const std::array<std::string, 3> ytd = {"Y-T-D", "", ""};
    const std::array<std::string, 3> running = {"MONTH", "Y-T-D", ""};
    const Case cases[] = {
        {ChartCategory::NET_INCOME, 3, 2, running},
        {ChartCategory::NET_INCOME, 2, 2, running},
        {ChartCategory::NET_INCOME, 1, 1, running},
        {ChartCategory::TOTAL_INCOME, 3, 2, running},
        {ChartCategory::TOTAL_EXPENSE, 3, 2, running},
        {ChartCategory::NET_WORTH, 3, 1, ytd},
        {ChartCategory::BANK_ACCOUNTS, 2, 1, ytd},
        {ChartCategory::TOTAL_LIABILITIES, 3, 1, ytd},
        {ChartCategory::SHOW_DEMO, 3, 3, {"RANDOM", "SAMPLE", "DATA"}},
        {ChartCategory::SELECTED_ACCOUNT, 3, 3, {"MONTH", "BUDGET", "Y-T-D"}},
    };
    ChartBooks books;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.category));
        SCOPED_TRACE(c.barsBefore);
        books.settings.barsPerMonth = c.barsBefore;
        // Stale legends go in first, so that a slot which neither ResetLegends nor the load
        // overwrites shows up as "old".
        books.data.legends = {"old", "old", "old"};
        ResetLegends(books.data);
        books.Load(c.category, 1);
        EXPECT_EQ(books.settings.barsPerMonth, c.barsAfter);
        EXPECT_EQ(books.data.legends, c.legends);
    }
}

// Load writes the lowered count back into the settings and does not raise it later. Here 3 becomes
// 2 for net income, 1 for net worth, and stays 1 when net income is charted again.
TEST(CategoryCharts, NetWorthAfterNetIncomeLeavesOneBarForLaterCharts) {
    ChartBooks books;
    books.settings.barsPerMonth = 3;
    books.Load(ChartCategory::NET_INCOME);
    EXPECT_EQ(books.settings.barsPerMonth, 2);
    books.Load(ChartCategory::NET_WORTH);
    books.Load(ChartCategory::NET_INCOME);
    EXPECT_EQ(books.settings.barsPerMonth, 1);
}

TEST(ChartLabels, AreTheMonthsFromStartToEnd) {
    ChartBooks books;
    books.Load(ChartCategory::BANK_ACCOUNTS);
    EXPECT_EQ(books.Labels(), (std::vector<std::string>{"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug",
                                                        "Sep", "Oct", "Nov", "Dec"}));
    // Only the start moves. The end is still December, so a single point remains.
    books.settings.startMonth = 12;
    books.Load(ChartCategory::BANK_ACCOUNTS);
    EXPECT_EQ(books.Labels(), (std::vector<std::string>{"Dec"}));
}

// A start month after the end month is not an error and does not wrap into the next year: the load
// returns with no points and leaves the first label as it was.
TEST(ChartLabels, StartAfterEndMakesNoPoints) {
    for (const ChartCategory category :
         {ChartCategory::NET_INCOME, ChartCategory::SHOW_DEMO, ChartCategory::SELECTED_ACCOUNT}) {
        SCOPED_TRACE(static_cast<int>(category));
        ChartBooks books;
        books.data.labels.fill("old");
        books.settings.startMonth = 7;
        books.settings.endMonth = 6;
        books.Load(category, 1);
        EXPECT_EQ(books.data.pointCount, 0);
        EXPECT_EQ(books.data.labels.at(0), "old");
    }
}

TEST(ChartLabels, MonthsOutsideTheYearAreRefused) {
    ChartBooks books;
    books.settings.endMonth = 13;
    try {
        books.Load(ChartCategory::NET_WORTH);
        // Reached only if the load did not throw. FAIL then ends the test, so a missing refusal
        // cannot pass unnoticed.
        FAIL() << "loaded";
    } catch (const ui::DosError& error) {
        EXPECT_EQ(error.number(), 5);
    }
}

// A kind's twelve files are read on first need and kept in the tables from then on. Two signs are
// checked: the message on row 24, which appears only when files are read, and the sum, which would
// change if new amounts were picked up.
TEST(KindTables, AreReadOnceARunWithTheirMessage) {
    ChartBooks books;
    for (const char* month : kMonths) {
        WriteKind(month, "BAN", {Charted("BAN", "CH", 100)});
        WriteKind(month, "AST", {Charted("AST", "HO", 5000)});
        WriteKind(month, "CRC", {Charted("CRC", "VI", 0)});
        WriteKind(month, "LIA", {Charted("LIA", "LO", 0)});
    }
    // Charting January alone leaves one point to compare.
    books.settings.endMonth = 1;
    books.Load(ChartCategory::BANK_ACCOUNTS);
    EXPECT_EQ(books.Row24(), "Reading Bank Accounts. . .");
    EXPECT_EQ(books.Series(1), Values{100});

    // Changes made while the program runs are not seen; the bank table is not read again.
    WriteKind("JAN", "BAN", {Charted("BAN", "CH", 999)});
    books.EraseRow24();
    // Total assets needs the bank and asset tables, and only the second is still to be read. The
    // sum is 100 + 5000 = 5100; reading the bank files again would give 999 + 5000 = 5999.
    books.Load(ChartCategory::TOTAL_ASSETS);
    EXPECT_EQ(books.Row24(), "Reading Asset Accounts . .");
    EXPECT_EQ(books.Series(1), Values{5100});

    books.EraseRow24();
    books.Load(ChartCategory::NET_WORTH);  // reads CRC and LIA, each with its message
    EXPECT_EQ(books.Row24(), "Reading Liability Accounts");
    books.EraseRow24();
    // All four kinds are in the tables by now, so row 24 has to stay blank whichever of these
    // charts is loaded.
    for (const ChartCategory category : {ChartCategory::BANK_ACCOUNTS, ChartCategory::TOTAL_ASSETS,
                                         ChartCategory::CREDIT_CARDS, ChartCategory::NET_WORTH}) {
        books.Load(category);
        EXPECT_EQ(books.Row24(), std::string(26, ' ')) << static_cast<int>(category);
    }
    // The last load was net worth: 100 + 5000 less two kinds of zero balances.
    EXPECT_EQ(books.Series(1), Values{5100});
}

// Each category here needs one kind that no earlier case has read, so each load has a message to
// show.
TEST(KindTables, EachKindShowsItsOwnMessage) {
    struct Case {
        ChartCategory category;
        const char* message;  // of the last kind read
    };
    const Case cases[] = {
        {ChartCategory::BANK_ACCOUNTS, "Reading Bank Accounts. . ."},
        {ChartCategory::OTHER_ASSETS, "Reading Asset Accounts . ."},
        {ChartCategory::OTHER_LIABILITIES, "Reading Liability Accounts"},
        {ChartCategory::CREDIT_CARDS, "Reading Credit Cards . . ."},
        {ChartCategory::TOTAL_EXPENSE, "Reading Expense Accounts  "},
        {ChartCategory::TOTAL_INCOME, "Reading Income Accounts. ."},
    };
    ChartBooks books;
    WriteYearOfKinds();
    for (const Case& c : cases) {
        books.EraseRow24();
        books.Load(c.category);
        // The message takes 26 columns and the other 54 of the row stay blank.
        EXPECT_EQ(books.session.TextAt(24, 1, 80), std::string(c.message) + std::string(54, ' '));
    }
}

// The tables count as read only when December's account count is above zero. With an empty
// December the same kind is read at every load, until a read finds an account there.
TEST(KindTables, AKindWithoutDecemberItemsIsReadAgain) {
    ChartBooks books;
    for (const char* month : kMonths) WriteKind(month, "INC", {Charted("INC", "CP", 10)});
    WriteKind("DEC", "INC", {});
    books.settings.endMonth = 1;
    books.Load(ChartCategory::TOTAL_INCOME);
    EXPECT_EQ(books.Series(1), Values{0});  // the sums run to December's count
    books.EraseRow24();
    WriteKind("JAN", "INC", {Charted("INC", "CP", 20)});
    books.Load(ChartCategory::TOTAL_INCOME);
    EXPECT_EQ(books.Row24(), "Reading Income Accounts. .");

    // The tables still hold December's old count of 0, so this load reads the files once more and
    // now finds one account. January's 20 is charted, and the later change to 30 goes unseen.
    WriteKind("DEC", "INC", {Charted("INC", "CP", 10)});
    books.Load(ChartCategory::TOTAL_INCOME);
    EXPECT_EQ(books.Series(1), Values{20});
    books.EraseRow24();
    WriteKind("JAN", "INC", {Charted("INC", "CP", 30)});
    books.Load(ChartCategory::TOTAL_INCOME);
    EXPECT_EQ(books.Row24(), std::string(26, ' '));
    EXPECT_EQ(books.Series(1), Values{20});
}

// The demonstration's numbers come from a fixed sequence that starts afresh with each ChartBooks
// and moves on with each demonstration loaded.
TEST(DemoChart, IsTheSameOnEveryRun) {
    ChartBooks first;
    ChartBooks second;
    // The two books differ in their bar count on purpose: the values must match all the same, as
    // all three series are drawn whatever the setting.
    first.settings.barsPerMonth = 2;
    first.Load(ChartCategory::SHOW_DEMO);
    second.Load(ChartCategory::SHOW_DEMO);
    EXPECT_EQ(first.data.values, second.data.values);
    EXPECT_EQ(first.data.pointCount, 12);
    EXPECT_EQ(first.data.title, "BAR GRAPH DEMO");
    EXPECT_EQ(first.settings.barsPerMonth, 2);

    // Drawn point by point, series 1 to 3, each scaled from [0, 1).
    DemoRandom random;
    const double scale[] = {7500, 10000, 20000};
    // The nesting has to mirror the loader's. Point 1 takes the first three numbers, point 2 the
    // next three, so swapping the loops would pair the numbers with the wrong scales.
    for (int i = 1; i <= 12; ++i)
        for (int k = 1; k <= 3; ++k) {
            const double r = random.Next();
            ASSERT_GE(r, 0.0);
            ASSERT_LT(r, 1.0);
            EXPECT_EQ(first.data.Value(k, i), r * scale[k - 1]) << k << " " << i;
        }

    // The next demonstration of the run goes on with the sequence.
    first.Load(ChartCategory::SHOW_DEMO);
    // The first books are now 72 numbers into the sequence and the second 36, so they differ until
    // the second loads its own next demonstration.
    EXPECT_NE(first.data.values, second.data.values);
    second.Load(ChartCategory::SHOW_DEMO);
    EXPECT_EQ(first.data.values, second.data.values);
}

}  // namespace
}  // namespace graph
