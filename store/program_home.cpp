/*
 * Decides which host folder serves as the program directory and gets it ready for use. A start
 * goes through EnterProgramDirectory: it records the install's share folder, picks the directory
 * from the environment, adopts an older user folder, fills gaps from the share folder and makes
 * the result the working directory. CurrentDataDirectory and NamedDataDirectory only look up where
 * books are and copy nothing. The share folder is kept for the whole process and must be set
 * before DeliveredFile can fall back on it. Copies are put together under a temporary name first,
 * so an interrupted one is not taken for finished.
 */
#include "store/program_home.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "store/config_files.h"
#include "store/dos_path.h"
#include "store/home_files.h"
#include "store/old_folder.h"

namespace store {

namespace fs = std::filesystem;

namespace {

// Where the demo books are put together before they are moved into place whole.
constexpr const char* kDemoStaging = ".meridola-demo.partial";
// The user's data folder, and the one it was before it had a name of its own.
constexpr const char* kUserFolderName = "meridola-home";
constexpr const char* kOldUserFolderName = "meridola";

// An unset variable and an empty one look the same to the callers.
std::string EnvironmentText(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// `from` as `to`, only when `to` is not there: the copy is written beside it and linked
// into place, which fails rather than replace a file that appeared meanwhile.
bool CopyFileIfMissing(const fs::path& from, const fs::path& to) {
    if (Holds(to.parent_path(), to.filename().string())) return false;
    const fs::path partial = to.parent_path() / ("." + to.filename().string() + ".partial");
    // Clears what an interrupted copy left, since copy_file raises an error when its target
    // exists.
    fs::remove(partial);
    fs::copy_file(from, partial);
    MakeOwnerWritable(partial);
    const bool placed = PlaceIfMissing(partial, to);
    // Once linked, the file has two names and this drops the temporary one; when it was not
    // placed, this discards the copy.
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
    // Beside the drive folder and not in the system's temporary folder, so that the rename
    // normally stays within one file system, which it needs.
    const fs::path staging = directory / kDemoStaging;
    fs::remove_all(staging);
    fs::copy(source, staging, fs::copy_options::recursive);
    MakeOwnerWritable(staging);
    // Books are never merged into a folder that appeared meanwhile.
    std::error_code error;
    // A failed rename is not raised; the copy is then removed below and the demo is simply absent.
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
        // The text belongs to the C library and a later lookup may overwrite it, so it is copied
        // at once.
        if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) environment.home = user->pw_dir;
    }
    std::error_code error;
    // Stays empty when the folder cannot be read, which FindProgramDirectory tests for.
    environment.workingDirectory = fs::current_path(error);
    return environment;
}

// The first match wins: MERIDOLA_HOME, then a working directory that holds DFILE.DAT, then the
// user's data folder. A relative MERIDOLA_HOME counts from the working directory, so "books" in
// /tmp gives /tmp/books; whether it exists is not asked here. Only the last choice carries an old
// folder to adopt from.
ProgramHome FindProgramDirectory(const HomeEnvironment& environment) {
    if (!environment.meridolaHome.empty()) {
        const fs::path chosen(environment.meridolaHome);
        return {chosen.is_absolute() ? chosen : environment.workingDirectory / chosen, HomeSource::Environment, {}};
    }
    if (!environment.workingDirectory.empty() && Holds(environment.workingDirectory, kListFileName))
        return {environment.workingDirectory, HomeSource::WorkingDirectory, {}};
    return FindUserDataFolder(environment);
}

// With HOME=/home/me and no XDG_DATA_HOME this gives /home/me/.local/share/meridola-home, and
// /home/me/.local/share/meridola as the old folder. HOME matters only when XDG_DATA_HOME is not
// absolute.
ProgramHome FindUserDataFolder(const HomeEnvironment& environment) {
    fs::path data(environment.xdgDataHome);
    // A relative XDG_DATA_HOME is to be ignored, as an unset one.
    if (!data.is_absolute()) {
        if (environment.home.empty())
            throw ConfigError("no program directory: no home folder is known (set MERIDOLA_HOME)");
        data = fs::path(environment.home) / ".local" / "share";
    }
    return {data / kUserFolderName, HomeSource::UserDataFolder, data / kOldUserFolderName};
}

fs::path ShareDirectoryOf(const fs::path& executable) {
    // Drops the program's name and its folder: /usr/bin/meridola leads to /usr/share/meridola. A
    // program run from elsewhere, such as a build folder, usually finds none and gets an empty
    // path.
    const fs::path share = executable.parent_path().parent_path() / "share" / "meridola";
    std::error_code error;
    return fs::is_directory(share, error) ? share : fs::path{};
}

fs::path InstalledShareDirectory() {
    std::error_code error;
    // On Linux this link names the running program itself, however it was called.
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path{} : ShareDirectoryOf(executable);
}

// True only when DFILE.DAT was copied, which is a first start. With a list already there, just a
// missing colour file is added; with none there and none in the share folder, nothing is created
// and ConfigError is raised.
bool FillProgramDirectory(const fs::path& directory, const fs::path& share) {
    try {
        const bool listThere = Holds(directory, kListFileName);
        const bool shareHasList = !share.empty() && fs::is_regular_file(share / kListFileName);
        if (!listThere && !shareHasList)
            throw ConfigError(std::string(kListFileName) + ": not in " + directory.string() +
                              ", and no installed copy was found to start it from");
        if (share.empty()) return false;
        fs::create_directories(directory);
        if (fs::is_regular_file(share / kColourFileName))
            CopyFileIfMissing(share / kColourFileName, directory / kColourFileName);
        if (listThere) return false;
        // The demo first: DFILE.DAT names it, and its arrival marks the first start as done.
        CopyDemoBooks(share, directory);
        return CopyFileIfMissing(share / kListFileName, directory / kListFileName);
    } catch (const fs::filesystem_error& error) {
        throw ConfigError("cannot fill the program directory " + directory.string() + ": " + error.code().message());
    }
}

namespace {

// A static inside the function is made at first use, so it does not depend on the order in which
// other globals are set up. It is empty until SetShareDirectory is called.
fs::path& ShareRecord() {
    static fs::path share;
    return share;
}

}  // namespace

void SetShareDirectory(const fs::path& share) { ShareRecord() = share; }
const fs::path& ShareDirectory() { return ShareRecord(); }

// The user's own copy comes before the installed one. When neither exists the own path is
// returned, so a later error names that one. `dosPath` must be relative: after a leading backslash
// the joined path would drop the share folder.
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
    // Comes first because both the adoption and the filling below read it.
    SetShareDirectory(InstalledShareDirectory());
    ProgramHome home = FindProgramDirectory(HomeEnvironment::OfThisProcess());
    // Before filling: a new folder filled from the install would hide the user's old one.
    if (home.source == HomeSource::UserDataFolder)
        home.adopted = AdoptOldFolder(home.directory, home.oldFolder, ShareDirectory());
    // A working directory was chosen for the DFILE.DAT it holds and is used just as it is.
    if (home.source != HomeSource::WorkingDirectory) FillProgramDirectory(home.directory, ShareDirectory());
    std::error_code error;
    fs::current_path(home.directory, error);
    if (error)
        throw ConfigError("cannot go into the program directory " + home.directory.string() + ": " + error.message());
    SetProgramDirectory(home.directory);
    return home;
}

