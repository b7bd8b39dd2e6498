// The settings the graph program starts with: the data directory and the colours of the
// program directory's configuration files.
#pragma once

#include "graph/program/chart_settings.h"

namespace graph {

// Raises store::ConfigError naming the file when DFILE.DAT or MXSCRN.DAT cannot be read.
ChartSettings ReadGraphConfiguration();

}  // namespace graph
