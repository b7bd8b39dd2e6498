// The carry-over at start-up: the previous month's balances into the new month by
// position, the new month's budgets kept, its month totals 0, its count that of the
// previous month; months skipped between two uses carried in turn, all or nothing.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/entry_points.h"
#include "common/program_state.h"
#include "store/books_lock.h"
#include "store/carry_over.h"
#include "store/counted_file.h"
#include "store/fields.h"
#include "store/file_faults.h"
#include "tests/harness/books.h"
#include "tests/harness/script_session.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;
using store::MonthAccount;

std::chrono::year_month_day Day(int year, unsigned month, unsigned day) {
    return {std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
}

std::string KindPath(const std::string& month, const std::string& kind) { return "DATA\\" + month + "\\" + kind + ".DAT"; }

// The items of one month file, replacing those it had (stale records past them stay).
void WriteMonth(const std::string& month, const std::string& kind, const std::vector<MonthAccount>& accounts) {
    std::vector<std::string> items;
    for (const auto& account : accounts) items.push_back(account.Encode());
    store::CountedFile(KindPath(month, kind), MonthAccount::kLength).Rewrite(items);
}

// Every file of the data directory, by its path inside it.
using Books = std::map<std::string, std::string>;

Books Snapshot(const ScriptSession& session, const std::string& under = "") {
    Books books;
    const fs::path root = session.directory() / "DATA";
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(entry.path(), root).string();
        if (entry.is_directory() || name.rfind(under, 0) != 0 || name == store::kLockName) continue;
        books[name] = session.ReadFile(fs::path("DATA") / name);
    }
    return books;
}

class CarryOverTest : public ::testing::Test {
protected:
    ScriptSession session;
    ui::ScriptBackend& script() { return session.script(); }

    // Started on `today` after the last use `lastUse`: the welcome and the date taken as
    // shown, the move into the new month agreed to when it is offered.
    void Start(const std::string& lastUse, std::chrono::year_month_day today) {
        session.MakeBooks(lastUse);
        script().SetHostDate(today);
    }
    void AgreeAndRun() {
        script().Keys({"Esc", "Esc"}).Then([&] {
            ASSERT_EQ(session.TextAt(19, 2, 23), "Transfer to next month?");
        });
        script().Keys({"F9"});
        EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    }
};

void ExpectItem(const std::string& month, const std::string& kind, int item, const std::string& code, double balance,
                double budget) {
    const MonthAccount got = MonthItem(month, kind, item);
    EXPECT_EQ(got.code, code) << month << " " << kind << " item " << item;
    EXPECT_EQ(got.balance, balance) << month << " " << kind << " item " << item;
    EXPECT_EQ(got.budget, budget) << month << " " << kind << " item " << item;
    EXPECT_EQ(got.monthTotal, 0) << month << " " << kind << " item " << item;
}

TEST_F(CarryOverTest, MarchIntoAprilByPositionKeepingAprilsBudgets) {
    Start("03-15-2026", Day(2026, 4, 10));
    WriteMonth("MAR", "BAN", {{"Checking Account", "CH", 500, 10, 50}, {"Savings", "SV", 2000.25, 0, 0}});
    WriteMonth("APR", "BAN", {{"Checking Account", "CH", 480, 40, 7}, {"Savings", "SV", 1, 15, 3}});
    // The year-to-date total of a category is carried; its month total starts again.
    WriteMonth("MAR", "EXP", {{"Misc Expense", "ME", 1200, 0, 300}});
    WriteMonth("APR", "EXP", {{"Misc Expense", "ME", 900, 75, 20}});
    // April holds an item more than March: it is no longer counted, its record stays.
    WriteMonth("APR", "LIA", {{"Loan", "LO", 0, 5, 0}, {"Old Loan", "OL", 70, 0, 0}});
    WriteMonth("MAR", "LIA", {{"Loan", "LO", 900, 0, 0}});
    // No credit cards in March: April's are left as they are.
    WriteMonth("APR", "CRC", {{"Visa", "VI", 33, 1, 2}});
    const Books march = Snapshot(session, "MAR");
    const Books may = Snapshot(session, "MAY");
    const std::string aprilCards = session.ReadFile("DATA/APR/CRC.DAT");

    AgreeAndRun();

    EXPECT_EQ(MonthCount("APR", "BAN"), 2);
    ExpectItem("APR", "BAN", 1, "CH", 500, 40);
    ExpectItem("APR", "BAN", 2, "SV", 2000.25, 15);
    EXPECT_EQ(MonthItem("APR", "BAN", 2).name, store::TextField("Savings", 24));
    ExpectItem("APR", "EXP", 1, "ME", 1200, 75);
    ExpectItem("APR", "INC", 1, "CP", 0, 0);
    EXPECT_EQ(MonthCount("APR", "LIA"), 1);
    ExpectItem("APR", "LIA", 1, "LO", 900, 5);
    EXPECT_EQ(MonthItem("APR", "LIA", 2).code, "OL") << "the stale record stays";
    EXPECT_EQ(session.ReadFile("DATA/APR/CRC.DAT"), aprilCards);
    EXPECT_EQ(Snapshot(session, "MAR"), march) << "the previous month is only read";
    EXPECT_EQ(Snapshot(session, "MAY"), may);
    EXPECT_EQ(session.TextAt(19, 2, 22), std::string(22, ' ')) << "the panel is redrawn";
}

