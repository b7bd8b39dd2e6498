/*
 * Builds the whole CSV text in memory: the header, then for each entry its shared columns,
 * repeated in front of every posting's own. Names, codes and descriptions pass through CsvField,
 * so a comma in them cannot shift the columns.
 */
#include "reports/csv_journal.h"

namespace reports {

namespace {
constexpr const char* kHeader = "date,entry,cleared,tax,check,description,account,code,kind,amount\r\n";
}

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        // A quote inside the field is doubled: a"b becomes "a""b".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string CsvJournal(const Journal& journal) {
    std::string out = kHeader;
    out.reserve(journal.entries.size() * 2 * 110);
    int number = 0;
    for (const JournalEntry& entry : journal.entries) {
        // Numbers start at 1 in journal order; an entry without postings uses one up but writes no
        // row.
        ++number;
        std::string date;
        AppendDate(date, journal.year, entry.month, entry.day, '-');
        // The part every row of the entry shares.
        const std::string shared = date + "," + std::to_string(number) + "," + (entry.cleared ? "C" : "") +
                                   "," + (entry.tax ? "T" : "") + "," + CsvField(entry.info) + "," +
                                   CsvField(entry.description) + ",";
        for (const JournalPosting& posting : entry.postings) {
            const JournalAccount& account = journal.accounts.at(static_cast<std::size_t>(posting.account));
            out += shared;
            out += CsvField(account.name) + "," + CsvField(account.code) + "," + account.kind + "," +
                   CentsText(posting.amount) + "\r\n";
        }
    }
    return out;
}

}  // namespace reports
