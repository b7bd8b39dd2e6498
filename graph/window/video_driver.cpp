#include "graph/window/video_driver.h"

#include <SDL.h>

#include <array>

#include "graph/window/display_window.h"
#include "graph/window/sdl_handles.h"

namespace graph {

bool IsRealVideoDriver(std::string_view name) {
    constexpr std::array<std::string_view, 3> kStandIns = {"offscreen", "dummy", "evdev"};
    if (name.empty()) return false;
    for (std::string_view standIn : kStandIns)
        if (name == standIn) return false;
    return true;
}

bool StartedVideoCounts() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked && *asked) return true;
    return IsRealVideoDriver(driver);
}

void PrepareSdl() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The window's own close event ends the program wherever it waits; SDL adds nothing to it.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // Without a Wayland display, trying Wayland only prints a warning on the user's terminal:
    // try the display there is.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    const char* x11 = SDL_getenv("DISPLAY");
    if ((!asked || !*asked) && (!wayland || !*wayland))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 && *x11 ? "x11" : "kmsdrm");
}

bool GraphicsDisplayAvailable() {
    PrepareSdl();
    const SdlSubsystem video(SDL_INIT_VIDEO);
    return video.started() && StartedVideoCounts();
}

}  // namespace graph
