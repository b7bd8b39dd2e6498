#include "graph/window/display_window.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "graph/window/video_driver.h"
#include "graph/window/window_backend.h"
#include "ui/dos_error.h"
#include "ui/keys.h"

namespace graph {
namespace {

const std::set<int> kAllModes = {1, 2, 7, 8, 9, 10, 11, 12, 13};

// Sets (or, with none, removes) an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(GraphicsDisplay, OnlyARealDriverCountsUnlessOneIsAskedFor) {
    for (const char* real : {"x11", "wayland", "kmsdrm", "KMSDRM_LEGACY"}) EXPECT_TRUE(IsRealVideoDriver(real)) << real;
    for (const char* standIn : {"offscreen", "dummy", "evdev", ""}) EXPECT_FALSE(IsRealVideoDriver(standIn)) << standIn;

    {
        // No display at all: SDL still starts, with its offscreen driver, which does not count.
        const ScopedEnv display("DISPLAY", std::nullopt);
        const ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
        const ScopedEnv driver("SDL_VIDEODRIVER", std::nullopt);
        EXPECT_FALSE(GraphicsDisplayAvailable());
        const GraphicsScreen screen(kAllModes);
        EXPECT_EQ(OpenDisplayWindow(screen), nullptr);
    }
    {
        const ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
        EXPECT_TRUE(GraphicsDisplayAvailable());
    }
    {
        const ScopedEnv driver("SDL_VIDEODRIVER", "no-such-driver");
        EXPECT_FALSE(GraphicsDisplayAvailable());
    }
}

// A window of 1000 x 600 on SDL's offscreen driver: the picture is 800 x 600 from x = 100, a text
// cell 10 x 24 pixels.
class OffscreenWindow : public ::testing::Test {
protected:
    void SetUp() override {
        DisplayWindowOptions options;
        options.width = 1000;
        options.height = 600;
        window = DisplayWindow::Open(graphics, options);
        ASSERT_NE(window, nullptr) << SDL_GetError();
    }

    struct Rgb {
        int r, g, b;
        bool operator==(const Rgb&) const = default;
    };
    // What the window shows at window pixel (x, y).
    Rgb Shown(int x, int y) {
        int width = 0;
        int height = 0;
        const std::vector<std::uint8_t> rgb = window->ShownRgb(width, height);
        EXPECT_EQ(width, 1000);
        EXPECT_EQ(height, 600);
        const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
        if (at + 2 >= rgb.size()) return {-1, -1, -1};
        return {rgb[at], rgb[at + 1], rgb[at + 2]};
    }
    // The middle of text cell (row, column) in the window.
    Rgb ShownCell(int row, int column) { return Shown(100 + (column - 1) * 10 + 5, (row - 1) * 24 + 12); }
    // Where screen pixel (x, y) of a graphics mode of the given size lands in the window.
    Rgb ShownPixel(int x, int y, int width, int height) {
        return Shown(100 + (2 * x + 1) * 800 / (2 * width), (2 * y + 1) * 600 / (2 * height));
    }
    Rgb Framebuffer(int x, int y) const {
        const std::vector<std::uint8_t> rgb = graphics.Rgb();
        const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(graphics.geometry().width) + static_cast<std::size_t>(x)) * 3;
        return {rgb.at(at), rgb.at(at + 1), rgb.at(at + 2)};
    }
    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    std::vector<ui::InputEvent> Drain() {
        std::vector<ui::InputEvent> events;
        for (ui::InputEvent event = window->Poll(0); !event.empty(); event = window->Poll(0)) events.push_back(event);
        return events;
    }

    ScopedEnv driver{"SDL_VIDEODRIVER", "offscreen"};
    GraphicsScreen graphics{kAllModes};
    std::unique_ptr<DisplayWindow> window;
};

