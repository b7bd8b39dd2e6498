/*
 * Learns which two-character account code goes with a payee and proposes it for later memos.
 * PayeeKey reduces a memo to the part that stays the same between statements, and that key leads
 * to the code in one sorted map. Load fills the map from the rules file and Learn alters it in
 * memory, raising the changed mark; the file follows only when a caller calls Save.
 */
#include "transactions/statement_import/payee_rules.h"

#include <array>
#include <vector>

#include "store/data_paths.h"
#include "transactions/statement_import/our_files.h"
#include "transactions/statement_import/statement_fields.h"
#include "ui/text.h"

namespace statement_import {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A month's name or code in a memo dates it, as a number would.
bool NamesAMonth(std::string_view word) {
    static const std::array<std::string, 12> kUpperNames = [] {
        std::array<std::string, 12> names;
        for (std::size_t m = 0; m < names.size(); ++m) names[m] = ui::UpperCased(std::string(store::kMonthNames[m]));
        return names;
    }();
    if (word.size() < 3) return false;
    // Whole words are compared, so a payee word that merely begins like a month's name stays in
    // the key.
    for (std::size_t m = 0; m < kUpperNames.size(); ++m)
        if (word == store::kMonthCodes[m] || word == kUpperNames[m]) return true;
    return false;
}
// Setting bit 0x20 folds letter case. Bytes above 127 fail a range test whether char is signed or
// not, so accented letters are not stripped as punctuation.
bool IsAsciiPunctuation(char c) { return c > ' ' && c < 127 && !IsDigit(c) && !((c | 0x20) >= 'a' && (c | 0x20) <= 'z'); }

std::string WithoutEndPunctuation(std::string text) {
    while (!text.empty() && (text.back() == ' ' || IsAsciiPunctuation(text.back()))) text.pop_back();
    return text;
}

}  // namespace

std::string PayeeKey(const std::string& memo) {
    const std::string whole = ui::UpperCased(ui::Trimmed(memo));
    std::string kept;
    std::size_t at = 0;
    while (at < whole.size()) {
        const std::size_t end = std::min(whole.find(' ', at), whole.size());
        const std::string_view word = std::string_view(whole).substr(at, end - at);
        if (!word.empty() && word.find_first_of("0123456789") == std::string_view::npos && !NamesAMonth(word)) {
            if (!kept.empty()) kept += ' ';
            kept += word;
        }
        at = end + 1;
    }
    kept = WithoutEndPunctuation(kept);
    // "SHOP123" has no word free of digits, so its key is "SHOP".
    if (kept.empty()) kept = WithoutEndPunctuation(whole.substr(0, whole.find_first_of("0123456789")));
    // "AB12 34" leaves only "AB", too short to tell payees apart, so the key is the whole "AB12
    // 34".
    return kept.size() >= 3 ? kept : whole;
}

PayeeRules PayeeRules::Load(const std::string& dataDirectory) {
    PayeeRules rules;
    for (const std::string& line : ReadOurFile(dataDirectory, kPayeeRulesFile)) {
        // The shortest rule is a two-character code, a blank and one character of key; other lines
        // are skipped.
        if (line.size() < 4 || line[2] != ' ' || line.substr(0, 2) == "  ") continue;
        const std::string key = ui::Trimmed(std::string_view(line).substr(3, kMemoWidth));
        // A later line for the same key wins, and loading leaves the changed mark down.
        if (!key.empty()) rules.codes_[key] = line.substr(0, 2);
    }
    return rules;
}

void PayeeRules::Save(const std::string& dataDirectory) const {
    std::vector<std::string> lines;
    for (const auto& [key, code] : codes_) lines.push_back(code + " " + key);
    WriteOurFile(dataDirectory, kPayeeRulesFile, lines);
}

std::string PayeeRules::CodeForKey(const std::string& payeeKey) const {
    const auto rule = codes_.find(payeeKey);
    return rule == codes_.end() ? std::string{} : rule->second;
}

void PayeeRules::Learn(const std::string& memo, const std::string& code) {
    const std::string key = PayeeKey(memo);
    if (key.empty() || code.size() != 2) return;
    // A new key gets an empty code here, which cannot equal a two-character one, so it goes on to
    // be stored.
    auto& known = codes_[key];
    if (known == code) return;
    known = code;
    changed_ = true;
}

}  // namespace statement_import
