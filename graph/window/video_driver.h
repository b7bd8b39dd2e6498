// Which SDL video drivers stand for a real display.
#pragma once

#include <string_view>

namespace graph {

// False for the drivers SDL falls back to without any display (offscreen, dummy).
bool IsRealVideoDriver(std::string_view name);

// Whether the video driver SDL started with (video must be started) may show the window: a
// real one, or whichever SDL_VIDEODRIVER asked for.
bool StartedVideoCounts();

// Sets what SDL must know before it starts: signals stay the program's own (SDL would turn
// SIGINT and SIGTERM into a quit event).
void PrepareSdl();

}  // namespace graph
