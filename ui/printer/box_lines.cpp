/*
 * Turns the codes 176 to 223 into strokes and fills measured in the units of their cell. A box
 * character is looked up as four arms, and each arm is drawn by itself from near the middle to its
 * edge of the cell, so neighbouring cells join. What crosses an arm decides where it starts, which
 * is what makes corners close and double lines open at a crossing. Shades and blocks are plain
 * rectangles.
 */
#include "ui/printer/box_lines.h"

#include <array>

namespace ui {

namespace {

enum Line : std::uint8_t { None = 0, Single = 1, Double = 2 };

// The line that leaves the middle of the cell in each direction; None where nothing does.
struct Arms {
    Line up, down, left, right;
};

constexpr std::uint8_t kFirstBox = 179, kLastBox = 218;

// The arms of each box character from 179 (│) to 218 (┌).
constexpr std::array<Arms, kLastBox - kFirstBox + 1> kArms = {{
    {Single, Single, None, None},      // 179 │
    {Single, Single, Single, None},    // 180 ┤
    {Single, Single, Double, None},    // 181 ╡
    {Double, Double, Single, None},    // 182 ╢
    {None, Double, Single, None},      // 183 ╖
    {None, Single, Double, None},      // 184 ╕
    {Double, Double, Double, None},    // 185 ╣
    {Double, Double, None, None},      // 186 ║
    {None, Double, Double, None},      // 187 ╗
    {Double, None, Double, None},      // 188 ╝
    {Double, None, Single, None},      // 189 ╜
    {Single, None, Double, None},      // 190 ╛
    {None, Single, Single, None},      // 191 ┐
    {Single, None, None, Single},      // 192 └
    {Single, None, Single, Single},    // 193 ┴
    {None, Single, Single, Single},    // 194 ┬
    {Single, Single, None, Single},    // 195 ├
    {None, None, Single, Single},      // 196 ─
    {Single, Single, Single, Single},  // 197 ┼
    {Single, Single, None, Double},    // 198 ╞
    {Double, Double, None, Single},    // 199 ╟
    {Double, None, None, Double},      // 200 ╚
    {None, Double, None, Double},      // 201 ╔
    {Double, None, Double, Double},    // 202 ╩
    {None, Double, Double, Double},    // 203 ╦
    {Double, Double, None, Double},    // 204 ╠
    {None, None, Double, Double},      // 205 ═
    {Double, Double, Double, Double},  // 206 ╬
    {Single, None, Double, Double},    // 207 ╧
    {Double, None, Single, Single},    // 208 ╨
    {None, Single, Double, Double},    // 209 ╤
    {None, Double, Single, Single},    // 210 ╥
    {Double, None, None, Single},      // 211 ╙
    {Single, None, None, Double},      // 212 ╘
    {None, Single, None, Double},      // 213 ╒
    {None, Double, None, Single},      // 214 ╓
    {Double, Double, Single, Single},  // 215 ╫
    {Single, Single, Double, Double},  // 216 ╪
    {Single, None, Single, None},      // 217 ┘
    {None, Single, None, Single},      // 218 ┌
}};

// Where a single arm starts: at the middle, unless a double line across it ends there
// (a corner or tee: it reaches the far line) or runs through (it stops at the near one).
double SingleStart(Line before, Line after, Line opposite, double middle, double gap, double outward) {
    if (before != Double && after != Double) return middle;
    // With an arm on the other side the line runs straight across, as in ╫, and its two halves
    // meet at the middle.
    if (opposite != None) return middle;
    const bool through = before != None && after != None;
    // With the middle at 5 and a gap of 1, the right arm of ╟ starts at 6, on the near line. The
    // left arm of ╖ also starts at 6, but there that is the far line, so the corner closes.
    return middle + (through ? gap : -gap) * outward;
}

// Where the line of a double arm on the side of `near` starts (the other arm across on that
// side is `far`): on a double line across it, at the inner line; on a single one, at it;
// with nothing across on its side, at the outer line of a double across on the other.
double DoubleStart(Line near, Line far, double middle, double gap, double outward) {
    // In ╔ with the middle at 5 and a gap of 1, the lower line of the right arm has the double
    // line on its own side and starts at 6. The upper one has nothing on its side and starts at 4,
    // so the outer and the inner corner both close.
    if (near == Double) return middle + gap * outward;
    if (near == Single) return middle;
    if (far == Double) return middle - gap * outward;
    return middle;
}

// Draws one arm from its start near the middle out to `edge`; an arm of None adds nothing.
void HorizontalArm(CellDrawing& drawing, Line arm, Line opposite, Line up, Line down, double cx, double cy,
                   double edge, double gap) {
    // The sign lets one formula serve both sides: an edge at 0 gives -1, an edge at the full width
    // gives 1.
    const double outward = edge > cx ? 1 : -1;
    if (arm == Single) {
        drawing.strokes.push_back({SingleStart(up, down, opposite, cx, gap, outward), cy, edge, cy});
    } else if (arm == Double) {
        // The upper line looks at the arm above first and the lower line at the arm below, hence
        // the swapped arguments. In ╩ the lower line has nothing below, so its left and right
        // halves overlap and it runs unbroken.
        drawing.strokes.push_back({DoubleStart(up, down, cx, gap, outward), cy - gap, edge, cy - gap});
        drawing.strokes.push_back({DoubleStart(down, up, cx, gap, outward), cy + gap, edge, cy + gap});
    }
}

// The same turned by a quarter: the left line of a double arm takes `left` as its near side, the
// right line takes `right`.
void VerticalArm(CellDrawing& drawing, Line arm, Line opposite, Line left, Line right, double cx, double cy,
                 double edge, double gap) {
    const double outward = edge > cy ? 1 : -1;
    if (arm == Single) {
        drawing.strokes.push_back({cx, SingleStart(left, right, opposite, cy, gap, outward), cx, edge});
    } else if (arm == Double) {
        drawing.strokes.push_back({cx - gap, DoubleStart(left, right, cy, gap, outward), cx - gap, edge});
        drawing.strokes.push_back({cx + gap, DoubleStart(right, left, cy, gap, outward), cx + gap, edge});
    }
}

}  // namespace

// The range is the 3 shades, the 40 box characters and the 5 blocks that DrawnCharacter handles;
// the two must change together.
bool IsDrawnCharacter(std::uint8_t code) { return (code >= 176 && code <= 223); }

CellDrawing DrawnCharacter(std::uint8_t code, double width, double height, double gap) {
    CellDrawing drawing;
    if (code >= kFirstBox && code <= kLastBox) {
        const Arms& a = kArms[code - kFirstBox];
        const double cx = width / 2, cy = height / 2;
        // Each call gets the arm, the one opposite it and the two across it. A plain ─ therefore
        // comes out as two strokes that meet at the middle.
        HorizontalArm(drawing, a.left, a.right, a.up, a.down, cx, cy, 0, gap);
        HorizontalArm(drawing, a.right, a.left, a.up, a.down, cx, cy, width, gap);
        VerticalArm(drawing, a.up, a.down, a.left, a.right, cx, cy, 0, gap);
        VerticalArm(drawing, a.down, a.up, a.left, a.right, cx, cy, height, gap);
        return drawing;
    }
    switch (code) {
    case 176: drawing.fills.push_back({0, 0, width, height, 0.25}); break;  // ░
    case 177: drawing.fills.push_back({0, 0, width, height, 0.5}); break;   // ▒
    case 178: drawing.fills.push_back({0, 0, width, height, 0.75}); break;  // ▓
    case 219: drawing.fills.push_back({0, 0, width, height, 1}); break;     // █
    // The third and fourth values are a size, not a second corner: in a cell 20 high this starts
    // at 10 and is 10 high.
    case 220: drawing.fills.push_back({0, height / 2, width, height / 2, 1}); break;  // ▄
    case 221: drawing.fills.push_back({0, 0, width / 2, height, 1}); break;  // ▌
    case 222: drawing.fills.push_back({width / 2, 0, width / 2, height, 1}); break;  // ▐
    case 223: drawing.fills.push_back({0, 0, width, height / 2, 1}); break;  // ▀
    default: break;
    }
    return drawing;
}

}  // namespace ui
