// The backend of a run without a screen (a statement written from the command line):
// nothing is shown, no key ever comes, the clock is the host's.
#pragma once

#include <memory>
#include <stdexcept>

#include "ui/backend.h"

namespace ui {

// Raised when the program asks for a key: in a run without a screen nobody can answer.
struct NoKeyboard : std::runtime_error {
    NoKeyboard() : std::runtime_error("a key was asked for, but there is no screen") {}
};

// Keeps the screen in memory only; no mouse, no tones; the printer is a fault (25).
std::unique_ptr<Backend> MakeHeadlessBackend();

}  // namespace ui
