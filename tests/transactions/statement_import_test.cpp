// Import Statement end to end: the form, the CSV mapping form, the import list and the
// recording, on books made with Create File and statements as banks write them.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "store/fields.h"
#include "store/records.h"
#include "tests/harness/books.h"
#include "tests/harness/script_session.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// Compared whole against the last entry of the backend's tones, so a test that checks for a
// refusal needs at least one recorded tone before it calls back().
const ui::RecordedTone kRefusalTone{349, 0.7};

// The path is built from __FILE__, so the working directory does not matter but the source tree
// must still be where it was compiled. Binary mode keeps line ends and code page bytes as they
// are. A file that cannot be opened gives an empty string and no failure here; the test then fails
// later, at the first screen it checks.
std::string Fixture(const std::string& name) {
    std::ifstream file(fs::path(__FILE__).parent_path() / "statements" / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Works on its own copy. resize also cuts, so a text longer than the width loses its end: "Record
// 2 lines, sum" has 19 characters and gets 7 blanks at width 26, but at width 10 only "Record 2 l"
// would be left.
std::string Padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// New books on 12-23-2026 with an electricity and a grocery category, a salary and a card.
class StatementImportTest : public ::testing::Test {
protected:
    // The accounts are written at once, while the keys are only queued and played by Run. The two
    // Esc must therefore be queued here, ahead of the keys a test adds, or the first of those
    // would go to the welcome text.
    StatementImportTest() {
        session.MakeBooks("12-01-2026");
        AddAccount("Electricity", "EL", "EXP");
        AddAccount("Groceries", "GR", "EXP");
        AddAccount("Salary", "SA", "INC");
        AddAccount("Visa", "VI", "CRC", 300);
        script().Keys({"Esc", "Esc"});  // the welcome text and the date entry
    }
    ui::ScriptBackend& script() { return session.script(); }

    // Utilities > Import Statement, the file named, F9.
    void Import(const std::string& file) {
        // Up from the freshly opened menu goes round to its last item, which is the import. The
        // account is left as the form proposes it, CH. These keys are only queued, so the file has
        // to exist by the time F9 is played, not when Import is called. A CSV file leads to the
        // mapping form next, other statements straight to the list.
        script().Keys({"Alt-U", "Up", "Enter"}).Type(file).Keys({"F9"});
    }
    // Row r of the list window (1 is screen row 4) as the list shows it.
    std::string Row(int r) const { return session.TextAt(3 + r, 2, 78); }
    // The same cells as Row(r).substr(67), since Row starts at column 2 and the state at column
    // 69. In a Row the memo is at offset 26 (24 wide) and the account at 51 (16 wide), so
    // substr(51, 27) is account and state together.
    std::string State(int r) const { return session.TextAt(3 + r, 69, 11); }
    // The message of row 25, without the double line after it.
    std::string Refusal() const {
        // Blanks before the double line would be kept. If the cells hold nothing but the line,
        // find_last_not_of gives npos, npos + 1 wraps to 0 and the result is empty.
        const std::string text = session.TextAt(25, 41, 38);
        return text.substr(0, text.find_last_not_of('\xcd') + 1);
    }
    // Plays what was queued, including the checks inside Then. It comes after the last queued key
    // and before a test reads the books back. ScriptEnded is the expected outcome, because the
    // tests let the keys run out instead of quitting the program; otherwise the last screen is
    // printed.
    void Run() { EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded) << session.Screen(); }

    // Built before the constructor body that uses it, and new for each test, so no books, keys or
    // tones pass from one test to another. The Then lambdas refer to it while Run plays them.
    ScriptSession session;
};

TEST_F(StatementImportTest, TheFormShowsTheWorkingDirectoryAndTheAccount) {
    script().Keys({"Alt-U"}).Then([&] {
        EXPECT_EQ(session.TextAt(10, 43, 18), "Import Statement  ") << "the last item of the Utilities menu";
    });
    script().Keys({"Up", "Enter"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 3, 20), "Current Drive/Dir : ");
        EXPECT_EQ(session.TextAt(19, 23, 56), Padded(session.directory().string().substr(0, 56), 56));
        EXPECT_EQ(session.TextAt(20, 3, 20), "Statement File    : ");
        EXPECT_EQ(session.TextAt(21, 3, 40), Padded("Account           : CH  Checking Account", 40));
        EXPECT_EQ(session.TextAt(24, 28, 9), "F9:IMPORT");
        // A text attribute is ink plus 16 times ground, here 1 on 7, which makes 113. The bar of
        // the import list is checked for the same value.
        EXPECT_EQ(session.AttrAt(20, 23), 1 + 16 * 7) << "the path field in the input colours";
    });
    // A code that is not a bank account or card is refused; Ins offers the Transactions menu's list.
    script().Keys({"Down"}).Type("EL").Then([&] {
        EXPECT_EQ(session.TextAt(21, 23, 2), "CH");
        EXPECT_EQ(session.script().tones.back(), kRefusalTone);
    });
    // The list opens with Checking Account on its first row and Visa below it, so a single Down
    // reaches Visa in the next step.
    script().Keys({"Ins"}).Then([&] {
        EXPECT_EQ(session.TextAt(3, 4, 16), "CHECKING ACCOUNT");
        EXPECT_EQ(session.TextAt(4, 4, 4), "Visa");
    });
    script().Keys({"Down", "Enter"}).Then([&] { EXPECT_EQ(session.TextAt(21, 23, 8), "VI  Visa"); });
    // Files that are not there or not statements are refused where they were typed.
    script().Keys({"Up"}).Type("nothing.ofx").Keys({"F9"}).Then([&] {
        EXPECT_EQ(Refusal(), "File not found");
    });
    // Written when the script gets here, between two attempts in the same form, and not while the
    // test is queuing its keys.
    script().Then([&] { session.WriteFile("notes.txt", "Dear bank\r\n"); });
    // The field still holds the 11 characters of nothing.ofx, and typing overwrites them.
    // notes.txt has only 9, so two blanks are needed to wipe the last two. The refusal is about
    // the contents, which shows that the blanks were not taken as part of the name.
    script().Type("notes.txt  ").Keys({"F9"}).Then([&] {
        EXPECT_EQ(Refusal(), "Not an OFX, QIF or CSV statement");
        EXPECT_EQ(session.TextAt(20, 23, 11), "notes.txt  ");
    });
    script().Keys({"Esc"}).Then([&] { EXPECT_EQ(session.TextAt(19, 3, 20), std::string(20, ' ')); });
    Run();
}

