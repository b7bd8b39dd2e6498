// The books under a locale with a decimal comma: every amount keeps its cents on the screen,
// in the files and in the journal.
#include <gtest/gtest.h>

#include <string>

#include "reports/journal_export.h"
#include "reports/ledger_journal.h"
#include "tests/harness/books.h"
#include "tests/harness/comma_locale.h"
#include "tests/harness/script_session.h"
#include "ui/format_amount.h"
#include "ui/number_text.h"

namespace {

using namespace testing_support;

TEST(CommaLocaleTest, NumbersAreReadAndWrittenWithAPoint) {
    CommaLocale locale;
    // A machine without such a locale fails here with the reason, instead of passing a test that
    // proved nothing.
    ASSERT_TRUE(locale.ready()) << locale.why();
    // C library number reading follows the locale and would stop at the point, making 12 of 12.34.
    // Leading blanks are accepted, as in the second case.
    const std::pair<const char*, double> read[] = {{"12.34", 12.34}, {"  -0.05", -0.05}, {"1234567.89", 1234567.89}};
    for (const auto& [text, value] : read) EXPECT_DOUBLE_EQ(ui::ReadNumber(text), value) << text;
    // Amounts are set to the right in 11 columns with two decimals. 1e16 needs 20 characters,
    // outgrows that width and is still written in full.
    const std::pair<double, const char*> shown[] = {{12.34, "      12.34"}, {-0.05, "      -0.05"}, {1e16, " 10000000000000000.00"}};
    for (const auto& [value, text] : shown) EXPECT_EQ(ui::FormatAmount(value), text) << value;
}

TEST(CommaLocaleTest, APaymentKeepsItsCentsInTheListTheBalancesTheStatementsAndTheJournal) {
    ScriptSession session;
    session.MakeBooks("12-01-2026");
    // Set before the run and kept to the end of the test, so the reads after the run are made
    // under the comma as well.
    CommaLocale locale;
    ASSERT_TRUE(locale.ready()) << locale.why();
    ui::ScriptBackend& script = session.script();
    script.Keys({"Esc", "Esc", "Alt-T", "Enter", "Enter"}).Type("12.34").Keys({"Enter"}).Type("Bakery").Keys({"Enter"});
    script.Type("me").Keys({"F9", "F9", "Esc"}).Then([&] {
        // The amount starts 42 characters after column 2, in column 44, and is 11 wide.
        EXPECT_EQ(session.TextAt(4, 2, 60).substr(42, 11), "      12.34") << session.Screen();
        EXPECT_EQ(session.TextAt(19, 40, 40), " Account : Checking Account       -12.34");
    });
    script.Keys({"Esc", "Alt-R", "Down", "Down", "Down", "Enter"}).Then([&] {
        // The one payment counts twice: -12.34 on the checking account and 12.34 on the expense
        // account.
        EXPECT_NE(session.Screen().find("Checking Account         Bank Account  CH        -12.34      -12.34"),
                  std::string::npos)
            << session.Screen();
        EXPECT_NE(session.Screen().find("Misc Expense             Expense       ME         12.34       12.34"),
                  std::string::npos);
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);

    EXPECT_DOUBLE_EQ(AccountIn("DEC", "BAN", "CH").balance, -12.34);
    EXPECT_DOUBLE_EQ(AccountIn("DEC", "EXP", "ME").monthTotal, 12.34);
    // Stops the test before the next line would index an empty list.
    ASSERT_EQ(DayItems("DEC").size(), 1u);
    EXPECT_DOUBLE_EQ(DayItems("DEC")[0].amount, 12.34);
    const std::string ledger = reports::LedgerJournal(reports::ReadJournal("DATA\\", 2026));
    EXPECT_NE(ledger.find("12.34"), std::string::npos) << ledger;
    // Looked for separately, since a correct amount in one place could hide a comma in another.
    EXPECT_EQ(ledger.find("12,34"), std::string::npos);
}

}  // namespace
