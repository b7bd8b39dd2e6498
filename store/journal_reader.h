// The journal CHANGE.JNL as bytes: how its entries are written, and the reader that
// trusts a journal only as far as its checks reach. A journal opens with a header line
// and an entry naming the books it belongs to; each entry then holds what undoes one
// write, with a checksum, so that one torn by a kill ends the journal; an entry marks the
// change done once its data are on disk.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace store {

enum class JournalEntryType : char {
    Books = 'B',   // the books the journal belongs to: their canonical path
    Length = 'L',  // a file's length before the change (or that it did not exist)
    Record = 'R',  // the bytes at an offset before they were overwritten
    Image = 'I',   // a whole file before it was replaced (or that it did not exist)
    Folder = 'D',  // a folder the change made
    Done = 'C',    // the change is made and on disk: nothing to undo
};

struct JournalEntry {
    JournalEntryType type;
    bool existed = true;
    long long number = 0;   // Length: the length; Record: the offset
    std::string_view path;  // inside the data directory, "/" between names; "" is the directory
    std::string_view data;
};

// A journal larger than this is none of the program's: books at their largest journal less.
constexpr std::size_t kLargestJournal = std::size_t{256} << 20;
// The refusal of bytes that are no journal of this program, too large ones among them.
inline constexpr std::string_view kNoJournalRefusal = "CHANGE.JNL is no change journal;\nchanges refused.";

std::string_view JournalHeader();
std::string EncodeJournalEntry(const JournalEntry& entry);

// What a journal of the books at `books` (their host path) names them: the path without links.
std::string BooksNameOf(const std::filesystem::path& books);

struct JournalReading {
    std::string refusal;  // why the journal may not be applied, as two lines; empty when sound
    bool done = false;    // the change was made: the journal only waits to be removed
    std::vector<JournalEntry> entries;  // what undoes the change, in the order written
};

// Reads and checks a journal found in the books at `books`, which a journal names as
// `booksName`. Sound entries name files the program keeps there, by paths that stay
// inside the books (links included), with offsets and lengths that fit the record sizes
// and the file as the journal describes it. The entries view `bytes`.
JournalReading ReadJournal(std::string_view bytes, const std::filesystem::path& books, std::string_view booksName);

}  // namespace store
