/*
 * Keeps a month's bill reminders in two shapes, fixed-length records in a file and text lines in
 * the list window, and converts between them. Load fills the list from the file, RunEditor edits
 * one reminder in the form, and Record puts the form back into the list only. The file is written
 * later, by Leave or Delete through StoreList, so remindersChanged marks the time when the list is
 * ahead of the file. Loading and storing also refresh state.reminderPayments. At start-up the same
 * Load shows just the bills that are due and no editor follows.
 */
#include "bills/payment_reminders.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/entry_points.h"
#include "common/screen_frame.h"
#include "help/show_help.h"
#include "store/catalogue_list.h"
#include "store/change_journal.h"
#include "store/counted_file.h"
#include "store/data_paths.h"
#include "store/fields.h"
#include "store/sort_lines.h"
#include "transactions/register.h"
#include "ui/edit_field.h"
#include "ui/format_amount.h"
#include "ui/keys.h"
#include "ui/list_window.h"
#include "ui/number_text.h"
#include "ui/pause.h"
#include "ui/prompts.h"
#include "ui/text.h"


namespace bills {

namespace {

namespace keys = ui::keys;

constexpr int kHelpTopic = 7;
constexpr int kLabelColumn = 41;
constexpr int kValueColumn = 54;
constexpr int kAttentionHertz = 1397;
constexpr int kRefusalHertz = 349;
constexpr double kTicksPerSecond = 18.2;
constexpr const char* kReminderFile = "REMIND.DAT";
constexpr const char* kHeading =
    "Payment Reminders      Date Due      Days Notice    Code     Payment    Paid   ";
constexpr const char* kDueTitle = "The following Bills need to be Paid";
constexpr const char* kListFull = "Month holds over 380: cannot record";

struct FormRow {
    int row;
    const char* label;
    int width;  // of the field being edited
};
enum FieldIndex { kDescription, kDueDay, kNotice, kCode, kPayment, kPaid, kFieldCount };
constexpr std::array<FormRow, kFieldCount> kRows = {{
    {19, "Description: ", 24},
    {20, "Date Due   : ", 2},
    {21, "Days Notice: ", 2},
    {22, "Code (opt) : ", 2},
    {23, "Amt (opt)  : ", 11},
    {24, "Paid       : ", 1},
}};
// Two cells more than can be typed. StepCatalogue uses the same width for the catalogue text, so
// both end at column 79.
constexpr int kDescriptionDrawn = 26;

// StartUp lists the due bills under a title, for reading; Screen lists every reminder and leads to
// the editor.
enum class Form { StartUp, Screen };
// Left means the visit is over; Reload means the file was changed under the list, which must be
// loaded again before further editing.
enum class EditorEnd { Left, Reload };

// One visit of the reminder screen: the form values and what is not yet in the file.
struct Editor {
    explicit Editor(common::ProgramState& programState) : state(programState) {}
    common::ProgramState& state;
    std::array<std::string, kFieldCount> values;
    // Set by Record and cleared by StoreList once the file holds the list.
    bool remindersChanged = false;
    bool deleteRequest = false;
    // Counted from 1 in the list; it counts only in Change mode, and a sort of the list makes it
    // stale.
    int selectedLine = 0;
    // Index into kRows and values, not a screen row.
    int field = kDescription;
};

std::string ReminderPath(const common::ProgramState& state) {
    return store::MonthFile(state.dataDirectory, state.viewMonthCode, kReminderFile);
}

int Today(common::ProgramState& state) {
    // The day of the month is cut from MM-DD-YYYY: "03-15-2024" gives 15.
    return static_cast<int>(ui::ReadNumber(state.ui.console.DateText().substr(3, 2)));
}

// A small "p" typed in the form counts as paid too.
bool IsPaidFlag(const std::string& flag) { return ui::UpperCased(flag) == "P"; }

void Refuse(ui::Toolkit& ui, const std::string& message) {
    ui.console.Tone(kRefusalHertz, 0.7);
    ui::ShowRefusal(ui, message);
}

void SetReminderPayments(common::ProgramState& state, const std::vector<std::string>& records) {
    common::ReminderPayments& bills = state.reminderPayments;
    // Rebuilt from nothing each time and in record order, so entry 0 is the file's first record.
    // It takes all records, also those the start-up list leaves out.
    bills.entries.clear();
    bills.monthCode = state.viewMonthCode;
    for (const std::string& bytes : records) {
        const store::ReminderRecord record = store::ReminderRecord::Decode(bytes);
        bills.entries.push_back({record.description, record.accountCode, record.payment, IsPaidFlag(record.paid)});
    }
}

// The records the list stands for: a line as it was loaded keeps its record's very bytes.
std::vector<std::string> RecordsOfList(const ui::ListBuffer& list) {
    // Each origin is given out once. Two reminders with the same text then get their own two
    // records back instead of the first one twice.
    std::vector<bool> used(list.origins.size(), false);
    std::vector<std::string> records;
    for (int k = 1; k <= list.count; ++k) {
        const std::string& line = list.Line(k);
        std::string record;
        for (std::size_t i = 0; i < list.origins.size(); ++i) {
            // Matched by text and not by position, because sorting moves the lines.
            if (!used[i] && list.origins[i].first == line) {
                used[i] = true;
                record = list.origins[i].second;
                break;
            }
        }
        // No origin has this text, so the line was added or altered and its record is built from
        // its columns.
        if (record.empty()) record = ReminderFromLine(line).Encode();
        records.push_back(std::move(record));
    }
    return records;
}

// The whole list into the file in list order, in one replacement; the bills follow it.
void StoreList(Editor& ed) {
    ui::ListBuffer& list = ed.state.ui.list;
    const std::vector<std::string> records = RecordsOfList(list);
    // Replaces the whole file, so the list must be complete: records that did not fit in the list
    // would be lost.
    store::CountedFile(ReminderPath(ed.state), store::ReminderRecord::kLength).Rewrite(records);
    // The lines and the bytes just written become the new origins, so that a second store in the
    // same visit again finds unchanged lines.
    list.origins.clear();
    for (int k = 1; k <= list.count; ++k) list.origins.emplace_back(list.Line(k), records[static_cast<std::size_t>(k - 1)]);
    SetReminderPayments(ed.state, records);
    // Comes last: if the rewrite throws, the list still counts as not stored.
    ed.remindersChanged = false;
}

void WriteHeading(common::ProgramState& state) {
    ui::OrdinaryColours(state.ui);
    state.ui.console.PrintAt(2, 2, kHeading);
}

// Loading, both forms; false when there is nothing to edit (start-up, or no data file).
bool Load(Editor& ed, Form form) {
    common::ProgramState& state = ed.state;
    ui::Toolkit& ui = state.ui;
    if (!state.dataPresent) {
        common::ShowHelpTopic(state, help::kNoDataFileTopic);
        return false;
    }
    store::LoadCatalogueList(ui, state.catalogue, state.dataDirectory);
    state.entryMode = common::EntryMode::New;
    common::ClearListWindow(state);
    state.screenKind = common::ScreenKind::PaymentReminders;
    const std::string day = state.ui.console.DateText().substr(3, 2);
    // Due day and notice both start as today's day. On the 15th that is 15 and 15, a reminder due
    // from the start of the month, as 15 - 15 = 0.
    ed.values = {std::string(24, ' '), day, day, "  ", "", " "};

    std::vector<std::string> records;
    {
        store::CountedFile file(ReminderPath(state), store::ReminderRecord::kLength, store::Access::Read);
        records = file.Items();
    }
    // Done before any filtering below, so the payments cover the whole month in both forms.
    SetReminderPayments(state, records);

    ui::ListBuffer& list = ui.list;
    const int today = Today(state);
    int lines = form == Form::StartUp ? 2 : 0;
    int due = 0;
    for (const std::string& bytes : records) {
        const store::ReminderRecord record = store::ReminderRecord::Decode(bytes);
        if (form == Form::StartUp && !IsDue(record, today)) continue;
        if (lines == ui::ListBuffer::kSize) {
            list.incomplete = true;  // the rest is not shown and must not be written back
            break;
        }
        std::string line = ReminderLine(record, state.viewMonthCode, form == Form::Screen);
        // Origins are kept for the editable form alone; the start-up list is not written back.
        if (form == Form::Screen) list.origins.emplace_back(line, bytes);
        list.Line(++lines) = std::move(line);
        ++due;
    }
    if (form == Form::StartUp) {
        if (due == 0) {
            common::ClearListWindow(state);
            return false;
        }
        list.Line(1) = kDueTitle;
        list.Line(2).clear();
    }
    // With three bills due at start-up this is 5: title, blank line and three bills.
    list.count = lines;
    WriteHeading(state);
    ui::ShowList(ui);
    if (form == Form::StartUp) {
        ui.console.Tone(kAttentionHertz, 0.9);
        // One tone has sounded already, so counting from 2 gives one tone for each listed bill:
        // three bills, three tones.
        for (int bill = 2; bill <= due; ++bill) {
            ui.console.Tone(kAttentionHertz, 0.9);
            // 0.9 of a clock tick, about 0.05 seconds.
            ui::Pause(ui, 0.9 / kTicksPerSecond);
        }
        return false;
    }
    return true;
}

void LoadForm(Editor& ed, int selectedLine) {
    std::string line = ed.state.ui.list.Line(selectedLine);
    // An unpaid line is 68 characters long. Without the padding, substr at 72 would throw
    // std::out_of_range.
    line.resize(76, ' ');
    ed.selectedLine = selectedLine;
    // The offsets are those ReminderLine lays down with a three-letter month code: description at
    // 0, due day at 29, notice at 46, code at 54, payment at 57, paid mark at 72.
    ed.values = {line.substr(0, 24), line.substr(29, 2), line.substr(46, 2),
                 line.substr(54, 2), line.substr(57, 11), line.substr(72, 1)};
}

void DrawForm(Editor& ed) {
    ui::Toolkit& ui = ed.state.ui;
    // Paints over whatever was typed with ed.values. Since Record reads the screen, a redraw
    // throws away typing that was not recorded.
    for (int i = 0; i < kFieldCount; ++i) {
        const FormRow& row = kRows[static_cast<std::size_t>(i)];
        ui::OrdinaryColours(ui);
        ui.console.PrintAt(row.row, kLabelColumn, row.label);
        ui::ReverseColours(ui);
        const int drawn = i == kDescription ? kDescriptionDrawn : row.width;
        ui.console.PrintAt(row.row, kValueColumn, store::TextField(ed.values[static_cast<std::size_t>(i)], drawn));
    }
    ui::OrdinaryColours(ui);
}

// Ins: the next catalogue item, passing over the register account's.
void StepCatalogue(common::ProgramState& state, const std::string& registerCode) {
    ui::Toolkit& ui = state.ui;
    store::CatalogueList& catalogue = state.catalogue;
    if (catalogue.count == 0) store::LoadCatalogueList(ui, catalogue, state.dataDirectory);
    const int count = static_cast<int>(catalogue.entries.size());
    if (count == 0) {
        ui.console.Tone(kRefusalHertz, 0.7);
        return;
    }
    // Positions run from 1 to count and wrap. With five entries, 2 gives 3, 5 gives 1, and a pick
    // outside the range, such as 0, also gives 1.
    auto next = [count](int position) { return position >= count || position < 1 ? 1 : position + 1; };
    int position = next(catalogue.pick);
    // Skipped only when there is another entry to move on to; a lone entry is offered even if it
    // is the register's.
    if (count > 1 && !registerCode.empty() && catalogue.Entry(position).substr(0, 2) == registerCode)
        position = next(position);
    catalogue.pick = position;
    // Code and name are both shown, but Record reads just the first two cells of this row as the
    // code.
    const std::string text = ui::Trimmed(catalogue.Entry(position)).substr(0, kDescriptionDrawn);
    ui::ReverseColours(ui);
    ui.console.PrintAt(kRows[kCode].row, kValueColumn, text);
    ui::OrdinaryColours(ui);
    // Goes on from where the text ended and blanks the rest of the 26 cells, so a longer name
    // shown before leaves no tail. The count cannot go below zero, as the text was cut to 26.
    ui.console.Print(std::string(kDescriptionDrawn - text.size(), ' '));
}

// F9 confirmed: the form from the screen into the list; false when it was not taken.
bool Record(Editor& ed) {
    common::ProgramState& state = ed.state;
    ui::Toolkit& ui = state.ui;
    const ui::Console& console = ui.console;
    const bool change = state.entryMode == common::EntryMode::Change;
    const std::string description = console.TextAt(19, kValueColumn, 24);
    const std::string code = ui::UpperCased(console.TextAt(22, kValueColumn, 2));
    const std::string paid = console.TextAt(24, kValueColumn, 1);
    // Reads the two-cell field and the cell after it; the same is done for the notice. The line
    // built below allows for the extra cell.
    const std::string dueDay = console.TextAt(20, kValueColumn, 3);
    const std::string notice = console.TextAt(21, kValueColumn, 3);
    const std::optional<double> amount = ui::ReadAmount(console.TextAt(23, kValueColumn, 11));
    const std::string payment = ui::FormatAmount(amount.value_or(0));

    // A form without a due day is turned down without a message and stays as typed.
    if (ui::Trimmed(dueDay).empty()) return false;
    if (ui::ReadNumber(dueDay) > 31 || ui::ReadNumber(notice) > 31) {
        Refuse(ui, "INVALID DATE");
        return false;
    }
    // A longer amount would push the paid mark out of its column; a field that holds more
    // than one amount is not recorded as a part of it.
    if (!amount || payment.size() > 11) {
        Refuse(ui, "INVALID AMOUNT");
        return false;
    }
    ui::ListBuffer& list = ui.list;
    // Nothing may be recorded into an incomplete list, not even a change, because storing it would
    // drop the records it lacks. A list that is merely full still takes a change, which needs no
    // new line.
    if (list.incomplete || (!change && list.count >= ui::ListBuffer::kSize)) {
        Refuse(ui, kListFull);
        return false;
    }

    // Must give the same columns as ReminderLine: 3 + 14 here equals 2 + 15 there, and 3 + 5
    // equals 2 + 6, the third cell read standing in for one blank.
    std::string line = description + " " + state.viewMonthCode + " " + dueDay + std::string(14, ' ') + notice +
                       std::string(5, ' ') + code + " " + payment + std::string(4, ' ') +
                       (IsPaidFlag(paid) ? "Paid" : "");
    if (change && ed.selectedLine >= 1 && ed.selectedLine <= list.count) list.Line(ed.selectedLine) = line;
    else list.Line(++list.count) = line;

    ed.remindersChanged = true;
    // Sorting may move the line just recorded, so the selection no longer holds and the mode goes
    // back to New below.
    store::SortLines(store::SortMode::Bills, list, list.count);
    ui::ShowList(ui);
    state.entryMode = common::EntryMode::New;
    ed.deleteRequest = false;
    ed.values = {"", "", "", "", "", " "};
    return true;
}

// F5 confirmed: the selected reminder out of the file, which then is the list.
void Delete(Editor& ed) {
    common::ProgramState& state = ed.state;
    // Opened before the list is stored, so that the store and the removal belong to one change.
    store::ChangeScope change(state.dataDirectory);
    if (ed.remindersChanged) StoreList(ed);
    store::CountedFile(ReminderPath(state), store::ReminderRecord::kLength).Remove(ed.selectedLine);
}

void Leave(Editor& ed) {
    common::ProgramState& state = ed.state;
    // An incomplete list is left unwritten, and the file keeps all its records.
    if (ed.remindersChanged && !state.ui.list.incomplete) {
        store::ChangeScope change(state.dataDirectory);
        StoreList(ed);
    }
    common::DrawMessagePanel(state);
    ui::ShowList(state.ui);
}

void LeaveOnKey(Editor& ed, const std::string& key) {
    // Stores first and hands the key on afterwards, so a failed store does not also leave a menu
    // key waiting.
    Leave(ed);
    ed.state.lastKey = key;
    ed.state.keyPending = true;
}

EditorEnd RunEditor(Editor& ed) {
    common::ProgramState& state = ed.state;
    ui::Toolkit& ui = state.ui;
    // The register account last opened is no account to pay a bill to.
    const std::string& registerCode = state.registerCode;
    // The outer loop redraws list and form and returns to the first field. The inner loop handles
    // keys without redrawing, which keeps what was typed in the other fields on the screen.
    for (;;) {
        ui::ShowList(ui);
        DrawForm(ed);
        ed.field = kDescription;
        bool redraw = false;
        while (!redraw) {
            ed.deleteRequest = false;
            const bool change = state.entryMode == common::EntryMode::Change;
            ui.hints = {"EDIT", change ? "DELETE" : "", change ? "MODIFY" : "RECORD"};
            ui::ShowHints(ui);
            const FormRow& row = kRows[static_cast<std::size_t>(ed.field)];
            ui::ReverseColours(ui);
            const ui::FieldRule rule = ed.field == kPayment ? ui::FieldRule::Amount : ui::FieldRule::Overwrite;
            const std::string key = ui::EditField(ui, row.row, kValueColumn, row.width, kHelpTopic, rule);
            ui::OrdinaryColours(ui);
            // Esc drops the form as it stands, but reminders already recorded in the list are
            // still stored by Leave.
            if (key == keys::Esc) {
                Leave(ed);
                return EditorEnd::Left;
            }
            // Cleared after the next key and not before it, so that a refusal stays readable while
            // the user decides.
            ui::ClearRefusal(ui);

            // Works from any field; the catalogue item always lands in the code row.
            if (key == keys::Ins) {
                StepCatalogue(state, registerCode);
            } else if (key == keys::F9 || (key == keys::F5 && change)) {
                ed.deleteRequest = key == keys::F5;
                const char* question = ed.deleteRequest ? "DELETE Bill Reminder?"
                                       : change         ? "MODIFY Bill Reminder?"
                                                        : "RECORD Bill Reminder?";
                // Saying no returns to the same field with the typed form untouched.
                if (!ui::Confirm(ui, question, "YES")) continue;
                if (ed.deleteRequest) {
                    Delete(ed);
                    return EditorEnd::Reload;
                }
                // A refused form gives false, so it stays on the screen to be corrected.
                redraw = Record(ed);
            } else if (key == keys::Down || key == keys::Enter) {
                ed.field = (ed.field + 1) % kFieldCount;
            } else if (key == keys::Up) {
                // Adding kFieldCount first keeps the remainder from going negative: from field 0,
                // (0 + 6 - 1) % 6 is 5, the paid mark.
                ed.field = (ed.field + kFieldCount - 1) % kFieldCount;
            } else if (key == keys::F1) {
                int line = 0;
                const bool empty = ui.list.count == 0;
                if (transactions::SelectLine(state, line)) {
                    LoadForm(ed, line);
                    redraw = true;
                } else if (state.keyPending) {
                    // An Alt key in the selection leaves here too, so the main loop opens its menu.
                    LeaveOnKey(ed, state.lastKey);
                    return EditorEnd::Left;
                } else {
                    redraw = !empty;
                }
            } else if (key == keys::PgUp || key == keys::PgDn || key == keys::Home || key == keys::End) {
                ui::ShowList(ui, key);
            } else if (keys::IsMenuKey(key)) {
                LeaveOnKey(ed, key);
                return EditorEnd::Left;
            }
        }
    }
}

// The screen form; with a line already chosen from the menu bar the editor starts on it.
void ScreenForm(common::ProgramState& state, int chosenLine) {
    // A chosen line skips loading on the first pass, since the list it was chosen from is still in
    // memory. Every later pass follows a deletion and has to load.
    for (bool reload = chosenLine == 0;; reload = true) {
        // A fresh Editor for each pass, so no selection or unsaved mark outlives a deletion.
        Editor ed(state);
        if (reload) {
            if (!Load(ed, Form::Screen)) return;
        } else {
            if (state.catalogue.count == 0) store::LoadCatalogueList(state.ui, state.catalogue, state.dataDirectory);
            LoadForm(ed, chosenLine);
            // Makes F9 replace the chosen line instead of adding another, and lets F5 delete it.
            state.entryMode = common::EntryMode::Change;
        }
        if (RunEditor(ed) == EditorEnd::Left) return;
        common::DrawMessagePanel(state);
    }
}

}  // namespace

std::string ReminderLine(const store::ReminderRecord& record, const std::string& monthCode, bool withPaid) {
    // With a three-letter month code the widths add up to 24+1+3+1+2+15+2+6+2+1+11 = 68. LoadForm,
    // ReminderFromLine and Record rely on these columns, so a change here has to be made in all of
    // them.
    std::string line = store::TextField(record.description, 24) + " " + monthCode + " " +
                       store::TextField(record.dueDay, 2) + std::string(15, ' ') +
                       store::TextField(record.noticeDays, 2) + std::string(6, ' ') +
                       store::TextField(record.accountCode, 2) + " " + ui::FitAmount(record.payment, 11);
    if (withPaid) line += std::string(4, ' ') + (IsPaidFlag(record.paid) ? "Paid" : "");
    return line;
}

store::ReminderRecord ReminderFromLine(const std::string& text) {
    std::string line = text;
    line.resize(76, ' ');
    // The month code at 25 is passed over: the month is settled by the file the record goes to.
    return {line.substr(0, 24), line.substr(29, 2), line.substr(46, 2), ui::ReadNumber(line.substr(57, 11)),
            line.substr(54, 2), line[72] == 'P' ? "P" : " "};
}

bool IsDue(const store::ReminderRecord& record, int today) {
    // Due on the 20th with 5 days' notice: listed from the 15th on, and still after the 20th until
    // paid. Due on the 3rd with 5 days gives -2, so it shows from the 1st; the notice does not
    // reach back into the month before.
    return !IsPaidFlag(record.paid) && today >= ui::ReadNumber(record.dueDay) - ui::ReadNumber(record.noticeDays);
}

}  // namespace bills

namespace common {

void ListDueBills(ProgramState& state) {
    bills::Editor ed(state);
    // The result can be ignored, as the start-up form returns false on every path.
    bills::Load(ed, bills::Form::StartUp);
}

void PaymentReminders(ProgramState& state) { bills::ScreenForm(state, 0); }

void EditReminder(ProgramState& state, int selectedLine) {
    // Also keeps 0 away from ScreenForm, where it means that no line was chosen.
    if (selectedLine < 1 || selectedLine > state.ui.list.count) return;
    bills::ScreenForm(state, selectedLine);
}

}  // namespace common
