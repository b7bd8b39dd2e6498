/*
 * Writes one statement by building it on a Toolkit, headless unless the caller passes a backend,
 * and reading the result back. ReadRequest turns the arguments into a Request before any books are
 * opened; RunReport then finds the books, sets up a ProgramState for them and has BuildStatement
 * draw the statement. That leaves the heading on the console and the lines in the list buffer,
 * from which the text or CSV is made. The exception type decides the exit code: 2 for a request
 * that the arguments, the configuration or the books cannot meet, 1 for other failures.
 */
#include "shell/report_command.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "budgets/cash_budget.h"
#include "common/entry_points.h"
#include "common/menu_bar.h"
#include "reports/statement_output.h"
#include "shell/command_books.h"
#include "store/account_store.h"
#include "store/config_files.h"
#include "store/damage_notices.h"
#include "store/data_paths.h"
#include "transactions/register.h"
#include "ui/dos_error.h"
#include "ui/headless_backend.h"
#include "ui/text.h"

namespace shell {

namespace {

using reports::StatementLayout;

struct ReportKind {
    const char* name;
    StatementLayout layout;
};

// ReadRequest looks the first argument up here. The size has to equal the number of rows: a spare
// entry would have a null name, which the comparison there would read as text.
constexpr std::array<ReportKind, 7> kKinds = {{
    {"net-worth", StatementLayout::NetWorth},
    {"income-expenses", StatementLayout::IncomeExpenses},
    {"profit-budget", StatementLayout::ProfitBudget},
    {"balances", StatementLayout::AccountBalances},
    {"tax-items", StatementLayout::TaxItems},
    {"transactions", StatementLayout::Transactions},
    {"cash-budget", StatementLayout::CashBudget},
}};
// Written out apart from kKinds, for two error messages of ReadRequest; a new kind has to be added
// to both.
constexpr const char* kKindList =
    "net-worth, income-expenses, profit-budget, balances, tax-items, transactions, cash-budget";

// A wrong argument: its one line, for exit code 2.
struct Misuse : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Request {
    StatementLayout layout = StatementLayout::NetWorth;
    int month = 0;  // 0: the current month
    bool csv = false;
    std::string books;
    std::string account;               // two characters, upper case; empty when not given
    int months = 4;                    // the cash budget's
    std::vector<std::string> inflows;  // the cash budget's income categories
};

// A number of one or two digits from `low` to `high`; nothing for any other text.
std::optional<int> SmallNumber(const std::string& text, int low, int high) {
    // The limit of two digits keeps value at 99 or less, so it cannot overflow; 07 is taken as 7,
    // but 007 is refused.
    if (text.empty() || text.size() > 2) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < low || value > high) return std::nullopt;
    return value;
}

// An account code as the books hold it: two characters, upper case.
std::string AccountCode(const std::string& text, const std::string& option) {
    // An empty code is refused as well, which is what stops --inflows 01,,02 at the gap between
    // the commas.
    if (text.empty() || text.size() > 2 || text.find_first_of(" ,") != std::string::npos)
        throw Misuse(option + " takes an account code of two characters, not '" + text + "'");
    std::string code = ui::UpperCased(text);
    // A one-letter code is filled up with a space, so a becomes "A "; EntryOf and the list filter
    // compare both characters and would miss it otherwise.
    code.resize(2, ' ');
    return code;
}

Request ReadRequest(const std::vector<std::string>& arguments) {
    // A leading dash means that the kind was left out, as in --report --format csv; without this
    // test the message would speak of an unknown report.
    if (arguments.empty() || arguments[0].starts_with("-"))
        throw Misuse("--report needs the kind of statement first: " + std::string(kKindList));
    Request request;
    const auto kind = std::find_if(kKinds.begin(), kKinds.end(),
                                   [&](const ReportKind& k) { return arguments[0] == k.name; });
    if (kind == kKinds.end()) throw Misuse("unknown report '" + arguments[0] + "' (" + kKindList + ")");
    request.layout = kind->layout;
    const bool cash = request.layout == StatementLayout::CashBudget;

    std::vector<std::string> given;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        std::string option = arguments[i];
        std::string value;
        const std::size_t equals = option.find('=');
        if (option.starts_with("--") && equals != std::string::npos) {
            // Split at the first equals sign, so --books=/a=b gives the value /a=b. The value is
            // taken first because resize then cuts it off the option.
            value = option.substr(equals + 1);
            option.resize(equals);
        } else if (option.starts_with("--") && i + 1 < arguments.size()) {
            // The next word is the value whatever it looks like, and the step of i keeps it from
            // being read as an option.
            value = arguments[++i];
        } else if (option.starts_with("--")) {
            throw Misuse(option + " needs a value (try --help)");
        } else {
            throw Misuse("unknown argument '" + option + "' after --report " + kind->name + " (try --help)");
        }
        // Compared after the split, so --month=3 --month 4 counts as twice.
        if (std::find(given.begin(), given.end(), option) != given.end()) throw Misuse(option + " is given twice");
        given.push_back(option);

        if (option == "--month") {
            const auto month = SmallNumber(value, 1, 12);
            if (!month) throw Misuse("--month takes a month from 1 to 12, not '" + value + "'");
            request.month = *month;
        } else if (option == "--format") {
            if (value != "text" && value != "csv") throw Misuse("--format takes text or csv, not '" + value + "'");
            request.csv = value == "csv";
        } else if (option == "--books") {
            if (value.empty()) throw Misuse("--books needs the folder of the books");
            request.books = value;
        } else if (option == "--account" && (cash || request.layout == StatementLayout::Transactions)) {
            request.account = AccountCode(value, option);
        } else if (option == "--months" && cash) {
            const auto months = SmallNumber(value, 1, 4);
            if (!months) throw Misuse("--months takes 1 to 4 months, not '" + value + "'");
            request.months = *months;
        } else if (option == "--inflows" && cash) {
            // For 01,02 the comma is at 2: the first piece is 01 and start becomes 3. No further
            // comma is found, so the length runs past the end, and substr stops there and gives
            // 02. After a closing comma start equals the size, which substr allows; the empty
            // piece is then refused by AccountCode.
            std::size_t start = 0;
            for (;;) {
                const std::size_t comma = value.find(',', start);
                request.inflows.push_back(AccountCode(value.substr(start, comma - start), option));
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        } else if (option == "--account" || option == "--months" || option == "--inflows") {
            throw Misuse(option + std::string(option == "--account" ? " is for transactions and cash-budget"
                                                                     : " is for cash-budget"));
        } else {
            throw Misuse("unknown option '" + option + "' (try --help)");
        }
    }
    return request;
}

// The books do not hold what was asked for: exit code 2 as for a wrong argument.
struct UnknownAccount : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The accounts of `kinds` in the viewed month, loaded into the program's table; their count.
int LoadKinds(common::ProgramState& state, const std::string& kinds) {
    std::string key = kinds;
    int count = 0;
    int status = 0;
    // Each call fills state.accounts anew, so what is needed of an earlier load has to be copied
    // out first. status is not read; the callers test the count for 0.
    store::AccountStore(state.ui, store::StoreMode::Collect, key, state.accounts, count, status, state.dataDirectory,
                        state.viewMonthCode);
    return count;
}

// The entry of `code` among entries 1 to `count` of the table, or 0.
int EntryOf(const store::AccountTable& table, int count, const std::string& code) {
    for (int i = 1; i <= count; ++i)
        if (table.accountCodes[i] == code) return i;
    return 0;
}

std::string Shown(const std::string& code) { return ui::RightTrimmed(code); }

// The cash budget as its screen builds it after the cash account and the income
// categories are chosen: without them, those the screen's lists offer first.
void CashBudget(common::ProgramState& state, const Request& request) {
    const store::AccountTable& table = state.accounts;
    int count = LoadKinds(state, "BAN");
    if (count == 0) throw UnknownAccount("the books hold no bank account for the cash budget");
    // Entry 1 is the first bank account; EntryOf counts from 1 too, which leaves 0 free for a code
    // not found.
    const int cash = request.account.empty() ? 1 : EntryOf(table, count, request.account);
    if (cash == 0) throw UnknownAccount("the books hold no bank account " + Shown(request.account));
    // Copied now, because loading the income categories reuses the table.
    const double cashBalance = table.firstValues[cash];

    count = LoadKinds(state, "INC");
    if (count == 0) throw UnknownAccount("the books hold no income category for the cash budget");
    std::vector<std::string> inflows = request.inflows;
    if (inflows.empty()) inflows.push_back(table.accountCodes[1]);
    for (const std::string& code : inflows)
        if (EntryOf(table, count, code) == 0) throw UnknownAccount("the books hold no income category " + Shown(code));
    budgets::ShowCashBudget(state, cashBalance, inflows, request.months);
}

// The month's transaction list; with an account, only the lines it pays or receives.
void TransactionList(common::ProgramState& state, const Request& request, std::vector<std::string>& notices) {
    // Looked up first, so that a mistyped code is reported and does not come out as an empty list.
    // The result goes into a table of its own, leaving state.accounts out of it.
    if (!request.account.empty()) {
        std::string key = request.account;
        store::AccountTable found;
        int count = 0;
        int status = 0;
        store::AccountStore(state.ui, store::StoreMode::Find, key, found, count, status, state.dataDirectory,
                            state.viewMonthCode);
        if (status != store::kStoreDone)
            throw UnknownAccount("the books hold no account " + Shown(request.account) + " in " + state.viewMonthName);
    }
    transactions::ShowTransactionList(state);
    ui::ListBuffer& list = state.ui.list;
    // This matters with an account too: the filter below sees just the lines the list had room
    // for.
    if (list.incomplete)
        notices.push_back(state.viewMonthName + " holds more transactions than the list: the first " +
                          std::to_string(ui::ListBuffer::kSize) + " are listed");
    if (request.account.empty()) return;
    int kept = 0;
    for (int entry = 1; entry <= list.count; ++entry) {
        const std::string& line = list.Line(entry);
        // Characters 8-9 are the paying account, 11-12 the receiving one.
        const bool pays = line.size() >= 12 && line.compare(7, 2, request.account) == 0;
        // The lines are moved up in place. kept never passes entry, so no unread line is
        // overwritten: if 2 and 4 match, they become 1 and 2, and count ends at 2. The size test
        // keeps compare from a start past the end of a short line, which would throw.
        if (pays || (line.size() >= 12 && line.compare(10, 2, request.account) == 0)) list.Line(++kept) = line;
    }
    list.count = kept;
}

void BuildStatement(common::ProgramState& state, const Request& request, std::vector<std::string>& notices) {
    switch (request.layout) {
    case StatementLayout::NetWorth: return common::NetWorthStatement(state);
    case StatementLayout::IncomeExpenses:
    case StatementLayout::ProfitBudget:
        state.statementForm = request.layout == StatementLayout::ProfitBudget ? common::StatementForm::Budget
                                                                              : common::StatementForm::Actual;
        return common::IncomeExpenseStatement(state);
    case StatementLayout::AccountBalances: return common::AccountBalances(state);
    case StatementLayout::TaxItems: return common::TaxItems(state);
    case StatementLayout::Transactions: return TransactionList(state, request, notices);
    case StatementLayout::CashBudget: return CashBudget(state, request);
    }
}

void Write(std::FILE* stream, const std::string& text) {
    // Without the flush, text still in the stream's buffer could be lost, on a full disk for
    // example, after 0 had been returned.
    if (std::fwrite(text.data(), 1, text.size(), stream) != text.size() || std::fflush(stream) != 0)
        throw std::runtime_error(std::string("cannot write the report: ") + std::strerror(errno));
}

}  // namespace

