// Every operation that writes more than one record, failed at each of its writes and
// killed at each of its writes: afterwards the books are those before it or those after
// it, byte for byte, never anything in between. Then the edges of a change: the start and
// the removal of its journal, the sync of its files, a roll-back that cannot finish, and
// Create File killed at every call that changes the disk.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accounts/delete_account.h"
#include "store/change_journal.h"
#include "store/create_data_file.h"
#include "store/dos_path.h"
#include "store/file_faults.h"
#include "store/records.h"
#include "tests/harness/books.h"
#include "tests/harness/script_session.h"
#include "ui/dos_error.h"
#include "ui/script_backend.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// Every file and folder of the data directory, by its path inside it.
using Books = std::map<std::string, std::string>;

// The backup disk's books, where the backup and the transfer write.
const char* const kBackupDisk = "A:\\BACKUP\\";
fs::path BackupDiskFolder(const ScriptSession& session) { return session.directory() / "A" / "BACKUP"; }

// Books made with Create File on the backup disk.
void MakeBackupDisk() {
    fs::create_directories(store::HostPath(kBackupDisk));
    ui::Toolkit scratch(std::make_unique<ui::ScriptBackend>());
    store::WriteNewBooks(scratch, kBackupDisk);
}

// Every file and folder of the data directory, and of the backup disk's books by "A/" and
// their path inside them.
Books Snapshot(const ScriptSession& session) {
    Books books = BooksSnapshot(session.directory());
    books.merge(FolderSnapshot(BackupDiskFolder(session), "A/"));
    return books;
}

std::string Differences(const Books& got, const Books& want) {
    std::string text;
    for (const auto& [name, bytes] : got)
        if (!want.count(name)) text += " +" + name;
        else if (want.at(name) != bytes) text += " ~" + name;
    for (const auto& [name, bytes] : want)
        if (!got.count(name)) text += " -" + name;
    return text;
}

// An operation: the books it starts from, and either the keys up to its recording
// question, which the next F9 answers, or a call that runs it without the screens.
struct Operation {
    const char* name;
    std::function<void()> books;
    std::function<void(ui::ScriptBackend&)> keys;
    std::function<void(ui::Toolkit&)> call = nullptr;
};

