/*
 * Tests the transaction records of a month's DAY.DAT: how a record becomes a list line and back,
 * and how store::TransactionFile moves records between the file and the list in its modes. The
 * fixture's tests write the file's bytes directly, call Run, and compare the list, the sum, the
 * status or the file. List and sum belong to the fixture and carry over from one Run to the next,
 * so a test sets them again where a mode builds on them. Collect has to come before Store where
 * records should be kept as they were loaded. Failing reads, writes and opens come from injected
 * file faults.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "store/counted_file.h"
#include "store/fields.h"
#include "store/file_faults.h"
#include "store/records.h"
#include "store/transaction_file.h"
#include "store/transaction_line.h"
#include "tests/harness/handler_log.h"
#include "tests/harness/script_session.h"
#include "ui/error_handling.h"

namespace {

using store::TransactionMode;
using store::TransactionRecord;
using store::TransactionStatus;
using testing_support::ScriptSession;
namespace fs = std::filesystem;

const std::string kNoInfo = "\xff\xff\xff\xff";  // an Info left empty in the form

std::string Blanks(std::size_t n) { return std::string(n, ' '); }
std::string Pad(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

TransactionRecord Item(const char* cleared, const char* taxFlag, const char* from, const char* to, double amount,
                       const char* column = "37") {
    return {cleared, taxFlag, "07", from, to, "1001", "Groceries", column, " 1", " 0", amount};
}

// A DAY.DAT holding `count` and then the items, whatever their number.
std::string DayFile(const std::vector<TransactionRecord>& items, int count) {
    // The count and its blanks fill the first 50-byte record, so item k starts at byte 50 * k:
    // item 3 at byte 150. The count is given separately so that it can disagree with the items
    // that follow.
    std::string bytes = store::EncodeCount(count) + Blanks(47);
    for (const TransactionRecord& item : items) bytes += item.Encode();
    return bytes;
}
std::string DayFile(const std::vector<TransactionRecord>& items) {
    return DayFile(items, static_cast<int>(items.size()));
}

TEST(TransactionListLine, PutsTheAmountInItsColumnAndTheCodesAt79) {
    const std::string first = "C T 07 CH ME " + kNoInfo + " " + Pad("Groceries", 24);  // characters 1-42
    struct Case {
        const char* column;
        double amount;
        std::string area;  // characters 43-78
        const char* why;
    };
    // Column 37 starts the amount text at character 43, 49 at 55 and 61 at 67. A text moves left
    // only when it would run past character 78: 16 characters from 67 would end at 82, so they
    // start at 63, while from 55 they end at 70 and stay.
    const Case cases[] = {
        {"37", 52.5, "      52.50" + Blanks(25), "Expense"},
        {"49", 52.5, Blanks(12) + "      52.50" + Blanks(13), "Income"},
        {"61", 52.5, Blanks(24) + "      52.50" + Blanks(1), "Transfer"},
        {"37", -1234567.89, "-1234567.89" + Blanks(25), "a negative amount fills its column"},
        {"50", 52.5, "      52.50" + Blanks(25), "not a column: where 37 would be"},
        {"  ", 52.5, "      52.50" + Blanks(25), "no column at all"},
        {"61", 12345678.9, Blanks(24) + " 12345678.90", "a longer amount text uses the last blank"},
        {"61", 123456789012.5, Blanks(20) + " 123456789012.50", "and moves left as far as it must"},
        {"49", 123456789012.5, Blanks(12) + " 123456789012.50" + Blanks(8), "where it fits it starts in its column"},
    };
    for (const Case& c : cases) {
        const TransactionRecord item{"C", "T", "07", "CH", "ME", kNoInfo, "Groceries", c.column, " 1", " 0", c.amount};
        const std::string line = store::TransactionListLine(item);
        EXPECT_EQ(line, first + c.area + c.column + " 1 0") << c.why;
        EXPECT_EQ(line.size(), 84u) << c.why;
        // The tax line ends at the last character of the amount, without the blanks after it or
        // the codes: 53 characters for 52.50 in column 37.
        EXPECT_EQ(store::TaxLine(item), first + c.area.substr(0, c.area.find_last_not_of(' ') + 1)) << c.why;
        // The read-back is exact because these amounts have no more than two decimals, which is
        // what a line shows.
        EXPECT_EQ(store::TransactionFromLine(line).Encode(), item.Encode()) << c.why << ": the line reads back";
    }
}

TEST(TransactionListLine, AShortLineReadsAsIfFilledWithBlanks) {
    // The text ends within the day, so the day's second character is a blank and the fields after
    // it are empty, with an amount of 0.
    const TransactionRecord item = store::TransactionFromLine("C T 5");
    EXPECT_EQ(item.Encode(), TransactionRecord({"C", "T", "5 ", "", "", "", "", "", "", "", 0}).Encode());
    EXPECT_EQ(store::LineAmount(""), 0);
}

// Gives a test its own session, list and sum. The helpers write and read DATA/JAN/DAY.DAT through
// the session, while the code under test uses the name DATA\JAN\DAY.DAT; both must reach the same
// file.
class TransactionFileTest : public ::testing::Test {
protected:
    TransactionFileTest() { fs::create_directories(session.directory() / "DATA" / "JAN"); }
    ~TransactionFileTest() override { store::ClearFileFaults(); }

    void Day(const std::string& bytes) { session.WriteFile("DATA/JAN/DAY.DAT", bytes); }
    std::string Day() const { return session.ReadFile("DATA/JAN/DAY.DAT"); }
    // Item 1 is the record after the count, so Record(k) is the record stored for list line k.
    std::string Record(int item) {
        return store::CountedFile("DATA\\JAN\\DAY.DAT", TransactionRecord::kLength).Item(item);
    }

    // The mode reads and changes the fixture's list and sum in place. The busy mark is looked for
    // after a normal return; when TransactionFile throws, the error goes on to the test and the
    // check is skipped.
    TransactionStatus Run(TransactionMode mode, const std::string& key = "") {
        const TransactionStatus status =
            store::TransactionFile(session.toolkit(), mode, key, sum, list, "DATA\\", "JAN");
        EXPECT_EQ(session.console().CharAt(24, 3), ' ') << "the busy mark is removed";
        return status;
    }
    // Lines 1 to count.
    std::vector<std::string> Lines() const {
        return {list.lines.begin(), list.lines.begin() + list.count};
    }
    static std::vector<std::string> LinesOf(const std::vector<TransactionRecord>& items) {
        std::vector<std::string> lines;
        for (const TransactionRecord& item : items) lines.push_back(store::TransactionListLine(item));
        return lines;
    }

    ScriptSession session;
    ui::ListBuffer list;
    double sum = 0;
};

TEST_F(TransactionFileTest, CollectListsTheItemsInFileOrder) {
    const std::vector<TransactionRecord> items = {Item(" ", " ", "CH", "ME", 30), Item("C", "T", "CP", "CH", 100, "49"),
                                                  Item(" ", " ", "CH", "VI", 5, "61")};
    // A stale fourth record past the count is never read.
    Day(DayFile(items, 3) + Item(" ", " ", "ZZ", "ZZ", 1).Encode());
    list.Line(4) = "left alone";
    list.count = 9;
    sum = 12.5;
    EXPECT_EQ(Run(TransactionMode::Collect), TransactionStatus::Done);
    EXPECT_EQ(Lines(), LinesOf(items));
    EXPECT_EQ(list.Line(4), "left alone");
    EXPECT_FALSE(list.incomplete);
    EXPECT_EQ(sum, 12.5);

    fs::remove(session.directory() / "DATA" / "JAN" / "DAY.DAT");
    EXPECT_EQ(Run(TransactionMode::Collect), TransactionStatus::Done);
    EXPECT_EQ(list.count, 0);
    EXPECT_FALSE(fs::exists(session.directory() / "DATA" / "JAN" / "DAY.DAT")) << "a read makes no file";
}

TEST_F(TransactionFileTest, StoreThenCollectGivesTheLinesBackByteForByte) {
    const std::string lines[] = {
        "C T 07 CH ME " + kNoInfo + " " + Pad("Groceries", 24) + "-1234567.89" + Blanks(25) + "37 1 0",
        "    07 CP CH " + kNoInfo + " " + Pad("Salary", 24) + Blanks(12) + "-1234567.89" + Blanks(13) + "49 0 0",
        "  T 07 CH VI " + kNoInfo + " " + Pad("Card payment", 24) + Blanks(24) + "-1234567.89" + " " + "61 1 1",
    };
    const TransactionRecord records[] = {
        {"C", "T", "07", "CH", "ME", kNoInfo, "Groceries", "37", " 1", " 0", -1234567.89},
        {" ", " ", "07", "CP", "CH", kNoInfo, "Salary", "49", " 0", " 0", -1234567.89},
        {" ", "T", "07", "CH", "VI", kNoInfo, "Card payment", "61", " 1", " 1", -1234567.89},
    };
    // The month held five before: records 5 and 6 stay behind as stale records.
    std::vector<TransactionRecord> before(5, Item(" ", " ", "ZZ", "ZZ", 9));
    // Nothing is collected first, so the records have to be made from the text of the lines.
    Day(DayFile(before));
    for (int k = 1; k <= 3; ++k) list.Line(k) = lines[k - 1];
    list.count = 3;
    EXPECT_EQ(Run(TransactionMode::Store), TransactionStatus::Done);
    EXPECT_EQ(store::CountedFile("DATA\\JAN\\DAY.DAT", 50).Count(), 3);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(Record(k), records[k - 1].Encode()) << k;
    EXPECT_EQ(Record(4), before[3].Encode());
    // The count drops to 3 but the file is not shortened: the count record and five items remain,
    // 300 bytes.
    EXPECT_EQ(Day().size(), 6u * 50);
    EXPECT_EQ(list.count, 3) << "the list is not changed";
    EXPECT_EQ(list.Line(1), lines[0]);

    list.Clear();
    EXPECT_EQ(Run(TransactionMode::Collect), TransactionStatus::Done);
    EXPECT_EQ(Lines(), std::vector<std::string>(std::begin(lines), std::end(lines)));
}

TEST_F(TransactionFileTest, EachLoadedRecordIsStoredForTheFirstLineOfItsTextNotTakenBefore) {
    // Amounts in tenths of a cent, which a line shows rounded: a record kept as it was
    // loaded differs from the one its line would make. Items 2 and 3 have the same line.
    std::vector<TransactionRecord> loaded;
    // Item i has the amount 10 * i + 0.001 and item 3 becomes a copy of item 2 with 20.002, so
    // both show 20.00 and have the same line but different bytes in the file. The assertion below
    // makes sure that a record made from a line can be told from a loaded one; without that
    // difference the cases would prove nothing.
    for (int i = 0; i < 6; ++i) {
        TransactionRecord item = Item(" ", " ", "CH", "ME", 10 * i + 0.001);
        item.description = "Item " + std::to_string(i);
        loaded.push_back(item);
    }
    loaded[3] = loaded[2];
    loaded[3].amount = 20.002;
    TransactionRecord added = Item(" ", " ", "CH", "ME", 7);
    added.description = "Added";
    constexpr int kAdded = -1;  // a line of `added`; other numbers are lines of loaded items
    auto lineOf = [&](int k) { return store::TransactionListLine(k == kAdded ? added : loaded[static_cast<std::size_t>(k)]); };
    auto encoded = [&](int k) { return store::TransactionFromLine(lineOf(k)).Encode(); };
    ASSERT_NE(encoded(2), loaded[2].Encode());

    struct Case {
        std::vector<int> lines;
        // The record of each line: a loaded item's own, or (as kAdded) made from its line.
        std::vector<std::pair<int, bool>> records;  // line, kept as loaded
        const char* why;
    };
    auto kept = [](int k) { return std::pair{k, true}; };
    auto made = [](int k) { return std::pair{k, false}; };
    // A line takes the first loaded record of the same text that no earlier line took. With one of
    // the two equal lines taken out, the one left gets record 2 even if it was the line of item 3.
    // A third copy finds both records used and is made from its text, with the amount 20.00.
    std::vector<Case> cases = {
        {{0, 1, 2, 3, 4, 5}, {kept(0), kept(1), kept(2), kept(3), kept(4), kept(5)}, "nothing changed"},
        {{0, 1, 2, kAdded, 3, 4, 5},
         {kept(0), kept(1), kept(2), made(kAdded), kept(3), kept(4), kept(5)},
         "a line added between two of the same text"},
        {{2, 0, 1, 2, 2, 4, 5},
         {kept(2), kept(0), kept(1), kept(3), made(2), kept(4), kept(5)},
         "a third line of that text put first: the first two lines of it take the two records"},
        {{5, 0, 1, 2, 3, 4}, {kept(5), kept(0), kept(1), kept(2), kept(3), kept(4)}, "lines moved"},
        {{0, 1, 3, 4, 5}, {kept(0), kept(1), kept(2), kept(4), kept(5)}, "one of two lines of a text taken out"},
        {{0, 1, 2, 3, kAdded, 5}, {kept(0), kept(1), kept(2), kept(3), made(kAdded), kept(5)}, "a line changed"},
    };
    // Twenty new lines push the loaded ones from places 1 to 6 down to 21 to 26, so a match that
    // looked just near the old place would fail.
    Case many{{}, {}, "many lines added before the loaded ones"};
    for (int i = 0; i < 20; ++i) {
        many.lines.push_back(kAdded);
        many.records.push_back(made(kAdded));
    }
    for (int k = 0; k < 6; ++k) {
        many.lines.push_back(k);
        many.records.push_back(kept(k));
    }
    cases.push_back(many);

    for (const Case& c : cases) {
        Day(DayFile(loaded));
        list.Clear();
        ASSERT_EQ(Run(TransactionMode::Collect), TransactionStatus::Done);
        for (std::size_t k = 0; k < c.lines.size(); ++k) list.Line(static_cast<int>(k) + 1) = lineOf(c.lines[k]);
        list.count = static_cast<int>(c.lines.size());
        ASSERT_EQ(Run(TransactionMode::Store), TransactionStatus::Done) << c.why;
        // Records past the count stay behind as they were.
        std::string expected = DayFile({}, list.count);
        for (const auto& [k, asLoaded] : c.records)
            expected += asLoaded ? loaded[static_cast<std::size_t>(k)].Encode() : encoded(k);
        const std::string before = DayFile(loaded);
        // With five lines the new bytes end at 300 of the old 350, and the sixth old item stays as
        // the tail; with seven lines the file grows and there is nothing to add.
        if (expected.size() < before.size()) expected += before.substr(expected.size());
        EXPECT_EQ(Day(), expected) << c.why;
        // What is stored now is kept in turn by the next store.
        ASSERT_EQ(Run(TransactionMode::Store), TransactionStatus::Done) << c.why;
        EXPECT_EQ(Day(), expected) << c.why << ", stored again";
    }

    // A store that fails leaves the records for the next one.
    Day(DayFile(loaded));
    list.Clear();
    ASSERT_EQ(Run(TransactionMode::Collect), TransactionStatus::Done);
    store::InjectFileFault(store::FileCall::Write, ENOSPC);
    EXPECT_THROW(Run(TransactionMode::Store), ui::DosError);
    store::ClearFileFaults();
    // No Collect runs between the two stores, so the loaded records must have outlived the
    // failure: the line text alone would turn 20.001 into 20.00.
    EXPECT_EQ(Run(TransactionMode::Store), TransactionStatus::Done);
    EXPECT_EQ(Day(), DayFile(loaded));
}

TEST_F(TransactionFileTest, AMonthLongerThanTheListLoadsWhatFitsAndIsNeverStoredBack) {
    std::vector<TransactionRecord> items;
    // 381 items are one more than the list's 380 lines. They are uncleared, tax-flagged and from
    // CH, so Collect, Reconcile and Taxes would each take all of them. With i as the amount, the
    // sum is 381 * 382 / 2 = 72771.
    for (int i = 1; i <= 381; ++i) items.push_back(Item(" ", "T", "CH", "ME", i));
    Day(DayFile(items));
    const std::string file = Day();

    EXPECT_EQ(Run(TransactionMode::Collect), TransactionStatus::TooMany);
    EXPECT_EQ(list.count, 380);
    EXPECT_TRUE(list.incomplete);
    EXPECT_EQ(list.Line(380), store::TransactionListLine(items[379]));
    // Store goes by the incomplete mark, not by the count: writing 379 lines back would lose the
    // items that never reached the list.
    for (int count : {380, 379}) {  // also after a line was taken out
        list.count = count;
        EXPECT_EQ(Run(TransactionMode::Store), TransactionStatus::TooMany);
        EXPECT_EQ(Day(), file) << "nothing is written";
    }

    sum = 0;
    EXPECT_EQ(Run(TransactionMode::Reconcile, "CH  0"), TransactionStatus::TooMany);
    EXPECT_EQ(list.count, 380);
    EXPECT_TRUE(list.incomplete);
    EXPECT_EQ(sum, 381 * 382 / 2) << "the sum takes the items past the list too";
    EXPECT_EQ(Run(TransactionMode::Taxes), TransactionStatus::TooMany);
    EXPECT_EQ(list.count, 380);

    // 380 of 400 selected fit exactly.
    for (int i = 382; i <= 400; ++i) items.push_back(Item(" ", " ", "SV", "ME", i));
    // Item 1 loses its tax flag and becomes cleared, and the 19 added items are unflagged and of
    // another account, so both modes select items 2 to 381, exactly 380.
    items[0] = Item("C", " ", "CH", "ME", 1);
    Day(DayFile(items));
    list.count = 0;
    EXPECT_EQ(Run(TransactionMode::Taxes), TransactionStatus::Done);
    EXPECT_EQ(list.count, 380);
    EXPECT_FALSE(list.incomplete);
    // Reconcile starts the list over: its 380 lines fit although the list was already full.
    EXPECT_EQ(Run(TransactionMode::Reconcile, "CH  0"), TransactionStatus::Done);
    EXPECT_EQ(list.count, 380);
    EXPECT_FALSE(list.incomplete);
    EXPECT_EQ(list.Line(380), store::TransactionListLine(items[380]));

    list.incomplete = true;
    list.Clear();
    EXPECT_FALSE(list.incomplete);
    list.incomplete = true;
    Day(DayFile({Item(" ", " ", "CH", "ME", 1), Item(" ", " ", "CH", "ME", 2)}));
    EXPECT_EQ(Run(TransactionMode::Collect), TransactionStatus::Done);
    EXPECT_FALSE(list.incomplete) << "a complete load clears the mark";
    EXPECT_EQ(Run(TransactionMode::Store), TransactionStatus::Done);
}

TEST_F(TransactionFileTest, ALoadCutShortByAnErrorIsNotStoredBack) {
    Day(DayFile({Item(" ", " ", "CH", "ME", 1), Item(" ", " ", "CH", "ME", 2), Item(" ", " ", "CH", "ME", 3)}));
    const std::string file = Day();
    store::InjectFileFault(store::FileCall::Read, EIO, 1, 0);  // the items, read in one call, fail
    EXPECT_THROW(Run(TransactionMode::Collect), ui::DosError);
    // The mark has to be set even though the call ended in an exception, since it is what stops
    // the next Store from writing a partial month over the file.
    EXPECT_TRUE(list.incomplete);
    EXPECT_EQ(Run(TransactionMode::Store), TransactionStatus::TooMany);
    EXPECT_EQ(Day(), file);
}

TEST_F(TransactionFileTest, CountsOutsideTheFileGiveTheItemsThere) {
    const TransactionRecord item = Item(" ", "T", "CH", "ME", 30);
    const std::string itemBytes = item.Encode();
    struct Case {
        const char* stored;  // the two count bytes
        int collected, taxes, reconciled;
        TransactionStatus collect;
    };
    // The count is signed and stored low byte first, so \x00\x80 is -32768. The file holds one
    // item, and a count that is negative or too large comes down to that one.
    const Case cases[] = {
        {"\xff\xff", 1, 1, 1, TransactionStatus::Done},       // -1: the records there
        {"\x00\x80", 1, 1, 1, TransactionStatus::Done},       // -32768
        {"\x03\x00", 1, 1, 1, TransactionStatus::Done},       // two records past the end of the file
        {"\xff\x7f", 1, 1, 1, TransactionStatus::Done},       // 32767
    };
    for (const Case& c : cases) {
        // The length 2 is given because some of the counts contain a zero byte, where a plain C
        // string would end.
        Day(std::string(c.stored, 2) + Blanks(48) + itemBytes);
        list.Line(1) = "before";
        EXPECT_EQ(Run(TransactionMode::Collect), c.collect);
        EXPECT_EQ(list.count, c.collected);
        if (c.collected == 0) {
            EXPECT_EQ(list.Line(1), "before");
        }
        list.count = 0;
        EXPECT_EQ(Run(TransactionMode::Taxes), TransactionStatus::Done);
        EXPECT_EQ(list.count, c.taxes) << "zero bytes are no tax flag";
        sum = 0;
        EXPECT_EQ(Run(TransactionMode::Reconcile, "CH  0"), TransactionStatus::Done);
        EXPECT_EQ(list.count, c.reconciled);
        EXPECT_EQ(sum, c.reconciled * 30.0);
    }
}

TEST_F(TransactionFileTest, ReconcileTakesTheUnclearedItemsOfTheAccountWithTheirSignedSum) {
    const TransactionRecord payment = Item(" ", " ", "CH", "ME", 30);
    const TransactionRecord cleared = Item("C", " ", "CH", "ME", 5);
    const TransactionRecord other = Item(" ", " ", "SV", "ME", 7);
    const TransactionRecord deposit = Item(" ", " ", "CP", "CH", 100, "49");
    const TransactionRecord own = Item(" ", " ", "VI", "VI", 2, "61");
    Day(DayFile({payment, cleared, other, deposit, own}));
    struct Case {
        const char* key;
        double change;
        std::vector<TransactionRecord> listed;
    };
    // An amount counts as plus when the account is fromCode and minus when it is toCode, and a key
    // ending in 1 turns the sign round. CH takes +30 and -100, which gives -70 for 0 and +70 for
    // 1. VI to VI counts as toCode, so -2 is turned to +2.
    const Case cases[] = {
        {"CH  0", -70, {payment, deposit}},  // a bank register
        {"CH  1", +70, {payment, deposit}},  // a credit-card register
        {"ME  0", -37, {payment, other}},    // the account as toCode only
        {"VI  1", +2, {own}},                // both sides the account: toCode decides
        {"ZZ  0", 0, {}},
    };
    for (const Case& c : cases) {
        sum = 1000;
        EXPECT_EQ(Run(TransactionMode::Reconcile, c.key), TransactionStatus::Done);
        EXPECT_EQ(sum, 1000 + c.change) << c.key;
        EXPECT_EQ(Lines(), LinesOf(c.listed)) << c.key;
    }
}

// A list line holds no item number, so StoreCon selects the items anew and pairs the kth with line
// k. That works when it gets the key Reconcile had and the file has kept the same items and
// cleared marks since.
TEST_F(TransactionFileTest, StoreConWritesOnlyTheClearedByteOfTheKthSelectedItem) {
    const std::vector<TransactionRecord> items = {
        Item(" ", "T", "CH", "ME", 30),  // selected 1
        Item(" ", " ", "SV", "ME", 7),   // another account
        Item(" ", " ", "CP", "CH", 100), // selected 2
        Item("C", " ", "CH", "ME", 5),   // cleared before
        Item(" ", " ", "CH", "VI", 12),  // selected 3
    };
    // A stale record past the count that would be selected.
    Day(DayFile(items) + Item(" ", " ", "CH", "ME", 1).Encode());
    EXPECT_EQ(Run(TransactionMode::Reconcile, "CH  0"), TransactionStatus::Done);
    ASSERT_EQ(list.count, 3);
    list.Line(2)[0] = 'C';  // the user marked the second listed line
    const std::string before = Day();

    EXPECT_EQ(Run(TransactionMode::StoreCon, "CH  0"), TransactionStatus::Done);
    std::string expected = before;
    expected[3 * 50] = 'C';  // item 3 is record 4
    EXPECT_EQ(Day(), expected);

    // Marks of lines 1 and 3, then a list of one line: only the first selected item is written.
    list.Line(1)[0] = 'C';
    list.Line(3)[0] = 'C';
    list.count = 1;
    Day(before);
    EXPECT_EQ(Run(TransactionMode::StoreCon, "CH  0"), TransactionStatus::Done);
    expected = before;
    expected[1 * 50] = 'C';
    EXPECT_EQ(Day(), expected);
}

TEST_F(TransactionFileTest, TaxesListsTheTaxLinesOfFlaggedItems) {
    Day(DayFile({Item(" ", " ", "CH", "ME", 30), Item("C", " ", "CP", "CH", 100, "49")}));
    list.Line(1) = "before";
    EXPECT_EQ(Run(TransactionMode::Taxes), TransactionStatus::Done);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.Line(1), "before");

    // The x shows that a flag other than T is taken too, while a blank one is not.
    const TransactionRecord flagged[] = {Item(" ", "T", "CH", "ME", 30), Item(" ", "x", "CP", "CH", 100, "49")};
    Day(DayFile({flagged[0], Item(" ", " ", "CH", "ME", 1), flagged[1]}));
    EXPECT_EQ(Run(TransactionMode::Taxes), TransactionStatus::Done);
    EXPECT_EQ(Lines(), std::vector<std::string>({store::TaxLine(flagged[0]), store::TaxLine(flagged[1])}));
}

TEST_F(TransactionFileTest, TaxesAddsAfterTheLinesTheListHolds) {
    const TransactionRecord flagged[] = {Item(" ", "T", "CH", "ME", 30), Item(" ", "x", "CP", "CH", 100, "49")};
    Day(DayFile({flagged[0], Item(" ", " ", "CH", "ME", 1), flagged[1]}));
    list.Line(1) = "an earlier month";
    list.Line(2) = "its tax line";
    list.count = 2;
    EXPECT_EQ(Run(TransactionMode::Taxes), TransactionStatus::Done);
    EXPECT_EQ(Lines(), std::vector<std::string>({"an earlier month", "its tax line", store::TaxLine(flagged[0]),
                                                 store::TaxLine(flagged[1])}));

    // Two places left for three tax lines: the first two fit, and the load says it was cut.
    Day(DayFile({flagged[0], flagged[1], flagged[0]}));
    list.count = 378;
    EXPECT_EQ(Run(TransactionMode::Taxes), TransactionStatus::TooMany);
    EXPECT_EQ(list.count, 380);
    EXPECT_EQ(list.Line(379), store::TaxLine(flagged[0]));
    EXPECT_EQ(list.Line(380), store::TaxLine(flagged[1]));
    EXPECT_EQ(Run(TransactionMode::Taxes), TransactionStatus::TooMany) << "a full list takes none";
    EXPECT_EQ(list.count, 380);
}

TEST_F(TransactionFileTest, RunsUnderTheUtilityHandlerWithTheBusyMarkShown) {
    Day(DayFile({Item(" ", " ", "CH", "ME", 30)}));
    testing_support::HandlerLog log(session.console());
    auto& seen = log.seen;
    const std::pair<TransactionMode, ui::Step> cases[] = {
        {TransactionMode::Collect, ui::Step::Read},   {TransactionMode::Reconcile, ui::Step::Read},
        {TransactionMode::Taxes, ui::Step::Read},     {TransactionMode::Store, ui::Step::Write},
        {TransactionMode::StoreCon, ui::Step::Write},
    };
    for (const auto& [mode, step] : cases) {
        seen.clear();
        // A failed load can leave the incomplete mark, which would make Store refuse the list, and
        // the injected open failure would not be met.
        list.Clear();
        store::InjectFileFault(store::FileCall::Open, EIO);
        // Run returns here although the open failed, because the error ends in the logging handler
        // and is not thrown on to the test.
        Run(mode, "CH  0");
        ASSERT_EQ(seen.size(), 1u) << static_cast<int>(mode);
        EXPECT_EQ(seen[0].handler, ui::Handler::Utility);
        EXPECT_EQ(seen[0].step, step) << static_cast<int>(mode);
        EXPECT_EQ(seen[0].mark, 15);
        // The mode's own handler must be gone once the call ends, after a failure as well.
        EXPECT_EQ(ui::HandlerInForce(), ui::Handler::Running);
    }
}

}  // namespace
