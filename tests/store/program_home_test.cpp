// Finding the program directory, filling a new one from the install's share folder (or
// from the folder the user's files were in before) without ever overwriting anything
// there, and reading delivered files from either.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>

#include "store/config_files.h"
#include "store/dos_path.h"
#include "store/old_folder.h"
#include "store/program_home.h"
#include "tests/harness/script_session.h"

namespace {

namespace fs = std::filesystem;

// A directory of its own for each test, made on construction and deleted with everything in it on
// destruction. The tests build their program, share and old folders below it, so they never touch
// the real home of whoever runs them.
struct TemporaryFolder {
    TemporaryFolder() {
        std::random_device random;
        // create_directory returns false when the path is already there, so another number is
        // drawn until this object has made the folder itself. Taking over an existing one would
        // let the destructor delete files of another run.
        do path = fs::temp_directory_path() / ("meridola-home-" + std::to_string(random()));
        while (!fs::create_directory(path));
    }
    // Both calls take an error_code because a destructor must not throw. Owner rights are added
    // first, since a folder without them could not be emptied.
    ~TemporaryFolder() {
        std::error_code error;
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(path, error);
    }
    // A copy would delete the same directory a second time, while the first object still relies on
    // it.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    fs::path path;
};

// Makes missing parent folders and replaces a file that is there, which is how FillUsed lays the
// user's versions over the delivered ones. Binary mode keeps each "\r\n" as it is given.
void Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// A missing file reads as an empty string, so comparing the result with a text that is not empty
// also shows that the file exists.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file and folder under `root` with its bytes.
std::map<std::string, std::string> Tree(const fs::path& root) {
    // Paths are kept relative to the root, so the trees of two different folders can be compared
    // directly. A folder gets a marker instead of bytes, which makes an added or lost empty folder
    // show up too.
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        tree[fs::relative(entry.path(), root).string()] = entry.is_directory() ? "<folder>" : Read(entry.path());
    return tree;
}

// Each source is tried only when the ones before it give nothing. The three folders made here
// cover a working directory with DFILE.DAT, one with the name in lower case, and one without it.
TEST(FindProgramDirectory, TakesTheEnvironmentThenTheWorkingDirectoryThenTheUserDataFolder) {
    TemporaryFolder work;
    Write(work.path / "with" / "DFILE.DAT", "\"C:\\HOME\\\"\r\n");
    Write(work.path / "lower" / "dfile.dat", "\"C:\\HOME\\\"\r\n");
    fs::create_directories(work.path / "without");
    const fs::path with = work.path / "with", lower = work.path / "lower", without = work.path / "without";
    using store::HomeSource;
    struct Case {
        // The values stand in the order meridolaHome, xdgDataHome, home, workingDirectory.
        store::HomeEnvironment environment;
        fs::path directory;
        HomeSource source;
        // Empty unless the user data folder is chosen, for only then are there earlier files to
        // take over.
        fs::path oldFolder;
    };
    // The user's data folder has a name of its own, apart from <prefix>/share/meridola of an
    // install into ~/.local; the folder it had before is named to take the user's files from.
    const Case cases[] = {
        {{"/books/ann", "/xdg", "/home/ann", with}, "/books/ann", HomeSource::Environment, {}},
        {{"books", "", "/home/ann", without}, without / "books", HomeSource::Environment, {}},
        {{"", "/xdg", "/home/ann", with}, with, HomeSource::WorkingDirectory, {}},
        {{"", "/xdg", "/home/ann", lower}, lower, HomeSource::WorkingDirectory, {}},
        {{"", "/xdg", "/home/ann", without}, "/xdg/meridola-home", HomeSource::UserDataFolder, "/xdg/meridola"},
        {{"", "", "/home/ann", without}, "/home/ann/.local/share/meridola-home", HomeSource::UserDataFolder,
         "/home/ann/.local/share/meridola"},
        {{"", "relative/xdg", "/home/ann", without}, "/home/ann/.local/share/meridola-home",
         HomeSource::UserDataFolder, "/home/ann/.local/share/meridola"},
    };
    // A relative meridolaHome is joined to the working directory: "books" gives without / "books".
    // A relative xdgDataHome is passed over instead, so "relative/xdg" ends at
    // /home/ann/.local/share like an empty one.
    for (const Case& c : cases) {
        const auto home = store::FindProgramDirectory(c.environment);
        EXPECT_EQ(home.directory, c.directory) << c.environment.meridolaHome << " | " << c.environment.xdgDataHome;
        EXPECT_EQ(home.source, c.source) << c.directory;
        EXPECT_EQ(home.oldFolder, c.oldFolder) << c.directory;
    }
    // With every variable empty and no DFILE.DAT in the working directory there is no place left
    // to choose, and that must be an error, not a made-up path.
    EXPECT_THROW(store::FindProgramDirectory({"", "", "", without}), store::ConfigError);
    // The five entries are the folders with, lower and without and the two data files in them.
    // Finding a directory must not create it.
    EXPECT_EQ(Tree(work.path).size(), 5u) << "nothing made";

    // Before an install the user's data folder is the one at risk, whatever a start would use.
    const auto before = store::FindUserDataFolder({"/books/ann", "", "/home/ann", with});
    // Both meridolaHome and a working directory with DFILE.DAT are given here, and either would
    // win in FindProgramDirectory. This lookup passes them over.
    EXPECT_EQ(before.directory, "/home/ann/.local/share/meridola-home");
    EXPECT_EQ(before.oldFolder, "/home/ann/.local/share/meridola");
}

// The result is worked out from the executable's path alone, <prefix>/bin/meridola giving
// <prefix>/share/meridola; the executable itself is never made here. If that share folder does not
// exist the answer is an empty path, which FillProgramDirectory is given below as "no install".
TEST(ShareDirectoryOf, IsShareMeridolaBesideTheExecutablesFolder) {
    TemporaryFolder prefix;
    EXPECT_EQ(store::ShareDirectoryOf(prefix.path / "bin" / "meridola"), fs::path{});
    fs::create_directories(prefix.path / "share" / "meridola");
    EXPECT_EQ(store::ShareDirectoryOf(prefix.path / "bin" / "meridola"), prefix.path / "share" / "meridola");
}

// An install's share folder whose files are read-only, as a system install leaves them.
class FillProgramDirectoryTest : public ::testing::Test {
protected:
    FillProgramDirectoryTest() {
        Write(share / "DFILE.DAT", "\"C:\\HOME\\\"\r\n\"C:\\HOME\\\"\r\n\"C:\\DEMO\\\"\r\n");
        Write(share / "MXSCRN.DAT", "0,1,14,15\r\n");
        Write(share / "HELP.1", "MAIN MENU\r\n");
        Write(share / "C" / "DEMO" / "CAT.DAT", "demo catalogue");
        Write(share / "C" / "DEMO" / "JAN" / "BAN.DAT", "demo january");
        // Only the files lose their write permission. The folders keep theirs, since the
        // destructor of TemporaryFolder has to remove entries from them.
        for (const auto& entry : fs::recursive_directory_iterator(share))
            if (entry.is_regular_file()) fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::group_read);
    }
    // Must stay declared before share and home, whose initializers read its path; members are
    // initialized in order of declaration.
    TemporaryFolder folders;
    fs::path share = folders.path / "share" / "meridola";
    // Neither this folder nor its parent is made by the fixture, so a fill has to create both
    // levels.
    fs::path home = folders.path / "data" / "meridola";
};

