/*
 * Builds the entries of a bank statement in memory, then renders the same entries as QIF, CSV or
 * OFX text. The entries mix transactions read from the books with made-up payments computed from
 * the index alone, so the same books and arguments give the same statement. The books must be on
 * disk before the entries are built; the three writers need only the entries, and put every date
 * in 2026.
 */
#include "bench/import_statements.h"

#include "store/counted_file.h"
#include "store/data_paths.h"
#include "store/records.h"
#include "ui/format_amount.h"
#include "ui/text.h"

namespace bench {

namespace {

std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
std::string AmountText(double amount) { return ui::Trimmed(ui::FormatAmount(amount)); }

}  // namespace

std::vector<StatementEntry> StatementEntries(int count, int firstMonth, int lastMonth) {
    std::vector<StatementEntry> ours;
    for (int month = firstMonth; month <= lastMonth; ++month) {
        store::CountedFile day(store::MonthFile("DATA\\", store::kMonthCodes[static_cast<std::size_t>(month - 1)], "DAY.DAT"),
                               store::TransactionRecord::kLength, store::Access::Read);
        for (const std::string& bytes : day.Items()) {
            const auto item = store::TransactionRecord::Decode(bytes);
            // Signed as the bank sees it: money leaving CH is negative, money arriving positive.
            if (item.fromCode == "CH" || item.toCode == "CH")
                ours.push_back({month, std::stoi(item.day), item.fromCode == "CH" ? -item.amount : item.amount,
                                item.description});
        }
    }
    std::vector<StatementEntry> entries;
    const int months = lastMonth - firstMonth + 1;
    for (int i = 0; i < count; ++i) {
        const auto k = static_cast<std::size_t>(i / 10);
        // Once the books' own lines run out, the tenth ones fall through to made-up payments, so
        // the result still has `count` entries.
        if (i % 10 == 0 && k < ours.size()) {
            entries.push_back(ours[k]);
            continue;
        }
        const std::string payee = "PAYEE " + std::string(1, static_cast<char>('A' + i % 40 / 2)) + " STORE";
        // Multiplying before dividing spreads the entries evenly: of 1000 over months 1 to 12,
        // entry 501 gets 1 + 6012 / 1000 = 7. Days stay within 1 to 22, valid in any month;
        // amounts run from -5.00 to -54.99.
        entries.push_back({firstMonth + i * months / count, 1 + i % 22, -(5 + (i * 37 % 5000) / 100.0),
                           payee + " " + std::to_string(1000 + i)});
    }
    return entries;
}

std::string QifOf(const std::vector<StatementEntry>& entries) {
    std::string text = "!Type:Bank\r\n";
    for (const StatementEntry& entry : entries)
        text += "D" + Two(entry.month) + "/" + Two(entry.day) + "/2026\r\nT" + AmountText(entry.amount) + "\r\nP" +
                ui::Trimmed(entry.memo) + "\r\n^\r\n";
    return text;
}

std::string CsvOf(const std::vector<StatementEntry>& entries) {
    std::string text = "Date,Description,Amount\r\n";
    // The quotes keep a comma in the memo from splitting the field.
    for (const StatementEntry& entry : entries)
        text += Two(entry.month) + "/" + Two(entry.day) + "/2026,\"" + ui::Trimmed(entry.memo) + "\"," +
                AmountText(entry.amount) + "\r\n";
    return text;
}

std::string OfxOf(const std::vector<StatementEntry>& entries) {
    std::string text = "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\n\r\n<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS>"
                       "<CURDEF>USD<BANKACCTFROM><BANKID>1<ACCTID>2<ACCTTYPE>CHECKING</BANKACCTFROM><BANKTRANLIST>\r\n";
    // Ids restart at 1 on each call: unique within one statement, repeated in the next.
    int id = 0;
    for (const StatementEntry& entry : entries)
        text += "<STMTTRN><TRNTYPE>OTHER<DTPOSTED>2026" + Two(entry.month) + Two(entry.day) + "<TRNAMT>" +
                AmountText(entry.amount) + "<FITID>" + std::to_string(++id) + "<NAME>" + ui::Trimmed(entry.memo) +
                "</STMTTRN>\r\n";
    return text + "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\r\n";
}

}  // namespace bench
