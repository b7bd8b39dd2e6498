/*
 * Checks the readers of two small text files, DFILE.DAT with the data directories and MXSCRN.DAT
 * with four colour numbers. The readers take no path, so each test writes the file into its
 * session's directory, calls the reader and compares the result or expects a ConfigError.
 */
#include <gtest/gtest.h>

#include "store/config_files.h"
#include "tests/harness/script_session.h"

namespace {

using testing_support::ScriptSession;

TEST(DataDirectoryList, TakesTheTextBetweenQuotesTrimmed) {
    ScriptSession session;
    const std::tuple<const char*, std::string, std::vector<std::string>> cases[] = {
        {"\"C:\\HOME\\\"\r\n\"C:\\OLD\\\"\r\n\"C:\\HOME\\\"\r\n", "C:\\HOME\\", {"C:\\OLD\\", "C:\\HOME\\"}},
        {"C:\\HOME\\\nA:\\BOOKS\\\n", "C:\\HOME\\", {"A:\\BOOKS\\"}},
        {"   C:\\HOME\\   \r\n", "C:\\HOME\\", {}},
        {"\"  /home/ann/books/  \"", "/home/ann/books/", {}},
        {"\"C:\\HOME\\\"\r\n\r\n\"C:\\X\\\"", "C:\\HOME\\", {"C:\\X\\"}},
    };
    for (const auto& [bytes, current, known] : cases) {
        session.WriteFile("DFILE.DAT", bytes);
        const auto list = store::ReadDataDirectoryList();
        EXPECT_EQ(list.current, current) << bytes;
        EXPECT_EQ(list.known, known) << bytes;
    }
}

TEST(DataDirectoryList, AMissingOrEmptyFileIsAnErrorNamingIt) {
    ScriptSession session;
    for (const char* bytes : {"", "\r\n", "\"\"\r\n"}) {
        session.WriteFile("DFILE.DAT", bytes);
        EXPECT_THROW(store::ReadDataDirectoryList(), store::ConfigError) << '"' << bytes << '"';
    }
    std::filesystem::remove(session.directory() / "DFILE.DAT");
    try {
        store::ReadDataDirectoryList();
        FAIL();
    } catch (const store::ConfigError& error) {
        EXPECT_NE(std::string(error.what()).find("DFILE.DAT"), std::string::npos);
    }
}

TEST(ColourFile, ReadsFourColourNumbers) {
    ScriptSession session;
    session.WriteFile("MXSCRN.DAT", "1,1,14,7\r\n");
    EXPECT_EQ(store::ReadColourFile(), (std::array<int, 4>{1, 1, 14, 7}));
    session.WriteFile("MXSCRN.DAT", " 0, 15 ,3,12");
    EXPECT_EQ(store::ReadColourFile(), (std::array<int, 4>{0, 15, 3, 12}));
    // Refused in turn: no text, three numbers, 16 above the range 0 to 15, a letter, a negative
    // number, an empty field.
    for (const char* bytes : {"", "1,1,14", "1,1,14,16", "1,x,14,7", "1,-1,14,7", "1,,14,7"}) {
        session.WriteFile("MXSCRN.DAT", bytes);
        EXPECT_THROW(store::ReadColourFile(), store::ConfigError) << '"' << bytes << '"';
    }
    std::filesystem::remove(session.directory() / "MXSCRN.DAT");
    EXPECT_THROW(store::ReadColourFile(), store::ConfigError);
}

}  // namespace
