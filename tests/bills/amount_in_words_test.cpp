/*
 * Runs a table of amount texts through AmountInWords and compares the three strings that a cheque
 * is built from. The rows cover teens, round tens, missing groups, rounding and an amount too
 * large for the words.
 */
#include <gtest/gtest.h>

#include <string>

#include "bills/amount_in_words.h"

namespace {

// One amount text and the three strings expected for it.
struct WordsCase {
    const char* amountText;
    // Empty below a million, otherwise it ends in a blank so that restOfWords can follow directly.
    const char* millionsPart;
    // ZERO stands here when there are no dollars, but not after a millions part: 1000000.00 gives
    // "AND 00/100". Round tens and hundreds leave two blanks before THOUSAND.
    const char* restOfWords;
    // Four stars, then the figure without its leading blanks and rounded to cents, so 0.999 gives
    // "****1.00".
    const char* starredFigure;
};

TEST(AmountInWordsTest, EveryAmountReadsAsItsWords) {
    const WordsCase cases[] = {
        {"       5.25", "", "FIVE AND 25/100", "****5.25"},
        {"       0.50", "", "ZERO AND 50/100", "****0.50"},
        {"      15.00", "", "FIFTEEN AND 00/100", "****15.00"},
        {"      42.10", "", "FORTY TWO AND 10/100", "****42.10"},
        {"     105.00", "", "ONE HUNDRED FIVE AND 00/100", "****105.00"},
        {"    1234.56", "", "ONE THOUSAND TWO HUNDRED THIRTY FOUR AND 56/100", "****1234.56"},
        {"   12000.00", "", "TWELVE THOUSAND AND 00/100", "****12000.00"},
        {"   20000.00", "", "TWENTY  THOUSAND AND 00/100", "****20000.00"},
        {"  300000.00", "", "THREE HUNDRED  THOUSAND AND 00/100", "****300000.00"},
        {" 1000000.00", "ONE MILLION ", "AND 00/100", "****1000000.00"},
        // The teens as stored, with the blank after them in the tens place only.
        {"      19.19", "", "NINTEEN AND 19/100", "****19.19"},
        {"   19019.00", "", "NINTEEN THOUSAND NINTEEN AND 00/100", "****19019.00"},
        {"    1010.07", "", "ONE THOUSAND TEN AND 07/100", "****1010.07"},
        {"  110000.00", "", "ONE HUNDRED TEN THOUSAND AND 00/100", "****110000.00"},
        {"  305000.00", "", "THREE HUNDRED FIVE THOUSAND AND 00/100", "****305000.00"},
        {" 7777777.77", "SEVEN MILLION ",
         "SEVEN HUNDRED SEVENTY SEVEN THOUSAND SEVEN HUNDRED SEVENTY SEVEN AND 77/100", "****7777777.77"},
        {" 2000013.00", "TWO MILLION ", "THIRTEEN AND 00/100", "****2000013.00"},
        // Cents that round up to a whole dollar.
        {"0.999", "", "ONE AND 00/100", "****1.00"},
        // No dollars keeps its zero before the point.
        {"0.00", "", "ZERO AND 00/100", "****0.00"},
        // Eight digits are more than the words reach.
        {"12345678.90", "", "ZERO AND 90/100", "****12345678.90"},
    };
    for (const auto& c : cases) {
        const bills::ChequeWords words = bills::AmountInWords(c.amountText);
        // The amount text is added to each failure to tell which row it came from.
        EXPECT_EQ(words.millionsPart, c.millionsPart) << c.amountText;
        EXPECT_EQ(words.restOfWords, c.restOfWords) << c.amountText;
        EXPECT_EQ(words.starredFigure, c.starredFigure) << c.amountText;
    }
}

}  // namespace
