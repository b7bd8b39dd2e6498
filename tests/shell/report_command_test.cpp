// meridola --report: each statement holds the lines the screen shows for the same books,
// its CSV rows, its arguments and failures, and books left as they were.
#include "shell/report_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "store/counted_file.h"
#include "store/fields.h"
#include "store/records.h"
#include "tests/harness/books.h"
#include "tests/harness/script_session.h"
#include "ui/cp437.h"
#include "ui/script_backend.h"
#include "ui/text.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// What a run writes to a stream, kept in memory.
class Captured {
public:
    // The stream writes back into data_ and size_ through their addresses, so both have to exist
    // before it is opened.
    Captured() : stream_(open_memstream(&data_, &size_)) {}
    // The buffer may be freed only after the close, which still flushes into it.
    ~Captured() {
        std::fclose(stream_);
        std::free(data_);
    }
    // Two objects sharing one stream and one buffer would each try to release them.
    Captured(const Captured&) = delete;
    Captured& operator=(const Captured&) = delete;
    std::FILE* get() { return stream_; }
    // Without the flush, data_ and size_ could lag behind what the run has written. The text is
    // returned as a copy, so it outlives the stream.
    std::string text() {
        std::fflush(stream_);
        return {data_, size_};
    }

private:
    // The order of these members matters: were stream_ first, the two initialisers would run after
    // open_memstream and wipe out its buffer.
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* stream_;
};

// One row of the test books. balance is what the reports show as year to date and monthTotal as
// the month's figure; kind decides which monthly file the account is written to.
struct Account {
    std::string kind, name, code;
    double balance, budget, monthTotal;
};

// Every kind of account, a name with a comma and an owner with accents; November's
// balances differ from December's.
const std::vector<Account> kAccounts = {
    {"BAN", "Checking", "CH", 1500.25, 100, -50},     {"BAN", "Savings", "SV", 20000, 0, 0},
    {"CRC", "Visa", "VI", 350.4, -200, 45.1},         {"LIA", "Car Loan", "CL", 8000, 250, 0},
    {"AST", "House", "HO", 150000, 0, 0},             {"EXP", "Groceries", "GR", 4200.1, 400, 380.55},
    {"EXP", "Plumber, Joe", "PL", 600, 50, 120},      {"INC", "Salary", "SA", 36000, 3000, 3000},
    {"INC", "Interest", "IN", 45.5, 5, 4.25},
};

// Builds one stored transaction. The blank put in front is the cleared mark, and memo is padded to
// its 24 characters. In the expected CSV rows, column "37" puts the amount under expense, "49"
// under income and "61" under transfer.
store::TransactionRecord Item(const std::string& tax, const std::string& day, const std::string& from,
                              const std::string& to, const std::string& info, const std::string& memo,
                              const std::string& column, const std::string& direction, const std::string& kind,
                              double amount) {
    return {" ", tax, day, from, to, info, store::TextField(memo, 24), column, direction, kind, amount};
}

