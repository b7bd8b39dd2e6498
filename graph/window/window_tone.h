// The speaker of the display window: tones as a square wave through SDL audio, when there is any.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "graph/window/quiet_alsa.h"
#include "graph/window/sdl_handles.h"

namespace graph {

// `seconds` of a square wave of `hertz` at `rate` samples a second, between +level and -level.
// Empty when the tone cannot be played at that rate (no frequency, or above half the rate).
std::vector<std::int16_t> SquareWave(int hertz, double seconds, int rate, std::int16_t level);

class TonePlayer {
public:
    // Queues the tone and returns at once; tones play one after another. The audio device is
    // opened at the first tone; without one, tones are silent, and nothing is said about it.
    void Play(int hertz, double ticks);

private:
    bool Open();

    bool tried_ = false;
    // Made before the audio subsystem starts, and gone only after it stopped.
    std::unique_ptr<QuietAlsa> quiet_;
    // The device closes before the subsystem it belongs to stops.
    std::unique_ptr<SdlSubsystem> audio_;
    std::unique_ptr<AudioDevice> device_;
    int rate_ = 0;
};

}  // namespace graph
