#include "ui/terminal_backend.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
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

#include "ui/dos_error.h"
#include "ui/host_clock.h"
#include "ui/printer_failure.h"
#include "ui/terminal_keys.h"
#include "ui/terminal_painter.h"
#include "ui/utf8.h"

// Last: curses defines macros with common names.
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

namespace ui {
namespace {

// What the signal handlers touch: which signal asked the program to end, and whether
// the terminal asked it to stop (Ctrl-Z).
volatile std::sig_atomic_t gEndSignal = 0;
volatile std::sig_atomic_t gStopAsked = 0;

void NoteEndSignal(int number) { gEndSignal = number; }
void NoteStop(int) { gStopAsked = 1; }

constexpr std::array<int, 3> kEndSignals = {SIGINT, SIGTERM, SIGHUP};

constexpr int kSequenceMilliseconds = 25;  // how long the rest of an escape sequence may take
constexpr std::string_view kEnlargeNotice = "Please enlarge the terminal to 80 x 25";

// Mouse modes 1000 (presses) and 1006 (SGR reports), for terminals curses cannot drive a mouse on.
constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1000l";
// Alt and Meta as an ESC prefix (xterm's metaSendsEscape and altSendsEscape), the old
// settings saved first and put back after; a stock xterm sends Alt-T as "ô" otherwise.
constexpr std::string_view kAltAsEscape = "\x1b[?1036;1039s\x1b[?1036h\x1b[?1039h";
constexpr std::string_view kAltAsBefore = "\x1b[?1036;1039r";
// Bracketed paste: a paste arrives marked, as one piece for the field the cursor is in.
constexpr std::string_view kPasteMarksOn = "\x1b[?2004h";
constexpr std::string_view kPasteMarksOff = "\x1b[?2004l";
// A paste whose end mark has not come after this long of silence ends as it is.
constexpr int kPasteQuietMilliseconds = 1000;

// xterm's request to resize the text area to `rows` x `columns`. xterm itself honours it only
// with allowWindowOps; a terminal that does not is left as it is.
std::string ResizeRequest(int rows, int columns) {
    return "\x1b[8;" + std::to_string(rows) + ";" + std::to_string(columns) + "t";
}

// tmux and screen keep their panes' sizes whatever a program asks.
bool IsMultiplexer(std::string_view name) { return name.starts_with("screen") || name.starts_with("tmux"); }

// Terminals known to speak xterm's private modes (mouse reports among them), by the start of their names.
bool SpeaksXterm(std::string_view name) {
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

// Writes straight to the terminal; when it has gone away the input side ends the program.
void WriteOut(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (written < 0 && errno == EAGAIN) {
            pollfd out{STDOUT_FILENO, POLLOUT, 0};
            if (::poll(&out, 1, 1000) <= 0) return;
        } else if (!(written < 0 && errno == EINTR)) {
            return;
        }
    }
}

// A terminfo string without its padding marks ("$<5>"), which only old terminals need.
std::string WithoutPadding(const char* text) {
    std::string out;
    for (const char* p = text; *p; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* end = std::strchr(p, '>');
            if (end) {
                p = end;
                continue;
            }
        }
        out += *p;
    }
    return out;
}

std::string Capability(const char* name) {
    const char* text = tigetstr(name);
    if (text == nullptr || text == reinterpret_cast<const char*>(-1)) return {};
    return WithoutPadding(text);
}

TerminalStrings ReadTerminalStrings() {
    TerminalStrings strings;
    auto withOne = [](const char* name) -> std::function<std::string(int)> {
        std::string format = Capability(name);
        if (format.empty()) return {};
        return [format](int a) { return WithoutPadding(tiparm(format.c_str(), a)); };
    };
    auto withTwo = [](const char* name) -> std::function<std::string(int, int)> {
        std::string format = Capability(name);
        if (format.empty()) return [](int, int) { return std::string(); };
        return [format](int a, int b) { return WithoutPadding(tiparm(format.c_str(), a, b)); };
    };
    strings.moveTo = withTwo("cup");
    strings.right = withOne("cuf");
    strings.region = withTwo("csr");
    strings.scrollUp = Capability("ind");
    strings.scrollDown = Capability("ri");
    strings.foreground = withOne("setaf");
    strings.background = withOne("setab");
    strings.normal = Capability("sgr0");
    strings.defaultColours = Capability("op");
    strings.bold = Capability("bold");
    strings.blink = Capability("blink");
    strings.reverse = Capability("rev");
    strings.clear = Capability("clear");
    strings.wrapOff = Capability("rmam");
    strings.wrapOn = Capability("smam");
    const int colours = tigetnum("colors");
    strings.colours = strings.foreground && strings.background && colours > 0 ? colours : 0;
    strings.autoWrap = tigetflag("am") > 0;
    strings.lateWrap = tigetflag("xenl") > 0;
    return strings;
}

// A spool that cannot be written is a printer that is not ready, out of paper when the disk is full.
PrinterFailure PrinterError(int error, const std::filesystem::path& spool) {
    return PrinterFailureOf(error, spool.filename().string());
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

// Our handlers for the ending signals and Ctrl-Z while the terminal is ours; the old ones
// come back after. They and the resize signal are held back except while the program
// waits, so that a wait cannot miss one that came just before it.
class Signals {
public:
    Signals() {
        gEndSignal = 0;
        gStopAsked = 0;
        struct sigaction action {};
        action.sa_handler = &NoteEndSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;
        for (std::size_t i = 0; i < kEndSignals.size(); ++i) sigaction(kEndSignals[i], &action, &previous_[i]);
        // A shell without job control has Ctrl-Z ignored; it stays so.
        sigaction(SIGTSTP, nullptr, &previousStop_);
        if (previousStop_.sa_handler == SIG_DFL) {
            action.sa_handler = &NoteStop;
            sigaction(SIGTSTP, &action, nullptr);
            stopHandled_ = true;
        }
        sigemptyset(&held_);
        for (int number : kEndSignals) sigaddset(&held_, number);
        sigaddset(&held_, SIGTSTP);
        sigaddset(&held_, SIGWINCH);
        sigprocmask(SIG_BLOCK, &held_, &before_);
        waitMask_ = before_;
        for (int number : kEndSignals) sigdelset(&waitMask_, number);
        sigdelset(&waitMask_, SIGTSTP);
        sigdelset(&waitMask_, SIGWINCH);
    }
    Signals(const Signals&) = delete;
    Signals& operator=(const Signals&) = delete;
    ~Signals() {
        for (std::size_t i = 0; i < kEndSignals.size(); ++i) sigaction(kEndSignals[i], &previous_[i], nullptr);
        if (stopHandled_) sigaction(SIGTSTP, &previousStop_, nullptr);
        Release();
    }

    // The mask to wait with: the held signals let through.
    const sigset_t& waitMask() const { return waitMask_; }
    void Hold() { sigprocmask(SIG_BLOCK, &held_, nullptr); }
    // The mask as it was, for a program the terminal is handed to.
    void Release() { sigprocmask(SIG_SETMASK, &before_, nullptr); }

    // Stops the process as Ctrl-Z would have without us; returns when it is continued.
    void StopHere() {
        struct sigaction stop {};
        stop.sa_handler = SIG_DFL;
        sigemptyset(&stop.sa_mask);
        struct sigaction ours {};
        sigaction(SIGTSTP, &stop, &ours);
        std::raise(SIGTSTP);
        sigaction(SIGTSTP, &ours, nullptr);
    }

private:
    std::array<struct sigaction, kEndSignals.size()> previous_{};
    struct sigaction previousStop_ {};
    bool stopHandled_ = false;
    sigset_t held_{};
    sigset_t before_{};
    sigset_t waitMask_{};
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

// The curses screen, used for the terminal's modes and its keys; the screen itself is
// painted by TerminalPainter. Keys are read through a pad, which curses never repaints.
class CursesScreen {
public:
    CursesScreen() {
        screen_ = newterm(nullptr, stdout, stdin);
        if (!screen_) {
            const char* term = std::getenv("TERM");
            throw std::runtime_error(std::string("cannot use the terminal \"") + (term ? term : "") + "\"");
        }
        set_term(screen_);
        input_ = newpad(1, 1);
    }
    CursesScreen(const CursesScreen&) = delete;
    CursesScreen& operator=(const CursesScreen&) = delete;
    ~CursesScreen() {
        if (!isendwin()) endwin();
        if (input_) delwin(input_);
        delscreen(screen_);
    }
    WINDOW* input() const { return input_; }

private:
    SCREEN* screen_ = nullptr;
    WINDOW* input_ = nullptr;
};

class TerminalBackend;
TerminalBackend* gLive = nullptr;  // for the exit hook
void RestoreAtExit();

class TerminalBackend final : public Backend {
public:
    explicit TerminalBackend(std::filesystem::path printerSpool);
    ~TerminalBackend() override;

    void Present(const Screen& screen, const Cursor& cursor) override;
    InputEvent Poll(int milliseconds) override;
    bool MouseReset() override { return mouse_; }
    void Tone(int hertz, double ticks) override;
    void Sleep(int milliseconds) override;
    HostDay HostDate() override;
    double SecondsSinceMidnight() override;
    void PrinterWrite(std::string_view bytes) override;
    void Suspend() override;
    void Resume() override;

    // Gives the terminal back for good (the end of the program).
    void Finish();

private:
    enum class Wait { Input, Gone, Quiet };
    // The 25th row asked of a terminal of 24: not asked, asked, or given (and so given back at the end).
    enum class Growth { None, Asked, Grown };

    void SetUpMouse();
    std::string ModesOn() const;
    std::string ModesOff() const;
    void GiveBack();
    void TakeSignals();
    bool TooSmall() const { return getmaxy(stdscr) < kRows - 1 || getmaxx(stdscr) < kColumns; }
    void AskToGrow();
    void Show();
    void ShowNotice();
    void Resized();
    Wait WaitForInput(int milliseconds);
    bool InputAtEnd() const;
    bool ReadInput(int milliseconds);
    bool ReadPaste(int milliseconds);
    bool ReadCode();
    void Decode(bool moreMayCome);
    void Deliver(InputEvent event);
    void EndPaste();
    bool Wanted(const InputEvent& event) const;

    std::filesystem::path printerSpool_;
    Signals signals_;
    CursesScreen curses_;
    TerminalPainter painter_;
    bool ours_ = true;       // the terminal is in our modes
    bool finished_ = false;  // handed back for good

    // The last screen handed over.
    Screen last_{};
    Cursor lastCursor_{};
    bool presented_ = false;
    bool tooSmall_ = false;
    int rows_ = 0;  // the terminal's size
    int columns_ = 0;
    Growth growth_ = Growth::None;

    bool mouse_ = false;
    bool escapeMouse_ = false;  // mouse modes set by us, not curses
    bool xterm_ = false;
    DecodeOptions decodeOptions_;
    std::vector<TermCode> pending_;  // codes of a sequence not yet finished
    bool pasting_ = false;           // between a paste's start and end marks
    PasteReader paste_;
    std::string pasteBytes_;         // the start of a character the last read cut off
    std::deque<InputEvent> ready_;
};

// Used when the program leaves through exit() with the terminal still ours.
void RestoreAtExit() {
    if (gLive) gLive->Finish();
}

TerminalBackend::TerminalBackend(std::filesystem::path printerSpool)
    : printerSpool_(std::move(printerSpool)), painter_(ReadTerminalStrings()) {
    WINDOW* input = curses_.input();
    keypad(input, TRUE);
    wtimeout(input, 0);  // the waiting is done here, in WaitForInput
    cbreak();            // not raw: Ctrl-C stays SIGINT
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    set_escdelay(kSequenceMilliseconds);
    if (!LocaleIsUtf8()) {
        decodeOptions_.metaBit = true;
        meta(stdscr, TRUE);
    }
    const char* name = termname();
    xterm_ = name && SpeaksXterm(name);
    SetUpMouse();
    WriteOut(ModesOn());
    rows_ = getmaxy(stdscr);
    columns_ = getmaxx(stdscr);
    painter_.SetSize(rows_, columns_);
    tooSmall_ = TooSmall();
    AskToGrow();
    gLive = this;
    static const bool registered = std::atexit(&RestoreAtExit) == 0;
    (void)registered;
}

TerminalBackend::~TerminalBackend() {
    Finish();
    gLive = nullptr;
    // A signal that came after the last Poll still ends the program, now that the terminal is back.
    if (const int number = gEndSignal) DieOf(number);
}

void TerminalBackend::SetUpMouse() {
    const mmask_t got = mousemask(BUTTON1_PRESSED | BUTTON3_PRESSED, nullptr);
    mouseinterval(0);  // a press is reported at once, never held back to make a click
    if (got != 0 && has_mouse()) {
        mouse_ = true;
        return;
    }
    mousemask(0, nullptr);
    if (xterm_) {
        // Reports then arrive as characters and the key decoder reads them.
        escapeMouse_ = true;
        mouse_ = true;
    }
}

std::string TerminalBackend::ModesOn() const {
    std::string modes;
    if (escapeMouse_) modes += kMouseOn;
    if (xterm_) modes += std::string(kAltAsEscape) + std::string(kPasteMarksOn);
    return modes;
}

std::string TerminalBackend::ModesOff() const {
    std::string modes;
    if (xterm_) modes += std::string(kPasteMarksOff) + std::string(kAltAsBefore);
    if (escapeMouse_) modes += kMouseOff;
    return modes;
}

// A terminal of 24 rows shows all but one row; one that can grow is asked for the 25th.
void TerminalBackend::AskToGrow() {
    const char* name = termname();
    if (!xterm_ || (name && IsMultiplexer(name)) || rows_ != kRows - 1 || columns_ < kColumns) return;
    WriteOut(ResizeRequest(kRows, columns_));
    growth_ = Growth::Asked;
}

void TerminalBackend::GiveBack() {
    WriteOut(painter_.Leave() + ModesOff());
    // Curses has not followed the cursor: it is told where it is before it leaves.
    mvcur(-1, -1, getmaxy(stdscr) - 1, 0);
    endwin();
}

void TerminalBackend::Finish() {
    if (finished_) return;
    finished_ = true;
    // The row the terminal grew by goes back, unless the user has chosen a size since.
    if (ours_ && growth_ == Growth::Grown) WriteOut(ResizeRequest(kRows - 1, columns_));
    if (ours_) GiveBack();
    ours_ = false;
}

void TerminalBackend::Suspend() {
    if (!ours_ || finished_) return;
    GiveBack();
    ours_ = false;
    signals_.Release();
}

void TerminalBackend::Resume() {
    if (ours_ || finished_) return;
    signals_.Hold();
    doupdate();  // curses sets its modes again
    ours_ = true;
    WriteOut(ModesOn());
    Resized();
}

void TerminalBackend::TakeSignals() {
    if (const int number = gEndSignal) {
        Finish();
        DieOf(number);
    }
    if (gStopAsked) {
        gStopAsked = 0;
        Suspend();
        signals_.StopHere();
        Resume();
    }
}

void TerminalBackend::Present(const Screen& screen, const Cursor& cursor) {
    const bool sameCursor = cursor.row == lastCursor_.row && cursor.column == lastCursor_.column &&
                            cursor.visible == lastCursor_.visible;
    if (presented_ && sameCursor && screen == last_) return;
    last_ = screen;
    lastCursor_ = cursor;
    presented_ = true;
    if (ours_) Show();
}

void TerminalBackend::Show() {
    if (tooSmall_) {
        ShowNotice();
        return;
    }
    const Cursor& cursor = lastCursor_;
    // A cursor in the row a short terminal leaves out is hidden rather than shown elsewhere.
    const bool onScreen = painter_.LayoutFor(last_).TerminalRow(cursor.row) != 0 && cursor.column >= 1 &&
                          cursor.column <= kColumns;
    const bool visible = cursor.visible && onScreen;
    int row = 0;
    int column = 0;
    if (visible) {
        row = cursor.row;
        column = cursor.column;
    } else if (curs_set(0) == ERR) {
        row = kRows;  // cannot hide it: out of the way, then
        column = kColumns;
    }
    WriteOut(painter_.Paint(last_, row, column));
    if (visible) curs_set(1);
}

void TerminalBackend::ShowNotice() {
    curs_set(0);
    const std::string size = " (now " + std::to_string(columns_) + " x " + std::to_string(rows_) + ")";
    WriteOut(painter_.Notice(std::string(kEnlargeNotice) + size));
}

void TerminalBackend::Resized() {
    const int rows = getmaxy(stdscr);
    const int columns = getmaxx(stdscr);
    if (rows != rows_ || columns != columns_) {
        // The first change after asking is the answer; any other is the user's choice, kept at the end.
        const bool answer = growth_ == Growth::Asked && rows == kRows && columns == columns_;
        growth_ = answer ? Growth::Grown : Growth::None;
        rows_ = rows;
        columns_ = columns;
    }
    tooSmall_ = TooSmall();
    painter_.SetSize(rows_, columns_);
    painter_.Invalidate();
    if (tooSmall_) ShowNotice();
    else if (presented_) Show();
}

InputEvent TerminalBackend::Poll(int milliseconds) {
    using Clock = std::chrono::steady_clock;
    const bool untilInput = milliseconds < 0;
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0));
    for (;;) {
        TakeSignals();
        while (!ready_.empty()) {
            InputEvent event = std::move(ready_.front());
            ready_.pop_front();
            if (Wanted(event)) return event;
        }
        if (pasting_) {
            if (!ReadPaste(kPasteQuietMilliseconds)) {
                // The end mark never came: the paste ends as it is, a character cut off dropped.
                if (!std::exchange(pasteBytes_, {}).empty()) paste_.Take(TermCode{kNotUtf8, {}});
                EndPaste();
            }
            continue;
        }
        if (!pending_.empty()) {
            // The middle of a sequence: its rest comes at once or not at all.
            if (!ReadInput(kSequenceMilliseconds)) Decode(false);
            continue;
        }
        int wait = -1;
        if (!untilInput) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            wait = static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
        }
        if (ReadInput(wait)) continue;
        if (!untilInput && Clock::now() >= deadline) return {};
    }
}

