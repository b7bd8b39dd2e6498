#include "ui/terminal_backend.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/cp437.h"
#include "ui/dos_error.h"
#include "ui/terminal_keys.h"

// Last: curses defines macros with common names.
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

namespace ui {
namespace {

// The one thing the signal handler touches: which signal asked the program to end.
volatile std::sig_atomic_t gEndSignal = 0;

void NoteEndSignal(int number) { gEndSignal = number; }

constexpr std::array<int, 3> kEndSignals = {SIGINT, SIGTERM, SIGHUP};

constexpr int kSliceMilliseconds = 100;   // how long one wait may run before signals are looked at
constexpr int kSequenceMilliseconds = 25;  // how long the rest of an escape sequence may take
constexpr std::string_view kEnlargeNotice = "Please enlarge the terminal to 80 x 25";

// DOS colours 0-7 as the terminal numbers them.
constexpr std::array<short, 8> kTerminalColour = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                                  COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Mouse modes 1000 (presses) and 1006 (SGR reports), for terminals curses cannot drive a mouse on.
constexpr const char* kMouseOn = "\x1b[?1000h\x1b[?1006h";
constexpr const char* kMouseOff = "\x1b[?1006l\x1b[?1000l";

// Terminals known to report the mouse in xterm's way, by the start of their names.
bool SpeaksXtermMouse(std::string_view name) {
    constexpr std::string_view kFamilies[] = {"xterm", "screen", "tmux",   "rxvt",  "putty",   "alacritty",
                                              "kitty", "foot",   "st-",    "vte",   "gnome",   "konsole",
                                              "wezterm", "mintty", "iterm", "contour"};
    if (name == "st") return true;
    return std::any_of(std::begin(kFamilies), std::end(kFamilies),
                       [&](std::string_view family) { return name.starts_with(family); });
}

bool LocaleIsUtf8() {
    const std::string_view codeset = nl_langinfo(CODESET);
    return codeset == "UTF-8" || codeset == "utf8";
}

// Used when the program leaves through exit() with the screen still set up.
void RestoreAtExit() {
    if (stdscr == nullptr || isendwin()) return;
    const char* name = termname();
    if (name && SpeaksXtermMouse(name)) {
        std::fputs(kMouseOff, stdout);
        std::fflush(stdout);
    }
    endwin();
}

DosError PrinterError(int error) {
    const bool full = error == ENOSPC || error == EDQUOT;
    return DosError(full ? 27 : 25, std::string("printer: ") + std::strerror(error));
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now, so that a late write error (a full disk over NFS) is seen.
    int Close() { return ::close(std::exchange(fd_, -1)); }

private:
    int fd_;
};

// Our handlers for the ending signals while the terminal is ours; the old ones come back after.
class EndSignals {
public:
    EndSignals() {
        gEndSignal = 0;
        struct sigaction action {};
        action.sa_handler = &NoteEndSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;  // no restart: a wait breaks off and Poll looks at the flag
        for (std::size_t i = 0; i < kEndSignals.size(); ++i) sigaction(kEndSignals[i], &action, &previous_[i]);
    }
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;
    ~EndSignals() {
        for (std::size_t i = 0; i < kEndSignals.size(); ++i) sigaction(kEndSignals[i], &previous_[i], nullptr);
    }

private:
    std::array<struct sigaction, kEndSignals.size()> previous_{};
};

// Ends the process with signal `number` as if it had never been caught.
[[noreturn]] void DieOf(int number) {
    std::signal(number, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, number);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    std::raise(number);
    std::_Exit(128 + number);
}

// The curses screen: set up on construction, the terminal given back on End or destruction.
class CursesScreen {
public:
    CursesScreen() {
        screen_ = newterm(nullptr, stdout, stdin);
        if (!screen_) {
            const char* term = std::getenv("TERM");
            throw std::runtime_error(std::string("cannot use the terminal \"") + (term ? term : "") + "\"");
        }
        set_term(screen_);
    }
    CursesScreen(const CursesScreen&) = delete;
    CursesScreen& operator=(const CursesScreen&) = delete;
    ~CursesScreen() {
        End();
        delscreen(screen_);
    }
    void End() {
        if (ended_) return;
        ended_ = true;
        if (escapeMouse) {
            std::fputs(kMouseOff, stdout);
            std::fflush(stdout);
        }
        endwin();
    }
    bool escapeMouse = false;

private:
    SCREEN* screen_ = nullptr;
    bool ended_ = false;
};

class TerminalBackend final : public Backend {
public:
    explicit TerminalBackend(std::filesystem::path printerSpool);
    ~TerminalBackend() override;

