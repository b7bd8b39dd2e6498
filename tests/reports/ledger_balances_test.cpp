// The export read by the tools it is for: ledger(1) shows every account's balance of every
// month as the month files hold it, and a CSV reader adds the rows up to the same, for books
// made through the register. The tools are installed by scripts/install-deps; a missing one
// fails the test.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "shell/export_command.h"
#include "store/counted_file.h"
#include "store/fields.h"
#include "store/records.h"
#include "tests/harness/books.h"
#include "tests/harness/script_session.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

struct Command {
    int status;
    std::string output;  // standard output and standard error
};

Command RunCommand(const std::string& command) {
    std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return {-1, "cannot start " + command};
    std::string output;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

bool Installed(const std::string& tool) { return RunCommand("command -v " + tool + " >/dev/null").status == 0; }

// The ledger parent and sign of each kind, as the export names them.
const std::map<std::string, std::pair<std::string, int>> kKinds = {
    {"BAN", {"Assets:Bank:", +1}},
    {"INC", {"Income:", -1}},
    {"EXP", {"Expenses:", +1}},
    {"AST", {"Assets:Other:", +1}},
    {"CRC", {"Liabilities:Credit Card:", -1}},
    {"LIA", {"Liabilities:Other:", -1}},
};

// Every account of a month's files by its ledger name, in cents as ledger signs it.
std::map<std::string, long long> MonthBalances(const std::string& month) {
    std::map<std::string, long long> balances;
    for (const auto& [kind, parent] : kKinds) {
        for (int i = 1; i <= MonthCount(month, kind); ++i) {
            const auto account = MonthItem(month, kind, i);
            const std::string name = account.name.substr(0, account.name.find_last_not_of(' ') + 1);
            balances[parent.first + name] = parent.second * std::llround(account.balance * 100);
        }
    }
    return balances;
}

// `ledger bal` lines "account<TAB>amount" as cents.
std::map<std::string, long long> ReadBalances(const std::string& output) {
    std::map<std::string, long long> balances;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const auto tab = line.find('\t');
        if (tab == std::string::npos || line.rfind("fields\t", 0) == 0) continue;
        balances[line.substr(0, tab)] = std::llround(std::stod(line.substr(tab + 1)) * 100);
    }
    return balances;
}

// Adds the rows of an export up with Python's csv module: "account<TAB>amount" lines, and
// "unbalanced" for an entry whose rows do not add up to 0.
constexpr const char* kCsvReader = R"(import csv, sys
from decimal import Decimal
sums, entries = {}, {}
with open(sys.argv[1], newline='', encoding='utf-8') as f:
    reader = csv.DictReader(f)
    print('fields\t' + ','.join(reader.fieldnames))
    for row in reader:
        amount = Decimal(row['amount'])
        sums[row['account']] = sums.get(row['account'], 0) + amount
        entries[row['entry']] = entries.get(row['entry'], 0) + amount
for entry, total in entries.items():
    if total:
        print('unbalanced', entry, total)
for account, total in sorted(sums.items()):
    print(account + '\t' + str(total))
)";

// What one transaction is typed as in the register form: a payment To `code` unless From.
struct Typed {
    std::string day, amount, memo, code;
    bool from = false;
    bool cleared = false;
    bool tax = false;
    std::string info;                                        // 4 characters, or none
    std::vector<std::pair<std::string, std::string>> lines;  // the group lines with "GO"

    Typed(std::string d, std::string a, std::string m, std::string c)
        : day(std::move(d)), amount(std::move(a)), memo(std::move(m)), code(std::move(c)) {}
    Typed& From() { return from = true, *this; }
    Typed& Cleared() { return cleared = true, *this; }
    Typed& Tax() { return tax = true, *this; }
    Typed& Info(std::string text) { return info = std::move(text), *this; }
    Typed& Lines(std::vector<std::pair<std::string, std::string>> group) { return lines = std::move(group), *this; }
};

// New books seen on 12-23-2026, with an account of every kind besides CH, CP and ME made in
// the Create menu, which puts a typed balance into December's file alone.
class LedgerBalancesTest : public ::testing::Test {
protected:
    LedgerBalancesTest() {
        session.MakeBooks("12-01-2026");
        script().Keys({"Esc", "Esc"});  // the welcome text and the date
        Create(0, "Savings", "500", "SV");
        Create(1, "Visa", "100", "VI");
        Create(2, "Car Loan", "9000", "CL");
        Create(3, "House", "120000", "HO");
        Create(4, "Food", "", "FO");
        Create(4, "Car", "", "CA");
        Create(5, "Salary", "", "SA");
    }
    // Alt-C, the kind at line `kind` of the Create menu, the form and its question; Esc on
    // the Create menu, which opens again.
    void Create(int kind, const std::string& name, const std::string& balance, const std::string& code) {
        script().Keys({"Alt-C"});
        for (int down = 0; down < kind; ++down) script().Keys({"Down"});
        script().Keys({"Enter"}).Type(name).Keys({"Enter"}).Type(balance).Keys({"Enter"}).Type(code);
        script().Keys({"F9", "F9", "Esc"});
    }
    ui::ScriptBackend& script() { return session.script(); }