TEST_F(StatementImportTest, LinesAreRecordedAsTheRegisterRecordsThemAndMarkedCleared) {
    WriteKind("NOV", "BAN", {{"Checking Account", "CH", 1000}});
    WriteKind("DEC", "BAN", {{"Checking Account", "CH", 1000}});
    // One line for each outcome, deliberately out of date order: the list sorts them, so the
    // fourth record, after today, comes last and the December 2025 one first. The bare T0.00 is
    // there to be refused as an amount.
    session.WriteFile("stmt.qif", "!Type:Bank\r\nD11/28/2026\r\nT-45.20\r\nN1001\r\nPACME POWER CO\r\n^\r\n"
                                  "D12/05/2026\r\nT1,500.00\r\nPEMPLOYER PAYROLL\r\n^\r\n"
                                  "D12/30/2025\r\nT-5.00\r\nPLAST YEAR\r\n^\r\n"
                                  "D12/24/2026\r\nT-5.00\r\nPTOMORROW\r\n^\r\n"
                                  "D12/06/2026\r\nT0.00\r\nPNOTHING\r\n^\r\n"
                                  "D10/02/2026\r\nT-5.00\r\nPFULL MONTH\r\n^\r\n");
    // October already holds 380 items, which is why the line of 10/02 is listed as month full and
    // not offered for recording.
    WriteDay("OCT", std::vector<store::TransactionRecord>(380, Payment("01", "Rent", 1)));
    Import("stmt.qif");
    script().Then([&] {
        EXPECT_EQ(session.TextAt(2, 2, 78),
                  "  Date        Amount Dir  Memo                     Account         State      ");
        EXPECT_EQ(Row(1), "  30 DEC        5.00 To   LAST YEAR                                other year ");
        EXPECT_EQ(Row(2).substr(0, 2) + State(2), "  month full ");
        // The byte \xfb in the first column marks a line that will be recorded; refused lines have
        // a blank there. With no payee rule yet, money out is proposed for ME and money in for CP.
        EXPECT_EQ(Row(3), "\xfb 28 NOV       45.20 To   ACME POWER CO            ME Misc Expense new        ");
        EXPECT_EQ(Row(4), "\xfb 05 DEC     1500.00 From EMPLOYER PAYROLL         CP Misc Income  new        ");
        EXPECT_EQ(Row(5).substr(0, 2) + State(5), "  bad amount ");
        EXPECT_EQ(Row(6).substr(0, 2) + State(6), "  after today");
        // Only the marked lines count, money out as minus: 1500.00 - 45.20 = 1454.80. The four
        // refused lines add nothing.
        EXPECT_EQ(session.TextAt(19, 2, 37), Padded("Record 2 lines, sum", 26) + "    1454.80");
        EXPECT_EQ(session.TextAt(24, 8, 21), "F1:EDIT             F");
    });
    // The first F9 only asks and the second one records, so the tests that go on to record press
    // it twice.
    script().Keys({"F9"}).Then([&] { EXPECT_EQ(session.TextAt(19, 2, 23), "Record 2 transactions? "); });
    script().Keys({"F9"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 2, 24), "2 transactions recorded ");
        EXPECT_EQ(session.TextAt(4, 2, 20), "C   05 CP CH \xff\xff\xff\xff EM") << "the viewed month's list";
    });
    Run();
    const auto nov = DayItems("NOV");
    ASSERT_EQ(nov.size(), 1u);
    // Encoding both sides compares the whole stored record, field widths included. The cheque
    // number 1001 lands in the info field; the December deposit has no number and gets four \xff
    // bytes there.
    EXPECT_EQ(nov[0].Encode(), (store::TransactionRecord{"C", " ", "28", "CH", "ME", "1001",
                                                         store::TextField("ACME POWER CO", 24), "37", " 1", " 0", 45.20})
                                   .Encode());
    const auto dec = DayItems("DEC");
    ASSERT_EQ(dec.size(), 1u);
    EXPECT_EQ(dec[0].Encode(), (store::TransactionRecord{"C", " ", "05", "CP", "CH", std::string(4, '\xff'),
                                                         store::TextField("EMPLOYER PAYROLL", 24), "49", " 0", " 0", 1500})
                                   .Encode());
    // November's payment reaches December's balance; each month total moves in its own month only.
    EXPECT_DOUBLE_EQ(AccountIn("NOV", "BAN", "CH").balance, 954.80);
    EXPECT_DOUBLE_EQ(AccountIn("NOV", "BAN", "CH").monthTotal, -45.20);
    // Both months were written with an opening 1000, so December comes to 1000 - 45.20 + 1500 =
    // 2454.80 and November stops at 954.80.
    EXPECT_DOUBLE_EQ(AccountIn("DEC", "BAN", "CH").balance, 2454.80);
    EXPECT_DOUBLE_EQ(AccountIn("DEC", "BAN", "CH").monthTotal, 1500);
    EXPECT_DOUBLE_EQ(AccountIn("DEC", "EXP", "ME").balance, 45.20);
    EXPECT_DOUBLE_EQ(AccountIn("DEC", "EXP", "ME").monthTotal, 0);
    EXPECT_DOUBLE_EQ(AccountIn("DEC", "INC", "CP").monthTotal, 1500);
}

