/*
 * Checks how store::SortLines orders the lines of a ui::ListBuffer, by the day of a transaction
 * line or the due number of a reminder line. Tables of given and expected lines go into a list
 * through Fill, are sorted, and are read back through Lines. The tags behind the keys show whether
 * lines with equal keys kept their order. A second test covers the count argument: lines past it,
 * counts with nothing to sort, and one larger than the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/sort_lines.h"

namespace {

using store::SortMode;

// Lines 1 to n of the list, as given, and back.
void Fill(ui::ListBuffer& list, const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) list.Line(static_cast<int>(i) + 1) = lines[i];
    list.count = static_cast<int>(lines.size());
}
// n is taken apart from list.count, so a test can also look at lines beyond the sorted part.
std::vector<std::string> Lines(const ui::ListBuffer& list, int n) { return {list.lines.begin(), list.lines.begin() + n}; }

// A transaction line of `day`, told apart by `tag`.
std::string Tran(const std::string& day, const std::string& tag) { return "    " + day + " " + tag; }
// A reminder line with `due` in characters 30-32.
std::string Bill(const std::string& due, const std::string& tag) { return std::string(29, ' ') + due + " " + tag; }

TEST(SortLines, OrdersByKeyKeepingEqualKeysInTheirOrder) {
    struct Case {
        SortMode mode;
        std::vector<std::string> lines, sorted;
        const char* why;
    };
    // Besides shuffled lists, the rows cover a sorted list with one late line, whose place depends
    // on ties: day 05 added to 01, 05, 05, 09 must land fourth, after both 05 lines and before 09.
    const Case cases[] = {
        {SortMode::Tran,
         {Tran("12", "a"), Tran("5 ", "b"), Tran("07", "c"), Tran("01", "d"), Tran("07", "e")},
         {Tran("01", "d"), Tran("07", "c"), Tran("07", "e"), Tran("12", "a"), Tran("5 ", "b")},
         "days compare as text: 12 before 5 and a blank; the two 07 keep their order"},
        {SortMode::Tran,
         {Tran("\xc8\xc8", "a"), Tran("99", "b"), "    ", Tran(" 9", "c")},
         {"    ", Tran(" 9", "c"), Tran("99", "b"), Tran("\xc8\xc8", "a")},
         "characters compare by code as unsigned bytes; a short line has less of its key"},
        {SortMode::Bills,
         {Bill(" 12", "a"), Bill("  5", "b"), Bill("5  ", "c"), Bill(" 30", "d"), Bill("abc", "e")},
         {Bill("abc", "e"), Bill("  5", "b"), Bill("5  ", "c"), Bill(" 12", "a"), Bill(" 30", "d")},
         "due days compare as numbers; nothing readable is 0"},
        {SortMode::Bills, {"short", Bill("  1", "a")}, {"short", Bill("  1", "a")}, "a short line reads as 0"},
        // A list in order with one line added at its end, as recording leaves it.
        {SortMode::Tran,
         {Tran("01", "a"), Tran("05", "b"), Tran("05", "c"), Tran("09", "d"), Tran("05", "e")},
         {Tran("01", "a"), Tran("05", "b"), Tran("05", "c"), Tran("05", "e"), Tran("09", "d")},
         "an added line goes after the lines of its day"},
        {SortMode::Tran,
         {Tran("05", "a"), Tran("09", "b"), Tran("01", "c")},
         {Tran("01", "c"), Tran("05", "a"), Tran("09", "b")},
         "and before them all when its day is the first"},
        {SortMode::Tran, {Tran("05", "a"), Tran("09", "b"), Tran("09", "c")},
         {Tran("05", "a"), Tran("09", "b"), Tran("09", "c")}, "a list in order stays as it is"},
        {SortMode::Bills,
         {Bill("  5", "a"), Bill(" 12", "b"), Bill(" 12", "c"), Bill("  7", "d")},
         {Bill("  5", "a"), Bill("  7", "d"), Bill(" 12", "b"), Bill(" 12", "c")},
         "a reminder added to reminders in order"},
        {SortMode::Tran,
         {Tran("09", "a"), Tran("05", "b"), Tran("05", "c"), Tran("01", "d")},
         {Tran("01", "d"), Tran("05", "b"), Tran("05", "c"), Tran("09", "a")},
         "lines out of order before the last are sorted all together"},
    };
    for (const Case& c : cases) {
        ui::ListBuffer list;
        Fill(list, c.lines);
        store::SortLines(c.mode, list, list.count);
        // The lines are read back by the list's own count, so a sort that changed the count would
        // fail here too.
        EXPECT_EQ(Lines(list, list.count), c.sorted) << c.why;
    }
}

TEST(SortLines, SortsOnlyLinesOneToCount) {
    ui::ListBuffer list;
    Fill(list, {Tran("09", "a"), Tran("03", "b"), Tran("01", "c")});
    store::SortLines(SortMode::Tran, list, 2);
    EXPECT_EQ(Lines(list, 3), std::vector<std::string>({Tran("03", "b"), Tran("09", "a"), Tran("01", "c")}));

    for (int count : {0, 1, -5}) {
        store::SortLines(SortMode::Tran, list, count);
        EXPECT_EQ(list.Line(1), Tran("03", "b")) << count;
    }

    // The whole list, and a count past it, stay inside the list.
    for (int i = 1; i <= ui::ListBuffer::kSize; ++i) list.Line(i) = Tran(i % 2 ? "20" : "10", std::to_string(i));
    store::SortLines(SortMode::Tran, list, ui::ListBuffer::kSize + 20);
    EXPECT_EQ(list.Line(1), Tran("10", "2"));
    EXPECT_EQ(list.Line(190), Tran("10", "380"));
    EXPECT_EQ(list.Line(191), Tran("20", "1"));
    EXPECT_EQ(list.Line(380), Tran("20", "379"));
}

}  // namespace