TEST_F(CarryOverTest, ItsMessageStandsAtRowsNineteenAndTwentyWhileItRuns) {
    Start("03-15-2026", Day(2026, 4, 10));
    WriteMonth("MAR", "BAN", {{"Checking Account", "CH", 500, 0, 0}});
    common::ProgramState state(session.toolkit());
    state.dataDirectory = "DATA\\";
    state.dataPresent = true;
    state.lastUsedDate = "03-15-2026";
    common::CarryOver(state);
    EXPECT_EQ(session.TextAt(19, 2, 22), "Carrying over Balances");
    EXPECT_EQ(session.TextAt(20, 2, 15), "to new month...");
    EXPECT_EQ(MonthItem("APR", "BAN", 1).balance, 500);
}

// Months left out between two uses are carried one after the other, so June starts
// from March's balances and not from what May held before.
TEST_F(CarryOverTest, AGapOfMonthsCarriesEachPairInTurn) {
    Start("03-15-2026", Day(2026, 6, 2));
    WriteMonth("MAR", "BAN", {{"Checking Account", "CH", 500, 10, 50}});
    WriteMonth("APR", "BAN", {{"Checking Account", "CH", 1, 40, 4}});
    WriteMonth("MAY", "BAN", {{"Checking Account", "CH", 2, 50, 5}});
    WriteMonth("JUN", "BAN", {{"Checking Account", "CH", 3, 60, 6}});
    WriteMonth("MAR", "EXP", {{"Misc Expense", "ME", 1200, 0, 300}});
    const Books july = Snapshot(session, "JUL");

    AgreeAndRun();

    ExpectItem("APR", "BAN", 1, "CH", 500, 40);
    ExpectItem("MAY", "BAN", 1, "CH", 500, 50);
    ExpectItem("JUN", "BAN", 1, "CH", 500, 60);
    for (const char* month : {"APR", "MAY", "JUN"}) ExpectItem(month, "EXP", 1, "ME", 1200, 0);
    EXPECT_EQ(Snapshot(session, "JUL"), july);
    EXPECT_EQ(session.ReadFile("DATA/LAST.DAT"), "06-02-2026");
}