    // Alt-V from December back to `month`, then the register of pick-list line `account`
    // (CH, SV, VI), the transactions typed, and Esc.
    void Register(int month, int account, const std::vector<Typed>& transactions) {
        script().Keys({"Alt-V"});
        for (int m = 12; m > month; --m) script().Keys({"Up"});
        script().Keys({"Enter", "Alt-T"});
        for (int down = 0; down < account; ++down) script().Keys({"Down"});
        script().Keys({"Enter"});
        for (const Typed& t : transactions) Type(t, account == 0);
        script().Keys({"Esc"});
    }
    // From Check # of a new entry.
    void Type(const Typed& t, bool cheques) {
        script().Keys({"Up"}).Type(t.day);                      // the date, then Check #
        if (t.cleared) script().Keys({"Up", "Tab"}).Type("c");  // Clr, then Check #
        if (!t.info.empty()) {
            script().Type(t.info);                              // fills Check #: on to Amount
            if (t.tax) script().Keys({"Up", "Tab"}).Type("y");  // Tax, then Amount
        } else if (t.tax) {
            script().Keys({"Tab"}).Type("y");
        } else {
            script().Keys({"Enter"});
        }
        script().Type(t.amount).Keys({"Enter"}).Type(t.memo).Keys({"Enter"});
        if (t.from) script().Keys({"Tab"});
        script().Type(t.code).Keys({"F9", "F9"});
        if (!t.lines.empty()) {
            for (const auto& line : t.lines) script().Type(line.first);
            for (std::size_t i = 0; i < t.lines.size(); ++i) script().Keys({"Up"});
            script().Keys({"Tab"});
            for (const auto& line : t.lines) script().Type(std::string(11 - line.second.size(), ' ') + line.second);
            script().Keys({"F9", "F9"});
        }
        if (cheques && !t.from) script().Keys({"Esc"});  // "Print Check?"
    }

    fs::path Export(const std::string& format) {
        const fs::path file = session.directory() / ("books." + format);
        store::HomeEnvironment environment;
        environment.meridolaHome = session.directory().string();
        const int code = shell::RunExport({format, file.string()}, environment, stdout, stderr);
        EXPECT_EQ(code, 0) << format;
        return file;
    }

    ScriptSession session;
};

TEST_F(LedgerBalancesTest, LedgerShowsEveryMonthsBalancesOfBooksMadeInTheRegister) {
    ASSERT_TRUE(Installed("ledger")) << "ledger is not installed: scripts/install-deps installs it";
    Register(
        1, 0,
        {Typed("05", "2500", "Salary", "SA").From().Cleared(), Typed("06", "40", "Bank fee", "ME").Tax().Info("101 "),
         Typed("07", "100", "Shopping", "GO").Lines({{"FO", "60"}, {"CA", "40"}})});
    Register(3, 0, {Typed("10", "80", "Card payment", "VI")});
    Register(3, 2, {Typed("11", "35.50", "Market", "FO")});
    Register(6, 0,
             {Typed("01", "300", "Loan payment", "CL"), Typed("02", "1000", "House repair", "HO"),
              Typed("03", "12.25", "Refund", "FO").From(), Typed("04", "2000", "Loan drawn", "CL").From()});
    Register(9, 1, {Typed("15", "200", "To checking", "CH")});
    Register(9, 2, {Typed("16", "20", "Card paid", "CH").From()});
    Register(12, 0, {Typed("20", "1000", "Pay", "GO").From().Lines({{"SA", "900"}, {"CP", "100"}})});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    ASSERT_EQ(AccountIn("DEC", "AST", "HO").balance, 120000 + 1000) << session.Screen();
    ASSERT_EQ(AccountIn("NOV", "AST", "HO").balance, 1000) << "the typed balance is December's alone";
    const std::map<std::string, std::size_t> recorded = {{"JAN", 4}, {"MAR", 2}, {"JUN", 4}, {"SEP", 2}, {"DEC", 2}};
    for (const auto& [month, count] : recorded)
        ASSERT_EQ(DayItems(month).size(), count) << month << "\n" << session.Screen();

    const auto before = BooksSnapshot(session.directory());
    const fs::path journal = Export("ledger");
    EXPECT_EQ(BooksSnapshot(session.directory()), before) << "the export only reads";

    for (int month = 1; month <= 12; ++month) {
        const std::string end =
            month < 12 ? "2026/" + std::string(month < 9 ? "0" : "") + std::to_string(month + 1) + "/01" : "2027/01/01";
        const Command bal =
            RunCommand("ledger --strict -f '" + journal.string() + "' bal --flat --empty --no-total -e " + end +
                       " -F '%(account)\\t%(quantity(scrub(display_total)))\\n'");
        ASSERT_EQ(bal.status, 0) << bal.output;
        EXPECT_EQ(bal.output.find("Warning"), std::string::npos) << bal.output;
        const auto shown = ReadBalances(bal.output);
        const std::string code = kMonths[static_cast<std::size_t>(month - 1)];
        for (const auto& [account, balance] : MonthBalances(code)) {
            const auto found = shown.find(account);
            ASSERT_NE(found, shown.end()) << account << " in " << code << "\n" << bal.output;
            EXPECT_EQ(found->second, balance) << account << " at the end of " << code;
        }
    }
    // The year's balances moved: the test is not one of empty books.
    EXPECT_EQ(MonthBalances("DEC")["Assets:Bank:Checking Account"],
              250000 - 4000 - 10000 - 8000 - 30000 - 100000 + 1225 + 200000 + 20000 - 2000 + 100000);
}

