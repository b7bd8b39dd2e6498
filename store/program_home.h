// Where the program directory is, how a new one is filled from the install (or from the
// folder it was before), and where the delivered files (help texts, graph help pages) are
// read from.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "store/config_files.h"

namespace store {

enum class HomeSource {
    Environment,       // $MERIDOLA_HOME
    WorkingDirectory,  // the folder the program was started in holds DFILE.DAT
    UserDataFolder,    // ${XDG_DATA_HOME:-~/.local/share}/meridola-home
};

struct ProgramHome {
    std::filesystem::path directory;
    HomeSource source = HomeSource::WorkingDirectory;
    // The user's data folder only: where its files were before it had a name of its own,
    // ${XDG_DATA_HOME:-~/.local/share}/meridola; an install into ~/.local writes there.
    std::filesystem::path oldFolder;
    bool adopted = false;  // the old folder's files were copied in at this start
};

// What a start is given to find its program directory with; an empty text is unset.
struct HomeEnvironment {
    std::string meridolaHome;
    std::string xdgDataHome;
    std::string home;
    std::filesystem::path workingDirectory;

    // This process's: its environment (HOME from the password file when unset) and its
    // working directory.
    static HomeEnvironment OfThisProcess();
};

// $MERIDOLA_HOME when set; else the working directory when it holds DFILE.DAT; else the
// user's data folder. Nothing is made or changed. Raises ConfigError when no folder can be
// named (no home folder known).
ProgramHome FindProgramDirectory(const HomeEnvironment& environment);
// The user's data folder, whatever the environment and the working directory say.
ProgramHome FindUserDataFolder(const HomeEnvironment& environment);

// The install's share folder of an executable: <prefix>/share/meridola beside
// <prefix>/bin, or empty when there is none.
std::filesystem::path ShareDirectoryOf(const std::filesystem::path& executable);
// The same for the running program (/proc/self/exe), so that a moved prefix works.
std::filesystem::path InstalledShareDirectory();

// Fills a program directory that is not the working directory. Makes the folder when
// missing; gives it the share folder's DFILE.DAT and MXSCRN.DAT where it has none, and
// with a new DFILE.DAT (its first start) the demo books C\DEMO unless it has them. Nothing
// that is there is ever overwritten. True when DFILE.DAT was put there. Raises ConfigError
// when DFILE.DAT is missing and the share folder has none to give, or a folder or file
// cannot be made.
bool FillProgramDirectory(const std::filesystem::path& directory, const std::filesystem::path& share);

// The share folder DeliveredFile falls back on; none until set.
void SetShareDirectory(const std::filesystem::path& share);
const std::filesystem::path& ShareDirectory();

// A delivered file named as in the program directory ("HELP.5", "HELPDOC\HELP0.SCR"):
// the program directory's when it is there, else the share folder's when that is there,
// else the program directory's path (which then names the missing file).
std::filesystem::path DeliveredFile(std::string_view dosPath);

// A program's start: finds the program directory, copies the old folder's files into the
// user's data folder when it is that and is new (AdoptOldFolder), fills it when it is new,
// makes it the store's program directory and the working directory. Raises ConfigError
// naming what failed.
ProgramHome EnterProgramDirectory();

// What an install runs before it writes its share folder, which may be the old folder:
// the user's data folder (whichever program directory a start would use) takes the old
// folder's files as a start would. Raises ConfigError when they cannot be copied.
ProgramHome AdoptOldFolderBeforeInstall();

// No DFILE.DAT to name the current books, or one that names none.
struct NoBooksYet : ConfigError {
    using ConfigError::ConfigError;
};

// The current books, line 1 of DFILE.DAT, of the program directory a start would use, which
// becomes the store's; nothing is filled or made. Raises NoBooksYet saying what is missing.
std::string CurrentDataDirectory(const HomeEnvironment& environment);

// A data directory named on a command line (--books): "X:\..." as DFILE.DAT names books,
// in the drive folder X of the program directory, which becomes the store's; anything else a
// folder of the file system, relative to the working directory, "~/" the home folder. The
// text ends in "\", as every data directory's does. Nothing is made.
std::string NamedDataDirectory(const std::string& path, const HomeEnvironment& environment);

// One line for --help: which folder, and why that one.
std::string DescribeProgramHome(const ProgramHome& home);
// One line for a start or an install that copied the old folder's files.
std::string DescribeAdoption(const ProgramHome& home);

}  // namespace store
