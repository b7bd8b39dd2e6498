#include "reports/tax_items.h"

#include <algorithm>
#include <string>

#include "reports/report_frame.h"
#include "store/data_paths.h"
#include "store/transaction_file.h"
#include "transactions/register.h"

namespace common {

namespace {

const std::string kMonthRule(4, '\xc4');

// The entries of the list as they are added; false once one would pass the last entry.
class TaxList {
public:
    explicit TaxList(ui::ListBuffer& list) : list_(list) { list_.count = 0; }

    bool Add(const std::string& line) {
        if (cut_ || list_.count == ui::ListBuffer::kSize) {
            cut_ = true;
            return false;
        }
        list_.Line(++list_.count) = line;
        return true;
    }
    // The month's tax lines after those above; true when the month had none.
    bool AddMonth(ProgramState& state, const std::string& monthCode) {
        if (cut_) return false;
        const int before = list_.count;
        double unused = 0;
        if (store::TransactionFile(state.ui, store::TransactionMode::Taxes, "", unused, list_, state.dataDirectory,
                                   monthCode) == store::TransactionStatus::TooMany)
            cut_ = true;
        return !cut_ && list_.count == before;
    }
    // The count to show: when cut, the last entry says so in place of its line.
    int Finish() {
        if (cut_) list_.Line(ui::ListBuffer::kSize) = reports::kTaxListCut;
        return cut_ ? ui::ListBuffer::kSize : list_.count;
    }

private:
    ui::ListBuffer& list_;
    bool cut_ = false;
};

}  // namespace

void TaxItems(ProgramState& state) {
    reports::BeginReport(state, ScreenKind::TaxItems, "");
    transactions::WriteListHeading(state);
    TaxList taxes(state.ui.list);
    const int lastMonth = std::clamp(state.viewMonth, 0, 12);
    for (int month = 1; month <= lastMonth; ++month) {
        const std::string name(store::kMonthNames.at(static_cast<std::size_t>(month - 1)));
        taxes.Add(reports::ReportLine());
        taxes.Add(reports::kTaxMonthLine + name + " " + kMonthRule);
        if (taxes.AddMonth(state, std::string(store::kMonthCodes.at(static_cast<std::size_t>(month - 1)))))
            taxes.Add(reports::kNoTaxItems + name);
    }
    reports::FinishReport(state, taxes.Finish());
}

}  // namespace common
