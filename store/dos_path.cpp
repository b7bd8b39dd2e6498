#include "store/dos_path.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace store {

namespace {

// The program directory and the names already matched in it, so that the files of the
// books are resolved once, not at every open.
struct PathRecord {
    std::filesystem::path programDirectory;
    std::unordered_map<std::string, std::string> matched;  // folder, NUL, name -> entry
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

// The entry of `folder` that `name` stands for: itself when it exists, else the first
// entry in byte order equal to it ignoring case, else the name as given.
std::string MatchName(const std::filesystem::path& folder, const std::string& name) {
    auto& matched = Record().matched;
    std::string key = folder.string();
    key += '\0';
    key += name;
    if (const auto found = matched.find(key); found != matched.end()) return found->second;
    std::error_code error;
    // Only names that exist are kept: one made later is matched when it is there.
    if (std::filesystem::exists(folder / name, error)) return matched[key] = name;
    std::optional<std::string> best;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string candidate = entry.path().filename().string();
        if (EqualIgnoringCase(candidate, name) && (!best || candidate < *best)) best = candidate;
    }
    if (best) matched[key] = *best;
    return best.value_or(name);
}

}  // namespace

void SetProgramDirectory(const std::filesystem::path& directory) {
    Record().programDirectory = directory;
    ForgetResolvedPaths();
}

void ForgetResolvedPaths() { Record().matched.clear(); }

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
    std::filesystem::path result;
    std::string_view rest = dosPath;
    if (!rest.empty() && rest.front() == '/') {
        result = "/";
    } else if (rest.size() >= 2 && std::isalpha(static_cast<unsigned char>(rest[0])) && rest[1] == ':') {
        const std::string drive(1, static_cast<char>(std::toupper(static_cast<unsigned char>(rest[0]))));
        result = ProgramDirectory() / drive;
        std::error_code error;
        if (!std::filesystem::is_directory(result, error)) std::filesystem::create_directory(result, error);
        rest.remove_prefix(2);
    } else {
        result = ProgramDirectory();
    }

    std::string name;
    auto take = [&] {
        if (name.empty()) return;
        result /= (name == "." || name == "..") ? name : MatchName(result, name);
        name.clear();
    };
    for (char c : rest) {
        if (c == '\\' || c == '/') take();
        else name += c;
    }
    take();
    return result;
}

}  // namespace store
