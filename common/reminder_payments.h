// The bills of the month as the register's AUTO and paid marking need them: one table
// the screens share.
#pragma once

#include <string>
#include <vector>

namespace common {

// Description, account code and payment of one bill reminder, and whether it is paid.
struct ReminderPayment {
    std::string description;  // 24 characters
    std::string code;         // 2 characters
    double payment = 0;
    bool paid = false;
};

// The reminders of the month last loaded, in file order.
struct ReminderPayments {
    std::vector<ReminderPayment> entries;
    std::string monthCode;  // the month they were loaded from
    int count() const { return static_cast<int>(entries.size()); }
};

}  // namespace common
