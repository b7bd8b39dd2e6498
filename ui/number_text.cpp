#include "ui/number_text.h"

#include <charconv>
#include <limits>
#include <string>
#include <system_error>

namespace ui {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A number found at the start of a text: its value and where it stops.
struct Scanned {
    double value = 0.0;
    std::size_t end = 0;  // the first character after it (after the blanks before it when none)
    bool digits = false;  // false: nothing readable
};

class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    Scanned Scan() {
        while (i_ < text_.size() && text_[i_] == ' ') ++i_;
        Scanned scanned{0.0, i_, false};
        bool negative = false;
        if (i_ < text_.size() && (text_[i_] == '-' || text_[i_] == '+')) negative = text_[i_++] == '-';
        const std::size_t lead = i_;
        Digits();
        const std::size_t leadDigits = i_ - lead;
        // Thousands are grouped only behind one to three digits that do not start with 0.
        const bool mayGroup = leadDigits >= 1 && leadDigits <= 3 && text_[lead] != '0';
        if (mayGroup && Group(',')) {
            while (Group(',')) {
            }
            if (At('.')) Fraction();
        } else if (mayGroup && GroupedWithPoints()) {
            Fraction();
        } else if (At('.') || (At(',') && IsDigitAt(i_ + 1))) {
            Fraction();  // the decimal point, or a decimal comma
        }
        if (whole_.empty() && fraction_.empty()) return scanned;
        scanned.digits = true;
        scanned.end = i_;
        scanned.value = negative ? -Value() : Value();
        return scanned;
    }

private:
    bool At(char c) const { return i_ < text_.size() && text_[i_] == c; }
    bool IsDigitAt(std::size_t at) const { return at < text_.size() && IsDigit(text_[at]); }

    void Digits() {
        while (IsDigitAt(i_)) whole_ += text_[i_++];
    }

    // `mark` and exactly three digits at the position: taken as a group of thousands.
    bool GroupAt(std::size_t at, char mark) const {
        return at + 3 < text_.size() && text_[at] == mark && IsDigit(text_[at + 1]) && IsDigit(text_[at + 2]) &&
               IsDigit(text_[at + 3]) && !IsDigitAt(at + 4);
    }
    bool Group(char mark) {
        if (!GroupAt(i_, mark)) return false;
        whole_.append(text_.substr(i_ + 1, 3));
        i_ += 4;
        return true;
    }

    // "1.234,56": groups behind points are thousands only when a decimal comma ends them;
    // "1.234" stays 1.234, as a point is the decimal mark everywhere else.
    bool GroupedWithPoints() {
        std::size_t at = i_;
        while (GroupAt(at, '.')) at += 4;
        if (at == i_ || at >= text_.size() || text_[at] != ',' || !IsDigitAt(at + 1)) return false;
        while (Group('.')) {
        }
        return true;
    }

    // The mark at the position and the digits after it.
    void Fraction() {
        ++i_;
        while (IsDigitAt(i_)) fraction_ += text_[i_++];
    }

    double Value() const {
        if (fraction_.empty() && whole_.size() <= 15) {
            // A whole number of up to 15 digits is exact in a double: no need for the general reader.
            unsigned long long whole = 0;
            for (const char c : whole_) whole = whole * 10 + static_cast<unsigned>(c - '0');
            return static_cast<double>(whole);
        }
        std::string plain = whole_.empty() ? std::string("0") : whole_;
        if (!fraction_.empty()) plain += "." + fraction_;
        // from_chars reads the point whatever the user's locale says a decimal mark is.
        double value = 0.0;
        const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value,
                                                  std::chars_format::fixed);
        if (error == std::errc::result_out_of_range) {
            // Too many digits for a double: as large as it gets, or a fraction too small to hold.
            const bool large = whole_.find_first_not_of('0') != std::string::npos;
            value = large ? std::numeric_limits<double>::infinity() : 0.0;
        }
        return value;
    }

    std::string_view text_;
    std::size_t i_ = 0;
    std::string whole_;     // the digits before the decimal mark, without thousands marks
    std::string fraction_;  // the digits after it
};

}  // namespace

double ReadNumber(std::string_view text) {
    // Most numbers of the records are a short whole number ("07", "23 "): read at once.
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    const std::size_t first = i;
    unsigned long long whole = 0;
    while (i < text.size() && i - first < 15 && IsDigit(text[i])) whole = whole * 10 + static_cast<unsigned>(text[i++] - '0');
    if (i > first && (i == text.size() || (text[i] != ',' && text[i] != '.' && !IsDigit(text[i]))))
        return static_cast<double>(whole);
    return Scanner(text).Scan().value;
}

std::optional<double> ReadAmount(std::string_view text) {
    const Scanned scanned = Scanner(text).Scan();
    if (text.find_first_not_of(' ', scanned.end) != std::string_view::npos) return std::nullopt;
    return scanned.value;
}

}  // namespace ui