class ReportCommandTest : public ::testing::Test {
protected:
    // Fills the books from kAccounts: the catalogue, then six files of accounts for each month,
    // then the transactions and the owner's address. Expected texts further down depend on these
    // figures, so a change here has to be followed there.
    ReportCommandTest() {
        session.MakeDataDirectory("12-01-2026");
        std::vector<std::string> catalogue;
        for (const Account& a : kAccounts)
            catalogue.push_back(store::CatalogueItem{a.name, a.code, 0, a.kind}.Encode());
        store::CountedFile("DATA\\CAT.DAT", store::CatalogueItem::kLength).Rewrite(catalogue);
        for (const char* month : kMonths) {
            // December keeps the balances of the table, and the other months lie 100 below:
            // Checking is 1500.25 in December and 1400.25 in March. A report that read the wrong
            // month would show it. Budgets and month totals do not vary.
            const double shift = std::string(month) == "DEC" ? 0 : -100;
            for (const char* kind : {"BAN", "CRC", "LIA", "AST", "EXP", "INC"}) {
                std::vector<store::MonthAccount> accounts;
                // Picks the accounts of one kind in the order of the table, so a kind's file lists
                // them as the catalogue does.
                for (const Account& a : kAccounts)
                    if (a.kind == kind) accounts.push_back({a.name, a.code, a.balance + shift, a.budget, a.monthTotal});
                WriteKind(month, kind, accounts);
            }
        }
        // Visa appears once as the payer, on the 7th, and once as the receiver, on the 20th, so a
        // report limited to that account must look at both sides. Only the item of the 5th carries
        // the tax mark here.
        WriteDay("DEC", {Item(" ", "03", "CH", "GR", kEmptyInfo, "Market", "37", " 1", " 0", 80.25),
                         Item("T", "05", "CH", "PL", "1001", "Fix the sink", "37", " 1", " 0", 120),
                         Item(" ", "07", "VI", "GR", kEmptyInfo, "Corner shop", "37", " 1", " 1", 45.1),
                         Item(" ", "15", "SA", "CH", kEmptyInfo, "Pay", "49", " 0", " 0", 3000),
                         Item(" ", "20", "CH", "VI", kEmptyInfo, "Card payment", "61", " 1", " 0", 200)});
        // A second tax item in another month, so that the tax report has two months to show and
        // the months between them to pass over.
        WriteDay("MAR", {Item("T", "11", "CH", "PL", "0998", "Boiler", "37", " 1", " 0", 480)});
        // The name is stored in code page 437, one byte for each accented letter, and has to come
        // out as UTF-8. Each of the four fields is padded to 24 characters.
        session.WriteFile("DATA/PERSON.DAT", store::TextField("Zo\x89 M\x82nard", 24) +
                                                 store::TextField("1 Elm St", 24) +
                                                 store::TextField("Springfield", 24) + store::TextField("IL", 24));
        environment.meridolaHome = session.directory().string();
        // Relative folders given to --books start from workingDirectory, and "~" stands for home;
        // the test of other books moves the first of them.
        environment.workingDirectory = session.directory();
        environment.home = session.directory().string();
    }

    struct Run {
        int code;
        std::string out, err;
    };
    // The report as the command line runs it, on the same day as the screen's script.
    Run Report(const std::vector<std::string>& words) {
        Captured out, err;
        const int code =
            shell::RunReport(words, environment, std::make_unique<ui::ScriptBackend>(), out.get(), err.get());
        // Both texts are copied out before the streams are destroyed at the end of the function.
        return {code, out.text(), err.text()};
    }

    // Runs the program on `keys` after the welcome text and the date, and gives what the
    // list window then shows: its title line and every entry, as a user reads them.
    std::string Screen(std::initializer_list<std::string> keys) {
        // These two keys are queued first on each call, as each call runs the program again from
        // its start.
        session.script().Keys({"Esc", "Esc"});
        session.script().Keys(keys);
        EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
        std::string text = Shown(session.TextAt(2, 2, 79));
        // Read from the list itself after the run, so entries that do not fit in the window are
        // included. Entries are numbered from 1.
        const ui::ListBuffer& list = session.toolkit().list;
        for (int entry = 1; entry <= list.count; ++entry) text += Shown(list.Line(entry).substr(0, 78));
        return text;
    }
    // Turns a screen line into the form the report prints. The \xff bytes become blanks first, so
    // that those at the end are trimmed as well, and the conversion comes last, because in UTF-8
    // an accented letter is no longer a single byte. The argument is taken by value since the loop
    // changes it.
    static std::string Shown(std::string cp437) {
        for (char& c : cp437)
            if (c == '\xff') c = ' ';  // an empty Check # shows blank
        return ui::Cp437ToUtf8(ui::RightTrimmed(cp437)) + "\n";
    }

    // A check number left empty is stored as four \xff bytes; the CSV gives it as an empty field.
    inline static const std::string kEmptyInfo = std::string(4, '\xff');
    ScriptSession session;
    store::HomeEnvironment environment;
};