std::string CurrentDataDirectory(const HomeEnvironment& environment) {
    const ProgramHome home = FindProgramDirectory(environment);
    // Set ahead of the two calls below, which are not told the folder.
    SetProgramDirectory(home.directory);
    std::error_code error;
    if (!fs::exists(HostPath(kListFileName), error))
        throw NoBooksYet("no books yet: " + home.directory.string() + " has no DFILE.DAT (start meridola once)");
    const std::string books = ReadDataDirectoryList().current;
    if (books.empty()) throw NoBooksYet("DFILE.DAT names no books");
    return books;
}

// A drive path stays in DOS form and gains a closing backslash if it has no separator: "C:\DEMO"
// becomes "C:\DEMO\". Anything else is a host path, made absolute: "../old/" in /tmp/new becomes
// "/tmp/old\". An empty path means the working directory, and "~name" is an ordinary relative
// name.
std::string NamedDataDirectory(const std::string& path, const HomeEnvironment& environment) {
    const char letter = path.empty() ? ' ' : path[0];
    const bool drive =
        path.size() >= 2 && path[1] == ':' && ((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'));
    if (drive) {
        // Only a drive path lies under the program directory, so a host path leaves it unset.
        SetProgramDirectory(FindProgramDirectory(environment).directory);
        return path.back() == '\\' || path.back() == '/' ? path : path + "\\";
    }
    fs::path folder = path;
    if (path == "~") folder = environment.home;
    if (path.starts_with("~/")) folder = fs::path(environment.home) / path.substr(2);
    if (folder.is_relative()) folder = environment.workingDirectory / folder;
    std::string text = folder.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text + "\\";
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

// Looks only at the user's data folder, leaving MERIDOLA_HOME and the working directory aside, and
// fills nothing. It has to run before the install writes its share folder, which may be the old
// folder itself.
ProgramHome AdoptOldFolderBeforeInstall() {
    ProgramHome home = FindUserDataFolder(HomeEnvironment::OfThisProcess());
    home.adopted = AdoptOldFolder(home.directory, home.oldFolder, InstalledShareDirectory());
    return home;
}

// Meant for a home whose `adopted` is true; only FindUserDataFolder gives one an old folder to
// name.
std::string DescribeAdoption(const ProgramHome& home) {
    return "Your books in " + home.oldFolder.string() + " were copied to " + home.directory.string() +
           "; the old folder is left as it was.";
}

}  // namespace store
