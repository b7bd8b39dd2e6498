/*
 * Splits one payment or receipt over up to five accounts and records the parts together.
 * GroupEntry runs the key loop over a panel of code and amount fields whose text lives on the
 * screen; after a key other than Esc or F9, TakeLines reads the whole panel back into GroupLines
 * and works out what is allocated. F9 goes through the balance test and the question to
 * RecordGroup, which looks up the marked lines before posting them inside one RegisterChange. Esc
 * returns to the form as it was typed, through reg.form.
 */
#include <array>
#include <optional>

#include "common/screen_frame.h"
#include "store/account_store.h"
#include "store/catalogue_list.h"
#include "transactions/register.h"
#include "ui/edit_field.h"
#include "ui/format_amount.h"
#include "ui/keys.h"
#include "ui/list_window.h"
#include "ui/number_text.h"
#include "ui/prompts.h"
#include "ui/text.h"

namespace transactions {

namespace {

namespace keys = ui::keys;
constexpr int kHelpTopic = 4;
constexpr int kLines = 5;
// These columns must agree with the text DrawPanel prints: 41 plus the 7 characters of "Code : "
// gives 48, and 48 plus 2 blanks and the 18 characters up to "Amt : " gives 68. TakeLines reads
// the fields at these places.
constexpr int kCodeColumn = 48;
constexpr int kAmountColumn = 68;

// The group lines as last taken from the screen.
struct GroupLines {
    std::array<std::string, kLines> codes;
    std::array<double, kLines> amounts{};
    // False for a blank, unknown or "GO" code; the line's amount then counts neither in allocated
    // nor in the posting.
    std::array<bool, kLines> valid{};
    double allocated = 0;  // the amounts of the lines with a valid code
};

void DrawPanel(Register& reg) {
    ui::Toolkit& ui = reg.state.ui;
    for (int line = 1; line <= kLines; ++line) {
        const int row = 19 + line;
        ui::OrdinaryColours(ui);
        ui.console.PrintAt(row, 41, "Code : ");
        ui::ReverseColours(ui);
        ui.console.Print("  ");
        ui::OrdinaryColours(ui);
        ui.console.Print("            Amt : ");
        ui::ReverseColours(ui);
        ui.console.Print(std::string(11, ' '));
    }
    ui::OrdinaryColours(ui);
}

void DrawBalanceLine(Register& reg, const Entry& entry, const GroupLines& lines) {
    ui::OrdinaryColours(reg.state.ui);
    reg.state.ui.console.PrintAt(19, 41, entry.values.memo.substr(0, 20) + " Bal : " +
                                             ui::FormatAmount(entry.amount - lines.allocated));
}

// Takes the codes and amounts from the screen; an unknown or group code is refused and cleared.
void TakeLines(Register& reg, GroupLines& lines) {
    ui::Toolkit& ui = reg.state.ui;
    common::ProgramState& state = reg.state;
    if (state.catalogue.count == 0) store::LoadCatalogueList(ui, state.catalogue, state.dataDirectory);
    // Summed afresh because all the lines are read again on every call; adding to the old sum
    // would count them twice.
    lines.allocated = 0;
    for (int i = 0; i < kLines; ++i) {
        const int row = 20 + i;
        // An amount that is not one number alone is refused and cleared, as an unknown code is.
        const std::optional<double> amount = ui::ReadAmount(ui.console.TextAt(row, kAmountColumn, 11));
        if (!amount) {
            ui.console.Tone(349, 0.7);
            ui::ReverseColours(ui);
            ui.console.PrintAt(row, kAmountColumn, std::string(11, ' '));
            ui::OrdinaryColours(ui);
        }
        lines.amounts[static_cast<std::size_t>(i)] = amount.value_or(0);
        const std::string code = ui::UpperCased(ui.console.TextAt(row, kCodeColumn, 2));
        lines.codes[static_cast<std::size_t>(i)] = code;
        lines.valid[static_cast<std::size_t>(i)] = false;
        std::string found;
        if (code != "  ") {
            for (const std::string& item : state.catalogue.entries)
                if (item.substr(0, 2) == code && code != "GO") {
                    found = item;
                    break;
                }
            // A blank code also ends with nothing found but stays silent, since an unused line is
            // no mistake.
            if (found.empty()) ui.console.Tone(349, 0.7);
        }
        if (found.empty()) {
            ui::ReverseColours(ui);
            ui.console.PrintAt(row, kCodeColumn, "  ");
            ui::OrdinaryColours(ui);
            ui.console.Print(std::string(11, ' '));
        } else {
            ui::ReverseColours(ui);
            // The item starts with its two-character code, so the name shown here still yields the
            // same code when the next pass reads two characters at this column.
            ui.console.PrintAt(row, kCodeColumn, ui::Trimmed(found).substr(0, 13));
            ui::OrdinaryColours(ui);
            lines.valid[static_cast<std::size_t>(i)] = true;
            lines.allocated += lines.amounts[static_cast<std::size_t>(i)];
        }
    }
}

// Checks every line before any is posted; true when the whole group was recorded.
bool RecordGroup(Register& reg, const Entry& entry, const GroupLines& lines) {
    // Lines that are not valid are skipped; one failed lookup among the others refuses the whole
    // group while nothing has been posted yet.
    common::ProgramState& state = reg.state;
    std::vector<Entry> entries;
    for (int i = 0; i < kLines; ++i) {
        if (!lines.valid[static_cast<std::size_t>(i)]) continue;
        // Day, marks, info, memo and direction are shared by the whole group; the other account
        // and the amount are the line's own.
        Entry line = entry;
        line.values.otherCode = lines.codes[static_cast<std::size_t>(i)];
        line.amount = lines.amounts[static_cast<std::size_t>(i)];
        std::string key = line.values.otherCode;
        int count = 0;
        int status = 0;
        store::AccountStore(state.ui, store::StoreMode::Find, key, state.accounts, count, status,
                            state.dataDirectory, state.viewMonthCode);
        line.otherKind = status == store::kStoreDone ? state.accounts.accountCodes[1] : std::string{};
        if (status != store::kStoreDone || (line.otherKind == "INC" && line.values.direction == Direction::To)) {
            ui::ShowRefusal(reg.state.ui, "INVALID TRANSACTION");
            return false;
        }
        entries.push_back(line);
    }
    // Room is asked for the whole group at once, so it cannot run out of list lines halfway
    // through.
    if (const std::string refusal = ListRefusal(reg, static_cast<int>(entries.size())); !refusal.empty()) {
        ui::ShowRefusal(reg.state.ui, refusal);
        return false;
    }
    {
        // The block ends the change before FinishRecording, so a failure to finish it is thrown
        // before a cheque is offered or the form is reset.
        RegisterChange change(reg);
        PostAndList(reg, entries);
    }
    // These values still carry the text of the total amount, so a cheque is offered once for the
    // whole group and not line by line.
    FinishRecording(reg, entry.values);
    return true;
}

}  // namespace

void GroupEntry(Register& reg, const Entry& entry) {
    ui::Toolkit& ui = reg.state.ui;
    // What was typed on the form stays there for Esc.
    reg.form = entry.values;
    common::DrawMessagePanel(reg.state);
    reg.groupMode = true;
    GroupLines lines;
    DrawPanel(reg);
    int line = 1;
    bool onAmount = false;

    for (;;) {
        ui.hints = {"", "", "RECORD"};
        ui::ShowHints(ui);
        DrawBalanceLine(reg, entry, lines);
        ui::ReverseColours(ui);
        const std::string key = onAmount ? ui::EditField(ui, 19 + line, kAmountColumn, 11, kHelpTopic,
                                                         ui::FieldRule::Amount)
                                         : ui::EditField(ui, 19 + line, kCodeColumn, 2, kHelpTopic);
        ui::OrdinaryColours(ui);
        ui::ClearRefusal(ui);

        if (key == keys::Down || key == keys::Enter) {
            ++line;
        } else if (key == keys::Up) {
            --line;
        } else if (key == keys::PgUp || key == keys::PgDn || key == keys::Home || key == keys::End) {
            ui::ShowList(ui, key);
        } else if (key == keys::Tab) {
            onAmount = !onAmount;
        } else if (key == keys::Esc) {
            common::DrawMessagePanel(reg.state);
            reg.groupMode = false;
            DrawForm(reg);
            return;
        } else if (key == keys::F9) {
            // A remainder of a cent or more is turned down: 100.00 with 60.00 and 39.50 allocated
            // leaves 0.50 and sounds the tone. Comparing with 0.01 instead of zero lets through
            // the tiny remainders that sums of doubles can leave.
            if (entry.amount - lines.allocated >= 0.01) {
                ui.console.Tone(349, 0.7);
                continue;
            }
            // After a refusal or a "no" the panel stays for correction; after success
            // FinishRecording has already reset and redrawn the form, so nothing is left to draw
            // here.
            if (ui::Confirm(ui, "RECORD Group Entry?", "YES") && RecordGroup(reg, entry, lines)) return;
            continue;
        }
        if (line < 1) line = kLines;
        if (line > kLines) line = 1;
        TakeLines(reg, lines);
    }
}

}  // namespace transactions