TEST_F(StatementImportTest, TheSameOfxStatementImportedTwiceRecordsNothingTheSecondTime) {
    session.WriteFile("checking.ofx", Fixture("checking_1_02.ofx"));
    Import("checking.ofx");
    script().Then([&] {
        // The screen uses the PC code page, where \x82 is an e with an acute accent, so the name
        // from the statement is converted before it is shown.
        EXPECT_EQ(Row(3), "\xfb 10 DEC      120.00 To   Caf\x82 Ren\x82                ME Misc Expense new        ");
        EXPECT_EQ(session.TextAt(20, 2, 37), Padded("Statement balance", 26) + "    1272.45");
        EXPECT_EQ(session.TextAt(21, 2, 37), Padded("Books after recording", 26) + "    1272.45");
    });
    script().Keys({"F9", "F9"});
    const std::string second = "checking.ofx";
    Import(second);
    script().Then([&] {
        // The first column must be blank as well as the state duplicate: a line recorded before is
        // not even marked, so F9 has nothing to ask about.
        for (int r = 1; r <= 4; ++r) EXPECT_EQ(Row(r).substr(0, 1) + State(r), " duplicate  ") << r;
        EXPECT_EQ(session.TextAt(19, 2, 37), Padded("Record 0 lines, sum", 26) + "       0.00");
        EXPECT_EQ(session.TextAt(21, 2, 37), Padded("Books after recording", 26) + "    1272.45");
    });
    script().Keys({"F9"}).Then([&] { EXPECT_EQ(Refusal(), "Nothing to record"); });
    script().Keys({"Esc"});
    Run();
    const auto dec = DayItems("DEC");
    ASSERT_EQ(dec.size(), 4u);
    EXPECT_EQ(dec[2].info, "1001");
    // One line per statement line, the account code and then its id. There are still four after
    // the second import, none of them repeated.
    EXPECT_EQ(session.ReadFile("DATA/OFXSEEN.TXT"),
              "CH 2026120301\r\nCH 2026120502\r\nCH 2026121003\r\nCH 2026121404\r\n");
}