const Operation kOperations[] = {
    {"a payment in January, posted into every month to December",
     [] { AddAccount("Food", "FO", "EXP"); },
     [](ui::ScriptBackend& script) {
         script.Keys({"Alt-V"});
         for (int i = 0; i < 11; ++i) script.Keys({"Up"});
         script.Keys({"Enter", "Alt-T", "Enter", "Enter"}).Type("50").Keys({"Enter"}).Type("Rent").Keys({"Enter"});
         script.Type("FO").Keys({"F9"});
     }},
    {"a change of a listed transaction",
     [] { WriteDay("DEC", {Payment("23", "Rent", 100), Payment("23", "Gas", 30)}); },
     [](ui::ScriptBackend& script) {
         script.Keys({"Alt-T", "Enter", "F1", "F9", "Enter", "Enter"}).Type("     120.00").Type("Rent for December");
         script.Keys({"F9"});
     }},
    {"a deletion of a listed transaction",
     [] { WriteDay("DEC", {Payment("23", "Rent", 100), Payment("23", "Gas", 30)}); },
     [](ui::ScriptBackend& script) { script.Keys({"Alt-T", "Enter", "F1", "Down", "F9", "F5"}); }},
    {"a group entry over three categories",
     [] {
         AddAccount("Food", "FO", "EXP");
         AddAccount("Car", "CA", "EXP");
     },
     [](ui::ScriptBackend& script) {
         script.Keys({"Alt-T", "Enter", "Enter"}).Type("100").Keys({"Enter"}).Type("Shopping").Keys({"Enter"});
         script.Type("GO").Keys({"F9", "F9"});
         script.Type("MEFOCA").Keys({"Up", "Up", "Up", "Tab"});
         script.Type("      50.00").Type("      30.00").Type("      20.00").Keys({"F9"});
     }},
    {"an account created in the catalogue and twelve months",
     [] {},
     [](ui::ScriptBackend& script) {
         script.Keys({"Alt-C", "Enter"}).Type("Savings").Keys({"Enter"}).Type("1000").Keys({"Enter"});
         script.Type("SV").Type("50").Keys({"Enter", "F9"});
     }},
    {"the reconciliation marks of a month",
     [] { WriteDay("DEC", {Payment("23", "Rent", 100), Payment("23", "Gas", 30)}); },
     [](ui::ScriptBackend& script) { script.Keys({"Alt-T", "Up", "Enter", "Enter", "F5", "F9"}); }},
    {"the budgets of a year",
     [] {},
     [](ui::ScriptBackend& script) {
         script.Keys({"Alt-B", "Enter", "Down", "Enter"});
         for (int month = 0; month < 12; ++month) script.Type("     " + std::to_string(100 + month) + ".00").Keys({"Enter"});
         script.Keys({"F9"});
     }},
    {"an account deleted from the catalogue and twelve months",
     [] { AddAccount("Savings", "SV", "BAN", 1000); },
     nullptr,
     [](ui::Toolkit& ui) { accounts::DeleteAccount(ui, "SV", "DATA\\"); }},
    {"a backup onto books made with Create File",
     [] {
         AddAccount("Savings", "SV", "BAN", 1000);
         WriteDay("DEC", {Payment("23", "Rent", 100), Payment("23", "Gas", 30)});
         MakeBackupDisk();
     },
     [](ui::ScriptBackend& script) {
         script.Keys({"Alt-U", "Down", "Down", "Enter", "Down"}).Type("A:\\BACKUP").Keys({"F9", "F9"});
     }},
    {"a transfer of the year into new books",
     [] {
         AddAccount("Savings", "SV", "BAN", 1000);
         WriteDay("DEC", {Payment("23", "Rent", 100)});
         MakeBackupDisk();
     },
     [](ui::ScriptBackend& script) {
         script.Keys({"Alt-U", "Down", "Enter", "Down"}).Type("A:\\BACKUP").Keys({"F9", "F9"});
     }},
    {"an imported statement: its lines, a duplicate marked cleared, the ids and a payee learned",
     [] {
         AddAccount("Groceries", "GR", "EXP");
         WriteDay("DEC", {Payment("03", "Acme power", 45.20)});
         fs::copy_file(fs::path(__FILE__).parent_path().parent_path() / "transactions" / "statements" / "checking_1_02.ofx",
                       store::ProgramDirectory() / "checking.ofx");
     },
     [](ui::ScriptBackend& script) {
         script.Keys({"Alt-U", "Up", "Enter"}).Type("checking.ofx").Keys({"F9", "F1", "Down", "Down", "Down"});
         script.Type("GR").Keys({"Esc", "F9"});
     }},
};

enum class Fault { None, Fail, Kill };

class FaultSafety : public ::testing::TestWithParam<int> {
protected:
    const Operation& operation() const { return kOperations[GetParam()]; }

    // New books with the operation's accounts, started and taken to the question.
    void Prepare(ScriptSession& session) const {
        session.MakeBooks("12-01-2026");
        operation().books();
        if (!operation().keys) return;
        session.script().Keys({"Esc", "Esc"});
        operation().keys(session.script());
    }

    // Runs the operation to its end, or to the end of the program.
    void Perform(ScriptSession& session) const {
        if (operation().keys) {
            session.RunMeridola();
            return;
        }
        try {
            operation().call(session.toolkit());
        } catch (const ui::DosError&) {
            // a failure without the program's handlers ends the operation
        }
    }

    // Runs the operation with write `k` (from 1) failing or ending the process; the
    // books as they are afterwards, once a journal left behind is rolled back.
    Books Run(Fault fault, int k, const std::string& answer = "Esc", int* writes = nullptr) const {
        ScriptSession session;
        Prepare(session);
        auto arm = [fault, k] {
            store::ResetFileCallCounts();
            if (fault == Fault::Fail) store::InjectFileFault(store::FileCall::Write, ENOSPC, 1, k - 1);
            if (fault == Fault::Kill) store::InjectFileCrash(store::FileCall::Write, k - 1);
        };
        if (operation().keys) {
            session.script().Then(arm).Keys({"F9"});
            if (answer == " ") session.script().Type(answer);
            else session.script().Keys({answer});
        } else {
            arm();
        }
        if (fault == Fault::Kill) {
            const pid_t child = ::fork();
            if (child == 0) {
                Perform(session);
                ::_exit(0);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 137) << "write " << k << " was reached";
        } else {
            Perform(session);
        }
        store::ClearFileFaults();
        if (writes) *writes = store::FileCallsMade(store::FileCall::Write);
        store::RollBackUnfinishedChange("DATA\\");
        if (fs::exists(BackupDiskFolder(session))) store::RollBackUnfinishedChange(kBackupDisk);
        return Snapshot(session);
    }

