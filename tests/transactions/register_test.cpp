/*
 * Plays keys into the transaction entry screen and checks what it shows, where the cursor stands,
 * which tones sound and what reaches the month files. Keys, typed text and checks are only queued
 * at first; they run in that order once the program or the register is started, so whatever a
 * check captures by reference has to live until then. One fixture drives the whole program through
 * its menus on books written for the test. The other sets up a register directly, with bills to
 * pay, and runs it alone. Tests usually end when the script has no more keys, and then look at the
 * stored books.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "store/counted_file.h"
#include "store/fields.h"
#include "store/file_faults.h"
#include "store/records.h"
#include "store/transaction_line.h"
#include "common/menu_bar.h"
#include "tests/harness/books.h"
#include "tests/harness/script_session.h"
#include "transactions/register.h"

namespace {

using namespace testing_support;


// The account coded `code` in a month file, or a blank record when it is not there.
class RegisterTest : public ::testing::Test {
protected:
    // The two Esc keys are queued here, ahead of anything a test adds, so every test's own keys
    // start after them. Visa starts at 100, which lets a later test tell a falling debt from a
    // rising one.
    RegisterTest() {
        session.MakeBooks("12-01-2026");
        AddAccount("Salary", "SA", "INC");
        AddAccount("Visa", "VI", "CRC", 100);
        script().Keys({"Esc", "Esc"});
    }
    ui::ScriptBackend& script() { return session.script(); }
    void OpenChecking() { script().Keys({"Alt-T", "Enter"}); }
    // From Check #: the amount, the memo and the other code, then F9 twice (the question).
    void Enter(const std::string& amount, const std::string& memo, const std::string& code, bool from = false) {
        // Enter leads from Check # to Amount, Memo and then To/From. The field starts on To, and
        // Tab turns it to From. A code of two characters fills its field and moves on by itself,
        // so Enter is pressed only after a shorter one. A payment from CH then asks about a
        // cheque, which the caller has to answer.
        script().Keys({"Enter"}).Type(amount).Keys({"Enter"}).Type(memo).Keys({"Enter"});
        if (from) script().Keys({"Tab"});
        script().Type(code);
        if (code.size() < 2) script().Keys({"Enter"});
        script().Keys({"F9", "F9"});
    }
    // Messages are written over the bottom border of the form. With no message these 38 cells hold
    // the border character \xcd.
    std::string Message() { return session.TextAt(25, 41, 38); }
    ScriptSession session;
};

TEST_F(RegisterTest, TheFormAndTheListHeading) {
    OpenChecking();
    script().Then([&] {
        EXPECT_EQ(session.TextAt(2, 2, 78),
                  "C T Dt Fr To Info Description                 Expense      Income    Transfer ");
        EXPECT_EQ(session.TextAt(19, 40, 40), " Account : Checking Account         0.00");
        EXPECT_EQ(session.TextAt(20, 40, 23), " Date    : 23   Clr :  ");
        EXPECT_EQ(session.TextAt(21, 40, 23), " Check # : \xff\xff\xff\xff Tax :  ");
        EXPECT_EQ(session.TextAt(22, 40, 22), " Amount  : " + std::string(11, ' '));
        EXPECT_EQ(session.TextAt(23, 40, 35), " Memo    : " + std::string(24, ' '));
        EXPECT_EQ(session.TextAt(24, 40, 13), " To/From :   ");
        // An attribute is the foreground colour plus 16 times the background: 1 + 16 * 7 = 113 is
        // blue on light grey, and 7 + 16 * 1 = 23 is light grey on blue, the ordinary colours.
        EXPECT_EQ(session.AttrAt(24, 41), 1 + 16 * 7) << "To in reverse";
        EXPECT_EQ(session.AttrAt(24, 44), 7 + 16 * 1) << "/From in ordinary colours";
        // The label takes 11 cells from column 40, so the day stands in columns 51 and 52. Column
        // 53 is the first cell after it and has to be in ordinary colours again.
        EXPECT_EQ(session.AttrAt(20, 51), 1 + 16 * 7);
        EXPECT_EQ(session.AttrAt(20, 53), 7 + 16 * 1);
        EXPECT_EQ(session.TextAt(24, 8, 29), "F1:EDIT   F5:AUTO   F9:RECORD");
        EXPECT_EQ(script().lastCursor.row, 21) << "editing starts on Check #";
        EXPECT_EQ(script().lastCursor.column, 51);
    });
    // ScriptEnded means that the keys ran out while the program was still waiting for one. The
    // checks queued above have run by then.
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(RegisterTest, TheKeysMoveBetweenTheFields) {
    OpenChecking();
    // From Check #, each key and where the cursor goes.
    const std::tuple<const char*, int, int> moves[] = {
        {"Up", 20, 51}, {"Tab", 20, 62}, {"Enter", 21, 51}, {"Tab", 21, 62}, {"Up", 20, 62},
        {"Down", 21, 62}, {"Down", 22, 51}, {"Enter", 23, 51}, {"Up", 22, 51}, {"Up", 21, 51},
        {"Up", 20, 51}, {"Up", 24, 51},
    };
    for (const auto& [key, row, column] : moves) {
        // The values are copied into the check because it runs long after this loop has ended. A
        // structured binding cannot be captured by name in C++17, hence the renewed names.
        script().Keys({key}).Then([&, key = key, row = row, column = column] {
            EXPECT_EQ(script().lastCursor.row, row) << key;
            EXPECT_EQ(script().lastCursor.column, column) << key;
        });
    }
    script().Keys({"Tab"}).Then([&] {
        EXPECT_EQ(session.AttrAt(24, 41), 7 + 16 * 1) << "Tab on To/From switches to From";
        EXPECT_EQ(session.AttrAt(24, 44), 1 + 16 * 7);
        EXPECT_EQ(session.TextAt(24, 41, 10), "To/From : ");
    });
    script().Keys({"Down"}).Then([&] { EXPECT_EQ(script().lastCursor.row, 24) << "Down on To/From stays"; });
    script().Type("ME").Then([&] {
        EXPECT_EQ(session.TextAt(24, 51, 16), "ME  Misc Expense");
        EXPECT_EQ(script().lastCursor.row, 22) << "Enter on To/From goes to Amount";
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(RegisterTest, AnUnknownCodeIsClearedAndTheKeyDropped) {
    OpenChecking();
    // The second character of QQ fills the field and would act as Enter, taking the cursor to
    // Amount. With an unknown code the field is blanked, the tone sounds and the cursor stays in
    // row 24.
    script().Keys({"Enter"}).Type("12").Keys({"Enter", "Enter"}).Type("QQ").Then([&] {
        EXPECT_EQ(script().tones.back(), (ui::RecordedTone{349, 0.7}));
        EXPECT_EQ(session.TextAt(24, 51, 2), "  ");
        EXPECT_EQ(script().lastCursor.row, 24) << "the Enter of the filled field was dropped";
    });
    script().Type("qq").Keys({"F9"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 2, 25), std::string(25, ' ')) << "F9 dropped too: no question";
        EXPECT_TRUE(DayItems("DEC").empty());
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(RegisterTest, InsPicksTheOtherAccountFromTheCatalogue) {
    OpenChecking();
    script().Keys({"Ins"}).Then([&] { EXPECT_EQ(session.TextAt(3, 51, 20), "CH  CHECKING ACCOUNT"); });
    // The catalogue opens with CH selected, and two steps down reach ME. The cursor is still on
    // Check # in row 21 afterwards, so a code can be picked from another field without losing
    // one's place.
    script().Keys({"Down", "Down", "Enter"}).Then([&] {
        EXPECT_EQ(session.TextAt(24, 51, 16), "ME  Misc Expense");
        EXPECT_EQ(script().lastCursor.row, 21) << "the current field does not change";
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(RegisterTest, APaymentPostsBothSidesListsTheLineAndStoresIt) {
    OpenChecking();
    Enter("50", "Groceries", "me");
    script().Keys({"Esc"}).Then([&] {  // "Print Check?" for a payment from CH
        // A payment posts the same amount twice with opposite signs: the bank account falls by 50
        // and the expense account rises by 50, each in its balance and in its total for the month.
        EXPECT_EQ(AccountIn("DEC", "BAN", "CH").balance, -50.0);
        EXPECT_EQ(AccountIn("DEC", "BAN", "CH").monthTotal, -50.0);
        EXPECT_EQ(AccountIn("DEC", "EXP", "ME").balance, 50.0);
        EXPECT_EQ(AccountIn("DEC", "EXP", "ME").monthTotal, 50.0);
        // The memo is padded to 24 characters (9 + 15) and the amount is 11 wide. The visible part
        // ends after 78 characters; the six behind it carry the column 37, the direction 1 and a
        // last field of 0, which the screen does not show.
        std::string expected = "    23 CH ME \xff\xff\xff\xff Groceries" + std::string(15, ' ') + "      50.00" +
                               std::string(25, ' ') + "37 1 0";
        EXPECT_EQ(session.toolkit().list.Line(1), expected);
        EXPECT_EQ(session.TextAt(4, 2, 78), expected.substr(0, 78));
        // The month file is read while the register is still open, so the record must have been
        // written at the confirming F9 and the Esc to the cheque question.
        const auto stored = DayItems("DEC");
        ASSERT_EQ(stored.size(), 1u) << "stored at once, not only when the screen is left";
        EXPECT_EQ(stored[0].amount, 50.0);
        EXPECT_EQ(session.TextAt(19, 40, 40), " Account : Checking Account       -50.00");
        EXPECT_EQ(session.TextAt(22, 51, 11), std::string(11, ' ')) << "the form is reset";
        EXPECT_EQ(script().lastCursor.row, 21);
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded) << "ending abruptly keeps the recorded transaction";
    EXPECT_EQ(DayItems("DEC").size(), 1u);
}

TEST_F(RegisterTest, TheKindOfTheOtherAccountDecidesTheColumn) {
    OpenChecking();
    Enter("10", "Refund", "me", true);
    Enter("1500", "Pay", "sa", true);
    Enter("25", "Card", "vi");
    // Only the last entry is a payment from CH, so only that one raises the cheque question. The
    // two receipts before it go straight back to the form.
    script().Keys({"Esc"});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    const auto stored = DayItems("DEC");
    ASSERT_EQ(stored.size(), 3u);
    // An income account puts the amount in column 49. The receipt from an expense account and the
    // payment to the card both get 61, unlike the ordinary expense payment with its 37. The
    // direction is 1 when money leaves CH and 0 when it comes in.
    const std::tuple<const char*, const char*, const char*, const char*> expected[] = {
        {"ME", "CH", "61", " 0"}, {"SA", "CH", "49", " 0"}, {"CH", "VI", "61", " 1"}};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& [from, to, column, direction] = expected[i];
        EXPECT_EQ(stored[i].fromCode, from) << i;
        EXPECT_EQ(stored[i].toCode, to) << i;
        EXPECT_EQ(stored[i].column, column) << i;
        EXPECT_EQ(stored[i].direction, direction) << i;
    }
    // CH receives 10 and 1500 and pays 25, which leaves 1485. The refund takes 10 off the expense
    // account, while the income account grows by the 1500 received from it.
    EXPECT_EQ(AccountIn("DEC", "BAN", "CH").balance, 10.0 + 1500.0 - 25.0);
    EXPECT_EQ(AccountIn("DEC", "EXP", "ME").balance, -10.0);
    EXPECT_EQ(AccountIn("DEC", "INC", "SA").balance, 1500.0);
    EXPECT_EQ(AccountIn("DEC", "CRC", "VI").balance, 75.0) << "a payment to the card lowers what is owed";
}

TEST_F(RegisterTest, RefusedEntriesAreNotRecorded) {
    OpenChecking();
    // The first four fail on the amount: zero, negative, blank, and one of ten million. The last
    // has a good amount but pays to an income account, which can only be received from.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"0", "me", "INVALID AMOUNT"},
        {"-5", "me", "INVALID AMOUNT"},
        {" ", "me", "INVALID AMOUNT"},
        {"10000000", "me", "INVALID AMOUNT"},
        {"20", "sa", "INVALID TRANSACTION"},
    };
    for (const auto& [amount, code, message] : cases) {
        Enter(amount, "x", code);
        script().Then([&, message = message] {
            EXPECT_EQ(Message().substr(0, std::string(message).size()), message);
        });
        // Each refused entry leaves its text in the form. Leaving the register and opening it
        // again gives the next case an empty form with the cursor on Check #.
        script().Keys({"Esc"});
        OpenChecking();
    }
    script().Keys({"Up"}).Type("32");  // a filled day moves on by itself
    Enter("5", "x", "me");
    script().Then([&] { EXPECT_EQ(Message().substr(0, 12), "INVALID DATE"); });
    script().Keys({"Tab"}).Then([&] { EXPECT_EQ(Message(), std::string(38, '\xcd')) << "the next key wipes it"; });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    EXPECT_TRUE(DayItems("DEC").empty());
    EXPECT_EQ(AccountIn("DEC", "BAN", "CH").balance, 0.0);
}

TEST_F(RegisterTest, AmountsAreReadAsTheBankWritesThemOrRefused) {
    OpenChecking();
    // Either mark can be the decimal one: "1,234.56" and "1.234,56" are the same amount, and
    // "12,34" is read as 12.34.
    const std::pair<const char*, double> read[] = {{"1,234.56", 1234.56}, {"12,34", 12.34}, {"1.234,56", 1234.56}};
    for (const auto& [amount, value] : read) {
        Enter(amount, "x", "me");
        script().Keys({"Esc"});  // no cheque
    }
    // Never a part of what was typed: a second number, marks that make no amount.
    for (const char* amount : {"45 42.50", "1.2.3", "1,2,3"}) {
        Enter(amount, "x", "me");
        script().Then([&, amount = amount] { EXPECT_EQ(Message().substr(0, 14), "INVALID AMOUNT") << amount; });
        script().Keys({"Esc"});
        OpenChecking();
    }
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    const auto items = DayItems("DEC");
    // Exactly the three readable amounts are stored, so the refused ones have left no record
    // behind. Together they come to 1234.56 + 12.34 + 1234.56 = 2481.46, which is what CH has
    // paid.
    ASSERT_EQ(items.size(), std::size(read));
    for (std::size_t i = 0; i < items.size(); ++i) EXPECT_DOUBLE_EQ(items[i].amount, read[i].second) << read[i].first;
    EXPECT_DOUBLE_EQ(AccountIn("DEC", "BAN", "CH").balance, -2481.46);
}

TEST_F(RegisterTest, TypingOverAShownAmountReplacesIt) {
    OpenChecking();
    // Up returns to an Amount that already shows 42.50. The first digit typed there clears the
    // whole field, the x is refused with one tone, and 4 and 5 remain.
    script().Keys({"Enter"}).Type("42.50").Keys({"Enter", "Up"}).Type("4x5").Then([&] {
        EXPECT_EQ(session.TextAt(22, 51, 11), "45         ") << "no old digits beside the new number";
        EXPECT_EQ(script().tones, (std::vector<ui::RecordedTone>{{349, 0.7}})) << "and no letter in it";
    });
    // The memo behaves differently from the amount: returning to it and typing Gas replaces just
    // the first three letters of Electricity, and the rest "ctricity" stays and is stored.
    script().Keys({"Enter"}).Type("Electricity").Keys({"Up", "Enter"}).Type("Gas").Then([&] {
        EXPECT_EQ(session.TextAt(23, 51, 11), "Gasctricity") << "the memo is overwritten, and read as shown";
    });
    script().Keys({"Enter"}).Type("me").Keys({"F9", "F9", "Esc"});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    const auto items = DayItems("DEC");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_DOUBLE_EQ(items[0].amount, 45.0);
    EXPECT_EQ(items[0].description, store::TextField("Gasctricity", 24));
}

TEST_F(RegisterTest, APasteStaysInTheFieldTheCursorIsIn) {
    OpenChecking();
    std::string memo;
    while (memo.size() < 216) memo += "Grocery run\tat the market, ";
    // The repeated phrase has 27 characters, tab included, so eight of them make 216, nine times
    // what the memo field holds.
    memo.resize(216);
    // The tab is dropped and the first 24 characters left fill the memo, which moves the cursor on
    // to To/From. The rest of the paste must not follow it there, and the whole surplus makes one
    // tone instead of one for each character.
    script().Keys({"Enter", "Enter"}).Paste(memo).Then([&] {
        EXPECT_EQ(session.TextAt(23, 51, 24), "Grocery runat the market");
        EXPECT_EQ(session.TextAt(22, 51, 11), std::string(11, ' ')) << "the amount takes none of it";
        EXPECT_EQ(session.TextAt(24, 51, 2), "  ") << "nor does To/From, where the cursor now is";
        EXPECT_EQ(script().tones, (std::vector<ui::RecordedTone>{{349, 0.7}}));
    });
    // Two steps up from To/From lead to Amount. A paste that fits does not move the cursor on, so
    // Enter is needed to go past the memo again.
    script().Keys({"Up", "Up"}).Paste("1,234.56").Keys({"Enter", "Enter"}).Type("me").Keys({"F9", "F9", "Esc"});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    const auto items = DayItems("DEC");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_DOUBLE_EQ(items[0].amount, 1234.56);
    EXPECT_EQ(items[0].description, "Grocery runat the market");
}

TEST_F(RegisterTest, TheDayProposedIsADayOfTheViewedMonth) {
    // The host date is the 31st, a day that shorter months lack. The proposal is cut to the last
    // day of the viewed month: one month back gives 30 November, ten months back 28 February, as
    // 2026 is no leap year.
    script().SetHostDate(std::chrono::year{2026} / 12 / 31);
    // Months back from December, and the day the form proposes there.
    const std::pair<int, const char*> months[] = {{0, "31"}, {1, "30"}, {10, "28"}};
    for (const auto& [back, day] : months) {
        script().Keys({"Alt-V"});
        for (int i = 0; i < back; ++i) script().Keys({"Up"});
        script().Keys({"Enter"});
        OpenChecking();
        script().Then([&, day = day] { EXPECT_EQ(session.TextAt(20, 51, 2), day); });
        // Going back to December makes every turn count its steps up from the same month.
        script().Keys({"Esc", "Alt-V", "End", "Enter"});  // back to December
    }
    script().Keys({"Alt-V", "Up", "Enter"});
    OpenChecking();
    Enter("5", "proposed", "me");
    // The Esc answers the cheque question, and Up goes from Check # to the day. Only the proposed
    // day is fitted to the month; one that the user types is left alone.
    script().Keys({"Esc", "Up"}).Type("31");  // a typed 31 of November stays as typed
    Enter("6", "typed", "me");
    script().Keys({"Esc"});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    const auto items = DayItems("NOV");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].day, "30");
    EXPECT_EQ(items[1].day, "31");
}

TEST_F(RegisterTest, DaysOfZeroBlankOrThirtyOneAreTaken) {
    OpenChecking();
    // The day is checked against 31 at most and not against the calendar. Zero and blank pass as
    // well, while 32 is refused in RefusedEntriesAreNotRecorded.
    for (const char* day : {"00", "  ", "31"}) {
        script().Keys({"Up"}).Type(day);
        Enter("1", "x", "me");
        script().Keys({"Esc"});  // no cheque
    }
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    EXPECT_EQ(DayItems("DEC").size(), 3u);
}

TEST_F(RegisterTest, AnEarlierViewedMonthPostsEveryLaterMonthsBalance) {
    script().Keys({"Alt-V"});
    for (int i = 0; i < 3; ++i) script().Keys({"Up"});  // September
    script().Keys({"Enter"});
    OpenChecking();
    Enter("40", "Shoes", "me");
    // The first Esc answers the cheque question and the second leaves the register.
    script().Keys({"Esc", "Esc"});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    // A balance carries forward, so a payment of 40 in September lowers September and each later
    // month shown here, and leaves August as it was. The month total belongs to September alone,
    // and so does the transaction itself.
    const std::pair<const char*, double> balances[] = {{"AUG", 0.0}, {"SEP", -40.0}, {"OCT", -40.0},
                                                       {"NOV", -40.0}, {"DEC", -40.0}};
    for (const auto& [month, balance] : balances) EXPECT_EQ(AccountIn(month, "BAN", "CH").balance, balance) << month;
    EXPECT_EQ(AccountIn("SEP", "EXP", "ME").monthTotal, 40.0);
    EXPECT_EQ(AccountIn("OCT", "EXP", "ME").monthTotal, 0.0) << "later months carry only the balance";
    EXPECT_EQ(DayItems("SEP").size(), 1u);
    EXPECT_TRUE(DayItems("DEC").empty());
}

TEST_F(RegisterTest, NewLinesGoAfterTheLinesOfTheirDay) {
    OpenChecking();
    // The days are entered out of order, and 12 comes twice to show that a later entry goes behind
    // the earlier one of its day. "5 " has a trailing blank, so it fills the field like the
    // others.
    for (const auto& [day, memo] : {std::pair{"12", "first"}, {"05", "five"}, {"12", "second"}, {"5 ", "late"}}) {
        script().Keys({"Up"}).Type(day);
        Enter("1", memo, "me");
        script().Keys({"Esc"});
    }
    script().Then([&] {
        const auto& list = session.toolkit().list;
        ASSERT_EQ(list.count, 4);
        // In a list line the day starts at offset 4 and the memo at offset 18. "5 " comes last
        // because the character 5 is greater than the 1 of "12", whereas "05" comes first.
        EXPECT_EQ(list.Line(1).substr(4, 2) + list.Line(1).substr(18, 6), "05five  ");
        EXPECT_EQ(list.Line(2).substr(18, 6), "first ");
        EXPECT_EQ(list.Line(3).substr(18, 6), "second");
        EXPECT_EQ(list.Line(4).substr(4, 2), "5 ") << "days compare as text";
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}


TEST_F(RegisterTest, RecordingIntoAMonthInOrderWritesItsFileAsTheWholeListWouldBeSorted) {
    // 379 transactions in order of day, each with an amount of a tenth of a cent that its
    // line cannot show; one of the 15th shows the very line of the payment recorded below.
    // Behind them the header's own bytes and three stale records.
    constexpr int kLastOfThe15th = 203;
    std::vector<std::string> records;
    for (int i = 0; i < 379; ++i) {
        // This spreads the 379 items over days 1 to 28 in rising order. For i = 203, 203 * 28 /
        // 379 is 14 and the day is 15; for i = 204 it is 15 and the day is 16, so 203 is the last
        // item of the 15th.
        const int day = 1 + i * 28 / 379;
        store::TransactionRecord item =
            Payment((day < 10 ? "0" : "") + std::to_string(day), "Item " + std::to_string(i), 1 + i + 0.004);
        if (i == kLastOfThe15th)
            item = {" ", " ", "15", "CH", "ME", "\xff\xff\xff\xff", store::TextField("Rent", 24), "37", " 1", " 0", 50.004};
        records.push_back(item.Encode());
    }
    ASSERT_EQ(records[kLastOfThe15th].substr(2, 2), "15");
    ASSERT_EQ(records[kLastOfThe15th + 1].substr(2, 2), "16");
    // The first three bytes are the count; the 47 behind them are no part of it and have to come
    // through the recording unchanged.
    const std::string header = store::EncodeCount(379) + " kept header bytes" + std::string(29, '#');
    std::string file = header;
    for (const std::string& record : records) file += record;
    for (int i = 0; i < 3; ++i) file += Payment("28", "Stale " + std::to_string(i), 9).Encode();
    session.WriteFile("DATA/DEC/DAY.DAT", file);

    OpenChecking();
    script().Keys({"Up"}).Type("15");
    Enter("50", "Rent", "me");
    script().Keys({"Esc"});  // no cheque
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);

    const store::TransactionRecord recorded{" ", " ", "15", "CH", "ME", "\xff\xff\xff\xff", store::TextField("Rent", 24),
                                            "37", " 1", " 0", 50};
    // The count becomes 380 and the new record goes directly behind item 203. All older records
    // must keep their exact bytes, down to the 0.004 that a rebuild from the shown lines would
    // lose.
    std::string expected = store::EncodeCount(380) + header.substr(3);
    for (int i = 0; i < 379; ++i) {
        expected += records[static_cast<std::size_t>(i)];
        if (i == kLastOfThe15th) expected += recorded.Encode();
    }
    // The list has grown by one record, which takes the place of the first stale one. The other
    // two stale records lie beyond the new end and stay in the file as they were.
    expected += file.substr(expected.size());
    EXPECT_EQ(session.ReadFile("DATA/DEC/DAY.DAT"), expected);
    EXPECT_EQ(session.toolkit().list.count, 380);
}

TEST_F(RegisterTest, ARecordingGivenUpAtItsLastWriteLeavesTheListAsItWas) {
    // Loaded records that their lines cannot carry, and a line past the count.
    WriteDay("DEC", {Payment("03", "Water", 12.004), Payment("20", "Power", 30.006)});
    OpenChecking();
    // The count starts again once the register is open, so that it covers the writes of the first
    // recording and not those made on the way there.
    script().Then([] { store::ResetFileCallCounts(); });
    Enter("50", "Rent", "me");
    script().Keys({"Esc"});  // no cheque
    ui::ListBuffer before;
    script().Then([&] {
        ui::ListBuffer& list = session.toolkit().list;
        // Text behind the last line is part of the comparison too. A rollback that only lowered
        // the count would leave the new entry's traces there.
        list.Line(list.count + 1) = "a line past the count";
        before = list;
        // The same recording again makes as many writes: the last of its data writes fails (the
        // last of all marks the journal done).
        store::InjectFileFault(store::FileCall::Write, ENOSPC, 1, store::FileCallsMade(store::FileCall::Write) - 2);
    });
    Enter("60", "Gas", "me");
    script().Keys({"Esc"});  // at the full disk: give up, which ends the program
    EXPECT_EQ(session.RunMeridola(), Outcome::Quit);
    // Faults are set for the whole process, so they are cleared before other file calls are made.
    store::ClearFileFaults();
    const ui::ListBuffer& list = session.toolkit().list;
    // Three lines are the two loaded ones and the Rent recorded without trouble. The Gas that
    // failed must not show in the lines, their origins, the position or the marks.
    ASSERT_EQ(before.count, 3);
    EXPECT_EQ(list.count, 3);
    EXPECT_EQ(list.lines, before.lines);
    EXPECT_EQ(list.origins, before.origins) << "the records each line was loaded from";
    EXPECT_EQ(list.top, before.top);
    EXPECT_EQ(list.markPosition, before.markPosition);
    EXPECT_EQ(list.incomplete, before.incomplete);
}

TEST_F(RegisterTest, LeavingWithAnAltKeyStoresAndOpensTheMenu) {
    OpenChecking();
    Enter("3", "x", "me");
    // The first Esc only answers the cheque question. Alt-R is then pressed inside the register
    // and does two things at once: it leaves the form and opens its menu.
    script().Keys({"Esc", "Alt-R"}).Then([&] {
        EXPECT_EQ(session.TextAt(3, 18, 16), "TRANSACTION LIST");
        EXPECT_EQ(DayItems("DEC").size(), 1u);
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(RegisterTest, AFullMonthRefusesFurtherRecording) {
    {
        store::CountedFile file("DATA\\DEC\\DAY.DAT", store::TransactionRecord::kLength);
        store::TransactionRecord record{" ", " ", "01", "CH", "ME", "1234", "old", "37", " 1", " 0", 1.0};
        // The month is filled to exactly 380 before the program starts, which is still a valid
        // list but has no room for one more.
        std::vector<std::string> items(380, record.Encode());
        file.Rewrite(items);
    }
    OpenChecking();
    Enter("7", "one more", "me");
    script().Then([&] {
        EXPECT_EQ(Message().substr(0, 31), "Month is full: 380 transactions");
        EXPECT_EQ(AccountIn("DEC", "BAN", "CH").balance, 0.0) << "nothing posted";
    });
    // The Esc leaves the register first, so the file grows to 381 while no list of it is open. The
    // next opening meets a month longer than the list can hold, which has a message of its own.
    script().Keys({"Esc"}).Then([] {
        store::CountedFile file("DATA\\DEC\\DAY.DAT", store::TransactionRecord::kLength);
        file.Append(store::TransactionRecord{" ", " ", "02", "CH", "ME", "1", "x", "37", " 1", " 0", 2.0}.Encode());
    });
    OpenChecking();
    Enter("7", "one more", "me");
    script().Then([&] { EXPECT_EQ(Message().substr(0, 35), "Month holds over 380: cannot record"); });
    script().Keys({"Esc"});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    EXPECT_EQ(DayItems("DEC").size(), 381u) << "the longer file is never stored back shorter";
}

}  // namespace

namespace {

// The register opened directly on an account, with the month's bills loaded.
class RegisterWithBillsTest : public ::testing::Test {
protected:
    RegisterWithBillsTest() : state(session.toolkit()), reg(state) {
        session.MakeBooks("12-01-2026");
        AddAccount("Phone company", "PH", "EXP");
        state.dataDirectory = "DATA\\";
        state.dataPresent = true;
        common::SetViewMonth(state, 12);
        const std::pair<const char*, double> bills[] = {{"Phone", 30.5}, {"Rent", 700}, {"Water", 12}};
        std::vector<std::string> records;
        // Each bill goes into the program's list and into REMIND.DAT, in the same order. Both are
        // needed: the tests that mark a bill paid read the file back.
        for (const auto& [what, payment] : bills) {
            state.reminderPayments.entries.push_back({store::TextField(what, 24), "PH", payment});
            records.push_back(store::ReminderRecord{store::TextField(what, 24), "15", " 3", payment, "PH", " "}.Encode());
        }
        // The loaded bills are labelled with the month being viewed, December, which was set as
        // month 12 above.
        state.reminderPayments.monthCode = "DEC";
        store::CountedFile("DATA\\DEC\\REMIND.DAT", store::ReminderRecord::kLength).Rewrite(records);
        reg.context = {"CH", "Checking Account", 0, false};
        // The form is reset before it is drawn, so the first screen already shows the blank fields
        // and the account set in the context.
        transactions::ResetForm(reg);
        transactions::DrawForm(reg);
    }
    // The register is run without the main program around it, so the exception thrown when the
    // keys run out arrives here. It is the normal end of a test and is swallowed; other exceptions
    // pass through and fail the test.
    void Run() {
        try {
            transactions::RunRegister(reg);
        } catch (const ui::ScriptEnded&) {
        }
    }
    // One character for each bill in file order, "P" for paid and a blank for not. With three
    // bills, "PP " means that Phone and Rent are paid and Water is not. Items of the file count
    // from 1.
    std::string Paid() {
        store::CountedFile file("DATA\\DEC\\REMIND.DAT", store::ReminderRecord::kLength);
        std::string flags;
        for (int i = 1; i <= file.Count(); ++i) flags += store::ReminderRecord::Decode(file.Item(i)).paid;
        return flags;
    }
    ui::ScriptBackend& script() { return session.script(); }
    // The order of these members matters: the state is built from the session's toolkit and the
    // register from the state, and C++ initialises members in the order they are declared.
    ScriptSession session;
    common::ProgramState state;
    transactions::Register reg;
};

TEST_F(RegisterWithBillsTest, AutoFillsTheBillsInTurnAndStartsAgain) {
    // The fourth press shows Phone again, so after the last bill the round begins anew. None is
    // paid in between, and the order is that of the file.
    const std::tuple<const char*, const char*> turns[] = {
        {"Phone", "      30.50"}, {"Rent ", "     700.00"}, {"Water", "      12.00"}, {"Phone", "      30.50"}};
    for (const auto& [memo, amount] : turns) {
        script().Keys({"F5"}).Then([&, memo = memo, amount = amount] {
            EXPECT_EQ(session.TextAt(23, 51, 5), memo);
            EXPECT_EQ(session.TextAt(22, 51, 11), amount);
            EXPECT_EQ(session.TextAt(24, 51, 2), "PH");
        });
    }
    Run();
}

TEST_F(RegisterWithBillsTest, AutoOffersTheBillsStillToPayFirst) {
    // The bill is marked both in memory and at byte 38 of its record, where the paid flag is kept,
    // so that the two agree when the register starts.
    state.reminderPayments.entries[0].paid = true;  // the phone bill is paid already
    store::CountedFile file("DATA\\DEC\\REMIND.DAT", store::ReminderRecord::kLength);
    std::string phone = file.Item(1);
    phone[38] = 'P';
    file.WriteItem(1, phone);
    // The unpaid Rent and Water come first, the paid Phone after them, and then the round starts
    // again at Rent. Paid bills are moved back, not left out.
    for (const char* memo : {"Rent ", "Water", "Phone", "Rent "})
        script().Keys({"F5"}).Then([&, memo] { EXPECT_EQ(session.TextAt(23, 51, 5), memo); });
    // Paying the rent: the next F5 offers what is still to pay.
    script().Keys({"Down", "F9", "F9", "Esc"}).Then([&] { EXPECT_EQ(Paid(), "PP "); });
    script().Keys({"F5"}).Then([&] { EXPECT_EQ(session.TextAt(23, 51, 5), "Water"); });
    script().Keys({"F5"}).Then([&] { EXPECT_EQ(session.TextAt(23, 51, 5), "Phone"); });
    Run();
}

TEST_F(RegisterWithBillsTest, APaymentFromTheChequeAccountOffersTheChequeAndMarksTheBill) {
    script().Keys({"F5", "Down", "F9", "F9"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 2, 12), "Print Check?");
    });
    // All three bills have the code PH, so the code alone cannot tell which was paid. Only Phone
    // is marked, since the memo has to agree as well.
    script().Keys({"Esc"}).Then([&] { EXPECT_EQ(Paid(), "P  ") << "the bill of that code and memo"; });
    // A receipt From the same account marks nothing and offers no cheque.
    script().Keys({"F5", "Up", "Up", "Tab"}).Then([&] {
        EXPECT_EQ(session.AttrAt(24, 44), 1 + 16 * 7) << "From";
    });
    // F5 has now filled in Rent, the next bill unpaid. Had the receipt been taken for its payment,
    // the flags would read "PP " here.
    script().Keys({"F9", "F9"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 2, 12), std::string(12, ' '));
        EXPECT_EQ(Paid(), "P  ");
    });
    Run();
}

TEST_F(RegisterWithBillsTest, AnotherRegisterAccountNeitherOffersNorMarks) {
    // The context is replaced before the register runs. With VI as its account, the row of the
    // cheque question stays blank and all three bills remain unpaid, although F5 and F9 are
    // pressed as before.
    reg.context = {"VI", "Visa", 0, true};
    script().Keys({"F5", "F5", "F9", "F9"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 2, 12), std::string(12, ' '));
        EXPECT_EQ(Paid(), "   ");
    });
    Run();
}

}  // namespace