TEST_F(StatementImportTest, ACardStatementChargesTheCard) {
    session.WriteFile("card.ofx", Fixture("card_2_11.ofx"));
    // No key is needed between the code and the path: the second letter completes the account
    // field and the cursor comes round to the path. Import cannot be used here because it never
    // leaves the path field.
    script().Keys({"Alt-U", "Up", "Enter", "Down"}).Type("VI").Type("card.ofx").Keys({"F9"});
    script().Then([&] {
        // The literal is broken after \x82 because e is a hex digit and the compiler would read
        // \x82e as one escape. The same goes for the ckerei literal in the CSV test; an l or a
        // blank ends an escape by itself.
        EXPECT_EQ(Row(2), "\xfb 09 DEC       18.50 To   Cr\x8ame Br\x96l\x82" "e ? Caf\x82      ME Misc Expense new        ");
        EXPECT_EQ(Row(3).substr(0, 30), "\xfb 11 DEC      200.00 From PAYM");
        // The books after recording in the statement's terms: minus what is owed.
        EXPECT_EQ(session.TextAt(21, 2, 37), Padded("Books after recording", 26) + "    -180.60");
    });
    script().Keys({"F9", "F9"});
    Run();
    // The card's record keeps the debt as a positive number, the same 180.60 that the list showed
    // with a minus.
    EXPECT_DOUBLE_EQ(AccountIn("DEC", "CRC", "VI").balance, 180.60);
    const auto dec = DayItems("DEC");
    ASSERT_EQ(dec.size(), 3u);
    // Four fields joined into one comparison: from VI, to ME, then " 1" and 37. The payment to the
    // card below runs the other way, from CP to VI, and has column 49 as the deposit in the cheque
    // account had.
    EXPECT_EQ(dec[0].fromCode + dec[0].toCode + dec[0].registerKind + dec[0].column, "VIME 137");
    EXPECT_EQ(dec[2].fromCode + dec[2].toCode + dec[2].direction + dec[2].column, "CPVI 049");
}

TEST_F(StatementImportTest, CsvColumnsAreAskedForAndRememberedForTheAccount) {
    session.WriteFile("konto.csv", Fixture("bank_eu.csv"));
    Import("konto.csv");
    script().Then([&] {
        EXPECT_EQ(session.TextAt(2, 2, 30), "Col Heading               Firs");
        EXPECT_EQ(session.TextAt(4, 2, 39), Padded("  1  Buchungstag", 27) + "03.12.2026  ");
        EXPECT_EQ(session.TextAt(5, 2, 30), "  2  Verwendungszweck      Sta");
        EXPECT_EQ(session.TextAt(19, 40, 36), " Date column   : 1   Order   : DMY  ");
        // 0 stands for no such column. This file has separate debit and credit columns, 3 and 4,
        // so no single amount column is proposed.
        EXPECT_EQ(session.TextAt(20, 40, 33), " Amount column : 0   Decimal : , ");
        EXPECT_EQ(session.TextAt(21, 40, 33), " Debit column  : 3   Credit  : 4 ");
        EXPECT_EQ(session.TextAt(22, 40, 19), " Memo column   : 2 ");
        EXPECT_EQ(session.TextAt(24, 28, 7), "F9:READ");
    });
    // A column the file does not have is refused, one that holds no dates named with its row;
    // then the guess is taken as it is.
    script().Type("9").Keys({"F9"}).Then([&] { EXPECT_EQ(Refusal(), "INVALID DATE COLUMN"); });
    // A refusal leaves the cursor in the date column, so each digit typed replaces the one before:
    // 9, then 2, then 1.
    script().Type("2").Keys({"F9"}).Then([&] { EXPECT_EQ(Refusal(), "ROW 5: NO DATE IN COLUMN 2"); });
    script().Type("1").Keys({"F9"}).Then([&] {
        EXPECT_EQ(Row(1), "\xfb 03 DEC       45.20 To   Stadtwerke; Strom        ME Misc Expense new        ");
        EXPECT_EQ(Row(3).substr(0, 50), "\xfb 14 DEC        3.80 To   B\x84" "ckerei M\x81ller         ");
    });
    // Reading the file with a mapping is not enough to have it remembered; leaving the list by Esc
    // writes no CSVMAP.TXT.
    script().Keys({"Esc"}).Then([&] { EXPECT_FALSE(fs::exists(session.directory() / "DATA" / "CSVMAP.TXT")); });
    // Next time the mapping changed in the form is the one offered, once it was recorded.
    Import("konto.csv");
    // Six steps from the date column through order, amount, decimal, debit and credit to the memo
    // column.
    script().Keys({"Down", "Down", "Down", "Down", "Down", "Down"}).Type("0").Keys({"F9"});
    script().Then([&] { EXPECT_EQ(Row(1).substr(26, 24), std::string(24, ' ')) << "no memo column"; });
    script().Keys({"F9", "F9"});
    Import("konto.csv");
    script().Then([&] {
                EXPECT_EQ(session.TextAt(22, 40, 19), " Memo column   : 0 ");
    });
    script().Keys({"Esc", "Esc"});
    Run();
    EXPECT_EQ(session.ReadFile("DATA/CSVMAP.TXT"), "CH date=1 amount=0 debit=3 credit=4 memo=0 order=DMY decimal=,\r\n");
    // The file was opened three times, but only the second time was it recorded, so its lines are
    // in the books once.
    EXPECT_EQ(DayItems("DEC").size(), 3u);
}