// The return value true marks a first start, one that found no DFILE.DAT in the program directory.
TEST_F(FillProgramDirectoryTest, TheFirstStartMakesTheFolderWithTheConfigurationAndTheDemoBooks) {
    EXPECT_TRUE(store::FillProgramDirectory(home, share));
    EXPECT_EQ(Read(home / "DFILE.DAT"), Read(share / "DFILE.DAT"));
    EXPECT_EQ(Read(home / "MXSCRN.DAT"), "0,1,14,15\r\n");
    EXPECT_EQ(Read(home / "C" / "DEMO" / "JAN" / "BAN.DAT"), "demo january");
    EXPECT_FALSE(fs::exists(home / "HELP.1")) << "help texts are read from the share folder";
    // The delivered files are read-only, and a plain file copy would carry that over. The program
    // has to change its copies, so each entry must be writable by its owner.
    for (const auto& entry : fs::recursive_directory_iterator(home))
        EXPECT_NE(fs::status(entry).permissions() & fs::perms::owner_write, fs::perms::none) << entry.path();
    // The seven entries are DFILE.DAT, MXSCRN.DAT, C, C/DEMO, C/DEMO/CAT.DAT, C/DEMO/JAN and
    // C/DEMO/JAN/BAN.DAT. A temporary file left behind would make it eight.
    const auto leftovers = Tree(home);
    EXPECT_EQ(leftovers.size(), 7u) << "no partial copies left";
}

