/*
 * Builds the notices for damaged files and hands them to the reporter in force. DamageNotice,
 * FolderNotice and FolderRefusal only make text; the two Note functions pass theirs to Tell, which
 * drops a file already in the shared record. A DamageReporterScope puts the earlier reporter back
 * when it ends, so nested scopes must end in reverse order.
 */
#include "store/damage_notices.h"

#include <set>
#include <utility>

#include "store/data_paths.h"
#include "ui/text.h"

namespace store {

namespace {

struct DamageRecord {
    DamageReporter reporter;
    // Keyed by host path, so that different DOS spellings of one file count once.
    std::set<std::string> told;  // host paths
};

DamageRecord& Record() {
    static DamageRecord record;
    return record;
}

// The last name of a path, with its month folder when it is in one.
std::string ShownName(std::string_view dosPath) {
    auto lastSeparator = [](std::string_view text) { return text.find_last_of("\\/"); };
    const auto cut = lastSeparator(dosPath);
    if (cut == std::string_view::npos) return std::string(dosPath);
    const std::string_view name = dosPath.substr(cut + 1);
    const std::string_view folders = dosPath.substr(0, cut);
    const auto before = lastSeparator(folders);
    const std::string_view folder = before == std::string_view::npos ? folders : folders.substr(before + 1);
    // C:\BOOKS\DEC\DAY.DAT is shown as DEC\DAY.DAT, but C:\BOOKS\DFILE.DAT as DFILE.DAT, since
    // BOOKS is no month.
    if (MonthNumber(ui::UpperCased(std::string(folder))) == 0) return std::string(name);
    return ui::UpperCased(std::string(folder)) + "\\" + std::string(name);
}

void Tell(const std::string& hostPath, const std::string& notice) {
    DamageRecord& record = Record();
    // Recorded before the reporter runs, so a reporter that meets the same file again causes no
    // second notice.
    if (!record.told.insert(hostPath).second) return;
    if (record.reporter) record.reporter(notice);
}

}  // namespace

DamageReporterScope::DamageReporterScope(DamageReporter reporter) : previous_(std::move(Record().reporter)) {
    Record().reporter = std::move(reporter);
}

DamageReporterScope::~DamageReporterScope() { Record().reporter = std::move(previous_); }

std::string DamageNotice(std::string_view dosPath, int itemsHeld, int count, bool partRecord) {
    const std::string name = ShownName(dosPath);
    // A count outside 0 to itemsHeld takes precedence over a cut record.
    if (count >= 0 && count <= itemsHeld && partRecord) return name + " is damaged: cut record";
    const std::string figures = std::to_string(itemsHeld) + " of " + std::to_string(count);
    // The long names and counts lose a word or two rather than their figures.
    for (const std::string& notice : {name + " is damaged: holds " + figures, name + " damaged: holds " + figures})
        if (notice.size() <= kNoticeWidth) return notice;
    // For DEC\DAY.DAT, "12 of 400" fills the 39 columns exactly, while "12 of 4000" would need 40
    // and loses "is". This last form is returned whatever its width.
    return name + " damaged: " + figures;
}

std::string FolderNotice(std::string_view dosPath) { return ShownName(dosPath) + " is damaged: a folder"; }

std::string FolderRefusal(std::string_view dosPath) {
    return ShownName(dosPath) + " is a folder, not a\nfile; the change is refused.";
}

void NoteDamagedFile(std::string_view dosPath, const std::string& hostPath, int itemsHeld, int count,
                     bool partRecord) {
    Tell(hostPath, DamageNotice(dosPath, itemsHeld, count, partRecord));
}

void NoteFolderInPlaceOfFile(std::string_view dosPath, const std::string& hostPath) {
    Tell(hostPath, FolderNotice(dosPath));
}

void ForgetDamagedFiles() { Record().told.clear(); }

}  // namespace store
