#include "shell/run_graph_program.h"

#include <string>
#include <system_error>
#include <vector>

#include "common/entry_points.h"
#include "common/menu_bar.h"
#include "common/screen_frame.h"
#include "shell/child_program.h"
#include "store/dos_path.h"
#include "ui/any_key.h"
#include "ui/cp437.h"
#include "ui/prompts.h"

namespace shell {

namespace {

constexpr std::size_t kPanelWidth = 37;  // columns 2-38 of the left panel
constexpr std::size_t kShownRows = 4;    // rows 20-23 under the headline

// The terminal belongs to the graph program for the lifetime of the object.
class TerminalHandedOver {
public:
    explicit TerminalHandedOver(ui::Backend& backend) : backend_(backend) { backend_.Suspend(); }
    ~TerminalHandedOver() { backend_.Resume(); }
    TerminalHandedOver(const TerminalHandedOver&) = delete;
    TerminalHandedOver& operator=(const TerminalHandedOver&) = delete;

private:
    ui::Backend& backend_;
};

// One UTF-8 character of `text` at `at` (moved past it) in the code page, '?' when it has none.
char Cp437Of(const std::string& text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    int more = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc0 ? 1 : -1;
    if (more < 0) return '?';
    char32_t ch = lead & (0x3f >> more);
    for (; more > 0; --more) {
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xc0) != 0x80) return '?';
        ch = (ch << 6) | (static_cast<unsigned char>(text[at++]) & 0x3f);
    }
    const int code = ui::UnicodeToCp437(ch);
    return code < 32 ? '?' : static_cast<char>(code);
}

// The program's output as lines the panel can show: control characters left out.
std::vector<std::string> OutputLines(const std::string& output) {
    std::vector<std::string> lines(1);
    for (std::size_t at = 0; at < output.size();) {
        const char c = output[at];
        if (static_cast<unsigned char>(c) >= 0x80) {
            lines.back() += Cp437Of(output, at);
            continue;
        }
        ++at;
        if (c == '\n') lines.emplace_back();
        else if (c == '\t') lines.back() += ' ';
        else if (c >= ' ' && c != '\x7f') lines.back() += c;
    }
    return lines;
}

// A line cut into rows of the panel's width, at a blank where there is one.
void Wrap(const std::string& line, std::vector<std::string>& rows) {
    std::string rest = line;
    while (rest.size() > kPanelWidth) {
        std::size_t cut = rest.rfind(' ', kPanelWidth);
        if (cut == std::string::npos || cut == 0) cut = kPanelWidth;
        rows.push_back(rest.substr(0, cut));
        rest = rest.substr(rest[cut] == ' ' ? cut + 1 : cut);
    }
    if (!rest.empty()) rows.push_back(rest);
}

// Why the graph program did not run, in its own words where it gave any.
std::vector<std::string> Explanation(const ProgramRun& run, const std::filesystem::path& program) {
    std::vector<std::string> rows;
    if (run.startError != 0) {
        rows.push_back("ORVEX could not be started:");
        rows.push_back(std::generic_category().message(run.startError));
        Wrap(program.string(), rows);
        return rows;
    }
    rows.push_back(run.endSignal != 0 ? "ORVEX was ended by signal " + std::to_string(run.endSignal)
                                      : "ORVEX ended with exit code " + std::to_string(run.exitCode));
    std::vector<std::string> said;
    for (const std::string& line : OutputLines(run.output)) Wrap(line, said);
    // The last words say most about why it ended.
    const std::size_t from = said.size() > kShownRows ? said.size() - kShownRows : 0;
    rows.insert(rows.end(), said.begin() + static_cast<std::ptrdiff_t>(from), said.end());
    return rows;
}

// The explanation stays in the message panel until a key is pressed.
void TellWhy(common::ProgramState& state, const std::vector<std::string>& rows) {
    ui::Toolkit& ui = state.ui;
    ui::OrdinaryColours(ui);
    for (std::size_t i = 0; i < rows.size() && i <= kShownRows; ++i)
        ui.console.PrintAt(19 + static_cast<int>(i), 2, rows[i].substr(0, kPanelWidth));
    ui::HighlightColours(ui);
    ui.console.PrintAt(24, 2, std::string(kPanelWidth, ' '));
    ui.console.PrintAt(24, 2, "Press any key to go on. . .");
    ui::OrdinaryColours(ui);
    ui::WaitForAnyKey(ui);
    common::DrawMessagePanel(state);
}

}  // namespace

std::filesystem::path GraphProgramPath(const common::ProgramState& state) {
    if (!state.graphProgram.empty()) return state.graphProgram;
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? store::ProgramDirectory() : self.parent_path()) / "orvex";
}

void RunGraphProgram(common::ProgramState& state) {
    ui::Toolkit& ui = state.ui;
    state.screenKind = common::ScreenKind::Nothing;
    // The question goes on empty panels, not over what a screen left there.
    common::DrawMessagePanel(state);
    if (!ui::Confirm(ui, "Run the ORVEX Program?", "YES")) {
        common::DrawMessagePanel(state);
        return;
    }
    const auto program = GraphProgramPath(state);
    ProgramRun run;
    {
        TerminalHandedOver handedOver(ui.console.backend());
        run = RunAndWait(program);
    }
    common::ClearListWindow(state);
    common::DrawMessagePanel(state);
    common::DrawMenuBar(state);
    if (!run.Succeeded()) TellWhy(state, Explanation(run, program));
}

}  // namespace shell

namespace common {

void BarGraphs(ProgramState& state) { shell::RunGraphProgram(state); }

}  // namespace common