// DFILE.DAT in the folder means it is in use, so the fill returns false. Comparing whole trees
// also catches files added next to the user's own.
TEST_F(FillProgramDirectoryTest, NothingThereIsEverOverwritten) {
    Write(home / "DFILE.DAT", "\"C:\\DEMO\\\"\r\n\"C:\\DEMO\\\"\r\n");
    Write(home / "MXSCRN.DAT", "4,0,15,7\r\n");
    Write(home / "C" / "DEMO" / "JAN" / "BAN.DAT", "a year of the user's recordings");
    Write(home / "C" / "HOME" / "CAT.DAT", "the user's own books");
    Write(home / "LPT1.PRN", "printed pages");
    const auto used = Tree(home);
    EXPECT_FALSE(store::FillProgramDirectory(home, share));
    EXPECT_EQ(Tree(home), used);

    // Demo books the user took away stay away; a colour file taken away is the default again.
    fs::remove_all(home / "C" / "DEMO");
    // The second fill puts this file back and still returns false, so the result tells whether it
    // was a first start, not whether something was copied.
    fs::remove(home / "MXSCRN.DAT");
    EXPECT_FALSE(store::FillProgramDirectory(home, share));
    EXPECT_FALSE(fs::exists(home / "C" / "DEMO"));
    EXPECT_EQ(Read(home / "MXSCRN.DAT"), "0,1,14,15\r\n");
}

// There is no DFILE.DAT yet, so this counts as a first start and the demo books would normally be
// copied. On a case-sensitive file system a plain check for C/DEMO would miss C/demo and leave two
// folders that both answer to the same DOS name.
TEST_F(FillProgramDirectoryTest, BooksNamedDemoAlreadyThereAreKeptAtTheFirstStart) {
    Write(home / "C" / "demo" / "CAT.DAT", "the user's books");
    EXPECT_TRUE(store::FillProgramDirectory(home, share));
    EXPECT_EQ(Read(home / "C" / "demo" / "CAT.DAT"), "the user's books");
    EXPECT_FALSE(fs::exists(home / "C" / "DEMO")) << "matched without regard to case, as the program opens it";
}

TEST_F(FillProgramDirectoryTest, WithoutAnInstallToFillFromDfileDatIsNamedAndNothingIsMade) {
    // EXPECT_THROW would not give access to the message, which has to name the file the user
    // lacks.
    try {
        store::FillProgramDirectory(home, {});
        ADD_FAILURE() << "no error";
    } catch (const store::ConfigError& error) {
        EXPECT_NE(std::string(error.what()).find("DFILE.DAT"), std::string::npos) << error.what();
    }
    // The missing install must be noticed before the first folder is created, or a failed start
    // would leave an empty program directory behind.
    EXPECT_FALSE(fs::exists(home));
    // A program directory that has its DFILE.DAT needs no install.
    Write(home / "DFILE.DAT", "\"C:\\HOME\\\"\r\n");
    EXPECT_FALSE(store::FillProgramDirectory(home, {}));
}

// A regular file occupies the path of the program directory. The failure of the file system has to
// arrive as ConfigError, the type callers handle, and not as a filesystem_error.
TEST_F(FillProgramDirectoryTest, AFolderThatCannotBeMadeIsAConfigurationError) {
    Write(folders.path / "data" / "meridola", "a file, not a folder");
    EXPECT_THROW(store::FillProgramDirectory(home, share), store::ConfigError);
}

