// The terminal backend on a real pseudo-terminal: what it writes there and how it ends.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "ui/backend.h"
#include "ui/dos_error.h"
#include "ui/terminal_backend.h"

namespace {

using namespace std::chrono_literals;

// The far-off failsafe of every wait below: the events come in milliseconds, so reaching it
// means they never came, however busy the machine.
constexpr auto kFailsafe = 30s;

struct ChildEnd {
    bool exited = false;  // false: still running at the failsafe (then killed)
    int exitCode = -1;
    int signal = 0;
    double cpuSeconds = 0;
};

int MillisecondsLeft(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<long long>(left.count(), 0));
}

// Runs code in a child whose controlling terminal is a fresh 80x25 pseudo-terminal, and reads
// what it writes there piece by piece, between marks it writes there too (a mark sent any other
// way could overtake output still passing through the terminal). As under a shell, a keeper
// leads the terminal's session and the code runs below it in a foreground process group of
// its own: the kernel drops Ctrl-Z's stop for a group with no parent in another group of the
// same session, so the code must not share the session the tests run in (which may have no
// terminal at all). The keeper tells when the code stops, and ends as the code ended.
class PtyChild {
public:
    // ClosedPipe makes standard input a pipe without a writer, which is at its end from the start,
    // while output still goes to the pseudo-terminal.
    enum class Input { Terminal, ClosedPipe };

