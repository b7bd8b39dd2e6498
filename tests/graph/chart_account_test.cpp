/*
 * Charts one account, picked by its place in the account catalogue, and checks the points, labels,
 * title and legends loaded for it. A test writes month files, sets the first and last month in the
 * settings, calls Load with an entry counted from 1 and looks at the chart data. The catalogue is
 * read on first use and then kept unless it was empty, while the month records are read again at
 * each load, so files must be written before the call that is to see them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graph/program/chart_loader.h"
#include "store/counted_file.h"
#include "store/fields.h"
#include "tests/graph/chart_loader_fixture.h"
#include "ui/dos_error.h"

namespace graph {
namespace {

using chart_tests::ChartBooks;
using chart_tests::RefusalOf;
using store::MonthAccount;
using testing_support::AddAccount;
using testing_support::BooksSnapshot;
using testing_support::kMonths;
using testing_support::WriteKind;
using Values = std::vector<double>;
using Texts = std::vector<std::string>;

// Account CH in every month: month total m, budget 10 m, balance 100 m; another before it.
void WriteCheckingYear() {
    // The distinct factors show which amount landed in which series: for April the three series
    // must start with 4, 40 and 400. Savings stands first in each file so that taking the first
    // record instead of matching the code would give 1 everywhere.
    for (int m = 1; m <= 12; ++m)
        WriteKind(kMonths.at(static_cast<std::size_t>(m - 1)), "BAN",
                  {{"Savings", "SV", 1, 1, 1}, {"Checking Account", "CH", 100.0 * m, 10.0 * m, 1.0 * m}});
}

TEST(AccountChart, TakesMonthTotalBudgetAndBalanceOfEachMonthCharted) {
    ChartBooks books;
    WriteCheckingYear();
    books.settings.startMonth = 4;
    books.settings.endMonth = 6;
    books.Load(ChartCategory::SELECTED_ACCOUNT, 1);
    EXPECT_EQ(books.data.pointCount, 3);
    EXPECT_EQ(books.Series(1), (Values{4, 5, 6}));
    EXPECT_EQ(books.Series(2), (Values{40, 50, 60}));
    EXPECT_EQ(books.Series(3), (Values{400, 500, 600}));
    EXPECT_EQ(books.Labels(), (Texts{"Apr", "May", "Jun"}));
    // The title is the catalogue entry cut to 25 characters: the code, a space and 22 characters
    // of the padded name, trailing blanks included.
    EXPECT_EQ(books.data.title, "CH Checking Account      ");
    EXPECT_EQ(books.data.legends, (std::array<std::string, 3>{"MONTH", "BUDGET", "Y-T-D"}));
}

TEST(AccountChart, TakesTheFirstRecordWithExactlyItsCode) {
    ChartBooks books;
    books.settings.startMonth = 2;
    books.settings.endMonth = 2;
    // The codes differ in case or repeat: matching without regard to case would give 7, and
    // letting the last match win would give 2.
    WriteKind("FEB", "BAN", {{"Lower", "Ch", 0, 0, 7}, {"First", "CH", 0, 0, 1}, {"Second", "CH", 0, 0, 2}});
    books.Load(ChartCategory::SELECTED_ACCOUNT, 1);
    EXPECT_EQ(books.Series(1), Values{1});
}

TEST(AccountChart, AMonthWithoutTheAccountGivesNoPointAndTheBarsKeepTheirMonths) {
    ChartBooks books;
    WriteCheckingYear();
    // Replaces the May file by one without CH. The point is dropped instead of charted as 0, and
    // its label goes with it, so the value 6 still stands over Jun and does not slide under May.
    WriteKind("MAY", "BAN", {{"Savings", "SV", 1, 1, 1}});
    books.settings.startMonth = 4;
    books.settings.endMonth = 6;
    books.Load(ChartCategory::SELECTED_ACCOUNT, 1);
    EXPECT_EQ(books.Series(1), (Values{4, 6}));
    EXPECT_EQ(books.Labels(), (Texts{"Apr", "Jun"}));
}

TEST(AccountChart, ReadsTheRecordsAfreshEachTime) {
    ChartBooks books;
    books.settings.endMonth = 1;
    WriteKind("JAN", "BAN", {{"Checking Account", "CH", 0, 0, 5}});
    books.Load(ChartCategory::SELECTED_ACCOUNT, 1);
    // The second write must show up as 8; a record kept from the first load would still give 5.
    WriteKind("JAN", "BAN", {{"Checking Account", "CH", 0, 0, 8}});
    books.Load(ChartCategory::SELECTED_ACCOUNT, 1);
    EXPECT_EQ(books.Series(1), Values{8});
}

TEST(AccountChart, TheGroupEntryGivesNoPointsAndLeavesNoFileBehind) {
    ChartBooks books;
    // Nothing has read the catalogue yet, so Load itself has to fill it before it can look up
    // entry 4.
    ASSERT_EQ(books.tables.catalogue.count, 0);
    // Taken before the load, since looking for the records of a GRP entry must not create a file
    // for that kind.
    const auto before = BooksSnapshot(books.session.directory());
    books.Load(ChartCategory::SELECTED_ACCOUNT, 4);
    EXPECT_EQ(books.tables.catalogue.Entry(4), "GO Group Catagories         GRP");
    EXPECT_EQ(books.data.pointCount, 0);
    EXPECT_EQ(books.data.title, "GO Group Catagories      ");
    EXPECT_EQ(BooksSnapshot(books.session.directory()), before);
}

TEST(AccountChart, AnEntryNotInTheCatalogueIsRefused) {
    ChartBooks books;
    // Fills the chart first, so that there is a title and legends for a refused load to leave
    // alone. With four items in the catalogue, 0 and 5 lie just outside the valid entries 1 to 4.
    books.Load(ChartCategory::BANK_ACCOUNTS);
    const ChartData before = books.data;
    for (const int entry : {0, 5, -1}) {
        EXPECT_EQ(RefusalOf([&] { books.Load(ChartCategory::SELECTED_ACCOUNT, entry); }), 5) << entry;
        EXPECT_EQ(books.data.title, before.title);
        EXPECT_EQ(books.data.legends, before.legends);
    }
}

TEST(ChartCatalogue, ListsCodeNameAndKindOfEveryItemOnce) {
    ChartBooks books;
    // The row is filled with 30 characters, four more than the 26 of the message, to show how far
    // the erasing goes.
    books.session.console().PrintAt(24, 1, std::string(30, 'x'));
    const Texts& names = CatalogueNames(books.session.toolkit(), books.tables, books.settings);
    EXPECT_EQ(names, (Texts{"Checking Account        ", "Misc Income             ", "Misc Expense            ",
                            "Group Catagories        "}));
    // An entry is the two-character code, a space, the name padded to 24 characters, a space and
    // the three-letter kind. CatalogueNames gives the padded name alone.
    EXPECT_EQ(books.tables.catalogue.entries,
              (Texts{"CH Checking Account         BAN", "CP Misc Income              INC",
                     "ME Misc Expense             EXP", "GO Group Catagories         GRP"}));
    // The message is erased over its own width once the catalogue is read.
    EXPECT_EQ(books.session.TextAt(24, 1, 30), std::string(26, ' ') + "xxxx");

    // Read once a run: an account added later is not listed, nor can it be charted.
    AddAccount("Later", "LA", "BAN");
    EXPECT_EQ(CatalogueNames(books.session.toolkit(), books.tables, books.settings).size(), 4u);
    EXPECT_EQ(RefusalOf([&] { books.Load(ChartCategory::SELECTED_ACCOUNT, 5); }), 5);
}

// An empty result does not count as read: the next call goes to the file again and finds the
// account added in between. Once there is at least one item, the list stays as it is.
TEST(ChartCatalogue, AnEmptyCatalogueIsReadAgain) {
    ChartBooks books;
    books.session.WriteFile("DATA/CAT.DAT", "");
    EXPECT_TRUE(CatalogueNames(books.session.toolkit(), books.tables, books.settings).empty());
    AddAccount("Savings", "SV", "BAN");
    EXPECT_EQ(CatalogueNames(books.session.toolkit(), books.tables, books.settings), Texts{store::TextField("Savings", 24)});
}

TEST(ChartCatalogue, TakesEveryItemOfALongCatalogue) {
    ChartBooks books;
    std::vector<std::string> items;
    for (int i = 0; i < 310; ++i) {
        // Two letters give each item its own code, as in a base 26 number: the last one, i = 309,
        // gives 309 / 26 = 11 and remainder 23, hence LX, the code written to the January file
        // below.
        const std::string code = {static_cast<char>('A' + i / 26), static_cast<char>('A' + i % 26)};
        items.push_back(store::CatalogueItem{"Account " + std::to_string(i + 1), code, 0, "EXP"}.Encode());
    }
    store::CountedFile("DATA\\CAT.DAT", store::CatalogueItem::kLength).Rewrite(items);
    WriteKind("JAN", "EXP", {{"Account 310", "LX", 0, 0, 31}});
    const Texts& names = CatalogueNames(books.session.toolkit(), books.tables, books.settings);
    ASSERT_EQ(names.size(), 310u);
    EXPECT_EQ(names.back(), store::TextField("Account 310", 24));
    books.settings.endMonth = 1;
    // Entry 310 is the last item; its 31 arrives only if the whole catalogue was kept and the code
    // was taken from the right place.
    books.Load(ChartCategory::SELECTED_ACCOUNT, 310);
    EXPECT_EQ(books.Series(1), Values{31});
}

}  // namespace
}  // namespace graph
