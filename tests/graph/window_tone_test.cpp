#include "graph/window/window_tone.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace graph
