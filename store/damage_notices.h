// Damaged counted files: a count below 0, a count past the records the file holds, or a
// length that is not a whole number of records. Each is told to the user once a run.
#pragma once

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

// The notice for a file: "DEC\DAY.DAT is damaged: holds 2 of 400", or "... cut record"
// when only its length is wrong. The name is the file's, in its month folder if it has one.
std::string DamageNotice(std::string_view dosPath, int itemsHeld, int count, bool partRecord);

// Tells of the damage unless this file was told of before.
void NoteDamagedFile(std::string_view dosPath, const std::string& hostPath, int itemsHeld, int count,
                     bool partRecord);

// New books: their files are told of again.
void ForgetDamagedFiles();

}  // namespace store
