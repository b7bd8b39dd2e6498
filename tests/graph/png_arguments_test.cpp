/*
 * Runs ReadPngArguments over two tables of word lists, one that it must accept and one that it
 * must refuse. An accepted list has an empty refusal, and its whole request is flattened by
 * Described into one line, so a row also checks the settings its words leave alone. A refused list
 * is compared by the exact text of its refusal. The words are the arguments alone, with no program
 * name in front.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graph/snapshot/png_arguments.h"

namespace {

using graph::ChartCategory;
using graph::PngRequest;
using graph::ReadPngArguments;
using Words = std::vector<std::string>;

// What a request holds, in one comparable line.
std::string Described(const PngRequest& r) {
    // The chart is printed as the number of its ChartCategory, so renumbering that enum changes
    // the expected rows. Account and books stand in quotes to make blanks visible: a code padded
    // to 'X ' must not pass for 'X'.
    return r.file + " chart " + std::to_string(static_cast<int>(r.category)) + " account '" + r.accountCode +
           "' months " + std::to_string(r.startMonth) + "-" + std::to_string(r.endMonth) + " bars " +
           std::to_string(r.barsPerMonth) + " 3D " + std::to_string(r.threeD) + " mode " + std::to_string(r.mode) +
           " books '" + r.books + "'";
}

// The first row fixes the defaults: chart 2, no account, months 1-12, one bar, 3D on, mode 12 and
// no books. A change to a default therefore breaks nearly every row, not just the first.
TEST(PngArguments, WhatTheOptionsSet) {
    struct Case {
        Words words;
        std::string request;
    };
    // Chart names match whatever their case, spaces, hyphens or underscores: "  bank_accounts "
    // gives chart 4. An account alone picks chart 1; its code is raised to capitals and padded to
    // two characters, so "x" becomes 'X '. The limit counts characters, not UTF-8 bytes: "é1" is
    // three bytes but fits, with é turned into the CP437 byte 0x82. That literal is split before
    // the 1 because a hex escape would swallow it as a further digit. Equal months are a valid
    // range, as "dec" to "12" shows.
    const std::vector<Case> cases = {
        {{"--png", "a.png"}, "a.png chart 2 account '' months 1-12 bars 1 3D 1 mode 12 books ''"},
        {{"--png", "a.png", "--chart", "Net Worth"}, "a.png chart 2 account '' months 1-12 bars 1 3D 1 mode 12 books ''"},
        {{"--chart", "TOTAL expense", "--png", "a.png"},
         "a.png chart 11 account '' months 1-12 bars 1 3D 1 mode 12 books ''"},
        {{"--png", "a.png", "--chart", "other-liabilities"},
         "a.png chart 8 account '' months 1-12 bars 1 3D 1 mode 12 books ''"},
        {{"--png", "a.png", "--chart", "NetWorth"}, "a.png chart 2 account '' months 1-12 bars 1 3D 1 mode 12 books ''"},
        {{"--png", "a.png", "--chart", "  bank_accounts "},
         "a.png chart 4 account '' months 1-12 bars 1 3D 1 mode 12 books ''"},
        {{"--png", "a.png", "--chart", "demo"}, "a.png chart 12 account '' months 1-12 bars 1 3D 1 mode 12 books ''"},
        {{"--png", "a.png", "--chart", "Show demo"},
         "a.png chart 12 account '' months 1-12 bars 1 3D 1 mode 12 books ''"},
        {{"--png", "a.png", "--account", "ch"}, "a.png chart 1 account 'CH' months 1-12 bars 1 3D 1 mode 12 books ''"},
        {{"--png", "a.png", "--account", "x", "--chart", "Selected Category"},
         "a.png chart 1 account 'X ' months 1-12 bars 1 3D 1 mode 12 books ''"},
        {{"--png", "a.png", "--account", "é1"}, "a.png chart 1 account '\x82" "1' months 1-12 bars 1 3D 1 mode 12 books ''"},
        {{"--png", "a.png", "--from", "4", "--to", "Jun"},
         "a.png chart 2 account '' months 4-6 bars 1 3D 1 mode 12 books ''"},
        {{"--png", "a.png", "--from", "dec", "--to", "12"},
         "a.png chart 2 account '' months 12-12 bars 1 3D 1 mode 12 books ''"},
        {{"--png", "a.png", "--bars", "3", "--flat"}, "a.png chart 2 account '' months 1-12 bars 3 3D 0 mode 12 books ''"},
        {{"--png", "a.png", "--mode", "2"}, "a.png chart 2 account '' months 1-12 bars 1 3D 1 mode 2 books ''"},
        {{"--png", "a.png", "--mode", "ega-low"}, "a.png chart 2 account '' months 1-12 bars 1 3D 1 mode 7 books ''"},
        {{"--png", "a.png", "--mode", "MCGA HIGH"}, "a.png chart 2 account '' months 1-12 bars 1 3D 1 mode 11 books ''"},
        {{"--png", "a.png", "--books", "C:\\DEMO\\"},
         "a.png chart 2 account '' months 1-12 bars 1 3D 1 mode 12 books 'C:\\DEMO\\'"},
        {{"--png", "./-odd.png"}, "./-odd.png chart 2 account '' months 1-12 bars 1 3D 1 mode 12 books ''"},
    };
    for (const Case& c : cases) {
        const graph::PngArguments read = ReadPngArguments(c.words);
        // EXPECT rather than ASSERT lets the remaining rows run after a failure; the expected
        // request names the row that failed.
        EXPECT_EQ(read.refusal, "") << c.request;
        EXPECT_EQ(Described(read.request), c.request);
    }
}

// Only the refusal is compared here, so these rows promise nothing about the request that comes
// back with it.
TEST(PngArguments, Refusals) {
    struct Case {
        Words words;
        std::string refusal;
    };
    // Some rows sit just beside an accepted one: "Jun" is a month but "June" is not, and modes 7
    // to 13 pass while 14 fails. A number must fill its whole word, so "2x" is no bar count. A
    // word that looks like an option is not taken as the file, which is why --png followed by
    // --chart is refused. Months 6 and 3 are each valid and fail only as a pair, and "Selected
    // Category" and --account are refused without each other.
    const std::vector<Case> cases = {
        {{}, "no --png FILE given"},
        {{"--chart", "demo"}, "no --png FILE given"},
        {{"--png"}, "--png needs a value"},
        {{"--png", "--chart", "demo"}, "--png needs a FILE, not '--chart'"},
        {{"--png", ""}, "--png needs a FILE, not ''"},
        {{"--png", "a.png", "b.png"}, "unknown argument 'b.png'"},
        {{"--png", "a.png", "--colour", "red"}, "unknown argument '--colour'"},
        {{"--png", "a.png", "--png", "b.png"}, "--png is given twice"},
        {{"--png", "a.png", "--flat", "--flat"}, "--flat is given twice"},
        {{"--png", "a.png", "--chart", "Net Wealth"}, "no chart 'Net Wealth' (try --help for the charts)"},
        {{"--png", "a.png", "--chart", "Quit"}, "no chart 'Quit' (try --help for the charts)"},
        {{"--png", "a.png", "--chart", "Selected Category"}, "--chart 'Selected Category' needs --account CODE"},
        {{"--png", "a.png", "--chart", "Net Worth", "--account", "CH"},
         "--account goes with no other chart than 'Selected Category'"},
        {{"--png", "a.png", "--account", "CHK"}, "--account takes an account's code of two characters, not 'CHK'"},
        {{"--png", "a.png", "--account", "  "}, "--account takes an account's code of two characters, not '  '"},
        {{"--png", "a.png", "--account", "\xff"}, "--account takes an account's code of two characters, not '\xff'"},
        {{"--png", "a.png", "--from", "0"}, "--from takes a month, 1 to 12 or Jan to Dec, not '0'"},
        {{"--png", "a.png", "--to", "13"}, "--to takes a month, 1 to 12 or Jan to Dec, not '13'"},
        {{"--png", "a.png", "--to", "June"}, "--to takes a month, 1 to 12 or Jan to Dec, not 'June'"},
        {{"--png", "a.png", "--from", "6", "--to", "3"}, "--from 6 is after --to 3"},
        {{"--png", "a.png", "--bars", "0"}, "--bars takes 1, 2 or 3, not '0'"},
        {{"--png", "a.png", "--bars", "2x"}, "--bars takes 1, 2 or 3, not '2x'"},
        {{"--png", "a.png", "--mode", "5"}, "no display mode '5' (1, 2, 7 to 13, or its name)"},
        {{"--png", "a.png", "--mode", "14"}, "no display mode '14' (1, 2, 7 to 13, or its name)"},
        {{"--png", "a.png", "--mode", "SVGA"}, "no display mode 'SVGA' (1, 2, 7 to 13, or its name)"},
        {{"--png", "a.png", "--mode"}, "--mode needs a value"},
        {{"--png", "a.png", "--books", ""}, "--books needs a data directory"},
    };
    for (const Case& c : cases) {
        std::string words;
        // Brackets keep empty and blank words visible in a failure message: --png with an empty
        // value shows as [--png] [].
        for (const std::string& word : c.words) words += " [" + word + "]";
        EXPECT_EQ(ReadPngArguments(c.words).refusal, c.refusal) << words;
    }
}

}  // namespace
