/*
 * Checks how one amount is posted to two accounts of a month, each found by its kind, which picks
 * the file, and its code, which picks the record. The tests write the month files byte by byte,
 * call PostAmount through the fixture's Post, then reopen the files to compare what was stored.
 * The new balances also come back through an array the fixture owns. The last test injects file
 * faults, which are shared by the whole process, to see which handler is in force and what is left
 * on the screen.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include "store/counted_file.h"
#include "store/fields.h"
#include "store/file_faults.h"
#include "store/post_amount.h"
#include "store/records.h"
#include "tests/harness/handler_log.h"
#include "tests/harness/script_session.h"
#include "ui/error_handling.h"

namespace {

using store::MonthAccount;
using testing_support::ScriptSession;

// Builds a whole file of accounts: a header with the count, filled up with blanks, then the
// encoded accounts in order, so the first one is item 1.
std::string Counted(const std::vector<MonthAccount>& accounts) {
    std::string bytes = store::EncodeCount(static_cast<int>(accounts.size())) + std::string(47, ' ');
    for (const MonthAccount& account : accounts) bytes += account.Encode();
    return bytes;
}

class PostAmountTest : public ::testing::Test {
protected:
    // Injected faults outlive the session, so one left armed would strike the next test's files.
    ~PostAmountTest() override { store::ClearFileFaults(); }

    void Accounts(const std::string& month, const std::string& kind, const std::vector<MonthAccount>& accounts) {
        session.WriteFile("DATA/" + month + "/" + kind + ".DAT", Counted(accounts));
    }
    std::string File(const std::string& month, const std::string& kind) const {
        return session.ReadFile("DATA/" + month + "/" + kind + ".DAT");
    }
    // Opens the file anew on each call, so the account comes from what was written and not from an
    // object kept by the test.
    MonthAccount Stored(const std::string& month, const std::string& kind, int i) {
        store::CountedFile file("DATA\\" + month + "\\" + kind + ".DAT", MonthAccount::kLength);
        return MonthAccount::Decode(file.Item(i));
    }

    void Post(const std::string& kind1, const std::string& code1, const std::string& kind2, const std::string& code2,
              double amount, bool laterMonth = false, const std::string& month = "JAN") {
        store::PostAmount(session.toolkit(), {kind1, kind2}, amount, {code1, code2}, balances, laterMonth, "DATA\\",
                          month);
        EXPECT_EQ(session.console().CharAt(24, 3), ' ') << "the busy mark is removed";
    }

    ScriptSession session;
    // No posting here ends at -1 in a checked balance, so a side that still holds -1 was not
    // posted.
    std::array<double, 2> balances{-1, -1};
};

TEST_F(PostAmountTest, EachKindAddsOrSubtractsOnEachSide) {
    struct Case {
        const char* kind;
        int side1, side2;  // the sign the amount gets on each side
    };
    const Case cases[] = {
        {"BAN", -1, +1}, {"AST", -1, +1}, {"EXP", -1, +1}, {"CRC", +1, -1}, {"LIA", +1, -1},
        {"INC", +1, +1}, {"GRP", +1, +1}, {"XYZ", +1, +1}, {"ban", +1, +1},  // any other text
    };
    for (const Case& c : cases) {
        // Both accounts are in the same file, so posting the second side must also keep what the
        // first has just written. For BAN, 10 takes S1 from 100 to 90 and S2 from 100 to 110.
        Accounts("JAN", c.kind, {{"One", "S1", 100, 7, 20}, {"Two", "S2", 100, 8, 20}});
        Post(c.kind, "S1", c.kind, "S2", 10);
        const MonthAccount one = Stored("JAN", c.kind, 1), two = Stored("JAN", c.kind, 2);
        EXPECT_EQ(one.balance, 100 + 10 * c.side1) << c.kind;
        EXPECT_EQ(one.monthTotal, 20 + 10 * c.side1) << c.kind;
        EXPECT_EQ(two.balance, 100 + 10 * c.side2) << c.kind;
        EXPECT_EQ(two.monthTotal, 20 + 10 * c.side2) << c.kind;
        EXPECT_EQ(one.budget, 7) << c.kind;
        EXPECT_EQ(balances[0], one.balance) << c.kind;
        EXPECT_EQ(balances[1], two.balance) << c.kind;
    }
}

TEST_F(PostAmountTest, TheOwnMonthMovesBalanceAndMonthTotalALaterMonthOnlyTheBalance) {
    struct Case {
        const char* kind1;
        const char* code1;
        bool laterMonth;
        double balance1, balance2;
        const char* why;
    };
    const Case cases[] = {
        {"BAN", "CH", false, 950, 250, "from a bank account to an expense category"},
        {"BAN", "CH", true, 950, 250, "the same in a later month"},
        {"CRC", "VI", false, 150, 250, "a charge raises what the card owes"},
    };
    for (const Case& c : cases) {
        // The month totals hold fractions of a cent that only a posting of the own month rounds.
        const MonthAccount bank{"Checking Account", "CH", 1000, 11, 30.126};
        const MonthAccount card{"Visa", "VI", 100, 12, 0};
        const MonthAccount expense{"Misc Expense", "ME", 200, 13, 40.126};
        Accounts("FEB", "BAN", {{"Savings", "SV", 5, 0, 0}, bank});
        Accounts("FEB", "CRC", {card});
        Accounts("FEB", "EXP", {expense});
        const std::string january = File("JAN", "BAN");

        Post(c.kind1, c.code1, "EXP", "ME", 50, c.laterMonth, "FEB");
        // Compared as a string, because == on two const char pointers would compare addresses.
        const MonthAccount& before1 = std::string(c.kind1) == "BAN" ? bank : card;
        // Starting from the old records makes the comparison cover the fields that must stay; for
        // a later month that includes a total such as 30.126, which must not be rounded.
        MonthAccount after1 = before1, after2 = expense;
        after1.balance = c.balance1;
        after2.balance = c.balance2;
        if (!c.laterMonth) {
            after1.monthTotal = std::string(c.kind1) == "BAN" ? -19.87 : 50;  // 30.126 - 50, rounded
            // 40.126 + 50 is 90.126, rounded to whole cents.
            after2.monthTotal = 90.13;
        }
        // The bank account is written after Savings, so it is item 2; the card is alone in its
        // file.
        const int item1 = std::string(c.kind1) == "BAN" ? 2 : 1;
        EXPECT_EQ(Stored("FEB", c.kind1, item1).Encode(), after1.Encode()) << c.why;
        EXPECT_EQ(Stored("FEB", "EXP", 1).Encode(), after2.Encode()) << c.why << ": name, code and budget stay";
        EXPECT_EQ(balances[0], c.balance1) << c.why;
        EXPECT_EQ(balances[1], c.balance2) << c.why;
        // The neighbour in front of the posted bank account must keep its exact bytes.
        EXPECT_EQ(Stored("FEB", "BAN", 1).Encode(), MonthAccount({"Savings", "SV", 5, 0, 0}).Encode()) << c.why;
        EXPECT_EQ(File("JAN", "BAN"), january) << c.why << ": only the given month is written";
    }
}

TEST_F(PostAmountTest, BalanceAndMonthTotalAreRoundedToWholeCents) {
    struct Case {
        double before, amount, balance, monthTotal;
    };
    const Case cases[] = {
        {10.00, 0.005, 10.01, 0.00},  // the total is an exact half cent: halves go to even
        {10.00, 0.004, 10.00, 0.00},
        {0.00, -0.996, -1.00, -1.00},
        {0.00, 12.345, 12.35, 12.35},
        {9999999.99, 0.02, 10000000.01, 0.02},  // past the 11 characters of the screens
    };
    for (const Case& c : cases) {
        Accounts("JAN", "BAN", {{"Savings", "SV", c.before, 0, 0}});
        // No INC account is written, so the first side finds nothing and the amount reaches
        // Savings alone, as the second side, where BAN adds. The month total starts at 0 and so
        // shows the rounded amount by itself.
        Post("INC", "ZZ", "BAN", "SV", c.amount);
        const MonthAccount stored = Stored("JAN", "BAN", 1);
        EXPECT_EQ(stored.balance, c.balance) << c.before << " + " << c.amount;
        EXPECT_EQ(stored.monthTotal, c.monthTotal) << c.before << " + " << c.amount;
        EXPECT_EQ(balances[1], c.balance);
    }
}

TEST_F(PostAmountTest, ASideWhoseCodeIsNotFoundIsLeftAlone) {
    struct Case {
        const char* code1;
        const char* code2;
        bool posted1, posted2;
    };
    const Case cases[] = {
        {"ZZ", "ME", false, true},
        {"CH", "me", true, false},  // codes compare exactly
        {"C", "ME ", false, false},
    };
    for (const Case& c : cases) {
        // Both files are written again for each case, so a posting from the case before cannot
        // pass for one of this case.
        Accounts("JAN", "BAN", {{"Checking Account", "CH", 1000, 0, 0}});
        Accounts("JAN", "EXP", {{"Misc Expense", "ME", 200, 0, 0}});
        const std::string bank = File("JAN", "BAN"), expense = File("JAN", "EXP");
        balances = {-1, -1};
        Post("BAN", c.code1, "EXP", c.code2, 50);
        // Whole files are compared: they must be equal exactly when the side was not posted.
        EXPECT_EQ(File("JAN", "BAN") == bank, !c.posted1) << c.code1;
        EXPECT_EQ(File("JAN", "EXP") == expense, !c.posted2) << c.code2;
        EXPECT_EQ(balances[0], c.posted1 ? 950 : -1) << c.code1;
        EXPECT_EQ(balances[1], c.posted2 ? 250 : -1) << c.code2;
    }

    balances = {-1, -1};
    // Neither of these two files has been written in this test, so both sides look for their code
    // in a missing file.
    Post("LIA", "LO", "AST", "HO", 50);
    EXPECT_EQ(File("JAN", "LIA"), "") << "a missing kind file is an empty one";
    EXPECT_EQ(File("JAN", "AST"), "");
    EXPECT_EQ(balances[0], -1);
}

TEST_F(PostAmountTest, RunsUnderTheUtilityHandlerWithTheBusyMarkShown) {
    Accounts("JAN", "BAN", {{"Checking Account", "CH", 1000, 0, 0}});
    Accounts("JAN", "EXP", {{"Misc Expense", "ME", 200, 0, 0}});
    testing_support::HandlerLog log(session.console());
    auto& seen = log.seen;
    // The last two arguments mean one failure after one call has gone through, so the bank file
    // opens and the expense file does not.
    store::InjectFileFault(store::FileCall::Open, EIO, 1, 1);  // the second side's file
    Post("BAN", "CH", "EXP", "ME", 50);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].handler, ui::Handler::Utility);
    EXPECT_EQ(seen[0].step, ui::Step::Write);
    EXPECT_EQ(seen[0].mark, 15);
    EXPECT_EQ(ui::HandlerInForce(), ui::Handler::Running);
    EXPECT_EQ(balances[0], 950);
    EXPECT_EQ(balances[1], -1) << "the skipped side is not posted";
    // The single fault is used up by now, so this opening of the same file succeeds.
    EXPECT_EQ(Stored("JAN", "EXP", 1).balance, 200);

    store::ClearFileFaults();
    store::InjectFileFault(store::FileCall::Write, ENOSPC);
    // Takes over the answer to errors for the rest of the test: the error is thrown on instead of
    // the step being skipped, so it leaves PostAmount.
    ui::ResponderScope raise([](ui::Handler, ui::Step, const ui::DosError& error) -> ui::Resume { throw error; });
    EXPECT_THROW(Post("BAN", "CH", "EXP", "ME", 50), ui::DosError);
    // The same check inside Post is not reached when PostAmount throws, so it is repeated here.
    EXPECT_EQ(session.console().CharAt(24, 3), ' ') << "the busy mark goes also when an error passes through";
}

}  // namespace
