/*
 * Checks the layer between DOS-style names and the host's files: how a path is resolved, how
 * fixed-length records are read and written, and which DOS error number a host error becomes. The
 * path and record tests first create a ScriptSession, whose directory is the one that relative
 * names and drive letters resolve into.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "store/dos_errno.h"
#include "store/dos_path.h"
#include "store/record_file.h"
#include "tests/harness/script_session.h"
#include "ui/dos_error.h"

namespace {

using testing_support::ScriptSession;
namespace fs = std::filesystem;

// Gives 0 when the operation raises no DosError; an exception of another type passes through to
// the test.
int ErrorOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const ui::DosError& error) {
        return error.number();
    }
    return 0;
}

TEST(HostPath, MatchesNamesWithoutRegardToCase) {
    ScriptSession session;
    session.WriteFile("JAN/BAN.DAT", "");
    const fs::path expected = session.directory() / "JAN" / "BAN.DAT";
    EXPECT_EQ(store::HostPath("JAN\\BAN.DAT"), expected);
    EXPECT_EQ(store::HostPath("Jan\\BAN.DAT"), expected);
    EXPECT_EQ(store::HostPath("jan/ban.dat"), expected);
    EXPECT_EQ(store::HostPath("JAN\\NEW.DAT"), session.directory() / "JAN" / "NEW.DAT") << "a new name stays as given";
}

TEST(HostPath, AnExactNameWinsElseTheFirstInByteOrder) {
    ScriptSession session;
    // Two names that differ only in case need a host file system that tells them apart.
    fs::create_directories(session.directory() / "data");
    fs::create_directories(session.directory() / "Data");
    EXPECT_EQ(store::HostPath("Data\\"), session.directory() / "Data");
    EXPECT_EQ(store::HostPath("DATA\\"), session.directory() / "Data") << "'Data' sorts before 'data'";
}

TEST(HostPath, AbsolutePathsAndDriveLetters) {
    ScriptSession session;
    fs::create_directories(session.directory() / "HOME");
    std::string upper = session.directory().string();
    // The unsigned char parameter matters: toupper is undefined for negative values, which a plain
    // char above 127 can give.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    EXPECT_EQ(store::HostPath(upper + "/HOME\\"), session.directory() / "HOME");

    EXPECT_EQ(store::HostPath("a:\\BACKUP\\CAT.DAT"), session.directory() / "A" / "BACKUP" / "CAT.DAT");
    EXPECT_TRUE(fs::is_directory(session.directory() / "A")) << "the drive folder is made when first needed";
    EXPECT_EQ(store::HostPath("C:\\HOME\\"), session.directory() / "C" / "HOME");
}

TEST(RecordFile, ReadsZerosPastTheEndAndExtendsOnWrite) {
    ScriptSession session;
    {
        // Records count from 1, so record 2 starts at byte 10 and is cut to "12-23-2026", while
        // "ab" is padded with blanks to ten. Reading record 3 must not lengthen the file: 20 bytes
        // remain. The inner block ends the file object's life before the bytes are read back.
        store::RecordFile file("LAST.DAT", 10);
        EXPECT_EQ(file.Read(1), std::string(10, '\0'));
        file.Write(2, "12-23-2026 and more");
        file.Write(1, "ab");
        EXPECT_EQ(file.Read(3), std::string(10, '\0'));
    }
    EXPECT_EQ(session.ReadFile("LAST.DAT"), std::string("ab        12-23-2026"));
}

TEST(RecordFile, AMissingFolderIsAPathErrorAndIsNotMade) {
    ScriptSession session;
    EXPECT_EQ(ErrorOf([] { store::RecordFile file("NOWHERE\\JAN\\BAN.DAT", 50); }), 76);
    EXPECT_FALSE(fs::exists(session.directory() / "NOWHERE"));
    session.WriteFile("PLAIN", "x");
    EXPECT_EQ(ErrorOf([] { store::RecordFile file("PLAIN\\BAN.DAT", 50); }), 76) << "a file is no folder";
}

TEST(DosErrorNumber, MapsTheHostsErrors) {
    // Each row holds the host error, whether the file was being read, and the DOS number. The flag
    // separates the two ENOENT rows: 53 when reading, otherwise 76.
    const std::tuple<int, bool, int> cases[] = {
        {ENOENT, true, 53}, {ENOENT, false, 76}, {ENOTDIR, false, 76}, {EACCES, false, 75}, {EPERM, false, 75},
        {EROFS, false, 75}, {EEXIST, false, 75}, {ENOSPC, false, 61},  {EDQUOT, false, 61}, {EIO, false, 57},
        {EBADF, false, 57},
    };
    for (const auto& [host, reading, dos] : cases) EXPECT_EQ(store::DosErrorNumber(host, reading), dos) << host;
}

}  // namespace
