// The chart loader only reads: what it does to the books, missing files and folders, and
// month files larger than usual.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "graph/program/chart_loader.h"
#include "tests/graph/chart_loader_fixture.h"
#include "ui/dos_error.h"

namespace graph {
namespace {

using chart_tests::ChartBooks;
using chart_tests::FailureTextOf;
using chart_tests::RefusalOf;
using chart_tests::Charted;
using testing_support::BooksSnapshot;
using testing_support::kMonths;
using testing_support::WriteKind;
using Values = std::vector<double>;

// SELECTED_ACCOUNT is left out because it also needs an entry number; the test below loads it in a
// loop of its own.
constexpr ChartCategory kEveryCategory[] = {
    ChartCategory::NET_WORTH,         ChartCategory::NET_INCOME,    ChartCategory::BANK_ACCOUNTS,
    ChartCategory::OTHER_ASSETS,      ChartCategory::TOTAL_ASSETS,  ChartCategory::CREDIT_CARDS,
    ChartCategory::OTHER_LIABILITIES, ChartCategory::TOTAL_LIABILITIES, ChartCategory::TOTAL_INCOME,
    ChartCategory::TOTAL_EXPENSE,     ChartCategory::SHOW_DEMO};

TEST(ChartBooksUntouched, LoadingEveryChartLeavesTheBooksByteForByte) {
    ChartBooks books;
    // Files missing here and there read as holding no accounts and are not made.
    std::filesystem::remove(books.session.directory() / "DATA/JUN/AST.DAT");
    std::filesystem::remove(books.session.directory() / "DATA/DEC/LIA.DAT");
    WriteKind("MAR", "BAN", {Charted("BAN", "CH", 10)});
    // Taken after the files are removed and March is written, so only what the loads do can make a
    // difference.
    const auto before = BooksSnapshot(books.session.directory());
    for (const ChartCategory category : kEveryCategory) books.Load(category);
    for (int entry = 1; entry <= 4; ++entry) books.Load(ChartCategory::SELECTED_ACCOUNT, entry);
    EXPECT_EQ(BooksSnapshot(books.session.directory()), before);
}

TEST(ChartBooksUntouched, AMissingMonthFileHoldsNoAccounts) {
    ChartBooks books;
    for (const char* month : kMonths) WriteKind(month, "AST", {Charted("AST", "HO", 50)});
    std::filesystem::remove(books.session.directory() / "DATA/JUN/AST.DAT");
    // May to July puts the missing June in the middle. It must give a zero in its own place, as in
    // 50, 0, 50, and not shorten the series.
    books.settings.startMonth = 5;
    books.settings.endMonth = 7;
    books.Load(ChartCategory::OTHER_ASSETS);
    EXPECT_EQ(books.Series(1), (Values{50, 0, 50}));
    EXPECT_FALSE(std::filesystem::exists(books.session.directory() / "DATA/JUN/AST.DAT"));
}

TEST(ChartReadFailures, AMissingMonthFolderIsPathNotFoundAndKeepsWhatWasRead) {
    ChartBooks books;
    for (const char* month : kMonths) {
        WriteKind(month, "BAN", {Charted("BAN", "CH", 100)});
        WriteKind(month, "AST", {Charted("AST", "HO", 7)});
    }
    books.settings.endMonth = 1;
    // Reads the bank accounts while all the month folders are there. The later steps depend on
    // this table being kept.
    books.Load(ChartCategory::BANK_ACCOUNTS);
    const auto mar = books.session.directory() / "DATA/MAR";
    const auto aside = books.session.directory() / "MAR-ASIDE";
    // The folder is moved and not deleted, so that March can come back with its files at the end.
    std::filesystem::rename(mar, aside);

    // Set to a value of its own so that a failed load that changes the setting is noticed. The
    // copy of the chart data below serves the same purpose for the title and values.
    books.settings.barsPerMonth = 3;
    books.settings.endMonth = 3;  // the account chart reaches March too
    const ChartData before = books.data;
    for (const ChartCategory category : {ChartCategory::TOTAL_ASSETS, ChartCategory::SELECTED_ACCOUNT}) {
        // 76 is the BASIC error number for "Path not found". A missing folder is an error, unlike
        // a missing file in a folder that exists, which reads as no accounts.
        EXPECT_EQ(RefusalOf([&] { books.Load(category, 1); }), 76) << static_cast<int>(category);
        EXPECT_EQ(books.data.title, before.title);
        EXPECT_EQ(books.data.values, before.values);
        EXPECT_EQ(books.settings.barsPerMonth, 3);
    }
    // The assets must not count as read after a load that broke off at March, or a later chart
    // would use a partly filled table.
    EXPECT_FALSE(books.tables.kinds.at(static_cast<std::size_t>(ChartKind::AST)).read());
    EXPECT_EQ(FailureTextOf([&] { books.Load(ChartCategory::OTHER_ASSETS); }),
              "The books DATA\\ cannot be read: Mar\\AST.DAT: No such file or directory");
    books.settings.endMonth = 1;

    // The bank table read before stays; the assets are read once the folder is back.
    books.EraseRow24();
    books.Load(ChartCategory::BANK_ACCOUNTS);
    EXPECT_EQ(books.Series(1), Values{100});
    EXPECT_EQ(books.Row24(), std::string(26, ' '));
    std::filesystem::rename(aside, mar);
    // With March back the assets are read, as the message on row 24 shows, and added to the kept
    // bank table: 100 + 7 = 107.
    books.Load(ChartCategory::TOTAL_ASSETS);
    EXPECT_EQ(books.Row24(), "Reading Asset Accounts . .");
    EXPECT_EQ(books.Series(1), Values{107});
    EXPECT_FALSE(std::filesystem::exists(aside));
}

TEST(ChartReadFailures, AMissingDataDirectoryIsNamedAndLeavesTheCatalogueMessage) {
    ChartBooks books;
    books.settings.dataDirectory = "NOWHERE\\";
    EXPECT_EQ(RefusalOf([&] { CatalogueNames(books.session.toolkit(), books.tables, books.settings); }), 76);
    // The message is put up before the folder is looked for, so it is still there after the
    // failure, and the catalogue stays at zero names.
    EXPECT_EQ(books.Row24(), "Reading Account Codes. . .");
    EXPECT_EQ(books.tables.catalogue.count, 0);
    EXPECT_FALSE(std::filesystem::exists(books.session.directory() / "NOWHERE"));
    // Whatever needs the books, the failure names them.
    const std::string named = "The books NOWHERE\\ do not exist: there is no folder\n" +
                              (books.session.directory() / "NOWHERE").string() +
                              "\nmeridola makes them with Alt-C, Create File, and opens others with Utilities,\n"
                              "Select new File.";
    EXPECT_EQ(FailureTextOf([&] { CatalogueNames(books.session.toolkit(), books.tables, books.settings); }), named);
    EXPECT_EQ(FailureTextOf([&] { books.Load(ChartCategory::NET_WORTH); }), named);
    EXPECT_EQ(FailureTextOf([&] { books.Load(ChartCategory::SELECTED_ACCOUNT, 1); }), named);
    // Checked again because the loads in between could also have made the folder.
    EXPECT_FALSE(std::filesystem::exists(books.session.directory() / "NOWHERE"));
}

// Each account carries 1, so the charted sum equals the number of accounts. A table cut off at its
// usual size would give 50, 25 or 100 in place of 60, 30 and 130.
TEST(ChartTableSizes, AMonthFileHoldingMoreAccountsThanUsualIsSummedWhole) {
    struct Case {
        const char* kind;
        ChartCategory category;
        int accounts;  // past the 50 bank, 25 card, 100 expense accounts a table was made for
    };
    const Case cases[] = {{"BAN", ChartCategory::BANK_ACCOUNTS, 60},
                          {"CRC", ChartCategory::CREDIT_CARDS, 30},
                          {"EXP", ChartCategory::TOTAL_EXPENSE, 130}};
    ChartBooks books;
    // Starting at month 12 leaves a single value in the series, so only December's file needs the
    // extra accounts.
    books.settings.startMonth = 12;
    for (const Case& c : cases) {
        std::vector<store::MonthAccount> accounts;
        // The index becomes a two-letter code, different for each account: 0 gives AA, 25 gives
        // AZ, 26 gives BA and 129 gives EZ.
        for (int j = 0; j < c.accounts; ++j)
            accounts.push_back(Charted(c.kind, {static_cast<char>('A' + j / 26), static_cast<char>('A' + j % 26)}, 1));
        WriteKind("DEC", c.kind, accounts);
        books.Load(c.category);
        EXPECT_EQ(books.Series(1), Values{static_cast<double>(c.accounts)}) << c.kind;
    }
}

}  // namespace
}  // namespace graph
