/*
 * Turns a short setting into a printer kind and a place. ReadPrinterChoice prefers the
 * environment's value and otherwise reads the first line of a file in the home folder; both go
 * through ParsePrinterChoice, so they share one syntax. No setting at all yields the default
 * PrinterChoice, while one that cannot be understood throws a PrinterFailure naming its source.
 */
#include "ui/printer/printer_choice.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "ui/printer_failure.h"
#include "ui/text.h"

namespace ui {

namespace {

constexpr std::string_view kPrinterFile = "PRINTER.TXT";
constexpr std::size_t kLongestQueue = 127;

std::string_view Stripped(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// A queue name goes to lp as one argument: no blank, no control character, no option.
bool IsQueueName(std::string_view name) {
    // front() needs a name that is not empty, which the caller checks.
    if (name.size() > kLongestQueue || name.front() == '-') return false;
    for (const char c : name) {
        // Unsigned, so that bytes above 127, as in UTF-8 names, are not negative and refused as
        // control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte == 127 || c == '/' || c == '#') return false;
    }
    return true;
}

}  // namespace

PrinterChoice ParsePrinterChoice(std::string_view setting, std::string_view source) {
    setting = Stripped(setting);
    const std::size_t colon = setting.find(':');
    const std::string word = UpperCased(std::string(setting.substr(0, colon)));
    // Only the first colon divides: " pdf: /a:b " gives the word "PDF" and the place "/a:b".
    const std::string place = colon == std::string_view::npos ? std::string() : std::string(Stripped(setting.substr(colon + 1)));
    // A lone ":" is not an empty setting and ends in the failure below.
    if (word.empty() && colon == std::string_view::npos) return {};
    if (word == "SPOOL" && colon == std::string_view::npos) return {};
    // The place may be empty; PdfFolderOf then uses its default folder.
    if (word == "PDF") return {PrinterKind::Pdf, place};
    if (word == "LP") {
        if (!place.empty() && !IsQueueName(place))
            throw PrinterFailure(std::string(source) + ": \"" + place + "\" is no printer queue name");
        return {PrinterKind::Lp, place};
    }
    throw PrinterFailure(std::string(source) + ": \"" + std::string(setting) +
                         "\" is not spool, pdf, pdf:DIR, lp or lp:QUEUE");
}

PrinterChoice ReadPrinterChoice(const std::optional<std::string>& environment, const std::filesystem::path& home) {
    // A blank value counts as unset and lets the file decide.
    if (environment && !Stripped(*environment).empty()) return ParsePrinterChoice(*environment, "MERIDOLA_PRINTER");
    const std::filesystem::path file = home / kPrinterFile;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Having no file is normal and means the default.
        if (errno == ENOENT || errno == ENOTDIR) return {};
        throw PrinterFailure(std::string(kPrinterFile) + ": " + std::strerror(errno));
    }
    // The first line is all that counts; a longer one is no setting anyway.
    std::array<char, 4096> buffer;
    ssize_t got;
    do got = ::read(fd, buffer.data(), buffer.size());
    while (got < 0 && errno == EINTR);
    // Saved because close may change errno.
    const int readError = errno;
    ::close(fd);
    if (got < 0) throw PrinterFailure(std::string(kPrinterFile) + ": " + std::strerror(readError));
    std::string_view text(buffer.data(), static_cast<std::size_t>(got));
    if (text.starts_with("\xef\xbb\xbf")) text.remove_prefix(3);  // an editor's byte order mark
    // Without a newline, find gives npos and the whole text is taken. The CR of a CR LF ending is
    // stripped by the parser.
    return ParsePrinterChoice(text.substr(0, text.find('\n')), kPrinterFile);
}

}  // namespace ui
