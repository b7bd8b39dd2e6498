#include "graph/window/window_tone.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>

namespace graph {
namespace {

TEST(WindowTone, SquareWaveHasTheFrequencyAndLength) {
    const std::vector<std::int16_t> wave = SquareWave(441, 0.5, 44100, 1000);
    ASSERT_EQ(wave.size(), 22050u);
    int changes = 0;
    for (std::size_t i = 0; i < wave.size(); ++i) {
        ASSERT_TRUE(wave[i] == 1000 || wave[i] == -1000) << i;
        if (i > 0 && wave[i] != wave[i - 1]) ++changes;
    }
    // Two changes a period, 220.5 periods.
    EXPECT_EQ(changes, 440);
    EXPECT_EQ(wave.front(), 1000);
}

TEST(WindowTone, TonesThatCannotSoundGiveNoSamples) {
    EXPECT_TRUE(SquareWave(0, 1.0, 44100, 1000).empty());
    EXPECT_TRUE(SquareWave(-349, 1.0, 44100, 1000).empty());
    EXPECT_TRUE(SquareWave(30000, 1.0, 44100, 1000).empty());  // above half the rate
    EXPECT_TRUE(SquareWave(2147483647, 1.0, 44100, 1000).empty());
    EXPECT_TRUE(SquareWave(349, 0.0, 44100, 1000).empty());
    EXPECT_TRUE(SquareWave(349, -1.0, 44100, 1000).empty());
    // An hour of tone is cut to what the queue may hold.
    EXPECT_EQ(SquareWave(349, 3600.0, 8000, 1000).size(), 80000u);
}

// Everything written on file descriptor 2 while `write` runs.
std::string StandardErrorOf(const std::function<void()>& write) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / ("tone_stderr_" + std::to_string(getpid()));
    const int file = ::open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
    const int saved = ::dup(2);
    ::dup2(file, 2);
    write();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    ::close(file);
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return text;
}

TEST(WindowTone, TheAudioLibrarySaysNothingOnTheTerminal) {
    // SDL chooses its audio driver as on a user's machine: on one without sound that is ALSA,
    // which fails to open a device and would say so in eight lines.
    const char* asked = std::getenv("SDL_AUDIODRIVER");
    const bool wasAsked = asked != nullptr;
    const std::string driver = wasAsked ? asked : "";
    unsetenv("SDL_AUDIODRIVER");
    const std::string said = StandardErrorOf([] {
        TonePlayer player;
        player.Play(349, 1.0);
        player.Play(1397, 1.0);
    });
    if (wasAsked) setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
    EXPECT_EQ(said, "");
}

}  // namespace
}  // namespace graph
