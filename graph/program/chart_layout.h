// Where a chart's parts lie on the screen: the plot area and the strips beside it, worked
// out from the mode's pixel size with the single-precision factors the layout was made with.
#pragma once

#include "graph/screen_modes.h"

namespace graph {

struct ChartLayout {
    int px1, py1, px2, py2;  // the plot area
    int scaleX1, scaleX2;    // the strip left of the plot that holds the scale's ticks
    int monthY1, monthY2;    // the strip below the plot that holds the month ticks
    int legendHeight;        // H': the legend's viewport runs from row 1 to H' - 1
};

// True for the 640x480 modes, which lay out the plot a little differently.
bool IsBigMode(const ScreenGeometry& g);

ChartLayout LayOutChart(const ScreenGeometry& g);

// The nearest whole number, halves going to the even neighbour.
double Nearest(double x);

// A world coordinate as the graphics screen takes it; one that a float cannot hold is refused.
float World(double x);

// The colour text is written in when nothing else is asked for: the mode's highest colour,
// at most 15.
int DefaultTextColour(const ScreenGeometry& g);

}  // namespace graph