    Books Before() const {
        ScriptSession session;
        Prepare(session);
        return Snapshot(session);
    }
};

TEST_P(FaultSafety, EveryFailedOrKilledWriteLeavesTheBooksBeforeOrAfter) {
    const Books before = Before();
    int writes = 0;
    const Books after = Run(Fault::None, 0, "Esc", &writes);
    ASSERT_NE(after, before) << operation().name << " changes the books";
    ASSERT_GE(writes, 2) << operation().name;

    for (int k = 1; k <= writes; ++k) {
        const Books failed = Run(Fault::Fail, k, "Esc");
        EXPECT_EQ(failed, before) << operation().name << ": write " << k << " of " << writes
                                  << " failed, then Esc:" << Differences(failed, before);
        const Books killed = Run(Fault::Kill, k);
        EXPECT_TRUE(killed == before || killed == after)
            << operation().name << ": killed at write " << k << " of " << writes << ":"
            << Differences(killed, before);
    }
    if (!operation().keys) return;
    // A retry after the failure goes on with the operation to its end.
    const Books retried = Run(Fault::Fail, writes / 2 + 1, " ");
    EXPECT_EQ(retried, after) << operation().name << ": retried:" << Differences(retried, after);
}

INSTANTIATE_TEST_SUITE_P(Operations, FaultSafety, ::testing::Range(0, static_cast<int>(std::size(kOperations))));

}  // namespace

namespace {

// The edges of a change: its journal's start, its end on disk, the journal's removal, and
// the roll-back at the next start.
class ChangeEdges : public ::testing::Test {
protected:
    ChangeEdges() {
        session.MakeBooks("12-01-2026");
        before = BooksSnapshot(session.directory());
    }
    ~ChangeEdges() override { store::ClearFileFaults(); }
    ui::ScriptBackend& script() { return session.script(); }
    // From the main loop: a payment of `amount` from the cheque account to ME, recorded,
    // no cheque, and the register left.
    void Pay(ScriptSession& run, const std::string& amount, const std::string& memo) {
        run.script().Keys({"Alt-T", "Enter", "Enter"}).Type(amount).Keys({"Enter"}).Type(memo).Keys({"Enter"});
        run.script().Type("ME").Keys({"F9", "F9"});
    }
    void LeaveRegister(ScriptSession& run) { run.script().Keys({"Esc", "Esc"}); }  // no cheque; the register
    static bool JournalThere(const ScriptSession& run) {
        return fs::exists(run.directory() / "DATA" / std::string(store::kJournalName));
    }
    // Every balance is what the transactions make it: the cheque account paid `paid` to ME.
    static void ExpectBooksAddUp(double paid, std::size_t transactions) {
        EXPECT_EQ(DayItems("DEC").size(), transactions);
        EXPECT_DOUBLE_EQ(AccountIn("DEC", "BAN", "CH").balance, -paid);
        EXPECT_DOUBLE_EQ(AccountIn("DEC", "EXP", "ME").balance, paid);
        EXPECT_DOUBLE_EQ(AccountIn("DEC", "EXP", "ME").monthTotal, paid);
    }
    static std::string Row(const ScriptSession& run, int row) { return run.TextAt(row, 2, 36); }
    static std::string Padded(const std::string& text) { return text + std::string(36 - text.size(), ' '); }

