/*
 * Takes a statement file from the form to the import list. Each round of the loop asks for a file,
 * reads it into a Statement by its format and, when nothing can be listed, returns to the form
 * with the reason. One request goes through all the rounds, so its account and typed path are
 * there again after a refusal. A statement with lines is joined with the books, payee rules and
 * seen ids, and the import list takes over.
 */
#include "transactions/statement_import/import_screen.h"

#include "common/screen_frame.h"
#include "help/show_help.h"
#include "transactions/statement_import/csv_mappings.h"
#include "transactions/statement_import/import_screens.h"
#include "transactions/statement_import/ofx_reader.h"
#include "transactions/statement_import/qif_reader.h"
#include "transactions/statement_import/year_books.h"

namespace statement_import {

namespace {

// Why the statement gives nothing to list, or empty.
std::string StatementRefusal(const Statement& statement) {
    // Tested first: a statement cut off at the limit also holds lines, and the next test would let
    // it through.
    if (statement.tooManyLines) return "Over 5000 lines: take a shorter one";
    if (!statement.lines.empty()) return {};
    if (statement.investment) return "No cash lines in this investment file";
    return statement.fault.empty() ? "No transactions found in the file" : "Nothing could be read from the file";
}

}  // namespace

void ImportStatement(common::ProgramState& state) {
    if (!state.dataPresent) return common::ShowHelpTopic(state, help::kNoDataFileTopic);
    const std::vector<ImportAccount> accounts = RegisterAccounts(state);
    if (accounts.empty()) {
        state.ui.console.Tone(349, 0.7);
        return;
    }
    state.screenKind = common::ScreenKind::Nothing;
    common::ClearListWindow(state);

    StatementRequest request;
    request.account = accounts.front();
    for (const ImportAccount& account : accounts)
        if (account.code == state.registerCode) request.account = account;
    for (;;) {
        if (!AskForStatement(state, accounts, request)) break;
        Statement statement;
        std::optional<CsvMapping> mapping;
        switch (request.format) {
        case StatementFormat::Ofx: statement = ReadOfx(request.bytes); break;
        case StatementFormat::Qif: statement = ReadQif(request.bytes); break;
        case StatementFormat::Csv: {
            const CsvTable table = SplitCsv(request.bytes);
            // A mapping stored for the account wins over the guess, which is worked out either way
            // because value_or evaluates its argument.
            CsvMapping chosen = CsvMappings::Load(state.dataDirectory).For(request.account.code).value_or(GuessCsvMapping(table));
            const bool read = AskForMapping(state, table, chosen);
            common::ClearListWindow(state);
            if (!read) {
                // This break leaves only the switch; the same test after it then ends the loop.
                // Esc goes back to the file form instead.
                if (state.keyPending) break;
                continue;
            }
            mapping = chosen;
            statement = ReadCsv(table, chosen);
            break;
        }
        case StatementFormat::Unknown: break;
        }
        if (state.keyPending) break;
        request.bytes.clear();
        if (std::string refusal = StatementRefusal(statement); !refusal.empty()) {
            request.refusal = std::move(refusal);
            if (statement.lines.empty()) request.detail = statement.fault;
            continue;
        }
        const YearBooks books = LoadYearBooks(state.ui, state.dataDirectory, DateOfText(state.ui.console.DateText()),
                                              request.account.code);
        ImportList list(statement, books, request.account, PayeeRules::Load(state.dataDirectory),
                        SeenIds::Load(state.dataDirectory));
        // Without a slash find_last_of gives npos, and npos + 1 is 0, so the whole text is the
        // name; "a/b.ofx" gives "b.ofx".
        RunImportList(state, list, mapping, request.typed.substr(request.typed.find_last_of('/') + 1));
        return;
    }
    common::ClearListWindow(state);
    common::DrawMessagePanel(state);
}

}  // namespace statement_import
