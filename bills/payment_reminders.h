// The month's bill reminders: the list of bills due at start-up, and the reminder list
// with its form to add, change and delete them.
#pragma once

#include <string>

#include "store/records.h"

namespace bills {

// The reminder's list line: 68 characters, and in the screen form "    Paid" when paid.
std::string ReminderLine(const store::ReminderRecord& record, const std::string& monthCode, bool withPaid);

// The record a reminder line stands for.
store::ReminderRecord ReminderFromLine(const std::string& line);

// Due on `today` (a day of month): unpaid, and today is at least the due day minus the notice.
bool IsDue(const store::ReminderRecord& record, int today);

}  // namespace bills
