// Turns a chart request of the menus into ChartData: the category sums, one account's
// points, the demonstration, and the labels, legends and title that go with them.
#pragma once

#include <string>
#include <vector>

#include "graph/program/chart_catalogue.h"
#include "graph/program/chart_data.h"
#include "graph/program/chart_settings.h"
#include "graph/program/demo_data.h"
#include "graph/program/kind_tables.h"
#include "ui/toolkit.h"

namespace graph {

// What the loader keeps for the whole run: nothing here is read from disk twice, except
// a kind or catalogue that held no items, and one account's records.
struct ChartTables {
    KindTables kinds;
    ChartCatalogue catalogue;
    DemoRandom random;
};

// Legends "Y-T-D", empty, empty: done each time the menus are entered.
void ResetLegends(ChartData& data);

// Fills `data` for `request` from the data directory of `settings`; the category charts
// may change barsPerMonth. What a request does not compute stays as it was. A failure
// raises its DosError: `data` and `settings` stay as they were, and the tables read so far stay.
void LoadChartData(ui::Toolkit& ui, ChartTables& tables, const ChartRequest& request, ChartSettings& settings,
                   ChartData& data);

// The account list's lines, the names of the catalogue entries, read when not yet read.
const std::vector<std::string>& CatalogueNames(ui::Toolkit& ui, ChartTables& tables, const ChartSettings& settings);

}  // namespace graph
