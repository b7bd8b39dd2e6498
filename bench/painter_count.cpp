// For counting instructions under callgrind: meridola's own main loop on the real terminal
// backend, in a pseudo-terminal, with the keys typed into the terminal one at a time. One key
// of the flow is counted, from the moment the program waits for it until the program waits
// again with the screen painted and written to the terminal.
//   valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file=OUT.%p
//            painter_count FOLDER FLOW [--trace]
// FLOW: balances, networth, income, taxes, list, pgdn, menu, startup. The books of the
// benchmark are written into FOLDER first. The typing side never switches the collection on,
// so its file of counts holds 0; the program's file holds the key.
// The startup flow counts the program's start instead: from where meridola's main begins (the
// configuration read, the terminal set up) through the welcome, the date typed and F9, the
// books taken and their due bills listed, until the main loop first waits for a key; the
// waits are left out. The program is a fork of the typing side, so the dynamic loader's work
// before main is not in it.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/year_books.h"
#include "shell/main_loop.h"
#include "store/config_files.h"
#include "store/program_home.h"
#include "ui/backend.h"
#include "ui/dos_error.h"
#include "ui/terminal_backend.h"
#include "ui/toolkit.h"

namespace {

constexpr std::size_t kScreenBytes = ui::kRows * ui::kColumns;
// Written to the terminal at each wait, after all the program wrote there for the key before.
constexpr std::string_view kMark = "\x1b]wait\x07";
// Under callgrind a statement takes seconds; a wait this long means the flow is lost.
constexpr auto kFailsafe = std::chrono::seconds(300);

// The terminal backend as the program uses it, telling the typing side each time the program
// waits for a key (with the screen it shows) and switching the count on for the key it is told to.
class CountingBackend final : public ui::Backend {
public:
    CountingBackend(std::unique_ptr<ui::Backend> inner, int ready, int go, bool counting)
        : inner_(std::move(inner)), ready_(ready), go_(go), counting_(counting) {}