    void Present(const Screen& screen, const Cursor& cursor) override;
    InputEvent Poll(int milliseconds) override;
    bool MouseReset() override { return mouse_; }
    void Tone(int hertz, double ticks) override;
    void Sleep(int milliseconds) override;
    std::chrono::year_month_day HostDate() override;
    double SecondsSinceMidnight() override;
    void PrinterWrite(std::string_view bytes) override;

private:
    void SetUpColours();
    void SetUpMouse();
    void CheckEndSignal();
    bool TooSmall() const { return getmaxy(stdscr) < kRows || getmaxx(stdscr) < kColumns; }
    void Show();
    void ShowNotice();
    void PutCell(int row, int column, const Cell& cell);
    short PairOf(short foreground, short background);
    bool ReadInput(int milliseconds);
    void Decode(bool moreMayCome);
    bool Wanted(const InputEvent& event) const;

    std::filesystem::path printerSpool_;
    EndSignals signals_;
    CursesScreen curses_;

    // The last screen handed over, and what stdscr holds of it.
    Screen last_{};
    Cursor lastCursor_{};
    bool presented_ = false;
    Screen shown_{};
    bool shownValid_ = false;
    bool tooSmall_ = false;

    bool colours_ = false;
    bool brightColours_ = false;  // colours 8-15 exist
    std::array<std::array<short, 16>, 16> pairs_{};  // by terminal colours; 0 = not made yet
    short nextPair_ = 1;
    short lastPair_ = 0;

    bool mouse_ = false;
    DecodeOptions decodeOptions_;
    std::vector<TermCode> pending_;  // codes of a sequence not yet finished
    std::deque<InputEvent> ready_;
};

TerminalBackend::TerminalBackend(std::filesystem::path printerSpool)
    : printerSpool_(std::move(printerSpool)) {
    keypad(stdscr, TRUE);
    cbreak();  // not raw: Ctrl-C stays SIGINT
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    set_escdelay(kSequenceMilliseconds);
    if (!LocaleIsUtf8()) {
        decodeOptions_.metaBit = true;
        meta(stdscr, TRUE);
    }
    SetUpColours();
    SetUpMouse();
    tooSmall_ = TooSmall();
    static const bool registered = std::atexit(&RestoreAtExit) == 0;
    (void)registered;
}

TerminalBackend::~TerminalBackend() {
    curses_.End();
    // A signal that came after the last Poll still ends the program, now that the terminal is back.
    if (const int number = gEndSignal) DieOf(number);
}

void TerminalBackend::SetUpColours() {
    if (!has_colors() || start_color() == ERR) return;
    colours_ = true;
    brightColours_ = COLORS >= 16;
    lastPair_ = static_cast<short>(std::min(COLOR_PAIRS - 1, SHRT_MAX));
}

void TerminalBackend::SetUpMouse() {
    const mmask_t got = mousemask(BUTTON1_PRESSED | BUTTON3_PRESSED, nullptr);
    mouseinterval(0);  // a press is reported at once, never held back to make a click
    if (got != 0 && has_mouse()) {
        mouse_ = true;
        return;
    }
    mousemask(0, nullptr);
    const char* name = termname();
    if (name && SpeaksXtermMouse(name)) {
        // Reports then arrive as characters and the key decoder reads them.
        std::fputs(kMouseOn, stdout);
        std::fflush(stdout);
        curses_.escapeMouse = true;
        mouse_ = true;
    }
}

void TerminalBackend::CheckEndSignal() {
    const int number = gEndSignal;
    if (number == 0) return;
    curses_.End();
    DieOf(number);
}

void TerminalBackend::Present(const Screen& screen, const Cursor& cursor) {
    const bool sameCursor = cursor.row == lastCursor_.row && cursor.column == lastCursor_.column &&
                            cursor.visible == lastCursor_.visible;
    if (presented_ && sameCursor && screen == last_) return;
    last_ = screen;
    lastCursor_ = cursor;
    presented_ = true;
    Show();
}

void TerminalBackend::Show() {
    if (tooSmall_) {
        ShowNotice();
        return;
    }
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const Cell& cell = last_[row][column];
            if (shownValid_ && shown_[row][column] == cell) continue;
            PutCell(row, column, cell);
        }
    }
    shown_ = last_;
    shownValid_ = true;

