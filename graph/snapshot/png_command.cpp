#include "graph/snapshot/png_command.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "graph/graphics_screen.h"
#include "graph/png_writer.h"
#include "graph/program/chart_catalogue.h"
#include "graph/program/chart_drawing.h"
#include "graph/program/chart_loader.h"
#include "graph/program/display_modes.h"
#include "graph/snapshot/png_arguments.h"
#include "store/books_lock.h"
#include "store/change_journal.h"
#include "store/config_files.h"
#include "store/damage_notices.h"
#include "store/dos_path.h"
#include "store/program_home.h"
#include "store/host_files.h"
#include "ui/cp437.h"
#include "ui/dos_error.h"
#include "ui/script_backend.h"
#include "ui/text.h"

namespace graph {

namespace {

namespace fs = std::filesystem;

constexpr int kFailed = 1;
constexpr int kBadArguments = 2;
constexpr int kRefused = 5;

// A wrong argument found once the books are looked at: exit 2 with the usage line.
struct PngRefusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// The books, the chart or the file failed: exit 1 with one line.
struct PngFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

int Refuse(std::FILE* err, const std::string& why) {
    std::fprintf(err, "orvex: %s\n%.*s\n", why.c_str(), static_cast<int>(kPngUsage.size()), kPngUsage.data());
    return kBadArguments;
}

// One line of a text the error screen shows in several.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// The current books: line 1 of DFILE.DAT in the program directory.
std::string CurrentBooks(const store::HomeEnvironment& environment) {
    try {
        return store::CurrentDataDirectory(environment);
    } catch (const store::NoBooksYet& missing) {
        throw PngFailure(missing.what());
    }
}

// The books are there: their folder, with a catalogue. Nothing is made on the way.
std::string MissingBooks(const std::string& books) {
    std::error_code error;
    if (store::DriveFolderMissing(books))
        return "there is no folder " + (store::ProgramDirectory() / ui::UpperCased(books.substr(0, 1))).string();
    const fs::path folder = store::HostPath(books);
    if (!fs::is_directory(folder, error)) return "there is no folder " + folder.string();
    if (!fs::exists(store::HostPath(books + "CAT.DAT"), error)) return folder.string() + " holds no CAT.DAT";
    return {};
}

// A picture written into the books would change them, or overwrite one of their files.
void RefuseInsideBooks(const std::string& file, const std::string& books, const std::string& shown) {
    std::error_code error;
    const fs::path folder = fs::weakly_canonical(store::HostPath(books), error);
    if (error) return;
    const fs::path target = fs::weakly_canonical(fs::absolute(file), error);
    if (error) return;
    const auto [end, unused] = std::mismatch(folder.begin(), folder.end(), target.begin(), target.end());
    if (end == folder.end()) throw PngRefusal(file + " is inside the books " + shown + "; write the picture elsewhere");
}

// The 1-based line of the catalogue whose code is `code` (the first, as the menus would
// offer it), read under the lock with the rest.
int CatalogueEntryOf(ui::Toolkit& toolkit, ChartTables& tables, const std::string& books, const std::string& shown,
                     const std::string& code) {
    ReadChartCatalogue(toolkit, tables.catalogue, books);
    for (int i = 1; i <= tables.catalogue.count; ++i)
        if (EntryCode(tables.catalogue.Entry(i)) == code) return i;
    throw PngRefusal("no account '" + ui::RightTrimmed(ui::Cp437ToUtf8(code)) + "' in the books " + shown);
}

// The chart's data from the books, read between two changes of a program that has them open.
// `shown` names the books as the user knows them.
void LoadFromBooks(ui::Toolkit& toolkit, ChartTables& tables, const PngRequest& request, const std::string& shown,
                   ChartSettings& settings, ChartData& data, std::FILE* err) {
    const std::string& books = settings.dataDirectory;
    // Books without a lock file have never been opened by this version: nothing is made.
    store::LockFile lock(books, false);
    if (lock.isOpen() && !lock.ShareChange()) {
        const std::string holder = lock.Holder();
        throw PngFailure("the books " + shown + " are being changed by process " + holder.substr(0, holder.find(' ')) +
                         "; try again");
    }
    // A change left unfinished (a killed run) is undone at meridola's next start; until then
    // the books are half changed.
    std::error_code error;
    if (fs::exists(store::HostPath(books + std::string(store::kJournalName)), error))
        throw PngFailure("the books " + shown + " hold an unfinished change; start meridola once to undo it");
    store::ForgetDamagedFiles();
    store::DamageReporterScope reporter(
        [err](const std::string& notice) { std::fprintf(err, "orvex: %s\n", notice.c_str()); });
    ChartRequest chart{request.category, 0};
    if (request.category == ChartCategory::SELECTED_ACCOUNT)
        chart.catalogueEntry = CatalogueEntryOf(toolkit, tables, books, shown, request.accountCode);
    LoadChartData(toolkit, tables, chart, settings, data);
}

void WriteStream(std::FILE* stream, const std::string& bytes, const std::string& file) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size() || std::fflush(stream) != 0)
        throw PngFailure("cannot write " + file + ": " + std::strerror(errno));
}

