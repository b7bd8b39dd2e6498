// Handing a job's PDF to the system's print spooler through CUPS's lp, without a shell.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ui {

// lp as found on `searchPath` (the value of PATH); a printer failure when none is there.
std::filesystem::path FindLp(std::string_view searchPath);

// Runs `lp` [-d `queue`] -t `title` with `pdf` on its standard input and waits for it (30
// seconds at most). What it said on success (its first line, "request id is ..."), else a
// printer failure with its message.
std::string SendToLp(const std::filesystem::path& lp, const std::string& queue, const std::string& title,
                     std::string_view pdf);

}  // namespace ui
