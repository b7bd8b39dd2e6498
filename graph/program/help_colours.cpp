/*
 * Picks two colours of the current graphics palette that keep help text readable over a chart.
 * ChooseHelpColours first tries the configured pair and measures it with ContrastRatio, which
 * compares the luminances of the colours as shown; if the pair fails, it searches the palette for
 * its darkest and brightest entries.
 */
#include "graph/program/help_colours.h"

#include <algorithm>
#include <cmath>

namespace graph {

namespace {

// What ordinary text needs to be read with ease.
constexpr double kReadableContrast = 4.5;

// Undoes the sRGB gamma curve of one component, giving 0 to 1. Only the low byte counts, so
// callers shift the component down and need not mask it.
double Linear(std::uint32_t component) {
    const double value = static_cast<double>(component & 0xFFu) / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double Luminance(std::uint32_t argb) {
    return 0.2126 * Linear(argb >> 16) + 0.7152 * Linear(argb >> 8) + 0.0722 * Linear(argb);
}

}  // namespace

double ContrastRatio(std::uint32_t first, std::uint32_t second) {
    const double a = Luminance(first);
    const double b = Luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

HelpColours ChooseHelpColours(const GraphicsScreen& screen, const ui::Colours& colours) {
    const int count = std::min(screen.geometry().colours, 256);
    // A configured number may not exist in the mode: with 4 colours, only 0 to 3 pass.
    const auto own = [count](int colour) { return colour >= 0 && colour < count; };
    const HelpColours inverse{colours.mainBackground, colours.mainForeground};
    if (own(inverse.foreground) && own(inverse.background) &&
        ContrastRatio(screen.ShownColour(inverse.foreground), screen.ShownColour(inverse.background)) >=
            kReadableContrast)
        return inverse;

    // Both searches start from colour 0, and the strict comparisons keep the lower number on a
    // tie.
    HelpColours extremes{0, 0};
    for (int colour = 1; colour < count; ++colour) {
        const double luminance = Luminance(screen.ShownColour(colour));
        if (luminance < Luminance(screen.ShownColour(extremes.foreground))) extremes.foreground = colour;
        if (luminance > Luminance(screen.ShownColour(extremes.background))) extremes.background = colour;
    }
    return extremes;
}

}  // namespace graph
