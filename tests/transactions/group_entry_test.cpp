/*
 * Plays keys into the panel that splits one payment over several categories, and checks the
 * screen, the refusals and what ends up in the December files. The fixture makes the books and
 * opens the cheque account's register; StartGroup then fills the form and opens the panel,
 * FillLines enters codes and amounts, and RecordGroup confirms. Each helper relies on the cursor
 * standing where the one before left it. Keys and Then steps are queued and played by RunMeridola,
 * so a check inside a step sees the screen and the files at that point of the script.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/counted_file.h"
#include "store/fields.h"
#include "store/records.h"
#include "tests/harness/books.h"
#include "tests/harness/script_session.h"

namespace {

using namespace testing_support;

constexpr int kOrdinary = 7 + 16 * 1;
constexpr int kReverse = 1 + 16 * 7;
const ui::RecordedTone kRefusalTone{349, 0.7};

// Opens the file anew at each call, so the result is what is stored at that moment of the run.
// Items count from 1 in the order they were appended.
double Balance(const std::string& kind, int item) {
    store::CountedFile file("DATA\\DEC\\" + kind + ".DAT", store::MonthAccount::kLength);
    return store::MonthAccount::Decode(file.Item(item)).balance;
}

std::vector<store::TransactionRecord> DayItems() {
    store::CountedFile file("DATA\\DEC\\DAY.DAT", store::TransactionRecord::kLength);
    std::vector<store::TransactionRecord> items;
    // Records are numbered from 1 in the file but from 0 in the vector: items[2] is the third
    // transaction.
    for (int i = 1; i <= file.Count(); ++i) items.push_back(store::TransactionRecord::Decode(file.Item(i)));
    return items;
}

// An amount typed over the whole 11-character field, which moves on to the next line.
std::string Amount(const std::string& text) { return std::string(11 - text.size(), ' ') + text; }

// New books with two more expense categories: ME is expense 1, FO 2 and CA 3.
class GroupEntryTest : public ::testing::Test {
protected:
    GroupEntryTest() {
        session.MakeBooks("12-01-2026");
        // A category needs an entry in the catalogue and an account in each month's expense file.
        // Both are appended in the same order, which is what makes Food item 2 and Car item 3 when
        // a balance is read.
        for (const auto& [name, code] : {std::pair{"Food", "FO"}, std::pair{"Car", "CA"}}) {
            store::CountedFile catalogue("DATA\\CAT.DAT", store::CatalogueItem::kLength);
            catalogue.Append(store::CatalogueItem{name, code, 0, "EXP"}.Encode());
            for (const char* month : kMonths) {
                store::CountedFile file(std::string("DATA\\") + month + "\\EXP.DAT", store::MonthAccount::kLength);
                file.Append(store::MonthAccount{name, code}.Encode());
            }
        }
        script().Keys({"Esc", "Esc", "Alt-T", "Enter"});  // welcome, date, the cheque account's register
    }
    ui::ScriptBackend& script() { return session.script(); }

    // From Check # of a new entry: the total and memo with "GO", recorded; the panel opens on line 1.
    void StartGroup(const std::string& total, const std::string& memo) {
        // The total is shorter than its field, so Enter has to end it; "GO" in To/From is what
        // makes this a group. It takes two F9s to get from the form to the panel.
        script().Keys({"Enter"}).Type(total).Keys({"Enter"}).Type(memo).Keys({"Enter"}).Type("GO");
        script().Keys({"F9", "F9"});
    }
    // From the code of line 1: the codes of the lines (empty: none), then their amounts (empty:
    // none); ends on the amount of the line after the last.
    void FillLines(const std::vector<std::pair<std::string, std::string>>& lines) {
        // A two-letter code moves on to the next line by itself, while an empty one needs Down.
        // With three lines the cursor goes from row 20 to 23, three Ups bring it back, and Tab
        // changes to the amounts, where the same walk ends in row 23.
        for (const auto& line : lines) {
            if (line.first.empty()) script().Keys({"Down"});
            else script().Type(line.first);
        }
        for (std::size_t i = 0; i < lines.size(); ++i) script().Keys({"Up"});
        script().Keys({"Tab"});
        for (const auto& line : lines) {
            if (line.second.empty()) script().Keys({"Down"});
            else script().Type(Amount(line.second));
        }
    }
    // The recording question, then the cheque, which is declined.
    void RecordGroup() { script().Keys({"F9", "F9", "Esc"}); }

    // The remainder is right-aligned in 11 characters like a typed amount, so tests can compare it
    // with Amount().
    std::string Remainder() const { return session.TextAt(19, 68, 11); }
    std::string Message(int length) const { return session.TextAt(25, 41, length); }
    int Row() { return script().lastCursor.row; }
    int Column() { return script().lastCursor.column; }
    // Characters 1 to 53 of a list row: flags, day, codes, Info, memo and the Expense column.
    std::string ListRow(int row) const { return session.TextAt(row, 2, 53); }
    // Flags take three characters, the cleared mark, a blank and the tax mark, so "  T" is a taxed
    // line not cleared. The day is always 23, the day on which the script runs, and the parts add
    // up to 53 characters.
    static std::string Line(const std::string& flags, const std::string& code, const std::string& info,
                            const std::string& memo, const std::string& amount) {
        return flags + " 23 CH " + code + " " + info + " " + store::TextField(memo, 24) + Amount(amount);
    }

    ScriptSession session;
};

TEST_F(GroupEntryTest, ThePanelTabAndTheCodeCheck) {
    StartGroup("100", "Weekly shopping trip!");
    script().Then([&] {
        // The memo has 21 characters and the panel shows 20 of them, so the exclamation mark is
        // cut off and the remainder keeps its place.
        EXPECT_EQ(session.TextAt(19, 41, 38), "Weekly shopping trip Bal :      100.00");
        EXPECT_EQ(session.AttrAt(19, 41), kOrdinary);
        // The code field covers columns 48 and 49, the amount field 68 to 78. Testing the cells at
        // and beside these edges shows that the fields have exactly this width while empty.
        for (int row = 20; row <= 24; ++row) {
            EXPECT_EQ(session.TextAt(row, 41, 38), "Code :   " + std::string(12, ' ') + "Amt : " + std::string(11, ' '))
                << row;
            EXPECT_EQ(session.AttrAt(row, 41), kOrdinary) << row;
            EXPECT_EQ(session.AttrAt(row, 48), kReverse) << row;
            EXPECT_EQ(session.AttrAt(row, 49), kReverse) << row;
            EXPECT_EQ(session.AttrAt(row, 50), kOrdinary) << row;
            EXPECT_EQ(session.AttrAt(row, 67), kOrdinary) << row;
            EXPECT_EQ(session.AttrAt(row, 68), kReverse) << row;
            EXPECT_EQ(session.AttrAt(row, 78), kReverse) << row;
        }
        EXPECT_EQ(session.TextAt(24, 2, 37), std::string(26, ' ') + "F9:RECORD  ");
        EXPECT_EQ(Row(), 20);
        EXPECT_EQ(Column(), 48);
    });
    struct Move {
        std::string key;
        int row, column;
    };
    // Tab switches between code and amount on the same line. Up and Down keep the column and wrap
    // around the five lines, from row 20 to 24 and back; Enter acts like Down.
    const Move moves[] = {
        {"Tab", 20, 68}, {"Tab", 20, 48},  {"Up", 24, 48},   {"Down", 20, 48}, {"Tab", 20, 68},
        {"Down", 21, 68}, {"Enter", 22, 68}, {"Up", 21, 68}, {"Up", 20, 68},   {"Up", 24, 68},
        {"Tab", 24, 48}, {"Down", 20, 48},
    };
    for (const Move& move : moves) {
        script().Keys({move.key}).Then([&, move] {
            EXPECT_EQ(Row(), move.row) << move.key << " to " << move.row << "," << move.column;
            EXPECT_EQ(Column(), move.column) << move.key << " to " << move.row << "," << move.column;
        });
    }
    // Cleared inside a step, because a direct call would run before the queued keys are played and
    // leave their tones in the record.
    script().Then([&] { session.script().tones.clear(); });
    // Small letters are accepted and shown as capitals. The code then brings its name along, and
    // the reversed field grows from 2 to 13 characters, columns 48 to 60.
    script().Type("me").Then([&] {
        EXPECT_EQ(session.TextAt(20, 48, 13), "ME  Misc Expe");
        EXPECT_EQ(session.AttrAt(20, 60), kReverse);
        EXPECT_EQ(session.AttrAt(20, 61), kOrdinary);
        EXPECT_EQ(Row(), 21) << "a filled code moves to the next line";
        EXPECT_TRUE(session.script().tones.empty());
    });
    // GO is refused inside the panel, just like a code that does not exist. A refused code is
    // wiped and its field shrinks back to two characters, but the cursor still moves on, here from
    // row 21 to 23.
    script().Type("GO").Type("zz").Then([&] {
        EXPECT_EQ(session.script().tones, (std::vector<ui::RecordedTone>{kRefusalTone, kRefusalTone}));
        for (int row : {21, 22}) {
            EXPECT_EQ(session.TextAt(row, 48, 13), std::string(13, ' ')) << row;
            EXPECT_EQ(session.AttrAt(row, 48), kReverse) << row;
            EXPECT_EQ(session.AttrAt(row, 50), kOrdinary) << row;
        }
        EXPECT_EQ(session.TextAt(20, 48, 13), "ME  Misc Expe");
        EXPECT_EQ(Row(), 23);
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(GroupEntryTest, F9NeedsARemainderBelowOneCent) {
    StartGroup("100", "Split");
    FillLines({{"ME", ""}, {"FO", ""}});
    script().Keys({"Up", "Up"});  // back on the amount of line 1
    struct Case {
        std::string first, second, remainder;
        bool asked;
    };
    // A remainder of 0.01 is still refused, while a negative one passes: 100 - 60 - 60 = -20. The
    // blank second amount in the second case clears the 30 left by the first.
    const Case cases[] = {
        {"60", "30", "10.00", false},
        {"99.99", " ", "0.01", false},
        {"60", "40", "0.00", true},
        {"60", "60", "-20.00", true},  // more than the total is allowed
    };
    for (const Case& c : cases) {
        script().Type(Amount(c.first)).Type(Amount(c.second)).Then([&, c] {
            EXPECT_EQ(Remainder(), Amount(c.remainder)) << c.first << " and " << c.second;
            session.script().tones.clear();
        });
        script().Keys({"F9"}).Then([&, c] {
            if (c.asked) {
                EXPECT_EQ(session.TextAt(19, 2, 19), "RECORD Group Entry?") << c.first << " and " << c.second;
            } else {
                EXPECT_EQ(session.script().tones, std::vector<ui::RecordedTone>{kRefusalTone});
                EXPECT_EQ(session.TextAt(19, 2, 37), std::string(37, ' ')) << "nothing else is shown";
                EXPECT_EQ(Row(), 22) << "editing goes on in the same field";
            }
        });
        if (c.asked) script().Keys({"Esc"});
        script().Keys({"Up", "Up"});
    }
    // F9 right after typing works with the lines taken at the key before: 30 and 60.
    script().Type(Amount("30")).Type("70").Then([&] { session.script().tones.clear(); });
    script().Keys({"F9"}).Then([&] {
        EXPECT_EQ(session.script().tones, std::vector<ui::RecordedTone>{kRefusalTone});
        EXPECT_EQ(Remainder(), Amount("10.00"));
    });
    // Leaving the field takes the new amount. The 70 replaces the old 60 completely, which gives
    // 100 - 30 - 70 = 0.
    script().Keys({"Enter"}).Then([&] { EXPECT_EQ(Remainder(), Amount("0.00")) << "30 and 70"; });
    script().Keys({"Up", "Up"}).Type(Amount("60")).Type(Amount("60"));
    RecordGroup();
    script().Then([&] {
        // The bank is charged with the sum of the lines, 60 + 60 = 120, and not with the 100 typed
        // as the total.
        EXPECT_EQ(Balance("BAN", 1), -120.0);
        EXPECT_EQ(Balance("EXP", 1), 60.0);
        EXPECT_EQ(Balance("EXP", 2), 60.0);
        EXPECT_EQ(DayItems().size(), 2u);
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(GroupEntryTest, AnAmountThatIsNotOneNumberIsRefusedAndCleared) {
    StartGroup("100", "Split");
    FillLines({{"ME", "12,50"}});
    script().Then([&] {
        EXPECT_EQ(Remainder(), Amount("87.50")) << "a decimal comma is read";
        session.script().tones.clear();
    });
    // The refused text also takes away the 12.50 counted before, so the remainder returns to the
    // full total.
    script().Keys({"Up"}).Type("1,2,3").Keys({"Enter"}).Then([&] {
        EXPECT_EQ(session.script().tones, std::vector<ui::RecordedTone>{kRefusalTone});
        EXPECT_EQ(session.TextAt(20, 68, 11), std::string(11, ' '));
        EXPECT_EQ(Remainder(), Amount("100.00")) << "nothing of it is allocated";
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(GroupEntryTest, EachLineBecomesATransactionOfTheFormsValuesWithOneCheque) {
    // The check number fills its field and the cursor moves on, hence the first Up. The last Up
    // goes back to Check #, where StartGroup has to begin. The "y" is stored as the flag "T".
    script().Type("1234").Keys({"Up", "Tab"}).Type("y").Keys({"Up"});  // Info and the tax flag
    StartGroup("100", "Shopping");
    FillLines({{"ME", "50"}, {"FO", "30"}, {"CA", "20"}});
    script().Then([&] { EXPECT_EQ(Remainder(), Amount("0.00")); });
    script().Keys({"F9"}).Then([&] { EXPECT_EQ(session.TextAt(19, 2, 19), "RECORD Group Entry?"); });
    script().Keys({"F9"}).Then([&] { EXPECT_EQ(session.TextAt(19, 2, 12), "Print Check?"); });
    // A single Esc is enough after three lines. If a cheque were offered for each line, the next
    // question would still be standing in row 19.
    script().Keys({"Esc"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 2, 37), std::string(37, ' ')) << "one cheque for the whole group";
        EXPECT_EQ(ListRow(4), Line("  T", "ME", "1234", "Shopping", "50.00"));
        EXPECT_EQ(ListRow(5), Line("  T", "FO", "1234", "Shopping", "30.00"));
        EXPECT_EQ(ListRow(6), Line("  T", "CA", "1234", "Shopping", "20.00"));
        // The three lines are posted to the bank one after the other: 50 + 30 + 20 = 100.
        EXPECT_EQ(Balance("BAN", 1), -100.0);
        EXPECT_EQ(Balance("EXP", 1), 50.0);
        EXPECT_EQ(Balance("EXP", 2), 30.0);
        EXPECT_EQ(Balance("EXP", 3), 20.0);
        const auto items = DayItems();
        ASSERT_EQ(items.size(), 3u) << "stored as soon as the group is recorded";
        EXPECT_EQ(items[2].toCode, "CA");
        EXPECT_EQ(items[2].taxFlag, "T");
        EXPECT_EQ(items[2].amount, 20.0);
        // The form is new again.
        EXPECT_EQ(session.TextAt(20, 40, 11), " Date    : ");
        EXPECT_EQ(session.TextAt(24, 40, 13), " To/From :   ");
        EXPECT_EQ(Row(), 21);
        EXPECT_EQ(Column(), 51);
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(GroupEntryTest, OnlyLinesWithAValidCodeAreRecordedAndCounted) {
    StartGroup("100", "Mixed");
    // Line 1 blank, line 2 ME 100, line 3 an unknown code with 50, line 4 FO without an amount.
    FillLines({{"", ""}, {"ME", "100"}, {"ZZ", "50"}, {"FO", ""}});
    // The amount of the refused ZZ line stays visible but is left out: the remainder is 100 - 100
    // = 0 and not -50.
    script().Then([&] {
        EXPECT_EQ(session.TextAt(22, 68, 11), Amount("50")) << "the refused line keeps its amount";
        EXPECT_EQ(Remainder(), Amount("0.00")) << "but it does not count";
    });
    RecordGroup();
    script().Then([&] {
        EXPECT_EQ(ListRow(4), Line("   ", "ME", "\xff\xff\xff\xff", "Mixed", "100.00"));
        // A valid code is enough for a transaction, so FO is stored with 0.00. Info was left blank
        // in the form and appears as four \xff characters, not as blanks.
        EXPECT_EQ(ListRow(5), Line("   ", "FO", "\xff\xff\xff\xff", "Mixed", "0.00"));
        EXPECT_EQ(session.TextAt(6, 2, 78), std::string(78, ' '));
        EXPECT_EQ(DayItems().size(), 2u);
        EXPECT_EQ(Balance("BAN", 1), -100.0);
        EXPECT_EQ(Balance("EXP", 1), 100.0);
        EXPECT_EQ(Balance("EXP", 2), 0.0);
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(GroupEntryTest, AnIncomeCategoryPaidToRefusesTheWholeGroup) {
    StartGroup("100", "Split");
    FillLines({{"ME", "60"}, {"CP", "40"}});
    // CP is a known code and passes the panel's check, and the remainder is 0, so the question is
    // asked. The refusal comes after the confirmation, before anything is posted, which is why the
    // valid ME line leaves no trace either.
    script().Keys({"F9", "F9"}).Then([&] {
        EXPECT_EQ(Message(19), "INVALID TRANSACTION");
        EXPECT_EQ(session.TextAt(20, 41, 7), "Code : ") << "the panel stays";
        EXPECT_EQ(session.TextAt(24, 28, 9), "F9:RECORD");
        EXPECT_EQ(Row(), 22);
        EXPECT_EQ(Column(), 68);
        EXPECT_TRUE(DayItems().empty());
        EXPECT_EQ(session.TextAt(4, 2, 78), std::string(78, ' '));
        EXPECT_EQ(Balance("BAN", 1), 0.0);
        EXPECT_EQ(Balance("EXP", 1), 0.0) << "not even the line above";
        EXPECT_EQ(Balance("INC", 1), 0.0);
    });
    script().Keys({"Up", "Tab"}).Then([&] { EXPECT_EQ(Message(19), std::string(19, '\xcd')); });
    script().Type("FO");
    RecordGroup();
    script().Then([&] {
        EXPECT_EQ(DayItems().size(), 2u);
        EXPECT_EQ(Balance("EXP", 1), 60.0);
        EXPECT_EQ(Balance("EXP", 2), 40.0);
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(GroupEntryTest, EscGoesBackToTheFormWithGoAndRecordsNothing) {
    StartGroup("100", "Split");
    FillLines({{"ME", "100"}});
    script().Then([&] { EXPECT_EQ(Remainder(), Amount("0.00")); });
    script().Keys({"Esc"}).Then([&] {
        EXPECT_EQ(session.TextAt(24, 40, 13), " To/From : GO");
        // The form comes back as it was typed, with the total left-aligned, so it can be corrected
        // and sent again.
        EXPECT_EQ(session.TextAt(22, 51, 11), "100        ");
        EXPECT_EQ(session.TextAt(23, 51, 5), "Split");
        EXPECT_EQ(session.TextAt(20, 40, 11), " Date    : ");
        EXPECT_EQ(session.TextAt(24, 8, 7), "F1:EDIT");
        EXPECT_EQ(Row(), 22) << "editing goes on in Amount";
        EXPECT_TRUE(DayItems().empty());
        EXPECT_EQ(session.TextAt(4, 2, 78), std::string(78, ' '));
        EXPECT_EQ(Balance("BAN", 1), 0.0);
        EXPECT_EQ(Balance("EXP", 1), 0.0);
    });
    // The panel's lines are not kept after Esc: ME and its 100 are gone, and the remainder starts
    // from the form's total again.
    script().Keys({"F9", "F9"}).Then([&] {
        EXPECT_EQ(session.TextAt(20, 48, 2), "  ") << "a new group starts empty";
        EXPECT_EQ(Remainder(), Amount("100.00"));
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

}  // namespace
