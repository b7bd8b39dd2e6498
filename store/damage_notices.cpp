/*
 * Builds a one-line notice for a damaged counted file and passes it to the installed reporter,
 * once per host path. The reporter and the set of paths already told share one function-local
 * static, so scopes, notes and resets act on the same state. A DamageReporterScope swaps the
 * reporter in and puts the former one back when it ends, so nested scopes must end in reverse
 * order.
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
    // MonthNumber matches upper-case codes, so the folder is raised first: "BOOKS\dec\DAY.DAT"
    // gives "DEC\DAY.DAT", but "BOOKS\DAY.DAT" gives "DAY.DAT".
    if (MonthNumber(ui::UpperCased(std::string(folder))) == 0) return std::string(name);
    return ui::UpperCased(std::string(folder)) + "\\" + std::string(name);
}

}  // namespace

DamageReporterScope::DamageReporterScope(DamageReporter reporter) : previous_(std::move(Record().reporter)) {
    Record().reporter = std::move(reporter);
}

DamageReporterScope::~DamageReporterScope() { Record().reporter = std::move(previous_); }

std::string DamageNotice(std::string_view dosPath, int itemsHeld, int count, bool partRecord) {
    const std::string name = ShownName(dosPath) + " is damaged: ";
    // A count out of range takes precedence over a cut record, even when both hold.
    if (count >= 0 && count <= itemsHeld && partRecord) return name + "cut record";
    return name + "holds " + std::to_string(itemsHeld) + " of " + std::to_string(count);
}

void NoteDamagedFile(std::string_view dosPath, const std::string& hostPath, int itemsHeld, int count,
                     bool partRecord) {
    DamageRecord& record = Record();
    // The path is entered even when no reporter is installed, and then stays silent until
    // ForgetDamagedFiles.
    if (!record.told.insert(hostPath).second) return;
    if (record.reporter) record.reporter(DamageNotice(dosPath, itemsHeld, count, partRecord));
}

void ForgetDamagedFiles() { Record().told.clear(); }

}  // namespace store
