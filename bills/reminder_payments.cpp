/*
 * Reads one fixed-length record of the month's REMIND.DAT, overwrites a single byte and writes the
 * record back; a number outside 1 to the record count changes nothing.
 */
#include "bills/reminder_payments.h"

#include "store/counted_file.h"
#include "store/data_paths.h"
#include "store/records.h"

namespace bills {

void MarkReminderPaid(ui::Toolkit&, const std::string& dataDirectory, const std::string& monthCode, int number) {
    store::CountedFile file(store::MonthFile(dataDirectory, monthCode, "REMIND.DAT"), store::ReminderRecord::kLength);
    if (number < 1 || number > file.Count()) return;
    std::string record = file.Item(number);
    record[38] = 'P';
    file.WriteItem(number, record);
}

}  // namespace bills
