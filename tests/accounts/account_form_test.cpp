/*
 * Plays keys into the forms that create, change and delete accounts and checks the screen, the
 * catalogue and the month files. The tests on AccountFormTest run the whole program: keys and Then
 * checks are queued first, and RunMeridola plays them in that order. The tests on
 * ModifyAccountTest call accounts::ModifyAccount directly on a state their fixture fills. A check
 * given to Then sees the screen as the keys queued before it left it, so moving a queueing call
 * changes what is tested.
 */
#include <gtest/gtest.h>

#include "accounts/account_form.h"
#include "common/screen_frame.h"
#include "store/counted_file.h"
#include "store/fields.h"
#include "store/records.h"
#include "tests/harness/books.h"
#include "tests/harness/script_session.h"

namespace {

using namespace testing_support;



// googletest builds a new fixture for each test, so books, script and the two Esc keys start
// afresh and no test sees accounts made by another.
class AccountFormTest : public ::testing::Test {
protected:
    AccountFormTest() {
        session.MakeBooks("12-01-2026");
        session.WriteFile("HELP.20", "NO DATA FILE\r\n");
        script().Keys({"Esc", "Esc"});  // the welcome text and the date entry
    }
    ui::ScriptBackend& script() { return session.script(); }
    // Alt-C, the kind's line, then the fields: name, balance, code, budget; back on the name.
    void FillCreateForm(int kindLine, const std::string& name, const std::string& balance, const std::string& code,
                        const std::string& budget) {
        script().Keys({"Alt-C"});
        for (int i = 1; i < kindLine; ++i) script().Keys({"Down"});
        script().Keys({"Enter"}).Type(name).Keys({"Enter"}).Type(balance).Keys({"Enter"}).Type(code);
        // A code of two characters fills its field and moves on by itself; an Enter after it would
        // pass over the budget and the budget's text would land in the name.
        if (code.size() < 2) script().Keys({"Enter"});
        script().Type(budget).Keys({"Enter"});
    }
    // Messages are written into the bottom border of the panel, so with no message these 38
    // characters are the border character 0xCD.
    std::string Message() { return session.TextAt(25, 41, 38); }
    ScriptSession session;
};

TEST_F(AccountFormTest, TheFormOfANewAccount) {
    script().Keys({"Alt-C", "Enter"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 40, 23), " Type    : Bank Account");
        EXPECT_EQ(session.TextAt(20, 40, 35), " Name    : " + std::string(24, ' '));
        EXPECT_EQ(session.TextAt(21, 40, 11), " Balance : ");
        EXPECT_EQ(session.TextAt(22, 40, 11), " Code    : ");
        EXPECT_EQ(session.TextAt(23, 40, 11), " Budget  : ");
        // An attribute is the foreground plus 16 times the background: 23 for the labels, 113 for
        // the values.
        EXPECT_EQ(session.AttrAt(20, 40), 7 + 16 * 1);
        EXPECT_EQ(session.AttrAt(20, 51), 1 + 16 * 7) << "values in the input colours";
        // The amount fields are 11 wide from column 51, so column 61 is the last cell of the
        // budget.
        EXPECT_EQ(session.AttrAt(23, 61), 1 + 16 * 7);
        EXPECT_EQ(session.TextAt(24, 28, 9), "F9:RECORD");
        EXPECT_EQ(session.script().lastCursor.row, 20);
        EXPECT_EQ(session.script().lastCursor.column, 51);
    });
    script().Keys({"Up"}).Then([&] { EXPECT_EQ(session.script().lastCursor.row, 23) << "Up wraps to the budget"; });
    script().Keys({"Down"}).Then([&] { EXPECT_EQ(session.script().lastCursor.row, 20) << "Down wraps back"; });
    script().Keys({"Tab"}).Then([&] { EXPECT_EQ(session.script().lastCursor.row, 20) << "Tab stays"; });
    script().Keys({"Esc"}).Then([&] {
        EXPECT_EQ(session.TextAt(20, 40, 11), std::string(11, ' '));
        EXPECT_EQ(CatalogueCount(), 4) << "Esc writes nothing";
    });
    // Nothing queued above has run before this call. ScriptEnded means the program was still
    // asking for keys when the script ran out.
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(AccountFormTest, CreatingWritesTheCatalogueAndAllTwelveMonths) {
    FillCreateForm(1, "Savings", "1000", "sv", "50");
    // The first F9 asks the question and the second answers it with yes, which is why other tests
    // send F9 twice.
    script().Keys({"F9"}).Then([&] { EXPECT_EQ(session.TextAt(19, 2, 28), "Create BANK ACCOUNT Account?"); });
    script().Keys({"F9"}).Then([&] {
        EXPECT_EQ(session.TextAt(3, 35, 12), "BANK ACCOUNT") << "the Create menu opens again";
    });
    script().Keys({"Esc"});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);

    ASSERT_EQ(CatalogueCount(), 5);
    // The starter books list four accounts, so the new one is item 5. Its code was typed as sv and
    // is stored in capitals.
    const auto item = CatalogueItemAt(5);
    EXPECT_EQ(item.name, store::TextField("Savings", 24));
    EXPECT_EQ(item.code, "SV");
    EXPECT_EQ(item.openingBalance, 1000.0);
    EXPECT_EQ(item.kind, "BAN");
    // The account and its budget go into all twelve months, but the balance goes into the month of
    // the program's date alone, here December.
    for (const char* month : kMonths) {
        ASSERT_EQ(MonthCount(month, "BAN"), 2) << month;
        const auto account = MonthItem(month, "BAN", 2);
        EXPECT_EQ(account.name, store::TextField("Savings", 24)) << month;
        EXPECT_EQ(account.code, "SV");
        EXPECT_EQ(account.balance, std::string(month) == "DEC" ? 1000.0 : 0.0) << month;
        EXPECT_EQ(account.budget, 50.0) << month;
        EXPECT_EQ(account.monthTotal, 0.0);
    }
}

