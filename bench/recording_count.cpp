// For counting instructions under callgrind: writes the benchmark books with one
// transaction fewer in January, loads January into the list window with December the
// current month, then records one payment from the cheque account on the 15th, with the
// collection of callgrind switched on around the recording only: the change, the 24
// postings of January to December, the line put into the list, the list shown and stored.
//   recording_count FOLDER     (run as valgrind --tool=callgrind --collect-atstart=no)
#include <valgrind/callgrind.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/statement_run.h"
#include "bench/year_books.h"
#include "common/menu_bar.h"
#include "store/counted_file.h"
#include "store/data_paths.h"
#include "store/records.h"
#include "transactions/register.h"
#include "ui/script_backend.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: recording_count FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    bench::WriteBooks(folder, bench::TransactionsPerMonth());
    {
        // Room for the one recorded: January holds one fewer, sorted by day, and all after it.
        store::CountedFile january(store::MonthFile("DATA\\", "JAN", "DAY.DAT"), store::TransactionRecord::kLength);
        std::vector<std::string> items = january.Items();
        items.pop_back();
        january.Rewrite(items);
    }
    ui::Toolkit toolkit(std::make_unique<ui::ScriptBackend>());
    common::ProgramState state(toolkit);
    bench::PrepareState(state);
    common::SetViewMonth(state, 1);
    transactions::ShowTransactionList(state);

    transactions::Register reg(state);
    reg.context.registerCode = "CH";
    reg.context.registerName = "Checking Account";
    transactions::Entry entry;
    entry.values.day = "15";
    entry.values.memo = "Rent";
    entry.values.otherCode = "ME";
    entry.otherKind = "EXP";
    entry.amount = 50;

    CALLGRIND_TOGGLE_COLLECT;
    {
        transactions::RegisterChange change(reg);
        transactions::PostAndList(reg, entry);
    }
    CALLGRIND_TOGGLE_COLLECT;
    std::printf("recording: %d lines in January\n", toolkit.list.count);
    return toolkit.list.count == bench::TransactionsPerMonth() ? 0 : 1;
}
