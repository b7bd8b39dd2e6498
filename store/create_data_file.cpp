#include "store/create_data_file.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

#include "store/books_files.h"
#include "store/books_lock.h"
#include "store/change_journal.h"
#include "store/config_files.h"
#include "store/counted_file.h"
#include "store/data_paths.h"
#include "store/dos_path.h"
#include "store/folders.h"
#include "store/journal_hooks.h"
#include "store/last_use_file.h"
#include "store/records.h"
#include "ui/dos_error.h"
#include "ui/edit_field.h"
#include "ui/error_handling.h"
#include "ui/error_messages.h"
#include "ui/keys.h"
#include "ui/text.h"

namespace store {

namespace {

constexpr int kHelpTopic = 5;
// DrawDialog prints the values at this column, and CreateDataFile edits them and reads them back
// there, so all three must agree.
constexpr int kValueColumn = 61;
constexpr int kPanelWidth = 37;  // columns 2-38 of the left panel

// The program's current directory: the program directory, which is where it was started.
std::string CurrentDirectoryText() {
    // The error_code form returns false instead of throwing. The empty text then makes
    // NewDataDirectoryPath build a path from the drive's root.
    std::error_code error;
    const auto directory = ProgramDirectory();
    return std::filesystem::is_directory(directory, error) ? directory.string() : std::string{};
}

struct StarterAccount {
    std::string_view name;
    std::string_view code;
    std::string_view kind;
};
// The entries become catalogue items 1 to 4 in this order. The GRP entry has no month file and
// stands in the catalogue only.
constexpr std::array<StarterAccount, 4> kCatalogue = {{{"Checking Account", "CH", "BAN"},
                                                       {"Misc Income", "CP", "INC"},
                                                       {"Misc Expense", "ME", "EXP"},
                                                       {"Group Catagories", "GO", "GRP"}}};
// The files of a month folder in the order they are made; the first three kinds hold a starter account.
constexpr std::array<std::string_view, 7> kMonthFiles = {"BAN", "CRC", "EXP", "LIA", "AST", "INC", "DAY"};

// WriteNewBooks asks this twice, for the count of a month file and for the account written into
// it. Each kind named here needs exactly one entry in kCatalogue, or a file would count an account
// it does not hold.
bool HoldsStarterAccount(std::string_view kind) { return kind == "BAN" || kind == "INC" || kind == "EXP"; }

void DrawDialog(ui::Toolkit& ui, const std::string& currentDirectory, const std::string& drive) {
    ui::Console& console = ui.console;
    ui::HighlightColours(ui);
    console.PrintAt(24, 26, "f9:CREATE");
    ui::OrdinaryColours(ui);
    console.PrintAt(19, 41, "Current Drive/Dir : ");
    console.PrintAt(20, 41, "Data Disk Drive   : ");
    console.PrintAt(21, 41, "Data Directory    : ");
    ui::ReverseColours(ui);
    // The panel ends in column 79; a long directory is shown cut there.
    console.PrintAt(19, kValueColumn, currentDirectory.substr(0, 80 - kValueColumn));
    console.PrintAt(20, kValueColumn, drive.empty() ? " " : drive);
    console.PrintAt(21, kValueColumn, std::string(8, ' '));
}

// Makes the folder, or tells why not; false when the user gives up.
bool MakeDataFolder(ui::Toolkit& ui, const std::string& newDirectory) {
    for (;;) {
        try {
            // The path ends in a backslash, which is cut off for making the folder.
            MakeFolder(newDirectory.substr(0, newDirectory.size() - 1));
            return true;
        } catch (const ui::DosError& error) {
            if (!ui::AskToRetry(ui, error.number())) return false;
        }
    }
}

// What the folder of the typed name holds already.
enum class Existing {
    Nothing,        // no folder of that name
    EmptyFolder,    // a folder with nothing of books in it, as a kill right after making it leaves
    CompleteBooks,  // all that Create File makes, as a kill before they were listed leaves
    Other,
};

bool HoldsNothing(const std::filesystem::path& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().filename() != kLockName) return false;
    return !error;
}

// Books whose making was cut short by a kill are taken away first; books in use here or
// by another program, and a journal not to be trusted, are left as they are.
Existing WhatIsThere(const std::string& newDirectory) {
    const auto folder = HostPath(newDirectory);
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(folder, error))) return Existing::Nothing;
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(folder, error))) return Existing::Other;
    if (std::filesystem::exists(HostPath(newDirectory + std::string(kJournalName)), error)) {
        if (IsOpenedBooks(newDirectory)) return Existing::Other;
        try {
            // Whatever refuses the roll-back only means the name is taken.
            ui::ResponderScope raise([](ui::Handler, ui::Step, const ui::DosError& failure) -> ui::Resume { throw failure; });
            ChangeLock lock(newDirectory);
            RollBackUnfinishedChange(newDirectory);
        } catch (const ui::DosError&) {
            return Existing::Other;
        }
        if (!std::filesystem::exists(folder, error)) return Existing::Nothing;
    }
    if (HoldsNothing(folder)) return Existing::EmptyFolder;
    return HoldsCompleteBooks(newDirectory) ? Existing::CompleteBooks : Existing::Other;
}