// The folder the user's files were kept in before (${XDG_DATA_HOME}/meridola), as an
// install into ~/.local and a year of use left it: the install's files and the user's.
class AdoptOldFolderTest : public ::testing::Test {
protected:
    // The other install holds nothing but DFILE.DAT, so a fill after the copy has nothing to add
    // and the adopted tree must stay exactly the same.
    AdoptOldFolderTest() {
        Write(otherShare / "DFILE.DAT", "\"C:\\HOME\\\"\r\n\"C:\\HOME\\\"\r\n\"C:\\DEMO\\\"\r\n");
    }
    // What an install alone puts into its share folder, without a trace of use.
    void FillDelivered(const fs::path& folder) {
        Write(folder / "DFILE.DAT", "\"C:\\HOME\\\"\r\n\"C:\\HOME\\\"\r\n\"C:\\DEMO\\\"\r\n");
        Write(folder / "MXSCRN.DAT", "0,1,14,15\r\n");
        Write(folder / "HELP.1", "MAIN MENU\r\n");
        Write(folder / "HELPDOC" / "HELP0.SCR", "GRAPH HELP\r\n");
        Write(folder / "C" / "DEMO" / "CAT.DAT", "demo catalogue");
        Write(folder / "C" / "DEMO" / "JAN" / "BAN.DAT", "demo january");
    }
    // Lays one example of each kind of user file over the delivered ones: changed settings,
    // changed demo books, own books, a backup, printed pages. NOTES belongs to neither the program
    // nor its books and must stay behind.
    void FillUsed() {
        FillDelivered(old);
        Write(old / "DFILE.DAT", "\"C:\\DEMO\\\"\r\n\"C:\\DEMO\\\"\r\n\"C:\\HOME\\\"\r\n\"books\\1995\\\"\r\n");
        Write(old / "MXSCRN.DAT", "4,0,15,7\r\n");
        Write(old / "C" / "DEMO" / "JAN" / "BAN.DAT", "demo january with the user's payments");
        Write(old / "C" / "HOME" / "FEB" / "DAY.DAT", "the user's own books");
        Write(old / "A" / "CAT.DAT", "a backup");
        Write(old / "BOOKS" / "1995" / "CAT.DAT", "books named relative to the folder");
        Write(old / "LPT1.PRN", "printed pages");
        Write(old / "PRINTER.TXT", "printer settings");
        Write(old / "NOTES" / "todo.txt", "not the program's");
        // A read-only original shows whether the copy is made writable.
        fs::permissions(old / "C" / "HOME" / "FEB" / "DAY.DAT", fs::perms::owner_read);
    }
    // What the user's data folder is to hold after the copy.
    std::map<std::string, std::string> UsersFiles() {
        // The map is flat, so a folder and each file in it have to be erased separately.
        auto tree = Tree(old);
        for (const char* installs : {"HELP.1", "HELPDOC", "HELPDOC/HELP0.SCR", "NOTES", "NOTES/todo.txt"})
            tree.erase(installs);
        return tree;
    }
    TemporaryFolder folders;
    fs::path data = folders.path / "data";
    fs::path old = data / "meridola";
    fs::path home = data / "meridola-home";
    // Under another prefix than the old folder, so that the old folder is not taken for the
    // running install's own share folder.
    fs::path otherShare = folders.path / "prefix" / "share" / "meridola";
};

TEST_F(AdoptOldFolderTest, TheUsersFilesAreCopiedWholeAndTheOldFolderIsLeftAsItWas) {
    FillUsed();
    // Both trees are taken before the call; read afterwards, a change made to the old folder by
    // the copy would go unnoticed.
    const auto expected = UsersFiles();
    const auto oldBefore = Tree(old);
    EXPECT_TRUE(store::AdoptOldFolder(home, old, otherShare));
    EXPECT_EQ(Tree(home), expected);
    EXPECT_EQ(Tree(old), oldBefore);
    // The copy is gathered in this sibling folder first, and it must be gone once the copy has
    // succeeded.
    EXPECT_FALSE(fs::exists(data / ".meridola-home.partial"));
    EXPECT_NE(fs::status(home / "C" / "HOME" / "FEB" / "DAY.DAT").permissions() & fs::perms::owner_write,
              fs::perms::none)
        << "the user's copy takes changes";
    // Once there, the start fills only what is missing, and a second start copies nothing.
    EXPECT_FALSE(store::FillProgramDirectory(home, otherShare));
    // The new folder has its DFILE.DAT by now, and that alone stops another adoption.
    EXPECT_FALSE(store::AdoptOldFolder(home, old, otherShare));
    EXPECT_EQ(Tree(home), expected);
}

