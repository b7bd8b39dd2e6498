// The graph program headless: a temporary program directory, the script console and a
// graphics screen that offers a chosen set of display modes.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "graph/graphics_screen.h"
#include "graph/program/chart_settings.h"
#include "tests/harness/script_session.h"

namespace testing_support {

inline const std::set<int> kEveryMode = {1, 2, 7, 8, 9, 10, 11, 12, 13};

class OrvexTest : public ::testing::Test {
protected:
    OrvexTest() {
        ui().variant = ui::Variant::Orvex;
        ui().console.MouseReset();
        settings.dataDirectory = "DATA\\";
        settings.colours = {1, 1, 14, 7};
        settings.modeName = "VGA";
    }

    ScriptSession session;
    graph::GraphicsScreen screen{kEveryMode};
    graph::ChartSettings settings;

    ui::ScriptBackend& script() { return session.script(); }
    ui::Toolkit& ui() { return session.toolkit(); }
    std::string Line(int row) const { return session.Line(row); }
    std::string At(int row, int column, int length) const { return session.TextAt(row, column, length); }
};

}  // namespace testing_support