void ClearPanelRows(ui::Toolkit& ui) {
    ui::OrdinaryColours(ui);
    for (int row = 19; row <= 20; ++row) ui.console.PrintAt(row, 2, std::string(kPanelWidth, ' '));
}

// "C:\HOME\ already exists", on two rows when the path is long; with the refusal tone.
void TellExists(ui::Toolkit& ui, const std::string& newDirectory) {
    ClearPanelRows(ui);
    ui.console.Tone(349, 0.5);
    const std::string text = newDirectory + " already exists";
    if (text.size() <= static_cast<std::size_t>(kPanelWidth)) {
        ui.console.PrintAt(19, 2, text);
        return;
    }
    const std::size_t width = static_cast<std::size_t>(kPanelWidth);
    ui.console.PrintAt(19, 2, newDirectory.size() <= width ? newDirectory : newDirectory.substr(newDirectory.size() - width));
    ui.console.PrintAt(20, 2, "already exists");
}

void ListFirst(std::vector<std::string>& knownDirectories, const std::string& newDirectory) {
    if (std::find(knownDirectories.begin(), knownDirectories.end(), newDirectory) == knownDirectories.end())
        knownDirectories.push_back(newDirectory);
    WriteDataDirectoryList({newDirectory, knownDirectories});
}

}  // namespace

// With the current directory `C:\MONEY`, drive C and name BOOKS give `C:\MONEY\BOOKS\`, while
// drive D gives `D:\BOOKS\`. The name hangs under the current directory only when the drive is the
// same.
std::string NewDataDirectoryPath(const std::string& driveLetter, const std::string& name,
                                 const std::string& currentDirectory) {
    std::string path;
    if (currentDirectory.empty() || driveLetter != currentDirectory.substr(0, 1)) {
        path = driveLetter + ":\\" + name;
    } else {
        std::string folder = name;
        if (folder.empty() || folder.front() != '\\') folder.insert(0, "\\");
        std::string current = currentDirectory;
        // A root such as `C:\` already ends in a backslash, and `folder` begins with one; without
        // this cut the path would hold two.
        if (!current.empty() && current.back() == '\\') current.pop_back();
        path = current + folder;
    }
    path = ui::Trimmed(path);
    path = ui::UpperCased(path);
    // Callers append month and file names directly, and MakeDataFolder cuts the last character, so
    // the path must end in a backslash.
    if (path.empty() || path.back() != '\\') path += '\\';
    return path;
}

