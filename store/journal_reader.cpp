/*
 * Turns undo entries into checksummed bytes and reads such bytes back, handing entries out only
 * once they have passed checks against the books on disk. ReadJournal has Decode cut the bytes
 * into entries, compares the first with the name of the books, then walks the rest in order. Paths
 * go through one PathChecker, which remembers its verdicts; record offsets are held against the
 * file length the journal itself gave last. The first failed check ends the reading with a refusal
 * and no entries. Entries and map keys are views into the journal's bytes, which must outlive
 * them.
 */
#include "store/journal_reader.h"

#include <sys/stat.h>

#include <cstdint>
#include <system_error>
#include <unordered_map>

#include "store/books_files.h"
#include "store/counted_file.h"

namespace store {

namespace {

namespace fs = std::filesystem;

// Compared byte for byte, newline included, so a journal whose first line carries another number
// is refused whole.
constexpr std::string_view kHeader = "MERIDOLA CHANGE JOURNAL 2\n";
// 'E', the type, the existed flag, the number, the two lengths; the checksum follows.
constexpr std::size_t kFixedPart = 1 + 1 + 1 + 8 + 4 + 4;
constexpr std::size_t kChecksumSize = 4;
// Records are numbered up to one past the most items a count can hold.
constexpr long long kMostRecords = CountedFile::kMostItems + 1;

// Why a journal is not applied: two lines of at most 36 characters.
constexpr std::string_view kNotAJournal = kNoJournalRefusal;
constexpr std::string_view kOtherBooks = "CHANGE.JNL names other books;\nchanges refused.";
constexpr std::string_view kOutside = "CHANGE.JNL: a path outside the\nbooks; changes refused.";
constexpr std::string_view kNotOfBooks = "CHANGE.JNL names a file that is\nnot of the books; changes refused.";
constexpr std::string_view kLinkOut = "CHANGE.JNL: a path that links out\nof the books; changes refused.";
constexpr std::string_view kNotAFile = "CHANGE.JNL names a folder or a\ndevice; changes refused.";
constexpr std::string_view kPastItsFile = "CHANGE.JNL: an offset past its\nfile; changes refused.";
constexpr std::string_view kWrongSize = "CHANGE.JNL: a record of the wrong\nsize; changes refused.";

// Lowest byte first, whatever the machine's own order: 300 in four bytes is 2C 01 00 00.
void PutNumber(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

// The inverse of PutNumber. The caller makes sure that `bytes` bytes, at most 8, exist from `at`
// on. Each goes through unsigned char, as a byte of 80 hex or more could otherwise be
// sign-extended over the higher ones.
std::uint64_t TakeNumber(std::string_view in, std::size_t at, int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)])) << (8 * i);
    return value;
}

std::uint32_t Checksum(std::string_view bytes) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

// Decode refuses a journal holding a type without a case here, so a new JournalEntryType needs one
// too.
bool KnownType(char type) {
    switch (static_cast<JournalEntryType>(type)) {
    case JournalEntryType::Books:
    case JournalEntryType::Length:
    case JournalEntryType::Record:
    case JournalEntryType::Image:
    case JournalEntryType::Folder:
    case JournalEntryType::Done:
        return true;
    }
    return false;
}

// The complete entries after the header: an entry torn by a kill, and whatever follows
// it, is no entry. False when the bytes are no journal at all.
bool Decode(std::string_view journal, std::vector<JournalEntry>& entries) {
    if (journal.size() < kHeader.size()) return kHeader.starts_with(journal);  // a header cut short
    if (!journal.starts_with(kHeader)) return false;
    std::size_t at = kHeader.size();
    while (journal.size() - at >= kFixedPart + kChecksumSize) {
        if (journal[at] != 'E') break;
        // The offsets follow from the fixed part: 'E' at 0, type at 1, flag at 2, number at 3 to
        // 10, then the two lengths at 11 and 15, and the path from 19.
        const std::uint64_t pathLength = TakeNumber(journal, at + 11, 4);
        const std::uint64_t dataLength = TakeNumber(journal, at + 15, 4);
        // Summed in 64 bits, where two four-byte lengths cannot overflow. A path of 5 bytes and
        // data of 10 give 19 + 5 + 10 = 34, and the entry takes 38 with its checksum.
        const std::uint64_t size = kFixedPart + pathLength + dataLength;
        if (size + kChecksumSize > journal.size() - at) break;
        const std::string_view body = journal.substr(at, static_cast<std::size_t>(size));
        if (TakeNumber(journal, at + static_cast<std::size_t>(size), 4) != Checksum(body)) break;
        // The checksum matched, so this entry was not torn: an unknown type refuses the journal
        // instead of ending it quietly.
        if (!KnownType(body[1])) return false;
        entries.push_back({static_cast<JournalEntryType>(body[1]), body[2] == '1',
                           static_cast<long long>(TakeNumber(body, 3, 8)),
                           body.substr(kFixedPart, static_cast<std::size_t>(pathLength)),
                           body.substr(kFixedPart + static_cast<std::size_t>(pathLength))});
        at += static_cast<std::size_t>(size) + kChecksumSize;
    }
    return true;
}

