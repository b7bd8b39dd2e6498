/*
 * Finds a display mode that works by entering the candidate and, on a DosError, moving to the next
 * one in a fixed chain.
 */
#include "graph/program/display_probe.h"

#include <array>
#include <string_view>

#include "ui/dos_error.h"

namespace graph {

namespace {

struct Fallback {
    int failed;
    int next;
    std::string_view modeList;
};
// The chain runs 12, 11, 9, 1, 10, 2 and has no cycle, which is what ends the probe's loop.
constexpr std::array<Fallback, 5> kFallbacks = {{
    {12, 11, "12BD"},
    {11, 9, "12789"},
    {9, 1, "12"},
    {1, 10, "A"},
    {10, 2, "2"},
}};

const Fallback* FallbackAfter(int failed) {
    for (const Fallback& row : kFallbacks)
        if (row.failed == failed) return &row;
    return nullptr;
}

}  // namespace

bool ProbeDisplay(GraphicsScreen& screen, ChartSettings& settings) {
    for (;;) {
        try {
            screen.EnterMode(settings.candidateMode);
            screen.TextScreen();
            return true;
        } catch (const ui::DosError&) {
            const Fallback* next = FallbackAfter(settings.candidateMode);
            // Mode 2, or a candidate outside the chain, has no successor; the settings keep the
            // last mode tried.
            if (!next) return false;
            settings.candidateMode = next->next;
            settings.modeList = std::string(next->modeList);
        }
    }
}

}  // namespace graph
