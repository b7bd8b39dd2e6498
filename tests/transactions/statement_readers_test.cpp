// The statement readers on files as banks write them, and the fields inside them.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "transactions/statement_import/csv_mappings.h"
#include "transactions/statement_import/csv_reader.h"
#include "transactions/statement_import/ofx_reader.h"
#include "transactions/statement_import/qif_reader.h"
#include "transactions/statement_import/statement_fields.h"
#include "transactions/statement_import/statement_file.h"
#include "transactions/statement_import/statement_text.h"

namespace {

using namespace statement_import;
using namespace std::string_literals;
namespace fs = std::filesystem;

// Fixtures are found from the path the compiler was given for this source, so that path must still
// lead here when the tests run.
fs::path Statements() { return fs::path(__FILE__).parent_path() / "statements"; }

// Binary mode keeps carriage returns and non-ASCII bytes as the bank wrote them. A file that can't
// be opened gives an empty string and no error, so a mislaid fixture shows up as missing lines or
// a wrong format.
std::string Bytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The fields from checkNumber on have defaults, so a row in a test names them only as far as the
// last one it needs. Memos are written in code page 437 bytes, not UTF-8.
struct Expected {
    StatementDate date;
    double amount;
    std::string memo;
    std::string checkNumber = "";
    std::string ofxId = "";
    LineFault fault = LineFault::None;
    std::string written = "";
};

// ASSERT_EQ returns from this helper alone: after a wrong line count the calling test runs on, so
// a caller that indexes the lines itself needs its own guard. The correction fields, the balance
// and the statement's own fault aren't compared here.
void ExpectLines(const Statement& statement, const std::vector<Expected>& expected) {
    ASSERT_EQ(statement.lines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const StatementLine& line = statement.lines[i];
        EXPECT_EQ(line.date, expected[i].date) << "line " << i;
        EXPECT_DOUBLE_EQ(line.amount, expected[i].amount) << "line " << i;
        EXPECT_EQ(line.memo, expected[i].memo) << "line " << i;
        EXPECT_EQ(line.checkNumber, expected[i].checkNumber) << "line " << i;
        EXPECT_EQ(line.ofxId, expected[i].ofxId) << "line " << i;
        EXPECT_EQ(line.fault, expected[i].fault) << "line " << i;
        EXPECT_EQ(line.written, expected[i].written) << "line " << i;
    }
}

// The text goes through StatementText first, because the encoding has to be settled before ReadOfx
// looks at tags and memos.
Statement ReadOfxFixture(const std::string& name) { return ReadOfx(StatementText(Bytes(Statements() / name))); }

// The time zone of the process while it lives, as a machine of that zone would run the program.
class TimeZone {
public:
    // Changes the environment of the whole process, so an object must be ended before the next one
    // starts for the zones not to nest.
    explicit TimeZone(const char* zone) {
        // The old value is copied before setenv runs, since the pointer from getenv may no longer
        // be good once the variable is changed.
        if (const char* now = std::getenv("TZ")) before_ = now;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // Puts back the earlier value, or removes the variable if there was none, then calls tzset so
    // that the C library takes up the restored zone.
    ~TimeZone() {
        if (before_) ::setenv("TZ", before_->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }

private:
    // Empty when TZ was not set at all, which is different from TZ set to an empty string.
    std::optional<std::string> before_;
};

TEST(StatementReaders, OfxOneWithItsHeadersInWindowsLatin) {
    const fs::path file = Statements() / "checking_1_02.ofx";
    // The name says nothing of the format, so the bytes alone must give it away.
    EXPECT_EQ(DetectFormat(Bytes(file), "statement.dat"), StatementFormat::Ofx);
    const Statement statement = ReadOfx(StatementText(Bytes(file)));
    ExpectLines(statement, {
                               {{2026, 12, 3}, -45.20, "ACME POWER CO", "", "2026120301"},
                               {{2026, 12, 5}, 1500.00, "EMPLOYER PAYROLL", "", "2026120502"},
                               {{2026, 12, 10}, -120.00, "Caf\x82 Ren\x82", "1001", "2026121003"},
                               {{2026, 12, 14}, -62.35, "TESCO STORES 3217", "", "2026121404"},
                           });
    ASSERT_TRUE(statement.closingBalance.has_value());
    // The stated balance happens to be the sum of the four lines: -45.20 + 1500.00 - 120.00 -
    // 62.35 = 1272.45.
    EXPECT_DOUBLE_EQ(*statement.closingBalance, 1272.45);
    EXPECT_EQ(statement.fault, "");
}

TEST(StatementReaders, OfxTwoAsXmlWithCharactersTheCodePageLacks) {
    const fs::path file = Statements() / "card_2_11.ofx";
    EXPECT_EQ(DetectFormat(Bytes(file), "x.csv"), StatementFormat::Ofx) << "the content decides, not the name";
    const Statement statement = ReadOfx(StatementText(Bytes(file)));
    // In code page 437 \x8a is è, \x96 is û and \x82 is é; a character with no place there becomes
    // a question mark. The literal is split after \x82 because a hex escape takes as many hex
    // digits as follow, and the e would be read as part of it.
    ExpectLines(statement, {
                               {{2026, 12, 4}, -62.10, "GROCER & SONS", "", "CC-0001"},
                               {{2026, 12, 9}, -18.50, "Cr\x8ame Br\x96l\x82" "e ? Caf\x82", "", "CC-0002"},
                               {{2026, 12, 11}, 200.00, "PAYMENT THANK YOU", "", "CC-0003"},
                           });
    // A missing balance would give 0 here and fail. The three lines add up to 119.40, so -180.60
    // can only come from the balance the file states.
    EXPECT_DOUBLE_EQ(statement.closingBalance.value_or(0), -180.60);
}

TEST(StatementReaders, OfxTwoInUtf8KeepsWhatTheCodePageHas) {
    const Statement statement = ReadOfxFixture("savings_2_11.ofx");
    // \x90 is É, \xab is ½, \x84 is ä and \x81 is ü in code page 437. The literals break before C
    // and c, which are hex digits, but not before the l of ller, which is not.
    ExpectLines(statement, {{{2026, 12, 2}, -8.50, "\x90" "COLE \xab TARIF", "", "U1"},
                            {{2026, 12, 9}, -23.00, "B\x84" "ckerei M\x81ller", "", "U2"}});
    EXPECT_FALSE(statement.closingBalance.has_value()) << "<BALAMT></BALAMT> states none";
}

TEST(StatementReaders, OfxDaysAreTheDatesTheBankWroteInEveryZone) {
    // In December New York is five hours behind UTC and Kiritimati fourteen ahead. A reader that
    // turned the written date into an instant and back into local time would land on a
    // neighbouring day in at least one of them.
    for (const char* zone : {"UTC", "America/New_York", "Pacific/Kiritimati"}) {
        // The object needs a name: an unnamed temporary would restore the old zone at the end of
        // this statement. As it stands, it lasts for one turn of the loop.
        const TimeZone here(zone);
        const Statement statement = ReadOfxFixture("dates_1_02.ofx");
        // A line whose date can't be read is kept with its amount, memo and id; its date stays
        // empty and the text from the file goes to written. 201120000000 fails because after the
        // year 2011 comes month 20, and 20261131 because November has 30 days. A line with no date
        // has the same fault with nothing written.
        ExpectLines(statement, {
                                   {{2025, 12, 31}, -2.00, "NEW YEARS EVE", "", "Z1"},
                                   {{2026, 12, 15}, -15.00, "EVENING IN NEW YORK", "", "Z2"},
                                   {{2026, 12, 10}, -10.00, "MORNING IN KIRITIMATI", "", "Z3"},
                                   {{2026, 12, 3}, -3.00, "A DATE ALONE", "", "Z4"},
                                   {{}, -20.00, "MONTH TWENTY", "", "Z5", LineFault::BadDate, "201120000000"},
                                   {{}, -31.00, "THIRTY-FIRST OF NOVEMBER", "", "Z6", LineFault::BadDate, "20261131"},
                                   {{}, -7.00, "NO DATE AT ALL", "", "Z7", LineFault::BadDate, ""},
                               });
        EXPECT_FALSE(statement.closingBalance.has_value()) << "an empty BALAMT states no balance";
        EXPECT_EQ(ReadQif(Bytes(Statements() / "checking.qif")).lines.front().date, (StatementDate{2026, 12, 3}));
        // The comparisons above don't name the zone, so the first zone with a failure is reported
        // here, and FAIL leaves the test before the next zone repeats the same messages.
        if (::testing::Test::HasFailure()) FAIL() << "under TZ=" << zone;
    }
}

TEST(StatementReaders, OfxCorrectionsAreLinesThatNameWhatTheyCorrect) {
    const Statement statement = ReadOfxFixture("corrections_1_02.ofx");
    // The assertion also guards the indexing below, which relies on four lines being there.
    ASSERT_EQ(statement.lines.size(), 4u) << "none is dropped";
    // Listed in the order the lines must come out: both replacements, then both deletions.
    const std::pair<Correction, std::string> want[] = {
        {Correction::Replace, "OLD-1"}, {Correction::Replace, "NEVER-1"},
        {Correction::Delete, "OLD-2"},  {Correction::Delete, "NEVER-2"}};
    for (std::size_t i = 0; i < std::size(want); ++i) {
        EXPECT_EQ(statement.lines[i].correction, want[i].first) << i;
        EXPECT_EQ(statement.lines[i].correctedId, want[i].second) << i;
    }
    // A correction carries two ids: ofxId is its own, here C3, while correctedId names the earlier
    // line, here OLD-2.
    EXPECT_EQ(statement.lines[2].ofxId, "C3");
    EXPECT_DOUBLE_EQ(statement.closingBalance.value_or(0), 1000.00);
}

TEST(StatementReaders, OfxBalanceOfACardStatementWithFaultyTags) {
    const Statement statement = ReadOfxFixture("card_faulty_1_02.ofx");
    EXPECT_EQ(statement.lines.size(), 2u);
    ASSERT_TRUE(statement.closingBalance.has_value()) << "stated after the statement was closed early";
    EXPECT_DOUBLE_EQ(*statement.closingBalance, -180.60);
    // A fault doesn't mean that nothing was read: the two lines and the balance come back along
    // with it, so callers can't take an empty fault as the sign of success.
    EXPECT_EQ(statement.fault, "Line 61: </CCSTMTRS> closes what was never opened");
}

TEST(StatementReaders, OfxInvestmentStatementGivesItsCashLines) {
    const Statement statement = ReadOfxFixture("brokerage_1_02.ofx");
    ExpectLines(statement, {{{2026, 12, 2}, 1000.00, "DEPOSIT", "", "T3"}, {{2026, 12, 12}, -20.00, "ACCOUNT FEE", "", "T4"}});
    EXPECT_TRUE(statement.investment);
    // Trades don't become lines, but they are counted, so a caller can tell the user that
    // something was left out.
    EXPECT_EQ(statement.tradesLeftOut, 2) << "the purchase and the dividend";
    EXPECT_FALSE(statement.closingBalance.has_value());
}

TEST(StatementReaders, OfxThatLibofxCannotReadGivesTheLinesOfItsTextOrItsFirstFault) {
    struct Case {
        std::string text;
        std::size_t lines;
        std::string fault;
    };
    const std::string header = "OFXHEADER:100\r\nDATA:OFXSGML\r\n\r\n";
    const Case cases[] = {
        {header + "<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKTRANLIST>\r\n<STMTTRN><DTPOSTED>20261203<TRNAMT>-4.5"
                  "<FITID>X1<NAME>CUT SHORT",
         1, "Line 5: the file ends before </OFX>"},
        {header + "<OFX>\r\n<BANKMSGSRSV1>\r\n</STMTRS>\r\n</BANKMSGSRSV1>\r\n</OFX>\r\n", 0,
         "Line 6: </STMTRS> closes what was never opened"},
        {header + "nothing but words\r\n", 0, "No <OFX> element in the file"},
        {"", 0, "No <OFX> element in the file"},
    };
    for (const Case& c : cases) {
        const Statement statement = ReadOfx(c.text);
        EXPECT_EQ(statement.lines.size(), c.lines) << c.text;
        EXPECT_EQ(statement.fault, c.fault) << c.text;
    }
    // The loop only counts lines, so the cut file is read once more to look inside. Its last
    // value, the name, has neither a closing tag nor a line end after it and must still be taken
    // whole.
    const Statement cut = ReadOfx(cases[0].text);
    ASSERT_EQ(cut.lines.size(), 1u);
    EXPECT_EQ(cut.lines[0].date, (StatementDate{2026, 12, 3}));
    EXPECT_DOUBLE_EQ(cut.lines[0].amount, -4.5);
    EXPECT_EQ(cut.lines[0].memo, "CUT SHORT");
}

TEST(StatementText, EncodingsAsBanksWriteThem) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    // A declared charset beats the look of the bytes: under CHARSET:1252 the bytes c3 a9 become
    // two characters, although they would also be a valid é in UTF-8. A file that declares UTF-8
    // but holds a lone e9 is read as Latin after all, while after a UTF-8 byte order mark the same
    // byte becomes the replacement character ef bf bd. The UTF-16 literals need the s suffix, as a
    // plain C string would end at the first zero byte.
    const Case cases[] = {
        {"D\xc3\x89P\xc3\x94T", "D\xc3\x89P\xc3\x94T"},                            // UTF-8
        {"D\xc9P\xd4T", "D\xc3\x89P\xc3\x94T"},                                      // Latin-1
        {"\x80 \x83 \x92", "\xe2\x82\xac \xc6\x92 \xe2\x80\x99"},                 // Windows-1252
        {"\xef\xbb\xbf" "Date", "Date"},                                         // a byte order mark
        {"\xff\xfe" "D\0\xe9\0"s, "D\xc3\xa9"},                                     // UTF-16 with its mark
        {"D\0\xe9\0"s, "D\xc3\xa9"},                                                // and without
        {"\xfe\xff\0" "D\0\xe9"s, "D\xc3\xa9"},
        {"ENCODING:USASCII\r\nCHARSET:1252\r\n<OFX>\xc3\xa9", "ENCODING:USASCII\r\nCHARSET:1252\r\n<OFX>\xc3\x83\xc2\xa9"},
        {"ENCODING: USASCII\r\nCHARSET:8859-15\r\n<OFX>\xa4", "ENCODING: USASCII\r\nCHARSET:8859-15\r\n<OFX>\xe2\x82\xac"},
        {"ENCODING:UTF-8\r\nCHARSET:NONE\r\n<OFX>\xe9", "ENCODING:UTF-8\r\nCHARSET:NONE\r\n<OFX>\xc3\xa9"},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><OFX>\xe9",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><OFX>\xc3\xa9"},
        {"\xef\xbb\xbf\xe9", "\xef\xbf\xbd"},                                         // a mark that lies
    };
    for (const Case& c : cases) EXPECT_EQ(StatementText(c.bytes), c.text) << c.bytes;
}

TEST(StatementReaders, QifTakesTheBankSectionsTotalsAndPassesOverSplits) {
    const std::string bytes = Bytes(Statements() / "checking.qif");
    EXPECT_EQ(DetectFormat(bytes, "x.txt"), StatementFormat::Qif);
    const Statement statement = ReadQif(bytes);
    ExpectLines(statement, {
                               {{2026, 12, 3}, -45.20, "ACME POWER CO"},
                               {{2026, 12, 5}, 1500.00, "EMPLOYER PAYROLL"},
                               {{2026, 12, 14}, -100.00, "HARDWARE & GARDEN", "1002"},
                               {{2026, 12, 31}, -9.99, "STREAMING CO"},
                           });
    EXPECT_FALSE(statement.closingBalance.has_value());
}

TEST(StatementReaders, QifWithoutAHeaderInDayFirstOrderAndDecimalCommas) {
    // ReadQif is given neither date order nor decimal mark and must find both in the file.
    // 25.11.2026 can only be day first, which settles 3.12.2026 as 3 December; in 1.234,50 the
    // comma comes last, so it is the decimal mark.
    const Statement statement =
        ReadQif("D25.11.2026\nT-1.234,50\nMRent\n^\nD3.12.2026\nT12,00\nPShop\n^\nD\nT5\n^\nD31.2.2026\nT5\n^\n"
                "D4.12.2026\nTfive\nPOdd\n^\n");
    // The memo is taken from M when there is no P, as with Rent. A bad date leaves the amount in
    // place, and a bad amount leaves the date and memo, with 0 standing for the amount and the
    // unread word in written.
    ExpectLines(statement, {{{2026, 11, 25}, -1234.50, "Rent"},
                            {{2026, 12, 3}, 12.00, "Shop"},
                            {{}, 5, "", "", "", LineFault::BadDate, ""},
                            {{}, 5, "", "", "", LineFault::BadDate, "31.2.2026"},
                            {{2026, 12, 4}, 0, "Odd", "", "", LineFault::NoAmount, "five"}});
}

TEST(StatementReaders, QifThatHoldsNoBankLinesNamesItsFirstFault) {
    EXPECT_EQ(ReadQif("!Type:Invst\nD12/03/2026\nNBuy\n^\n").fault, "Line 1: !Type:Invst holds no bank lines");
    EXPECT_EQ(ReadQif("!Type:Bank\nhello, bank\n").fault, "Line 2: not a QIF field");
    // The account block before the bank section is passed over without a fault, and its N field
    // must not be taken for a check number.
    EXPECT_EQ(ReadQif("!Account\nNChecking\n^\n!Type:Bank\nD12/03/2026\nT-5\n^\n").fault, "");
}

TEST(StatementReaders, CsvOfAUsBankWithQuotesAByteOrderMarkAndCrLf) {
    const std::string bytes = Bytes(Statements() / "bank_us.csv");
    EXPECT_EQ(DetectFormat(bytes, "export"), StatementFormat::Csv);
    // SplitCsv gets the raw bytes here, without StatementText before it, so it has to drop the
    // byte order mark itself.
    const CsvTable table = SplitCsv(bytes);
    EXPECT_EQ(table.delimiter, ',');
    // The heading and four lines. The assertion protects the row indexes used below.
    ASSERT_EQ(table.rows.size(), 5u);
    EXPECT_EQ(table.rows[0][0], "Date") << "the byte order mark is no part of the heading";
    // Inside a quoted cell a doubled quote stands for one quote, so the quotes round RENT belong
    // to the text.
    EXPECT_EQ(table.rows[3][1], "CHEQUE 1001 \"RENT\"");
    const CsvMapping mapping = GuessCsvMapping(table);
    // The numbers are the columns for date, amount, debit, credit and memo, counted from 1, with 0
    // for a column the file doesn't have. This bank has one signed amount column, so debit and
    // credit are 0.
    EXPECT_EQ(mapping, (CsvMapping{1, 3, 0, 0, 2, DateOrder::MonthDayYear, '.'}));
    ExpectLines(ReadCsv(table, mapping), {
                                             {{2026, 12, 3}, -45.20, "ACME POWER CO, ONLINE"},
                                             {{2026, 12, 5}, 1500.00, "EMPLOYER PAYROLL"},
                                             {{2026, 12, 10}, -1200.00, "CHEQUE 1001 \"RENT\""},
                                             {{2026, 12, 14}, -62.35, "TESCO STORES 3217"},
                                         });
}

TEST(StatementReaders, CsvOfAEuropeanBankWithNotesSemicolonsAndDebitAndCredit) {
    const CsvTable table = SplitCsv(Bytes(Statements() / "bank_eu.csv"));
    EXPECT_EQ(table.delimiter, ';');
    const CsvMapping mapping = GuessCsvMapping(table);
    // With no single amount column, amount is 0 and columns 3 and 4 hold debit and credit. ReadCsv
    // joins them into one signed amount, so a debit comes out negative, such as -45.20.
    EXPECT_EQ(mapping, (CsvMapping{1, 0, 3, 4, 2, DateOrder::DayMonthYear, ','}));
    const Statement statement = ReadCsv(table, mapping);
    ExpectLines(statement, {
                               {{2026, 12, 3}, -45.20, "Stadtwerke; Strom"},
                               {{2026, 12, 5}, 1500.00, "Gehalt Dezember"},
                               {{2026, 12, 14}, -3.80, "B\x84" "ckerei M\x81ller"},
                           });
    EXPECT_EQ(statement.fault, "") << "the bank's notes before the heading are no lines";
}

TEST(StatementReaders, CsvInLatinOneKeepsItsAccents) {
    // Unlike the UTF-8 files above, this one must be converted before it is split, or its accented
    // bytes would reach the memo as invalid UTF-8 and turn into question marks.
    const std::string text = StatementText(Bytes(Statements() / "bank_fr_latin1.csv"));
    const CsvTable table = SplitCsv(text);
    const CsvMapping mapping = GuessCsvMapping(table);
    EXPECT_EQ(mapping, (CsvMapping{1, 3, 0, 0, 2, DateOrder::DayMonthYear, ','}));
    // Code page 437 has É but not Ô nor È.
    ExpectLines(ReadCsv(table, mapping), {{{2026, 12, 3}, 150.00, "D\x90P?T ESP?CES"},
                                          {{2026, 12, 5}, -4.50, "CARTE CAF\x90 DU MUS\x90" "E"}});
}

TEST(StatementReaders, CsvOfTwentyEightColumnsIsGuessedFromItsCells) {
    const CsvTable table = SplitCsv(Bytes(Statements() / "bank_28_columns.csv"));
    // Checked first because a wrong delimiter would leave a different number of cells and make the
    // column guess below meaningless.
    ASSERT_EQ(table.rows.front().size(), 28u);
    const CsvMapping mapping = GuessCsvMapping(table);
    EXPECT_EQ(mapping, (CsvMapping{9, 14, 0, 0, 13, DateOrder::YearMonthDay, '.'}))
        << "booking_date, amount and description; not initial_date, value_date and short_name";
    const Statement statement = ReadCsv(table, mapping);
    ASSERT_EQ(statement.lines.size(), 5u);
    EXPECT_EQ(statement.lines[1].date, (StatementDate{2026, 12, 5}));
    EXPECT_DOUBLE_EQ(statement.lines[1].amount, 2150.00);
    EXPECT_EQ(statement.lines[1].memo, "BONIFICO A VOSTRO FAVORE");
}

TEST(StatementReaders, CsvRowsThatCannotBeReadAreLinesWithTheirFault) {
    // Row 1 is the heading and rows 2 to 5 become lines, good or not. The blank line at the end
    // gives none.
    const CsvTable table = SplitCsv("Date,Memo,Amount\n1/2/2026,a,5\nTotal,,5\n31/2/2026,b,1\n2/2/2026,c,x\n\n");
    // The mapping is given, not guessed, so the rows are read month first: 1/2/2026 is 2 January,
    // and 31/2/2026 fails for having no month 31.
    const Statement statement = ReadCsv(table, {1, 3, 0, 0, 2, DateOrder::MonthDayYear, '.'});
    ExpectLines(statement, {{{2026, 1, 2}, 5, "a"},
                            {{}, 5, "", "", "", LineFault::BadDate, "Total"},
                            {{}, 1, "b", "", "", LineFault::BadDate, "31/2/2026"},
                            {{2026, 2, 2}, 0, "c", "", "", LineFault::NoAmount, "x"}});
    // No row read: the first one after the heading tells why.
    EXPECT_EQ(ReadCsv(table, {2, 3, 0, 0, 1, DateOrder::MonthDayYear, '.'}).fault, "Row 2: no date in column 2");
    // Column 2 holds the memos, none of which is an amount, so no row can be read and the
    // statement as a whole gets a fault.
    EXPECT_EQ(ReadCsv(table, {1, 2, 0, 0, 3, DateOrder::MonthDayYear, '.'}).fault, "Row 2: no amount in column 2");
    // With amount at 0 the debit and credit columns are used instead, so the message names both,
    // even when they are the same one.
    EXPECT_EQ(ReadCsv(table, {1, 0, 2, 2, 3, DateOrder::MonthDayYear, '.'}).fault, "Row 2: no amount in columns 2, 2");
}

TEST(StatementReaders, CsvMappingsAreCheckedAndKeptAsWords) {
    // Three columns, which makes column 4 the first number out of range.
    const CsvTable table = SplitCsv("a,b,c\n");
    struct Case {
        CsvMapping mapping;
        std::string refusal;
    };
    // A date column is required, and so is either an amount column or one of debit and credit:
    // debit 2 with credit 0 is enough. A memo column past the end of the table is refused as well.
    const Case cases[] = {
        {{1, 3, 0, 0, 2, DateOrder::DayMonthYear, '.'}, ""},
        {{0, 3, 0, 0, 2, DateOrder::DayMonthYear, '.'}, "INVALID DATE COLUMN"},
        {{4, 3, 0, 0, 2, DateOrder::DayMonthYear, '.'}, "INVALID DATE COLUMN"},
        {{1, 0, 0, 0, 2, DateOrder::DayMonthYear, '.'}, "INVALID AMOUNT COLUMN"},
        {{1, 0, 2, 0, 3, DateOrder::DayMonthYear, '.'}, ""},
        {{1, 3, 0, 0, 9, DateOrder::DayMonthYear, '.'}, "INVALID MEMO COLUMN"},
        {{1, 3, 0, 0, 2, DateOrder::DayMonthYear, ';'}, "DECIMAL MARK: . OR ,"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MappingRefusal(c.mapping, table), c.refusal) << MappingWords(c.mapping);
        if (c.refusal.empty()) {
            // MappingOfWords gives an optional, so a failed reading is simply unequal to the
            // mapping. What MappingWords writes must stay readable here, or kept mappings would be
            // lost.
            EXPECT_EQ(MappingOfWords(MappingWords(c.mapping)), c.mapping) << "kept as words";
        }
    }
    EXPECT_EQ(MappingOfWords("date=2 amount=4 debit=0 credit=0 memo=1 order=YMD decimal=,"),
              (CsvMapping{2, 4, 0, 0, 1, DateOrder::YearMonthDay, ','}));
    // The words are taken whole or not at all: a column that is no number, missing keys or a
    // decimal mark other than point or comma gives nothing, not a mapping with defaults.
    EXPECT_FALSE(MappingOfWords("date=2 amount=x debit=0 credit=0 memo=1 order=YMD decimal=,"));
    EXPECT_FALSE(MappingOfWords("date=2 amount=4"));
    EXPECT_FALSE(MappingOfWords("date=2 amount=4 debit=0 credit=0 memo=1 order=YMD decimal=;"));
}

TEST(StatementFields, Amounts) {
    struct Case {
        const char* text;
        char mark;
        std::optional<double> amount;
    };
    // The mark given is the decimal one; the other mark, a space or a no-break space may group
    // thousands. Brackets and a trailing minus both make an amount negative, so (12.30) and 12.30-
    // give -12.30. Text that fits only in part, such as 12a3, an unclosed bracket or 12, with no
    // digits after its grouping comma, gives no amount instead of a shortened one.
    const Case cases[] = {
        {"-45.20", '.', -45.20},     {"1,234.56", '.', 1234.56},  {"1.234,56", ',', 1234.56},
        {"(12.30)", '.', -12.30},    {"12.30-", '.', -12.30},     {"$ -7.05", '.', -7.05},
        {"\u20ac1 234,50", ',', 1234.50}, {"1\u00a0234,50", ',', 1234.50}, {"EUR 3,80", ',', 3.80},
        {"+5", '.', 5.0},            {".5", '.', 0.5},            {"12a3", '.', std::nullopt},
        {"", '.', std::nullopt},     {"-", '.', std::nullopt},    {"--5", '.', std::nullopt},
        {"1,2,3.4.5", '.', std::nullopt}, {"(5", '.', std::nullopt}, {"12,", '.', std::nullopt},
        {"1234567890123", '.', std::nullopt},
    };
    for (const Case& c : cases) {
        const auto amount = ReadStatementAmount(c.text, c.mark);
        EXPECT_EQ(amount.has_value(), c.amount.has_value()) << c.text;
        // Both must hold a value before they are compared; a case where only one does has already
        // failed above.
        if (amount && c.amount) {
            EXPECT_DOUBLE_EQ(*amount, *c.amount) << c.text;
        }
    }
    // 1.234 could be a thousand or a fraction, but the two digits after the comma in 12,50 can't
    // be a group of thousands, so that one cell decides for the whole column.
    EXPECT_EQ(GuessDecimalMark({"1.234", "12,50"}), ',');
    EXPECT_EQ(GuessDecimalMark({"1,234", "12.5"}), '.');
}

TEST(StatementFields, Dates) {
    struct Case {
        const char* text;
        DateOrder order;
        std::optional<StatementDate> date;
    };
    const auto D = DateOrder::DayMonthYear, M = DateOrder::MonthDayYear, Y = DateOrder::YearMonthDay;
    // Two-digit years run from 1980 to 2079: 80 gives 1980 and 79 gives 2079, while a full 1979 is
    // refused. After an apostrophe the year may be padded with a space, so ' 6 is 2006. A time
    // after the date is ignored. 29 February passes in 2028, a leap year, and fails in 2026.
    const Case cases[] = {
        {"03/12/2026", D, StatementDate{2026, 12, 3}}, {"03/12/2026", M, StatementDate{2026, 3, 12}},
        {"2026-12-03", Y, StatementDate{2026, 12, 3}}, {"2026-12-03T23:59:00", Y, StatementDate{2026, 12, 3}},
        {"12/25'26", M, StatementDate{2026, 12, 25}},  {"12/25' 6", M, StatementDate{2006, 12, 25}},
        {"3.12.79", D, StatementDate{2079, 12, 3}},    {"3.12.80", D, StatementDate{1980, 12, 3}},
        {"3 Dec 2026", D, StatementDate{2026, 12, 3}}, {"Dec 3, 2026", M, StatementDate{2026, 12, 3}},
        {"20261203", Y, StatementDate{2026, 12, 3}},   {"29/02/2028", D, StatementDate{2028, 2, 29}},
        {"29/02/2026", D, std::nullopt},               {"31/04/2026", D, std::nullopt},
        {"13/13/2026", D, std::nullopt},               {"03/12/1979", D, std::nullopt},
        {"Date", D, std::nullopt},                     {"12/2026", D, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadStatementDate(c.text, c.order), c.date) << c.text;
    // 25 can't be a month, so the second cell makes both day first. The next check is the mirror
    // of it, with 25 in second place.
    EXPECT_EQ(GuessDateOrder({"03/12/2026", "25/12/2026"}), D);
    EXPECT_EQ(GuessDateOrder({"12/03/2026", "12/25/2026"}), M);
    EXPECT_EQ(GuessDateOrder({"2026-12-03"}), Y);
    EXPECT_EQ(GuessDateOrder({"01/02/2026"}, D), D) << "nothing tells: the fallback";
}

TEST(StatementFields, MemosAreTheRegistersCodePageText) {
    // Runs of spaces, tabs and line ends shrink to one space, and those at either end go.
    EXPECT_EQ(MemoText("  ACME \t POWER\r\nCO  "), "ACME POWER CO");
    EXPECT_EQ(MemoText("Caf\xc3\xa9 \xe2\x82\xac 5"), "Caf\x82 ? 5") << "the euro sign is not in the code page";
    EXPECT_EQ(MemoText("Caf\xe9"), "Caf?") << "bytes that are not UTF-8";
    EXPECT_EQ(MemoText("a\x01" "b\x7f"), "a?b?") << "control characters are never typed";
    // The byte order mark and the zero-width space have no width to show, so they vanish instead
    // of becoming question marks.
    EXPECT_EQ(MemoText("\xef\xbb\xbfZero\xe2\x80\x8bwidth"), "Zerowidth");
    // Memos are cut at 24 characters: of the 31 given here, 24 remain.
    EXPECT_EQ(MemoText(std::string(30, 'x') + "y"), std::string(24, 'x'));
    EXPECT_EQ(MemoText("\xc3"), "?") << "a character cut short";
    // Only the digits count, without their leading zeros, so the same check compares equal however
    // the bank pads it.
    EXPECT_EQ(CheckNumberText("No. 001234"), "1234");
}

TEST(StatementFile, PathsAndWhatIsNotAFile) {
    // Home and working folder are passed in, so the result doesn't depend on the machine. Spaces
    // round the typed path go first; otherwise the ~ would not be at the start.
    EXPECT_EQ(StatementPath("  ~/Downloads/x.ofx ", "/home/ann", "/work"), fs::path("/home/ann/Downloads/x.ofx"));
    EXPECT_EQ(StatementPath("~", "/home/ann", "/work"), fs::path("/home/ann"));
    EXPECT_EQ(StatementPath("/tmp/x.qif", "/home/ann", "/work"), fs::path("/tmp/x.qif"));
    EXPECT_EQ(StatementPath("in/x.csv", "/home/ann", "/work"), fs::path("/work/in/x.csv"));
    // Without a home folder ~ leads nowhere, and the empty path says so, as it does for blank
    // input.
    EXPECT_EQ(StatementPath("~/x", "", "/work"), fs::path());
    EXPECT_EQ(StatementPath("   ", "/home/ann", "/work"), fs::path());

    const fs::path folder = fs::temp_directory_path() / "meridola-statement-file-test";
    // Clears what an interrupted earlier run may have left, since mkfifo fails if the pipe already
    // exists.
    fs::remove_all(folder);
    fs::create_directories(folder);
    ::mkfifo((folder / "pipe").c_str(), 0600);
    // The temporary stream creates the file and closes it at the end of the statement, leaving it
    // with no bytes.
    std::ofstream(folder / "empty.csv");
    EXPECT_EQ(ReadStatementFile(folder / "missing.ofx").refusal, "File not found");
    EXPECT_EQ(ReadStatementFile(folder).refusal, "That is a folder, not a file");
    EXPECT_EQ(ReadStatementFile(folder / "pipe").refusal, "Not a file") << "a pipe would never end";
    EXPECT_EQ(ReadStatementFile(folder / "empty.csv").refusal, "The file is empty");
    EXPECT_EQ(ReadStatementFile("/dev/zero").refusal, "Not a file");
    // Growing the file sets its size, one byte over the limit, without the test having to write
    // that much.
    fs::resize_file(folder / "empty.csv", kMostStatementBytes + 1);
    EXPECT_EQ(ReadStatementFile(folder / "empty.csv").refusal, "File too large for a statement");
    fs::remove_all(folder);
    // The length is given because the text starts with a zero byte and would otherwise be empty.
    // Binary content is refused even under a .csv name, whereas plain words below leave the choice
    // to the name.
    EXPECT_EQ(DetectFormat(std::string("\0\1\2", 3), "x.csv"), StatementFormat::Unknown);
    EXPECT_EQ(DetectFormat("just words", "x.qif"), StatementFormat::Qif) << "the name decides when the bytes do not";
    EXPECT_EQ(DetectFormat("just words", "x"), StatementFormat::Unknown);
}

}  // namespace
