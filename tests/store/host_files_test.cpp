/*
 * Checks that ReadHostFile gives back a file's exact bytes, or nullopt where there is no file, and
 * that it reads to the real end even when the reported size is zero.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "store/host_files.h"
#include "tests/harness/script_session.h"

namespace {

using testing_support::ScriptSession;
namespace fs = std::filesystem;

// 7 and 256 share no factor, so each full run of 256 bytes holds every value once, zero included:
// 0, 7, 14, and at index 37, 259 % 256 = 3.
std::string EveryByte(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 % 256);
    return bytes;
}

TEST(ReadHostFile, GivesTheWholeFileOrNothing) {
    ScriptSession session;
    const std::pair<const char*, std::string> files[] = {
        {"EMPTY.DAT", ""}, {"ONE.DAT", "\x01"}, {"LONG.DAT", EveryByte(70000)}};
    // The empty file must give an empty string, which is not the same answer as nullopt.
    for (const auto& [name, bytes] : files) {
        session.WriteFile(name, bytes);
        EXPECT_EQ(store::ReadHostFile(session.directory() / name), bytes) << name;
    }
    EXPECT_EQ(store::ReadHostFile(session.directory() / "NONE.DAT"), std::nullopt);
}

TEST(ReadHostFile, ReadsOnPastTheLengthTheFileSystemGives) {
    // The kernel's files say they hold nothing and hold bytes, as one that grows after it
    // was measured does.
    const fs::path file = "/proc/self/cmdline";
    if (!fs::exists(file)) GTEST_SKIP() << "no " << file;
    ASSERT_EQ(fs::file_size(file), 0u);
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(store::ReadHostFile(file), bytes);
}

}  // namespace
