// Checking a journal of 1,000 entries before its roll-back, as a start-up does with the
// journal a killed change left: the header and the books it names, every path against the
// books on disk, every offset against its file and record size.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/year_books.h"
#include "store/create_data_file.h"
#include "store/dos_path.h"
#include "store/journal_reader.h"
#include "ui/script_backend.h"
#include "ui/toolkit.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                   "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr const char* kFiles[] = {"BAN.DAT", "CRC.DAT", "EXP.DAT", "LIA.DAT", "AST.DAT", "INC.DAT", "DAY.DAT", "REMIND.DAT"};

// Books as Create File makes them, and a journal of `entries` entries over their files:
// each file's old length, then records of it, as a change through every month leaves it.
struct JournalOfBooks {
    explicit JournalOfBooks(int entries) : folder(bench::BenchFolder()) {
        store::SetProgramDirectory(folder);
        fs::create_directory(folder / "DATA");
        ui::Toolkit toolkit(std::make_unique<ui::ScriptBackend>());
        store::WriteNewBooks(toolkit, "DATA\\");
        books = store::HostPath("DATA\\");
        name = store::BooksNameOf(books);
        paths.reserve(std::size(kMonths) * std::size(kFiles));
        for (const char* month : kMonths)
            for (const char* file : kFiles) paths.push_back(std::string(month) + "/" + file);
        bytes = std::string(store::JournalHeader()) + store::EncodeJournalEntry({store::JournalEntryType::Books, true, 0, name, {}});
        const std::string record(50, 'r');
        for (std::size_t file = 0; written < entries; ++file) {
            const std::string& path = paths[file % paths.size()];
            const long long length = path.ends_with("REMIND.DAT") ? 39 : 50;
            Add({store::JournalEntryType::Length, true, 20 * length, path, {}});
            for (long long r = 0; r < 9 && written < entries; ++r)
                Add({store::JournalEntryType::Record, true, r * length, path,
                     std::string_view(record).substr(0, static_cast<std::size_t>(length))});
        }
    }
    void Add(const store::JournalEntry& entry) {
        bytes += store::EncodeJournalEntry(entry);
        ++written;
    }
    ~JournalOfBooks() {
        std::error_code error;
        fs::remove_all(folder, error);
    }
    fs::path folder;
    fs::path books;
    std::string name;
    std::vector<std::string> paths;
    std::string bytes;
    int written = 0;
};

void JournalCheck(benchmark::State& state) {
    const JournalOfBooks journal(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const store::JournalReading reading = store::ReadJournal(journal.bytes, journal.books, journal.name);
        if (!reading.refusal.empty() || reading.entries.size() != static_cast<std::size_t>(state.range(0)))
            state.SkipWithError("the journal was not read whole");
        benchmark::DoNotOptimize(reading.entries.data());
    }
    state.counters["bytes"] = static_cast<double>(journal.bytes.size());
}
BENCHMARK(JournalCheck)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
