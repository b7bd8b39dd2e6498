// Arbitrary journals in small books, rolled back as a start-up does. Whatever the journal,
// nothing outside the books changes (a file beside them, a file a link inside them leads
// to), no file of the books grows past what record sizes allow, and a journal refused is
// not applied at all: the books stay byte for byte, the journal with them. The reader
// and the roll-back agree on what is refused.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "fuzz/sandbox.h"
#include "store/books_lock.h"
#include "store/change_journal.h"
#include "store/dos_path.h"
#include "store/journal_reader.h"
#include "ui/dos_error.h"

namespace {

namespace fs = std::filesystem;
using fuzzing::Require;
using store::JournalEntryType;

// The largest file a sound roll-back may leave: the last record a count reaches.
constexpr std::uintmax_t kLargestBooksFile = (32767 + 1) * 50;

const std::array<std::string, 18> kPaths = {
    "CAT.DAT", "LAST.DAT", "PERSON.DAT", "PAYEES.TXT", "JAN/BAN.DAT", "JAN/DAY.DAT", "JAN/REMIND.DAT",
    "FEB/CRC.DAT",  // a link out of the books
    "FEB/BAN.DAT",  // a link inside them
    "JAN", "FEB", "", "BOOKS.LCK", "../OUTSIDE/victim.txt", "JAN/../../OUTSIDE/victim.txt", "/tmp/x", "JAN/X.DAT",
    "DEC/AST.DAT",  // a folder where the file should be
};
constexpr std::array<JournalEntryType, 6> kTypes = {JournalEntryType::Length, JournalEntryType::Record,
                                                     JournalEntryType::Image,  JournalEntryType::Folder,
                                                     JournalEntryType::Books,  JournalEntryType::Done};

// Small books, a file beside them and a link out of them, as they were before each input.
void MakeBooks(const fs::path& program) {
    const fs::path data = program / "DATA";
    std::error_code error;
    fs::remove_all(data, error);
    fs::create_directories(data / "JAN");
    fs::create_directories(data / "FEB");
    fs::create_directories(data / "DEC" / "AST.DAT");
    fs::create_directories(program / "OUTSIDE");
    fuzzing::Put(program / "OUTSIDE" / "victim.txt", "precious");
    fuzzing::Put(data / "CAT.DAT", std::string(37 * 3, 'c'));
    fuzzing::Put(data / "LAST.DAT", "12-01-2026");
    fuzzing::Put(data / "JAN" / "BAN.DAT", std::string(50 * 3, 'b'));
    fuzzing::Put(data / "JAN" / "DAY.DAT", std::string(50 * 2, 'd'));
    fuzzing::Put(data / "FEB" / "LIA.DAT", std::string(50, 'l'));
    fs::create_symlink(program / "OUTSIDE" / "victim.txt", data / "FEB" / "CRC.DAT", error);
    fs::create_symlink("LIA.DAT", data / "FEB" / "BAN.DAT", error);
}

std::string JournalOf(FuzzedDataProvider& input, const std::string& books) {
    if (input.ConsumeBool()) return input.ConsumeRemainingBytesAsString();  // anything at all
    std::string bytes(store::JournalHeader());
    bytes += store::EncodeJournalEntry(
        {JournalEntryType::Books, true, 0, input.ConsumeBool() ? books : input.ConsumeRandomLengthString(40), {}});
    while (input.remaining_bytes() > 0) {
        const JournalEntryType type = input.PickValueInArray(kTypes);
        const bool existed = input.ConsumeBool();
        long long number = 0;
        switch (input.ConsumeIntegralInRange(0, 2)) {
        case 0: number = 50LL * input.ConsumeIntegralInRange(0, 8); break;
        case 1: number = input.ConsumeIntegralInRange<long long>(0, 1000); break;
        default: number = input.ConsumeIntegral<long long>(); break;
        }
        const std::string path = input.ConsumeBool() ? input.PickValueInArray(kPaths) : input.ConsumeRandomLengthString(30);
        const std::string data = input.ConsumeRandomLengthString(120);
        bytes += store::EncodeJournalEntry({type, existed, number, path, data});
        if (input.ConsumeIntegralInRange(0, 9) == 0) bytes += input.ConsumeRandomLengthString(20);  // torn or damaged
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static fuzzing::ProgramDirectory sandbox;
    fuzzing::InputScope run;
    MakeBooks(sandbox.directory);
    const fs::path data = sandbox.directory / "DATA";
    const std::string books = store::BooksNameOf(store::HostPath("DATA\\"));

    FuzzedDataProvider input(bytes, size);
    const std::string journal = JournalOf(input, books);
    fuzzing::Put(data / "CHANGE.JNL", journal);
    const fuzzing::Files before = fuzzing::Snapshot(data);
    const bool refusedByReader = !store::ReadJournal(journal, data, books).refusal.empty();

    bool refused = false, undoFailed = false;
    try {
        store::RollBackUnfinishedChange("DATA\\");
    } catch (const ui::DosError& error) {
        Require(error.number() == store::kChangeRefused, "a journal is undone or refused, nothing else");
        const std::string why = error.what();
        Require(why.find('\n') != std::string::npos && why.find('\n') <= 36 && why.size() - why.find('\n') - 1 <= 36,
                "the refusal is two lines of 36 columns at most");
        refused = true;
        // A sound journal whose undo fails (a month folder gone) stays for the next start.
        undoFailed = why.starts_with("CHANGE.JNL could not be undone:");
    }
    Require(refused == refusedByReader || (undoFailed && !refusedByReader), "the roll-back refuses what the reader refuses");
    Require(fuzzing::Get(sandbox.directory / "OUTSIDE" / "victim.txt") == "precious", "nothing outside changes");
    Require(fuzzing::Snapshot(sandbox.directory / "OUTSIDE").size() == 1, "nothing is made outside");
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(sandbox.directory, error)) {
        const std::string name = entry.path().filename().string();
        Require(name == "DATA" || name == "OUTSIDE", "nothing is made beside the books");
    }
    if (refused) {
        Require(fs::exists(data / "CHANGE.JNL", error), "a journal not undone stays");
        if (refusedByReader) Require(fuzzing::Snapshot(data) == before, "a journal refused is not applied at all");
        return 0;
    }
    Require(!fs::exists(data / "CHANGE.JNL", error), "a journal applied is removed");
    for (const auto& entry : fs::recursive_directory_iterator(data, error))
        if (entry.is_regular_file(error) && !entry.is_symlink(error))
            Require(entry.file_size(error) <= std::max<std::uintmax_t>(kLargestBooksFile, journal.size()),
                    "no file grows past the records a count reaches");
    return 0;
}