TEST_F(ReportCommandTest, EachReportHoldsTheLinesTheScreenShows) {
    struct Case {
        std::vector<std::string> words;
        // Only refers to an array that lives as long as the table of cases does, so a Case copied
        // out of the table must not outlive it.
        std::initializer_list<std::string> keys;
    };
    // Each pair names a report and the keys that bring the same one to the screen. The screen
    // starts in December, so one Up in the Alt-V menu stands for --month 11 and two for --month
    // 10. Options are written both with a blank and with an equals sign, and the account code "sv"
    // in lower case must find Savings.
    const Case cases[] = {
        {{"transactions"}, {"Alt-R", "Enter"}},
        {{"income-expenses", "--month", "12"}, {"Alt-R", "Down", "Enter"}},
        {{"net-worth", "--month=11"}, {"Alt-V", "Up", "Enter", "Alt-R", "Down", "Down", "Enter"}},
        {{"balances", "--format", "text"}, {"Alt-R", "Down", "Down", "Down", "Enter"}},
        {{"tax-items"}, {"Alt-R", "Down", "Down", "Down", "Down", "Enter"}},
        {{"profit-budget"}, {"Alt-B", "Down", "Enter"}},
        // Savings as the cash account, Salary and then Interest as the inflows, from October.
        {{"cash-budget", "--month", "10", "--account", "sv", "--inflows", "SA,IN"},
         {"Alt-V", "Up", "Up", "Enter", "Alt-B", "Down", "Down", "Enter", "Down", "Enter", "Enter", "F9", "Down",
          "Enter", "Esc"}},
        // What Enter picks first: the first bank account and income category.
        {{"cash-budget"}, {"Alt-B", "Down", "Down", "Enter", "Enter", "Enter", "Esc"}},
    };
    for (const Case& c : cases) {
        // The interactive run comes before the snapshot, so anything the program itself writes to
        // the books is not held against the report.
        const std::string screen = Screen(c.keys);
        const auto before = BooksSnapshot(session.directory());
        const Run run = Report(c.words);
        EXPECT_EQ(run.code, 0) << c.words[0] << ": " << run.err;
        EXPECT_EQ(run.err, "") << c.words[0];
        // The whole text is compared, not a part of it, so a missing line, a different order or a
        // trailing blank makes the case fail.
        EXPECT_EQ(run.out, screen) << c.words[0];
        EXPECT_EQ(BooksSnapshot(session.directory()), before) << c.words[0] << ": the books are only read";
    }
}

TEST_F(ReportCommandTest, TheTextIsTheWindowsLinesInUtf8) {
    // The report has its own order of kinds: bank, income, expense, asset, credit card, liability,
    // which is not that of the catalogue. Within a kind the accounts keep the order in which they
    // were written.
    const Run run = Report({"balances"});
    EXPECT_EQ(run.out,
              "Account Name             Type        Code  Year-to-date       Month\n"
              "Checking                 Bank Account  CH       1500.25      -50.00\n"
              "Savings                  Bank Account  SV      20000.00        0.00\n"
              "Salary                   Income        SA      36000.00     3000.00\n"
              "Interest                 Income        IN         45.50        4.25\n"
              "Groceries                Expense       GR       4200.10      380.55\n"
              "Plumber, Joe             Expense       PL        600.00      120.00\n"
              "House                    Asset         HO     150000.00        0.00\n"
              "Visa                     Credit Card   VI        350.40       45.10\n"
              "Car Loan                 Liability     CL       8000.00        0.00\n");
    // Checks only the beginning of the statement. The day in the heading is the 23rd, not the
    // 12-01-2026 with which the books are made.
    EXPECT_EQ(Report({"net-worth"}).out.rfind(
                  "Personal Net Worth\nZoë Ménard\nPersonal Net Worth\nAs of 12-23-2026\n\nASSETS\n", 0),
              0u);
}