TEST_F(AdoptOldFolderTest, OnlyAFolderWithoutBooksTakesThemAndOnlyFromAFolderThatHasSome) {
    struct Case {
        const char* what;
        // Run inside the loop, after the data folder has been cleared, so that no row sees the
        // files of the row before.
        std::function<void()> setUp;
        bool fromOwnShare;  // the old folder is the running install's share folder
        bool adopted;
    };
    // When the old folder is the running install's share folder, a DFILE.DAT there proves nothing,
    // for the install delivers one. It then takes a sign of use: books besides the demo, a spool
    // file in either case, a backup disk, or books named relative to the folder. Seen from another
    // install, the delivered files are enough.
    const Case cases[] = {
        {"a new user data folder", [&] { FillUsed(); }, false, true},
        {"the user data folder has books", [&] { FillUsed(); Write(home / "DFILE.DAT", "\"C:\\MINE\\\"\r\n"); },
         false, false},
        {"the old folder has no DFILE.DAT", [&] { Write(old / "C" / "HOME" / "CAT.DAT", "books"); }, false, false},
        {"there is no old folder", [] {}, false, false},
        {"this install's share folder as it put it there", [&] { FillDelivered(old); }, true, false},
        {"the same with an install's files only, seen from another install", [&] { FillDelivered(old); }, false,
         true},
        {"this install's share folder with the user's books",
         [&] { FillDelivered(old); Write(old / "C" / "HOME" / "CAT.DAT", "books"); }, true, true},
        {"this install's share folder with the spool", [&] { FillDelivered(old); Write(old / "lpt1.prn", "x"); },
         true, true},
        {"this install's share folder with a backup disk", [&] { FillDelivered(old); Write(old / "A" / "X", "x"); },
         true, true},
        {"this install's share folder with books named relative to it",
         [&] {
             FillDelivered(old);
             Write(old / "DFILE.DAT", "\"MINE\\\"\r\n");
             Write(old / "mine" / "CAT.DAT", "books");
         },
         true, true},
    };
    for (const Case& c : cases) {
        // Removes the old and the new folder together; otherShare lies outside data and survives.
        fs::remove_all(data);
        c.setUp();
        const fs::path share = c.fromOwnShare ? old : otherShare;
        // Tree throws for a folder that does not exist, hence the check.
        const auto treeOfHome = [&] { return fs::exists(home) ? Tree(home) : std::map<std::string, std::string>{}; };
        // Kept apart from the tree because a missing folder and an empty one both give an empty
        // map.
        const bool homeThere = fs::exists(home);
        const auto homeBefore = treeOfHome();
        // Asked before the copy, since afterwards the new folder has books and the answer would
        // change. That the next call still adopts shows that asking alone alters nothing.
        EXPECT_EQ(store::OldFolderToAdopt(home, old, share), c.adopted) << c.what;
        EXPECT_EQ(store::AdoptOldFolder(home, old, share), c.adopted) << c.what;
        if (c.adopted) {
            EXPECT_TRUE(fs::exists(home / "DFILE.DAT")) << c.what;
        } else {
            EXPECT_EQ(fs::exists(home), homeThere) << c.what;
            EXPECT_EQ(treeOfHome(), homeBefore) << c.what;
        }
    }
}

// The new folder lacks DFILE.DAT, so the adoption goes ahead, but whatever is already there wins
// over the old version.
TEST_F(AdoptOldFolderTest, WhatTheNewFolderHasAlreadyIsKept) {
    FillUsed();
    // An interrupted fill: the colours and the demo books, no DFILE.DAT yet.
    Write(home / "MXSCRN.DAT", "0,1,14,15\r\n");
    // A set of books is taken whole or not at all. Adding the old JAN to this catalogue would mix
    // the months of one set with the accounts of another.
    Write(home / "C" / "DEMO" / "CAT.DAT", "the install's demo");
    EXPECT_TRUE(store::AdoptOldFolder(home, old, otherShare));
    EXPECT_EQ(Read(home / "MXSCRN.DAT"), "0,1,14,15\r\n");
    EXPECT_EQ(Read(home / "C" / "DEMO" / "CAT.DAT"), "the install's demo");
    EXPECT_FALSE(fs::exists(home / "C" / "DEMO" / "JAN")) << "books are not merged";
    EXPECT_EQ(Read(home / "C" / "HOME" / "FEB" / "DAY.DAT"), "the user's own books");
    EXPECT_EQ(Read(home / "DFILE.DAT"), Read(old / "DFILE.DAT"));
    EXPECT_EQ(Read(home / "A" / "CAT.DAT"), "a backup");
    EXPECT_FALSE(fs::exists(data / ".meridola-home.partial"));
}

