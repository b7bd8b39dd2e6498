/*
 * Drives the program through its name and address form with scripted keys and compares the screen,
 * the cursor and DATA/PERSON.DAT with what is expected. A test writes the owner file or leaves it
 * out, queues keys and checks on the script, and then calls RunMeridola, which plays the queue.
 * The checks given to Then therefore run in the middle of the session, between the keys around
 * them, while the checks after RunMeridola see the files as the program left them.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "store/file_faults.h"
#include "tests/harness/script_session.h"

namespace {

using namespace testing_support;

// Pads to the 24 characters of one record. The text may not be longer: 24 - size() is unsigned and
// would wrap round to a huge length. "Bob Smith" has 9 characters and gets 15 blanks.
std::string Field(const std::string& text) { return text + std::string(24 - text.size(), ' '); }

// Four records as the owner file holds them; the city keeps a CP437 byte.
const std::string kOwnerFile =
    Field("Ann Smith") + Field("12 Elm Street") + Field("Caf\x82 Town") + Field("Ohio 43001");

class NameAndAddressTest : public ::testing::Test {
protected:
    NameAndAddressTest() { session.MakeBooks("12-01-2026"); }
    // A fault left armed would strike the file calls of a later test in the same process.
    ~NameAndAddressTest() override { store::ClearFileFaults(); }
    ui::ScriptBackend& script() { return session.script(); }
    void Start() { script().Keys({"Esc", "Esc"}); }  // the welcome text and the date entry
    void OpenForm() { script().Keys({"Alt-U", "Down", "Down", "Down", "Enter"}); }
    // Row 4 of the net worth statement is its first entry, the owner's name.
    void ExpectOwnerOnNetWorth(const std::string& name) {
        // The check runs long after this helper has returned, so name is captured by copy.
        script().Keys({"Alt-R", "Down", "Down", "Enter"}).Then([&, name] {
            EXPECT_EQ(session.TextAt(4, 2, 24), Field(name));
        });
    }
    std::string OwnerFile() { return session.ReadFile("DATA/PERSON.DAT"); }
    int CursorRow() { return script().lastCursor.row; }
    ScriptSession session;
};

TEST_F(NameAndAddressTest, TheFormShowsTheFileAndItsFieldsWrapAround) {
    session.WriteFile("DATA/PERSON.DAT", kOwnerFile);
    Start();
    OpenForm();
    script().Then([&] {
        const char* labels[] = {"Name       : ", "Address    : ", "City       : ", "State      : "};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(session.TextAt(19 + i, 41, 13), labels[i]);
            EXPECT_EQ(session.TextAt(19 + i, 54, 24), kOwnerFile.substr(24 * static_cast<std::size_t>(i), 24));
            // An attribute is the foreground plus 16 times the background: 7 + 16 * 1 is 23, and
            // the reversed pair 1 + 16 * 7 is 113.
            EXPECT_EQ(session.AttrAt(19 + i, 41), 7 + 16 * 1) << "labels in the ordinary colours";
            EXPECT_EQ(session.AttrAt(19 + i, 54), 1 + 16 * 7) << "values in reverse";
            EXPECT_EQ(session.AttrAt(19 + i, 77), 1 + 16 * 7);
        }
        EXPECT_EQ(session.TextAt(24, 28, 9), "F9:RECORD");
        EXPECT_EQ(CursorRow(), 19);
        EXPECT_EQ(script().lastCursor.column, 54);
    });
    script().Keys({"Up"}).Then([&] { EXPECT_EQ(CursorRow(), 22) << "Up on Name goes to State"; });
    script().Keys({"Down"}).Then([&] { EXPECT_EQ(CursorRow(), 19) << "Down on State goes to Name"; });
    script().Keys({"Enter", "Down"}).Then([&] { EXPECT_EQ(CursorRow(), 21); });
    script().Keys({"Tab", "PgDn"}).Then([&] { EXPECT_EQ(CursorRow(), 21) << "other keys stay"; });
    script().Keys({"Esc"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 41, 37), std::string(37, ' ')) << "the panel is redrawn";
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    EXPECT_EQ(OwnerFile(), kOwnerFile) << "leaving writes nothing";
}

TEST_F(NameAndAddressTest, EscAfterAChangeKeepsTheOldValuesAndTheFile) {
    session.WriteFile("DATA/PERSON.DAT", kOwnerFile);
    Start();
    OpenForm();
    // Typing overwrites the cells and clears nothing, so the three blanks are needed: without them
    // "12 Elm Street" would turn into "9 Oak Roadeet".
    script().Keys({"Down"}).Type("9 Oak Road   ").Keys({"F9", "Esc"}).Then([&] {
        EXPECT_EQ(CursorRow(), 20) << "Esc at the question goes back to the field";
        EXPECT_EQ(session.TextAt(24, 28, 9), "F9:RECORD");
        EXPECT_EQ(OwnerFile(), kOwnerFile);
    });
    // This Esc leaves the form; opening it again shows that the typed address was not kept in
    // memory either.
    script().Keys({"Esc"});
    OpenForm();
    script().Then([&] { EXPECT_EQ(session.TextAt(20, 54, 24), Field("12 Elm Street")); });
    script().Keys({"Esc"});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    EXPECT_EQ(OwnerFile(), kOwnerFile);
}

TEST_F(NameAndAddressTest, F9WritesTheFourRecordsAndTheNewNameIsUsed) {
    session.WriteFile("DATA/PERSON.DAT", kOwnerFile);
    Start();
    OpenForm();
    // Something in the cell after the field is read as a 25th character and dropped.
    script().Then([&] { session.console().PrintAt(19, 78, "X"); });
    // Bob replaces only Ann, and Iowa only Ohio, so the rest of each field survives. The first F9
    // asks and the second confirms.
    script().Type("Bob").Keys({"Up"}).Type("Iowa").Keys({"F9"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 2, 24), "Record Name and Address?");
        EXPECT_EQ(session.TextAt(24, 28, 6), "F9:YES");
    });
    script().Keys({"F9"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 41, 37), std::string(37, ' ')) << "the panel is redrawn";
    });
    ExpectOwnerOnNetWorth("Bob Smith");
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    EXPECT_EQ(OwnerFile(), Field("Bob Smith") + Field("12 Elm Street") + Field("Caf\x82 Town") + Field("Iowa 43001"));
    EXPECT_FALSE(std::filesystem::exists(session.directory() / "DATA" / "CHANGE.JNL"));
}

TEST_F(NameAndAddressTest, AMissingFileLoadsAsBlanksWithoutBeingMadeAndF9WritesBlankRecords) {
    Start();
    ExpectOwnerOnNetWorth("");
    script().Then([&] { EXPECT_FALSE(std::filesystem::exists(session.directory() / "DATA" / "PERSON.DAT")); });
    OpenForm();
    script().Then([&] {
        for (int row = 19; row <= 22; ++row) EXPECT_EQ(session.TextAt(row, 54, 24), Field("")) << row;
    });
    script().Keys({"F9", "F9"});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    // Four records of 24 blanks each.
    EXPECT_EQ(OwnerFile(), std::string(96, ' '));
}

TEST_F(NameAndAddressTest, TheOwnerIsLoadedAtStartUpAndARecordingThatFailsChangesNothing) {
    session.WriteFile("DATA/PERSON.DAT", kOwnerFile);
    Start();
    ExpectOwnerOnNetWorth("Ann Smith");
    OpenForm();
    // The fault is armed from within the queue, once the question is up, so earlier file calls are
    // not hit. Its last argument lets one write through: the new name passes and the address
    // fails, and the old file must still be found whole.
    script().Type("Bob").Keys({"Down"}).Type("1 Pine").Keys({"F9"}).Then([&] {
        store::InjectFileFault(store::FileCall::Write, ENOSPC, 1, 1);  // the second record
    });
    script().Keys({"F9"}).Then([&] { EXPECT_EQ(session.TextAt(19, 2, 19), "Data Disk is Full. "); });
    ExpectOwnerOnNetWorth("Ann Smith");
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    EXPECT_EQ(OwnerFile(), kOwnerFile);
}

}  // namespace

namespace {

TEST_F(NameAndAddressTest, BytesNeverWrittenInTheOwnerFileShowAsBlanks) {
    // The lengths are spelled out because a literal converted to std::string ends at its first
    // NUL: 3 + 21 fill the name record and 72 the other three.
    session.WriteFile("DATA/PERSON.DAT", "Ann" + std::string(21, '\0') + std::string(72, '\0'));
    Start();
    ExpectOwnerOnNetWorth("Ann");
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

}  // namespace