TEST_F(StatementImportTest, TheBarChangesCodesAndSwitchesLinesAndEscRecordsNothing) {
    session.WriteFile("us.csv", Fixture("bank_us.csv"));
    // Taken while the keys are still being queued, so it is the state of the books before the
    // program has started.
    const auto before = BooksSnapshot(session.directory());
    Import("us.csv");
    // Dropping the tones heard so far makes sure that the one compared after ZZ comes from the
    // list and not from the forms before it.
    script().Keys({"F9"}).Then([&] { session.script().tones.clear(); });  // the mapping as guessed
    script().Keys({"F1"}).Then([&] {
        EXPECT_EQ(session.AttrAt(4, 2), 1 + 16 * 7) << "the bar on the first line";
        EXPECT_EQ(session.TextAt(20, 40, 22), " Date    : 12-03-2026 ");
        EXPECT_EQ(session.TextAt(23, 40, 35), " Memo    : ACME POWER CO, ONLINE   ");
        EXPECT_EQ(session.TextAt(24, 40, 30), " To/From : ME  Misc Expense   ");
        EXPECT_EQ(session.TextAt(23, 2, 11), "State: new ");
        EXPECT_EQ(session.TextAt(24, 18, 19), "F5:ON/OFF F9:RECORD");
    });
    // A typed code goes to the line and the bar moves on; a payment to income is refused.
    script().Type("EL").Then([&] {
        EXPECT_EQ(session.TextAt(4, 53, 14), "EL Electricity");
        EXPECT_EQ(session.AttrAt(5, 2), 1 + 16 * 7);
    });
    // The second line is a deposit, so the income account SA is accepted here. The third is a
    // payment, and there the same code is refused and both the line's code and the bar stay as
    // they are.
    script().Type("SA").Then([&] { EXPECT_EQ(session.TextAt(5, 53, 9), "SA Salary"); });
    script().Type("SA").Then([&] {
        EXPECT_EQ(Refusal(), "INVALID TRANSACTION");
        EXPECT_EQ(session.TextAt(6, 53, 2), "ME");
    });
    script().Type("ZZ").Then([&] { EXPECT_EQ(session.script().tones.back(), kRefusalTone); });
    // Ins picks from the catalogue: Groceries is the third from its end.
    script().Keys({"Ins", "Up", "Up", "Up", "Enter"}).Then([&] {
        EXPECT_EQ(session.TextAt(6, 53, 12), "GR Groceries");
    });
    // A code picked from the catalogue leaves the bar on its line, unlike a typed one, so F5
    // switches off the third line, the one just given GR.
    script().Keys({"F5"}).Then([&] {
        EXPECT_EQ(session.TextAt(6, 2, 1), " ");
        EXPECT_EQ(session.TextAt(19, 2, 37), Padded("Record 3 lines, sum", 26) + "    1392.45");
    });
    script().Keys({"Esc", "Esc"}).Then([&] { EXPECT_EQ(session.TextAt(4, 2, 78), std::string(78, ' ')); });
    Run();
    EXPECT_EQ(BooksSnapshot(session.directory()), before) << "Esc records nothing, not even the payee rules";
}

TEST_F(StatementImportTest, PayeesGivenOnceAreProposedNextMonthAndTheAccountReconcilesButForWhatIsUnreported) {
    // November's statement: three payees given their accounts once.
    session.WriteFile("nov.qif", "!Type:Bank\nD11/03/2026\nT-45.20\nPACME POWER CO\n^\nD11/05/2026\nT1500\n"
                                 "PEMPLOYER PAYROLL NOV\n^\nD11/14/2026\nT-62.35\nPTESCO STORES 3217\n^\n");
    Import("nov.qif");
    // No Down between the codes, since each accepted code moves the bar to the next line. Esc then
    // leaves the bar, and the two F9 ask and record.
    script().Keys({"F1"}).Type("EL").Type("SA").Type("GR").Keys({"Esc", "F9", "F9"});
    // In December the user types a cheque the bank has not seen yet and a shop it has.
    WriteDay("DEC", {});
    script().Then([&] {
        auto cheque = Payment("20", "Landlord", 800);
        // Same day and amount as the third line of December's statement but with the name written
        // differently: that line has to be recognised as a duplicate all the same. The cheque of
        // 800 matches no line.
        auto shop = Payment("14", "Tesco", 58);
        shop.toCode = "GR";
        WriteDay("DEC", {shop, cheque});
    });
    session.WriteFile("dec.qif", "!Type:Bank\nD12/03/2026\nT-47.10\nPACME POWER CO\n^\nD12/05/2026\nT1500\n"
                                 "PEMPLOYER PAYROLL DEC\n^\nD12/14/2026\nT-58.00\nPTESCO STORES 4412\n^\n"
                                 "D12/15/2026\nT-30.00\nPCITY WATER\n^\n");
    Import("dec.qif");
    script().Then([&] {
        EXPECT_EQ(Row(1).substr(51, 27), "EL Electricity  new        ");
        // The payee ends in DEC where November's ended in NOV. The proposal still comes, because
        // the rule is kept without the last word, as the PAYEES.TXT check below shows; the third
        // payee loses its number in the same way.
        EXPECT_EQ(Row(2).substr(51, 27), "SA Salary       new        ");
        EXPECT_EQ(Row(3).substr(0, 1) + Row(3).substr(51, 27), " GR Groceries    duplicate  ");
        EXPECT_EQ(Row(4).substr(51, 27), "ME Misc Expense new        ");
        // This is the shop entry the user typed: its statement line is not recorded again, but the
        // entry itself gets the cleared mark.
        EXPECT_EQ(session.TextAt(20, 2, 37), Padded("1 in the books to mark cleared", 37));
    });
    script().Keys({"F9", "F9"}).Then([&] {
        // Reads 28 columns only, so the expected text stops one letter short of cleared.
        EXPECT_EQ(session.TextAt(20, 2, 28), "1 in the books marked cleare");
    });
    // Reconciling December lists only the cheque.
    script().Keys({"Alt-T", "Up", "Enter", "Enter"}).Then([&] {
        EXPECT_EQ(session.TextAt(4, 20, 24), store::TextField("Landlord", 24));
        EXPECT_EQ(session.TextAt(5, 2, 78), std::string(78, ' '));
    });
    script().Keys({"Esc"});
    Run();
    EXPECT_EQ(session.ReadFile("DATA/PAYEES.TXT"), "EL ACME POWER CO\r\nSA EMPLOYER PAYROLL\r\nGR TESCO STORES\r\n");
    const auto dec = DayItems("DEC");
    // Two typed entries and three of the four statement lines; the duplicate added none.
    ASSERT_EQ(dec.size(), 5u);
    // Descriptions are stored padded to 24 characters, hence starts_with and not a comparison with
    // the bare name.
    for (const auto& item : dec) EXPECT_EQ(item.cleared, item.description.starts_with("Landlord") ? " " : "C") << item.description;
}

