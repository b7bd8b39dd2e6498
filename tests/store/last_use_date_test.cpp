#include <gtest/gtest.h>

#include "tests/harness/script_session.h"

namespace {

using testing_support::Outcome;
using testing_support::ScriptSession;

// A last-use text with a blank or a 0 before its month passes as a date; start-up must then compare
// that date's month, not whatever the first two characters read as.
TEST(LastUseDate, ABlankBeforeTheMonthStillGivesTheMonthOfTheDate) {
    for (const char* lastUse : {" 12-1-2026", "012-1-2026"}) {
        ScriptSession session;
        session.MakeDataDirectory(lastUse);
        // The system date is 12-23-2026: the books were last used this month.
        session.script().Keys({"Esc", "Esc"}).Then([&] {
            EXPECT_EQ(session.TextAt(19, 2, 23), std::string(23, ' ')) << lastUse << ": no transfer within December";
        });
        EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    }
}

}  // namespace
