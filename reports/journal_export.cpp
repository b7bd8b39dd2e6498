#include "reports/journal_export.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string_view>
#include <unordered_map>

#include "reports/journal_names.h"
#include "store/counted_file.h"
#include "store/data_paths.h"
#include "store/dos_path.h"
#include "store/fields.h"
#include "store/last_use_file.h"
#include "store/post_amount.h"
#include "store/records.h"
#include "ui/cp437.h"
#include "ui/date_text.h"
#include "ui/dos_error.h"
#include "ui/format_amount.h"
#include "ui/number_text.h"

namespace reports {

namespace {

// Far beyond what a household's books can hold; a stored amount past it is damage, and
// keeping every amount below it keeps a year of sums inside 64 bits.
constexpr double kLargestAmount = 1e11;

std::string MonthCode(int month) { return std::string(store::kMonthCodes.at(static_cast<std::size_t>(month - 1))); }

// A text field without the blanks, NULs and code-255 blanks around it.
std::string_view Stripped(std::string_view field) {
    constexpr std::string_view kBlanks(" \0\xff", 3);
    const auto first = field.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return field.substr(first, field.find_last_not_of(kBlanks) - first + 1);
}

int DaysIn(int month, int year) {
    using namespace std::chrono;
    return static_cast<int>(static_cast<unsigned>(year_month_day_last{
        std::chrono::year{year}, month_day_last{std::chrono::month{static_cast<unsigned>(
                                     month)}}}.day()));
}

// The register account's code of a transaction, or none when its direction is unreadable.
std::string_view RegisterCode(const store::TransactionView& item) {
    if (item.direction == " 1") return item.fromCode;
    if (item.direction == " 0") return item.toCode;
    return {};
}
std::string_view OtherCode(const store::TransactionView& item) {
    return item.direction == " 1" ? item.toCode : item.fromCode;
}

// Two lines of one group entry share everything the form gave them but the other account.
bool SameForm(const store::TransactionView& a, const store::TransactionView& b) {
    return !RegisterCode(a).empty() && RegisterCode(a) == RegisterCode(b) && a.direction == b.direction &&
           a.registerKind == b.registerKind && a.day == b.day && a.cleared == b.cleared && a.taxFlag == b.taxFlag &&
           a.info == b.info && a.description == b.description;
}

// A stored code's two bytes as one number; a code is always two characters in the files.
std::size_t CodeKey(std::string_view code) {
    const auto byte = [&](std::size_t i) -> std::size_t {
        return static_cast<unsigned char>(i < code.size() ? code[i] : ' ');
    };
    return byte(0) << 8 | byte(1);
}

class JournalBuilder {
public:
    JournalBuilder(const std::string& dataDirectory, int fallbackYear) : fallbackYear_(fallbackYear) {
        journal_.dataDirectory = dataDirectory;
    }

    Journal Build() {
        journal_.year = Year();
        for (int month = 1; month <= 12; ++month) monthThere_[static_cast<std::size_t>(month - 1)] = MonthThere(month);
        for (int month = 1; month <= 12; ++month) ReadAccounts(month);
        opening_ = AddSpecialAccount(AccountRole::Opening, std::string(kOpeningAccount));
        std::vector<JournalEntry> transactions = ReadYearOfTransactions();
        Assemble(transactions, SetBalances());
        MakeNamesUnique();
        TellNotices();
        return std::move(journal_);
    }

private:
    struct AccountWork {
        const LedgerKind* kind = nullptr;  // none for the equity accounts
        std::array<int, 2> signs{};        // the posting sign of sides 1 and 2
        std::array<Cents, 12> effects{};   // how the month's transactions move the balance
    };

    std::string Path(int month, std::string_view name) const {
        return store::MonthFile(journal_.dataDirectory, MonthCode(month), name);
    }

    int Year() {
        std::string stored;
        try {
            stored = store::ReadLastUse(journal_.dataDirectory);
        } catch (const ui::DosError& error) {
            throw ExportError(journal_.dataDirectory + "LAST.DAT: " + error.what());
        }
        if (const auto date = ui::ParseDateText(stored)) {
            journal_.lastMonth = static_cast<int>(static_cast<unsigned>(date->month()));
            return static_cast<int>(date->year());
        }
        journal_.lastMonth = 12;
        journal_.notices.push_back("LAST.DAT holds no date; the entries are dated in " + std::to_string(fallbackYear_) +
                                   ", this year");
        return fallbackYear_;
    }

