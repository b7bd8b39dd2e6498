/*
 * Feeds a PDF to a child lp process through a file in memory and gathers what it says through a
 * pipe. FindLp turns a search path into the program path that SendToLp takes. The input is filled
 * completely before the child starts, so afterwards only the output pipe has to be watched. When
 * the pipe closes or the time runs out, the child is reaped, and its exit status and first line of
 * text decide between a returned string and an exception.
 */
#include "ui/printer/lp_command.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <vector>

#include "ui/printer_failure.h"
#include "ui/spawn_setup.h"

extern char** environ;

namespace ui {

namespace {

// The timeout message in SendToLp spells this number out, so both must change together.
constexpr auto kPatience = std::chrono::seconds(30);
// Tested before a block is appended, so the text can reach 4095 + 4096 = 8191 bytes.
constexpr std::size_t kKeptOutput = 4096;
constexpr const char* kDefaultSearchPath = "/usr/local/bin:/usr/bin:/bin";

// Sole owner of a descriptor, with -1 for none. A move leaves -1 behind, so the number is closed
// once.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { Reset(); }
    Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    void Reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// The PDF as a file in memory, read from its start: lp's standard input.
Descriptor InputOf(std::string_view pdf) {
    Descriptor input(::memfd_create("meridola-print", MFD_CLOEXEC));
    if (input.get() < 0) throw PrinterFailureOf(errno, "lp's input");
    // A write may take fewer bytes than offered, so the rest is offered again until none is left.
    for (std::string_view rest = pdf; !rest.empty();) {
        const ssize_t written = ::write(input.get(), rest.data(), rest.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            throw PrinterFailureOf(errno, "lp's input");
        }
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    // The child shares this file offset. Left at the end, it would give lp an empty input.
    if (::lseek(input.get(), 0, SEEK_SET) != 0) throw PrinterFailureOf(errno, "lp's input");
    return input;
}

// Reads lp's words until it closes its end or the time is up: false when the time ran out.
bool ReadUntilClosed(int fd, std::string& output, std::chrono::steady_clock::time_point deadline) {
    std::array<char, 4096> buffer;
    for (;;) {
        // Worked out anew each round, so interruptions and output that trickles in do not stretch
        // the deadline. Less than a millisecond rounds down to 0 and counts as run out.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd watch{fd, POLLIN, 0};
        const int ready = ::poll(&watch, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno != EINTR) return true;
        // Nothing to read yet: the next round checks the deadline.
        if (ready <= 0) continue;
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return true;
        // Beyond the limit the bytes are still read but dropped, since lp would block on a full
        // pipe.
        if (output.size() < kKeptOutput) output.append(buffer.data(), static_cast<std::size_t>(got));
    }
}

// The first line that says something, without blanks at its ends.
std::string FirstLine(const std::string& output) {
    std::size_t at = 0;
    while (at < output.size()) {
        std::size_t end = output.find('\n', at);
        if (end == std::string::npos) end = output.size();
        std::string line = output.substr(at, end - at);
        const auto first = line.find_first_not_of(" \t\r");
        // For "\n  no such queue \r\n" the empty first line is passed over and "no such queue" is
        // returned.
        if (first != std::string::npos) return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
        at = end + 1;
    }
    return {};
}

}  // namespace

std::filesystem::path FindLp(std::string_view searchPath) {
    if (searchPath.empty()) searchPath = kDefaultSearchPath;
    // The <= gives a trailing colon its empty entry: after "/bin:" (5 characters) a round with at
    // = 5 still runs.
    for (std::size_t at = 0; at <= searchPath.size();) {
        std::size_t end = searchPath.find(':', at);
        if (end == std::string_view::npos) end = searchPath.size();
        const std::string folder(searchPath.substr(at, end - at));
        // An empty entry means the current directory, as is usual for PATH.
        const std::filesystem::path lp = std::filesystem::path(folder.empty() ? "." : folder) / "lp";
        struct stat about {};
        // A directory called lp, or a file that may not be executed, does not end the search.
        if (::stat(lp.c_str(), &about) == 0 && S_ISREG(about.st_mode) && ::access(lp.c_str(), X_OK) == 0) return lp;
        at = end + 1;
    }
    throw PrinterFailure("lp not found: install CUPS's client (cups-client)");
}

std::string SendToLp(const std::filesystem::path& lp, const std::string& queue, const std::string& title,
                     std::string_view pdf) {
    const Descriptor input = InputOf(pdf);
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) throw PrinterFailureOf(errno, "lp's output");
    const Descriptor reading(ends[0]);
    Descriptor writing(ends[1]);

    std::vector<std::string> words = {"lp"};
    if (!queue.empty()) words.insert(words.end(), {"-d", queue});
    words.insert(words.end(), {"-t", title});
    std::vector<char*> arguments;
    // The pointers lead into the strings of words, which must not change or move until the spawn
    // is done.
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    pid_t child = 0;
    {
        // lp starts with the PDF in, its words into the pipe, the signals' default actions.
        sigset_t defaults;
        sigemptyset(&defaults);
        for (const int signal : {SIGPIPE, SIGINT, SIGQUIT, SIGTSTP, SIGHUP, SIGTERM}) sigaddset(&defaults, signal);
        const SpawnSetup setup(input.get(), writing.get(), defaults);
        // posix_spawn returns its error number instead of setting errno.
        const int error = ::posix_spawn(&child, lp.c_str(), setup.actions(), setup.attributes(), arguments.data(), environ);
        writing.Reset();  // the pipe ends when lp's copies close
        if (error != 0) throw PrinterFailureOf(error, "cannot start " + lp.string());
    }

    std::string output;
    const bool answered = ReadUntilClosed(reading.get(), output, std::chrono::steady_clock::now() + kPatience);
    // Killed first, because the waitpid below would otherwise last as long as lp does.
    if (!answered) ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!answered) throw PrinterFailure("lp did not answer in 30 seconds");
    const std::string said = FirstLine(output);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return said;
    // On failure lp's own words come before the signal or exit code, which say less to the user.
    if (!said.empty()) throw PrinterFailure(said);
    if (WIFSIGNALED(status)) throw PrinterFailure("lp was ended by signal " + std::to_string(WTERMSIG(status)));
    throw PrinterFailure("lp failed with exit code " + std::to_string(WEXITSTATUS(status)));
}

}  // namespace ui