TEST_F(AccountFormTest, ACodeInUseOfAnyKindIsRefusedAndNothingIsWritten) {
    FillCreateForm(5, "Rent", "", "ch", "");
    script().Keys({"F9", "F9"}).Then([&] {
        // 18 characters of message and 20 of border make the 38 that Message reads.
        EXPECT_EQ(Message(), "CH Already in use!" + std::string(20, '\xcd'));
        EXPECT_EQ(session.script().lastCursor.row, 20) << "editing goes on";
    });
    script().Keys({"Tab"}).Then([&] { EXPECT_EQ(Message(), std::string(38, '\xcd')) << "the next key wipes it"; });
    script().Keys({"Esc"});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    EXPECT_EQ(CatalogueCount(), 4);
    for (const char* month : kMonths) EXPECT_EQ(MonthCount(month, "EXP"), 1) << month;
}

TEST_F(AccountFormTest, TheChecksRunInTheOrderCodeThenName) {
    // On the empty form both code and name are wrong, so the message shows which check comes
    // first.
    script().Keys({"Alt-C", "Enter", "F9", "F9"}).Then([&] { EXPECT_EQ(Message().substr(0, 12), "ILLEGAL CODE"); });
    // Two Downs lead from the name over the balance to the code. zz is free, which leaves the
    // blank name to be refused.
    script().Keys({"Down", "Down"}).Type("zz").Keys({"F9", "F9"}).Then([&] {
        EXPECT_EQ(Message().substr(0, 12), "ILLEGAL NAME");
    });
    script().Keys({"F9", "Esc"}).Then([&] {
        EXPECT_EQ(session.TextAt(24, 28, 9), "F9:RECORD") << "Esc at the question redraws the hints";
        EXPECT_EQ(session.script().lastCursor.row, 20);
    });
    script().Keys({"Esc"});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    EXPECT_EQ(CatalogueCount(), 4);
}

TEST_F(AccountFormTest, AmountsAsBanksWriteThemAreTakenAndOthersRefused) {
    FillCreateForm(1, "Savings", "1,2,3", "sv", "50");
    script().Keys({"F9", "F9"}).Then([&] { EXPECT_EQ(Message().substr(0, 14), "INVALID AMOUNT"); });
    // The form keeps its fields after a refusal, so the balance alone is corrected before the
    // budget is made wrong.
    script().Keys({"Down"}).Type("1.000,50").Keys({"Down", "Down"}).Type("12 34").Keys({"F9", "F9"}).Then([&] {
        EXPECT_EQ(Message().substr(0, 14), "INVALID AMOUNT") << "the budget too";
        EXPECT_EQ(CatalogueCount(), 4) << "nothing is written";
    });
    // The refusal left the cursor on the budget, so the new amount needs no key to get there. The
    // last Esc closes the Create menu, which opens again after recording.
    script().Type("1,250.00").Keys({"F9", "F9", "Esc"});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    ASSERT_EQ(CatalogueCount(), 5);
    // In both amounts the last separator is the decimal mark: 1.000,50 gives 1000.5 and 1,250.00
    // gives 1250.
    EXPECT_EQ(MonthItem("DEC", "BAN", 2).balance, 1000.5);
    EXPECT_EQ(MonthItem("JAN", "BAN", 2).budget, 1250.0);
}