    const Cursor& cursor = lastCursor_;
    const bool onScreen = cursor.row >= 1 && cursor.row <= kRows && cursor.column >= 1 && cursor.column <= kColumns;
    if (cursor.visible && onScreen) {
        curs_set(1);
        wmove(stdscr, cursor.row - 1, cursor.column - 1);
    } else if (curs_set(0) == ERR) {
        wmove(stdscr, kRows - 1, kColumns - 1);  // cannot hide it: out of the way, then
    }
    wrefresh(stdscr);
}

void TerminalBackend::ShowNotice() {
    werase(stdscr);
    wattrset(stdscr, A_NORMAL);
    mvwaddnstr(stdscr, 0, 0, kEnlargeNotice.data(),
               std::min(static_cast<int>(kEnlargeNotice.size()), getmaxx(stdscr)));
    curs_set(0);
    wrefresh(stdscr);
    shownValid_ = false;
}

void TerminalBackend::PutCell(int row, int column, const Cell& cell) {
    attr_t attributes = cell.blink ? A_BLINK : A_NORMAL;
    short pair = 0;
    if (colours_) {
        short foreground = kTerminalColour[cell.foreground & 7];
        short background = kTerminalColour[cell.background & 7];
        if (brightColours_) {
            if (cell.foreground >= 8) foreground += 8;
            if (cell.background >= 8) background += 8;
        } else if (cell.foreground >= 8) {
            attributes |= A_BOLD;  // the bright colours of an 8-colour terminal
        }
        pair = PairOf(foreground, background);
    } else {
        if ((cell.background & 7) != 0) attributes |= A_REVERSE;
        if (cell.foreground >= 8) attributes |= A_BOLD;
    }
    const wchar_t text[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.ch)), L'\0'};
    cchar_t glyph;
    setcchar(&glyph, text, attributes, pair, nullptr);
    // At the bottom right curses cannot advance the cursor and says ERR, but the cell is set.
    mvwadd_wch(stdscr, row, column, &glyph);
}

short TerminalBackend::PairOf(short foreground, short background) {
    short& pair = pairs_[foreground][background];
    if (pair != 0) return pair;
    if (nextPair_ <= lastPair_ && init_pair(nextPair_, foreground, background) == OK) {
        pair = nextPair_++;
        return pair;
    }
    // Out of pairs: a made pair with the same background (it tells bars and boxes apart),
    // else one with the same foreground.
    for (short other = 0; other < 16; ++other)
        if (pairs_[other][background] != 0) return pair = pairs_[other][background];
    for (short other = 0; other < 16; ++other)
        if (pairs_[foreground][other] != 0) return pair = pairs_[foreground][other];
    return 0;
}

InputEvent TerminalBackend::Poll(int milliseconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0));
    bool waited = false;
    for (;;) {
        CheckEndSignal();
        while (!ready_.empty()) {
            InputEvent event = std::move(ready_.front());
            ready_.pop_front();
            if (Wanted(event)) return event;
        }
        if (!pending_.empty()) {
            // The middle of a sequence: its rest comes at once or not at all.
            if (!ReadInput(kSequenceMilliseconds)) Decode(false);
            continue;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (waited && left <= 0) return {};
        ReadInput(static_cast<int>(std::clamp<long long>(left, 0, kSliceMilliseconds)));
        waited = true;
    }
}

