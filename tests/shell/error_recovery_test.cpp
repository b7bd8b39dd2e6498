/*
 * Checks what happens after a disk or printer error: which message appears, which key is awaited,
 * and whether the step is retried, skipped, or given up for the main loop or the end of the
 * program. The first tests call RespondToError directly on a drawn message panel; Answer turns its
 * result or its exception into a word. The later ones run the whole program and inject file faults
 * from within the script, once start-up is over. Keys must be queued before the call that asks for
 * them. Injected faults are shared state and are cleared when each test ends.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include "shell/error_recovery.h"
#include "common/screen_frame.h"
#include "store/file_faults.h"
#include "tests/harness/script_session.h"
#include "ui/error_handling.h"
#include "ui/printer.h"
#include "ui/printer_failure.h"

namespace {

using testing_support::Outcome;
using testing_support::ScriptSession;

class ErrorRecoveryTest : public ::testing::Test {
protected:
    // The state is built on the session's toolkit, so the session has to stay declared before it.
    // The data directory set here is the one named in the drive question.
    ErrorRecoveryTest() : state(session.toolkit()) {
        state.dataDirectory = "DATA\\";
        common::DrawMessagePanel(state);
    }
    // A fault that was injected but never met would otherwise strike in a later test.
    ~ErrorRecoveryTest() override { store::ClearFileFaults(); }

    // The answer of `handler`, or how it abandoned: "retry", "skip", "main loop", "end N", "given up".
    std::string Answer(ui::Handler handler, int number, ui::Step step = ui::Step::Write) {
        try {
            const auto resume = shell::RespondToError(state, handler, step, ui::DosError(number));
            return resume == ui::Resume::Retry ? "retry" : "skip";
        } catch (const ui::BackToMainLoop&) {
            return "main loop";
        } catch (const ui::EndProgram& end) {
            return "end " + std::to_string(end.exitCode);
        } catch (const shell::PrintingGivenUp&) {
            return "given up";
        }
    }
    std::string Left(int row, int length = 36) { return session.TextAt(row, 2, length); }
    // The text may have at most 36 characters, as the count of blanks is unsigned.
    static std::string Padded(const std::string& text) { return text + std::string(36 - text.size(), ' '); }

    ScriptSession session;
    common::ProgramState state;
};

TEST_F(ErrorRecoveryTest, TheRunningFormSendsDiskErrorsBackToTheMainLoop) {
    const std::tuple<int, const char*, const char*> cases[] = {
        {61, "Data Disk is Full. ", ""},
        {72, "Disk Media Error.", ""},
        {57, "Device I/O Error.", ""},
        {75, "Data Disk Not created Properly.", "Select 'Create File' under Create"},
        {76, "Data Disk Not created Properly.", "Select 'Create File' under Create"},
        {53, "MERIDOLA Error detected. . . 53", ""},
        {5, "MERIDOLA Error detected. . . 5", ""},
    };
    for (const auto& [number, first, second] : cases) {
        // Redrawn for every case, so a second row left by the case before cannot be taken for this
        // one's.
        common::DrawMessagePanel(state);
        state.screenKind = common::ScreenKind::NetWorth;
        EXPECT_EQ(Answer(ui::Handler::Running, number), "main loop") << number;
        EXPECT_EQ(Left(19), Padded(first)) << number;
        EXPECT_EQ(Left(20), Padded(second)) << number;
        // Errors 75 and 76 also forget which screen was shown; the other numbers leave it at
        // NetWorth.
        EXPECT_EQ(state.screenKind == common::ScreenKind::Nothing, number == 75 || number == 76) << number;
    }
}

TEST_F(ErrorRecoveryTest, DriveNotReadyAsksToProceedOrEnds) {
    session.script().Then([&] {
        EXPECT_EQ(Left(19), Padded("Data Disk Not Present. Insert Data "));
        EXPECT_EQ(Left(20), Padded("disk at DATA\\ and Press 'F9'."));
        EXPECT_EQ(Left(21), Padded("'Esc' will exit you from MERIDOLA."));
        EXPECT_EQ(session.TextAt(24, 28, 10), "F9:PROCEED");
    });
    // Two questions, two keys: F9 answers the first call and Esc the second.
    session.script().Keys({"F9", "Esc"});
    EXPECT_EQ(Answer(ui::Handler::Running, 71), "retry");
    EXPECT_EQ(Left(21), std::string(36, ' ')) << "the panel is redrawn before the retry";
    // Esc here is an ordinary exit with code 0, whereas the utility handler's prompt ends with 1.
    EXPECT_EQ(Answer(ui::Handler::Running, 71), "end 0");
}

TEST_F(ErrorRecoveryTest, APrinterQuestionTriesAgainOnF9AndGivesTheJobUpOnEsc) {
    session.script().Then([&] {
        EXPECT_EQ(Left(19), Padded("Printer not responding. . ."));
        EXPECT_EQ(Left(20), Padded("Check Printer and Press f9 when"));
        EXPECT_EQ(Left(21), Padded("ready. . ."));
        EXPECT_EQ(Left(22), Padded("")) << "an error without words shows none";
        EXPECT_EQ(session.TextAt(24, 28, 8), "F9:READY");
    });
    session.script().Keys({"F9"}).Then([&] { EXPECT_EQ(Left(19), Padded("Printer out of paper. . .")); });
    // Together with the F9 above, these are five keys for the five calls below, in the same order.
    session.script().Keys({"F9", "Esc", "Esc", "Esc"});
    EXPECT_EQ(Answer(ui::Handler::Running, 25, ui::Step::Print), "retry");
    EXPECT_EQ(Answer(ui::Handler::Running, 27, ui::Step::Print), "retry");
    // A printer that stays off no longer keeps the user in the question: Esc gives the job up,
    // whatever prints.
    EXPECT_EQ(Answer(ui::Handler::Running, 24, ui::Step::Print), "given up");
    EXPECT_EQ(Answer(ui::Handler::Running, 27, ui::Step::Print), "given up");
    // Printing cheques makes no difference to the answer.
    state.chequePrinting = true;
    EXPECT_EQ(Answer(ui::Handler::Running, 25, ui::Step::Print), "given up");
}

TEST_F(ErrorRecoveryTest, APrinterFailureInWordsShowsItsReasonWhileItAsks) {
    session.script().Then([&] {
        EXPECT_EQ(Left(19), Padded("Printer not responding. . ."));
        // The reason is broken between words over two rows. Its first part fills all 37 columns,
        // one more than Left reads by default.
        EXPECT_EQ(Left(22, 37), "cannot make the folder PRINTS/: Not a");
        EXPECT_EQ(Left(23), Padded("directory"));
        EXPECT_EQ(session.AttrAt(22, 2), 14 + 16 * 1) << "in the highlight";
    });
    session.script().Keys({"F9"});
    const ui::PrinterFailure failure(ui::kPrinterFault, "cannot make the folder PRINTS/: Not a directory");
    // Called without Answer, which would build an error from the number alone and lose the words.
    EXPECT_EQ(shell::RespondToError(state, ui::Handler::Running, ui::Step::Print, failure), ui::Resume::Retry);
    EXPECT_EQ(Left(22, 37), std::string(37, ' ')) << "the reason goes with the question";
    EXPECT_EQ(Left(23, 37), std::string(37, ' '));
}

TEST_F(ErrorRecoveryTest, APrintStepTriedAgainPrintsItsBytesOnce) {
    // Installed for this scope, so a failure inside SendToPrinter reaches RespondToError as it
    // does in the program.
    ui::ResponderScope responder([&](ui::Handler handler, ui::Step step, const ui::DosError& error) {
        return shell::RespondToError(state, handler, step, error);
    });
    // The printer fails twice and each F9 answers one failure; the third attempt succeeds, and the
    // line appears once.
    session.script().FailPrinter(25, 2);
    session.script().Keys({"F9", "F9"});
    ui::SendToPrinter(session.toolkit(), "LINE\r\n");
    EXPECT_EQ(session.script().printed, "LINE\r\n");
}

TEST_F(ErrorRecoveryTest, TheUtilityHandlerOffersARetryOrTheEnd) {
    const std::tuple<int, const char*, const char*> cases[] = {
        {61, "Disk is full. Replace with a ", "new FORMATed disk and try again."},
        {71, "Disk not Ready. Be sure a disk ", "has been inserted in the Drive."},
        {72, "Disk media Error. Replace with a", "new FORMATed disk."},
        {53, "The specified file, was not found.", "File not available."},
        {57, "An error has occured. in 'MERIDOLA'", "Error number  57"},
    };
    for (const auto& [number, first, second] : cases) {
        // The values are copied into the step by name, since a structured binding cannot be
        // captured by reference before C++20.
        session.script().Then([&, number = number, first = first, second = second] {
            EXPECT_EQ(Left(22), Padded(first)) << number;
            EXPECT_EQ(Left(23), Padded(second)) << number;
            EXPECT_EQ(Left(24), Padded("'Esc' to quit or <space> to re-try"));
        });
        session.script().Type(" ");
        EXPECT_EQ(Answer(ui::Handler::Utility, number), "retry") << number;
        // The retry starts from a blank panel, including the rows above the question.
        for (int row = 19; row <= 24; ++row) EXPECT_EQ(Left(row), std::string(36, ' ')) << row;
    }
    session.script().Keys({"Esc"});
    EXPECT_EQ(Answer(ui::Handler::Utility, 61), "end 1");
    session.script().Type("x");
    EXPECT_EQ(Answer(ui::Handler::Utility, 61), "end 1") << "any key but the space bar ends the program";
}

TEST_F(ErrorRecoveryTest, APathErrorIsAnEmptyFileToAReaderButNotToAWriter) {
    // For a reader a missing path means there is nothing to read, so the step is skipped without a
    // word. A writer would lose data that way and is sent back to the main loop with a message.
    EXPECT_EQ(Answer(ui::Handler::Utility, 76, ui::Step::Read), "skip");
    EXPECT_EQ(Left(19), std::string(36, ' ')) << "without a message";
    EXPECT_EQ(Answer(ui::Handler::Utility, 76, ui::Step::Write), "main loop");
    EXPECT_EQ(Left(19), Padded("Data Disk Not created Properly."));
}

TEST_F(ErrorRecoveryTest, ProbeAndSkipHandlersPassOverTheStep) {
    // No keys are queued: these handlers ask nothing.
    EXPECT_EQ(Answer(ui::Handler::Probe, 76), "skip");
    EXPECT_EQ(Answer(ui::Handler::Skip, 61), "skip");
    EXPECT_EQ(Left(19), std::string(36, ' '));
}

TEST_F(ErrorRecoveryTest, ALastUseDateThatCannotBeWrittenDoesNotKeepTheUserIn) {
    const struct {
        store::FileCall call;
        int hostErrno;
        const char* why;
    } cases[] = {
        {store::FileCall::Write, ENOSPC, "No space left on device"},
        {store::FileCall::OpenForWriting, EROFS, "Read-only file system"},  // read-only books
    };
    for (const auto& c : cases) {
        ScriptSession run;
        run.MakeBooks("12-01-2026");
        // Injected after the two Esc keys, so start-up still reads and writes normally and the
        // fault is left for the date written on quitting.
        run.script().Keys({"Esc", "Esc"}).Then([&] { store::InjectFileFault(c.call, c.hostErrno, 100); });
        run.script().Keys({"Alt-Q", "F9"});
        int exitCode = -1;
        EXPECT_EQ(run.RunMeridola(&exitCode), Outcome::Quit) << c.why << run.Screen();
        // Cleared before the next case makes its books, which the fault could otherwise hit.
        store::ClearFileFaults();
        EXPECT_EQ(exitCode, 0);
        // The reason goes into the farewell, because the screen is wiped on quitting and would not
        // keep it.
        EXPECT_EQ(run.farewell(), "the last-use date was not written into " +
                                      (run.directory() / "DATA" / "LAST.DAT").string() + ": " + c.why);
        EXPECT_EQ(run.ReadFile("DATA/LAST.DAT"), "12-01-2026");
        EXPECT_EQ(run.TextAt(1, 1, 80), std::string(80, ' ')) << "the screen is cleared as on every quit";
    }
}

// Books DATA\ in use and OTHER\ known beside them.
void MakeTwoBooks(ScriptSession& run) {
    run.MakeBooks("12-01-2026");
    std::filesystem::create_directories(run.directory() / "OTHER");
    // The last line has no quotes and ends in a bare newline. The program accepts it so, and
    // writes it quoted with a full line end when it saves the list, which tells an untouched file
    // from a rewritten one.
    run.WriteFile("DFILE.DAT", "\"DATA\\\"\r\n\"DATA\\\"\r\nOTHER\\\n");
}

TEST_F(ErrorRecoveryTest, BooksThatVanishDuringARunLetTheUserQuitAndSwitch) {
    // The data directory removed, or renamed, while the program runs.
    const std::function<void(const std::filesystem::path&)> vanish[] = {
        [](const std::filesystem::path& data) { std::filesystem::remove_all(data); },
        [](const std::filesystem::path& data) { std::filesystem::rename(data, data.parent_path() / "MOVED"); },
    };
    for (const auto& gone : vanish) {
        ScriptSession quit;
        MakeTwoBooks(quit);
        // The folder goes after start-up, when the program has already opened the books.
        quit.script().Keys({"Esc", "Esc"}).Then([&] { gone(quit.directory() / "DATA"); });
        quit.script().Keys({"Alt-Q", "F9"});
        EXPECT_EQ(quit.RunMeridola(), Outcome::Quit) << "Alt-Q ends the program";
        // Writing the last-use date must not bring back a folder that the user has moved or
        // removed.
        EXPECT_FALSE(std::filesystem::exists(quit.directory() / "DATA")) << "nothing is made in its place";

        ScriptSession select;
        MakeTwoBooks(select);
        select.script().Keys({"Esc", "Esc"}).Then([&] { gone(select.directory() / "DATA"); });
        select.script().Keys({"Alt-U", "Enter", "Down", "Enter"}).Then([&] {
            EXPECT_EQ(select.ReadFile("DFILE.DAT"), "\"OTHER\\\"\r\n\"DATA\\\"\r\n\"OTHER\\\"\r\n");
            EXPECT_EQ(select.TextAt(9, 35, 15), "M E R I D O L A") << "the program starts again";
            EXPECT_EQ(select.TextAt(25, 4, 6), "OTHER\\");
        });
        EXPECT_EQ(select.RunMeridola(), Outcome::ScriptEnded);
        EXPECT_FALSE(std::filesystem::exists(select.directory() / "DATA"));
    }
}

TEST_F(ErrorRecoveryTest, AFullDiskOnSwitchingBooksKeepsTheBooksInUse) {
    ScriptSession run;
    MakeTwoBooks(run);
    // The one failure meets the write that would record the switch.
    run.script().Keys({"Esc", "Esc"}).Then([] { store::InjectFileFault(store::FileCall::Write, ENOSPC); });
    run.script().Keys({"Alt-U", "Enter", "Down", "Enter"}).Then([&] {
        EXPECT_EQ(run.TextAt(19, 2, 19), "Data Disk is Full. ");
        // Byte for byte the file from MakeTwoBooks: a failed write must not leave it half
        // rewritten.
        EXPECT_EQ(run.ReadFile("DFILE.DAT"), "\"DATA\\\"\r\n\"DATA\\\"\r\nOTHER\\\n");
        EXPECT_EQ(run.TextAt(25, 4, 6), "DATA\\ ");
    });
    run.script().Keys({"Alt-Q", "F9"});
    EXPECT_EQ(run.RunMeridola(), Outcome::Quit);
    // The date lands in DATA, so those books are still the ones in use, and this later write
    // succeeds.
    EXPECT_EQ(run.ReadFile("DATA/LAST.DAT"), "12-23-2026");
}

TEST_F(ErrorRecoveryTest, AReadOnlyFolderOrAMissingMonthFolder) {
    ScriptSession run;
    run.MakeBooks("12-01-2026");
    // This failure meets the first attempt to quit and sends the user back with a message. It is
    // used up by then, so the second Alt-Q below gets through.
    run.script().Keys({"Esc", "Esc"}).Then([] { store::InjectFileFault(store::FileCall::Open, EROFS); });
    run.script().Keys({"Alt-Q", "F9"}).Then([&] {
        EXPECT_EQ(run.TextAt(19, 2, 31), "Data Disk Not created Properly.");
        // Removed within the run, so the Alt-T that follows is the first to find the month
        // missing.
        std::filesystem::remove_all(run.directory() / "DATA" / "DEC");
    });
    run.script().Keys({"Alt-T"}).Then([&] {
        EXPECT_EQ(run.TextAt(3, 4, 5), std::string(5, '\xc4')) << "a missing month reads as no accounts";
        EXPECT_EQ(run.TextAt(22, 2, 20), std::string(20, ' ')) << "without a message";
    });
    run.script().Keys({"Esc", "Alt-Q", "F9"});
    EXPECT_EQ(run.RunMeridola(), Outcome::Quit);
}

TEST_F(ErrorRecoveryTest, AFailedReadInTheLoaderIsRetriedWithTheSpaceBar) {
    ScriptSession run;
    run.MakeBooks("12-01-2026");
    // The input error reaches the user as number 57 through the utility prompt, before any account
    // is on the screen.
    run.script().Keys({"Esc", "Esc"}).Then([] { store::InjectFileFault(store::FileCall::Read, EIO); });
    run.script().Keys({"Alt-T"}).Then([&] {
        EXPECT_EQ(run.TextAt(23, 2, 16), "Error number  57");
        EXPECT_EQ(run.TextAt(3, 4, 16), std::string(16, '\xcd')) << "no menu yet";
    });
    // The space bar repeats the read that failed; the menu then comes up as if nothing had
    // happened.
    run.script().Type(" ").Then([&] { EXPECT_EQ(run.TextAt(3, 4, 16), "CHECKING ACCOUNT"); });
    // A second failure, this time answered with Esc.
    run.script().Keys({"Esc"}).Then([] { store::InjectFileFault(store::FileCall::Read, EIO); });
    run.script().Keys({"Alt-T", "Esc"});
    int exitCode = -1;
    EXPECT_EQ(run.RunMeridola(&exitCode), Outcome::Quit);
    EXPECT_EQ(exitCode, 1) << "Esc at the prompt ends the program";
}

TEST_F(ErrorRecoveryTest, AMissingDataDirectoryAtStartUpLeavesAProgramThatCanQuit) {
    // No books are made here, so the data directory is missing from the start.
    ScriptSession run;
    run.script().Keys({"Esc"}).Then([&] {
        EXPECT_EQ(run.Utf8At(1, 67, 13), "View:December");
        EXPECT_EQ(run.console().CellAt(1, 72).blink, false);
    });
    // The first use of the books brings the message, and the program stays usable enough to be
    // left in the normal way.
    run.script().Keys({"Alt-T", "Esc"}).Then([&] { EXPECT_EQ(run.TextAt(19, 2, 31), "Data Disk Not created Properly."); });
    run.script().Keys({"Alt-Q", "F9"});
    EXPECT_EQ(run.RunMeridola(), Outcome::Quit);
}

}  // namespace