    void Present(const ui::Screen& screen, const ui::Cursor& cursor) override {
        shown_ = screen;
        inner_->Present(screen, cursor);
    }
    ui::InputEvent Poll(int milliseconds) override {
        if (milliseconds != kUntilInput) return inner_->Poll(milliseconds);
        if (counting_) {
            CALLGRIND_TOGGLE_COLLECT;
            counting_ = false;
        }
        std::array<char, kScreenBytes> text{};
        for (std::size_t i = 0; i < kScreenBytes; ++i)
            text[i] = static_cast<char>(shown_[i / ui::kColumns][i % ui::kColumns].ch);
        char order = 0;
        if (::write(STDOUT_FILENO, kMark.data(), kMark.size()) != static_cast<ssize_t>(kMark.size()) ||
            ::write(ready_, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
            ::read(go_, &order, 1) != 1)
            std::_Exit(97);
        if (order == 'c') {
            counting_ = true;
            CALLGRIND_TOGGLE_COLLECT;
        }
        return inner_->Poll(milliseconds);
    }
    bool MouseReset() override { return inner_->MouseReset(); }
    void Tone(int hertz, double ticks) override { inner_->Tone(hertz, ticks); }
    void Sleep(int milliseconds) override { inner_->Sleep(milliseconds); }
    std::chrono::year_month_day HostDate() override { return inner_->HostDate(); }
    double SecondsSinceMidnight() override { return inner_->SecondsSinceMidnight(); }
    void PrinterWrite(std::string_view bytes) override { inner_->PrinterWrite(bytes); }
    void Suspend() override { inner_->Suspend(); }
    void Resume() override { inner_->Resume(); }

private:
    std::unique_ptr<ui::Backend> inner_;
    int ready_, go_;
    bool counting_;
    ui::Screen shown_{};
};

// One key of a flow: what the screen must show when the program waits for it (empty: anything).
struct Step {
    std::string expect;
    std::string key;
    bool counted = false;
};

const std::string kDown = "\x1b[B";
const std::string kEnter = "\r";
const std::string kPageDown = "\x1b[6~";
const std::string kF9 = "\x1b[20~";

// The start (the welcome, the date 12-15-2026, F9), the flow's keys (one of them counted), a
// look at the screen they leave, and the quit.
std::optional<std::vector<Step>> Flow(const std::string& name) {
    const bool startup = name == "startup";
    std::vector<Step> steps = {{"Press 'Esc' to erase this menu.", "\x1b", startup}};
    for (const char* digit : {"1", "2", "1", "5", "2", "0", "2", "6"}) steps.push_back({"", digit, startup});
    steps.push_back({"12-15-2026", kF9, startup});
    // The Reports menu, and Down to its line `line`.
    auto reportsLine = [&](int line) {
        steps.push_back({"", "\x1br"});
        for (int i = 1; i < line; ++i) steps.push_back({"Loan Amortization", kDown});
    };
    struct Report {
        const char* name;
        int line;
        const char* shows;
    };
    constexpr Report kReports[] = {{"list", 1, "Item 12-13 "},
                                   {"income", 2, "Income and Expenses"},
                                   {"networth", 3, "Personal Net Worth"},
                                   {"balances", 4, "Account Name "},
                                   {"taxes", 5, "\xc4\xc4\xc4\xc4 January \xc4\xc4\xc4\xc4"}};
    std::string shows;
    for (const Report& report : kReports) {
        if (name != report.name) continue;
        reportsLine(report.line);
        steps.push_back({"Loan Amortization", kEnter, true});
        shows = report.shows;
    }
    if (name == "pgdn") {
        reportsLine(1);
        steps.push_back({"Loan Amortization", kEnter});
        steps.push_back({"Item 12-0 ", kPageDown, true});
        shows = "Item 12-14 ";
    } else if (startup) {
        steps.push_back({"12-15-26", "\x1br"});  // the main loop took it: the start is over
        shows = "Loan Amortization";
    } else if (name == "menu") {
        steps.push_back({"", "\x1br"});
        steps.push_back({"Loan Amortization", kDown, true});
        shows = "Loan Amortization";
    }
    if (shows.empty()) return std::nullopt;
    steps.push_back({shows, "\x1b"});  // closes the menu; nothing else
    steps.push_back({"", "\x1bq"});
    steps.push_back({"Do you really want to QUIT?", kF9});
    return steps;
}

std::string Rows(const std::string& screen) {
    std::string rows;
    for (std::size_t at = 0; at < screen.size(); at += ui::kColumns) {
        rows.append(screen, at, ui::kColumns);
        rows += '\n';
    }
    return rows;
}

[[noreturn]] void RunProgram(const std::filesystem::path& folder, int ready, int go, bool countStart) {
    if (countStart) CALLGRIND_TOGGLE_COLLECT;
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("MERIDOLA_HOME");
    int code = 0;
    try {
        std::filesystem::current_path(folder);
        store::EnterProgramDirectory();
        store::ReadDataDirectoryList();
        store::ReadColourFile();
        ui::Toolkit toolkit(
            std::make_unique<CountingBackend>(ui::MakeTerminalBackend(folder / "LPT1.PRN"), ready, go, countStart));
        code = shell::RunMeridola(toolkit);
    } catch (const ui::EndProgram& end) {
        code = end.exitCode;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "painter_count: %s\n", error.what());
        code = 1;
    }
    std::fflush(nullptr);
    std::_Exit(code);
}

// Reads what the terminal is sent until the program waits for a key again: the screen it
// shows then, and the bytes the terminal got before.
bool AwaitScreen(int master, int ready, std::string& screen, std::string& sent) {
    screen.clear();
    const auto deadline = std::chrono::steady_clock::now() + kFailsafe;
    std::size_t mark;
    while (screen.size() < kScreenBytes || (mark = sent.find(kMark)) == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd fds[2] = {{master, POLLIN, 0}, {ready, POLLIN, 0}};
        if (::poll(fds, 2, static_cast<int>(left.count())) <= 0) return false;
        char buffer[8192];
        if (fds[0].revents & POLLIN) {
            const ssize_t got = ::read(master, buffer, sizeof buffer);
            if (got > 0) sent.append(buffer, static_cast<std::size_t>(got));
        }
        if (screen.size() < kScreenBytes && (fds[1].revents & (POLLIN | POLLHUP))) {
            const ssize_t got = ::read(ready, buffer, kScreenBytes - screen.size());
            if (got <= 0) return false;
            screen.append(buffer, static_cast<std::size_t>(got));
        }
    }
    sent.erase(mark);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: painter_count FOLDER FLOW [--trace]\n");
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::absolute(argv[1]);
    const std::optional<std::vector<Step>> steps = Flow(argv[2]);
    if (!steps) {
        std::fprintf(stderr, "painter_count: no flow \"%s\"\n", argv[2]);
        return 2;
    }
    const bool trace = argc > 3 && std::string(argv[3]) == "--trace";
    std::filesystem::create_directories(folder);
    bench::WriteBooks(folder, bench::TransactionsPerMonth());
    std::ofstream(folder / "DFILE.DAT", std::ios::binary) << "\"DATA\\\"\r\n";
    std::ofstream(folder / "MXSCRN.DAT", std::ios::binary) << "0,1,14,15\r\n";

    int ready[2], go[2];
    if (::pipe(ready) != 0 || ::pipe(go) != 0) return 1;
    winsize size{};
    size.ws_row = ui::kRows;
    size.ws_col = ui::kColumns;
    int master = -1;
    std::fflush(nullptr);
    const pid_t program = ::forkpty(&master, nullptr, nullptr, &size);
    if (program < 0) return 1;
    if (program == 0) {
        ::close(ready[0]);
        ::close(go[1]);
        RunProgram(folder, ready[1], go[0], std::string(argv[2]) == "startup");
    }
    ::close(ready[1]);
    ::close(go[0]);
    fcntl(master, F_SETFL, O_NONBLOCK);

    int status = 1;
    std::string screen, sent;
    // The key before was a counted one (for the start, the program's start before the first wait).
    bool counted = std::string(argv[2]) == "startup";
    std::optional<std::size_t> countedBytes;
    for (const Step& step : *steps) {
        sent.clear();
        if (!AwaitScreen(master, ready[0], screen, sent)) {
            std::fprintf(stderr, "painter_count: the program did not wait for a key\n");
            break;
        }
        if (trace) std::fprintf(stderr, "%s\n", Rows(screen).c_str());
        if (counted) countedBytes = countedBytes.value_or(0) + sent.size();
        counted = step.counted;
        if (screen.find(step.expect) == std::string::npos) {
            std::fprintf(stderr, "painter_count: the screen does not show \"%s\":\n%s", step.expect.c_str(),
                         Rows(screen).c_str());
            break;
        }
        const char order = step.counted ? 'c' : 'n';
        if (::write(go[1], &order, 1) != 1 ||
            ::write(master, step.key.data(), step.key.size()) != static_cast<ssize_t>(step.key.size()))
            break;
        if (&step == &steps->back()) status = 0;
    }
    if (countedBytes) std::printf("%zu bytes to the terminal\n", *countedBytes);
    ::close(go[1]);
    // The program ends (and callgrind writes its counts) while its output is read.
    const auto deadline = std::chrono::steady_clock::now() + kFailsafe;
    for (;;) {
        char buffer[8192];
        pollfd fd{master, POLLIN, 0};
        if (::poll(&fd, 1, 1000) > 0 && ::read(master, buffer, sizeof buffer) <= 0) break;
        if (std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "painter_count: the program did not end\n");
            ::kill(program, SIGKILL);
            break;
        }
    }
    int programStatus = 0;
    if (::waitpid(program, &programStatus, 0) != program || !WIFEXITED(programStatus) ||
        WEXITSTATUS(programStatus) != 0)
        status = 1;
    return status;
}