// Needs an existing folder and a path ending in a backslash. The first pass makes every month
// folder and file with its count, the last one writes the starter accounts. In between, some files
// count an account they do not hold yet, so this belongs inside a ChangeScope.
void WriteNewBooks(ui::Toolkit& ui, const std::string& newDirectory) {
    ui::Console& console = ui.console;
    ui::OrdinaryColours(ui);
    WriteLastUse(newDirectory, console.DateText());
    for (std::string_view month : kMonthCodes) {
        MakeFolder(newDirectory + std::string(month));
        for (std::string_view kind : kMonthFiles) {
            std::string progress = "Creating : " + newDirectory + std::string(month) + "\\" + std::string(kind);
            // Padding to the panel's width wipes what a longer text left behind, and cuts a text
            // that would run past the panel.
            progress.resize(kPanelWidth, ' ');
            console.PrintAt(20, 2, progress);
            CountedFile file(KindFile(newDirectory, month, kind), MonthAccount::kLength);
            file.WriteCount(HoldsStarterAccount(kind) ? 1 : 0);
        }
    }
    {
        CountedFile catalogue(DataFile(newDirectory, "CAT.DAT"), CatalogueItem::kLength);
        catalogue.WriteCount(static_cast<int>(kCatalogue.size()));
        for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
            const auto& starter = kCatalogue[i];
            catalogue.WriteItem(static_cast<int>(i) + 1,
                                CatalogueItem{std::string(starter.name), std::string(starter.code), 0.0,
                                              std::string(starter.kind)}
                                    .Encode());
        }
    }
    for (std::string_view month : kMonthCodes) {
        for (const auto& starter : kCatalogue) {
            if (!HoldsStarterAccount(starter.kind)) continue;
            CountedFile file(KindFile(newDirectory, month, starter.kind), MonthAccount::kLength);
            // The starter is the file's only account, so it is item 1, matching the count of 1
            // written above.
            file.WriteItem(1, MonthAccount{std::string(starter.name), std::string(starter.code)}.Encode());
        }
    }
}

bool CreateDataFile(ui::Toolkit& ui, std::vector<std::string>& knownDirectories) {
    ui::Console& console = ui.console;
    const std::string currentDirectory = CurrentDirectoryText();
    const std::string drive = currentDirectory.substr(0, 1);
    DrawDialog(ui, currentDirectory, drive);

    int row = 20;
    std::string newDirectory;
    Existing there = Existing::Nothing;
    for (;;) {
        ui::ReverseColours(ui);
        const std::string key = ui::EditField(ui, row, kValueColumn, row == 20 ? 1 : 8, kHelpTopic);
        if (key == ui::keys::Down) row = 21;
        else if (key == ui::keys::Up) row = 20;
        else if (key == ui::keys::Esc) {
            ui::OrdinaryColours(ui);
            return false;
        } else if (key == ui::keys::F9) {
            newDirectory = NewDataDirectoryPath(ui::Trimmed(console.TextAt(20, kValueColumn, 1)),
                                                ui::Trimmed(console.TextAt(21, kValueColumn, 8)), currentDirectory);
            there = WhatIsThere(newDirectory);
            const bool listed =
                std::find(knownDirectories.begin(), knownDirectories.end(), newDirectory) != knownDirectories.end();
            // Nothing there is written over: the user is told and types another name.
            if (there == Existing::Other || (there == Existing::CompleteBooks && listed)) {
                TellExists(ui, newDirectory);
                continue;
            }
            break;
        }
    }
    ClearPanelRows(ui);
    if (there == Existing::CompleteBooks) {
        ListFirst(knownDirectories, newDirectory);
        return true;
    }
    // The folder is made first: where one is there already, nothing of it is touched.
    const bool made = there == Existing::Nothing;
    if (made && !MakeDataFolder(ui, newDirectory)) return false;

    ui::HandlerScope utility(ui::Handler::Utility);
    ui::OrdinaryColours(ui);
    console.PrintAt(19, 2, "Preparing File. . .");
    {
        // Half-made books are never left behind: a failure takes away all that was made.
        ChangeScope change(newDirectory);
        if (made) journal::NoteFolderMade(HostPath(newDirectory));
        WriteNewBooks(ui, newDirectory);
    }
    // Listed only once they are whole.
    ListFirst(knownDirectories, newDirectory);
    return true;
}

}  // namespace store
