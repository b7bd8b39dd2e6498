#include "shell/configuration.h"

#include "store/config_files.h"

namespace shell {

void ReadConfiguration(ProgramState& state) {
    const auto list = store::ReadDataDirectoryList();
    const auto colours = store::ReadColourFile();
    state.dataDirectory = list.current;
    state.knownDirectories = list.known;
    state.ui.colours = {colours[0], colours[1], colours[2], colours[3]};
}

}  // namespace shell
