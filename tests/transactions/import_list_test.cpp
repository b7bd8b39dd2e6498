// Matching statement lines against the books: states, refusals, duplicates, proposed codes
// and the user's changes, on books made in memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/fields.h"
#include "transactions/statement_import/import_list.h"

namespace {

using namespace statement_import;

// Negative amounts are money going out of the account and positive ones money coming in. The
// fault, correction and correctedId fields keep the defaults of StatementLine, so a test that
// needs them sets them on the returned copy.
StatementLine Line(StatementDate date, double amount, const std::string& memo, const std::string& id = "") {
    StatementLine line;
    line.date = date;
    line.amount = amount;
    line.memo = memo;
    line.ofxId = id;
    return line;
}

store::TransactionRecord Item(const std::string& day, const std::string& from, const std::string& to, double amount,
                              const std::string& memo, const std::string& cleared = " ") {
    return {cleared, " ", day, from, to, "    ", store::TextField(memo, 24), "37", " 1", " 0", amount};
}

class ImportListTest : public ::testing::Test {
protected:
    // Today is fixed at 23 December 2026, which makes the 24th a future date and 2025 another
    // year. The order of the catalogue counts: ALineWithoutAnAccountWaitsForItsCode removes Misc
    // Expense by its position, the third.
    ImportListTest() {
        books.today = {2026, 12, 23};
        books.catalogue = {{"CH", "Checking Account", "BAN"}, {"CP", "Misc Income", "INC"},
                           {"ME", "Misc Expense", "EXP"},     {"GO", "Group Catagories", "GRP"},
                           {"EL", "Electricity", "EXP"},      {"SA", "Salary", "INC"},
                           {"VI", "Visa", "CRC"},             {"GR", "Groceries", "EXP"}};
    }
    // The next transaction of the month's DAY.DAT.
    void Add(int month, const store::TransactionRecord& item) { books.months.at(month - 1).Add(item, "CH"); }
    // The account imported into is CH in every test. Transactions have to be added to the books
    // before this call, because the states are worked out against them when the list is built.
    ImportList Match(const std::vector<StatementLine>& lines, PayeeRules rules = {}, SeenIds seen = {}) {
        Statement statement;
        statement.lines = lines;
        return ImportList(statement, books, {"CH", "Checking Account", 1000, false}, std::move(rules), std::move(seen));
    }
    // GoogleTest builds a new fixture for each test, so changes to the months or the catalogue do
    // not reach the next one.
    YearBooks books;
};

TEST_F(ImportListTest, EachLineIsNewADuplicateOrRefusedWithItsReason) {
    Add(12, Item("03", "CH", "EL", 45.20, "Acme power"));
    Add(12, Item("05", "SA", "CH", 1500, "EMPLOYER PAYROLL", "C"));
    SeenIds seen;
    seen.Add("CH", "ID-9");
    // The lines are given out of date order on purpose. ACME POWER CO of the 3rd matches the item
    // "Acme power" although case and wording differ, while the same amount with the other sign
    // does not. BAKERY is known by its id alone, with no transaction in the books behind it.
    const ImportList list = Match({
                                      Line({2026, 12, 10}, -30, "CITY WATER"),
                                      Line({2026, 12, 3}, -45.20, "ACME POWER CO"),      // typed by hand
                                      Line({2026, 12, 5}, 1500, "EMPLOYER PAYROLL"),
                                      Line({2026, 12, 3}, +45.20, "ACME POWER CO"),      // the other way
                                      Line({2026, 12, 6}, -8, "BAKERY", "ID-9"),          // imported before
                                      Line({2025, 12, 30}, -5, "OLD"),
                                      Line({2026, 12, 24}, -5, "TOMORROW"),
                                      Line({2026, 12, 1}, 0.004, "NOTHING"),
                                      Line({2026, 12, 1}, -10000000, "TOO MUCH"),
                                  },
                                  {}, seen);
    struct Want {
        std::string memo, state;
        bool on;
        int matchedItem;
    };
    // The list is sorted by date, and lines of one day keep the order they were given in: NOTHING
    // before TOO MUCH on the 1st, the payment before the receipt on the 3rd. matchedItem counts
    // from 1 within the month's transactions, and 0 means that no transaction was matched, as for
    // BAKERY.
    const Want want[] = {
        {"OLD", "other year", false, 0},       {"NOTHING", "bad amount", false, 0},
        {"TOO MUCH", "bad amount", false, 0},  {"ACME POWER CO", "duplicate", false, 1},
        {"ACME POWER CO", "new", true, 0},     {"EMPLOYER PAYROLL", "duplicate", false, 2},
        {"BAKERY", "duplicate", false, 0},     {"CITY WATER", "new", true, 0},
        {"TOMORROW", "after today", false, 0},
    };
    ASSERT_EQ(list.lines().size(), std::size(want));
    for (std::size_t i = 0; i < std::size(want); ++i) {
        const ImportLine& line = list.lines()[i];
        EXPECT_EQ(line.statement.memo, want[i].memo) << "in date order, " << i;
        EXPECT_EQ(StateWord(line), want[i].state) << want[i].memo;
        EXPECT_EQ(line.on, want[i].on) << want[i].memo;
        EXPECT_EQ(line.matchedItem, want[i].matchedItem) << want[i].memo;
    }
    // Both lines have the state word "duplicate"; only the longer text tells an id seen before
    // from a match in the books.
    EXPECT_EQ(StateText(list.lines()[6]), "duplicate: imported before");
    EXPECT_EQ(StateText(list.lines()[3]), "duplicate: in the books");
    const ImportSummary summary = list.Summary();
    // Only the receipt of 45.20 and the payment of 30 are on, which makes a sum of 15.20. Of the
    // three duplicates one is left to mark cleared: ACME's item has a blank flag, the payroll
    // already has "C", and BAKERY has no item to mark.
    EXPECT_EQ(summary.on, 2);
    EXPECT_DOUBLE_EQ(summary.sum, 45.20 - 30);
    EXPECT_EQ(summary.toMarkCleared, 1) << "the payroll is cleared already";
}

TEST_F(ImportListTest, LinesTheReaderCouldNotTakeAreListedAsRefused) {
    StatementLine noDate = Line({}, -20, "MONTH TWENTY");
    noDate.fault = LineFault::BadDate;
    StatementLine noAmount = Line({2026, 12, 4}, 0, "ODD");
    noAmount.fault = LineFault::NoAmount;
    // Given as SHOP, ODD, MONTH TWENTY, the lines come back as MONTH TWENTY, SHOP, ODD, so the
    // indexes below are those of the sorted list. A line with a fault stays in the list, where the
    // user can see it, but it cannot be switched on.
    ImportList list = Match({Line({2026, 12, 1}, -5, "SHOP"), noAmount, noDate});
    ASSERT_EQ(list.lines().size(), 3u);
    EXPECT_EQ(list.line(0).statement.memo, "MONTH TWENTY") << "no date sorts first";
    EXPECT_EQ(StateWord(list.line(0)), "bad date");
    EXPECT_EQ(StateText(list.line(0)), "refused: bad date");
    EXPECT_EQ(StateWord(list.line(2)), "no amount");
    EXPECT_EQ(StateText(list.line(2)), "refused: no amount read");
    EXPECT_EQ(list.Toggle(0), ImportList::Change::Refused);
    EXPECT_EQ(list.Summary().on, 1);
}

TEST_F(ImportListTest, CorrectionsOfImportedLinesAndOfLinesNeverImported) {
    Add(12, Item("05", "CH", "EL", 45.20, "ACME POWER CO", "C"));  // imported as OLD-1
    Add(12, Item("07", "CH", "ME", 30.00, "CITY WATER", "C"));     // imported as OLD-2
    SeenIds seen;
    // OLD-3 counts as imported though no transaction in the books goes with it. That is the case
    // of a user who has since removed the transaction, and KIOSK below needs it.
    for (const char* id : {"OLD-1", "OLD-2", "OLD-3"}) seen.Add("CH", id);
    auto correcting = [](StatementLine line, Correction correction, const std::string& id) {
        line.correction = correction;
        line.correctedId = id;
        return line;
    };
    // Each correction is tried against an id imported earlier, an id never seen, and the id of
    // another line in the same statement. The dates rise from line to line, so the sorted list
    // keeps this order and the indexes below can be read off it.
    ImportList list = Match({
                                correcting(Line({2026, 12, 5}, -47.10, "ACME POWER CO", "C1"), Correction::Replace, "OLD-1"),
                                correcting(Line({2026, 12, 6}, -12, "BOOKSHOP", "C2"), Correction::Replace, "NEVER-1"),
                                correcting(Line({2026, 12, 7}, -30, "CITY WATER", "C3"), Correction::Delete, "OLD-2"),
                                correcting(Line({2026, 12, 8}, -9.99, "STREAMING CO", "C4"), Correction::Delete, "NEVER-2"),
                                correcting(Line({2026, 12, 9}, -4, "KIOSK", "C5"), Correction::Delete, "OLD-3"),
                                Line({2026, 12, 10}, -6, "BAKERY", "B1"),
                                correcting(Line({2026, 12, 11}, -6.50, "BAKERY", "B2"), Correction::Replace, "B1"),
                                Line({2026, 12, 12}, -8, "FLORIST", "F1"),
                                correcting(Line({2026, 12, 13}, -8, "FLORIST", "F2"), Correction::Delete, "F1"),
                            },
                            {}, seen);
    struct Want {
        std::string word, text;
        bool on;
        int matchedItem;
    };
    // Replacing an imported line starts switched off, since the old transaction is still in the
    // books and a second one would count twice. Replacing an unknown id is simply a new line. When
    // both lines are in the statement, a replacement leaves only the later one on (B2), and a
    // deletion leaves neither on (F1 and F2).
    const Want want[] = {
        {"correction", "correction of an imported line", false, 0},
        {"new", "new", true, 0},
        {"delete", "bank deletes this transaction", true, 2},
        {"refused", "deletes a line never imported", false, 0},
        {"not found", "refused: not in the books", false, 0},
        {"replaced", "refused: replaced by the bank", false, 0},
        {"new", "new", true, 0},
        {"deleted", "refused: deleted by the bank", false, 0},
        {"deletion", "refused: deletes a line listed", false, 0},
    };
    ASSERT_EQ(list.lines().size(), std::size(want)) << "none is dropped";
    for (std::size_t i = 0; i < std::size(want); ++i) {
        const ImportLine& line = list.line(static_cast<int>(i));
        EXPECT_EQ(StateWord(line), want[i].word) << line.statement.memo;
        EXPECT_EQ(StateText(line), want[i].text) << line.statement.memo;
        EXPECT_EQ(line.on, want[i].on) << line.statement.memo;
        EXPECT_EQ(line.matchedItem, want[i].matchedItem) << line.statement.memo;
    }
    EXPECT_EQ(list.line(2).code, "ME") << "the account of the transaction deleted";
    EXPECT_EQ(list.line(3).code, "") << "a refused line proposes no account";
    // A deletion takes its account from the transaction it removes, so the user cannot give it
    // another one.
    EXPECT_EQ(list.Assign(2, "GR"), ImportList::Change::Refused);
    ImportSummary summary = list.Summary();
    // Three lines are on, but the deletion is counted apart: the two here are BOOKSHOP and the
    // second BAKERY. deletedSum keeps the sign of the statement line, hence -30.
    EXPECT_EQ(summary.on, 2);
    EXPECT_EQ(summary.toDelete, 1);
    EXPECT_DOUBLE_EQ(summary.deletedSum, -30);
    // The user decides: the correction can go in as a new line, the deletion can be left out.
    EXPECT_EQ(list.Toggle(0), ImportList::Change::Done);
    EXPECT_EQ(list.Toggle(2), ImportList::Change::Done);
    // BOOKSHOP, the second BAKERY and now the first ACME line make three, and with CITY WATER
    // switched off no deletion is left.
    summary = list.Summary();
    EXPECT_EQ(summary.on, 3);
    EXPECT_EQ(summary.toDelete, 0);
}

TEST_F(ImportListTest, EachTransactionOfTheBooksStandsForOneLineOnly) {
    Add(12, Item("07", "CH", "ME", 3.50, "COFFEE"));
    // Two equal purchases on one day are possible, so a transaction that has been matched is used
    // up. The first line takes the only coffee in the books and the second has to be new.
    const ImportList list = Match({Line({2026, 12, 7}, -3.50, "COFFEE"), Line({2026, 12, 7}, -3.50, "COFFEE")});
    EXPECT_EQ(StateWord(list.line(0)), "duplicate");
    EXPECT_EQ(StateWord(list.line(1)), "new");
}

TEST_F(ImportListTest, AMonthTakesNoMoreThanItsListHolds) {
    // The filler items are all of the 1st and the statement lines of the 2nd and 3rd, so none of
    // them is taken for a duplicate although the amounts are equal. November is left with room for
    // exactly one more, and October is already one over the limit of 380.
    for (int i = 0; i < 379; ++i) Add(11, Item("01", "CH", "ME", 1, "X"));
    for (int i = 0; i < 381; ++i) Add(10, Item("01", "CH", "ME", 1, "X"));
    ImportList list = Match({Line({2026, 11, 2}, -1, "A"), Line({2026, 11, 3}, -1, "B"), Line({2026, 10, 3}, -1, "C")});
    EXPECT_EQ(StateWord(list.line(0)), "month full") << "October holds over 380 already";
    EXPECT_EQ(StateWord(list.line(1)), "new");
    EXPECT_EQ(StateWord(list.line(2)), "month full");
    EXPECT_EQ(StateText(list.line(2)), "refused: the month is full");
    EXPECT_EQ(list.Toggle(0), ImportList::Change::Refused);
    EXPECT_EQ(list.Toggle(1), ImportList::Change::Done);
    EXPECT_EQ(list.Toggle(1), ImportList::Change::Done) << "its room came back";
    EXPECT_TRUE(list.line(1).on);
}

TEST_F(ImportListTest, CodesComeFromTheRulesThenTheLatestTransactionThenTheStarterAccounts) {
    // The October item has exactly the payee "ACME POWER" and the account ME, the November one a
    // longer payee and EL. The line "ACME POWER" below is expected to get EL, so the later
    // transaction wins over the closer wording.
    Add(10, Item("20", "CH", "ME", 40, "Acme Power"));
    Add(11, Item("03", "CH", "EL", 40, "ACME POWER CO 1234"));
    Add(11, Item("04", "SA", "CH", 1500, "EMPLOYER PAYROLL NOV"));
    Add(11, Item("05", "CH", "VI", 200, "VISA PAYMENT"));
    // Rules are kept by payee without the number: what is learned from "TESCO STORES 3217" also
    // serves "TESCO STORES 4412". The rule for REFUND DESK fits only money coming in.
    PayeeRules rules;
    rules.Learn("TESCO STORES 3217", "GR");
    rules.Learn("REFUND DESK", "SA");  // an income category cannot be paid to
    const ImportList list = Match({
                                      Line({2026, 12, 1}, -62.35, "TESCO STORES 4412"),
                                      Line({2026, 12, 2}, -47.10, "ACME POWER CO 5678"),
                                      Line({2026, 12, 3}, -47.10, "ACME POWER"),
                                      Line({2026, 12, 4}, 1500, "EMPLOYER PAYROLL DEC"),
                                      Line({2026, 12, 5}, -200, "VISA PAYMENT"),
                                      Line({2026, 12, 6}, -9, "REFUND DESK"),
                                      Line({2026, 12, 7}, 9, "REFUND DESK"),
                                      Line({2026, 12, 8}, 12, "LOTTERY"),
                                  },
                                  rules);
    struct Want {
        std::string code;
        CodeSource source;
    };
    // REFUND DESK appears twice to show both outcomes: as a payment of 9 its rule is passed over
    // and the default ME is used, as a receipt of 9 the rule gives SA. The defaults differ by
    // direction, ME for payments and CP for receipts, as LOTTERY shows.
    const Want want[] = {{"GR", CodeSource::Rule},    {"EL", CodeSource::History}, {"EL", CodeSource::History},
                         {"SA", CodeSource::History}, {"VI", CodeSource::History}, {"ME", CodeSource::Default},
                         {"SA", CodeSource::Rule},    {"CP", CodeSource::Default}};
    for (std::size_t i = 0; i < std::size(want); ++i) {
        EXPECT_EQ(list.lines()[i].code, want[i].code) << list.lines()[i].statement.memo;
        EXPECT_EQ(list.lines()[i].source, want[i].source) << list.lines()[i].statement.memo;
    }
    EXPECT_EQ(list.NameOf("GR"), "Groceries");
}

TEST_F(ImportListTest, AGivenCodeIsLearnedAndTakenByTheOtherLinesOfThatPayee) {
    ImportList list = Match({Line({2026, 12, 1}, -5, "CORNER SHOP 11"), Line({2026, 12, 9}, -7, "CORNER SHOP 12"),
                             Line({2026, 12, 10}, 5, "CORNER SHOP 13")});
    EXPECT_EQ(list.Assign(0, "CP"), ImportList::Change::InvalidTransaction) << "a payment to an income category";
    EXPECT_EQ(list.Assign(0, "GO"), ImportList::Change::InvalidTransaction) << "no group entry";
    EXPECT_EQ(list.Assign(0, "CH"), ImportList::Change::InvalidTransaction) << "the account itself";
    EXPECT_EQ(list.Assign(0, "ZZ"), ImportList::Change::UnknownCode);
    EXPECT_EQ(list.Assign(1, "ME"), ImportList::Change::Done);
    EXPECT_EQ(list.Assign(0, "GR"), ImportList::Change::Done);
    EXPECT_EQ(list.line(0).code, "GR");
    EXPECT_EQ(list.line(1).code, "ME") << "given by the user: kept";
    EXPECT_EQ(list.line(2).code, "GR") << "the refund of the same payee";
    EXPECT_EQ(list.rules().CodeFor("CORNER SHOP 99"), "GR");
    EXPECT_TRUE(list.rules().changed());
}

TEST_F(ImportListTest, ALineWithoutAnAccountWaitsForItsCode) {
    books.catalogue.erase(books.catalogue.begin() + 2);  // Misc Expense is gone
    ImportList list = Match({Line({2026, 12, 1}, -5, "SHOP")});
    EXPECT_EQ(StateWord(list.line(0)), "no account");
    EXPECT_FALSE(list.line(0).on);
    // A line without a code cannot be switched on by itself. Assigning a valid code is enough: it
    // changes the state to "new" and switches the line on in the same step.
    EXPECT_EQ(list.Toggle(0), ImportList::Change::NoCode);
    EXPECT_EQ(list.Assign(0, "GR"), ImportList::Change::Done);
    EXPECT_TRUE(list.line(0).on);
    EXPECT_EQ(StateWord(list.line(0)), "new");
}

TEST(PayeeKeys, WordsWithDigitsAreNoPartOfThePayee) {
    // Keys are in upper case, without outer blanks and commas, and without month names such as
    // DEC. In "7-ELEVEN 123" each word has a digit, so dropping them would leave nothing, and the
    // whole text is kept instead. The star in the Amazon memo ends a word, so only the part after
    // it is dropped.
    const std::pair<const char*, const char*> cases[] = {
        {"TESCO STORES 3217", "TESCO STORES"},     {"POS 1234 TESCO STORES", "POS TESCO STORES"},
        {"Amazon.co.uk*2K4", "AMAZON.CO.UK"},      {"7-ELEVEN 123", "7-ELEVEN 123"},
        {"  Acme,  ", "ACME"},                      {"SALARY DEC", "SALARY"},
        {"PAYROLL December", "PAYROLL"},           {"", ""},
    };
    for (const auto& [memo, key] : cases) EXPECT_EQ(PayeeKey(memo), key) << memo;
}

}  // namespace
