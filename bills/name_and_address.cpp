#include "bills/name_and_address.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/entry_points.h"
#include "common/screen_frame.h"
#include "store/change_journal.h"
#include "store/data_paths.h"
#include "store/fields.h"
#include "store/record_file.h"
#include "store/records.h"
#include "ui/edit_field.h"
#include "ui/keys.h"
#include "ui/prompts.h"

namespace bills {

namespace {

namespace keys = ui::keys;

constexpr int kHelpTopic = 8;
constexpr int kLabelColumn = 41;
constexpr int kValueColumn = 54;
constexpr int kFirstRow = 19;
constexpr int kLastRow = 22;
constexpr std::array<const char*, 4> kLabels = {"Name       : ", "Address    : ", "City       : ", "State      : "};

std::string OwnerFile(const common::ProgramState& state) {
    return store::DataFile(state.dataDirectory, "PERSON.DAT");
}

// The four values in record order.
std::array<std::string*, 4> OwnerValues(common::ProgramState& state) {
    return {&state.ownerName, &state.ownerAddress, &state.ownerCity, &state.ownerState};
}

void DrawForm(common::ProgramState& state) {
    ui::Toolkit& ui = state.ui;
    const auto values = OwnerValues(state);
    for (int i = 0; i < 4; ++i) {
        ui::OrdinaryColours(ui);
        ui.console.PrintAt(kFirstRow + i, kLabelColumn, kLabels[static_cast<std::size_t>(i)]);
        ui::ReverseColours(ui);
        ui.console.PrintAt(kFirstRow + i, kValueColumn, store::TextField(*values[static_cast<std::size_t>(i)], 24));
    }
    ui::OrdinaryColours(ui);
}

// Takes the four fields from the screen (the 25th cell read is dropped by the record width)
// and writes them as one change; the values in memory follow once the file holds them.
void Record(common::ProgramState& state) {
    std::array<std::string, 4> typed;
    for (int i = 0; i < 4; ++i)
        typed[static_cast<std::size_t>(i)] =
            store::TextField(state.ui.console.TextAt(kFirstRow + i, kValueColumn, 25), store::kOwnerRecordLength);
    {
        store::ChangeScope change(state.dataDirectory);
        store::RecordFile file(OwnerFile(state), store::kOwnerRecordLength, store::Access::Write);
        for (int i = 0; i < 4; ++i) file.Write(i + 1, typed[static_cast<std::size_t>(i)]);
    }
    const auto values = OwnerValues(state);
    for (std::size_t i = 0; i < 4; ++i) *values[i] = typed[i];
}

// The form: the current field is edited until Esc leaves it or a confirmed F9 records it.
void RunForm(common::ProgramState& state) {
    ui::Toolkit& ui = state.ui;
    DrawForm(state);
    int row = kFirstRow;
    for (;;) {
        ui.hints.f9 = "RECORD";
        ui::ShowHints(ui);
        ui::ReverseColours(ui);
        const std::string key = ui::EditField(ui, row, kValueColumn, 24, kHelpTopic);
        ui::OrdinaryColours(ui);
        if (key == keys::Esc) {
            common::DrawMessagePanel(state);
            return;
        }
        if (key == keys::F9) {
            if (!ui::Confirm(ui, "Record Name and Address?", "YES")) continue;
            Record(state);
            common::DrawMessagePanel(state);
            return;
        }
        if (key == keys::Down || key == keys::Enter) row = row == kLastRow ? kFirstRow : row + 1;
        else if (key == keys::Up) row = row == kFirstRow ? kLastRow : row - 1;
    }
}

}  // namespace

void LoadOwner(common::ProgramState& state) {
    store::RecordFile file(OwnerFile(state), store::kOwnerRecordLength, store::Access::Read);
    const long long size = file.Size();
    const auto values = OwnerValues(state);
    for (int record = 1; record <= 4; ++record) {
        // A record the file does not reach is blank, not zero bytes: it shows and prints as blanks.
        const bool held = size > static_cast<long long>(record - 1) * store::kOwnerRecordLength;
        std::string value = held ? file.Read(record) : std::string(store::kOwnerRecordLength, ' ');
        // Bytes never written (zeros) are shown and printed as blanks.
        std::replace(value.begin(), value.end(), '\0', ' ');
        *values[static_cast<std::size_t>(record - 1)] = std::move(value);
    }
}

}  // namespace bills

namespace common {

void LoadOwnerName(ProgramState& state) {
    // Without books there is no owner file to read.
    if (!state.dataPresent) return;
    bills::LoadOwner(state);
}

void NameAndAddress(ProgramState& state) {
    bills::LoadOwner(state);
    bills::RunForm(state);
}

}  // namespace common
