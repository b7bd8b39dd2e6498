// The CSV mapping each account's statements were last read with. Kept in CSVMAP.TXT of the
// data directory, a line an account: its code, a blank and the mapping as words
// "date=1 amount=3 debit=0 credit=0 memo=2 order=DMY decimal=.".
#pragma once

#include <map>
#include <optional>
#include <string>

#include "transactions/statement_import/csv_reader.h"

namespace statement_import {

class CsvMappings {
public:
    static CsvMappings Load(const std::string& dataDirectory);
    void Save(const std::string& dataDirectory) const;

    std::optional<CsvMapping> For(const std::string& accountCode) const;
    void Remember(const std::string& accountCode, const CsvMapping& mapping);
    bool changed() const { return changed_; }

private:
    std::map<std::string, std::string> lines_;  // by account code, as stored
    bool changed_ = false;
};

// The words of a mapping, and the mapping they give (nothing for words that do not make one).
std::string MappingWords(const CsvMapping& mapping);
std::optional<CsvMapping> MappingOfWords(const std::string& words);

// "DMY", "MDY" or "YMD", and back.
std::string OrderWord(DateOrder order);
std::optional<DateOrder> OrderOfWord(const std::string& word);

}  // namespace statement_import
