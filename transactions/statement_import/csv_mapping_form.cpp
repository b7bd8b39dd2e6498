/*
 * Shows a CSV table's columns in the list window, with a form below for saying which column holds
 * what. The proposed mapping is printed into the fields, the user edits them in place, and on F9
 * ReadForm reads the values back from the screen. They are then checked and tried on the table.
 * The caller's mapping changes only if that trial yields lines; after a refusal the user stays in
 * the form.
 */
#include <array>

#include "common/screen_frame.h"
#include "transactions/statement_import/csv_mappings.h"
#include "transactions/statement_import/import_screens.h"
#include "transactions/statement_import/statement_fields.h"
#include "ui/edit_field.h"
#include "ui/keys.h"
#include "ui/list_window.h"
#include "ui/number_text.h"
#include "ui/prompts.h"
#include "ui/text.h"

namespace statement_import {

namespace {

namespace keys = ui::keys;

// Screen place of one field: the label starts at labelColumn, the input at column. The width
// serves for drawing, editing and, in the column fields, reading back.
struct MappingField {
    const char* label;
    int row;
    int labelColumn;
    int column;
    int width;
};
// In the order Enter goes through them.
constexpr std::array<MappingField, 7> kFields = {{
    {" Date column   : ", 19, 40, 57, 2},
    {"  Order   : ", 19, 59, 71, 3},
    {" Amount column : ", 20, 40, 57, 2},
    {"  Decimal : ", 20, 59, 71, 1},
    {" Debit column  : ", 21, 40, 57, 2},
    {"  Credit  : ", 21, 59, 71, 2},
    {" Memo column   : ", 22, 40, 57, 2},
}};
// The values index kFields, so both must keep the same order.
enum FieldIndex { kDate, kOrder, kAmount, kDecimal, kDebit, kCredit, kMemo };

// Fills the two places of a column field: 7 becomes "7 " and 12 stays "12".
std::string ColumnText(int column) { return std::to_string(column) + (column < 10 ? " " : ""); }

std::string FieldText(const CsvMapping& mapping, int field) {
    switch (field) {
    case kDate: return ColumnText(mapping.dateColumn);
    case kOrder: return OrderWord(mapping.order);
    case kAmount: return ColumnText(mapping.amountColumn);
    case kDecimal: return std::string(1, mapping.decimalMark);
    case kDebit: return ColumnText(mapping.debitColumn);
    case kCredit: return ColumnText(mapping.creditColumn);
    default: return ColumnText(mapping.memoColumn);
    }
}

// A cell as the list window can show it, `width` wide.
std::string Shown(const std::string& cell, std::size_t width) {
    // The cut and the padding give each cell the same length, which keeps the columns of the list
    // aligned.
    std::string text = MemoText(cell).substr(0, width);
    text.resize(width, ' ');
    return text;
}

// One list line a column: its number, its heading and what the first two lines hold there.
std::vector<std::string> ColumnLines(const CsvTable& table) {
    const int heading = HeadingRow(table);
    std::vector<const std::vector<std::string>*> samples;
    // HeadingRow gives -1 when it finds no heading, and the samples then start at row 0.
    for (std::size_t r = static_cast<std::size_t>(heading + 1); r < table.rows.size() && samples.size() < 2; ++r) {
        const auto& row = table.rows[r];
        // A row with no cells, or with a single empty one, is passed over as a blank line; two
        // empty cells still count as a row.
        if (row.size() > 1 || (!row.empty() && !row[0].empty())) samples.push_back(&row);
    }
    std::size_t width = 0;
    // The longest row sets the number of columns, so a column missing from the heading or the
    // samples is still listed, with blanks.
    for (const auto& row : table.rows) width = std::max(width, row.size());
    std::vector<std::string> lines;
    auto cell = [](const std::vector<std::string>* row, std::size_t c) {
        return row != nullptr && c < row->size() ? (*row)[c] : std::string{};
    };
    for (std::size_t c = 0; c < width; ++c) {
        std::string number = std::to_string(c + 1);
        // Right-aligns the number in three places: "7" gets two spaces, "12" one. The min keeps
        // the unsigned subtraction from wrapping when a number has more than three digits.
        number.insert(0, 3 - std::min<std::size_t>(3, number.size()), ' ');
        const auto* headings = heading >= 0 ? &table.rows[static_cast<std::size_t>(heading)] : nullptr;
        // Comes to 3 + 2 + 20 + 2 + 24 + 2 + 24 = 77 characters, within the 78 of the heading
        // line.
        lines.push_back(number + "  " + Shown(cell(headings, c), 20) + "  " +
                        Shown(cell(samples.empty() ? nullptr : samples[0], c), 24) + "  " +
                        Shown(cell(samples.size() < 2 ? nullptr : samples[1], c), 24));
    }
    return lines;
}

void DrawForm(common::ProgramState& state, const CsvTable& table, const CsvMapping& mapping) {
    ui::Toolkit& ui = state.ui;
    ui::Console& console = ui.console;
    common::ClearListWindow(state);
    ui::OrdinaryColours(ui);
    std::string heading = "Col Heading               First line                Second line";
    heading.resize(78, ' ');
    console.PrintAt(2, 2, heading);
    const std::vector<std::string> lines = ColumnLines(table);
    // Columns beyond the list buffer's size are not listed, though their numbers can still be
    // typed into the form.
    ui.list.count = std::min(static_cast<int>(lines.size()), ui::ListBuffer::kSize);
    for (int i = 1; i <= ui.list.count; ++i) ui.list.Line(i) = lines[static_cast<std::size_t>(i - 1)];
    ui::ShowList(ui);

    common::DrawMessagePanel(state);
    console.PrintAt(19, 2, "Which columns hold what?");
    console.PrintAt(20, 2, "Columns count from 1; 0 is none.");
    console.PrintAt(21, 2, "Signed amounts in one column, or");
    console.PrintAt(22, 2, "paid out (debit) and in (credit).");
    console.PrintAt(23, 2, "Order: DMY, MDY or YMD.");
    for (std::size_t f = 0; f < kFields.size(); ++f) {
        const MappingField& field = kFields[f];
        ui::OrdinaryColours(ui);
        console.PrintAt(field.row, field.labelColumn, field.label);
        ui::ReverseColours(ui);
        std::string text = FieldText(mapping, static_cast<int>(f));
        text.resize(static_cast<std::size_t>(field.width), ' ');
        console.PrintAt(field.row, field.column, text);
    }
    ui::OrdinaryColours(ui);
    ui.hints = {"", "", "READ"};
    ui::ShowHints(ui);
}

// A blank field means the same as 0, no column.
int ColumnAt(ui::Console& console, int field) {
    const MappingField& f = kFields.at(static_cast<std::size_t>(field));
    const std::string text = console.TextAt(f.row, f.column, f.width);
    return ui::Trimmed(text).empty() ? 0 : static_cast<int>(ui::ReadNumber(text));
}

// The mapping on the screen, or a refusal.
std::string ReadForm(ui::Console& console, const CsvTable& table, CsvMapping& mapping) {
    // Filled apart from the caller's mapping, so that a refusal at any step below leaves that one
    // as it was.
    CsvMapping typed;
    typed.dateColumn = ColumnAt(console, kDate);
    typed.amountColumn = ColumnAt(console, kAmount);
    typed.debitColumn = ColumnAt(console, kDebit);
    typed.creditColumn = ColumnAt(console, kCredit);
    typed.memoColumn = ColumnAt(console, kMemo);
    const auto order = OrderOfWord(console.TextAt(kFields[kOrder].row, kFields[kOrder].column, 3));
    if (!order) return "DATE ORDER: DMY, MDY OR YMD";
    typed.order = *order;
    typed.decimalMark = console.TextAt(kFields[kDecimal].row, kFields[kDecimal].column, 1).front();
    if (std::string refusal = MappingRefusal(typed, table); !refusal.empty()) return refusal;
    // A trial run over the whole table: a mapping can pass MappingRefusal and still yield no
    // lines. The reader's own fault is shown if it gives one, otherwise a general hint.
    if (const Statement read = ReadCsv(table, typed); read.lines.empty())
        return read.fault.empty() ? "NO LINES READ: CHECK THE COLUMNS" : ui::UpperCased(read.fault);
    mapping = typed;
    return {};
}

}  // namespace

// Returns true once F9 has put an accepted mapping in place. Esc and a menu key return false and
// leave the mapping untouched; the menu key is also kept in state as pending.
bool AskForMapping(common::ProgramState& state, const CsvTable& table, CsvMapping& mapping) {
    ui::Toolkit& ui = state.ui;
    DrawForm(state, table, mapping);
    int field = kDate;
    for (;;) {
        const MappingField& place = kFields.at(static_cast<std::size_t>(field));
        ui::ReverseColours(ui);
        std::string key;
        int listColumn = 0;
        ui::EditField(ui, place.row, place.column, place.width, key, listColumn, kHelpTopic);
        ui::OrdinaryColours(ui);
        // A refusal stays in sight while the user edits the next field and goes when that edit
        // ends, before its key is acted on.
        ui::ClearRefusal(ui);
        const int count = static_cast<int>(kFields.size());
        if (key == keys::Enter || key == keys::Down || key == keys::Tab) {
            field = (field + 1) % count;
        } else if (key == keys::Up) {
            // Adding count first keeps the result from going negative: Up from field 0 gives (0 +
            // 7 - 1) % 7 = 6, the memo column.
            field = (field + count - 1) % count;
        } else if (key == keys::PgUp || key == keys::PgDn || key == keys::Home || key == keys::End) {
            ui::ShowList(ui, key);
        } else if (key == keys::F9) {
            const std::string refusal = ReadForm(ui.console, table, mapping);
            if (refusal.empty()) return true;
            ui::ShowRefusal(ui, refusal);
        } else if (key == keys::Esc) {
            return false;
        } else if (keys::IsMenuKey(key)) {
            state.lastKey = key;
            state.keyPending = true;
            return false;
        }
    }
}

}  // namespace statement_import
