// Arbitrary bytes as a help file, shown by the help viewer while arbitrary keys and clicks
// arrive. The lines read are the file's pieces between line ends, at most 272; the viewer
// nests at most three deep and leaves the screen as it found it.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/sandbox.h"
#include "help/help_file.h"
#include "help/show_help.h"
#include "ui/script_backend.h"

namespace {

using fuzzing::Require;

// The lines are the pieces of the text: each ended by a CR and the byte after it, the
// text by a Ctrl-Z or the end of the file, or cut at the 271st line end; one empty line more.
void RequirePieces(const std::string& text, const std::vector<std::string>& lines) {
    Require(lines.size() >= 2 && lines.size() <= static_cast<std::size_t>(help::kMaxHelpLines), "2 to 272 lines");
    Require(lines.back().empty(), "the text ends with an empty line");
    std::size_t at = 0;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::string& line = lines[i];
        Require(line.find_first_of("\r\x1a") == std::string::npos, "no line end or Ctrl-Z in a line");
        Require(at <= text.size() && text.compare(at, line.size(), line) == 0, "a line is a piece of the text");
        at += line.size();
        if (i + 2 < lines.size()) {
            Require(at < text.size() && text[at] == '\r', "a CR ends each piece");
            at = std::min(at + 2, text.size());  // a CR may be the last byte
        }
    }
    const bool full = lines.size() == static_cast<std::size_t>(help::kMaxHelpLines);
    Require(at >= text.size() || text[at] == '\x1a' || (full && text[at] == '\r'), "the text is read to its end");
}

const std::array<const char*, 13> kKeys = {"PgDn", "PgUp", "Up",  "Down", "Home", "End", "Enter",
                                           "Esc",  "F1",   "Alt-H", "Tab", "F9",  "Left"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static fuzzing::ProgramDirectory sandbox;
    fuzzing::InputScope run;
    FuzzedDataProvider input(bytes, size);
    const int topic = input.PickValueInArray({1, 5, 10, 16, 20, 21, 0});
    const int startDepth = input.ConsumeIntegralInRange(0, help::kMaxHelpDepth);
    auto backend = std::make_unique<ui::ScriptBackend>();
    ui::ScriptBackend& script = *backend;
    ui::Toolkit ui{std::move(backend)};
    int depth = startDepth;
    int deepest = depth;
    const int events = input.ConsumeIntegralInRange(0, 24);
    for (int i = 0; i < events; ++i) {
        if (input.ConsumeIntegralInRange(0, 7) == 0)
            script.Click(input.ConsumeIntegralInRange(1, 25), input.ConsumeIntegralInRange(1, 80),
                         input.ConsumeIntegralInRange(1, 2));
        else
            script.Keys({input.PickValueInArray(kKeys)});
        script.Then([&] { deepest = std::max(deepest, depth); });
    }
    // Enough Esc keys to close every viewer and menu still open.
    for (int i = 0; i < 2 * help::kMaxHelpDepth; ++i) script.Keys({"Esc"});
    const std::string text = input.ConsumeRemainingBytesAsString();
    for (const char* name : {"HELP.1", "HELP.5", "HELP.10", "HELP.16", "HELP.20", "HELP.21"})
        fuzzing::Put(sandbox.directory / name, text);

    const std::vector<std::string> lines = help::ReadHelpFile(sandbox.directory / "HELP.5");
    RequirePieces(text, lines);

    ui.colours = {3, 1, 14, 7};
    ui.console.MouseReset();
    for (int row = 1; row <= ui::kRows; ++row)
        for (int column = 1; column <= ui::kColumns; ++column)
            ui.console.PutCell(row, column, {static_cast<std::uint8_t>(row * 7 + column), 15, 4, (row + column) % 5 == 0});
    ui.showHelp = [&](ui::Toolkit& toolkit, int shown) { help::ShowHelp(toolkit, depth, shown, "1.02"); };
    const ui::Screen before = ui.console.screen();
    int shown = topic;
    try {
        help::ShowHelp(ui, depth, shown, "1.02");
    } catch (const ui::ScriptEnded&) {
        Require(false, "the Esc keys close every viewer");
    }
    Require(depth == startDepth, "every viewer that opened has closed");
    Require(deepest <= help::kMaxHelpDepth, "at most three viewers inside each other");
    Require(ui.console.screen() == before, "the screen is as it was");
    Require(ui.console.pointerShown(), "the pointer shows afterwards");
    return 0;
}
