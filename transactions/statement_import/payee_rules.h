// Payee rules: the account code the user gave a payee once, proposed for it in later
// imports. Kept in PAYEES.TXT of the data directory, a line a rule: the code, a blank and
// the payee text in code page 437.
#pragma once

#include <map>
#include <string>

namespace statement_import {

// What a memo names the payee by: upper case, without the words that hold digits or name
// a month (dates, card and reference numbers that change from one statement to the
// next); when that
// leaves nothing, the memo up to its first digit; when that leaves fewer than three
// characters, the whole memo.
std::string PayeeKey(const std::string& memo);

class PayeeRules {
public:
    static PayeeRules Load(const std::string& dataDirectory);
    void Save(const std::string& dataDirectory) const;

    // The code learned for the memo's payee, or empty; the same by its PayeeKey.
    std::string CodeFor(const std::string& memo) const { return CodeForKey(PayeeKey(memo)); }
    std::string CodeForKey(const std::string& payeeKey) const;
    // The memo's payee takes `code` from now on.
    void Learn(const std::string& memo, const std::string& code);
    bool changed() const { return changed_; }

private:
    std::map<std::string, std::string> codes_;  // by payee key
    bool changed_ = false;
};

}  // namespace statement_import
