#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <tuple>
#include <string>
#include <vector>

#include "tests/harness/script_session.h"
#include "ui/text.h"

namespace {

using namespace testing_support;

constexpr int kOrdinary = 7 + 16 * 1;
constexpr int kReverse = 1 + 16 * 7;
constexpr int kHighlight = 14 + 16 * 1;
const ui::RecordedTone kAttention{1397, 0.9};
const ui::RecordedTone kRefusal{349, 0.9};

const std::string kHeading = "  Num     Payment    Interest   Principle     Balance" + std::string(27, ' ');

// `text` filled with blanks to the `cells` of its field, so that typing it moves on to the next row.
std::string Cells(const std::string& text, int cells) { return text + std::string(cells - text.size(), ' '); }

// Books of the current month, the main loop reached, and the calculator opened from Reports.
class LoanAmortizationTest : public ::testing::Test {
protected:
    LoanAmortizationTest() {
        session.MakeBooks("12-01-2026");
        script().Keys({"Esc", "Esc", "Alt-R", "Up", "Up", "Enter"});  // Loan Amortization is next to last
    }
    ui::ScriptBackend& script() { return session.script(); }
    // From row 19: all four fields typed over in full; editing is back on row 19.
    void Fill(const std::string& balance, const std::string& rate, const std::string& months,
              const std::string& start) {
        script().Type(Cells(balance, 11) + Cells(rate, 5) + Cells(months, 5) + Cells(start, 5));
    }
    std::vector<std::string> ListLines() {
        const ui::ListBuffer& list = session.toolkit().list;
        std::vector<std::string> lines;
        for (int entry = 1; entry <= list.count; ++entry) lines.push_back(list.Line(entry));
        return lines;
    }
    int Row() { return script().lastCursor.row; }
    ScriptSession session;
};

// The reference the schedule is checked against: the annuity payment in its usual form, the
// interest rounded to the cent as the calculator states it, and amounts printed to the cent.
struct ReferenceLine {
    int number;
    double payment, interest, balance;
};

std::vector<ReferenceLine> ReferenceSchedule(double principal, double yearlyPercent, int months) {
    const double i = yearlyPercent / 1200;
    const double growth = std::pow(1 + i, months);
    const double payment = i == 0 ? principal / months : principal * i * growth / (growth - 1);
    std::vector<ReferenceLine> lines;
    double balance = principal;
    for (int k = 1; k <= months; ++k) {
        const double interest = std::floor(balance * i * 100 + 0.5000000819563866) / 100;
        balance = balance - payment + interest;
        lines.push_back({k, payment, interest, balance});
    }
    return lines;
}

std::string ReferenceText(const ReferenceLine& line) {
    char text[80];
    std::snprintf(text, sizeof text, "%4d %11.2f %11.2f %11.2f %11.2f", line.number, line.payment, line.interest,
                  line.payment - line.interest, line.balance);
    return text;
}

TEST_F(LoanAmortizationTest, TheFormItsHintAndTheEmptyWindow) {
    script().Then([&] {
        const std::pair<int, const char*> labels[] = {
            {19, "Beginning Balance : "}, {20, "Interest rate     : "}, {21, "Length (months)   : "},
            {22, "Starting Payment  : "}};
        for (const auto& [row, label] : labels) {
            EXPECT_EQ(session.TextAt(row, 41, 20), label);
            EXPECT_EQ(session.AttrAt(row, 41), kOrdinary) << row;
        }
        for (const auto& [row, cells] : {std::pair{19, 11}, {20, 5}, {21, 5}, {22, 5}}) {
            EXPECT_EQ(session.TextAt(row, 61, cells), std::string(cells, ' ')) << row;
            EXPECT_EQ(session.AttrAt(row, 61), kReverse) << row;
            EXPECT_EQ(session.AttrAt(row, 60 + cells), kReverse) << row;
            EXPECT_EQ(session.AttrAt(row, 61 + cells), kOrdinary) << "the field ends after " << cells << " cells";
        }
        EXPECT_EQ(session.TextAt(24, 28, 10), "f9:EXECUTE");
        EXPECT_EQ(session.AttrAt(24, 28), kHighlight);
        EXPECT_EQ(session.TextAt(24, 8, 20), std::string(20, ' ')) << "no other hints";
        EXPECT_EQ(session.toolkit().list.count, 0);
        EXPECT_EQ(session.Line(2).substr(0, 20), " M E R I D O L A  v1");
        EXPECT_EQ(Row(), 19);
        EXPECT_EQ(script().lastCursor.column, 61);
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(LoanAmortizationTest, KeysMoveBetweenTheRowsWithWrapAround) {
    const std::pair<std::string, int> moves[] = {
        {"Up", 22}, {"Up", 21}, {"Down", 22}, {"Down", 19}, {"Enter", 20},
        // Other keys stay on the row, Alt keys included: the calculator does not hand them on.
        {"Tab", 20}, {"PgDn", 20}, {"F5", 20}, {"Alt-T", 20},
    };
    for (const auto& [key, row] : moves)
        script().Keys({key}).Then([&, key = key, row = row] {
            EXPECT_EQ(Row(), row) << key;
            EXPECT_EQ(script().lastCursor.column, 61) << key;
        });
    // A filled field moves on by itself: 5 cells on row 20, 11 back on row 19.
    script().Keys({"Up"}).Type(std::string(11, '1')).Then([&] { EXPECT_EQ(Row(), 20); });
    script().Type("12345").Then([&] { EXPECT_EQ(Row(), 21); });
    script().Then([&] { EXPECT_TRUE(script().tones.empty()); });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

// F9 with a field blank, or a length that rounds to less than one payment, sounds the
// attention and then the refusal tone, and editing goes on where it was.
TEST_F(LoanAmortizationTest, F9IsRefusedWhileAFieldIsBlankOrTheLengthIsBelowOne) {
    struct Case {
        const char* what;
        std::string balance, rate, months, start;
    };
    const Case cases[] = {
        {"all blank", "", "", "", ""},
        {"balance blank", "", "12", "12", "1"},
        {"rate blank", "10000", "", "12", "1"},
        {"length blank", "10000", "12", "", "1"},
        {"start blank", "10000", "12", "12", ""},
        {"length 0", "10000", "12", "0", "1"},
        {"length 0 at a rate of 0", "10000", "0", "0", "1"},
        {"length 0.4 rounds to 0", "10000", "12", "0.4", "1"},
        {"length below 0", "10000", "12", "-12", "1"},
    };
    for (const Case& c : cases) {
        Fill(c.balance, c.rate, c.months, c.start);
        script().Then([&] { script().tones.clear(); });
        script().Keys({"F9"}).Then([&, what = c.what] {
            EXPECT_EQ(script().tones, (std::vector{kAttention, kRefusal})) << what;
            EXPECT_EQ(session.toolkit().list.count, 0) << what;
            EXPECT_EQ(Row(), 19) << what;
            EXPECT_EQ(session.TextAt(24, 28, 10), "f9:EXECUTE") << what;
        });
    }
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(LoanAmortizationTest, EscLeavesTheWindowEmpty) {
    Fill("10000", "12", "12", "1");
    script().Keys({"Esc"}).Then([&] {
        EXPECT_EQ(session.toolkit().list.count, 0);
        EXPECT_EQ(session.Line(2).substr(0, 20), " M E R I D O L A  v1");
        EXPECT_EQ(session.TextAt(4, 2, 78), std::string(78, ' '));
        EXPECT_EQ(session.TextAt(19, 41, 39), std::string(39, ' ')) << "the form is gone";
        EXPECT_EQ(session.TextAt(24, 28, 10), std::string(10, ' '));
        EXPECT_TRUE(script().tones.empty());
        EXPECT_EQ(Row(), 25) << "back in the main loop's wait for a key";
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(LoanAmortizationTest, TwelveMonthsAtTwelvePercent) {
    Fill("10000", "12", "12", "1");
    script().Keys({"F9"}).Then([&] {
        EXPECT_EQ(script().tones, (std::vector{kAttention}));
        EXPECT_EQ(session.TextAt(2, 1, 80), kHeading);
        const std::vector<std::string> lines = ListLines();
        ASSERT_EQ(lines.size(), 16u);
        EXPECT_EQ(lines[0], "Beginning Balance 10000.00");
        EXPECT_EQ(lines[1], "Interest Rate 12.00");
        EXPECT_EQ(lines[2], "Length of Loan 12.00 months");
        EXPECT_EQ(lines[3], std::string(78, ' '));
        EXPECT_EQ(lines[4], "   1      888.49      100.00      788.49     9211.51");
        EXPECT_EQ(lines[15].substr(0, 4), "  12");
        EXPECT_EQ(lines[15].substr(41), "       0.01") << "the cents the interest rounding leaves";
        // Shown from row 4, and the panel back to blank.
        EXPECT_EQ(session.TextAt(4, 2, 78), lines[0] + std::string(78 - lines[0].size(), ' '));
        EXPECT_EQ(session.TextAt(8, 2, 52), lines[4]);
        EXPECT_EQ(session.TextAt(19, 2, 37), std::string(37, ' ')) << "the calculating notice is gone";
        EXPECT_EQ(session.TextAt(19, 41, 39), std::string(39, ' '));
        EXPECT_EQ(session.TextAt(24, 28, 10), std::string(10, ' '));
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

// Three loans against the reference, line by line from the starting payment; the interest
// of a schedule listed from payment 355 is still computed from payment 1.
TEST_F(LoanAmortizationTest, SchedulesAgreeWithTheAnnuityReference) {
    struct Loan {
        std::string balance, rate, months, start;
        double principal, percent;
        int length, first;
        const char* payment;  // as published annuity tables give it
    };
    const Loan loans[] = {
        {"10000", "12", "12", "1", 10000, 12, 12, 1, "888.49"},
        {"150000", "6.5", "360", "355", 150000, 6.5, 360, 355, "948.10"},
        {"5000", "0", "10", "1", 5000, 0, 10, 1, "500.00"},
    };
    for (const Loan& loan : loans) {
        Fill(loan.balance, loan.rate, loan.months, loan.start);
        script().Keys({"F9"}).Then([&] {
            std::vector<std::string> expected;
            char head[80];
            std::snprintf(head, sizeof head, "Beginning Balance %.2f", loan.principal);
            expected.push_back(head);
            std::snprintf(head, sizeof head, "Interest Rate %.2f", loan.percent);
            expected.push_back(head);
            expected.push_back("Length of Loan " + std::to_string(loan.length) + ".00 months");
            expected.push_back(std::string(78, ' '));
            for (const ReferenceLine& line : ReferenceSchedule(loan.principal, loan.percent, loan.length))
                if (line.number >= loan.first) expected.push_back(ReferenceText(line));
            EXPECT_EQ(ListLines(), expected) << loan.balance;
            ASSERT_GT(expected.size(), 4u);
            EXPECT_EQ(ui::Trimmed(expected[4].substr(5, 11)), loan.payment) << loan.balance;
        });
        script().Keys({"Alt-R", "Up", "Up", "Enter"});
    }
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

// The interest constant lies a hair above one half: an interest a trace below half a cent
// (10.49999992 cents here) rounds up, where rounding at exactly one half would give 0.10.
TEST_F(LoanAmortizationTest, InterestJustBelowAHalfCentRoundsUp) {
    Fill("10.49999992", "12", "2", "1");
    script().Keys({"F9"}).Then([&] {
        const std::vector<std::string> lines = ListLines();
        ASSERT_EQ(lines.size(), 6u);
        EXPECT_EQ(lines[4], "   1        5.33        0.11        5.22        5.28");
        const std::vector<ReferenceLine> reference = ReferenceSchedule(10.49999992, 12, 2);
        EXPECT_EQ(lines[4], ReferenceText(reference[0]));
        EXPECT_EQ(lines[5], ReferenceText(reference[1]));
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

// The buffer holds the four heading entries and 362 payments at most.
TEST_F(LoanAmortizationTest, LongLoansAreCutAfterPayment362) {
    const std::tuple<const char*, const char*, int, const char*> cases[] = {
        {"400", "1", 366, " 362"},
        {"360", "1", 364, " 360"},
        {"400", "30", 366, " 391"},
    };
    for (const auto& [months, start, count, last] : cases) {
        Fill("100000", "9", months, start);
        script().Keys({"F9"}).Then([&, months = months, start = start, count = count, last = last] {
            const std::vector<std::string> lines = ListLines();
            ASSERT_EQ(static_cast<int>(lines.size()), count) << months << " from " << start;
            EXPECT_EQ(lines[4].substr(0, 4), std::string(4 - std::string(start).size(), ' ') + start);
            EXPECT_EQ(lines.back().substr(0, 4), last) << months << " from " << start;
        });
        script().Keys({"Alt-R", "Up", "Up", "Enter"});
    }
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

// The length is rounded once, and the payment is computed for the schedule that is listed.
TEST_F(LoanAmortizationTest, AFractionalLengthIsRoundedForPaymentAndSchedule) {
    const std::tuple<const char*, int, const char*> cases[] = {
        {"12.4", 12, "Length of Loan 12.00 months"},
        {"12.6", 13, "Length of Loan 13.00 months"},
    };
    for (const auto& [months, payments, lengthLine] : cases) {
        Fill("10000", "12", months, "1");
        script().Keys({"F9"}).Then([&, months = months, payments = payments, lengthLine = lengthLine] {
            std::vector<std::string> expected;
            for (const ReferenceLine& line : ReferenceSchedule(10000, 12, payments))
                expected.push_back(ReferenceText(line));
            std::vector<std::string> lines = ListLines();
            ASSERT_EQ(lines.size(), expected.size() + 4) << months;
            EXPECT_EQ(lines[2], lengthLine);
            EXPECT_EQ(std::vector(lines.begin() + 4, lines.end()), expected) << months;
        });
        script().Keys({"Alt-R", "Up", "Up", "Enter"});
    }
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

}  // namespace