TEST_F(StatementImportTest, AnAltKeyLeavesTheListForItsMenuWithNothingRecorded) {
    session.WriteFile("checking.ofx", Fixture("checking_1_02.ofx"));
    Import("checking.ofx");
    // Pressed while the bar is on a line, so the menu key has to get out of both the bar and the
    // list.
    script().Keys({"F1", "Alt-R"}).Then([&] {
        EXPECT_EQ(session.TextAt(3, 18, 16), "TRANSACTION LIST");
        EXPECT_EQ(session.TextAt(4, 2, 10), std::string(10, ' ')) << "the import's lines are gone";
    });
    script().Keys({"Esc"});
    Run();
    EXPECT_TRUE(DayItems("DEC").empty());
    EXPECT_FALSE(fs::exists(session.directory() / "DATA" / "OFXSEEN.TXT"));
}

// An OFX statement of the cheque account: lines of (FITID, DTPOSTED, TRNAMT, NAME).
std::string Ofx(const std::vector<std::array<std::string, 4>>& lines) {
    // This is the SGML form of OFX, in which single values such as <CODE>0 need no closing tag and
    // only the groups are closed. No balance is stated anywhere in it.
    std::string text = "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\n\r\n<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0"
                       "<SEVERITY>INFO</STATUS><DTSERVER>20261222<LANGUAGE>ENG</SONRS></SIGNONMSGSRSV1><BANKMSGSRSV1>"
                       "<STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS><STMTRS><CURDEF>USD<BANKACCTFROM>"
                       "<BANKID>1<ACCTID>2<ACCTTYPE>CHECKING</BANKACCTFROM><BANKTRANLIST><DTSTART>20261201<DTEND>20261222\r\n";
    // The values go in as they are, so a name containing & or < would have to be passed already
    // escaped. The id comes first in the array but after date and amount in the file.
    for (const auto& [id, posted, amount, name] : lines)
        text += "<STMTTRN><TRNTYPE>OTHER<DTPOSTED>" + posted + "<TRNAMT>" + amount + "<FITID>" + id + "<NAME>" + name +
                "</STMTTRN>\r\n";
    return text + "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\r\n";
}

