// What both fuzz targets share: a checked property, and a temporary program directory
// for the whole run.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <stdlib.h>

#include "store/dos_path.h"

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

struct ProgramDirectory {
    ProgramDirectory() {
        std::string name = (std::filesystem::temp_directory_path() / "meridola-fuzz-XXXXXX").string();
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