    ScriptSession session;
    Books before;
};

TEST_F(ChangeEdges, AJournalThatCannotBeRemovedIsDoneAndNeverUndone) {
    script().Keys({"Esc", "Esc"}).Then([] { store::InjectFileFault(store::FileCall::Remove, EIO, 2); });
    Pay(session, "50", "Rent");
    LeaveRegister(session);
    script().Then([&] {
        EXPECT_TRUE(JournalThere(session)) << "its removal failed";
        EXPECT_EQ(DayItems("DEC").size(), 1u) << "the change stays made";
    });
    // The next change removes it first; while that fails too, the change is refused and says why.
    Pay(session, "30", "Gas");
    script().Then([&] {
        EXPECT_EQ(Row(session, 19), Padded("CHANGE.JNL could not be removed:"));
        EXPECT_EQ(Row(session, 20), Padded("device I/O error; changes refused."));
        EXPECT_EQ(DayItems("DEC").size(), 1u) << "the first change is not undone";
    });
    Pay(session, "20", "Water");
    LeaveRegister(session);
    script().Then([&] {
        EXPECT_FALSE(JournalThere(session));
        ExpectBooksAddUp(70, 2);
    });
    // Left behind at the end of a run, a journal marked done is removed at the next start.
    script().Then([] { store::InjectFileFault(store::FileCall::Remove, EIO); });
    Pay(session, "10", "Milk");
    LeaveRegister(session);
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    ASSERT_TRUE(JournalThere(session));

    ScriptSession next(ScriptSession::NextStart{}, session);
    next.script().Keys({"Esc"}).Then([&] { EXPECT_EQ(Row(next, 22), std::string(36, ' ')) << "nothing undone"; });
    EXPECT_EQ(next.RunMeridola(), Outcome::ScriptEnded);
    EXPECT_FALSE(JournalThere(next));
    ExpectBooksAddUp(80, 3);
}

TEST_F(ChangeEdges, AFinalSyncThatFailsIsToldAndTheChangeUndone) {
    script().Keys({"Esc", "Esc"}).Then([] { store::InjectFileFault(store::FileCall::Sync, EIO); });
    Pay(session, "50", "Rent");
    script().Then([&] {
        EXPECT_EQ(Row(session, 19), Padded("Device I/O Error."));
        EXPECT_EQ(Row(session, 20), Padded("The change was not made."));
        EXPECT_EQ(session.TextAt(4, 2, 30), std::string(30, ' ')) << "the list claims nothing";
        EXPECT_TRUE(BooksSnapshot(session.directory()) == before) << Differences(BooksSnapshot(session.directory()), before);
    });
    Pay(session, "50", "Rent");
    LeaveRegister(session);
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    ExpectBooksAddUp(50, 1);
}

TEST_F(ChangeEdges, AJournalThatCannotBeStartedIsNotLeftBehind) {
    // The first record's write, then the journal's header, which fails; Esc ends the program.
    script().Keys({"Esc", "Esc"}).Then([] { store::InjectFileFault(store::FileCall::Write, ENOSPC, 1, 1); });
    Pay(session, "50", "Rent");
    script().Then([&] {
        EXPECT_EQ(Row(session, 22), Padded("Disk is full. Replace with a"));
        EXPECT_FALSE(JournalThere(session));
    });
    script().Keys({"Esc"});
    EXPECT_EQ(session.RunMeridola(), Outcome::Quit);
    EXPECT_TRUE(BooksSnapshot(session.directory()) == before);
    // An empty one, as an older run left it, is no unfinished change either.
    session.WriteFile("DATA/CHANGE.JNL", "");
    ScriptSession next(ScriptSession::NextStart{}, session);
    next.script().Keys({"Esc"}).Then([&] { EXPECT_EQ(Row(next, 22), std::string(36, ' ')); });
    EXPECT_EQ(next.RunMeridola(), Outcome::ScriptEnded);
    EXPECT_FALSE(JournalThere(next));
}

TEST_F(ChangeEdges, ARollBackThatCannotFinishLeavesTheBooksToLookAtUntilItDoes) {
    // A payment killed half way leaves its journal.
    script().Keys({"Esc", "Esc"}).Then([] { store::InjectFileCrash(store::FileCall::Write, 7); });
    Pay(session, "50", "Rent");
    const pid_t child = ::fork();
    if (child == 0) {
        session.RunMeridola();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 137);
    ASSERT_TRUE(JournalThere(session));
    const Books halfMade = BooksSnapshot(session.directory());
    ASSERT_NE(halfMade, before);

    {
        // The disk fills after the roll-back's first write.
        store::InjectFileFault(store::FileCall::Undo, ENOSPC, 1000, 1);
        ScriptSession full(ScriptSession::NextStart{}, session);
        full.script().Keys({"Esc"}).Then([&] {
            EXPECT_EQ(Row(full, 22), Padded("CHANGE.JNL could not be undone:"));
            EXPECT_EQ(Row(full, 23), Padded("disk full; changes refused."));
        });
        full.script().Keys({"Esc"});
        Pay(full, "20", "Water");
        full.script().Then([&] {
            EXPECT_EQ(Row(full, 19), Padded("CHANGE.JNL could not be undone:")) << "each refusal says why";
            EXPECT_EQ(Row(full, 20), Padded("disk full; changes refused."));
        });
        full.script().Keys({"Alt-Q", "F9"});
        EXPECT_EQ(full.RunMeridola(), Outcome::Quit);
        EXPECT_EQ(full.farewell(), "") << "no last-use date is written to books half undone";
        store::ClearFileFaults();
        EXPECT_TRUE(JournalThere(full));
        EXPECT_EQ(DayItems("DEC").size(), 0u) << "nothing recorded on the half-made books";
    }
    // Space freed: the next start rolls back, and the books are whole.
    ScriptSession freed(ScriptSession::NextStart{}, session);
    freed.script().Keys({"Esc"}).Then([&] { EXPECT_EQ(Row(freed, 22), Padded("An unfinished change was undone.")); });
    EXPECT_EQ(freed.RunMeridola(), Outcome::ScriptEnded);
    EXPECT_TRUE(BooksSnapshot(freed.directory()) == before) << Differences(BooksSnapshot(freed.directory()), before);
}

}  // namespace