// Under TZ=UTC, as the machines where the day moved were.
class StatementImportInUtcTest : public StatementImportTest {
protected:
    // The base class has already made the books under the old zone; only what follows runs in UTC.
    // The old value is copied into a string because the pointer from getenv may not survive
    // setenv.
    StatementImportInUtcTest() {
        if (const char* zone = std::getenv("TZ")) before_ = zone;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    // TZ belongs to the whole process, so leaving it changed would reach the tests that run
    // afterwards. A zone that was not set is removed again, not set to an empty text, and tzset
    // makes the C library take up the change.
    ~StatementImportInUtcTest() override {
        if (before_) ::setenv("TZ", before_->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }
    // Empty when TZ was not set at all, which is a different thing from being set to an empty
    // string.
    std::optional<std::string> before_;
};

TEST_F(StatementImportInUtcTest, EachLineHasTheDayTheBankWroteAndImpossibleDatesAreRefused) {
    session.WriteFile("dates.ofx", Fixture("dates_1_02.ofx"));
    Import("dates.ofx");
    script().Then([&] {
        // A line whose date cannot be read has no place in the calendar, so these come first in
        // the list, shown with question marks, and carry no mark.
        EXPECT_EQ(Row(1), "  ?? ???       20.00 To   MONTH TWENTY                             bad date   ");
        EXPECT_EQ(Row(2).substr(0, 50) + State(2), "  ?? ???       31.00 To   THIRTY-FIRST OF NOVEMBERbad date   ");
        EXPECT_EQ(Row(3).substr(0, 50) + State(3), "  ?? ???        7.00 To   NO DATE AT ALL          bad date   ");
        EXPECT_EQ(Row(4).substr(0, 50) + State(4), "  31 DEC        2.00 To   NEW YEARS EVE           other year ")
            << "not the first of January";
        EXPECT_EQ(Row(5).substr(0, 8), "\xfb 03 DEC");
        EXPECT_EQ(Row(6).substr(0, 8), "\xfb 10 DEC") << "not the 9th";
        EXPECT_EQ(Row(7).substr(0, 8), "\xfb 15 DEC") << "not the 16th";
        EXPECT_EQ(session.TextAt(20, 2, 37), std::string(37, ' ')) << "the file states no balance";
    });
    // The bar on a refused line shows its date as the file has it.
    script().Keys({"F1"}).Then([&] {
        // OFX dates begin with year, month and day: 201120 gives the year 2011 and a month 20, so
        // the text is shown raw and not as a date.
        EXPECT_EQ(session.TextAt(20, 40, 24), " Date    : 201120000000 ");
        EXPECT_EQ(session.TextAt(22, 40, 22), " Amount  :       20.00");
        EXPECT_EQ(session.TextAt(23, 2, 37), Padded("State: refused: bad date", 37));
    });
    // A refused line cannot be switched on; the key only sounds the refusal.
    script().Keys({"F5"}).Then([&] { EXPECT_EQ(session.script().tones.back(), kRefusalTone); });
    script().Keys({"Esc", "F9", "F9"});
    Run();
    const auto dec = DayItems("DEC");
    ASSERT_EQ(dec.size(), 3u);
    EXPECT_EQ(dec[0].day + dec[1].day + dec[2].day, "031015");
}

TEST_F(StatementImportTest, CorrectionsReplaceAndDeleteWhatWasImportedBefore) {
    // OLD-1 and OLD-2 are the ids the corrections refer to. Both files are written before the
    // program starts, but first.ofx is recorded before the second one is opened.
    session.WriteFile("first.ofx", Ofx({{"OLD-1", "20261205", "-45.20", "ACME POWER CO"},
                                        {"OLD-2", "20261207", "-30.00", "CITY WATER"}}));
    Import("first.ofx");
    script().Keys({"F9", "F9"});
    session.WriteFile("corrections.ofx", Fixture("corrections_1_02.ofx"));
    Import("corrections.ofx");
    script().Then([&] {
        // Offset 50, the cell between memo and account, is left out of the comparison. The
        // correction has no mark, so it is not carried out unless the user switches it on, while
        // the deletion below is marked from the start.
        EXPECT_EQ(Row(1).substr(0, 50) + Row(1).substr(51), "  05 DEC       47.10 To   ACME POWER CO           "
                                                             "ME Misc Expense correction ");
        EXPECT_EQ(Row(2).substr(0, 1) + State(2), "\xfbnew        ") << "it corrects a line never imported";
        EXPECT_EQ(Row(3).substr(0, 50) + Row(3).substr(51), "\xfb 07 DEC       30.00 To   CITY WATER              "
                                                             "ME Misc Expense delete     ");
        EXPECT_EQ(Row(4).substr(0, 1) + State(4), " refused    ");
        // The sum covers only the line to be recorded, the 12.00 going out; the 30.00 to be
        // deleted is not counted back in.
        EXPECT_EQ(session.TextAt(19, 2, 37), Padded("Record 1, delete 1, sum", 26) + "     -12.00");
    });
    script().Keys({"F1", "Down", "Down", "Down"}).Then([&] {
        EXPECT_EQ(session.TextAt(23, 2, 37), Padded("State: deletes a line never imported", 37));
    });
    script().Keys({"Esc", "F9"}).Then([&] { EXPECT_EQ(session.TextAt(19, 2, 32), "Record 1 transaction, delete 1? "); });
    script().Keys({"F9"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 2, 24), "1 transaction recorded  ");
        EXPECT_EQ(session.TextAt(20, 2, 24), "1 transaction deleted   ");
    });
    Run();
    const auto dec = DayItems("DEC");
    ASSERT_EQ(dec.size(), 2u) << "the correction of ACME waits for the user; the water bill is gone";
    EXPECT_EQ(dec[0].description, store::TextField("ACME POWER CO", 24));
    EXPECT_DOUBLE_EQ(dec[0].amount, 45.20);
    EXPECT_EQ(dec[1].description, store::TextField("BOOKSHOP", 24));
    EXPECT_DOUBLE_EQ(AccountIn("DEC", "EXP", "ME").balance, 45.20 + 12.00);
    // OLD-2 keeps its entry although its transaction has been deleted. The entries are in text
    // order, so the C ids stand before the OLD ones that were recorded first.
    EXPECT_EQ(session.ReadFile("DATA/OFXSEEN.TXT"), "CH C1\r\nCH C2\r\nCH C3\r\nCH OLD-1\r\nCH OLD-2\r\n");
}

