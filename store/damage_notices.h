// Damaged counted files: a count below 0, a count past the records the file holds, or a
// length that is not a whole number of records. Each is told to the user once a run.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace store {

// Shows a notice to the user; the program installs one for its run.
using DamageReporter = std::function<void(const std::string& notice)>;

class DamageReporterScope {
public:
    explicit DamageReporterScope(DamageReporter reporter);
    ~DamageReporterScope();
    DamageReporterScope(const DamageReporterScope&) = delete;
    DamageReporterScope& operator=(const DamageReporterScope&) = delete;

private:
    DamageReporter previous_;
};

// The widest notice: row 25 from column 41 to the corner.
constexpr std::size_t kNoticeWidth = 39;

// The notice for a file: "DEC\DAY.DAT is damaged: holds 2 of 400", or "... cut record"
// when only its length is wrong. The name is the file's, in its month folder if it has
// one. A notice that would be wider than kNoticeWidth says the same in fewer words.
std::string DamageNotice(std::string_view dosPath, int itemsHeld, int count, bool partRecord);
// "DEC\DAY.DAT is damaged: a folder", for a folder where the file should be.
std::string FolderNotice(std::string_view dosPath);
// The two lines that refuse a write to such a file.
std::string FolderRefusal(std::string_view dosPath);

// Tells of the damage unless this file was told of before.
void NoteDamagedFile(std::string_view dosPath, const std::string& hostPath, int itemsHeld, int count,
                     bool partRecord);
void NoteFolderInPlaceOfFile(std::string_view dosPath, const std::string& hostPath);

// New books: their files are told of again.
void ForgetDamagedFiles();

}  // namespace store
