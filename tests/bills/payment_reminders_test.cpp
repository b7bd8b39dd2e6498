/*
 * Checks the payment reminders from start to end: the list of due bills at start-up, the screen
 * form that records, changes and deletes them, and the use of a bill in the register. Each test
 * writes REMIND.DAT, sets the host date where it matters, queues keys and Then checks, and lets
 * RunMeridola play them. Edits live in the list on the screen and reach the file when the screen
 * is left or a reminder is deleted, so several tests read the file both during and after the run.
 * Where nothing may be written, the file is compared byte for byte.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "store/counted_file.h"
#include "store/fields.h"
#include "store/records.h"
#include "tests/harness/script_session.h"

namespace {

using namespace testing_support;

// Relative to the session's directory and written with slashes for ReadFile; the CountedFile calls
// name the same file with backslashes.
const std::string kRemindPath = "DATA/DEC/REMIND.DAT";
const std::string kHeading = "Payment Reminders      Date Due      Days Notice    Code     Payment    Paid   ";

// Makes a record as the file holds it: the description padded to 24 characters, day and notice as
// two-character texts. Without the last two arguments the bill belongs to ME and is unpaid, since
// a blank stands for unpaid.
store::ReminderRecord Bill(const std::string& what, const std::string& due, const std::string& notice, double payment,
                           const std::string& code = "ME", const std::string& paid = " ") {
    return {store::TextField(what, 24), due, notice, payment, code, paid};
}

class PaymentRemindersTest : public ::testing::Test {
protected:
    PaymentRemindersTest() { session.MakeBooks("12-01-2026"); }
    ui::ScriptBackend& script() { return session.script(); }
    // Sets the day in December 2026, the month of the books. It has to be called before the run,
    // because the start-up list already depends on it.
    void Today(int day) {
        script().SetHostDate(std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{12},
                                                         std::chrono::day{static_cast<unsigned>(day)}});
    }
    // Rewrites the month's file with exactly these bills, in the order given; the tests on sorting
    // and on file order rely on that.
    void WriteBills(const std::vector<store::ReminderRecord>& bills, const std::string& month = "DEC") {
        std::vector<std::string> records;
        for (const auto& bill : bills) records.push_back(bill.Encode());
        store::CountedFile("DATA\\" + month + "\\REMIND.DAT", store::ReminderRecord::kLength).Rewrite(records);
    }
    // Reads what is on disk at the moment of the call. Inside a Then check it therefore tells
    // whether an edit in the list has been written yet.
    std::vector<store::ReminderRecord> StoredBills() {
        store::CountedFile file("DATA\\DEC\\REMIND.DAT", store::ReminderRecord::kLength, store::Access::Read);
        std::vector<store::ReminderRecord> bills;
        for (const std::string& item : file.Items()) bills.push_back(store::ReminderRecord::Decode(item));
        return bills;
    }
    // Past the welcome text and the date entry; the tones of start-up alone are kept.
    void Start() {
        // The tones are cleared between the two Esc keys, so the welcome text's own do not count
        // and those of the due list, which comes after the date entry, do.
        script().Keys({"Esc"}).Then([&] { script().tones.clear(); }).Keys({"Esc"});
    }
    // Five Downs from the first line of the Reports menu, so the reminders are its sixth line.
    void OpenReminders() { script().Keys({"Alt-R", "Down", "Down", "Down", "Down", "Down", "Enter"}); }
    // Counts one kind of tone and leaves out others, such as the one for a refused key; a
    // comparison adds 1 when it holds and 0 when not.
    int AttentionTones() {
        int count = 0;
        for (const auto& tone : script().tones) count += tone == ui::RecordedTone{1397, 0.9};
        return count;
    }
    // The list line of list row `row` (screen row row + 3) from character 1.
    std::string ListRow(int row, int length = 78) { return session.TextAt(row + 3, 2, length); }
    ScriptSession session;
};

TEST_F(PaymentRemindersTest, StartUpListsTheUnpaidBillsDueWithOneToneEach) {
    Today(12);
    // On day 12 a bill is due once day plus notice reaches its due day. Phone is listed (12 + 5 =
    // 17, past 15), Later is not (17, short of 20), and Rent and Water are already overdue. P and
    // p both count as paid. That leaves three bills, in file order.
    WriteBills({Bill("Phone", "15", " 5", 30.5, "PH"), Bill("Paid one", "10", " 0", 1, "ME", "P"),
                Bill("Rent", "10", " 0", 700), Bill("Later", "20", " 5", 2), Bill("Water", " 3", " 0", 12),
                Bill("Paid lower", "01", "00", 1, "ME", "p")});
    Start();
    script().Then([&] {
        EXPECT_EQ(session.TextAt(2, 2, 79), kHeading);
        EXPECT_EQ(ListRow(1, 35), "The following Bills need to be Paid");
        EXPECT_EQ(ListRow(2), std::string(78, ' '));
        // Description, month, due day, notice, code and payment in their columns; no paid column.
        EXPECT_EQ(ListRow(3), "Phone                    DEC 15                5      PH       30.50" + std::string(10, ' '));
        EXPECT_EQ(ListRow(4, 31), "Rent                     DEC 10");
        EXPECT_EQ(ListRow(5, 31), "Water                    DEC  3");
        EXPECT_EQ(ListRow(6), std::string(78, ' '));
        EXPECT_EQ(AttentionTones(), 3);
        EXPECT_EQ(session.TextAt(24, 8, 7), "       ") << "the start-up list is not editable";
    });
    // F1 does nothing on the start-up list.
    script().Keys({"F1"}).Then([&] { EXPECT_EQ(session.TextAt(19, 2, 10), std::string(10, ' ')); });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(PaymentRemindersTest, TheDueRuleCountsDaysWithinTheMonth) {
    // The bill is due on day 20 with 5 days' notice, so it appears from day 15 on. Day 14 is one
    // too early, and on day 25 it is overdue and still listed.
    const std::pair<int, bool> cases[] = {{14, false}, {15, true}, {25, true}};
    for (const auto& [day, listed] : cases) {
        // A session for each day, since the due list is made once, at start-up.
        ScriptSession run;
        run.MakeBooks("12-01-2026");
        run.script().SetHostDate(std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{12},
                                                              std::chrono::day{static_cast<unsigned>(day)}});
        store::CountedFile("DATA\\DEC\\REMIND.DAT", store::ReminderRecord::kLength)
            .Rewrite({Bill("Insurance", "20", " 5", 90).Encode()});
        // day and listed are structured bindings, so they are copied into the lambda by name
        // instead of relying on the default capture.
        run.script().Keys({"Esc"}).Then([&] { run.script().tones.clear(); }).Keys({"Esc"}).Then([&, day = day, listed = listed] {
            EXPECT_EQ(run.TextAt(6, 2, 9), listed ? "Insurance" : "         ") << "day " << day;
            EXPECT_EQ(run.TextAt(4, 2, 3), listed ? "The" : "   ") << "day " << day;
            EXPECT_EQ(run.script().tones.size(), listed ? 1u : 0u) << "day " << day;
        });
        EXPECT_EQ(run.RunMeridola(), Outcome::ScriptEnded);
    }
}

TEST_F(PaymentRemindersTest, AMissingFileListsNothingAndIsNotMade) {
    Start();
    script().Then([&] { EXPECT_TRUE(script().tones.empty()); });
    OpenReminders();
    script().Then([&] {
        EXPECT_EQ(session.TextAt(2, 2, 79), kHeading);
        EXPECT_EQ(ListRow(1), std::string(78, ' '));
    });
    // With no line to choose, F1 answers with the refusal tone and opens nothing.
    script().Keys({"F1"}).Then([&] { EXPECT_EQ(script().tones.back(), (ui::RecordedTone{349, 0.7})); });
    script().Keys({"Esc"});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    // Looking at the reminders, and leaving them, must not create the file.
    EXPECT_FALSE(std::filesystem::exists(session.directory() / "DATA" / "DEC" / "REMIND.DAT"));
}

TEST_F(PaymentRemindersTest, TheScreenFormListsEveryReminderAndLeavingUnchangedWritesNothing) {
    Today(23);
    // A paid bill in lower case and a stale record past the count stay as they are.
    WriteBills({Bill("Rent", "12", " 3", 700, "ME", "p"), Bill("Phone", "30", " 5", 30.5, "PH"), Bill("Old", "1", "1", 1)});
    // Lowers the count and leaves the third record in the file. Old must not be listed, yet its
    // bytes must survive.
    store::CountedFile("DATA\\DEC\\REMIND.DAT", store::ReminderRecord::kLength).WriteCount(2);
    const std::string before = session.ReadFile(kRemindPath);
    Start();
    OpenReminders();
    script().Then([&] {
        EXPECT_EQ(session.TextAt(2, 2, 79), kHeading);
        // Unlike the list at start-up, this one shows paid bills too, and the p is shown as Paid.
        EXPECT_EQ(ListRow(1), "Rent                     DEC 12                3      ME      700.00    Paid  ");
        EXPECT_EQ(ListRow(2), "Phone                    DEC 30                5      PH       30.50    " + std::string(6, ' '));
        EXPECT_EQ(ListRow(3), std::string(78, ' '));
        const char* labels[] = {"Description: ", "Date Due   : ", "Days Notice: ", "Code (opt) : ", "Amt (opt)  : ",
                                "Paid       : "};
        // Date Due and Days Notice both start with the day of the host date, 23; the other fields
        // start blank.
        const char* values[] = {"                          ", "23", "23", "  ", "           ", " "};
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(session.TextAt(19 + i, 41, 13), labels[i]);
            // The length of the expected text sets how many cells are compared, so the blanks in
            // values also state the width of each field.
            EXPECT_EQ(session.TextAt(19 + i, 54, static_cast<int>(std::string(values[i]).size())), values[i]) << i;
            EXPECT_EQ(session.AttrAt(19 + i, 41), 7 + 16 * 1);
            EXPECT_EQ(session.AttrAt(19 + i, 54), 1 + 16 * 7);
        }
        // 26 cells from column 54 end at column 79.
        EXPECT_EQ(session.AttrAt(19, 79), 1 + 16 * 7) << "the description is drawn 26 wide";
        EXPECT_EQ(session.TextAt(24, 8, 29), "F1:EDIT             F9:RECORD");
        EXPECT_EQ(script().lastCursor.row, 19);
        EXPECT_EQ(script().lastCursor.column, 54);
    });
    script().Keys({"Up"}).Then([&] { EXPECT_EQ(script().lastCursor.row, 24) << "Up on Description goes to Paid"; });
    script().Keys({"Enter"}).Then([&] { EXPECT_EQ(script().lastCursor.row, 19); });
    script().Keys({"Esc"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 41, 38), std::string(38, ' ')) << "the panel is redrawn";
        EXPECT_EQ(ListRow(1, 4), "Rent") << "the list stays";
        EXPECT_EQ(session.TextAt(24, 8, 7), "F1:EDIT");
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    // Compared as bytes, so a p turned into P or a lost third record would show.
    EXPECT_EQ(session.ReadFile(kRemindPath), before);
}

TEST_F(PaymentRemindersTest, ARecordedReminderIsSortedStoredOnLeavingAndFeedsAuto) {
    Today(23);
    WriteBills({Bill("Rent", "12", " 3", 700), Bill("Water", "12", " 0", 12)});
    Start();
    OpenReminders();
    // Date Due and Days Notice move on when filled; "me" and "p" too.
    script().Type("Gas").Keys({"Enter"}).Type("05").Type("02").Type("me").Keys({"Enter"}).Type("p");
    script().Keys({"F9"}).Then([&] { EXPECT_EQ(session.TextAt(19, 2, 21), "RECORD Bill Reminder?"); });
    script().Keys({"F9"}).Then([&] {
        // The new bill is sorted by due day to the top, 05 before 12. The amount left blank counts
        // as 0.00 and the letters are stored as capitals.
        EXPECT_EQ(ListRow(1), "Gas                      DEC 05               02      ME        0.00    Paid  ");
        EXPECT_EQ(ListRow(2, 4), "Rent");
        EXPECT_EQ(ListRow(3, 5), "Water") << "equal due days keep their order";
        EXPECT_EQ(session.TextAt(20, 54, 2), "  ") << "the form is emptied";
        EXPECT_EQ(session.TextAt(19, 54, 24), std::string(24, ' '));
        EXPECT_EQ(script().lastCursor.row, 19);
        EXPECT_EQ(StoredBills().size(), 2u) << "nothing is written before leaving";
    });
    script().Keys({"Esc"});
    // AUTO in the register now offers the month's bills in list order, those still to pay first.
    script().Keys({"Alt-T", "Enter", "F5"}).Then([&] { EXPECT_EQ(session.TextAt(23, 51, 4), "Rent"); });
    script().Keys({"F5"}).Then([&] { EXPECT_EQ(session.TextAt(23, 51, 5), "Water"); });
    script().Keys({"F5"}).Then([&] {
        EXPECT_EQ(session.TextAt(23, 51, 3), "Gas") << "the paid bill comes last";
        EXPECT_EQ(session.TextAt(22, 51, 11), "       0.00");
        EXPECT_EQ(session.TextAt(24, 51, 2), "ME");
    });
    script().Keys({"F5"}).Then([&] { EXPECT_EQ(session.TextAt(23, 51, 4), "Rent") << "and round again"; });
    // Paying it from the cheque account marks that very record, in the file's new order.
    script().Keys({"F9", "F9"}).Then([&] { EXPECT_EQ(session.TextAt(19, 2, 12), "Print Check?"); });
    script().Keys({"Esc"});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    const auto bills = StoredBills();
    ASSERT_EQ(bills.size(), 3u);
    // Gas now stands first in the file, so Rent has moved from the first record to the second. The
    // P must be on the second: a place remembered from before the sorting would mark Gas.
    EXPECT_EQ(bills[0].Encode(), Bill("Gas", "05", "02", 0, "ME", "P").Encode());
    EXPECT_EQ(bills[1].description.substr(0, 4), "Rent");
    EXPECT_EQ(bills[1].paid, "P");
    EXPECT_EQ(bills[2].paid, " ");
    EXPECT_EQ(bills[2].description.substr(0, 5), "Water");
}

TEST_F(PaymentRemindersTest, RefusedAndEmptyRecordings) {
    Today(23);
    WriteBills({Bill("Rent", "12", " 3", 700)});
    const std::string before = session.ReadFile(kRemindPath);
    Start();
    OpenReminders();
    // 40 is no day of a month. It fills its field, so the cursor goes on to Days Notice and stays
    // there after the refusal; the key counts below build on that.
    script().Type("Big").Keys({"Enter"}).Type("40").Keys({"F9", "F9"}).Then([&] {
        EXPECT_EQ(session.TextAt(25, 41, 12), "INVALID DATE");
        EXPECT_EQ(script().tones.back(), (ui::RecordedTone{349, 0.7}));
        EXPECT_EQ(ListRow(2, 3), "   ");
    });
    script().Keys({"Down"}).Then([&] {
        EXPECT_EQ(session.TextAt(25, 41, 12), std::string(12, '\xcd')) << "the next key erases it";
    });
    // Notice above 31.
    script().Keys({"Up", "Up"}).Type("10").Type("32").Keys({"F9", "F9"}).Then([&] {
        EXPECT_EQ(session.TextAt(25, 41, 12), "INVALID DATE");
    });
    // An amount too long for its column.
    script().Keys({"Up"}).Type("05").Keys({"Down"}).Type("99999999999").Keys({"F9", "F9"}).Then([&] {
        EXPECT_EQ(session.TextAt(25, 41, 14), "INVALID AMOUNT");
    });
    // Two numbers typed over the one shown: refused, not taken in part.
    script().Keys({"Up"}).Type("12 34").Keys({"F9", "F9"}).Then([&] {
        EXPECT_EQ(session.TextAt(23, 54, 11), "12 34      ");
        EXPECT_EQ(session.TextAt(25, 41, 14), "INVALID AMOUNT");
        EXPECT_EQ(ListRow(2, 3), "   ");
    });
    script().Keys({"Down"});
    // A blank Date Due records nothing and says nothing.
    script().Keys({"Up", "Up", "Up", "Up"}).Type("  ").Keys({"F9", "F9"}).Then([&] {
        EXPECT_EQ(session.TextAt(25, 41, 12), std::string(12, '\xcd'));
        EXPECT_EQ(ListRow(2, 3), "   ");
    });
    script().Keys({"Esc"});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    // None of the attempts reached the list, so leaving had nothing to write.
    EXPECT_EQ(session.ReadFile(kRemindPath), before);
}

TEST_F(PaymentRemindersTest, InsStepsThroughTheCatalogue) {
    Start();
    OpenReminders();
    // Ins goes round the four accounts of the books; the fifth entry is the first again.
    const char* items[] = {"CP  Misc Income", "ME  Misc Expense", "GO  Group Catagories", "CH  Checking Account",
                           "CP  Misc Income"};
    for (const char* item : items) {
        // item is captured by value because the check runs later, when the loop has moved on.
        script().Keys({"Ins"}).Then([&, item] {
            const std::string text = item;
            EXPECT_EQ(session.TextAt(22, 54, 26), text + std::string(26 - text.size(), ' '));
            EXPECT_EQ(session.AttrAt(22, 54), 1 + 16 * 7);
            // The value colours end with the text; the blanks that wipe a longer name before it
            // have the panel's colours.
            EXPECT_EQ(session.AttrAt(22, 54 + static_cast<int>(text.size())), 7 + 16 * 1) << "padded in ordinary colours";
            EXPECT_EQ(script().lastCursor.row, 19) << "the field stays";
        });
    }
    // Ins was pressed on Description and the cursor never left it, so one Down reaches Date Due.
    script().Keys({"Down"}).Type("09").Keys({"F9", "F9", "Esc"});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    const auto bills = StoredBills();
    ASSERT_EQ(bills.size(), 1u);
    // The form showed code and name, but the record takes the two-character code alone.
    EXPECT_EQ(bills[0].accountCode, "CP");
}

TEST_F(PaymentRemindersTest, InsPassesOverTheRegisterAccountLastOpened) {
    Start();
    script().Keys({"Alt-T", "Enter", "Esc"});  // the cheque account's register, left at once
    OpenReminders();
    // CH is missing from the round, because its register was the last one opened, so CP follows GO
    // directly.
    for (const char* item : {"CP  Misc Income", "ME  Misc Expense", "GO  Group Catagories", "CP  Misc Income"}) {
        script().Keys({"Ins"}).Then([&, item] {
            const std::string text = item;
            EXPECT_EQ(session.TextAt(22, 54, 26), text + std::string(26 - text.size(), ' '));
        });
    }
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(PaymentRemindersTest, ChangeAndDeleteAChosenReminder) {
    Today(23);
    WriteBills({Bill("Rent", "12", " 3", 700), Bill("Phone", "15", " 5", 30.5, "PH"), Bill("Water", "20", " 0", 12)});
    Start();
    OpenReminders();
    // F1, down to Phone, F9: the form holds it and is in change mode.
    script().Keys({"F1", "Down", "F9"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 54, 26), "Phone" + std::string(21, ' '));
        EXPECT_EQ(session.TextAt(20, 54, 2), "15");
        EXPECT_EQ(session.TextAt(21, 54, 2), " 5");
        EXPECT_EQ(session.TextAt(22, 54, 2), "PH");
        EXPECT_EQ(session.TextAt(23, 54, 11), "      30.50");
        EXPECT_EQ(session.TextAt(24, 8, 29), "F1:EDIT   F5:DELETE F9:MODIFY");
    });
    // Moving Phone from day 15 to 25 puts it behind Water, due on 20, so the change must also sort
    // the list again.
    script().Keys({"Down"}).Type("25").Keys({"F9"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 2, 21), "MODIFY Bill Reminder?");
    });
    script().Keys({"F9"}).Then([&] {
        EXPECT_EQ(ListRow(2, 5), "Water");
        EXPECT_EQ(ListRow(3, 31), "Phone                    DEC 25");
        EXPECT_EQ(session.TextAt(24, 8, 29), "F1:EDIT             F9:RECORD");
    });
    // Deleting Rent first writes the changed list, so the file order is the list's.
    script().Keys({"F1", "F9", "F5"}).Then([&] { EXPECT_EQ(session.TextAt(19, 2, 21), "DELETE Bill Reminder?"); });
    script().Keys({"F9"}).Then([&] {
        EXPECT_EQ(ListRow(1, 5), "Water");
        EXPECT_EQ(ListRow(2, 5), "Phone");
        EXPECT_EQ(ListRow(3, 3), "   ");
        // The change to Phone was still in the list alone when Rent was deleted. Both are on disk
        // now, before the screen is left.
        const auto bills = StoredBills();
        ASSERT_EQ(bills.size(), 2u);
        EXPECT_EQ(bills[0].description.substr(0, 5), "Water");
        EXPECT_EQ(bills[1].dueDay, "25");
    });
    script().Keys({"Esc"});
    // F1 from the menu bar on the list opens the editor on the chosen reminder.
    script().Keys({"F1", "F9"}).Then([&] { EXPECT_EQ(session.TextAt(19, 54, 5), "Water"); });
    // Deletes Water as well, which leaves Phone as the one bill.
    script().Keys({"F5", "F9", "Esc"});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    const std::string file = session.ReadFile(kRemindPath);
    const auto bills = StoredBills();
    ASSERT_EQ(bills.size(), 1u);
    EXPECT_EQ(bills[0].description.substr(0, 5), "Phone");
    // The file still has its full length: one slot of 39 for the count and three for the records
    // written at first. Deleting moves the later records up and lowers the count. Water, Phone,
    // Phone became Phone, Phone, Phone, so the last two slots are equal.
    ASSERT_EQ(file.size(), 4u * 39);
    EXPECT_EQ(file.substr(2 * 39, 39), file.substr(3 * 39, 39)) << "the former last record stays past the count";
    // No journal may be left behind once the changes are complete.
    EXPECT_FALSE(std::filesystem::exists(session.directory() / "DATA" / "CHANGE.JNL"));
}

TEST_F(PaymentRemindersTest, AnAltKeyLeavesAndAltVShowsTheNewMonthsReminders) {
    Today(23);
    WriteBills({Bill("Rent", "12", " 3", 700)});
    WriteBills({Bill("November gas", "02", " 1", 40)}, "NOV");
    Start();
    OpenReminders();
    // Tax is recorded in December's list and is not yet in the file when Alt-V is pressed.
    script().Type("Tax").Keys({"Enter"}).Type("01").Keys({"F9", "F9"});
    // The month menu opens on December, so one Up and Enter choose November.
    script().Keys({"Alt-V", "Up", "Enter"}).Then([&] {
        EXPECT_EQ(ListRow(1, 31), "November gas             NOV 02");
        EXPECT_EQ(ListRow(2, 3), "   ");
        // Rent and Tax are both in December's file, so the list was stored before November's
        // replaced it.
        EXPECT_EQ(StoredBills().size(), 2u) << "the change was written on leaving";
    });
    script().Keys({"Esc"});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(PaymentRemindersTest, AMonthOfMoreRemindersThanTheListHoldsIsNeverWrittenBackShorter) {
    Today(23);
    // One more than the 380 the list holds. The list is then incomplete, and storing it would drop
    // the last bill from the file.
    std::vector<store::ReminderRecord> many(381, Bill("Many", "10", " 0", 1));
    WriteBills(many);
    const std::string before = session.ReadFile(kRemindPath);
    Start();
    OpenReminders();
    // The form still opens and asks its question; the refusal comes on recording.
    script().Type("More").Keys({"F9", "F9"}).Then([&] {
        EXPECT_EQ(session.TextAt(25, 41, 35), "Month holds over 380: cannot record");
    });
    script().Keys({"Esc"});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    EXPECT_EQ(session.ReadFile(kRemindPath), before);
}

TEST(PaymentRemindersWithoutBooks, TheScreenShowsHelpTwentyAndMakesNothing) {
    // A plain TEST, because the fixture would make books. DATA is created empty, so that what the
    // program adds to it can be seen.
    ScriptSession session;
    session.WriteFile("HELP.20", "NO DATA FILE\r\n");
    std::filesystem::create_directories(session.directory() / "DATA");
    session.script().Keys({"Esc", "Esc", "Esc"});  // welcome, date entry, help text 20 of start-up
    // Three Ups wrap from the first menu line to the end and reach the reminders from there, in
    // place of the five Downs of OpenReminders.
    session.script().Keys({"Alt-R", "Up", "Up", "Up", "Enter"}).Then([&] {
        EXPECT_EQ(session.TextAt(3, 33, 12), "NO DATA FILE");
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    // Neither start-up nor the reminders may leave a file or a month directory behind when there
    // are no books.
    EXPECT_TRUE(std::filesystem::is_empty(session.directory() / "DATA"));
}

}  // namespace
