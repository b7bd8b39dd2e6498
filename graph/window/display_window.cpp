/*
 * Shows the program's text screen or its graphics screen in one SDL window, and turns SDL events
 * into the keys and mouse presses the program reads. Present stores the text and cursor; Refresh
 * picks text or graphics, renews a texture when its content changed, and has Draw scale it into
 * the window. Events go through WaitForEvents and Handle into a queue that Poll empties. Nothing
 * runs in the background here: picture and input move on while the program is inside calls such as
 * Poll, Sleep or Present. A closed window is noted in closed_ and leaves the waiting calls as
 * ui::EndProgram.
 */
#include "graph/window/display_window.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <span>

#include "graph/window/video_driver.h"
#include "graph/window/window_backend.h"
#include "graph/window/window_keys.h"
#include "ui/dos_error.h"
#include "ui/host_clock.h"

namespace graph {
namespace {

constexpr int kPrinterFault = 25;
constexpr int kBaseWidth = 640;
constexpr int kBaseHeight = 480;
// Like a keyboard buffer: what comes while the program does not read is kept, up to a point.
constexpr std::size_t kMostWaitingInput = 64;
// After a failed wait, the next one is not tried at once (no spinning on an error).
constexpr int kWaitErrorPause = 20;

// The largest whole multiple of 640 x 480 that leaves room on the desktop.
void FirstSize(int& width, int& height) {
    width = kBaseWidth;
    height = kBaseHeight;
    SDL_DisplayMode desktop{};
    // Without a known desktop size the window stays at 640 x 480.
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) return;
    // Three times is tried before two, within nine tenths of the desktop. On 1920 x 1080 that is
    // 1728 x 972: 1920 x 1440 is too large, 1280 x 960 fits.
    for (int scale = 3; scale > 1; --scale) {
        if (kBaseWidth * scale <= desktop.w * 9 / 10 && kBaseHeight * scale <= desktop.h * 9 / 10) {
            width = kBaseWidth * scale;
            height = kBaseHeight * scale;
            return;
        }
    }
}

// Nearest scaling keeps the pixels' edges hard when the picture is enlarged. The handle is empty
// when SDL cannot make the texture, so callers test it.
TextureHandle MakeTexture(SDL_Renderer* renderer, std::uint32_t format, int width, int height) {
    TextureHandle texture(SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, width, height));
    if (texture) SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
    return texture;
}

}  // namespace

std::unique_ptr<DisplayWindow> DisplayWindow::Open(const GraphicsScreen& screen, const DisplayWindowOptions& options) {
    // Loaded before SDL is touched: a bad font raises its error, while a display that cannot be
    // used gives a null window further down.
    PsfFont font = PsfFont::Load(options.fontFolder + "/default8x16.psf.gz");
    PrepareSdl();
    auto video = std::make_unique<SdlSubsystem>(SDL_INIT_VIDEO);
    if (!video->started() || !StartedVideoCounts()) return nullptr;
    int width = options.width;
    int height = options.height;
    // One size that is not positive replaces both, so a width given alone is not kept.
    if (width <= 0 || height <= 0) FirstSize(width, height);
    WindowHandle window(SDL_CreateWindow("ORVEX", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN));
    if (!window) return nullptr;
    SDL_SetWindowMinimumSize(window.get(), kBaseWidth / 2, kBaseHeight / 2);
    RendererHandle renderer(SDL_CreateRenderer(window.get(), -1, 0));
    if (!renderer) return nullptr;
    // The text picture has a fixed size, so its texture is made once. The one for graphics depends
    // on the display mode and is made in UploadGraphics.
    TextureHandle text = MakeTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888, kTextPictureWidth, kTextPictureHeight);
    if (!text) return nullptr;
    return std::make_unique<DisplayWindow>(Key{}, screen, std::move(font), std::move(video), std::move(window),
                                           std::move(renderer), std::move(text));
}

