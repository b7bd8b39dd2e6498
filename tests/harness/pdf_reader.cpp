/*
 * Runs poppler's command line tools through a pipe and takes their standard output apart: text
 * into pages and lines, a PGM picture into its size and dots. A tool that fails, or a picture of
 * the wrong size, ends in a std::runtime_error, so a caller never gets half a result.
 */
#include "tests/harness/pdf_reader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <stdexcept>

namespace testing_support {

namespace {

// What `command` writes on its standard output; its arguments are paths of the tests' own.
std::string OutputOf(const std::string& command) {
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run " + command);
    std::string output;
    std::array<char, 65536> buffer;
    for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) output.append(buffer.data(), got);
    // The exit status is known only after the pipe is closed; output read before a failure is
    // thrown away.
    if (::pclose(pipe) != 0) throw std::runtime_error(command + " failed");
    return output;
}

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

}  // namespace

std::vector<std::vector<std::string>> PdfTextPages(const std::filesystem::path& pdf) {
    const std::string text = OutputOf("pdftotext -layout -enc UTF-8 " + Quoted(pdf) + " -");
    // Starts with one page, so that pages.back() is valid from the first character on.
    std::vector<std::vector<std::string>> pages(1);
    std::string line;
    for (const char c : text) {
        if (c == '\n' || c == '\f') {
            // In a line of blanks alone find_last_not_of gives npos, and npos + 1 is 0: the whole
            // line is erased.
            line.erase(line.find_last_not_of(' ') + 1);
            if (c == '\n') pages.back().push_back(line);
            else if (!line.empty()) pages.back().push_back(line);
            line.clear();
            if (c == '\f') pages.emplace_back();
        } else {
            line += c;
        }
    }
    for (auto& page : pages)
        while (!page.empty() && page.back().empty()) page.pop_back();
    // The text ends with a form feed after its last page.
    if (pages.size() > 1 && pages.back().empty()) pages.pop_back();
    return pages;
}

GreyPicture PdfPagePicture(const std::filesystem::path& pdf, int page, int dpi) {
    const std::string number = std::to_string(page);
    const std::string pgm = OutputOf("pdftoppm -gray -r " + std::to_string(dpi) + " -f " + number + " -l " + number +
                                     " " + Quoted(pdf));
    // P5, the width, the height and 255, each followed by one blank, then the dots.
    GreyPicture picture;
    std::size_t at = 0;
    // Skips blanks, then takes the characters up to the next blank; `at` is left on that blank.
    auto field = [&] {
        while (at < pgm.size() && std::isspace(static_cast<unsigned char>(pgm[at]))) ++at;
        const std::size_t start = at;
        while (at < pgm.size() && !std::isspace(static_cast<unsigned char>(pgm[at]))) ++at;
        return pgm.substr(start, at - start);
    };
    if (field() != "P5") throw std::runtime_error("pdftoppm gave no grey picture");
    picture.width = std::stoi(field());
    picture.height = std::stoi(field());
    field();
    // Steps over just the one blank after 255. Calling field() here would be wrong, as a dot of
    // value 10 or 32 looks like a blank and would be skipped.
    ++at;
    picture.dots.assign(pgm.begin() + static_cast<std::ptrdiff_t>(at), pgm.end());
    if (picture.dots.size() != static_cast<std::size_t>(picture.width * picture.height))
        throw std::runtime_error("pdftoppm's picture is cut short");
    return picture;
}

std::vector<std::filesystem::path> PdfFilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".pdf") files.push_back(entry.path());
    // The directory is read in no particular order, so the names are sorted.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace testing_support
