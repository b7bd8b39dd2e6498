// Timings of the register on books of 100 accounts (in bench::BenchFolder): recording a
// payment in January with the current month December (24 month-file postings and the
// stored list), with and without the change journal, and loading a month of 380
// transactions into the list window.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/year_books.h"
#include "common/program_state.h"
#include "store/counted_file.h"
#include "store/create_data_file.h"
#include "store/dos_path.h"
#include "store/records.h"
#include "store/transaction_file.h"
#include "transactions/register.h"
#include "ui/list_window.h"
#include "ui/script_backend.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                   "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Spells a number as two capital letters in base 26: Code(34) has 34 / 26 = 1 and 34 % 26 = 8, so
// it gives "BI". The first letter stays within A to Z for i from 0 to 675.
std::string Code(int i) { return {static_cast<char>('A' + i / 26), static_cast<char>('A' + i % 26)}; }

// New books in a program directory of their own, with accounts up to 100 in all.
struct Books {
    Books() : folder(bench::BenchFolder()), toolkit(std::make_unique<ui::ScriptBackend>()), state(toolkit) {
        // Set before the first store call, because the DATA names used from here on are relative
        // to the program directory.
        store::SetProgramDirectory(folder);
        fs::create_directory(folder / "DATA");
        store::WriteNewBooks(toolkit, "DATA\\");
        const char* kinds[] = {"BAN", "CRC", "LIA", "AST", "EXP", "INC"};
        // Account i gets kind i % 6 and code Code(i + 30), so accounts 4, 10, 16 and so on up to
        // 94 are expenses. WriteMonth and Record pick their expense codes by this rule, so the
        // order of the kinds and the offset 30 must stay in step with them.
        for (int i = 0; i < 97; ++i) {
            const std::string kind = kinds[i % 6];
            const std::string name = "Account " + std::to_string(i);
            store::CountedFile("DATA\\CAT.DAT", store::CatalogueItem::kLength)
                .Append(store::CatalogueItem{name, Code(i + 30), 0, kind}.Encode());
            for (const char* month : kMonths)
                store::CountedFile(std::string("DATA\\") + month + "\\" + kind + ".DAT", store::MonthAccount::kLength)
                    .Append(store::MonthAccount{name, Code(i + 30), 100}.Encode());
        }
        state.dataDirectory = "DATA\\";
        state.dataPresent = true;
    }
    ~Books() {
        // With an error_code, a failed removal is not thrown out of the destructor.
        std::error_code error;
        fs::remove_all(folder, error);
    }

    // A month of `count` payments from the cheque account.
    void WriteMonth(const char* month, int count) {
        std::vector<std::string> items;
        for (int i = 0; i < count; ++i) {
            // Days run from 01 to 28 and start again, with a zero put before those under 10: i = 8
            // gives "09", i = 9 gives "10". The other side goes round sixteen expense accounts,
            // from Code(34) for i = 0 to Code(124), which is account 94, for i = 15.
            store::TransactionRecord item{" ", " ", (i % 28 < 9 ? "0" : "") + std::to_string(i % 28 + 1),
                                          "CH", Code(30 + 4 + 6 * (i % 16)), "1001", "Payment " + std::to_string(i),
                                          "37", " 1", " 0", 10.0 + i};
            items.push_back(item.Encode());
        }
        store::CountedFile(std::string("DATA\\") + month + "\\DAY.DAT", store::TransactionRecord::kLength)
            .Rewrite(items);
    }

    fs::path folder;
    // Declared before state, because members are built in declaration order and state is
    // constructed from the toolkit.
    ui::Toolkit toolkit;
    common::ProgramState state;
};

void Record(benchmark::State& run, bool journalled) {
    Books books;
    books.state.viewMonth = 1;
    books.state.viewMonthCode = "JAN";
    books.WriteMonth("JAN", 200);
    double sum = 0;
    store::TransactionFile(books.toolkit, store::TransactionMode::Collect, {}, sum, books.toolkit.list, "DATA\\", "JAN");
    // Copied before the first posting, so that each run can start from the same loaded month.
    const ui::ListBuffer loaded = books.toolkit.list;

    transactions::Register reg(books.state);
    reg.context.registerCode = "CH";
    transactions::Entry entry;
    entry.values.day = "15";
    entry.values.memo = "Rent";
    entry.values.otherCode = Code(34);  // an expense category
    entry.otherKind = "EXP";
    entry.amount = 50;
    for (auto _ : run) {
        // The change lives for this block only, so the cost of both its constructor and its
        // destructor falls within the timing.
        if (journalled) {
            transactions::RegisterChange change(reg);
            transactions::PostAndList(reg, entry);
        } else {
            transactions::PostAndList(reg, entry);
        }
        // Putting the list back is not timed. Without it a run would start from the list the
        // previous one left; only the list in memory is restored here, not the files.
        run.PauseTiming();
        books.toolkit.list = loaded;
        run.ResumeTiming();
    }
}

void RecordInJanuaryPostedToDecember(benchmark::State& run) { Record(run, true); }
BENCHMARK(RecordInJanuaryPostedToDecember)->Unit(benchmark::kMicrosecond);

void RecordInJanuaryWithoutTheJournal(benchmark::State& run) { Record(run, false); }
BENCHMARK(RecordInJanuaryWithoutTheJournal)->Unit(benchmark::kMicrosecond);

void LoadMonthOf380(benchmark::State& run) {
    Books books;
    books.state.viewMonth = 12;
    books.state.viewMonthCode = "DEC";
    books.WriteMonth("DEC", 380);
    for (auto _ : run) {
        transactions::ShowTransactionList(books.state);
        benchmark::DoNotOptimize(books.toolkit.list.count);
    }
}
BENCHMARK(LoadMonthOf380)->Unit(benchmark::kMicrosecond);

}  // namespace
