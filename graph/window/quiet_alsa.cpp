#include "graph/window/quiet_alsa.h"

#include <dlfcn.h>

namespace graph {

namespace {

// ALSA's snd_lib_error_handler_t and snd_lib_error_set_handler. ALSA is reached the way SDL
// reaches it, by loading the library, so orvex neither links it nor needs its headers.
extern "C" {
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);
void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
}

constexpr const char* kAlsaLibrary = "libasound.so.2";
constexpr const char* kSetHandler = "snd_lib_error_set_handler";

SetAlsaErrorHandler SetHandlerOf(void* library) {
    return library ? reinterpret_cast<SetAlsaErrorHandler>(dlsym(library, kSetHandler)) : nullptr;
}

}  // namespace

QuietAlsa::QuietAlsa() : library_(dlopen(kAlsaLibrary, RTLD_NOW | RTLD_LOCAL)) {
    if (const SetAlsaErrorHandler set = SetHandlerOf(library_)) set(DropAlsaMessage);
}

QuietAlsa::~QuietAlsa() {
    if (!library_) return;
    // Back to ALSA's own handler before the library may go: none of ours is left in it.
    if (const SetAlsaErrorHandler set = SetHandlerOf(library_)) set(nullptr);
    dlclose(library_);
}

}  // namespace graph
