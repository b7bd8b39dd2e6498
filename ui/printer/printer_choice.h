// Where print jobs go: MERIDOLA_PRINTER, else the first line of PRINTER.TXT in the program
// directory, read at the start of each job.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

enum class PrinterKind {
    Spool,  // LPT1.PRN in the program directory, the bytes as they are sent
    Pdf,    // one PDF file a job in `place` (PRINTS when not given)
    Lp,     // the job's PDF handed to lp, with -d `place` when given
};

struct PrinterChoice {
    PrinterKind kind = PrinterKind::Spool;
    std::string place;
    bool operator==(const PrinterChoice&) const = default;
};

// `setting` is "spool", "pdf", "pdf:DIR", "lp" or "lp:QUEUE" (the word in any case, blanks
// around it ignored; empty is the spool). Anything else raises a printer failure that says
// so, naming `source` (where the setting was read).
PrinterChoice ParsePrinterChoice(std::string_view setting, std::string_view source);

// The choice in force: `environment` (the value of MERIDOLA_PRINTER) when set and not empty,
// else the first line of PRINTER.TXT in `home`, else the spool.
PrinterChoice ReadPrinterChoice(const std::optional<std::string>& environment, const std::filesystem::path& home);

}  // namespace ui
