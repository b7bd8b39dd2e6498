/*
 * Fills a data directory with the books of an invented household, from January up to the console's
 * current date. WriteDemoBooks first creates new books, then opens the accounts, and only then
 * records transactions, since the postings go to those accounts. MonthEntries turns the constant
 * tables and a seeded generator into one month's entries, Record gives each its file form, and
 * RecordMonth posts and stores them. The generator, the next cheque number and the coming card
 * payment run on from month to month, so the months are made in order. Bills, owner and holdings
 * are written last.
 */
#include "demo/demo_books.h"

#include <algorithm>
#include <array>
#include <random>
#include <string_view>
#include <vector>

#include "store/account_store.h"
#include "store/counted_file.h"
#include "store/create_data_file.h"
#include "store/data_paths.h"
#include "store/fields.h"
#include "store/folders.h"
#include "store/post_amount.h"
#include "store/record_file.h"
#include "store/records.h"
#include "store/sort_lines.h"
#include "store/transaction_file.h"
#include "store/transaction_line.h"
#include "ui/format_amount.h"
#include "ui/number_text.h"

namespace demo {

namespace {

struct DemoAccount {
    std::string_view name;
    std::string_view code;
    std::string_view kind;
    double opening;  // balance on the first of January
    double budget;   // of every month
};

// Create File's starter accounts come first: they are there already.
constexpr std::size_t kStarterAccounts = 3;
// OpenAccounts recognises the starter accounts by position alone, so a new account belongs after
// the first three. Codes have to be unique, because Account returns the first match.
constexpr std::array<DemoAccount, 19> kAccounts = {{
    {"Checking Account", "CH", "BAN", 2450.00, 0},
    {"Misc Income", "CP", "INC", 0, 50},
    {"Misc Expense", "ME", "EXP", 0, 80},
    {"Savings Account", "SV", "BAN", 8000.00, 0},
    {"Visa Card", "VI", "CRC", 320.00, 0},
    {"Car Loan", "LN", "LIA", 9600.00, 0},
    {"Index Funds", "BR", "AST", 12000.00, 0},
    {"Salary", "SA", "INC", 0, 5200},
    {"Interest", "IT", "INC", 0, 15},
    {"Groceries", "GR", "EXP", 0, 520},
    {"Rent", "RE", "EXP", 0, 1650},
    {"Electricity & Water", "UT", "EXP", 0, 130},
    {"Phone & Internet", "PH", "EXP", 0, 65},
    {"Fuel", "FU", "EXP", 0, 220},
    {"Insurance", "IN", "EXP", 0, 120},
    {"Dining Out", "DI", "EXP", 0, 200},
    {"Entertainment", "EN", "EXP", 0, 100},
    {"Medical", "MD", "EXP", 0, 60},
    {"Donations", "DO", "EXP", 0, 40},
}};

// The holdings of the asset account; the program keeps them, and never reads more than the code.
struct Holding {
    std::string_view name;  // 5 characters
    double units;
    double price;
};
constexpr std::string_view kHoldingsAccount = "BR";
// Units times price add up to the opening balance of Index Funds: 60 x 110 + 100 x 32 + 20 x 110 =
// 12,000.
constexpr std::array<Holding, 3> kHoldings = {{{"WORLD", 60, 110.00}, {"BONDS", 100, 32.00}, {"TECH ", 20, 110.00}}};

// The bills of every month, in order of their due day; each is paid from the cheque
// account on its due day under its own description, which is what marks it paid.
struct Bill {
    std::string_view description;
    int dueDay;
    int noticeDays;
    // The sum in the reminder; for UT and VI the amount actually paid is worked out in
    // MonthEntries.
    double payment;
    std::string_view code;
};
constexpr std::array<Bill, 6> kBills = {{
    {"Rent", 1, 3, 1650.00, "RE"},
    {"Electricity & Water", 12, 5, 130.00, "UT"},
    {"Phone & Internet", 18, 4, 64.90, "PH"},
    {"Car Loan Payment", 20, 5, 310.00, "LN"},
    {"Car & Home Insurance", 25, 5, 118.40, "IN"},
    {"Visa Payment", 28, 6, 600.00, "VI"},
}};

// The plumber's visits of the year, each paid by cheque to the misc expenses on its day.
struct Visit {
    int month;
    int day;
    double amount;
    std::string_view memo;
};
constexpr std::array<Visit, 4> kPlumber = {{
    {2, 9, 185.00, "Plumber: kitchen sink"},
    {5, 21, 96.50, "Plumber: garden tap"},
    {8, 3, 412.80, "Plumber: water heater"},
    {11, 14, 140.00, "Plumber: bathroom leak"},
}};

constexpr std::array<std::string_view, 4> kOwner = {"Jordan & Casey Miller", "42 Maple Avenue", "Springfield, IL 62704",
                                                    "(217) 555-0142"};

// Spending of a month that varies: how many, where from, and the shops' names.
struct Spending {
    std::string_view code;
    std::string_view registerCode;
    int perMonth;
    double least;
    double most;
    bool tax;
    std::array<std::string_view, 4> memos;
};
// Each transaction of a row takes three draws, so adding, removing or moving a row changes what is
// drawn after it for the same seed.
constexpr std::array<Spending, 8> kSpending = {{
    {"GR", "VI", 8, 22, 140, false, {"Fresh Market", "Corner Grocer", "Farmers Market", "SuperSave"}},
    {"GR", "CH", 2, 15, 60, false, {"Bakery", "Corner Grocer", "Butcher", "Farmers Market"}},
    {"FU", "VI", 5, 35, 70, false, {"City Fuel", "Highway Station", "City Fuel", "Gas & Go"}},
    {"DI", "VI", 6, 18, 75, false, {"Pizza Place", "Thai Kitchen", "Cafe Luna", "Sushi Bar"}},
    {"EN", "VI", 3, 12, 60, false, {"Cinema", "Concert Tickets", "Streaming", "Bowling"}},
    {"ME", "CH", 3, 10, 60, false, {"Haircut", "Post Office", "Hardware Store", "Dry Cleaning"}},
    {"MD", "CH", 1, 20, 180, true, {"Pharmacy", "Dentist", "Optician", "Doctor's Visit"}},
    {"DO", "CH", 1, 25, 50, true, {"Red Cross", "Food Bank", "Animal Shelter", "Library Fund"}},
}};

// Paid on the 1st and the 15th, which makes the 5,200 budgeted for SA.
constexpr double kSalary = 2600.00;
constexpr double kSavings = 800.00;
constexpr double kFundPurchase = 500.00;
constexpr int kClearedAfterDays = 7;  // the newest week is not on a statement yet

// An unknown code gives the first account and no error, so a code used in the other tables has to
// stand in kAccounts.
const DemoAccount& Account(std::string_view code) {
    for (const auto& account : kAccounts)
        if (account.code == code) return account;
    return kAccounts.front();
}

// One transaction as it is entered in the register of a bank account or a credit card.
struct Entry {
    int day = 1;
    std::string_view registerCode;
    std::string_view otherCode;
    bool paying = true;  // To: the register account pays
    double amount = 0;
    std::string memo;
    std::string info;  // a cheque number, or empty
    bool tax = false;
};

// The list column the register shows the amount in: income, transfer or expense.
std::string ColumnCode(std::string_view otherKind, bool paying) {
    // Only expenses depend on the direction: 37 when the register account pays, 61 when money
    // comes back. Bank, card, loan and asset accounts give 61 both ways.
    if (otherKind == "INC") return "49";
    if (otherKind == "EXP") return paying ? "37" : "61";
    return "61";
}

std::string TwoDigits(int number) { return (number < 10 ? "0" : "") + std::to_string(number); }

// Money runs from fromCode to toCode whichever account's register holds the entry: rent paid from
// CH is CH to RE, and salary received in CH is SA to CH.
store::TransactionRecord Record(const Entry& entry, bool cleared) {
    const std::string_view registerCode = entry.registerCode;
    store::TransactionRecord record;
    record.cleared = cleared ? "C" : " ";
    record.taxFlag = entry.tax ? "T" : " ";
    record.day = TwoDigits(entry.day);
    record.fromCode = std::string(entry.paying ? registerCode : entry.otherCode);
    record.toCode = std::string(entry.paying ? entry.otherCode : registerCode);
    // An Info left empty in the register holds four characters of code 255.
    record.info = entry.info.empty() ? std::string(4, '\xff') : store::TextField(entry.info, 4);
    record.description = store::TextField(entry.memo, 24);
    record.column = ColumnCode(Account(entry.otherCode).kind, entry.paying);
    record.direction = entry.paying ? " 1" : " 0";
    record.registerKind = Account(registerCode).kind == "CRC" ? " 1" : " 0";
    record.amount = entry.amount;
    return record;
}

int DaysIn(int month, int year) {
    constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return kDays[static_cast<std::size_t>(month - 1)] + (month == 2 && leap ? 1 : 0);
}

// Drawn from the raw engine output, so that every library gives the same books.
class Draw {
public:
    explicit Draw(unsigned seed) : engine_(seed) {}
    // Gives 0 to bound - 1; bound has to be above 0, as a remainder by zero is undefined.
    int Below(int bound) { return static_cast<int>(engine_() % static_cast<unsigned>(bound)); }
    double Cents(double least, double most) {
        // The extra step makes both ends possible: 9 to 16 gives 701 steps, so Below returns 0 to
        // 700 and the result runs from 9.00 to 16.00.
        const int steps = static_cast<int>((most - least) * 100) + 1;
        return ui::ShownValue(least + Below(steps) / 100.0);
    }

private:
    std::mt19937 engine_;
};

// A month of the household: the fixed payments and the varying spending, in day order.
std::vector<Entry> MonthEntries(Draw& draw, int month, int year, double cardPayment, int& chequeNumber) {
    // The fullest months have 41 entries; June has 4 fixed ones, the fund purchase, an odd income,
    // 6 bills and 29 of varying spending. RecordMonth puts them all in one list buffer, whose size
    // is fixed.
    const int days = DaysIn(month, year);
    std::vector<Entry> entries;
    entries.push_back({1, "CH", "SA", false, kSalary, "Salary", "", false});
    entries.push_back({15, "CH", "SA", false, kSalary, "Salary", "", false});
    entries.push_back({5, "CH", "SV", true, kSavings, "To Savings", "", false});
    entries.push_back({days, "SV", "IT", false, draw.Cents(9, 16), "Interest", "", false});
    if (month % 3 == 0) entries.push_back({10, "SV", "BR", true, kFundPurchase, "Index Fund Purchase", "", false});
    if (month % 2 == 0) {
        constexpr std::array<std::string_view, 3> kOdds = {"Sold Old Bicycle", "Tax Refund", "Garage Sale"};
        // Values in braces are evaluated from left to right, so day, amount and memo are drawn in
        // that order with every compiler; as plain function arguments their order would be open.
        entries.push_back({1 + draw.Below(days), "CH", "CP", false, draw.Cents(20, 180),
                           std::string(kOdds[static_cast<std::size_t>(draw.Below(3))]), "", false});
    }
    for (const Bill& bill : kBills) {
        // UT varies from month to month and VI pays off what was charged to the card in the month
        // before; the other bills pay the sum in the table.
        double amount = bill.payment;
        if (bill.code == "UT") amount = draw.Cents(95, 165);
        if (bill.code == "VI") amount = cardPayment;
        // The rent, the water and the power go by cheque; the others by transfer.
        const bool byCheque = bill.code == "RE" || bill.code == "UT";
        // A number is used up only when a cheque is written, so transfers leave no gaps: January
        // takes 1001 for the rent and 1002 for UT, and February goes on at 1003.
        entries.push_back({std::min(bill.dueDay, days), "CH", bill.code, true, amount, std::string(bill.description),
                           byCheque ? std::to_string(chequeNumber++) : "", false});
    }
    for (const Visit& visit : kPlumber) {
        if (visit.month == month)
            entries.push_back({visit.day, "CH", "ME", true, visit.amount, std::string(visit.memo),
                               std::to_string(chequeNumber++), false});
    }
    for (const Spending& spending : kSpending) {
        for (int i = 0; i < spending.perMonth; ++i) {
            const auto memo = spending.memos[static_cast<std::size_t>(draw.Below(4))];
            entries.push_back({1 + draw.Below(days), spending.registerCode, spending.code, true,
                               draw.Cents(spending.least, spending.most), std::string(memo), "", spending.tax});
        }
    }
    // The sort is stable, so entries of one day keep the order in which they were added: on the
    // 1st the salary comes in before the rent goes out.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.day < b.day; });
    return entries;
}

std::string MonthCode(int month) { return std::string(store::kMonthCodes[static_cast<std::size_t>(month - 1)]); }

// The accounts, each in the catalogue and in all twelve months, its opening balance in the
// months the books have reached and its budget in every month.
void OpenAccounts(ui::Toolkit& ui, const std::string& dataDirectory, int lastMonth) {
    // One table serves all the calls, with the account in entry 1. The key, count and flag are set
    // again along the way so that nothing left by an earlier call carries over.
    store::AccountTable table;
    int status = 0;
    for (std::size_t a = 0; a < kAccounts.size(); ++a) {
        const DemoAccount& account = kAccounts[a];
        const bool starter = a < kStarterAccounts;
        std::string key(account.kind);
        table.accountNames[1] = std::string(account.name);
        table.accountCodes[1] = std::string(account.code);
        table.accountCodes[2] = std::string(account.code);
        table.firstValues[1] = account.opening;
        int count = 0;
        if (!starter)
            store::AccountStore(ui, store::StoreMode::Create, key, table, count, status, dataDirectory, "JAN");
        for (int month = 1; month <= 12; ++month) {
            table.firstValues[1] = month <= lastMonth ? account.opening : 0.0;
            table.secondValues[1] = account.budget;
            key = std::string(account.kind);
            int balanceFlag = 1;
            // Starter accounts are already in the books, so they take another mode here and a
            // separate Budget call; the others go in with this one call a month.
            store::AccountStore(ui, starter ? store::StoreMode::AdjDist : store::StoreMode::Distrib, key, table,
                                balanceFlag, status, dataDirectory, MonthCode(month));
            if (starter) {
                count = 1;
                store::AccountStore(ui, store::StoreMode::Budget, key, table, count, status, dataDirectory,
                                    MonthCode(month));
            }
        }
    }
}

// Posts each entry to its month and every later one the books have reached, and stores
// the month's list in day order.
void RecordMonth(ui::Toolkit& ui, const std::string& dataDirectory, int month, int lastMonth,
                 const std::vector<store::TransactionRecord>& records) {
    ui::ListBuffer list;
    for (const auto& record : records) {
        std::array<double, 2> balances{};
        const std::array<std::string, 2> kinds = {std::string(Account(record.fromCode).kind),
                                                  std::string(Account(record.toCode).kind)};
        const std::array<std::string, 2> codes = {record.fromCode, record.toCode};
        // With May as the last month, a March entry is posted to March, April and May. The flag is
        // false for March and true for the two after it, which tells the entry's own month from
        // those that follow.
        for (int later = month; later <= lastMonth; ++later)
            store::PostAmount(ui, kinds, record.amount, codes, balances, later != month, dataDirectory,
                              MonthCode(later));
        ++list.count;
        list.Line(list.count) = store::TransactionListLine(record);
    }
    store::SortLines(store::SortMode::Tran, list, list.count);
    double sum = 0;
    store::TransactionFile(ui, store::TransactionMode::Store, {}, sum, list, dataDirectory, MonthCode(month));
}

void WriteBills(const std::string& dataDirectory, int month, bool paidUpTo, int today) {
    std::vector<std::string> records;
    for (const Bill& bill : kBills) {
        // Matches the date test in WriteDemoBooks: on the 18th the bills due on the 1st, 12th and
        // 18th are paid and their payments recorded, while the other three are open. Months still
        // to come are passed 0 for today, which no due day reaches.
        const bool paid = paidUpTo || bill.dueDay <= today;
        records.push_back(store::ReminderRecord{std::string(bill.description), TwoDigits(bill.dueDay),
                                                TwoDigits(bill.noticeDays), bill.payment, std::string(bill.code),
                                                paid ? "P" : " "}
                              .Encode());
    }
    store::CountedFile(store::MonthFile(dataDirectory, MonthCode(month), "REMIND.DAT"), store::ReminderRecord::kLength)
        .Rewrite(records);
}

void WriteOwner(const std::string& dataDirectory) {
    store::RecordFile owner(store::DataFile(dataDirectory, "PERSON.DAT"), store::kOwnerRecordLength);
    // Records count from 1 and follow the order of kOwner, so moving a line there moves it in the
    // file.
    for (std::size_t i = 0; i < kOwner.size(); ++i)
        owner.Write(static_cast<int>(i) + 1, store::TextField(kOwner[i], store::kOwnerRecordLength));
}

void WriteHoldings(const std::string& dataDirectory) {
    // A record is the name, two encoded amounts, the two-character account code and one blank,
    // which together have to fill HoldingRecord::kLength.
    std::vector<std::string> records;
    for (const Holding& holding : kHoldings)
        records.push_back(store::TextField(holding.name, 5) + store::EncodeAmount(holding.units) +
                          store::EncodeAmount(holding.price) + std::string(kHoldingsAccount) + " ");
    store::CountedFile(store::DataFile(dataDirectory, "STOCKS.DAT"), store::HoldingRecord::kLength).Rewrite(records);
}

}  // namespace

void WriteDemoBooks(ui::Toolkit& ui, const std::string& dataDirectory, unsigned seed) {
    const std::string date = ui.console.DateText();  // MM-DD-YYYY
    const int lastMonth = static_cast<int>(ui::ReadNumber(date.substr(0, 2)));
    const int today = static_cast<int>(ui::ReadNumber(date.substr(3, 2)));
    const int year = static_cast<int>(ui::ReadNumber(date.substr(6, 4)));

    store::MakeFolder(dataDirectory.substr(0, dataDirectory.size() - 1));
    store::WriteNewBooks(ui, dataDirectory);
    OpenAccounts(ui, dataDirectory, lastMonth);

    Draw draw(seed);
    // January's payment settles the opening debt of 320; after that each month pays what the card
    // was charged in the month before.
    double cardPayment = Account("VI").opening;
    int chequeNumber = 1001;
    for (int month = 1; month <= lastMonth; ++month) {
        const bool current = month == lastMonth;
        std::vector<store::TransactionRecord> records;
        double cardCharges = 0;
        // The whole month is drawn even when it is cut off at today, so a run later in the same
        // year with the same seed extends these books with the same entries.
        for (const Entry& entry : MonthEntries(draw, month, year, cardPayment, chequeNumber)) {
            if (current && entry.day > today) continue;
            // On the 20th, entries up to the 13th are cleared; earlier months are cleared in full.
            const bool cleared = !current || entry.day + kClearedAfterDays <= today;
            records.push_back(Record(entry, cleared));
            // Payments to the card are entered in the register of CH, so only purchases are
            // counted here.
            if (entry.registerCode == "VI") cardCharges += entry.amount;
        }
        RecordMonth(ui, dataDirectory, month, lastMonth, records);
        cardPayment = ui::ShownValue(cardCharges);
    }
    // Bills go into all twelve months, including those the books have not reached, where they stay
    // unpaid.
    for (int month = 1; month <= 12; ++month)
        WriteBills(dataDirectory, month, month < lastMonth, month == lastMonth ? today : 0);
    WriteOwner(dataDirectory);
    WriteHoldings(dataDirectory);
}

}  // namespace demo