TEST_F(LedgerBalancesTest, ACsvReaderAddsTheRowsUpToTheBalances) {
    ASSERT_TRUE(Installed("python3")) << "python3 is not installed: scripts/install-deps installs it";
    Register(2, 0,
             {Typed("05", "2500", "Salary, February", "SA").From().Cleared(),
              Typed("07", "100", "Shopping \"big\"", "GO").Lines({{"FO", "60"}, {"ME", "40"}})});
    Register(5, 2, {Typed("11", "35.50", "Market", "FO"), Typed("12", "50", "Card paid", "CH").From()});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    ASSERT_EQ(DayItems("FEB").size(), 3u) << session.Screen();

    const auto before = BooksSnapshot(session.directory());
    const fs::path csv = Export("csv");
    EXPECT_EQ(BooksSnapshot(session.directory()), before) << "the export only reads";
    const fs::path reader = session.directory() / "read_csv.py";
    std::ofstream(reader) << kCsvReader;
    const Command read = RunCommand("python3 '" + reader.string() + "' '" + csv.string() + "'");
    ASSERT_EQ(read.status, 0) << read.output;
    EXPECT_EQ(read.output.find("unbalanced"), std::string::npos) << read.output;
    EXPECT_NE(read.output.find("fields\tdate,entry,cleared,tax,check,description,account,code,kind,amount\n"),
              std::string::npos)
        << read.output;
    const auto sums = ReadBalances(read.output);
    for (const auto& [account, balance] : MonthBalances("DEC")) {
        const auto found = sums.find(account);
        ASSERT_NE(found, sums.end()) << account << "\n" << read.output;
        EXPECT_EQ(found->second, balance) << account;
    }
    EXPECT_EQ(sums.at("Expenses:Food"), 6000 + 3550);
}

TEST_F(LedgerBalancesTest, LedgerReadsOddNamesAndMemosAsTheyStand) {
    ASSERT_TRUE(Installed("ledger")) << "ledger is not installed: scripts/install-deps installs it";
    AddAccount("Caf\x82  Bar: Ltd", "CB", "EXP");
    AddAccount("(Old) car", "OC", "LIA", 50);
    auto item = [](const std::string& memo, const std::string& info, const std::string& to) {
        return store::TransactionRecord{" ",  " ",  "05", "CH", to, info, store::TextField(memo, 24),
                                        "37", " 1", " 0", 1};
    };
    // Written without posting: the balances set on April 1st make up for it.
    WriteDay("APR", {item("(refund) shoes", "\xff\xff\xff\xff", "CB"), item("* star", "    ", "CB"),
                     item("! bang ; not a note", "1)2 ", "OC"), item("  two  blanks  ", "77  ", "CB")});
    const fs::path journal = Export("ledger");
    const Command reg = RunCommand("ledger --strict -f '" + journal.string() +
                                   "' reg -b 2026/04/02 -F '%(payee)|%(code)|%(account)\\n'");
    ASSERT_EQ(reg.status, 0) << reg.output;
    EXPECT_EQ(reg.output,
              "(refund) shoes||Expenses:Caf\u00e9 Bar- Ltd\n"
              "(refund) shoes||Assets:Bank:Checking Account\n"
              "* star||Expenses:Caf\u00e9 Bar- Ltd\n"
              "* star||Assets:Bank:Checking Account\n"
              "! bang ; not a note|12|Liabilities:Other:(Old) car\n"
              "! bang ; not a note|12|Assets:Bank:Checking Account\n"
              "two blanks|77|Expenses:Caf\u00e9 Bar- Ltd\n"
              "two blanks|77|Assets:Bank:Checking Account\n");
}

}  // namespace