    PtyChild(std::function<int()> run, const char* term, Input input = Input::Terminal) {
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) throw std::runtime_error("no pty");
        const std::string slaveName = ptsname(master_);
        const int slave = ::open(slaveName.c_str(), O_RDWR | O_NOCTTY);
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        ioctl(slave, TIOCSWINSZ, &size);
        int acks[2], closedPipe[2], news[2];
        if (pipe(acks) != 0 || pipe(closedPipe) != 0 || pipe(news) != 0) throw std::runtime_error("no pipe");
        std::fflush(nullptr);
        keeper_ = fork();
        if (keeper_ == 0) {
            ::close(master_);
            ::close(acks[1]);
            ::close(closedPipe[1]);
            ::close(news[0]);
            if (setsid() < 0 || ioctl(slave, TIOCSCTTY, 0) != 0) _exit(97);
            // The keeper lives through a hang-up of the terminal (sent to the session's leader),
            // so that the code meets it on its input.
            struct sigaction ignore {}, hangUp {};
            ignore.sa_handler = SIG_IGN;
            sigaction(SIGHUP, &ignore, &hangUp);
            const pid_t program = fork();
            if (program == 0) {
                ::close(news[1]);
                sigaction(SIGHUP, &hangUp, nullptr);
                // Into the foreground first: the code sets the terminal's modes at once.
                setpgid(0, 0);
                struct sigaction quiet {}, backgroundOutput {};
                quiet.sa_handler = SIG_IGN;
                sigaction(SIGTTOU, &quiet, &backgroundOutput);
                if (tcsetpgrp(slave, getpid()) != 0) _exit(97);
                sigaction(SIGTTOU, &backgroundOutput, nullptr);
                dup2(input == Input::ClosedPipe ? closedPipe[0] : slave, 0);
                dup2(slave, 1);
                ::close(slave);
                ::close(closedPipe[0]);
                gAckFd = acks[0];
                setenv("TERM", term, 1);
                setenv("LC_ALL", "C.UTF-8", 1);
                int code = 0;
                try {
                    code = run();
                } catch (const ui::EndProgram& end) {
                    code = end.exitCode;
                } catch (...) {
                    code = 99;
                }
                std::fflush(nullptr);
                _exit(code);
            }
            ::close(slave);
            ::close(closedPipe[0]);
            ::close(acks[0]);
            Keep(program, news[1]);
        }
        ::close(slave);
        ::close(acks[0]);
        ::close(closedPipe[0]);
        ::close(closedPipe[1]);
        ::close(news[1]);
        acks_ = acks[1];
        news_ = news[0];
        fcntl(master_, F_SETFL, O_NONBLOCK);
        if (!Await(news_) || read(news_, &program_, sizeof program_) != sizeof program_ || program_ <= 0) {
            program_ = -1;
            kill(keeper_, SIGKILL);
            waitpid(keeper_, nullptr, 0);
            for (int fd : {master_, acks_, news_}) ::close(fd);
            throw std::runtime_error("the child did not start");
        }
    }
    ~PtyChild() {
        if (keeper_ > 0) {
            if (!keeperGone_ && program_ > 0) kill(program_, SIGKILL);
            kill(keeper_, SIGKILL);
            waitpid(keeper_, nullptr, 0);
        }
        for (int fd : {master_, acks_, news_})
            if (fd >= 0) ::close(fd);
    }
    PtyChild(const PtyChild&) = delete;
    PtyChild& operator=(const PtyChild&) = delete;

    // In the child: this piece of output is complete; goes on once the parent has read it.
    static void Mark() {
        char byte = 'm';
        if (write(STDOUT_FILENO, kMarkText.data(), kMarkText.size()) != static_cast<ssize_t>(kMarkText.size()) ||
            read(gAckFd, &byte, 1) != 1)
            _exit(98);
    }

    // What the child wrote since its last mark, up to its next one.
    std::string UntilMark() {
        const auto deadline = std::chrono::steady_clock::now() + kFailsafe;
        std::size_t at;
        while ((at = unread_.find(kMarkText)) == std::string::npos) {
            if (!ReadSome(unread_, deadline)) {
                ADD_FAILURE() << "no mark from the child";
                return std::exchange(unread_, {});
            }
        }
        std::string out = unread_.substr(0, at);
        unread_.erase(0, at + kMarkText.size());
        char byte = 'm';
        if (write(acks_, &byte, 1) != 1) ADD_FAILURE() << "cannot answer the child";
        return out;
    }

    // Everything the child writes until `text` comes (or its side of the terminal is closed).
    std::string ReadUntil(const std::string& text) {
        std::string out = std::exchange(unread_, {});
        const auto deadline = std::chrono::steady_clock::now() + kFailsafe;
        while (out.find(text) == std::string::npos && ReadSome(out, deadline)) {
        }
        return out;
    }
    void Signal(int number) {
        if (program_ > 0) kill(program_, number);
    }
    void Resize(int rows, int columns) {
        winsize size{};
        size.ws_row = static_cast<unsigned short>(rows);
        size.ws_col = static_cast<unsigned short>(columns);
        ioctl(master_, TIOCSWINSZ, &size);
    }
    // The child's voluntary context switches so far: each is a wake-up from a wait.
    long WakeUps() const {
        FILE* status = std::fopen(("/proc/" + std::to_string(program_) + "/status").c_str(), "r");
        if (!status) return -1;
        char line[256];
        long count = -1;
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "voluntary_ctxt_switches: %ld", &count) == 1) break;
        std::fclose(status);
        return count;
    }

    // Waits until the keeper has seen the child stop, so that a SIGCONT sent next cannot
    // come before the stop it is meant to end.
    bool UntilStopped() {
        const auto deadline = std::chrono::steady_clock::now() + kFailsafe;
        while (Await(news_, deadline)) {
            char state;
            if (read(news_, &state, 1) != 1) return false;
            if (state == 'T') return true;
        }
        return false;
    }

    void Type(const std::string& bytes) {
        if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            ADD_FAILURE() << "cannot type";
    }

    // Hangs the terminal up, as when its window is closed.
    void CloseTerminal() {
        ::close(master_);
        // Wait and the destructor leave the master alone from here on.
        master_ = -1;
    }

    // Waits for the child's end, reading what it writes meanwhile; kills it at the failsafe.
    ChildEnd Wait() {
        ChildEnd end;
        const auto deadline = std::chrono::steady_clock::now() + kFailsafe;
        tail_ += std::exchange(unread_, {});
        bool terminalOpen = master_ >= 0;
        while (!keeperGone_) {
            pollfd fds[2] = {{news_, POLLIN, 0}, {terminalOpen ? master_ : -1, POLLIN, 0}};
            if (poll(fds, 2, MillisecondsLeft(deadline)) <= 0) return end;
            if (fds[1].revents) {
                const std::size_t had = tail_.size();
                Drain(tail_);
                if (tail_.size() == had && (fds[1].revents & (POLLHUP | POLLERR))) terminalOpen = false;
            }
            char state;
            if (fds[0].revents && read(news_, &state, 1) != 1) keeperGone_ = true;
        }
        int status = 0;
        rusage usage{};
        if (wait4(keeper_, &status, 0, &usage) != keeper_) return end;
        keeper_ = -1;
        if (master_ >= 0) Drain(tail_);
        end.exited = true;
        if (WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
        // The keeper's usage holds the child's, which it waited for.
        end.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        return end;
    }
    const std::string& tail() const { return tail_; }

private:
    // The keeper: tells the parent the child's number, then each stop ('T') and going on
    // ('C'), and ends as the child ended.
    [[noreturn]] static void Keep(pid_t program, int news) {
        if (write(news, &program, sizeof program) != sizeof program) _exit(97);
        for (;;) {
            int status = 0;
            if (waitpid(program, &status, WUNTRACED | WCONTINUED) != program) {
                if (errno == EINTR) continue;
                _exit(97);
            }
            const char state = WIFSTOPPED(status) ? 'T' : WIFCONTINUED(status) ? 'C' : 0;
            if (state) {
                if (write(news, &state, 1) != 1) _exit(97);
                continue;
            }
            if (WIFEXITED(status)) _exit(WEXITSTATUS(status));
            const int number = WTERMSIG(status);
            std::signal(number, SIG_DFL);
            sigset_t set;
            sigemptyset(&set);
            sigaddset(&set, number);
            sigprocmask(SIG_UNBLOCK, &set, nullptr);
            kill(getpid(), number);
            _exit(96);
        }
    }

    // Reads what has come, waiting for it until the deadline; false when nothing more can come.
    bool ReadSome(std::string& into, std::chrono::steady_clock::time_point deadline) {
        pollfd fd{master_, POLLIN, 0};
        if (poll(&fd, 1, MillisecondsLeft(deadline)) <= 0) return false;
        const std::size_t had = into.size();
        Drain(into);
        return into.size() > had || !(fd.revents & (POLLHUP | POLLERR));
    }

    static bool Await(int fd, std::chrono::steady_clock::time_point deadline) {
        pollfd wait{fd, POLLIN, 0};
        return poll(&wait, 1, MillisecondsLeft(deadline)) > 0;
    }
    static bool Await(int fd) { return Await(fd, std::chrono::steady_clock::now() + kFailsafe); }

    // Stops at a read of 0 or less: either nothing is there for now, as master_ does not block, or
    // the other side of the terminal is closed.
    void Drain(std::string& into) {
        char buffer[4096];
        for (;;) {
            const ssize_t got = read(master_, buffer, sizeof buffer);
            if (got <= 0) return;
            into.append(buffer, static_cast<std::size_t>(got));
        }
    }

    static constexpr std::string_view kMarkText = "\x1b]mark\x07";
    static inline int gAckFd = -1;
    pid_t keeper_ = -1;
    pid_t program_ = -1;
    bool keeperGone_ = false;
    int master_ = -1;
    int acks_ = -1;
    int news_ = -1;
    std::string unread_;  // read past a mark
    std::string tail_;
};

