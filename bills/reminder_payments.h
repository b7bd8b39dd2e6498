// The bills of the month as the register's AUTO and paid marking need them.
#pragma once

#include <string>

#include "common/reminder_payments.h"
#include "ui/toolkit.h"

namespace bills {

// Sets the paid flag "P" of reminder `number` (from 1) in the month's reminder file,
// keeping its other bytes.
void MarkReminderPaid(ui::Toolkit& ui, const std::string& dataDirectory, const std::string& monthCode, int number);

}  // namespace bills