namespace {

// Create File of A:\NEW\ from a program that has no books yet.
void CreateNew(ScriptSession& run, const std::function<void()>& arm) {
    run.WriteFile("DFILE.DAT", "\"C:\\OLD\\\"\r\n\"C:\\OLD\\\"\r\n");
    run.script().Keys({"Esc", "Alt-C", "Up", "Enter"}).Type("A").Keys({"Down"}).Type("NEW").Then(arm).Keys({"F9"});
}

// A kill leaves the page cache as it was, so these runs lose nothing by keeping their
// program directories in memory, where the many syncs of Create File cost nothing.
class InMemoryFolders {
public:
    InMemoryFolders() {
        std::error_code error;
        if (const char* old = std::getenv("TMPDIR")) saved_ = old;
        if (fs::is_directory("/dev/shm", error)) ::setenv("TMPDIR", "/dev/shm", 1);
    }
    ~InMemoryFolders() {
        if (saved_) ::setenv("TMPDIR", saved_->c_str(), 1);
        else ::unsetenv("TMPDIR");
    }

private:
    std::optional<std::string> saved_;
};

// Killed at any call that changes the disk, a Create File leaves what the same Create File
// tried again makes whole and lists, or finds whole and lists already.
class CreateFileKilled : public ::testing::TestWithParam<store::FileCall> {};

TEST_P(CreateFileKilled, AtEveryCallAndTriedAgainGivesTheBooksListed) {
    const InMemoryFolders inMemory;
    const store::FileCall kind = GetParam();
    const std::string listed = "\"A:\\NEW\\\"\r\n\"C:\\OLD\\\"\r\n\"A:\\NEW\\\"\r\n";
    Books made;
    int calls = 0;
    {
        ScriptSession run;
        CreateNew(run, [] { store::ResetFileCallCounts(); });
        EXPECT_EQ(run.RunMeridola(), Outcome::ScriptEnded);
        calls = store::FileCallsMade(kind);
        made = FolderSnapshot(run.directory() / "A" / "NEW");
        ASSERT_EQ(run.ReadFile("DFILE.DAT"), listed);
    }
    ASSERT_GE(calls, 1);
    for (int k = 1; k <= calls; ++k) {
        ScriptSession run;
        CreateNew(run, [kind, k] { store::InjectFileCrash(kind, k - 1); });
        const pid_t child = ::fork();
        if (child == 0) {
            run.RunMeridola();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 137) << "call " << k << " was reached";
        store::ClearFileFaults();

        ScriptSession again(ScriptSession::NextStart{}, run);
        CreateNew(again, [] {});
        again.script().Keys({"Esc"});  // leaves the dialog where the books were found listed already
        EXPECT_EQ(again.RunMeridola(), Outcome::ScriptEnded);
        const Books books = FolderSnapshot(again.directory() / "A" / "NEW");
        EXPECT_TRUE(books == made) << "killed at call " << k << " of " << calls << ":" << Differences(books, made);
        EXPECT_EQ(again.ReadFile("DFILE.DAT"), listed) << "killed at call " << k << " of " << calls;
    }
}

INSTANTIATE_TEST_SUITE_P(Calls, CreateFileKilled,
                         ::testing::Values(store::FileCall::MakeFolder, store::FileCall::OpenForWriting,
                                           store::FileCall::Write, store::FileCall::Sync, store::FileCall::Remove),
                         [](const auto& info) {
                             switch (info.param) {
                             case store::FileCall::MakeFolder: return std::string("MakeFolder");
                             case store::FileCall::OpenForWriting: return std::string("OpenForWriting");
                             case store::FileCall::Write: return std::string("Write");
                             case store::FileCall::Sync: return std::string("Sync");
                             default: return std::string("Remove");
                             }
                         });

}  // namespace
