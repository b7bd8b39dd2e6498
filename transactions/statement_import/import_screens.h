// The screens of Import Statement: the form that names the file and the account, the CSV
// mapping form and the import list. Each leaves with Esc (nothing) or with an Alt key,
// which it hands to the main loop (keyPending).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/program_state.h"
#include "transactions/statement_import/csv_reader.h"
#include "transactions/statement_import/import_list.h"

namespace statement_import {

constexpr int kHelpTopic = 22;

// What the form asked for: kept between its visits, so that a refused file is typed again
// only where it was wrong.
struct StatementRequest {
    std::string typed;                  // the path as on the screen, code page 437
    std::filesystem::path path;         // on the host
    std::string bytes;                  // its text, in UTF-8
    StatementFormat format = StatementFormat::Unknown;
    ImportAccount account;
    std::string refusal;                // shown when the form is drawn next
    std::string detail;                 // and what it is about, in full
};

// The bank accounts and credit cards of the current month, as the Transactions menu offers them.
std::vector<ImportAccount> RegisterAccounts(common::ProgramState& state);

// The form, until F9 names a file that is a statement (true) or the user leaves (false).
bool AskForStatement(common::ProgramState& state, const std::vector<ImportAccount>& accounts,
                     StatementRequest& request);

// The mapping form over the table's columns, starting from `mapping`; false when left.
bool AskForMapping(common::ProgramState& state, const CsvTable& table, CsvMapping& mapping);

// The import list until it is recorded or left.
void RunImportList(common::ProgramState& state, ImportList& list, const std::optional<CsvMapping>& mapping,
                   const std::string& fileName);

}  // namespace statement_import