TEST_F(ReportCommandTest, TheCsvHasAHeaderRowAndARowPerLine) {
    struct Case {
        std::vector<std::string> words;
        std::string csv;  // the whole output, or its start
    };
    // The figures follow from kAccounts. An expense varies by budget less actual, 400.00 - 380.55
    // = 19.45, but an income by actual less budget, 4.25 - 5.00 = -0.75, so below 0 is
    // unfavourable in both. In the cash budget, March starts with Checking's 1400.25 and has
    // 4400.25 with the salary; April starts with 3900.25. The 500 in between equals the budgets
    // 400 + 50 + 250 - 200 of the expenses, the loan and the card.
    const Case cases[] = {
        {{"balances", "--format", "csv"},
         "account,type,code,year_to_date,month\r\n"
         "Checking,Bank Account,CH,1500.25,-50.00\r\n"
         "Savings,Bank Account,SV,20000.00,0.00\r\n"
         "Salary,Income,SA,36000.00,3000.00\r\n"
         "Interest,Income,IN,45.50,4.25\r\n"
         "Groceries,Expense,GR,4200.10,380.55\r\n"
         "\"Plumber, Joe\",Expense,PL,600.00,120.00\r\n"
         "House,Asset,HO,150000.00,0.00\r\n"
         "Visa,Credit Card,VI,350.40,45.10\r\n"
         "Car Loan,Liability,CL,8000.00,0.00\r\n"},
        // Blank lines and rules are left out; an unfavourable variance is below 0.
        {{"profit-budget", "--format=csv"},
         "item,actual,budget,variance\r\n"
         "Zoë Ménard,,,\r\n"
         "Budgeted Income and Expenses,,,\r\n"
         "Period Ending 12-23-2026,,,\r\n"
         "EXPENSES,,,\r\n"
         "Groceries,380.55,400.00,19.45\r\n"
         "\"Plumber, Joe\",120.00,50.00,-70.00\r\n"
         "Total Expenses,500.55,450.00,-50.55\r\n"
         "INCOME,,,\r\n"
         "Salary,3000.00,3000.00,0.00\r\n"
         "Interest,4.25,5.00,-0.75\r\n"
         "Total Income,3004.25,3005.00,-0.75\r\n"
         "Net Income,2503.70,2555.00,-51.30\r\n"},
        {{"net-worth", "--format", "csv"},
         "item,amount\r\n"
         "Zoë Ménard,\r\n"
         "Personal Net Worth,\r\n"
         "As of 12-23-2026,\r\n"
         "ASSETS,\r\n"
         "Bank Accounts,\r\n"
         "Checking,1500.25\r\n"
         "Savings,20000.00\r\n"
         "Total Bank Accounts,21500.25\r\n"},
        // A month's lines under the month's name; a month without any has no row.
        {{"tax-items", "--format", "csv"},
         "month,cleared,tax,day,from,to,check,description,expense,income,transfer\r\n"
         "March,,T,11,CH,PL,0998,Boiler,480.00,,\r\n"
         "December,,T,05,CH,PL,1001,Fix the sink,120.00,,\r\n"},
        // Only the lines the account pays or receives, each amount in its column.
        {{"transactions", "--account", "VI", "--format", "csv"},
         "cleared,tax,day,from,to,check,description,expense,income,transfer\r\n"
         ",,07,VI,GR,,Corner shop,45.10,,\r\n"
         ",,20,CH,VI,,Card payment,,,200.00\r\n"},
        {{"transactions", "--account", "SA", "--format", "csv"},
         "cleared,tax,day,from,to,check,description,expense,income,transfer\r\n"
         ",,15,SA,CH,,Pay,,3000.00,\r\n"},
        // A column a month, named as the title line names it.
        {{"cash-budget", "--month", "3", "--months", "2", "--format", "csv"},
         "item,March,April\r\n"
         "Zoë Ménard,,\r\n"
         "For the Month Ended April 2026,,\r\n"
         "Beginning Cash Balance,1400.25,3900.25\r\n"
         "Expected Cash Inflows,,\r\n"
         "Salary,3000.00,3000.00\r\n"
         "Cash Available for Needs,4400.25,6900.25\r\n"},
    };
    for (const Case& c : cases) {
        const Run run = Report(c.words);
        EXPECT_EQ(run.code, 0) << c.words[0] << ": " << run.err;
        // Cuts the output to the length of the expected text, so a case may give just the first
        // rows. An output shorter than that stays as it is and fails the comparison.
        EXPECT_EQ(run.out.substr(0, c.csv.size()), c.csv) << c.words[0];
    }
}

