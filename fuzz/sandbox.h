// What the fuzz targets share: a checked property, a temporary program directory for the
// whole run, a picture of the files under a folder, and the damage a counted file shows.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include <stdlib.h>

#include "store/damage_notices.h"
#include "store/dos_path.h"
#include "store/fields.h"
#include "ui/text.h"

namespace fuzzing {

// Aborts, so the fuzzer keeps the input, when a property does not hold.
inline void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

inline void Put(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string Get(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Every file under a folder by its path relative to it, with its bytes.
using Files = std::map<std::string, std::string>;

inline Files Snapshot(const std::filesystem::path& folder) {
    Files files;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
        if (entry.is_regular_file()) files[entry.path().lexically_relative(folder).string()] = Get(entry.path());
    return files;
}

// A counted file the readers must report: a count below 0 or past its whole records, or a
// length that is not a whole number of records. A missing or empty file is no damage.
inline bool Damaged(const std::string& bytes, std::size_t length) {
    if (bytes.empty()) return false;
    std::string head = bytes.substr(0, 2);
    head.resize(2, '\0');
    const int count = store::DecodeCount(head);
    const long long held = static_cast<long long>(bytes.size() / length) - 1;
    return bytes.size() % length != 0 || count < 0 || count > held;
}

// The items a reader must find in a counted file: whole records 2 to n + 1, n the stored
// count held to the whole records there, or all of them for a count below 0.
inline std::vector<std::string> ItemsOf(const std::string& bytes, std::size_t length) {
    if (bytes.size() < 2) return {};
    const long long held = std::max(0LL, static_cast<long long>(bytes.size() / length) - 1);
    const long long stored = store::DecodeCount(bytes);
    const long long n = stored < 0 ? held : std::min(stored, held);
    std::vector<std::string> items;
    for (long long i = 1; i <= n; ++i) items.push_back(bytes.substr(static_cast<std::size_t>(i) * length, length));
    return items;
}

// One input's run: the notices the readers give while it lives, and nothing kept from one
// input to the next (resolved paths, files told of), so that a run frees all it takes.
struct InputScope {
    InputScope() { Forget(); }
    ~InputScope() { Forget(); }
    InputScope(const InputScope&) = delete;
    InputScope& operator=(const InputScope&) = delete;
    static void Forget() {
        store::ForgetDamagedFiles();
        store::ForgetResolvedPaths();
    }
    // How many notices name `name`, as the notices show it (with its month folder). A file
    // is named as its reader spelled it, which may be in any case; a notice too long for its
    // row drops the "is".
    int About(const std::string& name) const {
        int found = 0;
        for (const std::string& notice : told) {
            const std::string upper = ui::UpperCased(notice), file = ui::UpperCased(name);
            if (upper.rfind(file + " IS DAMAGED: ", 0) == 0 || upper.rfind(file + " DAMAGED: ", 0) == 0) ++found;
        }
        return found;
    }
    std::vector<std::string> told;
    store::DamageReporterScope scope{[this](const std::string& notice) { told.push_back(notice); }};
};

struct ProgramDirectory {
    ProgramDirectory() {
        // Storing syncs every file it replaces: in memory that costs nothing.
        std::error_code error;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string name = (base / "meridola-fuzz-XXXXXX").string();
        Require(::mkdtemp(name.data()) != nullptr, "a temporary directory");
        directory = name;
        store::SetProgramDirectory(directory);
    }
    ~ProgramDirectory() {
        std::error_code error;
        std::filesystem::remove_all(directory, error);
    }
    ProgramDirectory(const ProgramDirectory&) = delete;
    ProgramDirectory& operator=(const ProgramDirectory&) = delete;
    std::filesystem::path directory;
};

}  // namespace fuzzing
