/*
 * Loads libofx at run time and hands out the functions the import calls as a table of pointers.
 * The table is complete or empty: a missing library or function leaves it empty with the reason
 * beside it, so a caller has one pointer to test.
 */
#include "transactions/statement_import/libofx_library.h"

#include <dlfcn.h>

#include <optional>

namespace statement_import {

namespace {

template <typename Function>
bool Find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

// libofx tells of its work on the terminal unless each of these is 0.
constexpr const char* kMessageSwitches[] = {
    "ofx_PARSER_msg", "ofx_DEBUG_msg",  "ofx_DEBUG1_msg", "ofx_DEBUG2_msg",  "ofx_DEBUG3_msg", "ofx_DEBUG4_msg",
    "ofx_DEBUG5_msg", "ofx_STATUS_msg", "ofx_INFO_msg",   "ofx_WARNING_msg", "ofx_ERROR_msg",
};

struct Loaded {
    Libofx functions;
    std::string why;
};

Loaded Load() {
    Loaded loaded;
    // Kept for the rest of the run: the program reads statements again.
    void* library = ::dlopen(MERIDOLA_LIBOFX_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* error = ::dlerror();
        loaded.why = error ? error : "cannot load " MERIDOLA_LIBOFX_SONAME;
        return loaded;
    }
    Libofx& f = loaded.functions;
    if (!Find(library, "libofx_get_new_context", f.getNewContext) ||
        !Find(library, "libofx_free_context", f.freeContext) || !Find(library, "libofx_proc_file", f.procFile) ||
        !Find(library, "ofx_set_statement_cb", f.setStatementCallback) ||
        !Find(library, "ofx_set_transaction_cb", f.setTransactionCallback)) {
        // Emptied because getNewContext may already be set, and LoadLibofx takes that pointer as
        // the sign of success.
        loaded.functions = {};
        loaded.why = MERIDOLA_LIBOFX_SONAME " lacks a function the import uses";
        return loaded;
    }
    // A switch the loaded library lacks is passed over; it does not fail the load.
    for (const char* name : kMessageSwitches)
        if (auto* on = static_cast<int*>(::dlsym(library, name))) *on = 0;
    return loaded;
}

}  // namespace

const Libofx* LoadLibofx(std::string& why) {
    // Initialised on the first call only, so a failed load is not tried again: later calls return
    // nullptr with the same reason.
    static const Loaded loaded = Load();
    why = loaded.why;
    return loaded.functions.getNewContext ? &loaded.functions : nullptr;
}

}  // namespace statement_import
