/*
 * Turns a payment into a printed cheque, with the screen as the working copy of the payee lines.
 * OfferCheque turns away unusable amounts, asks the question, opens the print job and calls
 * PrintCheque, which draws the picture and runs the payee editor. On F9 Print reads the payee
 * cells back from the screen and sends them with the figures worked out before drawing. A printer
 * failure the user gives up on travels as shell::PrintingGivenUp: PrintCheque wipes the picture
 * and passes it on, and OfferCheque ends it there.
 */
#include "bills/cheque_offer.h"

#include <algorithm>
#include <array>

#include "bills/amount_in_words.h"
#include "bills/cheque_layout.h"
#include "common/screen_frame.h"
#include "shell/error_recovery.h"
#include "store/fields.h"
#include "ui/edit_field.h"
#include "ui/format_amount.h"
#include "ui/keys.h"
#include "ui/number_text.h"
#include "ui/printer.h"
#include "ui/prompts.h"

namespace bills {

namespace {

namespace keys = ui::keys;

constexpr int kHelpTopic = 11;
constexpr int kTop = 5, kBottom = 17;        // picture rows
constexpr int kLeft = 3, kRight = 78;        // picture columns
constexpr int kWordsRow = 11, kWordsColumn = 5;
constexpr int kFirstPayeeRow = 13, kLastPayeeRow = 16;
constexpr int kPayeeColumn = 14, kPayeeWidth = 28;
// Exclusive limit: 9999999.99 still gets a cheque, 10000000 does not.
constexpr double kTooLarge = 10000000.0;     // the words stop at seven digits of dollars

// A record never written holds zero bytes: they show as blanks.
std::string Shown(const std::string& text, int width) {
    std::string shown = store::TextField(text, width);
    std::replace(shown.begin(), shown.end(), '\0', ' ');
    return shown;
}

// MM-DD-YY of the system date MM-DD-YYYY.
std::string ChequeDate(ui::Console& console) {
    // "03-15-2024" gives "03-15-" and "24", so "03-15-24"; the cuts depend on that fixed layout.
    const std::string today = console.DateText();
    return today.substr(0, 6) + today.substr(8, 2);
}

void SendLine(ui::Toolkit& ui, const std::string& line) { ui::SendToPrinter(ui, line + "\r\n"); }

void DrawPicture(ui::Toolkit& ui, const std::array<std::string, 4>& owner, const std::string& date,
                 const std::string& info, const ChequeWords& words) {
    ui::Console& console = ui.console;
    console.Color(ui.colours.highlight, ui.colours.menuBackground);
    console.PrintAt(kTop, kLeft, std::string(kRight - kLeft, '\xdf'));
    console.PrintAt(kBottom, kLeft, std::string(kRight - kLeft, '\xdc'));
    // The sides come after the two bars, which stop at column 77, and so own the corner cells in
    // columns 3 and 78.
    for (int row = kTop; row <= kBottom; ++row) {
        console.PrintAt(row, kLeft, "\xde");
        console.PrintAt(row, kRight, "\xdd");
    }
    for (int row = kTop + 1; row < kBottom; ++row) console.PrintAt(row, kLeft + 1, std::string(kRight - kLeft - 1, ' '));

    for (int i = 0; i < 4; ++i) console.PrintAt(6 + i, 10, owner[static_cast<std::size_t>(i)]);
    // Date and number end together at column 74: eight characters from 67, four from 71.
    console.PrintAt(6, 67, date);
    console.PrintAt(7, 71, info);
    console.PrintAt(9, 58, "$ " + words.starredFigure);
    // Two lines of words fit here, in rows 11 and 12, before the payee block starts in row 13.
    int row = kWordsRow;
    for (const auto& line : AmountLines(words, kScreenAmount)) console.PrintAt(row++, kWordsColumn, line);
    console.PrintAt(13, 5, " TO THE  ");
    console.PrintAt(14, 5, "ORDER OF ");
    console.PrintAt(16, 45, std::string(32, '\xc4'));
}

void ErasePicture(ui::Toolkit& ui) {
    ui::OrdinaryColours(ui);
    // 77 blanks from column 3 reach column 79, one past the frame's right side.
    for (int row = kBottom; row >= kTop; --row) ui.console.PrintAt(row, kLeft, std::string(77, ' '));
}

void PayeeColours(ui::Toolkit& ui) { ui.console.Color(ui.colours.menuBackground, ui.colours.highlight); }

// The payee lines as the paper takes them: the 28 cells and the one after them.
void Print(ui::Toolkit& ui, const std::string& info, const std::string& date, const std::string& amountText,
           const ChequeWords& words) {
    // The typed payee lines are held nowhere but on the screen, so this must run before
    // ErasePicture.
    ChequeForm form{info, date, amountText, {}};
    for (int i = 0; i < 4; ++i)
        form.payees[static_cast<std::size_t>(i)] =
            Shown(ui.console.TextAt(kFirstPayeeRow + i, kPayeeColumn, kPayeeWidth + 1), kPayeeWidth + 1);
    for (const auto& line : ChequeLines(form, words)) SendLine(ui, line);
}

// Whatever ends the cheque, a later printer failure is no longer the cheque's.
class ChequePrinting {
public:
    // Tying the flag to an object's lifetime clears it on an exception too. Copying is ruled out
    // because a copy's destructor would clear the flag while the cheque is still printing.
    explicit ChequePrinting(common::ProgramState& state) : state_(state) { state_.chequePrinting = true; }
    ~ChequePrinting() { state_.chequePrinting = false; }
    ChequePrinting(const ChequePrinting&) = delete;
    ChequePrinting& operator=(const ChequePrinting&) = delete;

private:
    common::ProgramState& state_;
};

}  // namespace

bool PrintCheque(common::ProgramState& state, const std::string& memo, double amount, const std::string& info,
                 const std::string& ownerName, const std::string& ownerAddress, const std::string& ownerCity,
                 const std::string& ownerState) {
    ui::Toolkit& ui = state.ui;
    const std::string amountText = ui::FormatAmount(amount);
    // The words are made from the formatted text, not from the number, so words and figures start
    // from the same rounding.
    const ChequeWords words = AmountInWords(amountText);
    const std::string date = ChequeDate(ui.console);
    const std::string number = Shown(info, 4);
    DrawPicture(ui, {Shown(ownerName, 24), Shown(ownerAddress, 24), Shown(ownerCity, 24), Shown(ownerState, 24)},
                date, number, words);

    PayeeColours(ui);
    // The memo is only a first suggestion for the payee; all four lines can be overwritten before
    // printing.
    ui.console.PrintAt(kFirstPayeeRow, kPayeeColumn, Shown(memo, kPayeeWidth));
    for (int row = kFirstPayeeRow + 1; row <= kLastPayeeRow; ++row)
        ui.console.PrintAt(row, kPayeeColumn, std::string(kPayeeWidth, ' '));

    bool printed = false;
    try {
        int row = kFirstPayeeRow;
        for (;;) {
            PayeeColours(ui);
            const std::string key = ui::EditField(ui, row, kPayeeColumn, kPayeeWidth, kHelpTopic);
            if (key == keys::Esc) break;
            if (key == keys::F9) {
                // An exception from the printer skips the next line, so `printed` is true only
                // when every line was sent.
                Print(ui, number, date, amountText, words);
                printed = true;
                break;
            }
            // The four lines form a ring: Down in row 16 goes to 13, Up in row 13 goes to 16.
            if (key == keys::Down || key == keys::Enter) row = row == kLastPayeeRow ? kFirstPayeeRow : row + 1;
            else if (key == keys::Up) row = row == kFirstPayeeRow ? kLastPayeeRow : row - 1;
        }
    } catch (const shell::PrintingGivenUp&) {
        // The picture must go on this way out as well, since the rethrow skips the erase below.
        ErasePicture(ui);
        throw;
    }
    ErasePicture(ui);
    return printed;
}

std::string OfferCheque(common::ProgramState& state, const std::string& memo, const std::string& amountText,
                        const std::string& info) {
    ui::Toolkit& ui = state.ui;
    // Makes sure the flag is down on the early returns, where no ChequePrinting object exists to
    // clear it.
    state.chequePrinting = false;
    const double amount = ui::ReadNumber(amountText);
    // No cheque can be written for these; the register does not record them.
    if (!(amount > 0 && amount < kTooLarge)) return {};
    if (!ui::Confirm(ui, "Print Check?", "YES")) return {};
    std::string where;
    try {
        // Declared before the job and therefore destroyed after it: the flag is still up while a
        // job left unfinished is being closed.
        ChequePrinting printing(state);
        // A printer that is not ready says so before the picture is drawn.
        ui::PrintJob job(ui);
        ui::SendToPrinter(ui, " ");
        ui.hints.f9 = "READY";
        ui::ShowHints(ui);
        ui.console.Locate(5, 1);
        // Esc in the payee lines ends the job unfinished: only the spool has the blank.
        if (PrintCheque(state, memo, amount, info, state.ownerName, state.ownerAddress, state.ownerCity,
                        state.ownerState))
            where = job.Finish();
    } catch (const shell::PrintingGivenUp&) {
        // Given up at the printer question: the recording goes on after the cheque.
    }
    // Reached after a finished, an abandoned and a given-up cheque alike; `where` is still empty
    // in the last two cases.
    common::DrawMessagePanel(state);
    return where;
}

}  // namespace bills