// Makes output readable in failure messages: ESC, 4 and a carriage return become \e4\x0d. Bytes
// from 0x80 up pass unchanged, so UTF-8 text stays legible.
std::string Visible(const std::string& bytes) {
    std::string shown;
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0x1b) {
            shown += "\\e";
        } else if (byte < 0x20 || byte == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            shown += hex;
        } else {
            shown += c;
        }
    }
    return shown;
}

// Row and column count from 1, and text holds code page bytes, one for each cell. What would go
// past kColumns is dropped, not wrapped.
void Put(ui::Screen& screen, int row, int column, const std::string& text, int foreground, int background) {
    for (char c : text) {
        if (column > ui::kColumns) break;
        screen[row - 1][column - 1] = ui::Cell{static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(foreground),
                                               static_cast<std::uint8_t>(background), false};
        ++column;
    }
}

// A screen as the program draws it: menu bar, the framed list of rows 4-17 with its scroll
// track, the message panel and a field.
struct ProgramScreen {
    ui::Screen screen{};
    std::vector<std::string> entries;
    // The entry shown on row 4, counted from 1. ShowList reads 14 entries from there, so 27 is the
    // highest for 40 entries; up to 12 the position mark stays on the track of rows 5 to 16.
    int top = 1;

    ProgramScreen() {
        const char* const payees[] = {"Groceries", "Rent", "Electricity", "Salary", "Car insurance",
                                      "Telephone", "Dentist", "Books"};
        // Fixed formulas give entries that vary but are the same in every run. For i = 1: day 7 %
        // 28 + 1 = 8, CH, number 1013, Rent, 3919.31.
        for (int i = 1; i <= 40; ++i) {
            char line[80];
            std::snprintf(line, sizeof line, " %02d  %s  %-5d  %-30s %10d.%02d", (i * 7) % 28 + 1, i % 3 ? "CH" : "SV",
                          1000 + i * 13, payees[i % 8], (i * 7919) % 4000, (i * 31) % 100);
            entries.emplace_back(line);
        }
        for (auto& row : screen) row.fill(ui::Cell{' ', 1, 7, false});
        Put(screen, 1, 1, std::string(80, ' '), 15, 1);
        Put(screen, 1, 3, "Transactions  Reports  Budgets  Create  Utilities  Help  Quit", 15, 1);
        // Recolours the first letter of each menu word by reading it back from the row, so it has
        // to follow the Put above.
        for (int column : {3, 17, 26, 35, 43, 54, 60}) Put(screen, 1, column, std::string(1, screen[0][column - 1].ch), 14, 1);
        Put(screen, 2, 1, " M E R I D O L A  v1.02", 1, 7);
        Put(screen, 3, 1, "\xc9" + std::string(78, '\xcd') + "\xbb", 1, 7);
        for (int row = 4; row <= 17; ++row) Put(screen, row, 1, "\xba" + std::string(78, ' ') + "\xb1", 1, 7);
        Put(screen, 4, 80, "\x18", 7, 1);
        Put(screen, 17, 80, "\x19", 7, 1);
        Put(screen, 18, 1, "\xcc" + std::string(37, '\xcd') + "\xcb" + std::string(40, '\xcd') + "\xb9", 1, 7);
        for (int row = 19; row <= 24; ++row) Put(screen, row, 1, "\xba" + std::string(78, ' ') + "\xba", 1, 7);
        Put(screen, 20, 3, "Amount      : ", 1, 7);
        Put(screen, 20, 17, "          ", 7, 1);
        Put(screen, 25, 1, "\xc8\xcd DATA\\ " + std::string(71, '\xcd') + "\xbc", 7, 1);
        ShowList();
    }
    // Redraws the list for the current top. Entries are padded to 78 characters, so that nothing
    // of the entry shown there before is left.
    void ShowList() {
        for (int entry = top; entry < top + 14; ++entry) {
            std::string text = entries[static_cast<std::size_t>(entry - 1)];
            text.resize(78, ' ');
            Put(screen, 4 + entry - top, 2, text, 1, 7);
        }
        // The whole track is drawn before the mark, or the mark of the previous top would stay.
        for (int row = 5; row <= 16; ++row) Put(screen, row, 80, "\xb1", 1, 7);
        Put(screen, 4 + top, 80, "\xb0", 1, 7);
    }
};