// Without the new last use, the next start in April would carry March over what was
// posted into April since.
TEST_F(CarryOverTest, ASecondStartInTheNewMonthCarriesNothingAgain) {
    Start("03-15-2026", Day(2026, 4, 10));
    WriteMonth("MAR", "BAN", {{"Checking Account", "CH", 500, 0, 0}});
    AgreeAndRun();
    EXPECT_EQ(session.ReadFile("DATA/LAST.DAT"), "04-10-2026");

    WriteMonth("APR", "BAN", {{"Checking Account", "CH", 650, 0, 150}});  // posted in April
    script().SetHostDate(Day(2026, 4, 20));
    script().Keys({"Esc", "Esc"}).Then([&] {
        EXPECT_EQ(session.TextAt(21, 41, 32), std::string(32, ' ')) << "no offer";
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    EXPECT_EQ(MonthItem("APR", "BAN", 1).balance, 650);
    EXPECT_EQ(MonthItem("APR", "BAN", 1).monthTotal, 150);
}

TEST_F(CarryOverTest, NothingIsCarriedWithoutAMoveIntoALaterMonth) {
    struct Case {
        const char* name;
        const char* lastUse;
        std::chrono::year_month_day today;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {"December into January asks nothing", "12-10-2026", Day(2027, 1, 5), {"Esc", "Esc"}},
        {"the move refused", "03-15-2026", Day(2026, 4, 10), {"Esc", "Esc", "Esc"}},
        {"the same month", "04-01-2026", Day(2026, 4, 10), {"Esc", "Esc"}},
    };
    for (const Case& c : cases) {
        ScriptSession run;
        run.MakeBooks(c.lastUse);
        run.script().SetHostDate(c.today);
        for (const char* month : kMonths) WriteMonth(month, "BAN", {{"Checking Account", "CH", 500, 10, 50}});
        WriteMonth("DEC", "BAN", {{"Checking Account", "CH", 700, 10, 50}});
        WriteMonth("MAR", "BAN", {{"Checking Account", "CH", 300, 10, 50}});
        const Books before = Snapshot(run);
        for (const std::string& key : c.keys) run.script().RawKey(ui::ScriptBackend::KeyNamed(key));
        run.script().Then([&] { EXPECT_EQ(run.TextAt(21, 41, 32), std::string(32, ' ')) << c.name; });
        EXPECT_EQ(run.RunMeridola(), Outcome::ScriptEnded) << c.name;
        EXPECT_EQ(Snapshot(run), before) << c.name;
    }
}

// A kind of more accounts than the 99 a fixed table could hold is carried whole.
TEST_F(CarryOverTest, EveryAccountOfAKindIsCarried) {
    session.MakeBooks("03-15-2026");
    std::vector<MonthAccount> march, april;
    for (int i = 0; i < 120; ++i) {
        const std::string code{static_cast<char>('A' + i / 26), static_cast<char>('A' + i % 26)};
        march.push_back({"Category " + std::to_string(i), code, 10.0 * i, 0, 1});
        april.push_back({"Category " + std::to_string(i), code, 0, static_cast<double>(i), 2});
    }
    WriteMonth("MAR", "EXP", march);
    WriteMonth("APR", "EXP", april);
    store::CarryOver("DATA\\", 3, 4);
    EXPECT_EQ(MonthCount("APR", "EXP"), 120);
    ExpectItem("APR", "EXP", 100, "DV", 990, 99);
    ExpectItem("APR", "EXP", 120, "EP", 1190, 119);
}

// A write failing anywhere in a carry over three months or in the last use written with
// it, the user giving up: the books are those before it, byte for byte.
TEST(CarryOverSafety, AFailureAtAnyWriteLeavesTheBooksAsTheyWere) {
    auto prepare = [](ScriptSession& run) {
        run.MakeBooks("03-15-2026");
        run.script().SetHostDate(Day(2026, 6, 2));
        WriteMonth("MAR", "BAN", {{"Checking Account", "CH", 500, 10, 50}});
        WriteMonth("MAR", "EXP", {{"Misc Expense", "ME", 1200, 0, 300}});
        for (const char* month : {"APR", "MAY", "JUN"}) WriteMonth(month, "BAN", {{"Checking Account", "CH", 1, 40, 4}});
        run.script().Keys({"Esc", "Esc"});
    };
    int writes = 0;
    {
        ScriptSession run;
        prepare(run);
        run.script().Then([] { store::ResetFileCallCounts(); }).Keys({"F9"});
        run.script().Then([&] { writes = store::FileCallsMade(store::FileCall::Write); });
        run.RunMeridola();
    }
    ASSERT_GT(writes, 3);
    for (int k = 1; k <= writes; ++k) {
        ScriptSession run;
        prepare(run);
        const Books before = Snapshot(run);
        run.script().Then([k] {
            store::ResetFileCallCounts();
            store::InjectFileFault(store::FileCall::Write, ENOSPC, 1, k - 1);
        });
        run.script().Keys({"F9", "Esc"});
        run.RunMeridola();
        store::ClearFileFaults();
        EXPECT_EQ(Snapshot(run), before) << "write " << k << " of " << writes;
    }
}

}  // namespace