TEST_F(AccountFormTest, TheSeparatorLineCreatesAStocksAccountOfKindAsset) {
    FillCreateForm(7, "Shares", "250.5", "sh", "");
    script().Then([&] { EXPECT_EQ(session.TextAt(19, 51, 6), "Stocks"); });
    script().Keys({"F9"}).Then([&] { EXPECT_EQ(session.TextAt(19, 2, 22), "Create STOCKS Account?"); });
    script().Keys({"F9", "Esc"});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    EXPECT_EQ(CatalogueItemAt(5).kind, "AST");
    // The starter books hold no asset account, so the new one is item 1 of its month file.
    EXPECT_EQ(MonthItem("DEC", "AST", 1).balance, 250.5);
}

TEST_F(AccountFormTest, AnAltKeyLeavesTheFormForItsMenuAndScrollingStaysInIt) {
    script().Then([&] {
        auto& list = session.toolkit().list;
        for (int i = 1; i <= 30; ++i) list.Line(i) = "Line " + std::to_string(i);
        list.count = 30;
    });
    script().Keys({"Alt-C", "Enter", "Down", "PgDn"}).Then([&] {
        // Row 4 is the first row of the list, so PgDn moved it by one line.
        EXPECT_EQ(session.TextAt(4, 2, 7), "Line 2 ");
        EXPECT_EQ(session.script().lastCursor.row, 21) << "editing goes on in the same field";
    });
    script().Keys({"Alt-R"}).Then([&] {
        EXPECT_EQ(session.TextAt(3, 18, 16), "TRANSACTION LIST") << "the main loop opens Reports at once";
        EXPECT_EQ(session.TextAt(20, 40, 11), std::string(11, ' '));
    });
    script().Keys({"Esc"});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(AccountFormTest, CreatingInMarchPutsTheBalanceIntoMarch) {
    // A second session is needed because the fixture has already made December books and queued
    // keys for them.
    ScriptSession march;
    march.MakeBooks("03-01-2026");
    // The date is typed here instead of being left with Esc. Down then picks the second kind, the
    // credit card, stored in CRC.
    march.script().Keys({"Esc"}).Type("03152026").Keys({"F9", "Alt-C", "Down", "Enter"});
    march.script().Type("Visa").Keys({"Enter"}).Type("75").Keys({"Enter"}).Type("VI").Type("10").Keys({"Enter"});
    march.script().Keys({"F9", "F9", "Esc"});
    EXPECT_EQ(march.RunMeridola(), Outcome::ScriptEnded);
    for (const char* month : kMonths) {
        const auto card = MonthItem(month, "CRC", 1);
        EXPECT_EQ(card.balance, std::string(month) == "MAR" ? 75.0 : 0.0) << month;
        EXPECT_EQ(card.budget, 10.0) << month;
    }
}

TEST_F(AccountFormTest, TheFormNeedsADataFile) {
    ScriptSession empty;
    std::filesystem::create_directories(empty.directory() / "DATA");
    empty.WriteFile("HELP.20", "NO DATA FILE\r\n");
    // The third Esc closes the help text shown at start-up, so the text checked below comes from
    // choosing an account kind.
    empty.script().Keys({"Esc", "Esc", "Esc", "Alt-C", "Enter"}).Then([&] {
        EXPECT_EQ(empty.TextAt(3, 33, 12), "NO DATA FILE");
    });
    EXPECT_EQ(empty.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(AccountFormTest, CreatingPastTheTableIsRefused) {
    // 99 expense categories in the month of the system date: 101 accounts with the two starters.
    {
        // The books start with one expense account, so items 2 to 99 fill the file to 99. The code
        // is made from i: 2 gives AC, 26 gives BA and 99 gives DV, so the 98 added codes differ
        // from one another.
        store::CountedFile file("DATA\\DEC\\EXP.DAT", store::MonthAccount::kLength);
        for (int i = 2; i <= 99; ++i)
            file.Append(store::MonthAccount{"Category", std::string{char('A' + i / 26), char('A' + i % 26)}}.Encode());
    }
    FillCreateForm(1, "One more", "", "zz", "");
    script().Keys({"F9", "F9"}).Then([&] { EXPECT_EQ(Message().substr(0, 29), "No room: 100 accounts at most"); });
    // The counts change while the program runs, so the second attempt passes the limit on the
    // total only if the month files are counted again.
    script().Keys({"Esc"}).Then([] {
        // Without the two starters there is room in all, but not for a hundredth expense.
        store::CountedFile("DATA\\DEC\\BAN.DAT", store::MonthAccount::kLength).WriteCount(0);
        store::CountedFile("DATA\\DEC\\INC.DAT", store::MonthAccount::kLength).WriteCount(0);
    });
    FillCreateForm(5, "One more", "", "zz", "");
    script().Keys({"F9", "F9"}).Then([&] { EXPECT_EQ(Message(), "No room: 99 accounts of a kind at most"); });
    script().Keys({"Esc"});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    EXPECT_EQ(CatalogueCount(), 4);
    EXPECT_EQ(MonthCount("JAN", "EXP"), 1);
}

class ModifyAccountTest : public ::testing::Test {
protected:
    ModifyAccountTest() : state(session.toolkit()) {
        session.MakeBooks("12-01-2026");
        // ModifyAccount is called without the program's start-up, so the state is filled here.
        // Month 12 makes December the month whose balance the form shows and changes.
        state.dataDirectory = "DATA\\";
        state.dataPresent = true;
        state.viewMonth = 12;
        // A second bank account with a budget and month totals in every month.
        store::CountedFile catalogue("DATA\\CAT.DAT", store::CatalogueItem::kLength);
        // House has the kind AST, an asset, and becomes item 5 after the four starters.
        catalogue.Append(store::CatalogueItem{"House", "HO", 90000, "AST"}.Encode());
        for (const char* month : kMonths) {
            store::CountedFile file(std::string("DATA\\") + month + "\\AST.DAT", store::MonthAccount::kLength);
            // 12 is the budget and 3 the month total; a change of name must keep both.
            file.Append(store::MonthAccount{"House", "HO", 90000, 12, 3}.Encode());
        }
        // Written byte by byte: a first slot of 24 characters with the count 3, low byte first,
        // then three records of 24 with the account code at characters 22-23: HO, CH, HO. The
        // length 3 is given because the literal holds a zero byte, at which it would otherwise be
        // cut.
        session.WriteFile("DATA/STOCKS.DAT", std::string("\x03\x00 ", 3) + std::string(21, '\0') +
                                                  std::string(21, 'x') + "HO" + "y" + std::string(21, 'z') +
                                                  "CH" + "w" + std::string(21, 'x') + "HO" + "y");
        common::DrawMessagePanel(state);
    }
    ui::ScriptBackend& script() { return session.script(); }
    void Modify(const std::string& code) {
        // The script throws ScriptEnded when a key is asked for after the last one. It is caught
        // so that the test can go on to check files and state.
        try {
            accounts::ModifyAccount(state, code);
        } catch (const ui::ScriptEnded&) {
        }
    }
    ScriptSession session;
    // Built from the toolkit of session, so it must stay declared after it: members are
    // constructed in the order of declaration.
    common::ProgramState state;
};

TEST_F(ModifyAccountTest, TheFormShowsTheAccountWithModifyAndDelete) {
    script().Then([&] {
        EXPECT_EQ(session.TextAt(19, 51, 5), "Asset");
        EXPECT_EQ(session.TextAt(20, 51, 24), store::TextField("House", 24));
        EXPECT_EQ(session.TextAt(21, 51, 11), "   90000.00");
        EXPECT_EQ(session.TextAt(22, 51, 2), "HO");
        EXPECT_EQ(session.TextAt(23, 40, 11), std::string(11, ' ')) << "no budget line";
        EXPECT_EQ(session.TextAt(24, 18, 19), "F5:DELETE F9:MODIFY");
    });
    // Without a budget line the fields are name, balance and code, so the third Down wraps.
    script().Keys({"Down", "Down", "Down"}).Then([&] {
        EXPECT_EQ(session.script().lastCursor.row, 20) << "after the code back to the name";
    });
    script().Keys({"Esc"});
    Modify("HO");
    EXPECT_EQ(state.entryMode, common::EntryMode::New);
}

TEST_F(ModifyAccountTest, ANewNameKeepsCodeBudgetsAndMonthTotals) {
    // The name is overtyped in place, so the e of House stays. The balance is not: 80000.5 laid
    // over "   90000.00" would leave 80000.50.00, which is no number.
    script().Type("Flat").Keys({"Enter"}).Type("80000.5").Keys({"F9"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 2, 21), "Modify ASSET Account?");
    });
    script().Keys({"F9"});
    Modify("HO");
    const auto item = CatalogueItemAt(5);
    EXPECT_EQ(item.name, store::TextField("Flate", 24)) << "typing overwrites: Flat over House";
    EXPECT_EQ(item.code, "HO");
    // The catalogue keeps the opening balance. The new balance goes into December, the viewed
    // month, and the other months keep 90000.
    EXPECT_EQ(item.openingBalance, 90000.0);
    for (const char* month : kMonths) {
        const auto account = MonthItem(month, "AST", 1);
        EXPECT_EQ(account.name, store::TextField("Flate", 24)) << month;
        EXPECT_EQ(account.budget, 12.0);
        EXPECT_EQ(account.monthTotal, 3.0);
        EXPECT_EQ(account.balance, std::string(month) == "DEC" ? 80000.5 : 90000.0) << month;
    }
}

TEST_F(ModifyAccountTest, ACodeInUseIsRefusedAndDeleteStillTakesTheFormsAccount) {
    script().Keys({"Down", "Down"}).Type("ch").Keys({"F9", "F9"}).Then([&] {
        EXPECT_EQ(session.TextAt(25, 41, 18), "CH Already in use!");
    });
    // The code field still reads CH, but F5 works on the account the form was opened with: HO goes
    // and CH stays.
    script().Keys({"F5"}).Then([&] { EXPECT_EQ(session.TextAt(19, 2, 20), "DELETE this Account?"); });
    script().Keys({"F9"});
    Modify("HO");
    EXPECT_EQ(CatalogueCount(), 4);
    EXPECT_EQ(CatalogueItemAt(1).code, "CH");
    for (const char* month : kMonths) {
        EXPECT_EQ(MonthCount(month, "AST"), 0) << month;
        EXPECT_EQ(MonthCount(month, "BAN"), 1) << month;
    }
    store::CountedFile holdings("DATA\\STOCKS.DAT", store::HoldingRecord::kLength);
    ASSERT_EQ(holdings.Count(), 1) << "both holdings of the asset went with it";
    EXPECT_EQ(store::HoldingRecord::AccountCode(holdings.Item(1)), "CH");
    EXPECT_EQ(state.screenKind, common::ScreenKind::AccountBalances) << "the account list is shown again";
}

TEST_F(ModifyAccountTest, DeletingAnotherKindLeavesTheHoldingsAlone) {
    // One holding carries the code CH, so an unchanged file shows that the account's kind decides,
    // not its code alone.
    const std::string holdings = session.ReadFile("DATA/STOCKS.DAT");
    script().Keys({"F5", "F9"});
    Modify("CH");
    EXPECT_EQ(session.ReadFile("DATA/STOCKS.DAT"), holdings);
    EXPECT_EQ(MonthCount("JUN", "BAN"), 0);
}

TEST_F(ModifyAccountTest, ABalanceTooLongToShowIsKeptWhenLeftAlone) {
    {
        store::CountedFile file("DATA\\DEC\\AST.DAT", store::MonthAccount::kLength);
        file.WriteItem(1, store::MonthAccount{"House", "HO", -12345678.9, 12, 3}.Encode());
    }
    // -12345678.90 needs 12 characters in a field of 11, so stars stand in its place. As nothing
    // is typed there, the stored number must be kept and the stars must not be read back.
    script().Then([&] { EXPECT_EQ(session.TextAt(21, 51, 11), "***********"); });
    script().Type("Flat").Keys({"F9", "F9"});
    Modify("HO");
    EXPECT_EQ(MonthItem("DEC", "AST", 1).balance, -12345678.9);
    EXPECT_EQ(MonthItem("DEC", "AST", 1).name, store::TextField("Flate", 24));
}

TEST_F(ModifyAccountTest, AnUnknownCodeOpensNoForm) {
    // No keys are queued. Had a form opened, the script would have ended at its first key and the
    // labels would still stand in row 20.
    Modify("QQ");
    EXPECT_EQ(session.script().tones.size(), 1u);
    EXPECT_EQ(session.TextAt(20, 40, 11), std::string(11, ' '));
    EXPECT_EQ(CatalogueItemAt(1).code, "CH");
}

}  // namespace
