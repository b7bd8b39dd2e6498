#include "reports/loan_amortization.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "common/entry_points.h"
#include "common/screen_frame.h"
#include "reports/report_frame.h"
#include "ui/edit_field.h"
#include "ui/format_amount.h"
#include "ui/keys.h"
#include "ui/list_window.h"
#include "ui/number_text.h"
#include "ui/text.h"

namespace reports {

namespace {

namespace keys = ui::keys;

constexpr int kHelpTopic = 12;
constexpr int kLabelColumn = 41;
constexpr int kFieldColumn = 61;
constexpr int kFirstRow = 19;
constexpr int kLastRow = 22;
constexpr int kMostEntries = 366;  // the four heading entries and 362 payments
constexpr int kAttentionHertz = 1397;
constexpr int kRefusalHertz = 349;
constexpr double kToneTicks = 0.9;

struct Field {
    const char* label;
    int length;
};
// Rows 19 to 22: balance, yearly rate, length in months, first payment listed.
constexpr std::array<Field, 4> kFields{{
    {"Beginning Balance : ", 11},
    {"Interest rate     : ", 5},
    {"Length (months)   : ", 5},
    {"Starting Payment  : ", 5},
}};

// BeginReport writes from column 2; column 1 of the title line already holds the heading's first blank.
constexpr const char* kHeading = " Num     Payment    Interest   Principle     Balance";

const Field& FieldOf(int row) { return kFields.at(static_cast<std::size_t>(row - kFirstRow)); }

void DrawForm(ui::Toolkit& ui) {
    for (int row = kFirstRow; row <= kLastRow; ++row) {
        ui::OrdinaryColours(ui);
        ui.console.PrintAt(row, kLabelColumn, FieldOf(row).label);
        ui::ReverseColours(ui);
        ui.console.PrintAt(row, kFieldColumn, std::string(static_cast<std::size_t>(FieldOf(row).length), ' '));
    }
    ui::HighlightColours(ui);
    ui.console.PrintAt(24, 28, "f9:EXECUTE");
    ui::OrdinaryColours(ui);
}

// What the form holds once every field has something in it.
struct LoanTerms {
    double balance = 0;
    double rate = 0;
    int months = 0;
    double start = 0;
};

// Reads the four fields back; false when one is blank or the loan cannot be computed:
// a length below one payment, or a payment that does not come out as a number.
bool ReadTerms(ui::Console& console, LoanTerms& terms) {
    std::array<std::string, 4> texts;
    for (int row = kFirstRow; row <= kLastRow; ++row) {
        std::string& text = texts.at(static_cast<std::size_t>(row - kFirstRow));
        text = console.TextAt(row, kFieldColumn, FieldOf(row).length);
        if (ui::Trimmed(text).empty()) return false;
    }
    terms.balance = ui::ReadNumber(texts[0]);
    terms.rate = ui::ReadNumber(texts[1]);
    // Rounded once, so that the payment is computed for the schedule that is listed.
    const double months = std::nearbyint(ui::ReadNumber(texts[2]));
    terms.start = ui::ReadNumber(texts[3]);
    if (!(months >= 1)) return false;
    terms.months = static_cast<int>(months);
    return std::isfinite(LoanPayment(terms.balance, terms.rate / 1200, terms.months));
}

std::string Unpadded(double amount) { return ui::Trimmed(ui::FormatAmount(amount)); }

std::string ScheduleLine(int number, double payment, double interest, double balance) {
    char numberText[16];
    std::snprintf(numberText, sizeof numberText, "%4d", number);
    return std::string(numberText) + ' ' + ui::FormatAmount(payment) + ' ' + ui::FormatAmount(interest) + ' ' +
           ui::FormatAmount(payment - interest) + ' ' + ui::FormatAmount(balance);
}

void ListSchedule(common::ProgramState& state, const LoanTerms& terms) {
    ui::Toolkit& ui = state.ui;
    BeginReport(state, common::ScreenKind::Nothing, kHeading);
    ui::ListBuffer& list = ui.list;
    list.Line(1) = "Beginning Balance " + Unpadded(terms.balance);
    list.Line(2) = "Interest Rate " + Unpadded(terms.rate);
    list.Line(3) = "Length of Loan " + Unpadded(terms.months) + " months";
    list.Line(4) = ReportLine();
    int used = 4;

    ui::HighlightColours(ui);
    ui.console.PrintAt(19, 2, "Calculating Amortization Schedule");
    ui::OrdinaryColours(ui);
    ui.console.Present();

    const double monthlyRate = terms.rate / 1200;
    const double payment = LoanPayment(terms.balance, monthlyRate, terms.months);
    double balance = terms.balance;
    for (int number = 1; number <= terms.months; ++number) {
        const double interest = LoanInterest(balance, monthlyRate);
        balance = balance - payment + interest;
        if (number >= terms.start && used < kMostEntries) {
            ++used;
            list.Line(used) = ScheduleLine(number, payment, interest, balance);
        }
    }
    common::DrawMessagePanel(state);
    FinishReport(state, used);
}

// The form, edited until F9 finds every field filled or Esc leaves.
void RunLoanForm(common::ProgramState& state) {
    ui::Toolkit& ui = state.ui;
    common::ClearListWindow(state);
    common::DrawMessagePanel(state);
    state.screenKind = common::ScreenKind::Nothing;
    DrawForm(ui);

    int row = kFirstRow;
    for (;;) {
        ui::ReverseColours(ui);
        const std::string key =
            ui::EditField(ui, row, kFieldColumn, FieldOf(row).length, kHelpTopic, ui::FieldRule::Amount);
        ui::OrdinaryColours(ui);
        if (key == keys::Esc) break;
        if (key == keys::Up) {
            row = row == kFirstRow ? kLastRow : row - 1;
        } else if (key == keys::Down || key == keys::Enter) {
            row = row == kLastRow ? kFirstRow : row + 1;
        } else if (key == keys::F9) {
            ui.console.Tone(kAttentionHertz, kToneTicks);
            LoanTerms terms;
            if (ReadTerms(ui.console, terms)) return ListSchedule(state, terms);
            ui.console.Tone(kRefusalHertz, kToneTicks);
        }
    }
    common::DrawMessagePanel(state);
    ui::ShowList(ui);
}

}  // namespace

double LoanPayment(double balance, double monthlyRate, int months) {
    if (monthlyRate == 0) return balance / months;
    return balance * monthlyRate / (1 - 1 / std::pow(1 + monthlyRate, months));
}

double LoanInterest(double balance, double monthlyRate) {
    // The constant is a hair above one half, so that an exact half cent rounds up
    // even where the product falls just short of it.
    return std::floor(balance * monthlyRate * 100 + 0.5000000819563866) / 100;
}

}  // namespace reports

namespace common {

void LoanAmortization(ProgramState& state) { reports::RunLoanForm(state); }

}  // namespace common
