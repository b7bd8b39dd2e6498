#include "shell/child_program.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "store/host_files.h"
#include "ui/spawn_setup.h"

extern char** environ;

namespace shell {

namespace {

// How often a program that writes nothing is looked at, to see whether it was stopped.
constexpr int kCheckMilliseconds = 500;
constexpr std::array<int, 3> kTerminalSignals = {SIGINT, SIGQUIT, SIGTSTP};

// While the program runs, the terminal's signals are its own: ignored here, as a shell
// does while it waits, and given back after. The program gets their default actions,
// except those this process was started with ignored.
class TerminalSignalsIgnored {
public:
    TerminalSignalsIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigemptyset(&forProgram_);
        for (std::size_t i = 0; i < kTerminalSignals.size(); ++i) {
            sigaction(kTerminalSignals[i], &ignore, &previous_[i]);
            if (previous_[i].sa_handler != SIG_IGN) sigaddset(&forProgram_, kTerminalSignals[i]);
        }
    }
    ~TerminalSignalsIgnored() {
        for (std::size_t i = 0; i < kTerminalSignals.size(); ++i) sigaction(kTerminalSignals[i], &previous_[i], nullptr);
    }
    TerminalSignalsIgnored(const TerminalSignalsIgnored&) = delete;
    TerminalSignalsIgnored& operator=(const TerminalSignalsIgnored&) = delete;

    const sigset_t& forProgram() const { return forProgram_; }

private:
    std::array<struct sigaction, kTerminalSignals.size()> previous_{};
    sigset_t forProgram_{};
};

// Reads what the pipe holds into `output`, which keeps only its last bytes; false at its end.
bool TakeOutput(int fd, std::string& output) {
    std::array<char, 4096> buffer;
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0) return errno == EINTR;
    if (got == 0) return false;
    output.append(buffer.data(), static_cast<std::size_t>(got));
    if (output.size() > ProgramRun::kKeptOutput) output.erase(0, output.size() - ProgramRun::kKeptOutput);
    return true;
}

// The program was stopped from the terminal (Ctrl-Z): this process stops with it, so that
// the shell sees the whole job stopped; once continued, so is the program.
void StopAlong(pid_t program) {
    ::raise(SIGSTOP);
    ::kill(program, SIGCONT);
}

}  // namespace

ProgramRun RunAndWait(const std::filesystem::path& program) {
    ProgramRun run;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        run.startError = errno;
        return run;
    }
    store::HostFile reading(ends[0]);
    store::HostFile writing(ends[1]);
    TerminalSignalsIgnored ignored;

    pid_t child = 0;
    {
        ui::SpawnSetup setup(-1, writing.get(), ignored.forProgram());
        std::string name = program.string();
        char* arguments[] = {name.data(), nullptr};
        const int error = ::posix_spawn(&child, name.c_str(), setup.actions(), setup.attributes(), arguments, environ);
        writing.Reset();  // the pipe ends when the program's copies close
        if (error != 0) {
            run.startError = error;
            return run;
        }
    }

    int status = 0;
    bool outputOpen = true;
    for (;;) {
        if (outputOpen) {
            pollfd watch{reading.get(), POLLIN, 0};
            if (::poll(&watch, 1, kCheckMilliseconds) > 0) outputOpen = TakeOutput(reading.get(), run.output);
        }
        const pid_t got = ::waitpid(child, &status, WUNTRACED | (outputOpen ? WNOHANG : 0));
        if (got == child) {
            if (!WIFSTOPPED(status)) break;
            if (WSTOPSIG(status) == SIGTSTP) StopAlong(child);
            continue;
        }
        if (got < 0 && errno != EINTR) {
            status = 0;  // reaped elsewhere: how it ended is not known
            break;
        }
    }
    // What it wrote last; a process it left behind may keep the pipe open, so nothing more is waited for.
    if (outputOpen && ::fcntl(reading.get(), F_SETFL, O_NONBLOCK) == 0)
        while (TakeOutput(reading.get(), run.output)) {
        }

    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status)) run.endSignal = WTERMSIG(status);
    return run;
}

}  // namespace shell
