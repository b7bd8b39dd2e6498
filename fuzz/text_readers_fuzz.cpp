// Arbitrary bytes as the data-directory list and the colour file. A bad file is a
// ConfigError; anything read must be what the callers expect of it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/sandbox.h"
#include "store/config_files.h"
#include "store/dos_path.h"

namespace {

using fuzzing::Put;
using fuzzing::Require;

namespace fs = std::filesystem;


// A path as read: trimmed, without quotes or line ends.
void RequireClean(const std::string& path) {
    Require(path.find_first_of("\"\n") == std::string::npos, "no quote or line end in a path");
    Require(path.empty() || (path.front() != ' ' && path.back() != ' '), "a path is trimmed");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static fuzzing::ProgramDirectory sandbox;
    const std::string text(reinterpret_cast<const char*>(bytes), size);

    Put(sandbox.directory / "DFILE.DAT", text);
    try {
        const store::DataDirectoryList list = store::ReadDataDirectoryList();
        Require(!list.current.empty(), "a list names its current directory");
        RequireClean(list.current);
        for (const std::string& known : list.known) {
            Require(!known.empty(), "no empty known directory");
            RequireClean(known);
        }
    } catch (const store::ConfigError&) {
    }

    Put(sandbox.directory / "MXSCRN.DAT", text);
    try {
        for (int colour : store::ReadColourFile()) Require(colour >= 0 && colour <= 15, "a colour is 0-15");
    } catch (const store::ConfigError&) {
    }
    return 0;
}
