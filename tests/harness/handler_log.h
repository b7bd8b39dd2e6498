// A responder for tests of the shared routines: it records which handler was asked about
// which failed step (and whether the busy mark showed) and skips the step.
#pragma once

#include <vector>

#include "ui/console.h"
#include "ui/error_handling.h"

namespace testing_support {

class HandlerLog {
public:
    struct Seen {
        ui::Handler handler;
        ui::Step step;
        int mark;  // the character at row 24, column 3: 15 while the busy mark shows
    };

    explicit HandlerLog(ui::Console& console)
        : responder_([this, &console](ui::Handler handler, ui::Step step, const ui::DosError&) {
              seen.push_back({handler, step, console.CharAt(24, 3)});
              return ui::Resume::Skip;
          }) {}

    std::vector<Seen> seen;

private:
    ui::ResponderScope responder_;
};

}  // namespace testing_support