    bool MonthThere(int month) {
        std::error_code error;
        if (std::filesystem::is_directory(store::HostPath(journal_.dataDirectory + MonthCode(month)), error))
            return true;
        journal_.notices.push_back("the month folder " + MonthCode(month) +
                                   " is missing; its files are taken as empty");
        return false;
    }

    store::CountedFile::ItemBytes Items(int month, std::string_view name, int length) {
        if (!monthThere_[static_cast<std::size_t>(month - 1)]) return {};
        const std::string dosPath = Path(month, name);
        try {
            store::CountedFile file(dosPath, length, store::Access::Read);
            return file.ReadItems();
        } catch (const ui::DosError& error) {
            throw ExportError(dosPath + ": " + error.what());
        }
    }

    // An amount of a file in whole cents as the screens show it; damage reads as 0.
    Cents CentsOf(double amount, const std::string& file) {
        if (std::isfinite(amount) && std::fabs(amount) < kLargestAmount) {
            // What the books store is whole cents already; only other amounts need the
            // rounding of the screens.
            const double cents = amount * 100.0;
            if (std::fabs(cents - std::nearbyint(cents)) < 1e-6) return std::llround(cents);
            return std::llround(ui::ShownValue(amount) * 100.0);
        }
        ++unreadableAmounts_[file];
        return 0;
    }

    void ReadAccounts(int month) {
        for (std::size_t k = 0; k < kLedgerKinds.size(); ++k) {
            const LedgerKind& kind = kLedgerKinds[k];
            const std::string name = std::string(kind.kind) + ".DAT";
            const auto items = Items(month, name, store::MonthAccount::kLength);
            const std::string file = Path(month, name);
            // A code met twice in one file is two accounts there; the n-th of them is the same
            // account in every month.
            std::vector<std::size_t> seen;
            for (int i = 1; i <= items.count; ++i) {
                const std::string_view bytes = items.Item(i, store::MonthAccount::kLength);
                const std::size_t code = CodeKey(bytes.substr(24, 2));
                const auto occurrence = static_cast<std::uint64_t>(std::count(seen.begin(), seen.end(), code));
                seen.push_back(code);
                const std::uint64_t key = (occurrence << 24) | (static_cast<std::uint64_t>(k) << 16) | code;
                auto [found, added] = bookAccounts_.try_emplace(key, static_cast<int>(journal_.accounts.size()));
                if (added) AddBookAccount(kind, store::MonthAccount::Decode(bytes));
                JournalAccount& account = journal_.accounts[static_cast<std::size_t>(found->second)];
                account.balances[static_cast<std::size_t>(month - 1)] =
                    CentsOf(store::DecodeAmount(bytes.substr(26, 8)), file);
            }
        }
    }

    void AddBookAccount(const LedgerKind& kind, const store::MonthAccount& record) {
        JournalAccount account;
        account.code = CleanText(record.code);
        account.kind = std::string(kind.kind);
        std::string part = AccountPart(record.name);
        if (part.empty()) part = AccountPart(record.code);
        if (part.empty()) part = "(no name)";
        account.name = std::string(kind.group) + part;
        // The first account of a code is the one the register posts to.
        int& posted = byCode_[CodeKey(record.code)];
        if (posted < 0) posted = static_cast<int>(journal_.accounts.size());
        journal_.accounts.push_back(std::move(account));
        work_.push_back({&kind, {store::PostingSign(kind.kind, 1), store::PostingSign(kind.kind, 2)}, {}});
    }

    int AddSpecialAccount(AccountRole role, std::string name, std::string code = {}) {
        JournalAccount account;
        account.role = role;
        account.name = std::move(name);
        account.code = std::move(code);
        journal_.accounts.push_back(std::move(account));
        work_.push_back({});
        return static_cast<int>(journal_.accounts.size()) - 1;
    }

