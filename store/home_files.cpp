/*
 * Finds directory entries without regard to case, opens up their permissions and puts files in
 * place without overwriting. PlaceIfMissing looks through Holds and EntryNamed first, so a name
 * differing only in case also blocks the placing.
 */
#include "store/home_files.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace store {

namespace fs = std::filesystem;

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes must be compared first, because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

fs::path EntryNamed(const fs::path& folder, std::string_view name) {
    std::error_code error;
    // An exact name wins over one differing in case. The link itself is examined, so a link to
    // nothing still counts as an entry.
    if (fs::exists(fs::symlink_status(folder / name, error))) return folder / name;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (SameIgnoringCase(entry.path().filename().string(), name)) return entry.path();
    return {};
}

bool Holds(const fs::path& folder, std::string_view name) { return !EntryNamed(folder, name).empty(); }

void MakeOwnerWritable(const fs::path& path) {
    const auto add = [](const fs::path& entry) {
        const fs::file_status status = fs::symlink_status(entry);
        if (fs::is_symlink(status)) return;
        const fs::perms wanted = fs::perms::owner_read | fs::perms::owner_write;
        fs::permissions(entry, fs::is_directory(status) ? wanted | fs::perms::owner_exec : wanted,
                        fs::perm_options::add);
    };
    // The folder comes before its contents, since it cannot be listed without these rights;
    // subfolders likewise get theirs before the iterator enters them.
    add(path);
    if (fs::is_directory(fs::symlink_status(path)))
        for (const auto& entry : fs::recursive_directory_iterator(path)) add(entry.path());
}

bool PlaceIfMissing(const fs::path& from, const fs::path& to) {
    if (Holds(to.parent_path(), to.filename().string())) return false;
    if (fs::is_directory(fs::symlink_status(from))) {
        // A folder is renamed: onto nothing, or onto an empty folder that appeared meanwhile.
        fs::rename(from, to);
        return true;
    }
    // After a successful link, `from` remains as a second name of the same file; the renames take
    // it away.
    std::error_code error;
    fs::create_hard_link(from, to, error);
    if (!error) return true;
    if (error == std::errc::file_exists || fs::exists(fs::symlink_status(to))) return false;
    // A file system without hard links: renamed, still only when nothing is there.
    fs::rename(from, to);
    return true;
}

}  // namespace store