TEST_F(OffscreenWindow, TextScreenIsScaledIntoTheFourByThreePicture) {
    ui::Screen screen{};
    for (auto& row : screen)
        for (ui::Cell& cell : row) cell = ui::Cell{' ', 7, 1, false};
    screen[2][9] = ui::Cell{219, 14, 1, false};
    screen[24][79] = ui::Cell{219, 12, 1, false};
    window->Present(screen, ui::Cursor{});
    EXPECT_EQ(ShownCell(3, 10), (Rgb{255, 255, 85}));
    EXPECT_EQ(ShownCell(3, 11), (Rgb{0, 0, 170}));
    EXPECT_EQ(ShownCell(25, 80), (Rgb{255, 85, 85}));
    EXPECT_EQ(Shown(899, 599), (Rgb{255, 85, 85}));  // the last pixel of the picture
    EXPECT_EQ(Shown(50, 300), (Rgb{0, 0, 0}));       // the bars beside it
    EXPECT_EQ(Shown(950, 300), (Rgb{0, 0, 0}));
    EXPECT_EQ(window->picture(), (PictureRect{100, 0, 800, 600}));

    // A changed cell is shown at the next present.
    screen[2][9].foreground = 10;
    window->Present(screen, ui::Cursor{});
    EXPECT_EQ(ShownCell(3, 10), (Rgb{85, 255, 85}));
}

TEST_F(OffscreenWindow, GraphicsModeShowsTheFramebufferAsItChanges) {
    ui::Screen screen{};
    screen[0][0] = ui::Cell{219, 14, 0, false};
    window->Present(screen, ui::Cursor{});

    graphics.EnterMode(12);
    graphics.Line({0, 0}, {319, 479}, 12, Shape::FILLED_BOX);
    graphics.Line({320, 240}, {639, 479}, 9, Shape::FILLED_BOX);
    // The console does not present while the chart waits for a key: the wait itself shows it.
    EXPECT_TRUE(window->Poll(0).empty());
    EXPECT_EQ(ShownPixel(0, 0, 640, 480), Framebuffer(0, 0));
    EXPECT_EQ(ShownPixel(100, 400, 640, 480), Framebuffer(100, 400));
    EXPECT_EQ(ShownPixel(500, 100, 640, 480), (Rgb{0, 0, 0}));
    EXPECT_EQ(ShownPixel(639, 479, 640, 480), Framebuffer(639, 479));
    EXPECT_NE(Framebuffer(0, 0), Framebuffer(639, 479));

    // A palette entry changes what colour 12 shows.
    graphics.PaletteEntry(12, 63 * 65536);
    EXPECT_TRUE(window->Poll(0).empty());
    EXPECT_EQ(ShownPixel(10, 10, 640, 480), (Rgb{0, 0, 255}));

    // Back on the text screen, the text is shown again without a new present.
    graphics.TextScreen();
    EXPECT_TRUE(window->Poll(0).empty());
    EXPECT_EQ(ShownCell(1, 1), (Rgb{255, 255, 85}));
}

TEST_F(OffscreenWindow, ScalingKeepsEveryPixelOneColour) {
    // One-pixel stripes of white and black in a 320 x 200 mode: nearest-pixel scaling by 2.5 and 3
    // shows nothing but the two colours.
    graphics.EnterMode(13);
    for (int x = 0; x < 320; x += 2) graphics.Line({static_cast<float>(x), 0}, {static_cast<float>(x), 199}, 15);
    EXPECT_TRUE(window->Poll(0).empty());
    int width = 0;
    int height = 0;
    const std::vector<std::uint8_t> rgb = window->ShownRgb(width, height);
    ASSERT_EQ(rgb.size(), 1000u * 600u * 3u);
    int white = 0;
    int black = 0;
    for (int y = 0; y < 600; y += 7) {
        for (int x = 100; x < 900; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * 1000 + static_cast<std::size_t>(x)) * 3;
            const int r = rgb[at], g = rgb[at + 1], b = rgb[at + 2];
            if (r == 255 && g == 255 && b == 255) ++white;
            else if (r == 0 && g == 0 && b == 0) ++black;
            else FAIL() << "blended colour " << r << "," << g << "," << b << " at " << x << "," << y;
        }
    }
    // Nearest pixel gives the stripes 2 or 3 pixels each.
    EXPECT_GE(white * 2, black);
    EXPECT_GE(black * 2, white);
    EXPECT_EQ(ShownPixel(0, 0, 320, 200), (Rgb{255, 255, 255}));
    EXPECT_EQ(ShownPixel(1, 0, 320, 200), (Rgb{0, 0, 0}));
}

SDL_Event KeyDown(SDL_Keycode sym, std::uint16_t mod) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    return event;
}