// A press comes in the terminal's rows: it is taken to the screen row shown where it was made.
void TerminalBackend::Deliver(InputEvent event) {
    if (event.press) {
        const int row = painter_.layout().ScreenRow(event.press->y / 8 + 1);
        if (row == 0) return;  // below the screen
        event.press->y = (row - 1) * 8;
    }
    ready_.push_back(std::move(event));
}

bool TerminalBackend::Wanted(const InputEvent& event) const {
    if (tooSmall_ || event.empty()) return false;
    if (event.press && (event.press->x >= kColumns * 8 || event.press->y >= kRows * 8)) return false;
    return true;
}

// Blocks until input, a signal or the end of `milliseconds` (none: no end).
TerminalBackend::Wait TerminalBackend::WaitForInput(int milliseconds) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    const timespec limit{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    const int got = ::ppoll(&input, 1, milliseconds < 0 ? nullptr : &limit, &signals_.waitMask());
    if (got < 0) return errno == EINTR ? Wait::Quiet : Wait::Gone;
    if (got == 0) return Wait::Quiet;
    if (input.revents & POLLIN) return Wait::Input;
    return Wait::Gone;  // hung up, or no input at all
}

// Input said to be readable that curses could not read: the end of it, or a closed terminal.
bool TerminalBackend::InputAtEnd() const {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (::poll(&input, 1, 0) <= 0) return false;  // curses took part of a character
    int waiting = 0;
    return ::ioctl(STDIN_FILENO, FIONREAD, &waiting) != 0 || waiting == 0;
}

