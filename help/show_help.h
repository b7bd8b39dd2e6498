// The help viewer: a help text by topic in a centred box over the current screen.
#pragma once

#include "ui/toolkit.h"

namespace help {

constexpr int kWelcomeTopic = 0;
constexpr int kGeneralTopic = 1;
constexpr int kNoDataFileTopic = 20;
constexpr int kAboutHelpTopic = 21;
constexpr int kMaxHelpDepth = 3;

// Shows topic `topic` (0 is the welcome text); every topic but 0 and 20 first offers the
// help menu, which may change it. `helpDepth` counts the viewers open inside each other.
void ShowHelp(ui::Toolkit& ui, int& helpDepth, int& topic, const std::string& versionText);

}  // namespace help
