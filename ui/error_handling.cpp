/*
 * Keeps one program-wide record of the handler in force and the responder that answers failures.
 * The scope objects swap a value in and put the former one back, so they must end in reverse order
 * of creation; RunStep reads the record at the moment a step fails.
 */
#include "ui/error_handling.h"

namespace ui {

namespace {

// The handler in force and the responder are program-wide, as error trapping is.
struct ErrorHandling {
    Handler inForce = Handler::Running;
    ErrorResponder responder;
};

ErrorHandling& Record() {
    static ErrorHandling record;
    return record;
}

}  // namespace

ResponderScope::ResponderScope(ErrorResponder responder) : previous_(std::move(Record().responder)) {
    Record().responder = std::move(responder);
}

ResponderScope::~ResponderScope() { Record().responder = std::move(previous_); }

HandlerScope::HandlerScope(Handler handler) : previous_(Record().inForce) { Record().inForce = handler; }

HandlerScope::~HandlerScope() { Record().inForce = previous_; }

Handler HandlerInForce() { return Record().inForce; }

bool RunStep(Step kind, const std::function<void()>& step) {
    for (;;) {
        try {
            step();
            return true;
        } catch (const DosError& error) {
            const ErrorResponder& responder = Record().responder;
            // With no responder installed, the error goes on to the caller.
            if (!responder) throw;
            // Any answer but Skip runs the whole step again from its start, so a step must bear
            // being repeated after a partial run.
            if (responder(Record().inForce, kind, error) == Resume::Skip) return false;
        }
    }
}

}  // namespace ui
