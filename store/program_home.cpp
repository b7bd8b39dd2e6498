#include "store/program_home.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>

#include "store/config_files.h"
#include "store/dos_path.h"

namespace store {

namespace fs = std::filesystem;

namespace {

constexpr const char* kListFile = "DFILE.DAT";
constexpr const char* kColourFile = "MXSCRN.DAT";
// The demo books: the data directory C:\DEMO\, the folder DEMO of the drive folder C.
constexpr const char* kDemoDrive = "C";
constexpr const char* kDemoFolder = "DEMO";
// Where the demo books are put together before they are moved into place whole.
constexpr const char* kDemoStaging = ".meridola-demo.partial";

std::string EnvironmentText(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The folder has an entry of this name, matched without regard to case as the program
// matches every name it opens.
bool Holds(const fs::path& folder, std::string_view name) {
    std::error_code error;
    if (fs::exists(folder / name, error)) return true;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (SameIgnoringCase(entry.path().filename().string(), name)) return true;
    return false;
}

// Copies keep the install's read-only modes otherwise; the user's copy must take changes.
void MakeOwnerWritable(const fs::path& path) {
    const auto add = [](const fs::path& entry) {
        const fs::perms wanted = fs::perms::owner_read | fs::perms::owner_write;
        fs::permissions(entry, fs::is_directory(entry) ? wanted | fs::perms::owner_exec : wanted,
                        fs::perm_options::add);
    };
    add(path);
    if (fs::is_directory(path))
        for (const auto& entry : fs::recursive_directory_iterator(path)) add(entry.path());
}

// `from` as `to`, only when `to` is not there: the copy is written beside it and linked
// into place, which fails rather than replace a file that appeared meanwhile.
bool CopyFileIfMissing(const fs::path& from, const fs::path& to) {
    if (Holds(to.parent_path(), to.filename().string())) return false;
    const fs::path partial = to.parent_path() / ("." + to.filename().string() + ".partial");
    fs::remove(partial);
    fs::copy_file(from, partial);
    MakeOwnerWritable(partial);
    std::error_code error;
    fs::create_hard_link(partial, to, error);
    bool placed = !error;
    // A file system without hard links: renamed, still only when nothing is there.
    if (error && error != std::errc::file_exists && !fs::exists(to)) {
        fs::rename(partial, to);
        placed = true;
    }
    fs::remove(partial);
    return placed;
}

// The demo books, copied whole into C\DEMO of `directory` when it has no such folder.
void CopyDemoBooks(const fs::path& share, const fs::path& directory) {
    const fs::path source = share / kDemoDrive / kDemoFolder;
    if (!fs::is_directory(source)) return;
    const fs::path drive = directory / kDemoDrive;
    fs::create_directories(drive);
    if (Holds(drive, kDemoFolder)) return;
    const fs::path staging = directory / kDemoStaging;
    fs::remove_all(staging);
    fs::copy(source, staging, fs::copy_options::recursive);
    MakeOwnerWritable(staging);
    // Books are never merged into a folder that appeared meanwhile.
    std::error_code error;
    if (!Holds(drive, kDemoFolder)) fs::rename(staging, drive / kDemoFolder, error);
    fs::remove_all(staging);
}

}  // namespace

HomeEnvironment HomeEnvironment::OfThisProcess() {
    HomeEnvironment environment;
    environment.meridolaHome = EnvironmentText("MERIDOLA_HOME");
    environment.xdgDataHome = EnvironmentText("XDG_DATA_HOME");
    environment.home = EnvironmentText("HOME");
    if (environment.home.empty()) {
        if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) environment.home = user->pw_dir;
    }
    std::error_code error;
    environment.workingDirectory = fs::current_path(error);
    return environment;
}

ProgramHome FindProgramDirectory(const HomeEnvironment& environment) {
    if (!environment.meridolaHome.empty()) {
        const fs::path chosen(environment.meridolaHome);
        return {chosen.is_absolute() ? chosen : environment.workingDirectory / chosen, HomeSource::Environment};
    }
    if (!environment.workingDirectory.empty() && Holds(environment.workingDirectory, kListFile))
        return {environment.workingDirectory, HomeSource::WorkingDirectory};
    // A relative XDG_DATA_HOME is to be ignored, as an unset one.
    if (const fs::path data(environment.xdgDataHome); data.is_absolute())
        return {data / "meridola", HomeSource::UserDataFolder};
    if (environment.home.empty())
        throw ConfigError("no program directory: no home folder is known (set MERIDOLA_HOME)");
    return {fs::path(environment.home) / ".local" / "share" / "meridola", HomeSource::UserDataFolder};
}

fs::path ShareDirectoryOf(const fs::path& executable) {
    const fs::path share = executable.parent_path().parent_path() / "share" / "meridola";
    std::error_code error;
    return fs::is_directory(share, error) ? share : fs::path{};
}

fs::path InstalledShareDirectory() {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path{} : ShareDirectoryOf(executable);
}

bool FillProgramDirectory(const fs::path& directory, const fs::path& share) {
    try {
        const bool listThere = Holds(directory, kListFile);
        const bool shareHasList = !share.empty() && fs::is_regular_file(share / kListFile);
        if (!listThere && !shareHasList)
            throw ConfigError(std::string(kListFile) + ": not in " + directory.string() +
                              ", and no installed copy was found to start it from");
        if (share.empty()) return false;
        fs::create_directories(directory);
        if (fs::is_regular_file(share / kColourFile)) CopyFileIfMissing(share / kColourFile, directory / kColourFile);
        if (listThere) return false;
        // The demo first: DFILE.DAT names it, and its arrival marks the first start as done.
        CopyDemoBooks(share, directory);
        return CopyFileIfMissing(share / kListFile, directory / kListFile);
    } catch (const fs::filesystem_error& error) {
        throw ConfigError("cannot fill the program directory " + directory.string() + ": " + error.code().message());
    }
}

namespace {

fs::path& ShareRecord() {
    static fs::path share;
    return share;
}

}  // namespace

void SetShareDirectory(const fs::path& share) { ShareRecord() = share; }
const fs::path& ShareDirectory() { return ShareRecord(); }

fs::path DeliveredFile(std::string_view dosPath) {
    fs::path own = HostPath(dosPath);
    std::error_code error;
    if (fs::exists(own, error) || ShareDirectory().empty()) return own;
    std::string relative(dosPath);
    std::replace(relative.begin(), relative.end(), '\\', '/');
    fs::path installed = ShareDirectory() / relative;
    return fs::exists(installed, error) ? installed : own;
}

ProgramHome EnterProgramDirectory() {
    SetShareDirectory(InstalledShareDirectory());
    ProgramHome home = FindProgramDirectory(HomeEnvironment::OfThisProcess());
    if (home.source != HomeSource::WorkingDirectory) FillProgramDirectory(home.directory, ShareDirectory());
    std::error_code error;
    fs::current_path(home.directory, error);
    if (error)
        throw ConfigError("cannot go into the program directory " + home.directory.string() + ": " + error.message());
    SetProgramDirectory(home.directory);
    return home;
}

std::string DescribeProgramHome(const ProgramHome& home) {
    switch (home.source) {
    case HomeSource::Environment:
        return home.directory.string() + " (from $MERIDOLA_HOME)";
    case HomeSource::WorkingDirectory:
        return home.directory.string() + " (the working directory, which holds DFILE.DAT)";
    case HomeSource::UserDataFolder:
        break;
    }
    return home.directory.string() + " (the user's data folder)";
}

}  // namespace store
