#include "store/old_folder.h"

#include <array>
#include <cctype>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "store/config_files.h"
#include "store/home_files.h"
#include "ui/text.h"

namespace store {

namespace fs = std::filesystem;

namespace {

// The program directory's own files; the help texts beside them are the install's.
constexpr std::array<std::string_view, 4> kUserFiles = {kListFileName, kColourFileName, "LPT1.PRN", "PRINTER.TXT"};

bool IsDriveFolderName(std::string_view name) {
    return name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]));
}

// The folder of the program directory a data directory starts in when it is named
// relative to it ("BOOKS\1995\" starts in BOOKS); empty for a drive path, an absolute one,
// or one that starts by leaving the folder.
std::string FirstFolderOf(std::string_view dosPath) {
    if (dosPath.empty() || dosPath[0] == '/' || dosPath[0] == '\\') return {};
    if (dosPath.size() >= 2 && dosPath[1] == ':') return {};
    std::string first(dosPath.substr(0, dosPath.find_first_of("\\/")));
    return first == "." || first == ".." ? std::string{} : first;
}

// The folders that DFILE.DAT of `folder` names relative to it, upper-cased.
std::set<std::string> NamedFolders(const fs::path& folder) {
    std::set<std::string> named;
    const fs::path list = EntryNamed(folder, kListFileName);
    if (list.empty()) return named;
    try {
        const DataDirectoryList directories = ReadDataDirectoryList(list.string());
        named.insert(ui::UpperCased(FirstFolderOf(directories.current)));
        for (const std::string& known : directories.known) named.insert(ui::UpperCased(FirstFolderOf(known)));
    } catch (const ConfigError&) {
        // A list that cannot be read names nothing; it is copied as it is all the same.
    }
    named.erase("");
    return named;
}

// The entries of `folder` that are the user's, with their names there.
std::vector<fs::path> UserEntriesOf(const fs::path& folder) {
    std::vector<fs::path> entries;
    for (std::string_view name : kUserFiles)
        if (const fs::path file = EntryNamed(folder, name); !file.empty() && fs::is_regular_file(file))
            entries.push_back(file);
    const std::set<std::string> named = NamedFolders(folder);
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory() && (IsDriveFolderName(name) || named.count(ui::UpperCased(name))))
            entries.push_back(entry.path());
    }
    return entries;
}

// Only what an install puts into its share folder of what a program directory holds: the
// list, the colours and the demo books.
bool HoldsOnlyDelivered(const fs::path& folder) {
    for (const fs::path& entry : UserEntriesOf(folder)) {
        const std::string name = entry.filename().string();
        if (SameIgnoringCase(name, kListFileName) || SameIgnoringCase(name, kColourFileName)) continue;
        if (!SameIgnoringCase(name, kDemoDrive)) return false;
        for (const auto& books : fs::directory_iterator(entry))
            if (!SameIgnoringCase(books.path().filename().string(), kDemoFolder)) return false;
    }
    return true;
}

// Moves what `staging` holds into `directory`, all at once when it has nothing yet.
void PlaceStaged(const fs::path& staging, const fs::path& directory) {
    std::error_code error;
    fs::rename(staging, directory, error);
    if (!error) return;
    fs::create_directories(directory);
    fs::path list;
    for (const auto& entry : fs::directory_iterator(staging)) {
        const std::string name = entry.path().filename().string();
        if (SameIgnoringCase(name, kListFileName)) {
            list = entry.path();
            continue;
        }
        // A drive folder there already gets the books it has none of; books are never merged.
        const fs::path there = EntryNamed(directory, name);
        if (IsDriveFolderName(name) && entry.is_directory() && !there.empty() && fs::is_directory(there)) {
            for (const auto& books : fs::directory_iterator(entry.path()))
                PlaceIfMissing(books.path(), there / books.path().filename());
        } else {
            PlaceIfMissing(entry.path(), directory / name);
        }
    }
    // Its arrival marks the copy as done.
    if (!list.empty()) PlaceIfMissing(list, directory / list.filename());
}

}  // namespace

bool OldFolderToAdopt(const fs::path& directory, const fs::path& old, const fs::path& share) {
    if (old.empty() || Holds(directory, kListFileName) || !Holds(old, kListFileName)) return false;
    std::error_code error;
    if (share.empty() || !fs::equivalent(old, share, error)) return true;
    try {
        return !HoldsOnlyDelivered(old);
    } catch (const fs::filesystem_error&) {
        return true;  // the copy then says what cannot be read
    }
}

bool AdoptOldFolder(const fs::path& directory, const fs::path& old, const fs::path& share) {
    if (!OldFolderToAdopt(directory, old, share)) return false;
    const fs::path staging = directory.parent_path() / ("." + directory.filename().string() + ".partial");
    try {
        fs::create_directories(directory.parent_path());
        fs::remove_all(staging);
        fs::create_directory(staging);
        for (const fs::path& entry : UserEntriesOf(old))
            fs::copy(entry, staging / entry.filename(), fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        MakeOwnerWritable(staging);
        PlaceStaged(staging, directory);
        fs::remove_all(staging);
    } catch (const fs::filesystem_error& failure) {
        std::error_code ignored;
        fs::remove_all(staging, ignored);
        throw ConfigError("cannot copy your files from " + old.string() + " to " + directory.string() + ": " +
                          failure.code().message() + "; " + old.string() + " is left as it was");
    }
    return true;
}

}  // namespace store