// For xterm's private modes s saves, h sets and r restores. The save comes first, otherwise the
// values restored later would be the ones set here.
constexpr const char* kAltAsEscape = "\x1b[?1036;1039s\x1b[?1036h\x1b[?1039h";
constexpr const char* kAltAsBefore = "\x1b[?1036;1039r";

bool Has(const std::string& bytes, const std::string& part) { return bytes.find(part) != std::string::npos; }

// The backend with the program's screen shown, the cursor in the amount field.
struct ShownProgram {
    // The tests make this a local of the child's function, so that the backend is destroyed when
    // it returns; _exit would not do it.
    std::unique_ptr<ui::Backend> backend = ui::MakeTerminalBackend("/dev/null");
    ProgramScreen program;
    ui::Cursor cursor{20, 17, true};
    ShownProgram() { backend->Present(program.screen, cursor); }
};

TEST(TerminalBackend, SendsOnlyWhatChanged) {
    PtyChild child(
        [] {
            ShownProgram shown;
            PtyChild::Mark();
            // The blinking busy mark is drawn last, so the echo must turn the blink off.
            shown.program.screen[23][2] = ui::Cell{0x0f, 14, 1, true};
            shown.backend->Present(shown.program.screen, shown.cursor);
            PtyChild::Mark();
            for (char typed : {'4', '\x82'}) {
                shown.program.screen[19][shown.cursor.column - 1].ch = static_cast<std::uint8_t>(typed);
                ++shown.cursor.column;
                shown.backend->Present(shown.program.screen, shown.cursor);
                PtyChild::Mark();
            }
            ++shown.program.top;  // PgDn in the full list
            shown.program.ShowList();
            shown.backend->Present(shown.program.screen, shown.cursor);
            PtyChild::Mark();
            return 0;
        },
        "xterm-256color");
    EXPECT_TRUE(Has(child.UntilMark(), "M E R I D O L A"));
    child.UntilMark();
    for (const char* typed : {"4", "\u00e9"}) {
        const std::string echo = child.UntilMark();
        EXPECT_LE(echo.size(), 16u) << typed << ": " << Visible(echo);
        EXPECT_TRUE(Has(echo, typed)) << Visible(echo);
    }
    const std::string pageDown = child.UntilMark();
    EXPECT_LE(pageDown.size(), 200u) << Visible(pageDown);
    EXPECT_TRUE(Has(pageDown, "Books")) << "the entry that came into the list";
    EXPECT_EQ(child.Wait().exitCode, 0);
}