DisplayWindow::DisplayWindow(Key, const GraphicsScreen& screen, PsfFont font, std::unique_ptr<SdlSubsystem> video,
                             WindowHandle window, RendererHandle renderer, TextureHandle text)
    : graphics_(screen),
      font_(std::move(font)),
      video_(std::move(video)),
      window_(std::move(window)),
      renderer_(std::move(renderer)),
      textTexture_(std::move(text)),
      textPixels_(static_cast<std::size_t>(kTextPictureWidth) * kTextPictureHeight) {
    // SDL sends SDL_TEXTINPUT only while text input is on, and Handle takes typed characters from
    // those events.
    SDL_StartTextInput();
    Refresh();
}

// Measured in window units, the ones mouse events carry; Draw measures the renderer's output
// instead.
PictureRect DisplayWindow::picture() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_.get(), &width, &height);
    return Letterbox(width, height);
}

void DisplayWindow::Present(const ui::Screen& screen, const ui::Cursor& cursor) {
    // An unchanged screen and cursor do not make the text stale, so presenting the same thing
    // again repaints nothing. Refresh still runs, for the blinking and for a change of graphics.
    const bool sameCursor =
        cursor.row == cursor_.row && cursor.column == cursor_.column && cursor.visible == cursor_.visible;
    if (!sameCursor || screen != text_) {
        text_ = screen;
        cursor_ = cursor;
        textStale_ = true;
    }
    Refresh();
}

std::chrono::milliseconds DisplayWindow::SinceStart() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_);
}

// Queue renews lastInput_, so the next key or mouse press starts the blinking again.
bool DisplayWindow::BlinkingRests() const { return Clock::now() - lastInput_ >= kBlinkTimeout; }

BlinkPhase DisplayWindow::PhaseNow() const {
    // Left alone, the cursor stays lit, so a waiting program wakes for nothing.
    return BlinkingRests() ? BlinkPhase{true, true} : BlinkPhaseAt(SinceStart());
}

bool DisplayWindow::TextBlinks() const {
    return !graphics_.inGraphics() && Blinks(text_, cursor_) && !BlinkingRests();
}

// Milliseconds until the picture changes by itself, or -1 when it will not, which WaitForEvents
// takes as a wait without limit.
int DisplayWindow::UntilNextChange() const {
    if (!TextBlinks()) return -1;
    // The moment the blinking comes to rest counts as a change, since the cursor must then be
    // painted lit. Rounding up matters: 0.4 ms cut down to 0 would make the callers loop without
    // waiting until the moment came.
    const auto untilRest = std::chrono::ceil<std::chrono::milliseconds>(lastInput_ + kBlinkTimeout - Clock::now());
    return static_cast<int>(std::min(UntilBlinkChange(SinceStart()), untilRest).count());
}

void DisplayWindow::Refresh() {
    if (graphics_.inGraphics()) {
        // The version tells whether the framebuffer changed since the last upload. Coming from
        // text, it is uploaded whatever its version.
        if (!showingGraphics_ || graphics_.version() != shownVersion_) {
            UploadGraphics();
            showingGraphics_ = true;
            shownVersion_ = graphics_.version();
            redraw_ = true;
        }
    } else {
        const BlinkPhase phase = PhaseNow();
        // Asks Blinks and not TextBlinks, which is already false once the blinking rests; the last
        // change, to the lit phase, would otherwise not be painted.
        const bool blinkChanged = phase != shownPhase_ && Blinks(text_, cursor_);
        // showingGraphics_ is still true here when the program has just left graphics, so the text
        // is painted even if it did not change.
        if (showingGraphics_ || textStale_ || blinkChanged) {
            // Set before PaintText, which paints in the phase held here.
            shownPhase_ = phase;
            PaintText();
            showingGraphics_ = false;
            textStale_ = false;
            redraw_ = true;
        }
    }
    // Handle sets redraw_ too, so an exposed or resized window is drawn again from the textures as
    // they are.
    if (redraw_) {
        Draw();
        SDL_RenderPresent(renderer_.get());
        redraw_ = false;
    }
}

void DisplayWindow::PaintText() {
    PaintTextScreen(text_, cursor_, font_, shownPhase_, textPixels_);
    SDL_UpdateTexture(textTexture_.get(), nullptr, textPixels_.data(),
                      kTextPictureWidth * static_cast<int>(sizeof(std::uint32_t)));
}

