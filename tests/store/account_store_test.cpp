/*
 * Runs store::AccountStore in its loading, finding, budgeting, creating and adjusting modes
 * against small data files, then compares the table, count, status and file bytes that come back.
 * The fixture lays down a catalogue and month folders; a test writes month files, fills the
 * working elements of the table where the mode reads them, and calls Run. Table and count carry
 * over from one Run to the next, while status is preset before the call. Two tests near the end
 * inject file faults, which are held outside the fixture and have to be cleared again.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include "store/account_store.h"
#include "store/counted_file.h"
#include "store/fields.h"
#include "store/file_faults.h"
#include "store/records.h"
#include "tests/harness/handler_log.h"
#include "tests/harness/script_session.h"
#include "ui/error_handling.h"

namespace {

using store::CatalogueItem;
using store::MonthAccount;
using store::StoreMode;
using testing_support::ScriptSession;
namespace fs = std::filesystem;

// The count takes a whole record of its own, as long as an item: three bytes from EncodeCount,
// then blanks. Item i therefore starts at byte i * length, so the second 50-byte account starts at
// byte 100. The offsets in the tests below rely on this.
std::string Counted(const std::vector<std::string>& items, int length) {
    std::string bytes = store::EncodeCount(static_cast<int>(items.size())) + std::string(length - 3, ' ');
    for (const std::string& item : items) bytes += item;
    return bytes;
}

// Names are stored in a 24-byte field and come back with its padding, so a bare "Savings" would
// not compare equal to a loaded name.
std::string Blanked(const std::string& name) { return store::TextField(name, 24); }

// Accounts "<prefix> 1" ... "<prefix> n" coded by two letters from `first` on.
std::vector<MonthAccount> Numbered(const std::string& prefix, int n, char first = 'A') {
    // The second letter runs from A to Z and the first steps on after 26 accounts: from 'A',
    // account 1 is AA, 26 is AZ, 27 is BA and 60 is CH. The balance equals the account's number,
    // which leaves budget and monthTotal at 0.
    std::vector<MonthAccount> accounts;
    for (int i = 1; i <= n; ++i)
        accounts.push_back({prefix + " " + std::to_string(i),
                            {static_cast<char>(first + (i - 1) / 26), static_cast<char>('A' + (i - 1) % 26)},
                            static_cast<double>(i), 0, 0});
    return accounts;
}

// Holds the arguments of AccountStore as members, so that a test can set them before Run and
// inspect them after it. The files are written and read back by helpers that do not go through
// AccountStore, which keeps its reading and writing checked independently of each other.
class AccountStoreTest : public ::testing::Test {
protected:
    // The order of these entries matters to the tests: CH is the first, SV the fifth and VI the
    // last. AdjustRenamesAndRecodesInTheCatalogue computes the position of Savings from it and
    // needs one code held before and one held after that account.
    AccountStoreTest() {
        Catalogue({{"Checking Account", "CH", 0, "BAN"},
                   {"Misc Income", "CP", 0, "INC"},
                   {"Misc Expense", "ME", 0, "EXP"},
                   {"Group Catagories", "GO", 0, "GRP"},
                   {"Savings", "SV", 125, "BAN"},
                   {"Visa", "VI", 0, "CRC"}});
        // The month folders must be there beforehand. A missing kind file reads as empty, but a
        // missing folder is an error, as the NOWHERE case below shows.
        for (const char* month : {"JAN", "FEB", "MAR"}) fs::create_directories(session.directory() / "DATA" / month);
    }
    // Injected faults are not part of the fixture, so one left behind by a failed assertion would
    // hit the file calls of the next test.
    ~AccountStoreTest() override { store::ClearFileFaults(); }

    void Accounts(const std::string& month, const std::string& kind, const std::vector<MonthAccount>& accounts) {
        std::vector<std::string> items;
        // Replaces the whole kind file, so a test can call this again to put back the state it
        // started from. An empty list gives a file of just the count record.
        for (const MonthAccount& account : accounts) items.push_back(account.Encode());
        session.WriteFile("DATA/" + month + "/" + kind + ".DAT", Counted(items, MonthAccount::kLength));
    }
    void Catalogue(const std::vector<CatalogueItem>& catalogue) {
        std::vector<std::string> items;
        for (const CatalogueItem& item : catalogue) items.push_back(item.Encode());
        session.WriteFile("DATA/CAT.DAT", Counted(items, CatalogueItem::kLength));
    }
    std::string File(const std::string& relative) const { return session.ReadFile("DATA/" + relative); }
    std::vector<MonthAccount> Stored(const std::string& month, const std::string& kind) {
        // Reads through CountedFile, whose items are numbered from 1. The vector counts from 0, so
        // item 2 of the file is at(1) in the tests.
        store::CountedFile file("DATA\\" + month + "\\" + kind + ".DAT", MonthAccount::kLength);
        std::vector<MonthAccount> accounts;
        for (int i = 1; i <= file.Count(); ++i) accounts.push_back(MonthAccount::Decode(file.Item(i)));
        return accounts;
    }
    CatalogueItem CatalogueEntry(int i) {
        store::CountedFile file("DATA\\CAT.DAT", CatalogueItem::kLength);
        return CatalogueItem::Decode(file.Item(i));
    }

    // Runs one call and returns the key as it comes back.
    std::string Run(StoreMode mode, std::string key, const std::string& month = "JAN") {
        // Preset so that a status left by an earlier Run cannot pass for the result of this one.
        status = -1;
        // AccountStore does its work in the constructor and the temporary is gone at the end of
        // this statement. The key is changed in place: loading modes put the count text there, so
        // the local copy is what Run hands back.
        store::AccountStore(session.toolkit(), mode, key, table, count, status, "DATA\\", month);
        EXPECT_EQ(session.console().CharAt(24, 3), ' ') << "the busy mark is removed";
        return key;
    }

    // Element 1 of the working account.
    void Working(const std::string& name, const std::string& code, double first = 0, double second = 0) {
        // What the two amounts mean depends on the mode. Create takes the first as the opening
        // balance, Distrib takes them as balance and budget, Budget reads the second, and AdjDist
        // reads the first if count is 1.
        table.accountNames[1] = name;
        table.accountCodes[1] = code;
        table.firstValues[1] = first;
        table.secondValues[1] = second;
    }
    void ExpectWorking(const std::string& name, const std::string& code, double first, double second,
                       const std::string& context) {
        // After a successful find the code argument has to be the kind, such as "BAN", because
        // Find and FindBud put the kind where the account code was.
        EXPECT_EQ(table.accountNames[1], name) << context;
        EXPECT_EQ(table.accountCodes[1], code) << context;
        EXPECT_EQ(table.firstValues[1], first) << context;
        EXPECT_EQ(table.secondValues[1], second) << context;
    }

    ScriptSession session;
    // Elements are used from 1 on. For the adjusting modes element 1 carries the new name and
    // code, and element 2 the old code that finds the account.
    store::AccountTable table;
    // A result of the loading modes but an input to Budget, which takes it as the number of
    // entries to write, and to AdjDist, where 1 means that the balance is set too. Tests of those
    // modes must set it first.
    int count = -1;
    int status = -1;
};

// The returned key has one number for each kind asked for, three characters wide and followed by a
// comma. Three bank accounts and no CRC.DAT give "  3,  0,".
TEST_F(AccountStoreTest, LoadsKindByKindInFileOrderWithTheCountText) {
    Accounts("JAN", "BAN", {{"Checking Account", "CH", 10, 0, 0}, {"Savings", "SV", 20, 0, 0}, {"Cash", "CA", 30, 0, 0}});
    // A marker just above the three accounts to be loaded; it shows that loading does not clear
    // the rest of the table.
    table.accountNames[4] = "left alone";
    EXPECT_EQ(Run(StoreMode::Collect, "BAN,CRC"), "  3,  0,");
    EXPECT_EQ(status, store::kStoreDone);
    EXPECT_EQ(count, 3);
    // The empty first entry lines the array up with the table, whose loaded elements start at 1.
    const char* const codes[] = {"", "CH", "SV", "CA"};
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(table.accountCodes[k], codes[k]);
        EXPECT_EQ(table.firstValues[k], 10.0 * k);
    }
    EXPECT_EQ(table.accountNames[2], Blanked("Savings")) << "names keep their trailing blanks";
    EXPECT_EQ(table.accountNames[4], "left alone") << "elements above the count are not touched";
    EXPECT_FALSE(fs::exists(session.directory() / "DATA" / "JAN" / "CRC.DAT")) << "a missing kind file reads as empty and stays missing";

    Accounts("JAN", "INC", Numbered("Income", 12));
    EXPECT_EQ(Run(StoreMode::Collect, "BAN,INC"), "  3, 12,");
    EXPECT_EQ(count, 15);
    EXPECT_EQ(table.accountNames[4], Blanked("Income 1"));
    EXPECT_EQ(table.accountNames[15], Blanked("Income 12"));

    // With the kinds swapped the twelve income accounts fill elements 1 to 12, so the first bank
    // account moves to 13.
    EXPECT_EQ(Run(StoreMode::Collect, "INC,BAN"), " 12,  3,");
    EXPECT_EQ(table.accountNames[13], Blanked("Checking Account")) << "the list order decides";
}

// The stored balance, budget and monthTotal are 1, 2 and 3, all different, so the value found in
// the table tells which field the mode took.
TEST_F(AccountStoreTest, EachLoadingModeStoresItsAmounts) {
    Accounts("JAN", "BAN", {{"Savings", "SV", 1, 2, 3}});
    struct Case {
        StoreMode mode;
        const char* name;
        double first, second;
    };
    const std::string savings = Blanked("Savings");
    const Case cases[] = {
        {StoreMode::Collect, "", 1, 99},  // balance; secondValues is not its to change
        {StoreMode::CollBud, "", 3, 2},   // monthTotal, budget
        {StoreMode::CollCat, " Bank Account ", 1, 3},
        {StoreMode::CollNtw, "", 1, 3},  // balance, monthTotal
        {StoreMode::CollIne, "", 1, 3},
    };
    for (const Case& c : cases) {
        // Presets both amounts with a value that is not in the file. An amount a mode does not
        // store stays 99, which is what Collect has to show for secondValues.
        table.firstValues[1] = table.secondValues[1] = 99;
        EXPECT_EQ(Run(c.mode, "BAN"), "  1,");
        EXPECT_EQ(count, 1);
        EXPECT_EQ(table.accountNames[1], savings + c.name);
        EXPECT_EQ(table.accountCodes[1], "SV");
        EXPECT_EQ(table.firstValues[1], c.first) << static_cast<int>(c.mode);
        EXPECT_EQ(table.secondValues[1], c.second) << static_cast<int>(c.mode);
    }
}

// The label is 14 characters and goes behind the 24-character name, which makes 38 in all. A kind
// without a label leaves the name at 24.
TEST_F(AccountStoreTest, CollCatFollowsEachNameWithTheListLabelOfItsKind) {
    const char* const kinds[] = {"BAN", "INC", "EXP", "AST", "CRC", "LIA", "GRP"};
    // The seven accounts share the code XX, so this also needs loading to accept a code more than
    // once. The accounts other than the bank one are named after their kind, which is why the loop
    // below starts at element 2.
    for (const char* kind : kinds) Accounts("JAN", kind, {{kind == std::string("BAN") ? "Savings" : kind, "XX", 0, 0, 0}});
    EXPECT_EQ(Run(StoreMode::CollCat, "BAN,INC,EXP,AST,CRC,LIA,GRP"), "  1,  1,  1,  1,  1,  1,  1,");
    EXPECT_EQ(table.accountNames[1], "Savings                  Bank Account ");
    EXPECT_EQ(table.accountNames[1].size(), 38u);
    const char* const labels[] = {"", " Bank Account ", " Income       ", " Expense      ", " Asset        ",
                                  " Credit Card  ", " Liability    ", ""};
    for (int k = 2; k <= 7; ++k) EXPECT_EQ(table.accountNames[k], Blanked(kinds[k - 1]) + labels[k]);
    EXPECT_EQ(table.accountNames[7], Blanked("GRP")) << "no label for a kind outside the six";
}

// Both months hold the code CH under different names and amounts, so reading the wrong month shows
// up in the name as well as in the count.
TEST_F(AccountStoreTest, ReadsTheMonthItIsGiven) {
    Accounts("JAN", "BAN", {{"January only", "CH", 10, 1, 0}});
    Accounts("FEB", "BAN", {{"February first", "CH", 20, 2, 5}, {"February second", "SV", 30, 3, 0}});
    EXPECT_EQ(Run(StoreMode::Collect, "BAN", "FEB"), "  2,");
    EXPECT_EQ(table.accountNames[1], Blanked("February first"));
    EXPECT_EQ(Run(StoreMode::Collect, "BAN", "JAN"), "  1,");
    EXPECT_EQ(table.accountNames[1], Blanked("January only"));

    // Find looks the kind of CH up in the catalogue, which the months share, and then takes the
    // amounts from the kind file of the given month.
    Run(StoreMode::Find, "CH", "FEB");
    ExpectWorking(Blanked("February first"), "BAN", 20, 2, "FIND in February");
}

// The stored count is not believed on its own: the number loaded follows from the records the file
// really holds, both where the count is negative and where it is too large.
TEST_F(AccountStoreTest, ACountBelowZeroOrPastTheEndGivesTheItemsThere) {
    const std::string item = MonthAccount{"Savings", "SV", 1, 2, 3}.Encode();
    // The count is a signed 16-bit number with the low byte first, so these two bytes are -1. One
    // whole 50-byte account follows the count record.
    session.WriteFile("DATA/JAN/BAN.DAT", std::string("\xff\xff ", 3) + std::string(47, ' ') + item);
    EXPECT_EQ(Run(StoreMode::Collect, "BAN"), "  1,");
    EXPECT_EQ(count, 1);
    EXPECT_EQ(table.accountNames[1], Blanked("Savings"));

    // The count says 3 but the file is 100 bytes long, the count record and one account. Reading
    // on to items 2 and 3 would fill elements 2 and 3 with accounts that do not exist.
    session.WriteFile("DATA/JAN/BAN.DAT", store::EncodeCount(3) + std::string(47, ' ') + item);
    table.firstValues[2] = 99;
    EXPECT_EQ(Run(StoreMode::Collect, "BAN"), "  1,");
    EXPECT_EQ(count, 1);
    EXPECT_EQ(table.accountCodes[1], "SV");
    EXPECT_EQ(table.firstValues[2], 99) << "no account is made up from records that are not there";
}

// Kinds load in list order until element 100 is filled. Of 60, 50 and 5 accounts the second kind
// gets the remaining 40 places and the third none, and the status reports the overflow while the
// loaded part stays usable.
TEST_F(AccountStoreTest, MoreAccountsThanTheTableHoldsLoadTheFirstHundred) {
    Accounts("JAN", "BAN", Numbered("Bank", 60, 'A'));
    Accounts("JAN", "CRC", Numbered("Card", 50, 'M'));
    Accounts("JAN", "LIA", Numbered("Loan", 5, 'T'));
    const std::string before = File("JAN/BAN.DAT") + File("JAN/CRC.DAT") + File("JAN/LIA.DAT");

    EXPECT_EQ(Run(StoreMode::CollCat, "BAN,CRC,LIA"), " 60, 40,  0,") << "the count text tells what was loaded";
    EXPECT_EQ(status, store::kStoreTableFull);
    EXPECT_EQ(count, 100);
    EXPECT_EQ(table.accountNames[61], Blanked("Card 1") + " Credit Card  ");
    EXPECT_EQ(table.accountNames[100], Blanked("Card 40") + " Credit Card  ");
    EXPECT_EQ(File("JAN/BAN.DAT") + File("JAN/CRC.DAT") + File("JAN/LIA.DAT"), before) << "loading writes nothing";

    // With the loans moved ahead, 60 + 5 leaves 35 places for the cards. Loan 5 is then element
    // 65.
    EXPECT_EQ(Run(StoreMode::Collect, "BAN,LIA,CRC"), " 60,  5, 35,");
    EXPECT_EQ(status, store::kStoreTableFull);
    EXPECT_EQ(table.accountNames[65], Blanked("Loan 5"));

    // 60 + 40 fills the table exactly. The overflow status has to depend on an account that found
    // no place, not on the count reaching 100.
    Accounts("JAN", "CRC", Numbered("Card", 40, 'M'));
    EXPECT_EQ(Run(StoreMode::Collect, "BAN,CRC"), " 60, 40,");
    EXPECT_EQ(status, store::kStoreDone) << "exactly a full table is no overflow";

    // The largest count the field can hold, with no records behind it. It must use up no places,
    // or the bank accounts after it would be crowded out of the table.
    session.WriteFile("DATA/JAN/EXP.DAT", store::EncodeCount(32767) + std::string(47, ' '));
    EXPECT_EQ(Run(StoreMode::CollBud, "EXP,BAN"), "  0, 60,") << "a count far past the end of the file";
    EXPECT_EQ(status, store::kStoreDone);
    EXPECT_EQ(count, 60);
}

// Both modes put the kind in place of the code and the budget in secondValues. They differ in
// firstValues: for CH with 10, 20 and 30, Find would give the balance 10 and FindBud gives the
// monthTotal 30.
TEST_F(AccountStoreTest, FindStoresNameKindAndAmountsOfElementOne) {
    Accounts("JAN", "BAN", {{"Checking Account", "CH", 10, 20, 30}, {"Savings", "SV", 1, 2, 3}});
    Run(StoreMode::Find, "SV");
    EXPECT_EQ(status, store::kStoreDone);
    ExpectWorking(Blanked("Savings"), "BAN", 1, 2, "FIND: the kind, balance and budget");
    Run(StoreMode::FindBud, "CH");
    ExpectWorking(Blanked("Checking Account"), "BAN", 30, 20, "FINDBUD: monthTotal for balance");
}

// A find can fail at two points: the code is not in the catalogue, or it is there but not in the
// month's file of its kind. In both cases key, name, code and amounts must stay as the caller left
// them.
TEST_F(AccountStoreTest, FindOfACodeNotFoundLeavesTheTableAlone) {
    Accounts("JAN", "BAN", {{"Checking Account", "CH", 10, 20, 30}, {"Savings", "SV", 1, 2, 3}});
    Accounts("JAN", "CRC", {{"Mastercard", "MC", 0, 0, 0}});
    const char* const keys[] = {
        "ZZ",  // in no file
        "VI",  // in the catalogue, not in CRC.DAT
        "GO",  // the group entry: GRP.DAT is opened and empty
        "sv",  // codes compare exactly
        "SV ",
    };
    for (StoreMode mode : {StoreMode::Find, StoreMode::FindBud}) {
        for (const char* key : keys) {
            // Set again for each key, so that a change made by one failed find cannot be taken for
            // the state before the next.
            Working("before", "XY", 5, 6);
            EXPECT_EQ(Run(mode, key), key);
            EXPECT_EQ(status, store::kStoreCodeRefused) << key;
            ExpectWorking("before", "XY", 5, 6, key);
        }
    }
    EXPECT_EQ(File("JAN/GRP.DAT"), "") << "looking GO up leaves an empty GRP.DAT";
}

// Compares whole files, so a record that was decoded and written back would be caught as soon as
// it altered a byte outside the budget.
TEST_F(AccountStoreTest, BudgetWritesOnlyTheBudgetBytesOfItsMonth) {
    const std::string month = Counted(
        {MonthAccount{"Checking Account", "CH", 10, 20, 30}.Encode(), MonthAccount{"Savings", "SV", 1, 2, 3}.Encode()},
        50);
    std::string stored = month;
    // Rebuilding the count record would turn these bytes back into blanks; finding them unchanged
    // shows that it was not rewritten.
    stored.replace(5, 10, "stale junk");  // bytes of the count record that carry nothing
    session.WriteFile("DATA/JAN/BAN.DAT", stored);
    session.WriteFile("DATA/MAR/BAN.DAT", stored);

    // The name and the first amount differ from the stored "Savings" and 1 on purpose. If Budget
    // wrote them as well, the comparison below would fail.
    Working("ignored", "SV", 0, 750.25);
    count = 1;
    Run(StoreMode::Budget, "");
    EXPECT_EQ(status, store::kStoreDone);
    std::string expected = stored;
    // Savings is item 2 and starts at byte 100. Its budget follows the 24-byte name, the 2-byte
    // code and the 8-byte balance, so it lies at 34 within the record and takes 8 bytes.
    expected.replace(100 + 34, 8, store::EncodeAmount(750.25));
    EXPECT_EQ(File("JAN/BAN.DAT"), expected);
    EXPECT_EQ(File("MAR/BAN.DAT"), stored) << "other months keep theirs";

    Run(StoreMode::Budget, "", "MAR");
    EXPECT_EQ(File("MAR/BAN.DAT"), expected);
}

// Budget writes entry by entry and does not take back what it has written. A refused status
// therefore means that the entries before the unknown code are stored and those after it are not.
TEST_F(AccountStoreTest, BudgetStopsAtTheFirstCodeNotFound) {
    Accounts("JAN", "BAN", {{"Checking Account", "CH", 0, 1, 0}, {"Savings", "SV", 0, 2, 0}});
    Accounts("JAN", "CRC", {});
    // ZZ fails in the catalogue. VI is found there but then fails in the empty CRC.DAT.
    for (const char* missing : {"ZZ", "VI"}) {  // entry 2 of CH, missing, SV
        // Puts the budgets 1 and 2 back, since the first pass has already changed the one of CH to
        // 500.
        Accounts("JAN", "BAN", {{"Checking Account", "CH", 0, 1, 0}, {"Savings", "SV", 0, 2, 0}});
        table.accountCodes[1] = "CH";
        table.accountCodes[2] = missing;
        table.accountCodes[3] = "SV";
        table.secondValues[1] = table.secondValues[2] = table.secondValues[3] = 500;
        count = 3;
        Run(StoreMode::Budget, "");
        EXPECT_EQ(status, store::kStoreCodeRefused) << missing;
        const auto accounts = Stored("JAN", "BAN");
        EXPECT_EQ(accounts.at(0).budget, 500) << missing;
        EXPECT_EQ(accounts.at(1).budget, 2) << missing << ": the entries after it are not written";
    }
}

// The code must be free in the whole catalogue, whatever the kind of the account that holds it:
// AST is asked for while the holders are of the kinds BAN, GRP and CRC.
TEST_F(AccountStoreTest, CreateAppendsToTheCatalogueUnlessTheCodeIsInUse) {
    const std::string before = File("CAT.DAT");
    for (const char* code : {"CH", "GO", "VI"}) {  // the first, the group entry, the last
        Working("New", code, 5);
        Run(StoreMode::Create, "AST");
        EXPECT_EQ(status, store::kStoreCodeRefused) << code;
        EXPECT_EQ(File("CAT.DAT"), before) << code << ": nothing is written";
    }

    Working("House", "HO", 90000);
    Run(StoreMode::Create, "AST");
    EXPECT_EQ(status, store::kStoreDone);
    const std::string after = File("CAT.DAT");
    // The count record and seven items of 37 bytes make 296. The new account is item 7 and starts
    // at byte 259.
    ASSERT_EQ(after.size(), 8u * 37);
    // The explicit length 3 is needed, because the literal holds a NUL byte at which a plain
    // conversion would stop.
    EXPECT_EQ(after.substr(0, 3), std::string("\x07\x00 ", 3));
    EXPECT_EQ(after.substr(7 * 37), CatalogueItem({"House", "HO", 90000, "AST"}).Encode());
    Run(StoreMode::Create, "AST");
    EXPECT_EQ(status, store::kStoreCodeRefused) << "the new code is now in use";
}

// The new account takes its kind from the key and its balance and budget from element 1. Its
// monthTotal starts at 0, although the car before it has 12.
TEST_F(AccountStoreTest, DistribAppendsToTheKindFileOfItsMonth) {
    Accounts("JAN", "AST", {{"Car", "CA", 8000, 0, 12}});
    Accounts("FEB", "AST", {{"Car", "CA", 8000, 0, 12}});
    const std::string february = File("FEB/AST.DAT");
    Working("House", "HO", 90000, 15);
    Run(StoreMode::Distrib, "AST", "JAN");
    EXPECT_EQ(status, store::kStoreDone);
    const auto accounts = Stored("JAN", "AST");
    ASSERT_EQ(accounts.size(), 2u);
    EXPECT_EQ(accounts.at(1).Encode(), MonthAccount({"House", "HO", 90000, 15, 0}).Encode());
    EXPECT_EQ(File("FEB/AST.DAT"), february);
}

// A new code is compared with the accounts on both sides of the one being changed, but not with
// that account itself. Otherwise a change of name alone, SV to SV, would be refused.
TEST_F(AccountStoreTest, AdjustRenamesAndRecodesInTheCatalogue) {
    struct Case {
        const char* newCode;
        const char* oldCode;
        int status;
        const char* why;
    };
    const Case cases[] = {
        {"SV", "SV", store::kStoreDone, "the own code is never in use"},
        {"RD", "SV", store::kStoreDone, "a free code"},
        {"VI", "SV", store::kStoreCodeRefused, "held by an account created later"},
        {"CH", "SV", store::kStoreCodeRefused, "held by an account created earlier"},
        {"RD", "ZZ", store::kStoreCodeRefused, "an old code not in the catalogue writes nothing"},
    };
    const std::string before = File("CAT.DAT");
    for (const Case& c : cases) {
        // Starts each case from the same catalogue, because the successful ones change it.
        session.WriteFile("DATA/CAT.DAT", before);
        Working("Rainy Day", c.newCode);
        table.accountCodes[2] = c.oldCode;
        Run(StoreMode::Adjust, "");
        EXPECT_EQ(status, c.status) << c.why;
        std::string expected = before;
        // Savings is item 5, so it starts at byte 5 * 37 = 185. Only the 24 bytes of the name and
        // the 2 of the code are replaced.
        if (c.status == store::kStoreDone)
            expected.replace(5 * 37, 26, Blanked("Rainy Day") + c.newCode);  // openingBalance and kind stay
        EXPECT_EQ(File("CAT.DAT"), expected) << c.why;
    }
}

// Name and code change in either case. With count 0 the stored balance 1 stays and with count 1 it
// becomes 444; the 555 in secondValues goes nowhere, so the budget remains 2.
TEST_F(AccountStoreTest, AdjDistSetsTheBalanceOnlyWhenCountIsOne) {
    const std::vector<MonthAccount> accounts = {{"Checking Account", "CH", 10, 20, 30}, {"Savings", "SV", 1, 2, 3}};
    struct Case {
        int count;
        const char* oldCode;
        int status;
        MonthAccount savings;
    };
    const Case cases[] = {
        {0, "SV", store::kStoreDone, {"Rainy Day", "RD", 1, 2, 3}},
        {1, "SV", store::kStoreDone, {"Rainy Day", "RD", 444, 2, 3}},
        {1, "ZZ", store::kStoreCodeRefused, accounts.at(1)},
    };
    for (const Case& c : cases) {
        Accounts("JAN", "BAN", accounts);
        Working("Rainy Day", "RD", 444, 555);
        table.accountCodes[2] = c.oldCode;
        count = c.count;
        Run(StoreMode::AdjDist, "BAN");
        EXPECT_EQ(status, c.status) << c.count << c.oldCode;
        const auto stored = Stored("JAN", "BAN");
        ASSERT_EQ(stored.size(), 2u);
        EXPECT_EQ(stored.at(0).Encode(), accounts.at(0).Encode());
        EXPECT_EQ(stored.at(1).Encode(), c.savings.Encode()) << c.count << c.oldCode;
    }
}

// Makes one chosen open fail to see which step the mode had announced at that moment. Looking up
// is Read and changing is Write, so Budget reports Read when its first open fails and Write when
// its second does.
TEST_F(AccountStoreTest, RunsUnderTheUtilityHandlerWithTheBusyMarkShown) {
    Accounts("JAN", "BAN", {{"Checking Account", "CH", 0, 0, 0}, {"Savings", "SV", 0, 0, 0}});
    testing_support::HandlerLog log(session.console());
    auto& seen = log.seen;
    struct Case {
        StoreMode mode;
        const char* key;
        int opensBefore;  // opens that succeed before the one that fails
        ui::Step step;
    };
    const Case cases[] = {
        {StoreMode::Collect, "BAN", 0, ui::Step::Read},  {StoreMode::CollCat, "BAN,CRC", 1, ui::Step::Read},
        {StoreMode::Find, "SV", 0, ui::Step::Read},      {StoreMode::FindBud, "SV", 1, ui::Step::Read},
        {StoreMode::Budget, "", 0, ui::Step::Read},      {StoreMode::Budget, "", 1, ui::Step::Write},
        {StoreMode::Create, "BAN", 0, ui::Step::Write},  {StoreMode::Distrib, "BAN", 0, ui::Step::Write},
        {StoreMode::Adjust, "", 0, ui::Step::Write},     {StoreMode::AdjDist, "BAN", 0, ui::Step::Write},
    };
    for (const Case& c : cases) {
        seen.clear();
        Working("New", "SV");
        table.accountCodes[2] = "SV";
        count = 1;
        // One failure after opensBefore successful opens. For CollCat with "BAN,CRC" and 1, the
        // bank file opens and the card file fails.
        store::InjectFileFault(store::FileCall::Open, EIO, 1, c.opensBefore);
        Run(c.mode, c.key);
        // Cleared in each round, so that a fault a mode did not reach cannot strike in the next
        // case.
        store::ClearFileFaults();
        ASSERT_EQ(seen.size(), 1u) << static_cast<int>(c.mode);
        EXPECT_EQ(seen[0].handler, ui::Handler::Utility);
        EXPECT_EQ(seen[0].step, c.step) << static_cast<int>(c.mode) << " after " << c.opensBefore;
        EXPECT_EQ(seen[0].mark, 15) << "the busy mark shows while the files are read";
        EXPECT_EQ(ui::HandlerInForce(), ui::Handler::Running) << "the handler before the call is back";
    }
}

// Here the error leaves AccountStore as an exception. The busy mark and the handler in force must
// be put back on that way out too, or the screen and the error handling of the caller would stay
// changed.
TEST_F(AccountStoreTest, TheBusyMarkGoesAlsoWhenAnErrorPassesThrough) {
    Accounts("JAN", "BAN", {{"Savings", "SV", 0, 0, 0}});
    struct Case {
        StoreMode mode;
        store::FileCall call;
        int hostErrno;
        int number;
    };
    const Case cases[] = {
        {StoreMode::Collect, store::FileCall::Read, EIO, 57},
        {StoreMode::Distrib, store::FileCall::Write, ENOSPC, 61},
    };
    for (const Case& c : cases) {
        store::InjectFileFault(c.call, c.hostErrno);
        std::string key = "BAN";
        // Stays 0 if nothing is thrown, which then fails the comparison with 57 or 61.
        int number = 0;
        try {
            store::AccountStore(session.toolkit(), c.mode, key, table, count, status, "DATA\\", "JAN");
        } catch (const ui::DosError& error) {
            number = error.number();
        }
        EXPECT_EQ(number, c.number);
        EXPECT_EQ(session.console().CharAt(24, 3), ' ');
        EXPECT_EQ(ui::HandlerInForce(), ui::Handler::Running);
    }
    std::string key = "BAN";
    EXPECT_THROW(store::AccountStore(session.toolkit(), StoreMode::Collect, key, table, count, status,
                                     "NOWHERE\\", "JAN"),
                 ui::DosError);
    EXPECT_EQ(session.console().CharAt(24, 3), ' ');
}

// Element 0 exists although loading starts at 1, so the arrays have 101 elements. An index outside
// them throws instead of touching other memory.
TEST(AccountTable, IndexesZeroToOneHundredOnly) {
    store::AccountTable table;
    table.accountNames[100] = "last";
    EXPECT_EQ(table.accountNames[100], "last");
    EXPECT_THROW(table.accountCodes[101], std::out_of_range);
    EXPECT_THROW(table.firstValues[-1], std::out_of_range);
}

}  // namespace
