// The field editor: the programs' only keyboard and mouse reader. It echoes keys
// into a field on the screen and returns on the first key the caller must act on;
// the caller reads the field back from the screen.
#pragma once

#include <string>

#include "ui/toolkit.h"

namespace ui {

// What typing does to what a field shows. Overwrite: each character takes the place of the
// one under the cursor and the rest stays, so the field shows what it holds. Amount, for a
// number shown right-aligned: the first character typed on the first cell, before the cursor
// has moved, blanks the field, so that no old digits stay beside the new number; and only
// what an amount is written with is taken (digits, a sign, a point, a comma, a blank).
enum class FieldRule { Overwrite, Amount };

// One visit of the field at (row, column) with `length` cells. Row 0 and column 0 make
// the wait-for-one-key form. When listColumn > 0, a left click on a list line of that
// box returns an empty key and sets listColumn to the clicked row minus 2. A paste goes into
// this field alone, cut at its end, as if typed; control characters in it are dropped, and
// anything left out sounds the refusal tone once.
void EditField(Toolkit& ui, int row, int column, int length, std::string& key, int& listColumn,
               int helpTopic, FieldRule rule = FieldRule::Overwrite);

// A field visit without a list to click in.
std::string EditField(Toolkit& ui, int row, int column, int length, int helpTopic,
                      FieldRule rule = FieldRule::Overwrite);

// The wait-for-one-key form.
std::string WaitForKey(Toolkit& ui, int helpTopic);

// A field of `length` cells (at least 3) over a text that may be longer, up to `capacity`
// characters, kept in `text` rather than read back from the screen. The cells show the
// part around the cursor, with a left arrow in the first when the start is out of sight
// and a right arrow in the last when the end is. The keys are EditField's: typing
// overwrites (a tone at the capacity), Backspace and Left move back, Del pulls the rest
// left, Right goes up to the end; Home and End go to either end; the other keys return.
void EditScrolledField(Toolkit& ui, int row, int column, int length, std::string& text, std::size_t capacity,
                       std::string& key, int helpTopic);

// The cells of such a field while it is not being edited: the text's end, its start
// elided with the left arrow.
std::string ScrolledFieldCells(const std::string& text, int length);

}  // namespace ui