void DisplayWindow::UploadGraphics() {
    const ScreenGeometry& g = graphics_.geometry();
    // The texture is kept between uploads and remade when a display mode has another size.
    if (!graphicsTexture_ || g.width != graphicsWidth_ || g.height != graphicsHeight_) {
        graphicsTexture_ = MakeTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, g.width, g.height);
        graphicsWidth_ = graphicsTexture_ ? g.width : 0;
        graphicsHeight_ = graphicsTexture_ ? g.height : 0;
    }
    if (!graphicsTexture_) return;
    // Converted straight into the texture's own pixel words.
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(graphicsTexture_.get(), nullptr, &pixels, &pitch) != 0) return;
    const auto words = static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height);
    // The pitch is the number of bytes from one row to the next and may exceed the row itself,
    // 2560 bytes at 640 pixels. Only when the two agree can the picture be written in one run;
    // otherwise it is converted aside and copied row by row.
    if (pitch == g.width * static_cast<int>(sizeof(std::uint32_t))) {
        graphics_.ArgbInto(std::span<std::uint32_t>(static_cast<std::uint32_t*>(pixels), words));
    } else {
        graphicsPixels_.resize(words);
        graphics_.ArgbInto(graphicsPixels_);
        for (int y = 0; y < g.height; ++y)
            std::memcpy(static_cast<std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch,
                        graphicsPixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(g.width),
                        static_cast<std::size_t>(g.width) * sizeof(std::uint32_t));
    }
    SDL_UnlockTexture(graphicsTexture_.get());
}

// Leaves presenting to the caller, because ShownRgb has to read the drawing first.
void DisplayWindow::Draw() {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    const PictureRect rect = Letterbox(width, height);
    const SDL_Rect target{rect.x, rect.y, rect.width, rect.height};
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    // Clearing paints the bars around the picture black; they would otherwise show whatever the
    // buffer held. Without a graphics texture the whole window stays black.
    SDL_RenderClear(renderer_.get());
    SDL_Texture* texture = showingGraphics_ ? graphicsTexture_.get() : textTexture_.get();
    if (texture) SDL_RenderCopy(renderer_.get(), texture, nullptr, &target);
}

std::vector<std::uint8_t> DisplayWindow::ShownRgb(int& width, int& height) {
    Refresh();
    // Read from a fresh drawing: what a buffer holds after it was presented is not promised.
    Draw();
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    // Three bytes a pixel with no gap between rows, matching the width * 3 passed as pitch. When
    // reading fails the result is empty, though width and height are set.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), width * 3) != 0) rgb.clear();
    SDL_RenderPresent(renderer_.get());
    return rgb;
}

void DisplayWindow::Queue(ui::InputEvent event) {
    // An event without key or mouse press is dropped before it can count as input or wake the
    // blinking.
    if (event.empty()) return;
    // Noted before the limit is checked, so even a key that finds the queue full restarts the
    // blinking. With the queue full the new event is lost, and the older ones keep their order.
    lastInput_ = Clock::now();
    if (input_.size() >= kMostWaitingInput) return;
    input_.push_back(std::move(event));
}

void DisplayWindow::Handle(const SDL_Event& event) {
    // SDL sends the text of a key press right after the press itself.
    const bool textOfLastKey = dropText_;
    if (event.type != SDL_TEXTEDITING) dropText_ = false;
    switch (event.type) {
        case SDL_KEYDOWN: {
            const WindowKeyPress press = DosKeyOfSdlKey(event.key.keysym.sym, event.key.keysym.mod);
            dropText_ = !press.textFollows;
            Queue(ui::InputEvent{press.key, std::nullopt});
            break;
        }
        case SDL_TEXTINPUT:
            if (textOfLastKey) break;
            // One text event may hold several characters; each becomes a key of its own.
            for (std::string& key : DosKeysOfTypedText(event.text.text)) Queue(ui::InputEvent{std::move(key), std::nullopt});
            break;
        case SDL_MOUSEBUTTONDOWN: {
            // 1 stands for the left button and 2 for the right; other buttons are ignored.
            const int state = event.button.button == SDL_BUTTON_LEFT ? 1 : event.button.button == SDL_BUTTON_RIGHT ? 2 : 0;
            if (state == 0) break;
            if (const auto units = MouseUnitsAt(event.button.x, event.button.y, picture(), graphics_.inGraphics())) {
                Queue(ui::InputEvent{{}, ui::MousePress{state, units->x, units->y}});
            }
            break;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                // Only noted here; EndIfClosed throws once the events already waiting have been
                // handled.
                closed_ = true;
            } else {
                redraw_ = true;  // exposed, resized, shown again: the picture is drawn anew
            }
            break;
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The textures lost what they held.
            textStale_ = true;
            showingGraphics_ = false;  // the framebuffer is sent again too
            redraw_ = true;
            break;
        default:
            break;
    }
}

