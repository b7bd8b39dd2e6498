// The bills of the month as the register's AUTO and paid marking need them.
#pragma once

#include <string>
#include <vector>

#include "ui/toolkit.h"

namespace bills {

// Description, account code and payment of one bill reminder.
struct ReminderPayment {
    std::string description;  // 24 characters
    std::string code;         // 2 characters
    double payment = 0;
};

// The reminders of the month last loaded, in file order.
struct ReminderPayments {
    std::vector<ReminderPayment> entries;
    std::string monthCode;  // the month they were loaded from
    int count() const { return static_cast<int>(entries.size()); }
};

// Sets the paid flag "P" of reminder `number` (from 1) in the month's reminder file,
// keeping its other bytes.
void MarkReminderPaid(ui::Toolkit& ui, const std::string& dataDirectory, const std::string& monthCode, int number);

}  // namespace bills
