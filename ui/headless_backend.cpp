/*
 * Drops screen output, tones and delays without effect, takes dates and times from the host, and
 * throws where a key or printer is needed.
 */
#include "ui/headless_backend.h"

#include "ui/dos_error.h"
#include "ui/host_clock.h"

namespace ui {

namespace {

class HeadlessBackend : public Backend {
public:
    void Present(const Screen&, const Cursor&) override {}
    // Throws because EditField polls again after an empty event, so returning one would keep it
    // looping forever.
    InputEvent Poll(int) override { throw NoKeyboard(); }
    bool MouseReset() override { return false; }
    void Tone(int, double) override {}
    void Sleep(int) override {}
    HostDay HostDate() override { return ToHostDay(HostLocalDate()); }
    double SecondsSinceMidnight() override { return HostSecondsSinceMidnight(); }
    // A DosError, unlike NoKeyboard, can be answered by RunStep's handler with a retry or skip.
    void PrinterWrite(std::string_view) override { throw DosError(25, "no printer without a screen"); }
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace ui