    int AccountOf(std::string_view code) {
        int& found = byCode_[CodeKey(code)];
        if (found >= 0) return found;
        std::string part = AccountPart(code);
        if (part.empty()) part = "(blank)";
        const int index =
            AddSpecialAccount(AccountRole::Unknown, std::string(kUnknownGroup) + ":" + part, CleanText(code));
        byCode_[CodeKey(code)] = index;
        unknownCodes_.push_back(part);
        return index;
    }

    // One side of a transaction as ledger signs it; the balance of a book account moves by
    // the books' sign of its kind and side.
    Cents Side(int account, int side, Cents amount, int month) {
        AccountWork& work = work_[static_cast<std::size_t>(account)];
        if (!work.kind) return side == 1 ? -amount : amount;
        const Cents effect = work.signs[static_cast<std::size_t>(side - 1)] * amount;
        work.effects[static_cast<std::size_t>(month - 1)] += effect;
        return work.kind->ledgerSign * effect;
    }

    static void Add(std::vector<JournalPosting>& postings, int account, Cents amount) {
        for (JournalPosting& posting : postings)
            if (posting.account == account) {
                posting.amount += amount;
                return;
            }
        postings.push_back({account, amount});
    }

    JournalEntry StartEntry(int month, const store::TransactionView& item) {
        JournalEntry entry;
        entry.month = month;
        const double read = ui::ReadNumber(item.day);
        const int last = DaysIn(month, journal_.year);
        const double day = std::floor(std::clamp(read, 0.0, 99.0));
        entry.day = std::clamp(static_cast<int>(day), 1, last);
        if (day < 1 || day > last) {
            entry.storedDay = ui::Cp437ToUtf8(item.day);
            ++movedDays_;
        }
        // As reconciliation and the tax items read them.
        entry.cleared = item.cleared == "C";
        entry.tax = item.taxFlag != " ";
        entry.info = CleanText(Stripped(item.info));
        entry.description = CleanText(item.description);
        return entry;
    }

    std::vector<JournalEntry> ReadYearOfTransactions() {
        std::array<store::CountedFile::ItemBytes, 12> days;
        std::size_t items = 0;
        for (int month = 1; month <= 12; ++month) {
            auto& day = days[static_cast<std::size_t>(month - 1)];
            day = Items(month, "DAY.DAT", store::TransactionRecord::kLength);
            items += static_cast<std::size_t>(day.count);
            // A month the register has recorded into has been reached, whatever LAST.DAT says.
            if (day.count > 0) journal_.lastMonth = std::max(journal_.lastMonth, month);
        }
        std::vector<JournalEntry> transactions;
        transactions.reserve(items);
        for (int month = 1; month <= 12; ++month)
            ReadTransactions(month, days[static_cast<std::size_t>(month - 1)], transactions);
        return transactions;
    }

    // Month by month the balances set (January's are the openings), then the transactions.
    void Assemble(std::vector<JournalEntry>& transactions, std::array<std::vector<JournalEntry>, 12> setBalances) {
        std::size_t count = transactions.size();
        for (const auto& month : setBalances) count += month.size();
        journal_.entries.reserve(count);
        auto next = transactions.begin();
        for (int month = 1; month <= 12; ++month) {
            for (JournalEntry& entry : setBalances[static_cast<std::size_t>(month - 1)])
                journal_.entries.push_back(std::move(entry));
            for (; next != transactions.end() && next->month == month; ++next)
                journal_.entries.push_back(std::move(*next));
        }
    }

