// Every operation that writes more than one record, failed at each of its writes and
// killed at each of its writes: afterwards the books are those before it or those after
// it, byte for byte, never anything in between.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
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
