/*
 * Copies a year of books from DATA to a backup folder, as a plain backup or as a transfer that
 * opens a new year, and reads both sides back to compare them. The fixture fills the source and
 * makes empty books at the destination before each test; a test then changes what it needs, calls
 * Run and looks at the outcome, the records or the raw bytes. Counted files are compared up to
 * their count, since stale records may lie past it. Snapshots taken before a copy show that the
 * source, or a refused destination, was left alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "store/books_lock.h"
#include "store/copy_data_files.h"
#include "store/counted_file.h"
#include "store/create_data_file.h"
#include "store/dos_path.h"
#include "store/file_faults.h"
#include "store/fields.h"
#include "store/records.h"
#include "tests/harness/books.h"
#include "tests/harness/script_session.h"
#include "ui/dos_error.h"
#include "ui/error_handling.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;
using store::CopyMode;
using store::CopyOutcome;

// The position in this table is the k of the fixture's codes and balances. The progress on the
// screen follows another order, so the last test spells its own.
constexpr const char* kKinds[] = {"BAN", "CRC", "LIA", "AST", "EXP", "INC"};
const std::string kSource = "DATA\\";
const std::string kBackup = "A:\\BACKUP\\";

std::string MonthPath(const std::string& books, const std::string& month, const std::string& name) {
    return books + month + "\\" + name;
}

// The count bytes and the items of a counted file, record by record.
std::vector<std::string> CountedRecords(const std::string& dosPath, int length) {
    // Opened for reading, so that looking at a file cannot change the bytes a later snapshot
    // compares. The count goes in at index 0, which puts item i at index i and makes the size the
    // count plus one; the rest of record 1 is left out.
    store::CountedFile file(dosPath, length, store::Access::Read);
    std::vector<std::string> records = {file.records().Read(1).substr(0, 3)};
    for (std::string& item : file.Items()) records.push_back(std::move(item));
    return records;
}

// Reads by record number and looks at no count, as PERSON.DAT needs: its four lines of 24 bytes
// start at record 1.
std::string RecordOf(const std::string& dosPath, int length, int record) {
    return store::RecordFile(dosPath, length, store::Access::Read).Read(record);
}

// Rewrite sets the count and the items from the first on; longer contents from before keep their
// tail, which two of the tests rely on.
void WriteCounted(const std::string& dosPath, int length, const std::vector<std::string>& items) {
    store::CountedFile(dosPath, length).Rewrite(items);
}

// A year of books in DATA: two accounts of every kind with their own balance, budget and
// month total in every month, transactions, reminders (some paid), the owner and the last use.
class CopyDataFilesTest : public ::testing::Test {
protected:
    // The session is a member and so exists before this body runs. The order matters: the source
    // books come first, then the empty destination, then the accounts and month files that go into
    // the source alone.
    CopyDataFilesTest() {
        session.MakeBooks("11-20-2026");
        MakeNewBooks(kBackup);
        // Six accounts join the four the new books start with, so the catalogue has ten items, or
        // eleven records with its count.
        for (int k = 0; k < 6; ++k) AddAccount(std::string("Second ") + kKinds[k], std::string("S") + char('0' + k), kKinds[k]);
        for (int m = 0; m < 12; ++m) {
            for (int k = 0; k < 6; ++k) {
                std::vector<store::MonthAccount> accounts;
                for (int position = 1; position <= 2; ++position)
                    accounts.push_back({std::string("Account ") + kKinds[k] + std::to_string(position),
                                        std::string(1, char('A' + k)) + std::to_string(position),
                                        1000.0 * (m + 1) + 10 * position + k, 50.0 + m + position, m + 0.25});
                // Each amount tells its month, kind and position, so a record taken from the wrong
                // place shows. December's second bank account has m = 11, k = 0 and position 2:
                // balance 12000 + 20 + 0 = 12020, budget 50 + 11 + 2 = 63, month total 11.25.
                WriteKind(kMonths[m], kKinds[k], accounts);
            }
        }
        // The stored bytes of December's balances are what January gets, a negative zero too.
        auto december = MonthItem("DEC", "LIA", 1);
        // As a number -0.0 equals 0, so a copy that passed through arithmetic could lose the sign
        // unseen; comparing the stored bytes brings it out.
        december.balance = -0.0;
        WriteKind("DEC", "LIA", {december, MonthItem("DEC", "LIA", 2)});
        WriteDay("JAN", {Payment("02", "Rent", 700), Payment("15", "Gas", 40.5), Payment("28", "Food", 99.99)});
        WriteDay("DEC", {Payment("23", "Gifts", 120)});
        // The last field is the paid mark, here as a capital, a small letter and a blank, so that
        // a transfer has to clear both spellings and leave the blank one as it is.
        WriteCounted(MonthPath(kSource, "MAR", "REMIND.DAT"), store::ReminderRecord::kLength,
                     {store::ReminderRecord{"Phone", "05", "03", 45.5, "ME", "P"}.Encode(),
                      store::ReminderRecord{"Rent", "01", "05", 700, "ME", "p"}.Encode(),
                      store::ReminderRecord{"Water", "20", "02", 30, "ME", " "}.Encode()});
        session.WriteFile("DATA/PERSON.DAT", store::TextField("Ann Owner", 24) + store::TextField("1 Main St", 24) +
                                                 store::TextField("Springfield", 24) + store::TextField("IL 62701", 24));
    }

    void MakeNewBooks(const std::string& books) {
        fs::create_directories(store::HostPath(books));
        // The folder is created just before, because the new books are written into a directory
        // that has to be there.
        store::WriteNewBooks(session.toolkit(), books);
    }
    CopyOutcome Run(CopyMode mode, const std::string& destination = kBackup) {
        return store::CopyDataFiles(session.toolkit(), mode, kSource, destination);
    }

    ScriptSession session;
};

TEST_F(CopyDataFilesTest, ABackupHoldsEveryRecordOfTheSourceUpToEachCount) {
    // The backup disk held a longer bank file: what lies past the new count stays.
    std::vector<std::string> longer;
    // Four items against the source's two: items 3 and 4 are the ones that must outlive the copy.
    for (int i = 1; i <= 4; ++i) longer.push_back(store::MonthAccount{"Old " + std::to_string(i), "O" + std::to_string(i)}.Encode());
    WriteCounted(MonthPath(kBackup, "MAR", "BAN.DAT"), 50, longer);
    const auto source = BooksSnapshot(session.directory());

    ASSERT_EQ(Run(CopyMode::Backup), CopyOutcome::Copied);

    for (const char* month : kMonths) {
        for (const char* kind : kKinds) {
            const std::string name = std::string(kind) + ".DAT";
            // Compared through the count and not as whole files: March's bank file is longer at
            // the backup, and its bytes past item 2 rightly differ.
            EXPECT_EQ(CountedRecords(MonthPath(kBackup, month, name), 50), CountedRecords(MonthPath(kSource, month, name), 50))
                << month << " " << kind;
        }
        EXPECT_EQ(CountedRecords(MonthPath(kBackup, month, "DAY.DAT"), 50), CountedRecords(MonthPath(kSource, month, "DAY.DAT"), 50))
            << month;
        EXPECT_EQ(CountedRecords(MonthPath(kBackup, month, "REMIND.DAT"), 39),
                  CountedRecords(MonthPath(kSource, month, "REMIND.DAT"), 39))
            << month;
    }
    EXPECT_EQ(CountedRecords(MonthPath(kBackup, "JAN", "DAY.DAT"), 50).size(), 4u);
    EXPECT_EQ(CountedRecords(MonthPath(kBackup, "MAR", "REMIND.DAT"), 39).size(), 4u);
    EXPECT_EQ(CountedRecords(kBackup + "CAT.DAT", 37), CountedRecords(kSource + "CAT.DAT", 37));
    EXPECT_EQ(CountedRecords(kBackup + "CAT.DAT", 37).size(), 11u);
    for (int record = 1; record <= 4; ++record)
        EXPECT_EQ(RecordOf(kBackup + "PERSON.DAT", 24, record), RecordOf(kSource + "PERSON.DAT", 24, record)) << record;
    EXPECT_EQ(session.ReadFile("A/BACKUP/LAST.DAT"), "11-20-2026");

    // Record 1 and four items of 50 bytes make 250. Item 3 is record 4 and starts at byte 150,
    // item 4 at byte 200; the copy replaced records 1 to 3 and did not shorten the file.
    const std::string bank = session.ReadFile("A/BACKUP/MAR/BAN.DAT");
    ASSERT_EQ(bank.size(), 5u * 50);
    EXPECT_EQ(bank.substr(150, 50), longer[2]);
    EXPECT_EQ(bank.substr(200, 50), longer[3]);
    EXPECT_EQ(BooksSnapshot(session.directory()), source) << "the source is only read";
    EXPECT_FALSE(fs::exists(session.directory() / "A" / "BACKUP" / "CHANGE.JNL"));
}

TEST_F(CopyDataFilesTest, WhatTheImportLearnedGoesAlongEitherWay) {
    session.WriteFile("DATA/PAYEES.TXT", "EN ACME POWER CO\r\n");
    session.WriteFile("DATA/OFXSEEN.TXT", "CH 20261203001\r\n");
    // The source has no CSVMAP.TXT, so this one stands for a file that must be neither overwritten
    // nor deleted.
    session.WriteFile("A/BACKUP/CSVMAP.TXT", "CH the backup's own\r\n");
    for (const CopyMode mode : {CopyMode::Backup, CopyMode::Transfer}) {
        ASSERT_EQ(Run(mode), CopyOutcome::Copied);
        EXPECT_EQ(session.ReadFile("A/BACKUP/PAYEES.TXT"), "EN ACME POWER CO\r\n");
        EXPECT_EQ(session.ReadFile("A/BACKUP/OFXSEEN.TXT"), "CH 20261203001\r\n");
        EXPECT_EQ(session.ReadFile("A/BACKUP/CSVMAP.TXT"), "CH the backup's own\r\n")
            << "a file the source lacks stays as it was";
    }
}

TEST_F(CopyDataFilesTest, ABackupOntoTheBackupOfTheSameBooksWritesNothing) {
    ASSERT_EQ(Run(CopyMode::Backup), CopyOutcome::Copied);
    const auto disk = FolderSnapshot(session.directory() / "A");
    // Reset after the first backup, so that the count below belongs to the second alone. The
    // snapshot cannot show this by itself: writing the same bytes again would leave it equal.
    store::ResetFileCallCounts();
    ASSERT_EQ(Run(CopyMode::Backup), CopyOutcome::Copied);
    EXPECT_EQ(store::FileCallsMade(store::FileCall::Write), 0);
    EXPECT_EQ(FolderSnapshot(session.directory() / "A"), disk);
    EXPECT_FALSE(fs::exists(session.directory() / "A" / "BACKUP" / "JAN" / "REMIND.DAT"))
        << "a file the source does not have either is not made";
}

TEST_F(CopyDataFilesTest, ATransferOpensJanuaryWithDecembersBalanceSheetBalances) {
    const auto source = BooksSnapshot(session.directory());
    ASSERT_EQ(Run(CopyMode::Transfer), CopyOutcome::Copied);

    for (const char* kind : kKinds) {
        // Expense and income categories hold totals of the year and start again at 0; the other
        // four kinds carry what is owned or owed into January.
        const bool balanceSheet = std::string(kind) != "EXP" && std::string(kind) != "INC";
        for (int m = 0; m < 12; ++m) {
            const std::string month = kMonths[static_cast<std::size_t>(m)];
            const auto got = CountedRecords(MonthPath(kBackup, month, std::string(kind) + ".DAT"), 50);
            const auto was = CountedRecords(MonthPath(kSource, month, std::string(kind) + ".DAT"), 50);
            const auto december = CountedRecords(MonthPath(kSource, "DEC", std::string(kind) + ".DAT"), 50);
            ASSERT_EQ(got.size(), was.size()) << month << kind;
            EXPECT_EQ(got[0], was[0]);
            for (std::size_t i = 1; i < got.size(); ++i) {
                const std::string where = month + " " + kind + " item " + std::to_string(i);
                EXPECT_EQ(got[i].substr(0, 26), was[i].substr(0, 26)) << where << ": name and code";
                // A month record is the name and code in bytes 0 to 25, then three amounts of 8
                // bytes: balance at 26, budget at 34, month total at 42. January's first bank
                // account thus gets December's 12010 and keeps its own budget of 51, while
                // February's balance becomes 0.
                const std::string balance = month == "JAN" && balanceSheet ? december[i].substr(26, 8) : store::EncodeAmount(0);
                EXPECT_EQ(got[i].substr(26, 8), balance) << where << ": balance";
                EXPECT_EQ(got[i].substr(34, 8), was[i].substr(34, 8)) << where << ": budget";
                EXPECT_EQ(got[i].substr(42, 8), store::EncodeAmount(0)) << where << ": month total";
            }
        }
    }
    // The sign of the negative zero sits in the last of the 8 bytes. The length is given because
    // the text would otherwise end at its first zero byte.
    EXPECT_EQ(CountedRecords(MonthPath(kBackup, "JAN", "LIA.DAT"), 50)[1].substr(26, 8), std::string("\0\0\0\0\0\0\0\x80", 8));

    for (const char* month : kMonths)
        EXPECT_EQ(CountedRecords(MonthPath(kBackup, month, "DAY.DAT"), 50).size(), 1u) << month << ": no transactions";
    const auto reminders = CountedRecords(MonthPath(kBackup, "MAR", "REMIND.DAT"), 39);
    const auto bills = CountedRecords(MonthPath(kSource, "MAR", "REMIND.DAT"), 39);
    ASSERT_EQ(reminders.size(), 4u);
    for (std::size_t i = 1; i < reminders.size(); ++i) {
        // The paid mark is byte 38, the last of the 39; all before it must come over unchanged.
        EXPECT_EQ(reminders[i].substr(0, 38), bills[i].substr(0, 38)) << i;
        EXPECT_EQ(reminders[i][38], ' ') << i << ": unpaid";
    }
    EXPECT_EQ(CountedRecords(kBackup + "CAT.DAT", 37), CountedRecords(kSource + "CAT.DAT", 37));
    EXPECT_EQ(RecordOf(kBackup + "PERSON.DAT", 24, 1), store::TextField("Ann Owner", 24));
    EXPECT_EQ(session.ReadFile("A/BACKUP/LAST.DAT"), "01-01-2027") << "the new books begin their own year";
    EXPECT_EQ(BooksSnapshot(session.directory()), source) << "the source is only read";
}

// A day in December belongs to the year being closed and gives the next one; in any other month
// that December is already past, so the day's own year is taken. Thus 12-31-2026 and 01-01-2027
// both give 2027, and so does 11-30-2027.
TEST(TransferYear, IsTheYearAfterTheDecemberCarried) {
    const std::pair<const char*, int> cases[] = {
        {"12-01-2026", 2027}, {"12-31-2026", 2027}, {"01-01-2027", 2027}, {"01-15-2027", 2027}, {"11-30-2027", 2027},
    };
    for (const auto& [today, year] : cases) EXPECT_EQ(store::TransferYear(today), year) << today;
}

TEST_F(CopyDataFilesTest, ATransferWritesOnlyTheCountOfEachTransactionFile) {
    const std::string old = store::TransactionRecord{" ", " ", "09", "CH", "ME", "    ", store::TextField("Old year", 24),
                                                     "37", " 1", " 0", 12.5}
                                .Encode();
    // Two old transactions make a file of three records, 150 bytes. After the transfer its size is
    // the same, its count is 0 and the old records still stand behind it.
    WriteCounted(MonthPath(kBackup, "JUN", "DAY.DAT"), 50, {old, old});
    ASSERT_EQ(Run(CopyMode::Transfer), CopyOutcome::Copied);
    const std::string day = session.ReadFile("A/BACKUP/JUN/DAY.DAT");
    ASSERT_EQ(day.size(), 150u);
    EXPECT_EQ(day.substr(0, 3), std::string("\0\0 ", 3));
    EXPECT_EQ(day.substr(50, 50), old) << "stale records stay";
}

TEST_F(CopyDataFilesTest, AKindOfMoreThan180AccountsIsTransferredWhole) {
    std::vector<store::MonthAccount> many;
    // The codes repeat after ten accounts, so they cannot tell the items apart; the position has
    // to.
    for (int i = 1; i <= 200; ++i) many.push_back({"Holding " + std::to_string(i), "H" + std::to_string(i % 10), 0, 1, 2});
    for (int m = 0; m < 12; ++m) {
        // The pointer difference is the account's index from 0. December has m = 11, so its item
        // 180 holds 1100 + 179 = 1279, the figure looked for in January below.
        for (auto& account : many) account.balance = 100.0 * m + (&account - many.data());
        WriteKind(kMonths[m], "AST", many);
    }
    ASSERT_EQ(Run(CopyMode::Transfer), CopyOutcome::Copied);
    const auto january = CountedRecords(MonthPath(kBackup, "JAN", "AST.DAT"), 50);
    ASSERT_EQ(january.size(), 201u);
    for (int i : {1, 180, 181, 200})
        EXPECT_EQ(store::MonthAccount::Decode(january[static_cast<std::size_t>(i)]).balance, 1100.0 + i - 1) << i;
}

TEST_F(CopyDataFilesTest, NothingIsWrittenIntoTheSourceItselfHoweverItIsSpelt) {
    const auto before = BooksSnapshot(session.directory());
    // One folder by case, by slashes, by a detour through JAN and by its full host path: comparing
    // the texts would miss these. A transfer onto its own source would wipe the year's
    // transactions and most of its balances.
    const std::string spellings[] = {"DATA\\", "data\\", "./DATA/", "DATA\\JAN\\..\\",
                                     (session.directory() / "DATA").string() + "/"};
    for (CopyMode mode : {CopyMode::Transfer, CopyMode::Backup})
        for (const std::string& destination : spellings)
            EXPECT_EQ(Run(mode, destination), CopyOutcome::SameFolder) << destination;
    EXPECT_EQ(BooksSnapshot(session.directory()), before);
}

TEST_F(CopyDataFilesTest, ASourceWithoutBooksCopiesNothing) {
    // The folder exists but holds no books, which is an outcome of its own and not an error raised
    // to the caller. It has to be found out before the destination is touched.
    fs::create_directories(session.directory() / "EMPTY");
    const auto backup = FolderSnapshot(session.directory() / "A");
    for (CopyMode mode : {CopyMode::Transfer, CopyMode::Backup})
        EXPECT_EQ(store::CopyDataFiles(session.toolkit(), mode, "EMPTY\\", kBackup), CopyOutcome::NoSourceBooks);
    EXPECT_EQ(FolderSnapshot(session.directory() / "A"), backup);
}

TEST_F(CopyDataFilesTest, ADestinationWithoutItsMonthFoldersIsAPathErrorOfAWrite) {
    fs::create_directories(session.directory() / "A" / "HALF" / "JAN");
    const auto before = FolderSnapshot(session.directory() / "A");
    // Three ways to fall short: a root without month folders, a folder that has JAN alone, and one
    // that does not exist. With no responder set the error reaches the caller as an exception,
    // number 76 being DOS's path not found. The half-made folder shows that the months are checked
    // before the first write, as the snapshot at the end finds nothing new in JAN.
    for (const std::string destination : {"A:\\", "A:\\HALF\\", "A:\\NONE\\"}) {
        try {
            Run(CopyMode::Backup, destination);
            ADD_FAILURE() << destination << " was taken";
        } catch (const ui::DosError& error) {
            EXPECT_EQ(error.number(), 76) << destination;
        }
    }
    // Declared ahead of the responder, which holds a reference to it and is taken down first when
    // the test ends.
    std::vector<ui::Step> asked;
    ui::ResponderScope skip([&](ui::Handler handler, ui::Step step, const ui::DosError&) {
        EXPECT_EQ(handler, ui::Handler::Utility);
        asked.push_back(step);
        return ui::Resume::Skip;
    });
    EXPECT_EQ(Run(CopyMode::Transfer, "A:\\"), CopyOutcome::NoDestination);
    // One question in all: a skip ends the copy, and the user is not asked again for each month or
    // file.
    EXPECT_EQ(asked, std::vector<ui::Step>{ui::Step::Write});
    EXPECT_EQ(FolderSnapshot(session.directory() / "A"), before);
}

TEST_F(CopyDataFilesTest, ADestinationWithALinkOutOfItIsRefusedAndItsStraysGo) {
    session.WriteFile("OUTSIDE/victim.txt", "precious");
    // The real file has to go first, as a link cannot be created over an existing name.
    fs::remove(session.directory() / "A" / "BACKUP" / "MAR" / "BAN.DAT");
    fs::create_symlink(session.directory() / "OUTSIDE" / "victim.txt", session.directory() / "A" / "BACKUP" / "MAR" / "BAN.DAT");
    try {
        Run(CopyMode::Backup);
        ADD_FAILURE() << "a copy through the link was made";
    } catch (const ui::DosError& error) {
        // The refusal comes as an error with its own number, and its text names the file by its
        // path inside the books. The outside file must keep its contents, which a write through
        // the link would have replaced.
        EXPECT_EQ(error.number(), store::kChangeRefused);
        EXPECT_STREQ(error.what(), "MAR\\BAN.DAT links out of the\nbooks; changes refused.");
    }
    EXPECT_EQ(session.ReadFile("OUTSIDE/victim.txt"), "precious");

    // Without the link: what a copy killed half way left of its replacements goes.
    fs::remove(session.directory() / "A" / "BACKUP" / "MAR" / "BAN.DAT");
    // Leftovers in a month folder and at the top of the books, since the clearing has to reach
    // both levels.
    session.WriteFile("A/BACKUP/MAR/BAN.DAT.$$$", "half");
    session.WriteFile("A/BACKUP/CAT.DAT.$$$", "half");
    ASSERT_EQ(Run(CopyMode::Backup), CopyOutcome::Copied);
    EXPECT_FALSE(fs::exists(session.directory() / "A" / "BACKUP" / "MAR" / "BAN.DAT.$$$"));
    EXPECT_FALSE(fs::exists(session.directory() / "A" / "BACKUP" / "CAT.DAT.$$$"));
    EXPECT_EQ(CountedRecords(MonthPath(kBackup, "MAR", "BAN.DAT"), 50), CountedRecords(MonthPath(kSource, "MAR", "BAN.DAT"), 50));
}

// Rows 19 and 20 each time the screen is shown.
class FrameRecorder : public ui::ScriptBackend {
public:
    // Keeps columns 2 to 18 of row 19, where the heading stands, and columns 2 to 37 of row 20,
    // where the file and account stand, then passes the call on so that the script backend still
    // does its own work.
    void Present(const ui::Screen& screen, const ui::Cursor& cursor) override {
        frames.push_back({ui::ScreenLine(screen, 19).substr(1, 17), ui::ScreenLine(screen, 20).substr(1, 36)});
        ScriptBackend::Present(screen, cursor);
    }
    std::vector<std::pair<std::string, std::string>> frames;
};

TEST_F(CopyDataFilesTest, TheProgressIsShownFileByFileKindByKindDecemberFirst) {
    for (CopyMode mode : {CopyMode::Backup, CopyMode::Transfer}) {
        auto recorder = std::make_unique<FrameRecorder>();
        // The toolkit takes over the recorder in the next line, so this reference is the way left
        // to reach the frames; it holds for as long as the toolkit does.
        FrameRecorder& frames = *recorder;
        ui::Toolkit toolkit(std::move(recorder));
        ASSERT_EQ(store::CopyDataFiles(toolkit, mode, kSource, kBackup), CopyOutcome::Copied);

        const bool backup = mode == CopyMode::Backup;
        // One frame for each file: 6 kinds by 12 months, 12 of transactions, 12 of reminders and
        // the owner's make 97. An account file's frame ends with the name of its last account,
        // such as Account BAN2, and blanks fill the row to 36 so that nothing of a longer line
        // before it remains.
        std::vector<std::string> want;
        for (const char* kind : {"BAN", "AST", "CRC", "LIA", "EXP", "INC"})
            for (const char* month : {"DEC", "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV"})
                want.push_back(std::string(month) + "/" + kind + "/Account " + kind + "2" + std::string(16, ' '));
        for (const char* month : kMonths) want.push_back(std::string(month) + "/DAY " + std::string(28, ' '));
        for (const char* month : kMonths) want.push_back(std::string(month) + "/REMIND" + std::string(26, ' '));
        // The catalogue and the last use change nothing on the screen.
        want.push_back("DEC/PERSON " + std::string(25, ' '));
        // Has to stop the test on a mismatch, because the loop below indexes the frames by the
        // length of the expected list.
        ASSERT_EQ(frames.frames.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(frames.frames[i].second, want[i]) << i;
            EXPECT_EQ(frames.frames[i].first, backup ? "Copying . . .    " : "Transfering . . .") << i;
        }
    }
}

}  // namespace