TEST_F(ReportCommandTest, AWrongArgumentOrUnknownBooksExitWith2AndOneLine) {
    // Serves as a program directory without books and as a folder without month folders; it has to
    // stay empty through the whole loop.
    const fs::path empty = session.directory() / "empty";
    fs::create_directories(empty);
    struct Case {
        std::vector<std::string> words;
        std::string message;
        // Does nothing unless a case gives its own, so only cases that need another state of the
        // program directory have to name one.
        std::function<void()> arrange = [] {};
    };
    // The message for a missing kind and the one for an unknown kind both list the kinds, in this
    // order.
    const std::string kinds =
        "net-worth, income-expenses, profit-budget, balances, tax-items, transactions, cash-budget";
    // Messages stand without the program's name and the newline, which the loop adds. "SA,,IN"
    // holds an empty code between its commas, so the message quotes ''. In "sa,gr" the first code
    // is a valid income category in lower case; the second is an expense and is reported in
    // capitals. Books that cannot be found count here as a wrong argument, with exit code 2,
    // whereas the export gives 1 for them.
    const Case cases[] = {
        {{}, "--report needs the kind of statement first: " + kinds},
        {{"--month", "3"}, "--report needs the kind of statement first: " + kinds},
        {{"balance"}, "unknown report 'balance' (" + kinds + ")"},
        {{"net-worth", "--month", "13"}, "--month takes a month from 1 to 12, not '13'"},
        {{"net-worth", "--month=0"}, "--month takes a month from 1 to 12, not '0'"},
        {{"net-worth", "--month", "3x"}, "--month takes a month from 1 to 12, not '3x'"},
        {{"net-worth", "--month"}, "--month needs a value (try --help)"},
        {{"net-worth", "--month", "3", "--month", "4"}, "--month is given twice"},
        {{"balances", "--format", "xml"}, "--format takes text or csv, not 'xml'"},
        {{"balances", "extra"}, "unknown argument 'extra' after --report balances (try --help)"},
        {{"balances", "--colour", "red"}, "unknown option '--colour' (try --help)"},
        {{"net-worth", "--account", "CH"}, "--account is for transactions and cash-budget"},
        {{"balances", "--months", "2"}, "--months is for cash-budget"},
        {{"cash-budget", "--months", "5"}, "--months takes 1 to 4 months, not '5'"},
        {{"cash-budget", "--inflows", "SA,,IN"}, "--inflows takes an account code of two characters, not ''"},
        {{"transactions", "--account", "ABC"}, "--account takes an account code of two characters, not 'ABC'"},
        {{"transactions", "--account", "ZZ"}, "the books hold no account ZZ in December"},
        {{"cash-budget", "--account", "GR"}, "the books hold no bank account GR"},
        {{"cash-budget", "--inflows", "sa,gr"}, "the books hold no income category GR"},
        {{"balances", "--books", (empty / "no").string()},
         "no books at " + (empty / "no").string() + ": there is no such folder"},
        {{"balances", "--books", empty.string()}, "no books at " + empty.string() + ": it has no month folder JAN"},
        {{"balances"},
         "no books yet: " + empty.string() + " has no DFILE.DAT (start meridola once)",
         [&] { environment.meridolaHome = empty.string(); }},
        {{"balances"},
         "the books C:\\HOME\\ are not made yet (Alt-C, Create File makes them)",
         [&] { session.WriteFile("DFILE.DAT", "\"C:\\HOME\\\"\r\n"); }},
    };
    // Read once for all cases, because the end of each round puts the same text back.
    const std::string dfile = session.ReadFile("DFILE.DAT");
    // One snapshot serves the whole loop, as the cases that change DFILE.DAT are undone before the
    // comparison after the loop.
    const auto before = BooksSnapshot(session.directory());
    for (const Case& c : cases) {
        c.arrange();
        const Run run = Report(c.words);
        // The first case has no words at all, so words[0] may not be touched there.
        const std::string shown = c.words.empty() ? "(none)" : c.words[0];
        EXPECT_EQ(run.code, 2) << shown;
        EXPECT_EQ(run.err, "meridola: " + c.message + "\n") << shown;
        EXPECT_EQ(run.out, "") << shown;
        EXPECT_FALSE(fs::exists(session.directory() / "C")) << shown << ": no drive folder made";
        EXPECT_TRUE(fs::is_empty(empty)) << shown;
        // Both settings are restored after each case, changed or not, so no case depends on the
        // one before it.
        session.WriteFile("DFILE.DAT", dfile);
        environment.meridolaHome = session.directory().string();
    }
    EXPECT_EQ(BooksSnapshot(session.directory()), before);
}

