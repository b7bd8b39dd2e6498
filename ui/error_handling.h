// Which handler answers a failed platform step, and the step runner that asks it.
// Platform operations raise DosError; a step run through RunStep is retried, skipped
// or abandoned as the handler in force answers. A handler that abandons the operation
// throws (BackToMainLoop, EndProgram, or the error itself).
#pragma once

#include <functional>

#include "ui/dos_error.h"

namespace ui {

// The handlers of the main program, by where the program is.
enum class Handler {
    Running,  // everywhere after start-up
    StartUp,  // start-up until the date is taken
    Utility,  // the shared routines: toolkit, loader, posting, carry-over, copying
    Probe,    // the probe of the data directory
    Skip,     // passes over a failed step without a word
};

// What kind of step failed: a path error on a read is an empty file, on a write it is not.
enum class Step { Read, Write, Print };

enum class Resume { Retry, Skip };

// Abandons the operation in progress; the main loop goes on at its top.
struct BackToMainLoop {};

// Answers a failure for the handler in force, or throws to abandon.
using ErrorResponder = std::function<Resume(Handler, Step, const DosError&)>;

// Installs the program's responder for the lifetime of the object; without one every
// failure is raised to the caller.
class ResponderScope {
public:
    explicit ResponderScope(ErrorResponder responder);
    ~ResponderScope();
    ResponderScope(const ResponderScope&) = delete;
    ResponderScope& operator=(const ResponderScope&) = delete;

private:
    ErrorResponder previous_;
};

// Puts a handler in force for the lifetime of the object.
class HandlerScope {
public:
    explicit HandlerScope(Handler handler);
    ~HandlerScope();
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

private:
    Handler previous_;
};

Handler HandlerInForce();

// Runs `step` until it succeeds or the handler skips it; false when skipped.
bool RunStep(Step kind, const std::function<void()>& step);

}  // namespace ui
