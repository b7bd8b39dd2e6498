/*
 * Turns a frequency and a length in ticks into 16-bit mono samples and hands them to SDL's queue,
 * so the caller does not wait for the sound. Play opens the device at the first valid tone,
 * measures what is still queued and asks SquareWave for no more than the room left.
 */
#include "graph/window/window_tone.h"

#include <algorithm>
#include <cmath>

namespace graph {
namespace {

constexpr double kTicksPerSecond = 18.2;
constexpr int kWantedRate = 44100;
constexpr std::int16_t kLevel = 6000;  // loud enough to hear, well short of harsh
// What may wait in the queue: a program that asks for hours of tone is heard for this long.
constexpr double kMostQueuedSeconds = 10.0;

}  // namespace

std::vector<std::int16_t> SquareWave(int hertz, double seconds, int rate, std::int16_t level) {
    // The product is 64-bit so that doubling a large hertz cannot overflow; !(seconds > 0) also
    // turns away NaN.
    if (hertz <= 0 || rate <= 0 || static_cast<std::int64_t>(hertz) * 2 > rate || !(seconds > 0)) return {};
    const double clipped = std::min(seconds, kMostQueuedSeconds);
    const auto count = static_cast<std::size_t>(clipped * rate);
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The half period a sample falls in decides its sign.
        const auto half = static_cast<std::uint64_t>(static_cast<double>(i) * 2.0 * hertz / rate);
        // At 441 hertz and rate 44100, samples 0 to 49 get +level and 50 to 99 get -level.
        samples[i] = half % 2 == 0 ? level : static_cast<std::int16_t>(-level);
    }
    return samples;
}

bool TonePlayer::Open() {
    // A failed attempt is remembered too, so later tones do not try the device again.
    if (tried_) return device_ != nullptr;
    tried_ = true;
    quiet_ = std::make_unique<QuietAlsa>();
    auto audio = std::make_unique<SdlSubsystem>(SDL_INIT_AUDIO);
    if (!audio->started()) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = kWantedRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    wanted.callback = nullptr;  // samples are queued
    SDL_AudioSpec got{};
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (id == 0) return false;
    audio_ = std::move(audio);
    device_ = std::make_unique<AudioDevice>(id);
    rate_ = got.freq;
    // SDL opens a device paused; queued samples would not play without this.
    SDL_PauseAudioDevice(id, 0);
    return true;
}

void TonePlayer::Play(int hertz, double ticks) {
    if (!(ticks > 0) || hertz <= 0 || !Open()) return;
    // Bytes to seconds: 88200 queued bytes at rate 44100 are 1 second, leaving room for 9.
    const double queued = static_cast<double>(SDL_GetQueuedAudioSize(device_->id())) / sizeof(std::int16_t) / rate_;
    const double room = kMostQueuedSeconds - queued;
    if (room <= 0) return;
    const std::vector<std::int16_t> samples = SquareWave(hertz, std::min(ticks / kTicksPerSecond, room), rate_, kLevel);
    if (samples.empty()) return;
    SDL_QueueAudio(device_->id(), samples.data(), static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t)));
}

}  // namespace graph
