/*
 * Checks the data files byte by byte: how a counted file keeps its number of items, and how fields
 * and records are encoded. Record 1 holds the count as two bytes, low byte first, and a blank, so
 * item n lies in record n + 1. Tests that look at raw bytes let the CountedFile go out of scope
 * before ScriptSession reads the file back. The record types are compared with strings put
 * together by hand, and decoded and encoded again to show that nothing gets lost.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "store/counted_file.h"
#include "store/fields.h"
#include "store/records.h"
#include "tests/harness/script_session.h"
#include "ui/dos_error.h"

namespace {

using testing_support::ScriptSession;
namespace fs = std::filesystem;

// The length is given because the text begins with zero bytes, at which a plain C string would
// end. Read from the last byte, 0x40934A0000000000 has the exponent 0x409 - 1023 = 10 and the
// fraction 1.20556640625, and 1024 times that is 1234.5.
const std::string kAmount1234_5("\x00\x00\x00\x00\x00\x4a\x93\x40", 8);

// A month account record with only a name that tells the items apart.
std::string Named(const std::string& name) { return store::MonthAccount{name, "XX", 0, 0, 0}.Encode(); }

// Record `record` (1-based) of a file of 50-byte records.
std::string RecordOf(const std::string& bytes, int record) {
    // Record 2 starts at byte 50, right after the count record.
    return bytes.substr(static_cast<std::size_t>(record - 1) * 50, 50);
}

TEST(CountedFile, AMissingFileHasNoItemsAndIsNotMade) {
    ScriptSession session;
    // The folder is there, so only the file itself is missing.
    fs::create_directories(session.directory() / "DATA" / "JAN");
    {
        store::CountedFile file("DATA\\JAN\\DAY.DAT", store::TransactionRecord::kLength, store::Access::Read);
        EXPECT_EQ(file.Count(), 0);
    }
    {
        store::CountedFile file("DATA\\JAN\\DAY.DAT", store::TransactionRecord::kLength, store::Access::Write);
        EXPECT_EQ(file.Count(), 0) << "opened for writing, it is made only by a write";
    }
    // Checked after both objects are gone, so a file made on closing would be noticed as well.
    EXPECT_FALSE(fs::exists(session.directory() / "DATA" / "JAN" / "DAY.DAT"));
}

TEST(CountedFile, TheCountRecordOfAFreshFileHoldsOneZeroBlank) {
    ScriptSession session;
    fs::create_directories(session.directory() / "DATA" / "JAN");
    {
        store::CountedFile file("DATA\\JAN\\BAN.DAT", store::MonthAccount::kLength);
        file.WriteCount(1);
    }
    const std::string bytes = session.ReadFile("DATA/JAN/BAN.DAT");
    // Only three bytes carry the count, but a short first record would shift every item after it.
    ASSERT_EQ(bytes.size(), 50u) << "the count record is written whole";
    // The explicit length 3 keeps the zero byte inside the expected string.
    EXPECT_EQ(bytes.substr(0, 3), std::string("\x01\x00\x20", 3));
}

TEST(CountedFile, CountsBelowZeroOrPastTheEndOfTheFile) {
    ScriptSession session;
    const std::string item = Named("Only");
    // The bytes ff ff are -1 as a signed 16-bit number. The 47 blanks fill the count record up to
    // 50 bytes, so the file has two records, one of them an item.
    session.WriteFile("BAN.DAT", std::string("\xff\xff ", 3) + std::string(47, ' ') + item);
    {
        store::CountedFile file("BAN.DAT", 50);
        EXPECT_EQ(store::DecodeCount(file.records().Read(1)), -1);
        EXPECT_EQ(file.Count(), 1) << "a negative count gives the records there";
    }
    // The count claims 3 items, but 100 bytes hold two records of 50, and less the count record
    // that leaves 1.
    session.WriteFile("BAN.DAT", store::EncodeCount(3) + std::string(47, ' ') + item);
    store::CountedFile file("BAN.DAT", 50);
    EXPECT_EQ(file.Count(), 1) << "a count past the records gives the items there";
    EXPECT_EQ(file.Item(1), item);
    EXPECT_EQ(file.Item(2), std::string(50, '\0')) << "a record past the end reads as zeros";
}

TEST(CountedFile, RemovalShiftsLaterItemsDownAndLeavesAStaleLastRecord) {
    struct Case {
        int removed;
        // The contents of records 2, 3 and 4 after the removal, which are the places of items 1, 2
        // and 3.
        std::vector<std::string> records2to4;
    };
    const Case cases[] = {
        {1, {"Second", "Third", "Third"}},
        {2, {"First", "Third", "Third"}},
        {3, {"First", "Second", "Third"}},
    };
    for (const Case& c : cases) {
        ScriptSession session;
        {
            store::CountedFile file("BAN.DAT", 50);
            file.Rewrite({Named("First"), Named("Second"), Named("Third")});
            // Removing item 1 copies Second to record 2 and Third to record 3. Record 4 keeps its
            // old Third, and only the count of 2 hides it. Removing item 3 moves nothing.
            file.Remove(c.removed);
            EXPECT_EQ(file.Count(), 2) << "removed " << c.removed;
        }
        const std::string bytes = session.ReadFile("BAN.DAT");
        // Four records of 50 bytes, as before the removal. ASSERT ends the test here, because the
        // loop below would read past the end of a shorter file.
        ASSERT_EQ(bytes.size(), 200u) << "the file keeps its length";
        for (int record = 2; record <= 4; ++record)
            EXPECT_EQ(RecordOf(bytes, record), Named(c.records2to4.at(static_cast<std::size_t>(record - 2))))
                << "removed " << c.removed << ", record " << record;
    }
}

// The place of a new item follows from the count, not from the length of the file: with 2 items
// left it goes to record 4. Going by the length would write record 5 and leave the stale item in
// between.
TEST(CountedFile, AppendingWritesOverAStaleRecord) {
    ScriptSession session;
    {
        store::CountedFile file("BAN.DAT", 50);
        file.Rewrite({Named("First"), Named("Second"), Named("Third")});
        file.Remove(3);
        file.Append(Named("Fourth"));
        EXPECT_EQ(file.Count(), 3);
    }
    const std::string bytes = session.ReadFile("BAN.DAT");
    ASSERT_EQ(bytes.size(), 200u);
    EXPECT_EQ(RecordOf(bytes, 4), Named("Fourth"));
    EXPECT_EQ(bytes.substr(0, 3), std::string("\x03\x00 ", 3));
}

TEST(CountedFile, RewritingWithFewerItemsLeavesTheRestStale) {
    ScriptSession session;
    {
        store::CountedFile file("DAY.DAT", 50);
        file.Rewrite({Named("First"), Named("Second"), Named("Third")});
        // Writes the count and record 2 only; records 3 and 4 are neither cleared nor cut off.
        file.Rewrite({Named("New")});
        EXPECT_EQ(file.Count(), 1);
    }
    const std::string bytes = session.ReadFile("DAY.DAT");
    ASSERT_EQ(bytes.size(), 200u);
    EXPECT_EQ(RecordOf(bytes, 2), Named("New"));
    EXPECT_EQ(RecordOf(bytes, 3), Named("Second"));
    EXPECT_EQ(RecordOf(bytes, 4), Named("Third"));
}

TEST(Fields, TextAndAmountEncodings) {
    EXPECT_EQ(store::EncodeAmount(1234.5), kAmount1234_5) << "binary64, least significant byte first";
    EXPECT_EQ(store::DecodeAmount(kAmount1234_5), 1234.5);
    // The value -0.01 has no exact binary form, so this fixes the nearest double. The sign bit is
    // in the last byte, bf.
    EXPECT_EQ(store::EncodeAmount(-0.01), std::string("\x7b\x14\xae\x47\xe1\x7a\x84\xbf", 8));

    const std::string full = "Twenty-four characters!!";
    ASSERT_EQ(full.size(), 24u);
    EXPECT_EQ(store::TextField(full, 24), full);
    // A text that is too long is cut at the width of the field, without a mark or terminator.
    EXPECT_EQ(store::TextField(full + "cut", 24), full);
    EXPECT_EQ(store::TextField("Savings", 24), "Savings" + std::string(17, ' '));
    // In two's complement -2 is 0xFFFE, stored low byte first. The largest count, 32767, has to
    // survive the round trip as well.
    EXPECT_EQ(store::EncodeCount(-2), std::string("\xfe\xff ", 3));
    EXPECT_EQ(store::DecodeCount(store::EncodeCount(32767)), 32767);
}

TEST(Fields, NamesAreStoredAndReadBackWithTheirBlanks) {
    ScriptSession session;
    const std::string full = "Twenty-four characters!!";
    {
        store::CountedFile file("BAN.DAT", 50);
        file.Append(store::MonthAccount{full, "CH", 1234.5, 0, 0}.Encode());
        file.Append(store::MonthAccount{"Savings", "SV", 0, 0, 0}.Encode());
    }
    const std::string bytes = session.ReadFile("BAN.DAT");
    // The name takes bytes 0 to 23, the two-letter code 24 and 25, and the balance the eight bytes
    // from 26.
    EXPECT_EQ(RecordOf(bytes, 2).substr(0, 26), full + "CH");
    EXPECT_EQ(RecordOf(bytes, 2).substr(26, 8), kAmount1234_5);
    EXPECT_EQ(RecordOf(bytes, 3).substr(0, 26), "Savings" + std::string(17, ' ') + "SV");

    store::CountedFile file("BAN.DAT", 50);
    EXPECT_EQ(store::MonthAccount::Decode(file.Item(1)).name, full);
    // Decode does not trim, so a name shorter than 24 characters comes back with its blanks, and
    // code comparing names has to allow for them.
    EXPECT_EQ(store::MonthAccount::Decode(file.Item(2)).name, "Savings" + std::string(17, ' '));
}

TEST(Records, EachLayoutByteByByte) {
    const std::string a = kAmount1234_5;
    // This amount, 1234.5 and 300 are exact in binary, so the decoded values can be compared with
    // ==.
    const std::string b = store::EncodeAmount(-7.25);
    const std::string c = store::EncodeAmount(300);
    const std::string name24 = "Checking" + std::string(16, ' ');
    struct Case {
        const char* layout;
        std::string encoded;
        std::string expected;
        std::string reencoded;  // Encode(Decode(expected))
    };
    // 24 + 2 + 3 * 8 = 50 bytes, with a different amount in each place so that swapped fields
    // would show.
    const std::string month = name24 + "CH" + a + b + c;
    const std::string catalogue = name24 + "CH" + b + "BAN";
    // 8 characters of codes, 4 raw bytes, 24 of text, three fields of 2 and an amount of 8 make
    // 50. The bytes ff must pass through unchanged.
    const std::string transaction =
        "CT07CHME\xff\xff\xff\xff" + ("Rent" + std::string(20, ' ')) + "37" + " 1" + " 0" + a;
    const std::string reminder = ("Phone" + std::string(19, ' ')) + "15" + " 3" + c + "ME" + "P";
    const Case cases[] = {
        {"month account", store::MonthAccount{"Checking", "CH", 1234.5, -7.25, 300}.Encode(), month,
         store::MonthAccount::Decode(month).Encode()},
        {"catalogue", store::CatalogueItem{"Checking", "CH", -7.25, "BAN"}.Encode(), catalogue,
         store::CatalogueItem::Decode(catalogue).Encode()},
        {"transaction",
         store::TransactionRecord{"C", "T", "07", "CH", "ME", "\xff\xff\xff\xff", "Rent", "37", " 1", " 0", 1234.5}
             .Encode(),
         transaction, store::TransactionRecord::Decode(transaction).Encode()},
        {"reminder", store::ReminderRecord{"Phone", "15", " 3", 300, "ME", "P"}.Encode(), reminder,
         store::ReminderRecord::Decode(reminder).Encode()},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(row.encoded, row.expected) << row.layout;
        EXPECT_EQ(row.reencoded, row.expected) << row.layout << " decoded and encoded again";
    }
    EXPECT_EQ(month.size(), 50u);
    EXPECT_EQ(catalogue.size(), 37u);
    EXPECT_EQ(transaction.size(), 50u);
    EXPECT_EQ(reminder.size(), 39u);

    const auto decoded = store::MonthAccount::Decode(month);
    EXPECT_EQ(decoded.balance, 1234.5);
    EXPECT_EQ(decoded.budget, -7.25);
    EXPECT_EQ(decoded.monthTotal, 300);
    EXPECT_EQ(store::CatalogueItem::Decode(catalogue).kind, "BAN");
    EXPECT_EQ(store::ReminderRecord::Decode(reminder).accountCode, "ME");
    // The code is read from bytes 21 and 22, after 5 + 16 bytes; the z behind it must not be
    // included.
    EXPECT_EQ(store::HoldingRecord::AccountCode("ABCDE" + std::string(16, '\x01') + "ST" + "z"), "ST");
}

}  // namespace

namespace {

// One more item would push the signed 16-bit count past its largest value, so Append has to refuse
// and not store a negative count.
TEST(CountedFileLimit, AFileHoldingAllItsCountCanHoldIsFull) {
    testing_support::ScriptSession session;
    store::CountedFile file("FULL.DAT", 10);
    file.WriteCount(store::CountedFile::kMostItems);
    // Writing just the last record stretches the file to its full length. Without it Count would
    // fall back to the few records really there, and the file would not be full.
    file.records().Write(store::CountedFile::kMostItems + 1, "last");
    try {
        file.Append("x");
        FAIL() << "the count would wrap to a negative number";
    } catch (const ui::DosError& error) {
        EXPECT_EQ(error.number(), 61);
    }
    // The refused Append must leave the count as it was.
    EXPECT_EQ(file.Count(), store::CountedFile::kMostItems);
}

}  // namespace