    void ReadTransactions(int month, const store::CountedFile::ItemBytes& items, std::vector<JournalEntry>& out) {
        const std::string file = Path(month, "DAY.DAT");
        // The fields are read where the file's bytes are, without a copy of each.
        std::vector<store::TransactionView>& records = records_;
        records.clear();
        for (int i = 1; i <= items.count; ++i)
            records.push_back(store::TransactionView::Of(items.Item(i, store::TransactionRecord::kLength)));

        const std::size_t first = out.size();
        std::vector<std::string_view>& others = others_;
        std::vector<JournalPosting>& registerSide = registerSide_;
        for (std::size_t i = 0; i < records.size();) {
            // The lines of the entry: this one and those after it filled in from the same form.
            std::size_t end = i + 1;
            others.assign(1, OtherCode(records[i]));
            while (end < records.size() && SameForm(records[i], records[end]) &&
                   std::find(others.begin(), others.end(), OtherCode(records[end])) == others.end())
                others.push_back(OtherCode(records[end++]));

            JournalEntry entry = StartEntry(month, records[i]);
            registerSide.clear();
            for (std::size_t line = i; line < end; ++line) {
                const store::TransactionView& item = records[line];
                const Cents amount = CentsOf(item.amount, file);
                const int fromAccount = AccountOf(item.fromCode);
                const int toAccount = AccountOf(item.toCode);
                const Cents from = Side(fromAccount, 1, amount, month);
                const Cents to = Side(toAccount, 2, amount, month);
                // The other account first, the register account's total last.
                if (item.direction == " 0") {
                    Add(entry.postings, fromAccount, from);
                    Add(registerSide, toAccount, to);
                } else {
                    Add(entry.postings, toAccount, to);
                    Add(registerSide, fromAccount, from);
                }
                if (const Cents rest = from + to; rest != 0) {
                    if (adjustment_ < 0)
                        adjustment_ = AddSpecialAccount(AccountRole::Adjustment, std::string(kAdjustmentAccount));
                    Add(registerSide, adjustment_, -rest);
                    entry.adjusted = true;
                }
            }
            for (const JournalPosting& posting : registerSide) entry.postings.push_back(posting);
            if (entry.adjusted) ++adjustedEntries_;
            out.push_back(std::move(entry));
            i = end;
        }
        // The register keeps a month in day order; only a list stored otherwise is sorted.
        const auto byDay = [](const JournalEntry& a, const JournalEntry& b) { return a.day < b.day; };
        const auto from = out.begin() + static_cast<std::ptrdiff_t>(first);
        if (!std::is_sorted(from, out.end(), byDay)) std::stable_sort(from, out.end(), byDay);
    }

    // The books keep each month's balances; the transactions explain most of how they move.
    // What is left is the balance each account had before the year (January's balance less
    // January's postings) and the balances set since: an account created in a later month
    // with the balance typed into that month's file alone, a balance changed in the account
    // form, a month carried over twice. Each becomes an entry against the opening balances,
    // on the first day of the month whose file holds it, so that every month reached adds
    // up to its file.
    std::array<std::vector<JournalEntry>, 12> SetBalances() {
        std::array<std::vector<JournalEntry>, 12> byMonth;
        for (std::size_t a = 0; a < journal_.accounts.size(); ++a) {
            const JournalAccount& account = journal_.accounts[a];
            if (account.role != AccountRole::Book) continue;
            const AccountWork& work = work_[a];
            Cents running = 0;
            for (int month = 1; month <= journal_.lastMonth; ++month) {
                const auto m = static_cast<std::size_t>(month - 1);
                running += work.effects[m];
                const Cents set = account.balances[m] ? *account.balances[m] - running : 0;
                if (account.balances[m]) running = *account.balances[m];
                if (month > 1 && set == 0) continue;
                JournalEntry entry;
                entry.month = month;
                entry.setsBalance = true;
                entry.cleared = true;
                entry.description = month == 1 ? "Opening balance" : "Balance set";
                const Cents amount = work.kind->ledgerSign * set;
                entry.postings = {{static_cast<int>(a), amount}, {opening_, -amount}};
                byMonth[m].push_back(std::move(entry));
            }
        }
        return byMonth;
    }

    // Two accounts of one kind may share a name; ledger would take them as one.
    void MakeNamesUnique() {
        std::map<std::string, int> uses;
        for (const JournalAccount& account : journal_.accounts) ++uses[account.name];
        std::map<std::string, int> taken;
        for (JournalAccount& account : journal_.accounts) {
            if (uses[account.name] < 2 || account.role != AccountRole::Book) continue;
            std::string name = account.name + " (" + account.code + ")";
            for (int n = 2; uses.count(name) || taken.count(name); ++n)
                name = account.name + " (" + account.code + " " + std::to_string(n) + ")";
            taken[name] = 1;
            account.name = name;
        }
    }