int RunReport(const std::vector<std::string>& arguments, const store::HomeEnvironment& environment, std::FILE* out,
              std::FILE* err) {
    return RunReport(arguments, environment, ui::MakeHeadlessBackend(), out, err);
}

int RunReport(const std::vector<std::string>& arguments, const store::HomeEnvironment& environment,
              std::unique_ptr<ui::Backend> backend, std::FILE* out, std::FILE* err) {
    const auto fail = [&](const std::string& line, int code) {
        std::fprintf(err, "meridola: %s\n", line.c_str());
        return code;
    };
    Request request;
    try {
        request = ReadRequest(arguments);
    } catch (const Misuse& misuse) {
        return fail(misuse.what(), 2);
    }

    std::vector<std::string> notices;
    try {
        const std::string books = FindCommandBooks(request.books, environment);
        const BooksReader reader(books);
        store::ForgetDamagedFiles();
        store::DamageReporterScope damage([&](const std::string& notice) { notices.push_back(notice); });

        ui::Toolkit toolkit(std::move(backend));
        common::ProgramState state(toolkit);
        // StartUp does not run here, so what the statements need from the state is set by hand:
        // the books, the month, the owner's name. The month has to be set before the building, as
        // the account lookups use viewMonthCode.
        state.dataDirectory = books;
        state.dataPresent = true;
        common::SetViewMonth(state, request.month != 0 ? request.month : common::CurrentMonth(state));
        common::LoadOwnerName(state);
        BuildStatement(state, request, notices);

        // The heading is read back from the drawn screen and the lines from the list, entries 1 to
        // count, so this has to follow BuildStatement while the Toolkit still lives.
        reports::ShownStatement statement{toolkit.console.TextAt(2, 2, 79), {}};
        for (int entry = 1; entry <= toolkit.list.count; ++entry) statement.lines.push_back(toolkit.list.Line(entry));
        for (const std::string& notice : notices) std::fprintf(err, "meridola: %s\n", notice.c_str());
        Write(out, request.csv ? reports::StatementCsv(request.layout, statement) : reports::StatementText(statement));
        return 0;
    } catch (const UnknownBooks& unknown) {
        return fail(unknown.what(), 2);
    } catch (const store::ConfigError& config) {
        return fail(config.what(), 2);
    } catch (const UnknownAccount& unknown) {
        // UnknownAccount derives from runtime_error, so its handler has to stand before the one
        // for std::exception, which would give 1 instead of 2.
        return fail(unknown.what(), 2);
    } catch (const ui::DosError& failure) {
        return fail(std::string("cannot read the books: ") + failure.what(), 1);
    } catch (const std::exception& failure) {
        // What the lock, the output and the store raise names what failed.
        return fail(failure.what(), 1);
    }
}

}  // namespace shell
