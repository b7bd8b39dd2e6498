/*
 * Turns QIF text into statement lines in two passes. The first walks the text line by line,
 * gathers fields into a record, and stores it at "^", at a section header or at the end of the
 * text, provided the section holds bank transactions. The second runs only when all records are
 * known, because the date order and decimal mark are guessed from the whole file before any single
 * date or total is read.
 */
#include "transactions/statement_import/qif_reader.h"

#include <string>
#include <vector>

#include "transactions/statement_import/statement_fields.h"
#include "transactions/statement_import/text_lines.h"

namespace statement_import {

namespace {

// The fields are views, not copies, so the text behind them must stay in place until the second
// pass has read them.
struct QifRecord {
    std::string_view date, total, otherTotal, payee, memo, number;
    bool any = false;
};

// The letters that start the fields of a record.
bool FieldCode(char c) { return (c >= 'A' && c <= 'Z') || c == '^' || c == '$' || c == '%' || c == '&' || c == '@'; }

// The list of accounts that may stand before the sections: no section of its own.
bool AccountList(std::string_view header) {
    // Only the first eight characters count, so anything after "!Account" is ignored.
    std::string type;
    for (char c : header.substr(0, 8)) type += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return type == "!ACCOUNT";
}

// Sections whose records are transactions of the account the statement is of.
bool TransactionSection(std::string_view header) {
    // The whole header is compared, without regard to case or blanks at its end: "!Type:Bank " is
    // taken, "!Type:Invst" is not.
    std::string type;
    for (char c : header) type += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    if (!type.starts_with("!TYPE:")) return false;
    type = type.substr(6);
    while (!type.empty() && (type.back() == ' ' || type.back() == '\t')) type.pop_back();
    return type == "BANK" || type == "CASH" || type == "CCARD" || type == "OTH A" || type == "OTH L";
}

// Headers that change nothing about the records that follow.
bool OptionHeader(std::string_view header) {
    std::string type;
    for (char c : header.substr(0, 7)) type += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return type.starts_with("!OPTION") || type.starts_with("!CLEAR:");
}

}  // namespace

Statement ReadQif(std::string_view text) {
    Statement statement;
    statement.format = StatementFormat::Qif;
    std::vector<QifRecord> records;
    QifRecord record;
    bool taking = true;  // a text without a header is taken as a bank section
    int lineNumber = 0;
    // Later faults are dropped, so the statement reports the earliest one.
    auto fault = [&](const std::string& what) {
        if (statement.fault.empty()) statement.fault = "Line " + std::to_string(lineNumber) + ": " + what;
    };
    auto finish = [&] {
        if (taking && record.any) {
            if (records.size() < kMostStatementLines) records.push_back(record);
            else statement.tooManyLines = true;
        }
        // The record is emptied even when it was not stored, so no field leaks into the next one.
        record = {};
    };
    ForEachLine(text, [&](std::string_view line) {
        ++lineNumber;
        if (line.empty()) return;
        if (line.front() == '!') {
            // Returning before finish() leaves both the open record and the current section as
            // they were.
            if (OptionHeader(line)) return;
            // This must come before `taking` changes, since finish() judges the open record by the
            // section it stood in.
            finish();
            taking = TransactionSection(line);
            if (!taking && !AccountList(line)) fault(std::string(line.substr(0, 16)) + " holds no bank lines");
            return;
        }
        if (!FieldCode(line.front())) return fault("not a QIF field");
        const std::string_view value = line.substr(1);
        switch (line.front()) {
        case '^': return finish();
        case 'D': record.date = value; break;
        case 'T': record.total = value; break;
        case 'U': record.otherTotal = value; break;
        case 'P': record.payee = value; break;
        case 'M': record.memo = value; break;
        case 'N': record.number = value; break;
        // Returning here skips the mark below, so a record of nothing but such fields yields no
        // line.
        default: return;  // splits, category, cleared mark, address and what else a record may hold
        }
        record.any = true;
    });
    // The last record may lack its closing "^".
    finish();

    std::vector<std::string_view> dates, totals;
    for (const QifRecord& r : records) {
        dates.push_back(r.date);
        // One entry is added per record, so totals[i] belongs to records[i] below.
        totals.push_back(r.total.empty() ? r.otherTotal : r.total);
    }
    const DateOrder order = GuessDateOrder(dates);
    const char mark = GuessDecimalMark(totals);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const QifRecord& r = records[i];
        const auto date = ReadStatementDate(r.date, order);
        const auto amount = ReadStatementAmount(totals[i], mark);
        StatementLine line;
        // A line carries one fault; when both fields are unreadable, the date is the one reported.
        if (!date) {
            line.fault = LineFault::BadDate;
            line.written = MemoText(r.date);
        } else if (!amount) {
            line.fault = LineFault::NoAmount;
            line.written = MemoText(totals[i]);
        }
        line.date = date.value_or(StatementDate{});
        line.amount = amount.value_or(0);
        line.memo = MemoText(r.payee);
        if (line.memo.empty()) line.memo = MemoText(r.memo);
        line.checkNumber = CheckNumberText(r.number);
        statement.lines.push_back(std::move(line));
    }
    return statement;
}

}  // namespace statement_import
