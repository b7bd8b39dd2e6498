// Books for the chart loader's tests: a data directory DATA\ as Create File makes it, the
// loader's tables and settings, and month files of given amounts.
#pragma once

#include <string>
#include <vector>

#include "graph/program/chart_loader.h"
#include "store/records.h"
#include "tests/harness/books.h"
#include "tests/harness/script_session.h"
#include "ui/dos_error.h"

namespace graph::chart_tests {

// The DOS error number a load raises, or 0.
inline int RefusalOf(auto&& load) {
    try {
        load();
    } catch (const ui::DosError& error) {
        return error.number();
    }
    return 0;
}

// The text of the DOS error a load raises, or none.
inline std::string FailureTextOf(auto&& load) {
    try {
        load();
    } catch (const ui::DosError& error) {
        return error.what();
    }
    return {};
}

struct ChartBooks {
    testing_support::ScriptSession session;
    ChartTables tables;
    ChartSettings settings;
    ChartData data;

    ChartBooks() {
        session.MakeBooks();
        settings.dataDirectory = "DATA\\";
    }

    void Load(ChartCategory category, int catalogueEntry = 0) {
        LoadChartData(session.toolkit(), tables, {category, catalogueEntry}, settings, data);
    }
    std::string Row24() const { return session.TextAt(24, 1, 26); }
    void EraseRow24() { session.console().PrintAt(24, 1, std::string(80, ' ')); }
    std::vector<std::string> Labels() const {
        return {data.labels.begin(), data.labels.begin() + data.pointCount};
    }
    std::vector<double> Series(int k) const {
        std::vector<double> values;
        for (int i = 1; i <= data.pointCount; ++i) values.push_back(data.Value(k, i));
        return values;
    }
};

// A month account whose charted field (the balance, or the month total of EXP and INC)
// is `amount`; the other amounts are far off, so a wrong field shows.
inline store::MonthAccount Charted(const std::string& kind, const std::string& code, double amount) {
    const bool totals = kind == "EXP" || kind == "INC";
    return {"Account " + code, code, totals ? -90000.0 : amount, -70000.0, totals ? amount : -90000.0};
}

}  // namespace graph::chart_tests
