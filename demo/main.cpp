// make_demo_books: writes the demo books C:\DEMO\ into a program directory, as they stand
// on a date (today when none is given). Books that are there already are left alone.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "demo/demo_books.h"
#include "store/dos_path.h"
#include "ui/date_text.h"
#include "ui/host_clock.h"
#include "ui/script_backend.h"
#include "ui/toolkit.h"

namespace {

std::chrono::year_month_day Today() { return ui::HostLocalDate(); }

}  // namespace

int main(int argc, char** argv) {
    // The exit code is 2 for wrong arguments, and 1 when the books exist already or writing them
    // fails.
    if (argc < 2 || argc > 3) {
        std::fputs("Usage: make_demo_books PROGRAM-DIRECTORY [MM-DD-YYYY]\n", stderr);
        return 2;
    }
    std::chrono::year_month_day date = Today();
    if (argc == 3) {
        const auto given = ui::ParseDateText(argv[2]);
        if (!given) {
            std::fprintf(stderr, "make_demo_books: '%s' is not a date MM-DD-YYYY from 1980 to 2099\n", argv[2]);
            return 2;
        }
        date = *given;
    }
    try {
        const std::filesystem::path directory = argv[1];
        std::filesystem::create_directories(directory);
        store::SetProgramDirectory(std::filesystem::absolute(directory));
        // WriteDemoBooks needs a directory that does not exist yet, so this check comes before
        // anything is written into it.
        if (std::filesystem::exists(store::HostPath(demo::kDemoDirectory))) {
            std::fprintf(stderr, "make_demo_books: %s is there already; it is left as it is\n",
                         store::HostPath(demo::kDemoDirectory).string().c_str());
            return 1;
        }
        auto backend = std::make_unique<ui::ScriptBackend>();
        // The date is set while backend still owns the object; after the move below the pointer is
        // null. WriteDemoBooks reads this date from the console, and it decides how far the books
        // reach.
        backend->SetHostDate(date);
        ui::Toolkit toolkit(std::move(backend));
        demo::WriteDemoBooks(toolkit, demo::kDemoDirectory);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_demo_books: %s\n", error.what());
        return 1;
    }
    return 0;
}