TEST(TerminalBackend, XtermsSendAltAsEscapeUntilTheTerminalIsGivenBack) {
    const std::pair<const char*, bool> terms[] = {
        {"xterm-256color", true}, {"xterm", true}, {"tmux-256color", true}, {"linux", false}, {"vt100", false}};
    for (const auto& [term, xterm] : terms) {
        SCOPED_TRACE(term);
        PtyChild child(
            [] {
                ShownProgram shown;
                PtyChild::Mark();
                shown.backend->Suspend();
                PtyChild::Mark();
                shown.backend->Resume();
                PtyChild::Mark();
                return 0;
            },
            term);
        const std::string start = child.UntilMark();
        const std::string suspended = child.UntilMark();
        const std::string resumed = child.UntilMark();
        const ChildEnd end = child.Wait();
        EXPECT_EQ(end.exitCode, 0);
        EXPECT_EQ(Has(start, kAltAsEscape), xterm) << Visible(start);
        EXPECT_EQ(Has(suspended, kAltAsBefore), xterm) << Visible(suspended);
        EXPECT_EQ(Has(resumed, kAltAsEscape), xterm) << Visible(resumed);
        EXPECT_TRUE(Has(resumed, "M E R I D O L A")) << "the screen is drawn again";
        EXPECT_EQ(Has(child.tail(), kAltAsBefore), xterm) << Visible(child.tail());
        EXPECT_FALSE(Has(suspended + child.tail(), kAltAsEscape));
    }
}

TEST(TerminalBackend, CtrlZGivesTheTerminalBackUntilTheProgramGoesOn) {
    PtyChild child(
        [] {
            ShownProgram shown;
            PtyChild::Mark();
            return shown.backend->Poll(ui::Backend::kUntilInput).key == "x" ? 0 : 3;
        },
        "xterm-256color");
    child.UntilMark();
    child.Signal(SIGTSTP);
    const std::string stopped = child.ReadUntil("\x1b[?1049l");
    EXPECT_TRUE(Has(stopped, kAltAsBefore)) << Visible(stopped);
    EXPECT_TRUE(child.UntilStopped()) << "the program stops itself";
    child.Signal(SIGCONT);
    const std::string continued = child.ReadUntil("M E R I D O L A");
    EXPECT_TRUE(Has(continued, kAltAsEscape)) << Visible(continued);
    EXPECT_TRUE(Has(continued, "M E R I D O L A")) << "the screen is drawn again";
    child.Type("x");
    EXPECT_EQ(child.Wait().exitCode, 0);
}

TEST(TerminalBackend, WaitingForAKeyStaysAsleepUntilItComes) {
    PtyChild child(
        [] {
            ShownProgram shown;
            PtyChild::Mark();
            return shown.backend->Poll(ui::Backend::kUntilInput).key == "\x82" ? 0 : 3;
        },
        "xterm-256color");
    child.UntilMark();
    // Counted from the mark's answer on: going into the wait is one wake-up, and one more is
    // spared; a wait that looked for the key on a timer would wake many times in a second,
    // however busy the machine.
    const long before = child.WakeUps();
    std::this_thread::sleep_for(1s);
    EXPECT_LE(child.WakeUps() - before, 2) << "wake-ups in a second of waiting";
    child.Type("\u00e9");  // comes as its code page byte
    EXPECT_EQ(child.Wait().exitCode, 0);
}