SDL_Event KeyUp(SDL_Keycode sym) {
    SDL_Event event{};
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    event.key.keysym.sym = sym;
    return event;
}

SDL_Event Text(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, utf8, sizeof event.text.text);
    return event;
}

SDL_Event Button(std::uint8_t button, int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = button;
    event.button.state = SDL_PRESSED;
    event.button.x = x;
    event.button.y = y;
    return event;
}

std::string Show(const ui::InputEvent& event) {
    if (event.press)
        return "press " + std::to_string(event.press->state) + " " + std::to_string(event.press->x) + "," +
               std::to_string(event.press->y);
    if (event.key.size() == 2 && event.key[0] == '\0') return "NUL+" + std::to_string(static_cast<unsigned char>(event.key[1]));
    return event.key;
}

TEST_F(OffscreenWindow, KeysTextAndPressesArriveInOrder) {
    Push(KeyDown(SDLK_q, KMOD_LALT));
    Push(Text("q"));  // the text X11 sends with Alt-q is not typed as well
    Push(KeyDown(SDLK_a, KMOD_LSHIFT));
    Push(Text("A"));
    Push(KeyDown(SDLK_F9, KMOD_NONE));
    Push(KeyUp(SDLK_F9));
    Push(Text("\xc3\xa9"));  // composed text that no key press brought
    Push(Button(SDL_BUTTON_LEFT, 195, 60));
    Push(Button(SDL_BUTTON_MIDDLE, 195, 60));
    Push(Button(SDL_BUTTON_RIGHT, 50, 60));  // on the bar beside the picture
    Push(Button(SDL_BUTTON_RIGHT, 899, 599));
    Push(KeyDown(SDLK_RETURN, KMOD_NONE));
    std::vector<std::string> shown;
    for (const ui::InputEvent& event : Drain()) shown.push_back(Show(event));
    EXPECT_EQ(shown, (std::vector<std::string>{"NUL+16", "A", "NUL+67", "\x82", "press 1 72,16", "press 2 632,192", "\r"}));

    // In a graphics mode presses are not held to text cells.
    graphics.EnterMode(9);
    Push(Button(SDL_BUTTON_LEFT, 109, 23));
    const std::vector<ui::InputEvent> events = Drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(Show(events[0]), "press 1 7,7");
}

// The end the program sees in a wait, or none when the wait returns.
std::optional<int> EndIn(const std::function<void()>& wait) {
    try {
        wait();
    } catch (const ui::EndProgram& end) {
        return end.exitCode;
    }
    return std::nullopt;
}

TEST_F(OffscreenWindow, ClosingTheWindowEndsTheProgramFromEveryWait) {
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    // A key typed just before the close is not answered: the window is gone.
    Push(KeyDown(SDLK_ESCAPE, KMOD_NONE));
    Push(close);
    EXPECT_EQ(EndIn([&] { window->Poll(ui::Backend::kUntilInput); }), 0);
    // Every later wait ends too: a key wait, a look at the keyboard, a pause.
    EXPECT_EQ(EndIn([&] { window->Poll(ui::Backend::kUntilInput); }), 0);
    EXPECT_EQ(EndIn([&] { window->Poll(0); }), 0);
    EXPECT_EQ(EndIn([&] { window->Sleep(10); }), 0);
}

TEST_F(OffscreenWindow, WaitsLastAsLongAsAskedAndKeepInput) {
    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    EXPECT_TRUE(window->Poll(60).empty());
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(60));

    // What is typed during a sleep waits for the next poll.
    Push(KeyDown(SDLK_ESCAPE, KMOD_NONE));
    start = Clock::now();
    window->Sleep(60);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(60));
    EXPECT_EQ(window->Poll(0).key, "\x1b");
}

TEST_F(OffscreenWindow, HasAMouseAndNoPrinter) {
    EXPECT_TRUE(window->MouseReset());
    try {
        window->PrinterWrite("x");
        ADD_FAILURE() << "printing went through";
    } catch (const ui::DosError& e) {
        EXPECT_EQ(e.number(), 25);
    }
    const double seconds = window->SecondsSinceMidnight();
    EXPECT_GE(seconds, 0.0);
    EXPECT_LT(seconds, 86401.0);
}

}  // namespace
}  // namespace graph
