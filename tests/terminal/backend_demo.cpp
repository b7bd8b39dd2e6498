// Tries the terminal backend by hand: shows the colours and the code page, and
// prints every key and press it receives. q ends it, s hands the terminal to a shell
// until it exits. Not built by default:
//   g++ -std=c++20 -I. tests/terminal/backend_demo.cpp build/ui/libmeridola_ui.a $(pkg-config --libs ncursesw)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ui/backend.h"
#include "ui/terminal_backend.h"

namespace {

void Put(ui::Screen& screen, int row, int column, const std::string& text, int fg = 7, int bg = 0) {
    for (char c : text) {
        if (column > ui::kColumns) break;
        screen[row - 1][column - 1] = ui::Cell{static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(fg & 15),
                                               static_cast<std::uint8_t>(bg), (fg & 16) != 0};
        ++column;
    }
}

std::string Describe(const ui::InputEvent& event) {
    char text[64];
    if (event.press) {
        std::snprintf(text, sizeof text, "press state %d x %d y %d", event.press->state, event.press->x,
                      event.press->y);
        return text;
    }
    std::string shown = "key";
    for (char c : event.key) {
        std::snprintf(text, sizeof text, " %d", static_cast<unsigned char>(c));
        shown += text;
    }
    return shown;
}

}  // namespace

int main() {
    auto backend = ui::MakeTerminalBackend("LPT1.PRN");
    ui::Screen screen{};
    for (int fg = 0; fg < 16; ++fg)
        for (int bg = 0; bg < 16; ++bg) Put(screen, 1 + bg, 1 + fg * 3, " X ", fg, bg);
    for (int code = 0; code < 256; ++code)
        screen[17 + code / 64][code % 64] = ui::Cell{static_cast<std::uint8_t>(code), 14, 1, false};
    Put(screen, 21, 1, "blinking", 16 + 12, 0);
    Put(screen, 22, 1, std::string("mouse: ") + (backend->MouseReset() ? "yes" : "no"));
    ui::Cursor cursor{25, 1, true};
    int count = 0;
    for (;;) {
        backend->Present(screen, cursor);
        const ui::InputEvent event = backend->Poll(ui::Backend::kUntilInput);
        if (event.empty()) continue;
        if (event.key == "q") break;
        if (event.key == "s") {
            backend->Suspend();
            if (std::system("${SHELL:-sh}") != 0) std::puts("the shell failed");
            backend->Resume();
        }
        const std::string line = std::to_string(++count) + ": " + Describe(event);
        Put(screen, 25, 1, line + std::string(80 - line.size(), ' '));
        cursor.column = static_cast<int>(line.size()) + 1;
    }
}
