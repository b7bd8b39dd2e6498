// Keeps the ALSA library's messages off the user's terminal. SDL's audio goes through ALSA,
// which tells each failure (no sound card, no "default" device) on standard error, eight lines
// at the first tone of a machine without sound; orvex then simply plays no tones.
#pragma once

namespace graph {

// While it lives, ALSA's messages are dropped. It must be made before SDL's audio starts and
// go after it stops. Without ALSA on the machine it does nothing (nor is there anything to say).
class QuietAlsa {
public:
    QuietAlsa();
    ~QuietAlsa();
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    void* library_ = nullptr;  // the handle of libasound, the one SDL loads as well
};

}  // namespace graph
