// The display window as a console backend, with what tests need to look at it.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "graph/graphics_screen.h"
#include "graph/psf_font.h"
#include "graph/window/sdl_handles.h"
#include "graph/window/text_picture.h"
#include "graph/window/window_geometry.h"
#include "graph/window/window_tone.h"
#include "ui/backend.h"

namespace graph {

struct DisplayWindowOptions {
    std::string fontFolder = "/usr/share/consolefonts";
    // The first size of the window; 0 picks a multiple of 640 x 480 that fits the desktop.
    int width = 0;
    int height = 0;
};

class DisplayWindow final : public ui::Backend {
public:
    // None when SDL gives no window on a display that counts.
    static std::unique_ptr<DisplayWindow> Open(const GraphicsScreen& screen, const DisplayWindowOptions& options);

    void Present(const ui::Screen& screen, const ui::Cursor& cursor) override;
    ui::InputEvent Poll(int milliseconds) override;
    bool MouseReset() override;
    void MousePointer(bool shown) override;
    void Tone(int hertz, double ticks) override;
    void Sleep(int milliseconds) override;
    ui::HostDay HostDate() override;
    double SecondsSinceMidnight() override;
    void PrinterWrite(std::string_view bytes) override;

    // What the window shows now, three bytes a pixel, row by row; `width` and `height` get its size.
    std::vector<std::uint8_t> ShownRgb(int& width, int& height);
    // Where the picture lies in the window (window coordinates).
    PictureRect picture() const;

    // Only Open() can make the key, so only it makes windows.
    class Key {
        friend class DisplayWindow;
        Key() = default;
    };
    DisplayWindow(Key, const GraphicsScreen& screen, PsfFont font, std::unique_ptr<SdlSubsystem> video,
                  WindowHandle window, RendererHandle renderer, TextureHandle text);

private:
    using Clock = std::chrono::steady_clock;

    void Handle(const SDL_Event& event);
    void Queue(ui::InputEvent event);
    // Waits at most `milliseconds` (-1: no limit) for events, handling all that came.
    void WaitForEvents(int milliseconds);
    // Raises ui::EndProgram 0 once the window is closed.
    void EndIfClosed() const;
    // Brings the window up to date with the text screen or the framebuffer.
    void Refresh();
    void PaintText();
    void UploadGraphics();
    void Draw();
    bool TextBlinks() const;
    // Blinking stops a while after the last input and starts again with the next.
    static constexpr std::chrono::seconds kBlinkTimeout{10};
    bool BlinkingRests() const;
    BlinkPhase PhaseNow() const;
    std::chrono::milliseconds SinceStart() const;
    // How long a wait may last before the picture must change (-1: no limit).
    int UntilNextChange() const;

    const GraphicsScreen& graphics_;
    PsfFont font_;
    // Declared before the window and its renderer, so that video stops after they are gone.
    std::unique_ptr<SdlSubsystem> video_;
    WindowHandle window_;
    RendererHandle renderer_;
    TextureHandle textTexture_;
    TextureHandle graphicsTexture_;
    int graphicsWidth_ = 0;
    int graphicsHeight_ = 0;
    TonePlayer tone_;

    ui::Screen text_{};
    ui::Cursor cursor_{};
    std::vector<std::uint32_t> textPixels_;
    std::vector<std::uint32_t> graphicsPixels_;  // when the texture's rows are padded
    bool textStale_ = true;
    BlinkPhase shownPhase_{};

    bool showingGraphics_ = false;
    std::uint64_t shownVersion_ = 0;
    bool redraw_ = true;

    std::deque<ui::InputEvent> input_;
    bool dropText_ = false;  // text coming next is that of a key press that was no typing
    bool closed_ = false;    // the window was closed: every wait ends the program
    Clock::time_point start_ = Clock::now();
    Clock::time_point lastInput_ = Clock::now();
};

}  // namespace graph