TEST_F(StatementImportTest, AStatementThatCannotBeReadNamesItsFirstFault) {
    session.WriteFile("broken.ofx", "OFXHEADER:100\r\n\r\n<OFX>\r\n<BANKMSGSRSV1>\r\n</STMTRS>\r\n</BANKMSGSRSV1>\r\n</OFX>\r\n");
    Import("broken.ofx");
    script().Then([&] {
        EXPECT_EQ(Refusal(), "Nothing could be read from the file");
        EXPECT_EQ(session.TextAt(22, 3, 48), "Line 5: </STMTRS> closes what was never opened  ");
    });
    script().Keys({"Esc"});
    Run();
}

TEST_F(StatementImportTest, AnInvestmentStatementGivesItsCashLinesAndSaysWhatWasLeftOut) {
    session.WriteFile("brokerage.ofx", Fixture("brokerage_1_02.ofx"));
    Import("brokerage.ofx");
    script().Then([&] {
        EXPECT_EQ(Row(1).substr(0, 50), "\xfb 02 DEC     1000.00 From DEPOSIT                 ");
        EXPECT_EQ(Row(2).substr(0, 50), "\xfb 12 DEC       20.00 To   ACCOUNT FEE             ");
        // The two trades do not appear even as refused lines; only the note below the list
        // mentions them.
        EXPECT_EQ(Row(3), std::string(78, ' '));
        EXPECT_EQ(session.TextAt(20, 2, 37), Padded("Holdings and 2 trades left out", 37));
    });
    script().Keys({"Esc"});
    Run();
}

TEST_F(StatementImportTest, ALatinOneCsvKeepsItsAccents) {
    session.WriteFile("releve.csv", Fixture("bank_fr_latin1.csv"));
    Import("releve.csv");
    script().Keys({"F9"}).Then([&] {
        // The PC code page has the capital E with an acute accent, \x90, but neither O with a
        // circumflex nor E with a grave accent, so those two become question marks.
        EXPECT_EQ(Row(1).substr(0, 50), "\xfb 03 DEC      150.00 From D\x90P?T ESP?CES           ");
    });
    script().Keys({"Esc"});
    Run();
}

TEST_F(StatementImportTest, APathOfRealLengthScrollsInItsField) {
    // A folder of 242 characters below the program directory, and the file in it.
    const std::string folder = std::string(120, 'a') + "/" + std::string(121, 'b');
    fs::create_directories(session.directory() / folder);
    session.WriteFile(folder + "/statement.qif", "!Type:Bank\nD12/03/2026\nT-5\nPKIOSK\n^\n");
    const std::string typed = folder + "/statement.qif";
    ASSERT_GT(typed.size(), 255u);
    script().Keys({"Alt-U", "Up", "Enter"}).Type(typed).Then([&] {
        // The field has 56 cells: the arrow \x11 for what is hidden on the left, the last 54
        // characters and a blank for the cursor. Once the cursor leaves the field that blank is
        // not needed, and 55 characters fit.
        EXPECT_EQ(session.TextAt(20, 23, 56), "\x11" + typed.substr(typed.size() - 54) + " ") << "the end in sight";
    });
    script().Keys({"Home"}).Then([&] {
        EXPECT_EQ(session.TextAt(20, 23, 56), typed.substr(0, 55) + "\x10") << "the start in sight";
    });
    script().Keys({"Down"}).Then([&] {
        EXPECT_EQ(session.TextAt(20, 23, 56), "\x11" + typed.substr(typed.size() - 55)) << "the start elided";
    });
    // F9 is pressed from the account field and the line is read, so the whole path was used and
    // not just the part in view.
    script().Keys({"F9"}).Then([&] { EXPECT_EQ(Row(1).substr(0, 30), "\xfb 03 DEC        5.00 To   KIOS"); });
    script().Keys({"Esc"});
    Run();
}

TEST_F(StatementImportTest, HelpTopicTwentyTwo) {
    // The help text is a file in the program directory, written here so that the topic opened from
    // the import form can be told by its contents.
    session.WriteFile("HELP.22", "IMPORTING A STATEMENT\r\n");
    script().Keys({"Alt-U", "Up", "Enter", "Alt-H", "Enter"}).Then([&] {
        EXPECT_NE(session.Screen().find("IMPORTING A STATEMENT"), std::string::npos) << session.Screen();
    });
    script().Keys({"Esc", "Esc"});
    Run();
}

}  // namespace