// A file is replaced whole, so that a viewer never shows half a picture and a failure leaves
// the one before; a device or a pipe named as FILE is written to.
void WritePicture(const std::string& file, const std::string& bytes) {
    struct stat status {};
    if (::stat(file.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        std::FILE* stream = std::fopen(file.c_str(), "wb");
        if (!stream) throw PngFailure("cannot write " + file + ": " + std::strerror(errno));
        try {
            WriteStream(stream, bytes, file);
        } catch (...) {
            std::fclose(stream);
            throw;
        }
        if (std::fclose(stream) != 0) throw PngFailure("cannot write " + file + ": " + std::strerror(errno));
        return;
    }
    std::error_code error;
    // Through a link to the file it names, which stays a link.
    const fs::path target = fs::is_symlink(file, error) ? fs::canonical(file, error) : fs::path(file);
    try {
        store::ReplaceHostFile(error ? fs::path(file) : target, bytes);
    } catch (const ui::DosError& failure) {
        throw PngFailure("cannot write " + file + ": " + failure.what());
    }
}

}  // namespace

int RunPngCommand(const std::vector<std::string>& words, const store::HomeEnvironment& environment, std::FILE* err) {
    const PngArguments arguments = ReadPngArguments(words);
    if (!arguments.refusal.empty()) return Refuse(err, arguments.refusal);
    const PngRequest& request = arguments.request;
    try {
        ChartSettings settings;
        settings.startMonth = request.startMonth;
        settings.endMonth = request.endMonth;
        settings.barsPerMonth = request.barsPerMonth;
        settings.threeD = request.threeD;
        settings.mode = request.mode;
        const DisplayMode& mode = *FindDisplayMode(request.mode);
        settings.modeName = std::string(mode.name);

        // The loader's messages go to a console nobody sees.
        ui::Toolkit toolkit(std::make_unique<ui::ScriptBackend>());
        ChartTables tables;
        ChartData data;
        ResetLegends(data);
        if (request.category == ChartCategory::SHOW_DEMO) {
            LoadChartData(toolkit, tables, {request.category, 0}, settings, data);
        } else {
            const bool named = !request.books.empty();
            settings.dataDirectory = named ? store::NamedDataDirectory(request.books, environment) : CurrentBooks(environment);
            if (const std::string missing = MissingBooks(settings.dataDirectory); !missing.empty()) {
                if (named) throw PngRefusal("no books in " + request.books + ": " + missing);
                throw PngFailure("the books " + settings.dataDirectory + " do not exist: " + missing +
                                 " (meridola makes them with Alt-C, Create File)");
            }
            const std::string shown = named ? request.books : settings.dataDirectory;
            RefuseInsideBooks(request.file, settings.dataDirectory, shown);
            LoadFromBooks(toolkit, tables, request, shown, settings, data, err);
        }

        GraphicsScreen screen({1, 2, 7, 8, 9, 10, 11, 12, 13});
        try {
            DrawChart(screen, data, settings, mode);
        } catch (const ui::DosError& error) {
            if (error.number() == kRefused) throw PngFailure("Not enough valid data to create Bar Graph");
            throw PngFailure("the chart cannot be drawn: " + std::string(error.what()));
        }
        WritePicture(request.file, PngBytes(screen));
        return 0;
    } catch (const PngRefusal& refusal) {
        return Refuse(err, refusal.what());
    } catch (const PngFailure& failure) {
        std::fprintf(err, "orvex: %s\n", failure.what());
    } catch (const ui::DosError& failure) {
        // What the loader raises names the books and the file.
        std::fprintf(err, "orvex: %s\n", OneLine(failure.what()).c_str());
    } catch (const std::exception& failure) {
        // The configuration's failures name the file.
        std::fprintf(err, "orvex: %s\n", failure.what());
    }
    return kFailed;
}

}  // namespace graph