void DisplayWindow::EndIfClosed() const {
    // A closed window is no key to answer: whatever the program waits for, it ends.
    if (closed_) throw ui::EndProgram{0};
}

// Waits for one event, then takes all that are waiting, so that a burst of them costs the caller
// one Refresh. A negative time waits without limit.
void DisplayWindow::WaitForEvents(int milliseconds) {
    // Asked before the wait as well: a program that caught EndProgram and reads on gets it again,
    // instead of waiting on a closed window.
    EndIfClosed();
    SDL_Event event{};
    const int got = milliseconds < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, milliseconds);
    if (got == 0) {
        // A timeout, or an error that the pause keeps from turning into a spin.
        if (milliseconds < 0) SDL_Delay(kWaitErrorPause);
        return;
    }
    Handle(event);
    while (SDL_PollEvent(&event)) Handle(event);
    EndIfClosed();
}

// Negative milliseconds wait until there is input; 0 looks once at what has arrived. An empty
// event means the time ran out.
ui::InputEvent DisplayWindow::Poll(int milliseconds) {
    const bool untilInput = milliseconds < 0;
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0));
    for (;;) {
        Refresh();
        EndIfClosed();  // what was typed before the close is not answered
        if (!input_.empty()) {
            ui::InputEvent event = std::move(input_.front());
            input_.pop_front();
            return event;
        }
        int wait = UntilNextChange();
        if (!untilInput) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            // A deadline already past gives a negative rest, which WaitForEvents would take as a
            // wait without limit; 0 makes it merely look.
            const int limit = static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
            // The nearer moment wins: with 200 ms left and a blink change in 120, it waits 120,
            // repaints, then waits the other 80.
            wait = wait < 0 ? limit : std::min(wait, limit);
        }
        WaitForEvents(wait);
        // Input that came during the last wait is not given up to the deadline: the loop goes
        // round once more and returns it.
        if (!untilInput && input_.empty() && Clock::now() >= deadline) {
            Refresh();
            return {};
        }
    }
}

bool DisplayWindow::MouseReset() {
    // The driver's reset leaves the pointer hidden until the program shows it.
    SDL_ShowCursor(SDL_DISABLE);
    return true;
}

void DisplayWindow::MousePointer(bool shown) { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }

void DisplayWindow::Tone(int hertz, double ticks) { tone_.Play(hertz, ticks); }

// Keeps the picture alive while the program pauses. Keys that come meanwhile stay queued for the
// next Poll and do not shorten the pause; closing the window ends it by throwing.
void DisplayWindow::Sleep(int milliseconds) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0));
    for (;;) {
        Refresh();
        // WaitForEvents returns early for any event, so the rest is worked out anew each round.
        // Rounded up, it reaches 0 only when the deadline has really come.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return;
        const int limit = static_cast<int>(std::min<long long>(left, INT_MAX));
        const int change = UntilNextChange();
        WaitForEvents(change < 0 ? limit : std::min(change, limit));
    }
}

ui::HostDay DisplayWindow::HostDate() { return ui::ToHostDay(ui::HostLocalDate()); }

double DisplayWindow::SecondsSinceMidnight() { return ui::HostSecondsSinceMidnight(); }

void DisplayWindow::PrinterWrite(std::string_view) { throw ui::DosError(kPrinterFault, "orvex has no printer"); }

// Passes on Open's null when there is no usable display, and the font's error when the font cannot
// be read.
std::unique_ptr<ui::Backend> OpenDisplayWindow(const GraphicsScreen& screen, const std::string& fontFolder) {
    DisplayWindowOptions options;
    options.fontFolder = fontFolder;
    return DisplayWindow::Open(screen, options);
}

}  // namespace graph