bool TerminalBackend::Wanted(const InputEvent& event) const {
    if (tooSmall_ || event.empty()) return false;
    if (event.press && (event.press->x >= kColumns * 8 || event.press->y >= kRows * 8)) return false;
    return true;
}

// Reads one code (waiting at most `milliseconds`); false when none came.
bool TerminalBackend::ReadInput(int milliseconds) {
    wtimeout(stdscr, milliseconds);
    wint_t ch = 0;
    const int got = wget_wch(stdscr, &ch);
    if (got == ERR) return false;
    if (got == KEY_CODE_YES && (ch == KEY_RESIZE || ch == KEY_MOUSE)) {
        Decode(false);  // what came before stays first
        if (ch == KEY_RESIZE) {
            tooSmall_ = TooSmall();
            shownValid_ = false;
            clearok(curscr, TRUE);
            if (tooSmall_) {
                ShowNotice();
            } else {
                werase(stdscr);
                if (presented_) Show();
            }
            return true;
        }
        MEVENT mouse{};
        if (getmouse(&mouse) == OK) {
            const int state = (mouse.bstate & BUTTON1_PRESSED) ? 1 : (mouse.bstate & BUTTON3_PRESSED) ? 2 : 0;
            if (state != 0) ready_.push_back(InputEvent{{}, MousePress{state, mouse.x * 8, mouse.y * 8}});
        }
        return true;
    }
    if (got == KEY_CODE_YES) {
        const char* name = keyname(static_cast<int>(ch));
        pending_.push_back(TermCode{0, name && *name ? name : "?"});
    } else {
        pending_.push_back(TermCode{static_cast<char32_t>(ch), {}});
    }
    Decode(true);
    return true;
}

void TerminalBackend::Decode(bool moreMayCome) {
    while (!pending_.empty()) {
        DecodedInput decoded = DecodeTermInput(pending_, moreMayCome, decodeOptions_);
        if (decoded.needMore) return;
        if (!decoded.event.empty()) ready_.push_back(std::move(decoded.event));
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(decoded.used));
    }
}

void TerminalBackend::Tone(int, double) { beep(); }

void TerminalBackend::Sleep(int milliseconds) {
    while (milliseconds > 0) {
        CheckEndSignal();
        const int slice = std::min(milliseconds, kSliceMilliseconds);
        napms(slice);
        milliseconds -= slice;
    }
    CheckEndSignal();
}

std::chrono::year_month_day TerminalBackend::HostDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::chrono::year_month_day{std::chrono::year{local.tm_year + 1900},
                                       std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                       std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

double TerminalBackend::SecondsSinceMidnight() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + now.tv_nsec / 1e9;
}

void TerminalBackend::PrinterWrite(std::string_view bytes) {
    FileDescriptor spool(::open(printerSpool_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
    if (spool.get() < 0) throw PrinterError(errno);
    // A failed step is tried again whole, so what it wrote is taken back first.
    struct stat before {};
    const bool sized = ::fstat(spool.get(), &before) == 0;
    auto fail = [&](int error) {
        if (sized && ::ftruncate(spool.get(), before.st_size) != 0) {
            // the spool keeps the partial bytes; the error below still tells of the failure
        }
        return PrinterError(error);
    };
    while (!bytes.empty()) {
        const ssize_t written = ::write(spool.get(), bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            throw fail(errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    if (spool.Close() != 0 && errno != EINTR) throw PrinterError(errno);
}

}  // namespace

std::unique_ptr<Backend> MakeTerminalBackend(const std::filesystem::path& printerSpool) {
    std::setlocale(LC_ALL, "");
    if (!LocaleIsUtf8()) std::setlocale(LC_CTYPE, "C.UTF-8");
    return std::make_unique<TerminalBackend>(printerSpool);
}

}  // namespace ui
