#include <gtest/gtest.h>

#include <string>

#include "store/fields.h"
#include "store/records.h"
#include "tests/harness/books.h"
#include "tests/harness/script_session.h"

namespace {

using namespace testing_support;

// The rows of the scroll track (5 to 16) that hold the mark.
std::string MarkRows(const ScriptSession& session) {
    std::string rows;
    for (int row = 5; row <= 16; ++row)
        if (session.TextAt(row, 80, 1) == "\xb0") rows += std::to_string(row) + " ";
    return rows;
}

// The register's list shown over a longer one without the window being cleared: a
// December list of two, then the November register (the view goes back to the current
// month) with one, so the mark goes back to the top.
TEST(ListWindowTest, AListOfOneOverAListOfTwoLeavesOneScrollMark) {
    ScriptSession session;
    session.MakeBooks("11-01-2026");
    WriteDay("NOV", {Payment("01", "One", 1)});
    WriteDay("DEC", {Payment("01", "One", 1), Payment("02", "Two", 2)});
    session.script().Keys({"Esc"}).Type("11232026").Keys({"F9"});
    session.script().Keys({"Alt-V", "Down", "Enter", "Alt-R", "Enter"}).Then([&] {
        EXPECT_EQ(session.toolkit().list.count, 2);
        EXPECT_EQ(MarkRows(session), "10 ") << "entry 1 of 2";
    });
    session.script().Keys({"Alt-T", "Enter"}).Then([&] {
        EXPECT_EQ(session.Utf8At(1, 67, 13), "View:November");
        EXPECT_EQ(session.toolkit().list.count, 1);
        EXPECT_EQ(MarkRows(session), "5 ") << "the mark back at the top, the old one rubbed out";
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

}  // namespace