TEST(TerminalBackend, SignalsBreakEveryWait) {
    struct Case {
        int signal;
        bool sleeping;  // in Sleep (a pause) rather than waiting for a key
    };
    for (const Case c : {Case{SIGTERM, false}, Case{SIGINT, true}, Case{SIGHUP, false}}) {
        SCOPED_TRACE(strsignal(c.signal));
        PtyChild child(
            [sleeping = c.sleeping] {
                ShownProgram shown;
                PtyChild::Mark();
                if (sleeping) shown.backend->Sleep(5000);
                else shown.backend->Poll(ui::Backend::kUntilInput);
                return 3;
            },
            "xterm-256color");
        child.UntilMark();
        child.Signal(c.signal);  // at once: one that comes before the wait is held for it
        const ChildEnd end = child.Wait();
        EXPECT_EQ(end.signal, c.signal) << "ends as the signal would have";
        EXPECT_TRUE(Has(child.tail(), kAltAsBefore)) << "with the terminal given back";
    }

    // A resize is seen at once too: a smaller terminal shows the notice.
    PtyChild child(
        [] {
            ShownProgram shown;
            PtyChild::Mark();
            return shown.backend->Poll(ui::Backend::kUntilInput).key == "k" ? 0 : 3;
        },
        "xterm-256color");
    child.UntilMark();
    child.Resize(20, 60);
    child.Signal(SIGWINCH);
    EXPECT_TRUE(Has(child.ReadUntil("Please enlarge"), "Please enlarge"));
    child.Resize(25, 80);
    child.Signal(SIGWINCH);
    EXPECT_TRUE(Has(child.ReadUntil("M E R I D O L A"), "M E R I D O L A"));
    child.Type("k");
    EXPECT_EQ(child.Wait().exitCode, 0);
}

TEST(TerminalBackend, PauseKeepsItsDeadline) {
    PtyChild child(
        [] {
            ShownProgram shown;
            PtyChild::Mark();
            const auto start = std::chrono::steady_clock::now();
            shown.backend->Sleep(300);
            return std::chrono::steady_clock::now() - start >= 300ms ? 0 : 3;
        },
        "xterm-256color");
    // Resizes break the pause's wait (the first is held for it); it sleeps on to its deadline.
    child.UntilMark();
    for (int i = 0; i < 3; ++i) child.Signal(SIGWINCH);
    EXPECT_EQ(child.Wait().exitCode, 0);
}

TEST(TerminalBackend, EndOfInputEndsTheProgramWithOneAtOnce) {
    for (const auto input : {PtyChild::Input::Terminal, PtyChild::Input::ClosedPipe}) {
        const bool terminal = input == PtyChild::Input::Terminal;
        SCOPED_TRACE(terminal ? "the terminal is closed" : "input from a pipe at its end");
        PtyChild child(
            [] {
                ShownProgram shown;
                PtyChild::Mark();
                shown.backend->Poll(ui::Backend::kUntilInput);
                return 3;
            },
            "xterm-256color", input);
        child.UntilMark();
        if (terminal) child.CloseTerminal();
        const ChildEnd end = child.Wait();
        ASSERT_TRUE(end.exited) << "still running";
        EXPECT_EQ(end.exitCode, 1);
        EXPECT_LT(end.cpuSeconds, 0.3);
        if (!terminal) {
            EXPECT_TRUE(Has(child.tail(), kAltAsBefore)) << "the terminal is given back";
        }
    }
}

// In the child, before the backend starts: the terminal's size.
void SetTerminalSize(int rows, int columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ioctl(STDOUT_FILENO, TIOCSWINSZ, &size);
}

// Presses until an x, told as their screen rows ("2,25,"); a mark after each.
std::string PressedRows(ui::Backend& backend) {
    std::string rows;
    for (;;) {
        const ui::InputEvent event = backend.Poll(ui::Backend::kUntilInput);
        if (event.press) {
            rows += std::to_string(event.press->y / 8 + 1) + ",";
            PtyChild::Mark();
        } else if (event.key == "x") {
            return rows;
        }
    }
}

// A press and release of the left button on terminal cell (row, column), the SGR way.
std::string Click(int row, int column) {
    const std::string at = std::to_string(column) + ";" + std::to_string(row);
    return "\x1b[<0;" + at + "M\x1b[<0;" + at + "m";
}

