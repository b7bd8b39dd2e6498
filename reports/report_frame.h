// The pattern every report of the list window follows: its kind, a cleared (or kept)
// window, its name on the title line, its lines from entry 1, and the list shown.
#pragma once

#include <string>

#include "common/program_state.h"

namespace reports {

// How a report chosen again treats the window that already shows it.
enum class SameKind {
    Clear,  // cleared like any other
    Keep,   // overwritten in place, the first shown line kept (the two statements)
};

// Steps 1 and 2: sets screenKind, clears the list window (unless `sameKind` keeps it and it
// shows this kind already) and writes `title` at row 2 from column 2, blanks after it.
void BeginReport(common::ProgramState& state, common::ScreenKind kind, const std::string& title,
                 SameKind sameKind = SameKind::Clear);

// Step 5: the report holds entries 1 to `count`; shows the list.
void FinishReport(common::ProgramState& state, int count);

// 11 x code 196 (single) or 11 x code 205 (double), to stand under an amount column.
std::string SingleUnderline();
std::string DoubleUnderline();

// `text` cut or filled with blanks to `width` characters: a column of a statement line.
std::string FixedWidth(std::string text, int width);

// `text` filled with blanks to 78 characters (78 blanks when empty).
std::string ReportLine(const std::string& text = {});

}  // namespace reports
