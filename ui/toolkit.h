// The program-wide records of the screen toolkit: the console, the colours,
// the list buffer, the hint texts and the options that make the graph program's variant.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ui/console.h"

namespace ui {

// The four colour roles, in the order of the colour file.
struct Colours {
    int menuBackground = 1;
    int mainBackground = 1;
    int highlight = 14;
    int mainForeground = 7;
};

// listLines 1..380 shown in the list window, listCount in use, listTop on row 4.
// A field added here is added to ListSnapshot (list_snapshot.h) too, which puts a list back.
struct ListBuffer {
    static constexpr int kSize = 380;
    std::array<std::string, kSize> lines;
    int count = 0;
    int top = 1;
    int markPosition = 2;  // row of the scroll mark minus 4, as last drawn
    bool incomplete = false;  // the lines hold only part of their file: it must not be written back from them
    // Each line as loaded beside the record it was read from: a line stored unchanged is
    // written back as that very record, whatever its screen text cannot show.
    std::vector<std::pair<std::string, std::string>> origins;

    std::string& Line(int number) { return lines.at(static_cast<std::size_t>(number - 1)); }
    const std::string& Line(int number) const { return lines.at(static_cast<std::size_t>(number - 1)); }
    void Clear() {
        for (auto& line : lines) line.clear();
        count = 0;
        top = 1;
        incomplete = false;
        origins.clear();
    }
};

// Texts shown after "F1:", "F5:" and "F9:" on the hint line.
struct Hints {
    std::string f1, f5, f9;
};

class PrintJob;

// The printer: the program directory, where PRINTER.TXT and the PDF folder PRINTS are, and
// the print job open now (ui/printer.h). The directory is a host path kept as text, so that
// the screens, which all include this, need not compile <filesystem>.
struct PrinterPort {
    std::string home;
    PrintJob* job = nullptr;
};

// The graph program shares the toolkit with a few differences in the editor and the pick list.
enum class Variant { Meridola, Orvex };

struct Toolkit {
    explicit Toolkit(std::unique_ptr<Backend> backend) : console(std::move(backend)) {}

    Console console;
    Colours colours;
    ListBuffer list;
    Hints hints;
    PrinterPort printer;
    Variant variant = Variant::Meridola;
    // Notices to show on row 25 at the next wait for a key, such as a damaged file found.
    std::vector<std::string> notices;
    // What Alt-H opens inside a field: the help viewer of the program, given the caller's topic.
    std::function<void(Toolkit&, int topic)> showHelp;
};

// mainForeground on mainBackground.
void OrdinaryColours(Toolkit& ui);
// mainBackground on mainForeground.
void ReverseColours(Toolkit& ui);
// highlight on mainBackground.
void HighlightColours(Toolkit& ui);

}  // namespace ui