TEST(TerminalBackend, TwentyFourRowsShowAllButTheFrameTopAndGrowWhenTheTerminalLets) {
    PtyChild child(
        [] {
            SetTerminalSize(24, 80);
            ShownProgram shown;
            PtyChild::Mark();
            shown.backend->Present(shown.program.screen, ui::Cursor{3, 5, true});  // in the row left out
            PtyChild::Mark();
            const std::string rows = PressedRows(*shown.backend);
            if (rows == "2,25,3,") return 0;
            std::fprintf(stderr, "presses on rows %s\n", rows.c_str());
            return 3;
        },
        "xterm-256color");
    const std::string start = child.UntilMark();
    EXPECT_TRUE(Has(start, "\x1b[8;25;80t")) << "asks for the 25th row: " << Visible(start);
    EXPECT_TRUE(Has(start, "M E R I D O L A")) << "the title is kept";
    EXPECT_FALSE(Has(start, "\u2554")) << "the frame's top line is left out";
    EXPECT_TRUE(Has(start, "\x1b[19;17H")) << "the cursor in the amount field, a row up: " << Visible(start);
    const std::string leftOut = child.UntilMark();
    EXPECT_TRUE(Has(leftOut, "\x1b[?25l")) << "a cursor in the row left out is hidden: " << Visible(leftOut);
    // Presses on terminal rows 2 and 24 are on the title row and the bottom row of the screen.
    for (int row : {2, 24}) {
        child.Type(Click(row, 10));
        child.UntilMark();
    }

    // The terminal grows: the whole screen is drawn again, on 25 rows.
    child.Resize(25, 80);
    child.Signal(SIGWINCH);
    const std::string grown = child.ReadUntil("\x1b[3;5H");  // the cursor, shown in its row now
    EXPECT_TRUE(Has(grown, "\x1b[H\x1b[2J")) << Visible(grown);
    EXPECT_TRUE(Has(grown, "\u2554")) << "the frame's top line";
    child.Type(Click(3, 10));
    child.UntilMark();
    child.Type("x");
    EXPECT_EQ(child.Wait().exitCode, 0);
    EXPECT_TRUE(Has(child.tail(), "\x1b[8;24;80t")) << "the row goes back at the end: " << Visible(child.tail());
}

TEST(TerminalBackend, TheRowIsAskedOnlyOfTerminalsThatMayGrowAndGivenBackOnlyWhenItCame) {
    struct Case {
        const char* what;
        const char* term;
        int rows;
        int resizedTo;  // rows (of 100 columns unless 25), 0 for no resize
        bool asked;
        bool givenBack;
    };
    const Case cases[] = {
        {"an xterm that ignores the request", "xterm-256color", 24, 0, true, false},
        {"an xterm the user resizes first", "xterm-256color", 24, 30, true, false},
        {"tmux, which keeps its panes' sizes", "tmux-256color", 24, 0, false, false},
        {"the Linux console", "linux", 24, 0, false, false},
        {"a terminal of 25 rows", "xterm-256color", 25, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PtyChild child(
            [rows = c.rows] {
                SetTerminalSize(rows, 80);
                ShownProgram shown;
                PtyChild::Mark();
                return shown.backend->Poll(ui::Backend::kUntilInput).key == "x" ? 0 : 3;
            },
            c.term);
        const std::string start = child.UntilMark();
        EXPECT_EQ(Has(start, "\x1b[8;25;80t"), c.asked) << Visible(start);
        if (c.resizedTo != 0) {
            child.Resize(c.resizedTo, 100);
            child.Signal(SIGWINCH);
            child.ReadUntil("\u2554");
        }
        child.Type("x");
        EXPECT_EQ(child.Wait().exitCode, 0);
        EXPECT_EQ(Has(child.tail(), "\x1b[8;24;"), c.givenBack) << Visible(child.tail());
    }
}

TEST(TerminalBackend, BelowTwentyFourRowsTheNoticeSaysTheSize) {
    PtyChild child(
        [] {
            SetTerminalSize(24, 80);
            ShownProgram shown;
            PtyChild::Mark();
            return shown.backend->Poll(ui::Backend::kUntilInput).key == "k" ? 0 : 3;
        },
        "tmux-256color");
    child.UntilMark();
    child.Resize(23, 80);
    child.Signal(SIGWINCH);
    const std::string notice = "Please enlarge the terminal to 80 x 25 (now 80 x 23)";
    EXPECT_TRUE(Has(child.ReadUntil(notice), notice));
    child.Type("x");  // not taken while the notice is shown
    child.Resize(24, 80);
    child.Signal(SIGWINCH);
    EXPECT_TRUE(Has(child.ReadUntil("M E R I D O L A"), "M E R I D O L A"));
    child.Type("k");
    EXPECT_EQ(child.Wait().exitCode, 0);
}

}  // namespace
