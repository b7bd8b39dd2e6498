/*
 * Checks the printing of a cheque from the question to the last paper line. ChequeTest calls
 * OfferCheque directly and compares the picture on the screen and the bytes sent to the printer,
 * including printer failures. ChequeLayoutTest checks the line building without a screen, and
 * ChequeFromTheRegisterTest runs the whole program to see that a transaction is still recorded
 * when its cheque is given up. Keys, callbacks and printer failures are queued before the call and
 * take effect in that order during it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bills/amount_in_words.h"
#include "bills/cheque_layout.h"
#include "bills/cheque_offer.h"
#include "common/screen_frame.h"
#include "shell/error_recovery.h"
#include "store/fields.h"
#include "tests/harness/books.h"
#include "tests/harness/script_session.h"
#include "ui/error_handling.h"

namespace {

using namespace testing_support;

constexpr int kPicture = 14 + 16 * 1;  // highlight on menuBackground
constexpr int kPayee = 1 + 16 * 14;    // menuBackground on highlight
// The info text of an entry without a cheque number. These bytes are shown and printed unchanged.
const std::string kNoNumber = "\xff\xff\xff\xff";

std::string Blanks(std::size_t count) { return std::string(count, ' '); }

// The printer bytes after the blank sent first, cut into lines at their line ends.
std::vector<std::string> PrintedLines(const std::string& printed) {
    std::vector<std::string> lines;
    // Position 0 is the blank that is sent before the picture and has no line end.
    std::size_t at = 1;
    for (std::size_t end; (end = printed.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(printed.substr(at, end - at));
    // Text after the last line end would be missing from the result, so it is reported here.
    EXPECT_EQ(at, printed.size()) << "every line ends with a line end";
    return lines;
}

// OfferCheque called as the register calls it, with the program's printer questions.
class ChequeTest : public ::testing::Test {
protected:
    // Sets the owner fields and draws the message panel, which a full run of the program would
    // have done before a cheque is offered.
    ChequeTest() : state(session.toolkit()) {
        state.dataDirectory = "DATA\\";
        state.ownerName = store::TextField("Ann Example", 24);
        state.ownerAddress = store::TextField("12 Elm Street", 24);
        state.ownerCity = store::TextField("Springfield", 24);
        state.ownerState = store::TextField("IL 62701", 24);
        common::DrawMessagePanel(state);
    }
    ui::ScriptBackend& script() { return session.script(); }
    void Offer(const std::string& amountText, const std::string& info = kNoNumber,
               const std::string& memo = store::TextField("Power Company", 24)) {
        // Printer errors raised during the call go to the program's own questions, so F9 and Esc
        // in a script can answer them. The responder lasts as long as this call.
        ui::ResponderScope responder([&](ui::Handler handler, ui::Step step, const ui::DosError& error) {
            return shell::RespondToError(state, handler, step, error);
        });
        bills::OfferCheque(state, memo, amountText, info);
    }
    std::string At(int row, int column, int length) const { return session.TextAt(row, column, length); }
    // The picture covers columns 3 to 78 of rows 5 to 17. The check takes one column more on the
    // right.
    bool PictureErased() const {
        for (int row = 5; row <= 17; ++row)
            if (At(row, 3, 77) != Blanks(77)) return false;
        return true;
    }

    // Declared before the state, which is built from this session's toolkit.
    ScriptSession session;
    common::ProgramState state;
};

TEST_F(ChequeTest, EscAtTheQuestionSendsNothing) {
    script().Then([&] { EXPECT_EQ(At(19, 2, 12), "Print Check?"); }).Keys({"Esc"});
    Offer("    1234.56");
    EXPECT_EQ(script().printed, "");
    EXPECT_FALSE(state.chequePrinting);
    // Amounts the words cannot hold are not offered: no question waits for a key.
    for (const char* amount : {"12345678.90", "       0.00"}) Offer(amount);
    // The script has no keys left at this point, so a question would end the call with an
    // exception that Offer does not catch.
    EXPECT_EQ(script().printed, "");
}

TEST_F(ChequeTest, ThePictureShowsTheOwnerTheDateTheFigureAndTheWords) {
    script().Keys({"F9"}).Then([&] {
        EXPECT_TRUE(state.chequePrinting);
        // The blank tries the printer out before anything is drawn.
        EXPECT_EQ(script().printed, " ") << "one blank before the picture, without a line end";
        EXPECT_EQ(At(24, 28, 8), "F9:READY");
        // The frame is 76 cells wide: an edge, 74 cells and an edge.
        EXPECT_EQ(At(5, 3, 76), "\xde" + std::string(74, '\xdf') + "\xdd");
        EXPECT_EQ(At(17, 3, 76), "\xde" + std::string(74, '\xdc') + "\xdd");
        EXPECT_EQ(At(10, 3, 76), "\xde" + Blanks(74) + "\xdd");
        EXPECT_EQ(At(6, 10, 24), "Ann Example" + Blanks(13));
        EXPECT_EQ(At(6, 67, 8), "12-23-26") << "the system date";
        EXPECT_EQ(At(7, 10, 13), "12 Elm Street");
        EXPECT_EQ(At(7, 71, 4), "1001");
        EXPECT_EQ(At(8, 10, 11), "Springfield");
        EXPECT_EQ(At(9, 10, 8), "IL 62701");
        EXPECT_EQ(At(9, 58, 13), "$ ****1234.56");
        // "PAY: " with 5 characters, the words with 48, 9 stars and " Dollars" with 8 make 70.
        // Three blanks complete the 73 cells of columns 5 to 77.
        EXPECT_EQ(At(11, 5, 73), "PAY: ONE THOUSAND TWO HUNDRED THIRTY FOUR AND 56/100 " + std::string(9, '*') +
                                     " Dollars" + Blanks(3));
        EXPECT_EQ(At(12, 4, 74), Blanks(74)) << "no millions part: row 12 stays blank";
        // The label takes nine cells, so the payee starts in column 14, the same column as on the
        // three lines below.
        EXPECT_EQ(At(13, 5, 38), " TO THE  Power Company" + Blanks(16));
        EXPECT_EQ(At(14, 5, 9), "ORDER OF ");
        EXPECT_EQ(At(16, 45, 33), std::string(32, '\xc4') + " ");
        EXPECT_EQ(session.AttrAt(6, 10), kPicture);
        EXPECT_EQ(session.AttrAt(5, 3), kPicture);
        // Each payee line has 28 cells, columns 14 to 41, and column 42 has the colours of the
        // picture again.
        for (int row = 13; row <= 16; ++row) {
            EXPECT_EQ(session.AttrAt(row, 14), kPayee) << row;
            EXPECT_EQ(session.AttrAt(row, 41), kPayee) << row;
            EXPECT_EQ(session.AttrAt(row, 42), kPicture) << row;
        }
        EXPECT_EQ(script().lastCursor.row, 13);
        EXPECT_EQ(script().lastCursor.column, 14);
    });
    // Down and Up wrap over the four payee lines.
    const std::pair<const char*, int> moves[] = {{"Down", 14}, {"Enter", 15}, {"Down", 16}, {"Down", 13},
                                                 {"Up", 16}, {"Up", 15}};
    // The callbacks run later, inside Offer, so each one gets its own copy of key and row.
    // Starting from row 13, Enter moves down just as Down does.
    for (const auto& [key, row] : moves)
        script().Keys({key}).Then([&, key = key, row = row] { EXPECT_EQ(script().lastCursor.row, row) << key; });
    script().Keys({"Esc"});
    Offer("    1234.56", "1001");
    EXPECT_EQ(script().printed, " ") << "Esc in the payee lines prints nothing";
    EXPECT_TRUE(PictureErased());
    EXPECT_FALSE(state.chequePrinting);
    // This stretch includes the place where F9:READY stood.
    EXPECT_EQ(At(24, 2, 37), Blanks(37)) << "the message panel is drawn again";
}

TEST_F(ChequeTest, F9PrintsTheEditedPayeeLinesOnTheFortyTwoLineForm) {
    // The first F9 accepts the question. The first payee line already holds the memo, so typing
    // starts on the second, and the last F9 prints.
    script().Keys({"F9", "Down"}).Type("12 Grid Road").Keys({"Down"}).Type("Metro City").Keys({"F9"});
    Offer("    1234.56");
    const std::vector<std::string> lines = PrintedLines(script().printed);
    ASSERT_EQ(lines.size(), 42u);
    // On paper a payee line is 29 characters long, the text filled up with blanks.
    const std::string payee1 = "Power Company" + Blanks(16);  // the 28 cells and the one after them
    const std::string payee2 = "12 Grid Road" + Blanks(17);
    const std::string payee3 = "Metro City" + Blanks(19);
    const std::string payee4 = Blanks(29);
    const std::vector<std::pair<std::size_t, std::string>> expected = {
        {1, ""}, {2, ""},
        {3, kNoNumber + Blanks(3) + "12-23-26" + Blanks(10) + payee1},
        {4, Blanks(25) + payee2}, {5, Blanks(25) + payee3}, {6, Blanks(25) + payee4},
        {7, Blanks(55) + "    1234.56"},
        {8, ""}, {20, ""},
        {21, Blanks(70) + "12-23-26"},
        {22, ""}, {25, ""},
        {26, Blanks(60) + "****1234.56"},
        {27, ""}, {28, ""},
        {29, Blanks(5) + "ONE THOUSAND TWO HUNDRED THIRTY FOUR AND 56/100 " + std::string(16, '*') + " Dollars"},
        {30, ""}, {31, ""},
        {32, Blanks(5) + payee1}, {33, Blanks(5) + payee2}, {34, Blanks(5) + payee3}, {35, Blanks(5) + payee4},
        {36, ""}, {42, ""},
    };
    for (const auto& [number, text] : expected) EXPECT_EQ(lines[number - 1], text) << "line " << number;
    for (const auto& line : lines) EXPECT_EQ(line.find("Ann"), std::string::npos) << "no owner on paper";
    EXPECT_TRUE(PictureErased());
}

TEST_F(ChequeTest, AMillionsPartTakesRowElevenAndAFortyThirdLine) {
    script().Keys({"F9"}).Then([&] {
        EXPECT_EQ(At(9, 58, 16), "$ ****1000000.00");
        // The millions part takes the row that otherwise holds PAY, which moves down to row 12.
        EXPECT_EQ(At(11, 5, 73), "ONE MILLION" + Blanks(62));
        EXPECT_EQ(At(12, 5, 73), "PAY: AND 00/100 " + std::string(46, '*') + " Dollars" + Blanks(3));
    });
    script().Keys({"F9"});
    Offer(" 1000000.00");
    const std::vector<std::string> lines = PrintedLines(script().printed);
    // The extra line is not made up for further down, so all that follows the words stands one
    // line lower.
    ASSERT_EQ(lines.size(), 43u);
    EXPECT_EQ(lines[28], Blanks(5) + "ONE MILLION ");
    // 11 characters of words, 53 stars and " Dollars" make 72, the same length as the one-line
    // form with its 48 + 16 + 8.
    EXPECT_EQ(lines[29], Blanks(5) + "AND 00/100 " + std::string(53, '*') + " Dollars");
    EXPECT_EQ(lines[32], Blanks(5) + "Power Company" + Blanks(16));
}

// Words longer than the fill leaves room for break before "AND" onto the next line,
// inside columns 5-77 of the picture and 80 columns of paper.
TEST_F(ChequeTest, LongWordsBreakOntoTheNextLineWithoutStars) {
    script().Keys({"F9"}).Then([&] {
        // The words up to the break have 64 characters. With " AND 77/100 Dollars" and the lead of
        // five they would need 88, more than the 73 cells here or the 80 columns of paper.
        EXPECT_EQ(At(11, 5, 73), "PAY: SEVEN HUNDRED SEVENTY SEVEN THOUSAND SEVEN HUNDRED SEVENTY SEVEN" + Blanks(4));
        // Five blanks replace the "PAY: " lead, so the words of both rows start in the same
        // column.
        EXPECT_EQ(At(12, 5, 73), Blanks(5) + "AND 77/100 " + std::string(46, '*') + " Dollars" + Blanks(3));
        EXPECT_EQ(At(11, 78, 1), "\xdd") << "the frame stays whole";
    });
    script().Keys({"F9"});
    Offer("  777777.77");
    const std::vector<std::string> lines = PrintedLines(script().printed);
    // A break adds a line just as a millions part does.
    ASSERT_EQ(lines.size(), 43u);
    EXPECT_EQ(lines[28], Blanks(5) + "SEVEN HUNDRED SEVENTY SEVEN THOUSAND SEVEN HUNDRED SEVENTY SEVEN");
    EXPECT_EQ(lines[29], Blanks(5) + "AND 77/100 " + std::string(53, '*') + " Dollars");
}

TEST(ChequeLayoutTest, EveryAmountKeepsItsWordsInsideTheLines) {
    // Every mix of the longest and the shortest words, the teens and the zeros.
    const char digits[] = {'0', '1', '3', '7'};
    // The pattern is read as seven digits to base 4, which gives 16384 amounts.
    for (int pattern = 0; pattern < 4 * 4 * 4 * 4 * 4 * 4 * 4; ++pattern) {
        std::string text = ".77";
        // Digits are put in front, so the lowest one ends up next to the point: pattern 5 gives
        // 0000011.77.
        for (int p = pattern, i = 0; i < 7; ++i, p /= 4) text.insert(text.begin(), digits[p % 4]);
        const bills::ChequeWords words = bills::AmountInWords(text);
        std::string all = words.millionsPart + words.restOfWords;
        for (const auto& layout : {bills::kScreenAmount, bills::kPaperAmount}) {
            const auto lines = bills::AmountLines(words, layout);
            ASSERT_LE(lines.size(), 2u) << text;
            std::string joined;
            for (const auto& line : lines) {
                ASSERT_LE(static_cast<int>(line.size()), layout.width) << text << ": " << line;
                // The added blank keeps the last word of one line apart from the first word of the
                // next.
                joined += line + ' ';
            }
            EXPECT_NE(lines.back().find(" Dollars"), std::string::npos) << text;
            // The words read in order; only blanks at the break and the leads differ.
            for (std::size_t at = 0, word = 0; word != std::string::npos; word = all.find(' ', word + 1)) {
                const std::size_t start = word == 0 ? 0 : word + 1;
                // For the last word find returns npos, and substr cuts the huge length off at the
                // end of the text.
                const std::string next = all.substr(start, all.find(' ', start) - start);
                // Two blanks in a row, as in "THIRTY  THOUSAND", give an empty word, which is
                // passed over.
                if (next.empty()) continue;
                // The search starts at the previous hit, so a word that stands before it is not
                // found and the order of the words is checked.
                at = joined.find(next, at);
                ASSERT_NE(at, std::string::npos) << text << ": " << next;
            }
        }
    }
}

TEST(ChequeLayoutTest, TheChequeNumberStandsRightAlignedInFourColumns) {
    const bills::ChequeWords words = bills::AmountInWords("5.25");
    const std::pair<const char*, const char*> cases[] = {{"1001", "1001"}, {"12  ", "  12"}, {"    ", "    "},
                                                         {"\xff\xff\xff\xff", "\xff\xff\xff\xff"}};
    for (const auto& [info, shown] : cases) {
        // The number opens the third printed line. "12  " moves right to "  12", while four blanks
        // or four 0xFF bytes stay as they are.
        const auto lines = bills::ChequeLines({info, "12-23-26", "       5.25", {}}, words);
        EXPECT_EQ(lines[2].substr(0, 4), shown) << info;
    }
}

TEST_F(ChequeTest, AnOwnerNeverWrittenShowsAsBlanks) {
    // Zero bytes and, for the address, an empty string: both must fill their 24 cells with blanks.
    state.ownerName = std::string(24, '\0');
    state.ownerAddress.clear();
    script().Keys({"F9"}).Then([&] {
        EXPECT_EQ(At(6, 10, 24), Blanks(24));
        EXPECT_EQ(At(7, 10, 24), Blanks(24));
    });
    script().Keys({"Esc"});
    Offer("       5.25");
}

TEST_F(ChequeTest, AStoppedPrinterIsAskedBeforeThePictureAndEscGivesTheChequeUp) {
    // Set before the first key, so the failure hits the blank that is sent ahead of the picture.
    script().FailPrinter(24);
    script().Keys({"F9"}).Then([&] {
        EXPECT_EQ(At(19, 2, 27), "Printer not responding. . .");
        EXPECT_EQ(At(20, 2, 31), "Check Printer and Press f9 when");
        EXPECT_EQ(At(6, 10, 11), Blanks(11)) << "no picture yet";
    });
    script().Keys({"Esc"});
    Offer("       5.25");
    // The failed blank was not printed either, and giving up does not try it again.
    EXPECT_EQ(script().printed, "");
    EXPECT_FALSE(state.chequePrinting);
    EXPECT_EQ(At(21, 2, 10), Blanks(10));
}

TEST_F(ChequeTest, APrinterFailureWhilePrintingIsRetriedOrGivesUpTheRest) {
    // F9 at the question prints the whole cheque once; Esc leaves what was printed before.
    for (const bool retry : {true, false}) {
        // Both rounds share one session, so the bytes of the first must not count in the second.
        script().printed.clear();
        // Set from a callback after the first blank has gone out, so the failure hits the cheque
        // itself and not the trial of the printer.
        script().Keys({"F9"}).Then([&] { script().FailPrinter(27); });
        script().Keys({"F9"}).Then([&] { EXPECT_EQ(At(19, 2, 25), "Printer out of paper. . ."); });
        script().Keys({retry ? "F9" : "Esc"});
        Offer("       5.25");
        if (retry) EXPECT_EQ(PrintedLines(script().printed).size(), 42u) << "each line once";
        else EXPECT_EQ(script().printed, " ");
        EXPECT_TRUE(PictureErased()) << retry;
        EXPECT_FALSE(state.chequePrinting) << retry;
    }
}

// The recording goes on after the cheque when it is given up at the printer, for a single
// entry and a group alike.
class ChequeFromTheRegisterTest : public ::testing::Test {
protected:
    // Leads to the transaction form: past the welcome text and the date entry, then through the
    // menu. The test adds its entry and calls RunMeridola.
    ChequeFromTheRegisterTest() {
        session.MakeBooks("12-01-2026");
        script().Keys({"Esc", "Esc", "Alt-T", "Enter"});
    }
    ui::ScriptBackend& script() { return session.script(); }
    // The cheque is accepted, the printer fails at its first line and Esc gives it up.
    void GiveUpTheCheque() {
        script().Then([&] { EXPECT_EQ(session.TextAt(19, 2, 12), "Print Check?"); });
        // The failure is set after the question is accepted, since the blank sent there has to
        // succeed for the picture to appear.
        script().Keys({"F9"}).Then([&] { script().FailPrinter(25); });
        script().Keys({"F9", "Esc"});
    }
    void ExpectTheRecordingWentOn(std::size_t lines) {
        // The callback runs after this function has returned, so the parameter lines is copied
        // into it.
        script().Then([&, lines] {
            // A transaction's list line: characters 1 to 4 blank, the day 23 at 5-6, fromCode CH
            // at 8-9 and toCode ME at 11-12.
            EXPECT_EQ(session.TextAt(4, 2, 12), "    23 CH ME") << "the list is drawn again";
            EXPECT_EQ(DayItems("DEC").size(), lines);
            EXPECT_EQ(session.TextAt(21, 51, 4), kNoNumber) << "the form is new again";
            EXPECT_EQ(session.TextAt(22, 51, 11), Blanks(11));
            EXPECT_EQ(script().lastCursor.row, 21);
            EXPECT_EQ(script().printed, " ") << "only the blank sent first";
        });
    }
    ScriptSession session;
};

TEST_F(ChequeFromTheRegisterTest, ASingleEntry) {
    // The first Enter leaves the number field untouched, so the entry has no cheque number.
    script().Keys({"Enter"}).Type("50").Keys({"Enter"}).Type("Groceries").Keys({"Enter"}).Type("ME");
    script().Keys({"F9", "F9"});
    GiveUpTheCheque();
    ExpectTheRecordingWentOn(1);
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(ChequeFromTheRegisterTest, AGroupEntry) {
    // GO in the code field starts a group entry instead of naming an account.
    script().Keys({"Enter"}).Type("100").Keys({"Enter"}).Type("Shopping").Keys({"Enter"}).Type("GO");
    // The amount is typed with its leading blanks to the full eleven characters, so it covers the
    // whole field. The single part takes the entire 100, which is why one transaction is expected.
    script().Keys({"F9", "F9"}).Type("ME").Keys({"Up", "Tab"}).Type("     100.00");
    script().Keys({"F9", "F9"});
    GiveUpTheCheque();
    ExpectTheRecordingWentOn(1);
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

}  // namespace