// Reads one code, waiting at most `milliseconds` (-1: until one comes); false when none came.
bool TerminalBackend::ReadInput(int milliseconds) {
    // Curses may hold bytes it read ahead (ESC, then the letter that followed), so it is asked first.
    if (ReadCode()) return true;
    if (milliseconds == 0) return false;
    switch (WaitForInput(milliseconds)) {
    case Wait::Input:
        if (ReadCode()) return true;
        if (InputAtEnd()) throw EndProgram{1};
        return false;
    case Wait::Gone:
        throw EndProgram{1};
    case Wait::Quiet:
        break;
    }
    return false;
}

// One code from curses without waiting; false when it has none.
bool TerminalBackend::ReadCode() {
    wint_t ch = 0;
    const int got = wget_wch(curses_.input(), &ch);
    if (got == ERR) return false;
    if (got == KEY_CODE_YES && (ch == KEY_RESIZE || ch == KEY_MOUSE)) {
        Decode(false);  // what came before stays first
        if (ch == KEY_RESIZE) {
            Resized();
            return true;
        }
        MEVENT mouse{};
        if (getmouse(&mouse) == OK) {
            const int state = (mouse.bstate & BUTTON1_PRESSED) ? 1 : (mouse.bstate & BUTTON3_PRESSED) ? 2 : 0;
            if (state != 0) Deliver(InputEvent{{}, MousePress{state, mouse.x * 8, mouse.y * 8}});
        }
        return true;
    }
    TermCode code{static_cast<char32_t>(ch), {}};
    if (got == KEY_CODE_YES) {
        const char* name = keyname(static_cast<int>(ch));
        code = TermCode{0, name && *name ? name : "?"};
    }
    pending_.push_back(std::move(code));
    Decode(true);
    return true;
}

