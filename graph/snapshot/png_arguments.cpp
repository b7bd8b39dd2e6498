/*
 * Turns the words of a command line into one PngRequest, or into a one-line refusal at the first
 * thing wrong. ReadPngArguments walks the words once and hands most values to a helper that
 * returns none for a word it does not know. Rules between options, such as an account with a chart
 * or a first month with a last one, are settled after the walk, so the options may come in any
 * order. Names are compared in the form Normal gives to both sides.
 */
#include "graph/snapshot/png_arguments.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <set>

#include "graph/program/category_menu.h"
#include "graph/program/chart_months.h"
#include "graph/program/display_modes.h"
#include "ui/cp437.h"
#include "ui/text.h"
#include "ui/utf8.h"

namespace graph {

namespace {

constexpr std::array<std::string_view, 9> kOptions = {"--png",  "--chart", "--account", "--from", "--to",
                                                      "--bars", "--flat",  "--mode",    "--books"};
constexpr int kChartLines = static_cast<int>(ChartCategory::SHOW_DEMO);

// A name as it is compared: lower case, without blanks, '-' or '_' ("networth").
std::string Normal(std::string_view text) {
    std::string normal;
    for (char c : text) {
        if (c == '-' || c == '_' || c == ' ' || c == '\t') continue;
        normal += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return normal;
}

// from_chars skips no blanks and takes no plus sign, so " 3" and "+3" are none. "12x" stops before
// the end and is none too, as is a number too large for an int.
std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<ChartCategory> CategoryNamed(std::string_view word) {
    const std::string normal = Normal(word);
    if (normal == "demo") return ChartCategory::SHOW_DEMO;
    for (int line = 1; line <= kChartLines; ++line)
        if (Normal(kCategoryLines.at(static_cast<std::size_t>(line - 1))) == normal)
            return static_cast<ChartCategory>(line);
    return std::nullopt;
}

// A word that is a number is settled as one: 13 is refused at once and not compared with the
// names.
std::optional<int> MonthNamed(std::string_view word) {
    if (const std::optional<int> number = WholeNumber(word)) {
        if (*number >= 1 && *number <= 12) return number;
        return std::nullopt;
    }
    for (int month = 1; month <= 12; ++month)
        if (Normal(ChartMonth(month)) == Normal(word)) return month;
    return std::nullopt;
}

// As with months, a number decides alone, and FindDisplayMode says whether it is a mode; the names
// are tried for other words.
std::optional<int> ModeNamed(std::string_view word) {
    if (const std::optional<int> number = WholeNumber(word)) {
        if (FindDisplayMode(*number)) return number;
        return std::nullopt;
    }
    for (const DisplayMode& row : kDisplayModes)
        if (Normal(row.name) == Normal(word)) return row.mode;
    return std::nullopt;
}

// The code as the books keep it: the code page's characters, upper case, two of them.
std::optional<std::string> AccountCode(std::string_view word) {
    std::string code;
    // NextUtf8Character moves `at` on, so the loop has no step of its own. The length is checked
    // after the conversion because a character may take several bytes in UTF-8 but takes one in
    // the code page.
    for (std::size_t at = 0; at < word.size();) {
        const int cp437 = ui::UnicodeToCp437(ui::NextUtf8Character(word, at));
        if (cp437 < 0) return std::nullopt;
        code += static_cast<char>(cp437);
    }
    code = ui::UpperCased(code);
    // A code of one character is filled up with a blank, "a" becoming "A ". An empty word stays
    // empty and a single blank becomes two; the next check refuses both.
    if (code.size() == 1) code += ' ';
    if (code.size() != 2 || code == "  ") return std::nullopt;
    return code;
}

}  // namespace

bool IsPngOption(std::string_view word) {
    return std::find(kOptions.begin(), kOptions.end(), word) != kOptions.end();
}

PngArguments ReadPngArguments(const std::vector<std::string>& words) {
    PngArguments result;
    PngRequest& request = result.request;
    // What was read so far goes back with the refusal, so a caller must look at `refusal` before
    // it uses `request`.
    const auto refuse = [&](std::string why) {
        result.refusal = std::move(why);
        return result;
    };
    std::set<std::string> given;
    std::optional<ChartCategory> chart;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& option = words[i];
        if (!IsPngOption(option)) return refuse("unknown argument '" + option + "'");
        if (!given.insert(option).second) return refuse(option + " is given twice");
        // The one option without a value, so it must be dealt with before the next word is asked
        // for and taken.
        if (option == "--flat") {
            request.threeD = 0;
            continue;
        }
        if (i + 1 >= words.size()) return refuse(option + " needs a value");
        // The next word is taken as the value even if it looks like an option: in "--chart --mode"
        // the second word is looked up as a chart name and refused.
        const std::string& value = words[++i];
        if (option == "--png") {
            // An option there is a slip, not a file name; ./-name names such a file.
            if (value.empty() || value[0] == '-') return refuse("--png needs a FILE, not '" + value + "'");
            request.file = value;
        } else if (option == "--chart") {
            chart = CategoryNamed(value);
            if (!chart) return refuse("no chart '" + value + "' (try --help for the charts)");
        } else if (option == "--account") {
            const std::optional<std::string> code = AccountCode(value);
            if (!code) return refuse("--account takes an account's code of two characters, not '" + value + "'");
            request.accountCode = *code;
        } else if (option == "--from" || option == "--to") {
            const std::optional<int> month = MonthNamed(value);
            if (!month) return refuse(option + " takes a month, 1 to 12 or Jan to Dec, not '" + value + "'");
            (option == "--from" ? request.startMonth : request.endMonth) = *month;
        } else if (option == "--bars") {
            const std::optional<int> bars = WholeNumber(value);
            if (!bars || *bars < 1 || *bars > 3) return refuse("--bars takes 1, 2 or 3, not '" + value + "'");
            request.barsPerMonth = *bars;
        } else if (option == "--mode") {
            const std::optional<int> mode = ModeNamed(value);
            if (!mode) return refuse("no display mode '" + value + "' (1, 2, 7 to 13, or its name)");
            request.mode = *mode;
        } else if (option == "--books") {
            if (value.empty()) return refuse("--books needs a data directory");
            request.books = value;
        }
    }
    if (request.file.empty()) return refuse("no --png FILE given");
    // AccountCode never gives an empty code, so an empty one here means that --account was not
    // given.
    const bool account = !request.accountCode.empty();
    // `chart` equals no category while it is none, so a missing --chart passes this check and the
    // next.
    if (chart == ChartCategory::SELECTED_ACCOUNT && !account)
        return refuse("--chart 'Selected Category' needs --account CODE");
    if (account && chart && chart != ChartCategory::SELECTED_ACCOUNT)
        return refuse("--account goes with no other chart than 'Selected Category'");
    request.category = account ? ChartCategory::SELECTED_ACCOUNT : chart.value_or(ChartCategory::NET_WORTH);
    // Checked against the defaults as well: --from 5 alone runs from 5 to 12, --to 3 alone from 1
    // to 3. Equal months are allowed and chart a single month.
    if (request.startMonth > request.endMonth)
        return refuse("--from " + std::to_string(request.startMonth) + " is after --to " +
                      std::to_string(request.endMonth));
    return result;
}

}  // namespace graph