TEST_F(AdoptOldFolderTest, AFailedCopyNamesBothFoldersAndChangesNeither) {
    FillUsed();
    const auto oldBefore = Tree(old);
    // A file in the place of the new folder makes the copy fail, whatever rights the test runs
    // with.
    Write(home, "a file, not a folder");
    try {
        store::AdoptOldFolder(home, old, otherShare);
        ADD_FAILURE() << "no error";
    } catch (const store::ConfigError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(old.string()), std::string::npos) << message;
        EXPECT_NE(message.find(home.string()), std::string::npos) << message;
    }
    // After the failure the blocking file, the old folder and the absence of a partial copy are
    // all checked, so a later start can try again from the same state.
    EXPECT_EQ(Read(home), "a file, not a folder");
    EXPECT_EQ(Tree(old), oldBefore);
    EXPECT_FALSE(fs::exists(data / ".meridola-home.partial"));
}

// The share folder is program-wide; each test puts back what it found.
class DeliveredFileTest : public ::testing::Test {
protected:
    // The old setting is read in the initializer list, before the body replaces it.
    DeliveredFileTest() : previous_(store::ShareDirectory()) { store::SetShareDirectory(share.path); }
    // This body runs before the members are destroyed, so the global setting no longer points at
    // the temporary folder when that is deleted.
    ~DeliveredFileTest() override { store::SetShareDirectory(previous_); }
    testing_support::ScriptSession session;
    TemporaryFolder share;

private:
    fs::path previous_;
};

TEST_F(DeliveredFileTest, TheProgramDirectorysOwnFileWinsThenTheInstalledOne) {
    Write(share.path / "HELP.1", "INSTALLED\r\n");
    Write(share.path / "HELPDOC" / "HELP10.SCR", "INSTALLED PAGE\r\n");
    EXPECT_EQ(store::DeliveredFile("HELP.1"), share.path / "HELP.1");
    // The DOS name with its backslash is turned into a path of the file system.
    EXPECT_EQ(store::DeliveredFile("HELPDOC\\HELP10.SCR"), share.path / "HELPDOC" / "HELP10.SCR");
    // Written in lower case and asked for in upper case, so the program directory is searched
    // without regard to case before the share folder is.
    session.WriteFile("help.1", "OWN\r\n");
    EXPECT_EQ(Read(store::DeliveredFile("HELP.1")), "OWN\r\n");
    // Missing in both: the program directory's name, so that the error names it there.
    EXPECT_EQ(store::DeliveredFile("HELP.99"), session.directory() / "HELP.99");
}

TEST_F(DeliveredFileTest, HelpTextsComeFromTheShareFolderWhenTheProgramDirectoryHasNone) {
    Write(share.path / "HELP.20", "NO DATA FILE\r\n");
    // The folder stays empty, which brings up the help text HELP.20. The session's own directory
    // has no such file, so the words on the screen can only come from the share folder.
    fs::create_directories(session.directory() / "DATA");  // books without a data file
    session.script().Keys({"Esc", "Esc"}).Then([&] { EXPECT_EQ(session.TextAt(3, 33, 12), "NO DATA FILE"); });
    EXPECT_EQ(session.RunMeridola(), testing_support::Outcome::ScriptEnded);
}

// --books of meridola and orvex alike: a drive as DFILE.DAT names books, else a folder.
TEST(NamedDataDirectory, ADriveAsTheListNamesBooksElseAFolderOfTheFileSystem) {
    // The program directory is global to the process and is changed by the calls below, so it is
    // saved here and put back at the end.
    const std::filesystem::path keep = store::ProgramDirectory();
    store::HomeEnvironment environment;
    environment.meridolaHome = "/srv/meridola";
    environment.home = "/home/ann";
    environment.workingDirectory = "/home/ann/work";
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\DEMO\\", "C:\\DEMO\\"},          {"c:\\demo", "c:\\demo\\"},
        {"/srv/books/2026/", "/srv/books/2026\\"}, {"books", "/home/ann/work/books\\"},
        {"../old//", "/home/ann/old\\"},         {"~/books", "/home/ann/books\\"},
        {"~", "/home/ann\\"},
    };
    for (const auto& [given, books] : cases) EXPECT_EQ(store::NamedDataDirectory(given, environment), books) << given;
    // Checked with EXPECT, which lets the test go on after a failure, so the line that restores
    // the directory is still reached.
    EXPECT_EQ(store::ProgramDirectory(), "/srv/meridola") << "a drive is the program directory's";
    store::SetProgramDirectory(keep);
}

}  // namespace