// A paste is read straight from the terminal a buffer at a time, as curses would take a system
// call or two for each character. Curses holds nothing back by then: the start mark ended on a
// character it had just read, and it reads ahead only within an escape sequence.
bool TerminalBackend::ReadPaste(int milliseconds) {
    switch (WaitForInput(milliseconds)) {
    case Wait::Input:
        break;
    case Wait::Gone:
        throw EndProgram{1};
    case Wait::Quiet:
        return false;
    }
    std::array<char, 65536> buffer;
    const ssize_t got = ::read(STDIN_FILENO, buffer.data(), buffer.size());
    if (got == 0) throw EndProgram{1};
    if (got < 0) return errno == EINTR || errno == EAGAIN;
    pasteBytes_.append(buffer.data(), static_cast<std::size_t>(got));
    // A character cut off at the end of the read waits for the rest of it.
    std::size_t whole = pasteBytes_.size();
    for (std::size_t back = 1; back <= 3 && back <= pasteBytes_.size(); ++back) {
        const auto byte = static_cast<unsigned char>(pasteBytes_[pasteBytes_.size() - back]);
        if ((byte & 0xC0) != 0x80) {
            const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
            if (length > back) whole = pasteBytes_.size() - back;
            break;
        }
    }
    std::size_t at = 0;
    while (pasting_ && at < whole)
        if (paste_.Take(TermCode{NextUtf8Character(std::string_view(pasteBytes_).substr(0, whole), at), {}}))
            EndPaste();
    if (pasting_) {
        pasteBytes_.erase(0, whole);
        return true;
    }
    // After the end mark what the terminal sent is keys again.
    while (at < pasteBytes_.size()) pending_.push_back(TermCode{NextUtf8Character(pasteBytes_, at), {}});
    pasteBytes_.clear();
    Decode(true);
    return true;
}

