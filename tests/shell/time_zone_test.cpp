// What the program stores does not move with the machine's time zone: the same day gives
// the same books in every zone, the demo books, a carry-over and the last-use date included.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>

#include "demo/demo_books.h"
#include "reports/journal_export.h"
#include "reports/ledger_journal.h"
#include "tests/harness/books.h"
#include "tests/harness/script_session.h"

namespace {

using namespace testing_support;

class InZone {
public:
    explicit InZone(const char* zone) {
        if (const char* previous = std::getenv("TZ")) previous_ = previous;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~InZone() {
        if (previous_.empty()) ::unsetenv("TZ");
        else ::setenv("TZ", previous_.c_str(), 1);
        ::tzset();
    }

private:
    std::string previous_;
};

struct Made {
    std::map<std::string, std::string> demo;
    std::map<std::string, std::string> books;
    std::string journal;
};

// In one zone, on 12-23-2026: the demo books, and books last used in November started,
// carried into December, given a payment and quit.
Made MadeIn(const char* zone) {
    InZone inZone(zone);
    Made made;
    {
        ScriptSession session("C:\\DEMO\\");
        using namespace std::chrono;
        session.script().SetHostDate(year{2026} / December / 23);
        demo::WriteDemoBooks(session.toolkit(), demo::kDemoDirectory);
        made.demo = FolderSnapshot(session.directory() / "C" / "DEMO");
    }
    ScriptSession session;
    session.MakeBooks("11-20-2026");
    session.script().Keys({"Esc", "Esc", "F9"});  // the welcome, the date, the move into December
    session.script().Keys({"Alt-T", "Enter", "Enter"}).Type("12.34").Keys({"Enter"}).Type("Bakery").Keys({"Enter"});
    session.script().Type("me").Keys({"F9", "F9", "Esc", "Esc", "Alt-Q", "F9"});
    EXPECT_EQ(session.RunMeridola(), Outcome::Quit) << zone << "\n" << session.Screen();
    made.books = BooksSnapshot(session.directory());
    made.journal = reports::LedgerJournal(reports::ReadJournal("DATA\\", 2026));
    return made;
}

TEST(TimeZoneTest, TheSameDayGivesTheSameBooksInEveryZone) {
    const Made utc = MadeIn("UTC");
    EXPECT_EQ(utc.books.at("LAST.DAT"), "12-23-2026");
    EXPECT_NE(utc.journal.find("2026/12/23"), std::string::npos) << utc.journal;
    for (const char* zone : {"America/New_York", "Pacific/Kiritimati"}) {
        const Made other = MadeIn(zone);
        EXPECT_TRUE(other.demo == utc.demo) << zone << ": the demo books";
        EXPECT_TRUE(other.books == utc.books) << zone << ": the books after a carry-over and a payment";
        EXPECT_EQ(other.journal, utc.journal) << zone;
    }
}

}  // namespace
