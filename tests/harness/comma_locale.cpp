/*
 * Has localedef build a German locale in a temporary folder, makes it current through LOCPATH and
 * setlocale, and puts the earlier locale back when the object goes. The folder bears the process
 * id, and later objects of the same process use it again.
 */
#include "tests/harness/comma_locale.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace testing_support {

namespace {

constexpr const char* kLocale = "de_DE.UTF-8";

// Built once per process: localedef takes a second or two.
std::string BuiltLocales(std::string& why) {
    static std::string folder;
    static std::string failure;
    // Both strings are static, so a failed build is remembered too: localedef is not run again,
    // and each later object gets the same reason.
    if (folder.empty() && failure.empty()) {
        const auto path = std::filesystem::temp_directory_path() / ("meridola-locales-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        const std::string command =
            "localedef -i de_DE -f UTF-8 '" + (path / kLocale).string() + "' >/dev/null 2>&1";
        // localedef exits 1 for warnings alone; the folder tells whether the locale is there.
        std::system(command.c_str());
        if (std::filesystem::exists(path / kLocale / "LC_NUMERIC")) folder = path.string();
        else failure = "localedef could not build " + std::string(kLocale) + " (the locales package)";
    }
    why = failure;
    return folder;
}

}  // namespace

CommaLocale::CommaLocale() {
    const std::string folder = BuiltLocales(why_);
    if (folder.empty()) return;
    // With a null pointer setlocale only tells the current locale. The answer is copied at once,
    // as the next call may overwrite it.
    previous_ = std::setlocale(LC_ALL, nullptr);
    ::setenv("LOCPATH", folder.c_str(), 1);
    if (!std::setlocale(LC_ALL, kLocale)) {
        why_ = std::string("setlocale refused ") + kLocale;
        return;
    }
    ready_ = std::localeconv()->decimal_point == std::string(",");
    if (!ready_) why_ = "the locale has no decimal comma";
}

CommaLocale::~CommaLocale() {
    if (!previous_.empty()) std::setlocale(LC_ALL, previous_.c_str());
    ::unsetenv("LOCPATH");
}

}  // namespace testing_support