// How the checks see one path of the journal.
struct PathVerdict {
    // Empty when the path may be used.
    std::string_view refusal;
    // Stays 0 for folders; CheckRecord accepts only a positive length.
    int recordLength = 0;
};

// The checks of one path against the books on disk: `folder` for a folder entry.
class PathChecker {
public:
    explicit PathChecker(const fs::path& books) : books_(books) {
        std::error_code error;
        canonical_ = fs::canonical(books, error);
        if (error) canonical_ = books;
    }

    // A file path with a folder in it comes back here once for that folder. The two sorts have
    // separate maps because the same text may pass as one and fail as the other. References into
    // an unordered_map survive later insertions, so a returned verdict stays valid.
    const PathVerdict& Check(std::string_view path, bool folder) {
        auto& cache = folder ? folders_ : files_;
        if (const auto found = cache.find(path); found != cache.end()) return found->second;
        return cache[path] = Judge(path, folder);
    }

private:
    PathVerdict Judge(std::string_view path, bool folder) {
        if (path.starts_with('/')) return {kOutside};
        // Runs up to and including the end of the path, so that a trailing slash yields an empty
        // last name and is refused, like the doubled one in "A//B". Any ".." is refused, even
        // where the path as a whole would stay inside.
        for (std::size_t at = 0; at <= path.size();) {
            const std::size_t end = std::min(path.find('/', at), path.size());
            const std::string_view name = path.substr(at, end - at);
            if (name == "..") return {kOutside};
            if ((name.empty() && !path.empty()) || name == ".") return {kNotOfBooks};
            at = end + 1;
        }
        if (folder) {
            // The data directory itself, noted when the change made it.
            if (path.empty()) return {};
            if (path.find('/') != std::string_view::npos || !IsMonthFolderName(path)) return {kNotOfBooks};
            return {OnDisk(path, true)};
        }
        const BooksFileName* file = BooksFileAt(path);
        if (!file) return {kNotOfBooks};
        if (const std::size_t slash = path.find('/'); slash != std::string_view::npos) {
            // The folder is judged before the file, since a link there would carry every file
            // below it out of the books.
            const PathVerdict& month = Check(path.substr(0, slash), true);
            if (!month.refusal.empty()) return {month.refusal};
        }
        return {OnDisk(path, false), file->recordLength};
    }

    // A link must stay inside the books; what is there must be of the right sort.
    std::string_view OnDisk(std::string_view path, bool folder) const {
        const fs::path host = books_ / fs::path(path);
        struct stat status {};
        if (::lstat(host.c_str(), &status) != 0) return {};  // not there: nothing to follow
        if (S_ISLNK(status.st_mode)) {
            std::error_code error;
            // Resolves as much of the target as exists, so a link to a file not yet made is still
            // compared. Both sides must be free of links, hence canonical_ and not books_.
            const fs::path target = fs::weakly_canonical(host, error);
            if (error || !LiesInside(canonical_, target)) return kLinkOut;
            // A link inside the books whose target is missing passes, like a path that is not
            // there.
            if (::stat(host.c_str(), &status) != 0) return {};
        }
        return (folder ? S_ISDIR(status.st_mode) : S_ISREG(status.st_mode)) ? std::string_view{} : kNotAFile;
    }

    fs::path books_;
    fs::path canonical_;
    std::unordered_map<std::string_view, PathVerdict> files_, folders_;
};

// What the journal says of one file since its last Length or Image entry.
struct FileSize {
    bool known = false;  // a Length entry of a file that existed
    long long length = 0;
};

