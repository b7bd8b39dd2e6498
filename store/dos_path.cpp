#include "store/dos_path.h"

#include <algorithm>
#include <cctype>
#include <dirent.h>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace store {

namespace {

// Heterogeneous lookup: a DOS path is looked up as it is given, without a copy.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// The program directory and the names already matched in it, so that the files of the
// books are resolved once, not at every open.
struct PathRecord {
    std::filesystem::path programDirectory;
    std::unordered_map<std::string, std::string> matched;  // folder, NUL, name -> entry
    // Whole paths outside the drive folders whose every name was matched to an entry.
    std::unordered_map<std::string, std::filesystem::path, TextHash, std::equal_to<>> resolved;
};

PathRecord& Record() {
    static PathRecord record;
    return record;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// `folder`/`name` as std::filesystem::path's /= joins them: a separator unless the folder
// is empty or ends in one.
void Join(std::string& folder, std::string_view name) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    folder += name;
}

// The entry of `folder` that `name` stands for: itself when it exists, else the first
// entry in byte order equal to it ignoring case, else the name as given (and `found` false).
std::string MatchName(const std::string& folder, const std::string& name, bool& found) {
    auto& matched = Record().matched;
    std::string key = folder;
    key += '\0';
    key += name;
    if (const auto known = matched.find(key); known != matched.end()) return known->second;
    std::string whole = folder;
    Join(whole, name);
    // Only names that exist are kept: one made later is matched when it is there.
    struct stat status {};
    if (::stat(whole.c_str(), &status) == 0) return matched[key] = name;
    std::optional<std::string> best;
    // The folder's names as they are, without a path made for each entry.
    if (const std::unique_ptr<DIR, int (*)(DIR*)> entries(::opendir(folder.c_str()), ::closedir); entries) {
        while (const dirent* entry = ::readdir(entries.get())) {
            const std::string_view candidate = entry->d_name;
            if (candidate == "." || candidate == "..") continue;
            if (EqualIgnoringCase(candidate, name) && (!best || candidate < *best)) best = candidate;
        }
    }
    if (best) matched[key] = *best;
    else found = false;
    return best.value_or(name);
}

}  // namespace

void SetProgramDirectory(const std::filesystem::path& directory) {
    Record().programDirectory = directory;
    ForgetResolvedPaths();
}

void ForgetResolvedPaths() {
    Record().matched.clear();
    Record().resolved.clear();
}

const std::filesystem::path& ProgramDirectory() {
    auto& directory = Record().programDirectory;
    if (directory.empty()) directory = std::filesystem::current_path();
    return directory;
}

bool DriveFolderMissing(std::string_view dosPath) {
    if (dosPath.size() < 2 || dosPath[1] != ':' || !std::isalpha(static_cast<unsigned char>(dosPath[0]))) return false;
    const std::string drive(1, static_cast<char>(std::toupper(static_cast<unsigned char>(dosPath[0]))));
    std::error_code error;
    return !std::filesystem::is_directory(ProgramDirectory() / drive, error);
}

std::filesystem::path HostPath(std::string_view dosPath) {
    auto& resolved = Record().resolved;
    if (const auto known = resolved.find(dosPath); known != resolved.end()) return known->second;
    // Built as text and made a path once: each /= of a path splits it again.
    std::string result;
    std::string_view rest = dosPath;
    // A drive's folder is looked for at every use, so that one taken away is made again.
    bool keep = true;
    if (!rest.empty() && rest.front() == '/') {
        result = "/";
    } else if (rest.size() >= 2 && std::isalpha(static_cast<unsigned char>(rest[0])) && rest[1] == ':') {
        keep = false;
        const std::string drive(1, static_cast<char>(std::toupper(static_cast<unsigned char>(rest[0]))));
        const std::filesystem::path folder = ProgramDirectory() / drive;
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error)) std::filesystem::create_directory(folder, error);
        result = folder.string();
        rest.remove_prefix(2);
    } else {
        result = ProgramDirectory().string();
    }

    std::string name;
    auto take = [&] {
        if (name.empty()) return;
        if (name == "." || name == "..") Join(result, name);
        else Join(result, MatchName(result, name, keep));
        name.clear();
    };
    for (char c : rest) {
        if (c == '\\' || c == '/') take();
        else name += c;
    }
    take();
    std::filesystem::path path(std::move(result));
    if (keep) resolved.emplace(dosPath, path);
    return path;
}

}  // namespace store
