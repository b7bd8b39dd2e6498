/*
 * Generates a year of made-up bookkeeping and writes it either as the store's data files or as a
 * ledger journal. Both writers take the same account list and ask for each month's transactions by
 * its number, which seeds the generator, so they agree without sharing any state. For the store,
 * every transaction is posted to its two accounts, and the running balances and month totals are
 * written out with the month. The journal leaves that arithmetic to the tool that reads it. The
 * folder and the number of transactions can be chosen through environment variables.
 */
#include "bench/year_books.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <vector>

#include "store/counted_file.h"
#include "store/data_paths.h"
#include "store/dos_path.h"
#include "store/fields.h"
#include "store/records.h"
#include "store/transaction_line.h"
#include "ui/format_amount.h"

namespace bench {

namespace {

// Accounts() deals the kinds out in this order and WriteBooks writes one file a month for each.
// Another order would change the kinds of the generated accounts, and so the transactions drawn.
constexpr std::array<const char*, 6> kKinds = {"BAN", "CRC", "LIA", "AST", "EXP", "INC"};
constexpr int kGenerated = 97;  // with the three accounts of new books: 100
constexpr double kOpening = 1000;

struct Account {
    std::string name, code, kind;
};

std::vector<Account> Accounts() {
    std::vector<Account> accounts = {{"Checking Account", "CH", "BAN"}, {"Misc Income", "CP", "INC"},
                                     {"Misc Expense", "ME", "EXP"}};
    // The kinds go round in turn, account 0 a BAN and account 4 an EXP, so each kind has at least
    // 16 accounts.
    for (int i = 0; i < kGenerated; ++i)
        accounts.push_back({"Account " + std::to_string(i), AccountCode(i), kKinds[static_cast<std::size_t>(i % 6)]});
    return accounts;
}

// The transactions of a month, the same on every run: payments to expenses, income into
// the bank, transfers; every seventh a tax item.
std::vector<store::TransactionRecord> Month(int month, int count, const std::vector<Account>& accounts) {
    // The standard fixes the numbers mt19937 gives for a seed, but not those of its distributions,
    // hence the plain remainders below. Adding, dropping or reordering a draw changes all
    // transactions after it in the month.
    std::mt19937 random(static_cast<unsigned>(month));
    std::vector<store::TransactionRecord> items;
    // Draws until an account of the kind turns up, so it would not return for a kind that no
    // account has.
    auto ofKind = [&](const char* kind) {
        for (;;) {
            const Account& account = accounts[random() % accounts.size()];
            if (account.kind == kind) return account.code;
        }
    };
    for (int i = 0; i < count; ++i) {
        store::TransactionRecord item;
        item.cleared = " ";
        item.taxFlag = i % 7 == 0 ? "T" : " ";
        // Spreads the transactions in rising order over days 1 to 28, which every month has. With
        // 380 of them, i = 379 gives 1 + 10612 / 380 = 28.
        const int day = 1 + i * 28 / count;
        item.day = (day < 10 ? "0" : "") + std::to_string(day);
        item.info = "    ";
        item.description = store::TextField("Item " + std::to_string(month) + "-" + std::to_string(i), 24);
        item.registerKind = " 0";
        // The remainder is 0 to 49999, so amounts run from 5.00 to 504.99.
        item.amount = ui::ShownValue(5 + static_cast<double>(random() % 50000) / 100);
        switch (i % 4) {
        case 0:
        case 1:
            item.fromCode = ofKind("BAN");
            item.toCode = ofKind("EXP");
            item.column = "37";
            item.direction = " 1";
            break;
        case 2:
            item.fromCode = ofKind("INC");
            item.toCode = ofKind("BAN");
            item.column = "49";
            item.direction = " 0";
            break;
        default:
            item.fromCode = ofKind("BAN");
            // This case has i % 4 == 3, so the transfers go in turn to a CRC account (i = 3, 11)
            // and an AST account (i = 7, 15).
            item.toCode = i % 8 == 3 ? ofKind("CRC") : ofKind("AST");
            item.column = "61";
            item.direction = " 1";
            break;
        }
        items.push_back(item);
    }
    return items;
}

// The sign with which an amount changes an account's balance. Debts are kept as positive figures,
// so 50 paid from a BAN to a CRC account takes 50 off both, while 50 from INC to BAN adds 50 to
// both.
int Sign(const std::string& kind, bool from) {
    if (kind == "INC") return +1;
    const bool owed = kind == "CRC" || kind == "LIA";
    return (from != owed) ? -1 : +1;
}

std::string LedgerName(const Account& account) {
    const std::string& kind = account.kind;
    const char* group = kind == "BAN"   ? "Assets:Bank:"
                        : kind == "AST" ? "Assets:"
                        : kind == "CRC" ? "Liabilities:Card:"
                        : kind == "LIA" ? "Liabilities:"
                        : kind == "EXP" ? "Expenses:"
                                        : "Income:";
    return group + account.name;
}

}  // namespace

std::filesystem::path BenchFolder() {
    const char* chosen = std::getenv("MERIDOLA_BENCH_DIR");
    const std::filesystem::path base = chosen && *chosen                            ? std::filesystem::path(chosen)
                                       : std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                                   : std::filesystem::temp_directory_path();
    std::random_device random;
    for (;;) {
        auto path = base / ("meridola-bench-" + std::to_string(random()));
        // False means that the directory is already there, and another number is tried; other
        // failures throw. The caller removes the folder.
        if (std::filesystem::create_directory(path)) return path;
    }
}

int TransactionsPerMonth() {
    const char* chosen = std::getenv("MERIDOLA_BENCH_TRANSACTIONS");
    if (!chosen || !*chosen) return 380;
    char* end = nullptr;
    const long count = std::strtol(chosen, &end, 10);
    // The first test turns down trailing text such as "95x". A number too big for a long comes
    // back as the largest or smallest one and fails the range test.
    if (*end != '\0' || count < 1 || count > 1000) {
        std::fprintf(stderr, "MERIDOLA_BENCH_TRANSACTIONS=%s: not a number of transactions from 1 to 1000\n", chosen);
        std::exit(2);
    }
    return static_cast<int>(count);
}

// Counts in base 26 from 30, so the first letter is never A: account 0 is "BE" and account 96 is
// "EW".
std::string AccountCode(int i) {
    return {static_cast<char>('A' + (i + 30) / 26), static_cast<char>('A' + (i + 30) % 26)};
}

void WriteBooks(const std::filesystem::path& programDirectory, int transactionsPerMonth) {
    // Must come first, since the store's files are named below only by their "DATA\" paths.
    store::SetProgramDirectory(programDirectory);
    std::filesystem::create_directories(programDirectory / "DATA");
    const std::vector<Account> accounts = Accounts();
    // Balances and month totals by account, month by month.
    std::vector<std::array<double, 13>> balance(accounts.size()), total(accounts.size());
    // Months index these arrays directly from 1 to 12; element 0 is not written out.
    for (auto& months : balance) months.fill(kOpening);
    for (auto& months : total) months.fill(0);
    auto indexOf = [&](const std::string& code) {
        for (std::size_t i = 0; i < accounts.size(); ++i)
            if (accounts[i].code == code) return i;
        return std::size_t{0};
    };
    for (int month = 1; month <= 12; ++month) {
        const auto items = Month(month, transactionsPerMonth, accounts);
        std::vector<std::string> records;
        for (const auto& item : items) {
            records.push_back(item.Encode());
            for (const bool from : {true, false}) {
                const std::size_t a = indexOf(from ? item.fromCode : item.toCode);
                const double amount = Sign(accounts[a].kind, from) * item.amount;
                total[a][static_cast<std::size_t>(month)] += amount;
                // A posting counts in the total of its own month but in the balance of every month
                // from there on: 50 in March changes total[3] and balance[3] to balance[12]. A
                // month's balances are therefore final once its own transactions are posted, and
                // can be written inside this loop.
                for (int later = month; later <= 12; ++later) balance[a][static_cast<std::size_t>(later)] += amount;
            }
        }
        const std::string code(store::kMonthCodes[static_cast<std::size_t>(month - 1)]);
        std::filesystem::create_directories(programDirectory / "DATA" / code);
        store::CountedFile(store::MonthFile("DATA\\", code, "DAY.DAT"), store::TransactionRecord::kLength).Rewrite(records);
        for (const char* kind : kKinds) {
            std::vector<std::string> kindRecords;
            for (std::size_t a = 0; a < accounts.size(); ++a) {
                if (accounts[a].kind != kind) continue;
                kindRecords.push_back(store::MonthAccount{accounts[a].name, accounts[a].code,
                                                          ui::ShownValue(balance[a][static_cast<std::size_t>(month)]), 100,
                                                          ui::ShownValue(total[a][static_cast<std::size_t>(month)])}
                                         .Encode());
            }
            store::CountedFile(store::KindFile("DATA\\", code, kind), store::MonthAccount::kLength).Rewrite(kindRecords);
        }
    }
    std::vector<std::string> catalogue;
    for (const Account& account : accounts)
        catalogue.push_back(store::CatalogueItem{account.name, account.code, kOpening, account.kind}.Encode());
    catalogue.push_back(store::CatalogueItem{"Group Catagories", "GO", 0, "GRP"}.Encode());
    store::CountedFile("DATA\\CAT.DAT", store::CatalogueItem::kLength).Rewrite(catalogue);
    std::ofstream(programDirectory / "DATA" / "LAST.DAT") << "12-01-2026";
}

void WriteJournal(const std::filesystem::path& file, int transactionsPerMonth) {
    const std::vector<Account> accounts = Accounts();
    std::ofstream out(file);
    out << "2026/01/01 Opening balances\n";
    for (const Account& account : accounts) {
        // A ledger carries debts as negative amounts, whereas the store's books hold them as
        // positive ones.
        const double opening = account.kind == "CRC" || account.kind == "LIA" ? -kOpening : kOpening;
        out << "    " << LedgerName(account) << "    " << opening << "\n";
    }
    // A posting without an amount takes whatever brings the entry to zero.
    out << "    Equity:Opening\n\n";
    auto named = [&](const std::string& code) -> const Account& {
        for (const Account& account : accounts)
            if (account.code == code) return account;
        return accounts.front();
    };
    char amount[32];
    for (int month = 1; month <= 12; ++month) {
        for (const auto& item : Month(month, transactionsPerMonth, accounts)) {
            std::snprintf(amount, sizeof amount, "%.2f", item.amount);
            out << "2026/" << (month < 10 ? "0" : "") << month << "/" << item.day << " "
                << item.description.substr(0, item.description.find_last_not_of(' ') + 1) << "\n";
            // The account that receives comes first with the amount, and the paying one is left
            // blank to take the opposite: 50.00 to an expense means -50.00 for the bank. At least
            // two blanks must stand before an amount, as account names contain single ones.
            out << "    " << LedgerName(named(item.toCode)) << "    " << amount << "\n";
            out << "    " << LedgerName(named(item.fromCode)) << "\n\n";
        }
    }
}

}  // namespace bench