// With records of 50 bytes in a file of 120, offset 100 may restore 20 bytes, as 100 + 20 reaches
// just the end; 21 bytes there, or any at offset 60, are refused.
std::string_view CheckRecord(const JournalEntry& entry, int recordLength, const FileSize& size) {
    if (recordLength <= 0 || entry.data.empty() || entry.data.size() > static_cast<std::size_t>(recordLength))
        return kWrongSize;
    if (!size.known || entry.number < 0 || entry.number % recordLength != 0 ||
        entry.number / recordLength >= kMostRecords ||
        entry.number + static_cast<long long>(entry.data.size()) > size.length)
        return kPastItsFile;
    return {};
}

}  // namespace

std::string_view JournalHeader() { return kHeader; }

// The checksum is taken over all that precedes it, from 'E' to the last data byte, which is the
// stretch Decode sums again. Path and data must each have a length that fits four bytes.
std::string EncodeJournalEntry(const JournalEntry& entry) {
    std::string out = "E";
    out += static_cast<char>(entry.type);
    out += entry.existed ? '1' : '0';
    PutNumber(out, static_cast<std::uint64_t>(entry.number), 8);
    PutNumber(out, entry.path.size(), 4);
    PutNumber(out, entry.data.size(), 4);
    out += entry.path;
    out += entry.data;
    PutNumber(out, Checksum(out), 4);
    return out;
}

// The writer and the reader of a journal must both name the books this way, as ReadJournal
// compares the names as plain text. The folder need not exist yet; a path that cannot be resolved
// is used as given.
std::string BooksNameOf(const fs::path& books) {
    std::error_code error;
    const fs::path canonical = fs::weakly_canonical(fs::absolute(books, error), error);
    return (error ? books : canonical).string();
}

JournalReading ReadJournal(std::string_view bytes, const fs::path& books, std::string_view booksName) {
    JournalReading reading;
    std::vector<JournalEntry> entries;
    if (bytes.size() > kLargestJournal || !Decode(bytes, entries)) {
        reading.refusal = kNotAJournal;
        return reading;
    }
    if (entries.empty()) return reading;  // cut short before the change wrote anything
    if (entries.front().type != JournalEntryType::Books || entries.front().path != booksName) {
        reading.refusal = kOtherBooks;
        return reading;
    }
    PathChecker paths(books);
    std::unordered_map<std::string_view, FileSize> sizes;
    // Drops the entries gathered so far, so that a refused journal cannot be undone in part.
    auto refuse = [&](std::string_view why) {
        reading.refusal = why;
        reading.entries.clear();
        return reading;
    };
    // Starts at 1 because the Books entry undoes nothing.
    for (std::size_t i = 1; i < entries.size(); ++i) {
        const JournalEntry& entry = entries[i];
        switch (entry.type) {
        case JournalEntryType::Books:
            // Only the first entry may name the books.
            return refuse(kNotAJournal);
        case JournalEntryType::Done:
            reading.done = true;
            // Nothing is to be undone, and whatever follows is not looked at. Entries before this
            // one have been checked, so a bad one among them refuses even a finished change.
            reading.entries.clear();
            return reading;
        case JournalEntryType::Folder:
            if (const auto& verdict = paths.Check(entry.path, true); !verdict.refusal.empty()) return refuse(verdict.refusal);
            break;
        case JournalEntryType::Length:
        case JournalEntryType::Record:
        case JournalEntryType::Image: {
            const PathVerdict& verdict = paths.Check(entry.path, false);
            if (!verdict.refusal.empty()) return refuse(verdict.refusal);
            // A file met for the first time starts as not known, so a Record entry without an
            // earlier Length entry is refused.
            FileSize& size = sizes[entry.path];
            if (entry.type == JournalEntryType::Length) {
                if (entry.number < 0) return refuse(kPastItsFile);
                // A file that did not exist leaves `known` false: it had no old bytes that a
                // Record entry could restore.
                size = {entry.existed, entry.number};
            } else if (entry.type == JournalEntryType::Image) {
                size = {};  // what is written after a replacement is saved against the new file
            } else if (const std::string_view why = CheckRecord(entry, verdict.recordLength, size); !why.empty()) {
                return refuse(why);
            }
            break;
        }
        }
        reading.entries.push_back(entry);
    }
    return reading;
}

}  // namespace store
