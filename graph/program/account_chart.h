// One account's points: its month total, budget and balance in each month it is found.
#pragma once

#include <string>
#include <vector>

namespace graph {

struct AccountPoint {
    int month = 0;  // the month the record was found in
    double monthTotal = 0;
    double budget = 0;
    double balance = 0;
};

// Reads the month files of the entry's kind from startMonth to endMonth, afresh each
// time, and takes the first record of each whose code is the entry's. A kind without
// month files (GRP, or a damaged entry) gives no points and opens nothing.
std::vector<AccountPoint> ReadAccountPoints(const std::string& entry, const std::string& dataDirectory,
                                            int startMonth, int endMonth);

}  // namespace graph