void TerminalBackend::EndPaste() {
    pasting_ = false;
    ready_.push_back(InputEvent{{}, std::nullopt, paste_.Finish()});
}

void TerminalBackend::Decode(bool moreMayCome) {
    while (!pending_.empty()) {
        DecodedInput decoded = DecodeTermInput(pending_, moreMayCome, decodeOptions_);
        if (decoded.needMore) return;
        if (!decoded.event.empty()) Deliver(std::move(decoded.event));
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(decoded.used));
        if (decoded.pasteStarts) {
            // The codes read along with the start mark are the paste's; after its end, keys again.
            pasting_ = true;
            std::size_t taken = 0;
            while (pasting_ && taken < pending_.size())
                if (paste_.Take(pending_[taken++])) EndPaste();
            pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(taken));
        }
    }
}

void TerminalBackend::Tone(int, double) { beep(); }

void TerminalBackend::Sleep(int milliseconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0));
    for (;;) {
        TakeSignals();
        const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - Clock::now()).count();
        if (left <= 0) return;
        const timespec limit{static_cast<time_t>(left / 1000000000), static_cast<long>(left % 1000000000)};
        ::ppoll(nullptr, 0, &limit, &signals_.waitMask());
    }
}

HostDay TerminalBackend::HostDate() { return ToHostDay(HostLocalDate()); }

