// Owners of the SDL objects the display window holds: each is given back when its owner goes.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

namespace graph {

struct SdlDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

using WindowHandle = std::unique_ptr<SDL_Window, SdlDeleter>;
using RendererHandle = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using TextureHandle = std::unique_ptr<SDL_Texture, SdlDeleter>;

// One started SDL subsystem (SDL counts starts, so owners may overlap).
class SdlSubsystem {
public:
    explicit SdlSubsystem(std::uint32_t flags) : flags_(flags), started_(SDL_InitSubSystem(flags) == 0) {}
    ~SdlSubsystem() {
        if (started_) SDL_QuitSubSystem(flags_);
    }
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;

    bool started() const { return started_; }

private:
    std::uint32_t flags_;
    bool started_;
};

// An opened audio device.
class AudioDevice {
public:
    AudioDevice() = default;
    explicit AudioDevice(SDL_AudioDeviceID id) : id_(id) {}
    ~AudioDevice() {
        if (id_ != 0) SDL_CloseAudioDevice(id_);
    }
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    SDL_AudioDeviceID id() const { return id_; }

private:
    SDL_AudioDeviceID id_ = 0;
};

}  // namespace graph