    void TellNotices() {
        auto counted = [](int n, const char* one, const char* many) {
            return std::to_string(n) + (n == 1 ? one : many);
        };
        for (const auto& [file, count] : unreadableAmounts_)
            journal_.notices.push_back(file + ": " +
                                       counted(count, " amount is not a number", " amounts are not numbers") +
                                       "; taken as 0.00");
        if (!unknownCodes_.empty()) {
            std::string codes;
            for (const std::string& code : unknownCodes_) codes += (codes.empty() ? "" : ", ") + code;
            journal_.notices.push_back("transactions name codes that no account has (" + codes +
                                       "); they are posted under " + std::string(kUnknownGroup));
        }
        if (adjustedEntries_ > 0)
            journal_.notices.push_back(counted(adjustedEntries_, " entry posts", " entries post") +
                                       " to an income category as the receiving account, which the books add to its "
                                       "total; " +
                                       std::string(kAdjustmentAccount) + " balances it");
        if (movedDays_ > 0)
            journal_.notices.push_back(counted(movedDays_, " transaction has a day that is not in its month",
                                               " transactions have a day that is not in their month") +
                                       "; dated on the nearest day that is");
    }

    Journal journal_;
    int fallbackYear_;
    std::array<bool, 12> monthThere_{};
    std::vector<AccountWork> work_;                      // beside journal_.accounts
    std::unordered_map<std::uint64_t, int> bookAccounts_;  // by occurrence, kind and code
    // By the two bytes of a stored code: the account posted to, or -1.
    std::vector<int> byCode_ = std::vector<int>(1 << 16, -1);
    std::map<std::string, int> unreadableAmounts_;       // by file
    std::vector<std::string> unknownCodes_;
    // Kept from one month to the next, so that reading a year allocates them once.
    std::vector<store::TransactionView> records_;
    std::vector<std::string_view> others_;
    std::vector<JournalPosting> registerSide_;
    int opening_ = -1;
    int adjustment_ = -1;
    int adjustedEntries_ = 0;
    int movedDays_ = 0;
};

// A drive folder is made when first used; a read must not make it.
bool DriveThere(const std::string& dataDirectory) { return !store::DriveFolderMissing(dataDirectory); }

}  // namespace

std::string_view CentsChars(std::array<char, 24>& buffer, Cents amount) {
    const bool negative = amount < 0;
    // The magnitude as unsigned, so that the lowest value has one too.
    unsigned long long magnitude =
        negative ? 0ull - static_cast<unsigned long long>(amount) : static_cast<unsigned long long>(amount);
    char* const end = buffer.data() + buffer.size();
    char* at = end;
    *--at = static_cast<char>('0' + magnitude % 10);
    *--at = static_cast<char>('0' + magnitude / 10 % 10);
    *--at = '.';
    magnitude /= 100;
    do *--at = static_cast<char>('0' + magnitude % 10);
    while ((magnitude /= 10) != 0);
    if (negative) *--at = '-';
    return {at, static_cast<std::size_t>(end - at)};
}

void AppendCents(std::string& out, Cents amount) {
    std::array<char, 24> buffer;
    out += CentsChars(buffer, amount);
}

void AppendDate(std::string& out, int year, int month, int day, char separator) {
    const auto digits = [&](int value, int count) {
        char text[4];
        for (int i = count - 1; i >= 0; --i, value /= 10) text[i] = static_cast<char>('0' + value % 10);
        out.append(text, static_cast<std::size_t>(count));
    };
    digits(year, 4);
    out += separator;
    digits(month, 2);
    out += separator;
    digits(day, 2);
}

std::string CentsText(Cents amount) {
    std::string text;
    AppendCents(text, amount);
    return text;
}

Journal ReadJournal(const std::string& dataDirectory, int fallbackYear) {
    std::error_code error;
    if (!DriveThere(dataDirectory) || !std::filesystem::is_directory(store::HostPath(dataDirectory), error))
        throw ExportError("the books " + dataDirectory + " are not made yet (Alt-C, Create File makes them)");
    return JournalBuilder(dataDirectory, fallbackYear).Build();
}

}  // namespace reports
