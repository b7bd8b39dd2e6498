#include "graph/program/graph_startup.h"

#include "store/config_files.h"

namespace graph {

ChartSettings ReadGraphConfiguration() {
    // The same readers as the main program's, so both programs agree on the books they show.
    ChartSettings settings;
    settings.dataDirectory = store::ReadDataDirectoryList().current;
    const auto colours = store::ReadColourFile();
    settings.colours = {colours[0], colours[1], colours[2], colours[3]};
    return settings;
}

}  // namespace graph
