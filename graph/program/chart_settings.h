// What the graph program's menus set for the whole run.
#pragma once

#include <string>

#include "ui/toolkit.h"

namespace graph {

struct ChartSettings {
    std::string dataDirectory;  // ends in a backslash
    ui::Colours colours;        // only mainBackground and mainForeground are used here
    int startMonth = 1;         // 1 to 12
    int endMonth = 12;          // 1 to 12
    int barsPerMonth = 1;       // 1 to 3
    int threeD = 1;             // 1: single bars in 3D where the chart allows it
    int menuItem = 1;           // line first highlighted in the category and parameter menus
    int candidateMode = 12;     // mode the display probe tries
    std::string modeList = "12789BCD";  // modes offered, one hexadecimal digit each
    bool showModeList = false;
    int mode = 12;
    std::string modeName;  // also "NEW" or "QUIT" when the menus end so
};

}  // namespace graph