// An unfinished change is not a wrong argument, so the exit code is 1 and not 2. The report leaves
// the journal alone: undoing the change is left to the program itself.
TEST_F(ReportCommandTest, BooksHalfChangedAreNotRead) {
    session.WriteFile("DATA/CHANGE.JNL", "journal");
    const Run run = Report({"balances"});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, "meridola: the books DATA\\ hold an unfinished change; start meridola once to undo it\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(session.ReadFile("DATA/CHANGE.JNL"), "journal");
}

TEST_F(ReportCommandTest, OtherBooksAreNamedAsTheProgramOrTheFileSystemNamesThem) {
    // Taken while DFILE.DAT still names DATA. OTHER is a copy of those books, so each run below
    // must give exactly this text.
    const std::string current = Report({"balances"}).out;
    fs::create_directories(session.directory() / "C");
    fs::copy(session.directory() / "DATA", session.directory() / "C" / "OTHER", fs::copy_options::recursive);
    // These books do not exist, so a run that ignored --books would fail instead of passing by
    // reading DATA.
    session.WriteFile("DFILE.DAT", "\"C:\\HOME\\\"\r\n");  // the current books are others
    const fs::path elsewhere = session.directory() / "elsewhere";
    fs::create_directories(elsewhere);
    // Only the environment given to the command changes; the test process stays in its own
    // directory. From here "../C/OTHER" leads back to the copy.
    environment.workingDirectory = elsewhere;
    // Five spellings of one folder: a DOS path, the same in lower case with a forward slash, a
    // host path ending in a slash, one relative to the working directory, and one starting from
    // home.
    for (const std::string& path : {std::string("C:\\OTHER\\"), std::string("c:/other"),
                                    (session.directory() / "C" / "OTHER").string() + "/", std::string("../C/OTHER"),
                                    std::string("~/C/OTHER")}) {
        const Run run = Report({"balances", "--books", path});
        EXPECT_EQ(run.code, 0) << path << ": " << run.err;
        EXPECT_EQ(run.out, current) << path;
    }
}

TEST_F(ReportCommandTest, DamageAndAFullMonthAreToldOnStandardError) {
    {
        // The file holds two bank accounts, Checking and Savings, but now claims 400.
        store::CountedFile bank("DATA\\DEC\\BAN.DAT", store::MonthAccount::kLength);
        bank.WriteCount(400);
    }
    // One more than the 380 entries the list takes, so that exactly one has to be left out.
    const std::vector<store::TransactionRecord> many(
        381, Item(" ", "01", "CH", "GR", kEmptyInfo, "Bread", "37", " 1", " 0", 1));
    WriteDay("NOV", many);
    // Taken once the damage is done, and compared only after the last run, so it covers every
    // report in between.
    const auto before = BooksSnapshot(session.directory());

    const Run balances = Report({"balances"});
    EXPECT_EQ(balances.code, 0);
    EXPECT_EQ(balances.err, "meridola: DEC\\BAN.DAT is damaged: holds 2 of 400\n");
    // Savings is the second and last record really there, so the notice about the damage has not
    // cost any account its line.
    EXPECT_NE(balances.out.find("Savings"), std::string::npos);
    // The report does not mend the count, so the next run has to find and name the same damage.
    EXPECT_EQ(Report({"balances"}).err, balances.err) << "told again at the next run";

    // A list that is too short for the month is told but does not count as a failure: the exit
    // code stays 0.
    const Run november = Report({"transactions", "--month", "11"});
    EXPECT_EQ(november.code, 0);
    EXPECT_EQ(november.err, "meridola: November holds more transactions than the list: the first 380 are listed\n");
    // One heading and 380 entries make 381 newlines; that this is also the number of transactions
    // stored is a coincidence.
    EXPECT_EQ(std::count(november.out.begin(), november.out.end(), '\n'), 381) << "the heading and 380 lines";
    EXPECT_EQ(BooksSnapshot(session.directory()), before);
}

}  // namespace
