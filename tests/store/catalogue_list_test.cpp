/*
 * Loads the catalogue file into a pick list and checks the text, count and pick that come out.
 * Both tests make books in a scratch session, put old values into the list and call the loader
 * with the session's toolkit and the data directory. The second replaces CAT.DAT with bytes of its
 * own, to see what wins when the stored count and the records disagree.
 */
#include <gtest/gtest.h>

#include <vector>

#include "store/catalogue_list.h"
#include "store/fields.h"
#include "store/records.h"
#include "tests/harness/script_session.h"

namespace {

using store::CatalogueItem;
using testing_support::ScriptSession;

TEST(LoadCatalogueList, GivesCodeTwoBlanksAndNameOfEveryItem) {
    ScriptSession session;
    session.MakeBooks();
    store::CatalogueList list;
    // A pick left from earlier use has to go back to 1, or it could point past a shorter list.
    list.pick = 3;
    store::LoadCatalogueList(session.toolkit(), list, "DATA\\");
    EXPECT_EQ(list.count, 4);
    EXPECT_EQ(list.pick, 1);
    EXPECT_EQ(list.entries, std::vector<std::string>({"CH  Checking Account        ", "CP  Misc Income             ",
                                                      "ME  Misc Expense            ", "GO  Group Catagories        "}));
    EXPECT_EQ(list.Entry(4), "GO  Group Catagories        ");
}

TEST(LoadCatalogueList, HoldsAsManyEntriesAsTheCatalogue) {
    ScriptSession session;
    struct Case {
        int stored;  // the count in CAT.DAT
        int items;   // the items written after it
        int count;
    };
    const Case cases[] = {
        {150, 150, 150},  // more than the hundred accounts a table holds
        {-1, 2, 2},       // a negative count gives the records there
        {3, 1, 1},        // a count past the records gives the items there
        {0, 0, 0},
    };
    for (const Case& c : cases) {
        // The count and 34 blanks fill the 37 bytes of record 1, so item 1 starts at record 2.
        std::string bytes = store::EncodeCount(c.stored) + std::string(34, ' ');
        for (int i = 1; i <= c.items; ++i)
            bytes += CatalogueItem{"Account " + std::to_string(i),
                                   {static_cast<char>('A' + i / 26), static_cast<char>('A' + i % 26)}, 0, "EXP"}
                         .Encode();
        session.WriteFile("DATA/CAT.DAT", bytes);
        store::CatalogueList list;
        // With a stored count of 0, five leftovers would show if the loader appended or returned
        // early.
        list.entries.assign(5, "stale");
        store::LoadCatalogueList(session.toolkit(), list, "DATA\\");
        EXPECT_EQ(list.count, c.count) << c.stored;
        ASSERT_EQ(list.entries.size(), static_cast<std::size_t>(c.count)) << c.stored;
        if (c.count == 150) {
            // Item 150 has the code FU: 150 / 26 is 5, an F, and 150 % 26 is 20, a U.
            EXPECT_EQ(list.Entry(150), "FU  " + store::TextField("Account 150", 24));
        }
    }
}

}  // namespace
