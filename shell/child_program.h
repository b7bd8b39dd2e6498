// Running another program in the foreground, without a shell, and waiting for it to end.
#pragma once

#include <filesystem>
#include <string>

namespace shell {

struct ProgramRun {
    int startError = 0;  // errno when the program could not be started
    int exitCode = 0;    // when it ended by itself
    int endSignal = 0;   // when a signal ended it
    std::string output;  // what it wrote on stdout and stderr: the last kKeptOutput bytes
    static constexpr std::size_t kKeptOutput = 4096;

    bool Succeeded() const { return startError == 0 && exitCode == 0 && endSignal == 0; }
};

// Starts `program` with no arguments, in the working directory, its stdout and stderr
// into a pipe read here, and waits until it ends. Meanwhile Ctrl-C and Ctrl-\ from the
// terminal reach only the program, as they would under a shell, and a Ctrl-Z that stops
// it stops this process too until both are continued.
ProgramRun RunAndWait(const std::filesystem::path& program);

}  // namespace shell
