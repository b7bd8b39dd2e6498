/*
 * Checks how the bar graph command runs an outside graph program: when it starts one, how the
 * terminal changes hands and what is shown afterwards. Small shell scripts written into the
 * session's directory take the program's place. The tests queue keys with Keys or Type and checks
 * with Then, and BarGraphs plays that queue while it waits for input, so the queue must be
 * complete before the call. Results are then read from the screen, the recorder's events and files
 * the scripts wrote.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/entry_points.h"
#include "common/menu_bar.h"
#include "common/program_state.h"
#include "shell/run_graph_program.h"
#include "tests/harness/script_session.h"
#include "ui/script_backend.h"

namespace {

using testing_support::ScriptSession;
namespace fs = std::filesystem;

// The script backend, noting when the terminal is handed over and taken back, and
// whether the graph program had finished by then.
class HandoverRecorder : public ui::ScriptBackend {
public:
    // The wording depends on whether the marker file exists at the moment of the call, so the
    // order of events can be read from the strings alone. A script that never writes the marker
    // gives "resume too early" even when it was waited for.
    void Suspend() override { events.push_back(fs::exists(finished) ? "suspend after" : "suspend"); }
    void Resume() override { events.push_back(fs::exists(finished) ? "resume after it ended" : "resume too early"); }
    fs::path finished;
    std::vector<std::string> events;
};

class RunGraphProgramTest : public ::testing::Test {
protected:
    RunGraphProgramTest() : toolkit(MakeBackend()), state(toolkit) {
        state.dataDirectory = "DATA\\";
        common::SetViewMonth(state, 12);
        recorder->finished = session.directory() / "finished";
    }
    // Runs while toolkit is being initialized. Ownership goes out with the return value; recorder
    // stays behind as a plain pointer for the tests to look through.
    std::unique_ptr<ui::Backend> MakeBackend() {
        auto backend = std::make_unique<HandoverRecorder>();
        recorder = backend.get();
        return backend;
    }
    // A stand-in for orvex: a shell script in the program directory.
    std::string StandIn(const std::string& body, const char* name = "orvex") {
        // A distinct name is needed when several scripts must exist at once, because the same name
        // overwrites the earlier script.
        const fs::path path = session.directory() / name;
        session.WriteFile(name, "#!/bin/sh\n" + body + "\n");
        ::chmod(path.c_str(), 0755);
        return path.string();
    }
    std::string Text(int row, int column, int length) const { return toolkit.console.TextAt(row, column, length); }
    ui::ScriptBackend& script() { return *recorder; }

    ScriptSession session;
    // Must stay declared before toolkit: MakeBackend sets it during toolkit's initialization, and
    // a later declaration would let the nullptr initializer wipe the pointer out.
    HandoverRecorder* recorder = nullptr;
    ui::Toolkit toolkit;
    common::ProgramState state;
};

TEST_F(RunGraphProgramTest, EscStartsNothing) {
    state.graphProgram = StandIn("touch '" + recorder->finished.string() + "'");
    // Starts as something other than Nothing, so the check after the call shows that BarGraphs
    // reset it.
    state.screenKind = common::ScreenKind::NetWorth;
    // Queued ahead of the first key, so it sees the question before anything is answered. Enter
    // comes before Esc to show that Enter does not count as the F9 confirmation.
    script().Then([&] {
        EXPECT_EQ(Text(19, 2, 22), "Run the ORVEX Program?");
        EXPECT_EQ(Text(24, 28, 6), "F9:YES");
    });
    script().Keys({"Enter", "Esc"});
    common::BarGraphs(state);
    EXPECT_FALSE(fs::exists(recorder->finished));
    EXPECT_TRUE(recorder->events.empty());
    EXPECT_EQ(state.screenKind, common::ScreenKind::Nothing);
    EXPECT_EQ(Text(19, 2, 22), std::string(22, ' '));
    EXPECT_TRUE(script().QueueEmpty());
}

TEST_F(RunGraphProgramTest, TheProgramRunsWithoutArgumentsInTheWorkingDirectoryWithTheTerminalHandedOver) {
    // The sleep makes a launcher that does not wait resume before the marker exists. The script
    // writes its argument count and physical working directory, so "0 " followed by the path means
    // no arguments.
    state.graphProgram = StandIn("sleep 0.2; echo \"$# $(pwd -P)\" > '" + recorder->finished.string() + "'");
    state.screenKind = common::ScreenKind::TransactionList;
    toolkit.list.Line(1) = "a listed line";
    toolkit.list.count = 1;
    toolkit.console.PrintAt(4, 2, "a listed line");
    toolkit.console.PrintAt(21, 41, "leftover");
    // Blanks the menu bar, so finding "Transactions" there later proves it was drawn again rather
    // than left over.
    toolkit.console.PrintAt(1, 1, std::string(80, ' '));
    script().Keys({"F9"});
    common::BarGraphs(state);

    EXPECT_EQ(recorder->events, (std::vector<std::string>{"suspend", "resume after it ended"}));
    EXPECT_EQ(session.ReadFile("finished"), "0 " + fs::current_path().string() + "\n");
    EXPECT_EQ(state.screenKind, common::ScreenKind::Nothing);
    EXPECT_EQ(toolkit.list.count, 0);
    EXPECT_EQ(Text(4, 2, 13), std::string(13, ' '));
    EXPECT_EQ(Text(21, 41, 8), std::string(8, ' '));
    EXPECT_EQ(Text(1, 3, 12), "Transactions");
    EXPECT_EQ(Text(19, 2, 37), std::string(37, ' ')) << "nothing to tell";
    EXPECT_TRUE(script().QueueEmpty()) << "no key waited for";
}

TEST_F(RunGraphProgramTest, WhyItCouldNotRunIsShownUntilAKey) {
    const std::string missing = (session.directory() / "no-such-orvex").string();
    struct Case {
        std::string program;
        std::vector<std::string> rows;  // from row 19
    };
    // Messages wrap at words within 37 columns: "Sorry. Graphics not available. Can't" takes 36,
    // and " run" would make it 40, so "run ORVEX." moves to the next row. The missing path is
    // expected cut at 37 characters instead. Error output is shown like ordinary output, and a
    // closing empty row checks that nothing follows.
    const Case cases[] = {
        {StandIn("echo \"Sorry. Graphics not available. Can't run ORVEX.\"; exit 1", "sorry"),
         {"ORVEX ended with exit code 1", "Sorry. Graphics not available. Can't", "run ORVEX.", ""}},
        {StandIn("echo 'orvex: MXSCRN.DAT is missing' >&2; exit 1", "unconfigured"),
         {"ORVEX ended with exit code 1", "orvex: MXSCRN.DAT is missing", ""}},
        {"/bin/false", {"ORVEX ended with exit code 1", ""}},
        {StandIn("kill -9 $$", "killed"), {"ORVEX was ended by signal 9", ""}},
        {missing, {"ORVEX could not be started:", "No such file or directory", missing.substr(0, 37), missing.substr(37, 37)}},
    };
    for (const Case& c : cases) {
        state.graphProgram = c.program;
        script().Keys({"F9"}).Then([&] {
            for (std::size_t i = 0; i < c.rows.size(); ++i) {
                std::string row = c.rows[i];
                // Padding to the full width makes leftover characters to the right of a shorter
                // message fail the comparison.
                row.resize(37, ' ');
                EXPECT_EQ(Text(19 + static_cast<int>(i), 2, 37), row) << c.program << " row " << 19 + i;
            }
            EXPECT_EQ(Text(24, 2, 27), "Press any key to go on. . .");
            EXPECT_EQ(Text(1, 3, 12), "Transactions") << "the screen is back first";
        });
        // Releases the wait for a key; the check above runs while the message is still up.
        script().Type("x");
        common::BarGraphs(state);
        EXPECT_EQ(Text(19, 2, 37), std::string(37, ' ')) << c.program;
        EXPECT_EQ(Text(24, 2, 27), std::string(27, ' ')) << c.program;
        EXPECT_TRUE(script().QueueEmpty()) << c.program;
    }
}

// With no execute bit set at all, Linux refuses to run the file even for root, so the result does
// not depend on the user running the tests.
TEST_F(RunGraphProgramTest, AProgramThatIsNotExecutableIsRefusedByTheSystem) {
    session.WriteFile("orvex", "not a program");
    ::chmod((session.directory() / "orvex").c_str(), 0644);
    state.graphProgram = (session.directory() / "orvex").string();
    script().Keys({"F9"}).Then([&] { EXPECT_EQ(Text(20, 2, 17), "Permission denied"); });
    script().Type(" ");
    common::BarGraphs(state);
    EXPECT_TRUE(script().QueueEmpty());
}

TEST_F(RunGraphProgramTest, MuchOutputAndAProcessLeftBehindDoNotHoldItUp) {
    // The process left behind keeps the output open; it is still there when the program is back.
    const std::string leftBehind = (session.directory() / "left-behind").string();
    // 300000 bytes exceed the 65536 a Linux pipe holds by default, so a launcher that left a pipe
    // unread would block the script before its exit. Row 23 then shows that the end of the output
    // is what is kept.
    state.graphProgram = StandIn("head -c 300000 /dev/zero | tr '\\0' x; echo; echo 'last words'; (sleep 120 & echo $! > '" +
                                 leftBehind + "'); exit 2");
    script().Keys({"F9"}).Then([&] {
        EXPECT_EQ(Text(19, 2, 28), "ORVEX ended with exit code 2");
        EXPECT_EQ(Text(23, 2, 10), "last words");
    });
    script().Type(" ");
    common::BarGraphs(state);
    const pid_t left = static_cast<pid_t>(std::stol(session.ReadFile("left-behind")));
    // Zero or a negative number would make kill address a whole process group, possibly the test's
    // own.
    ASSERT_GT(left, 0);
    // Signal 0 delivers nothing and only reports whether the process still exists.
    EXPECT_EQ(::kill(left, 0), 0) << "it was waited for";
    ::kill(left, SIGKILL);
}

TEST_F(RunGraphProgramTest, CtrlCAndCtrlBackslashMeantForTheProgramLeaveThisOneRunning) {
    struct sigaction before {};
    sigaction(SIGINT, nullptr, &before);
    // The script signals its parent first, which by default would end the test process. A
    // non-interactive shell cannot reset a signal that was ignored when it started, so its own
    // death by signal 2 also shows that SIGINT was not passed on as ignored.
    state.graphProgram = StandIn("kill -INT $PPID; kill -QUIT $PPID; trap - INT; kill -INT $$");
    script().Keys({"F9"}).Then([&] { EXPECT_EQ(Text(19, 2, 28), "ORVEX was ended by signal 2 "); });
    script().Type(" ");
    common::BarGraphs(state);
    struct sigaction after {};
    sigaction(SIGINT, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler) << "given back";
}

TEST(GraphProgramPath, IsOrvexBesideThisProgramUnlessSet) {
    ScriptSession session;
    common::ProgramState state(session.toolkit());
    // The link names the running executable, here the test binary, so the expected directory is
    // the one holding it.
    EXPECT_EQ(shell::GraphProgramPath(state), fs::read_symlink("/proc/self/exe").parent_path() / "orvex");
    state.graphProgram = "/opt/charts/orvex";
    EXPECT_EQ(shell::GraphProgramPath(state), fs::path("/opt/charts/orvex"));
}

}  // namespace