double TerminalBackend::SecondsSinceMidnight() { return ui::HostSecondsSinceMidnight(); }

void TerminalBackend::PrinterWrite(std::string_view bytes) {
    FileDescriptor spool(::open(printerSpool_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
    if (spool.get() < 0) throw PrinterError(errno, printerSpool_);
    // A failed step is tried again whole, so what it wrote is taken back first.
    struct stat before {};
    const bool sized = ::fstat(spool.get(), &before) == 0;
    auto fail = [&](int error) {
        if (sized && ::ftruncate(spool.get(), before.st_size) != 0) {
            // the spool keeps the partial bytes; the error below still tells of the failure
        }
        return PrinterError(error, printerSpool_);
    };
    while (!bytes.empty()) {
        const ssize_t written = ::write(spool.get(), bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            throw fail(errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    if (spool.Close() != 0 && errno != EINTR) throw PrinterError(errno, printerSpool_);
}

}  // namespace

std::unique_ptr<Backend> MakeTerminalBackend(const std::filesystem::path& printerSpool) {
    // Only the character set is the user's: numbers are read and written the same in every
    // locale, so a decimal comma cannot drop the cents.
    std::setlocale(LC_CTYPE, "");
    if (!LocaleIsUtf8()) std::setlocale(LC_CTYPE, "C.UTF-8");
    return std::make_unique<TerminalBackend>(printerSpool);
}

}  // namespace ui
