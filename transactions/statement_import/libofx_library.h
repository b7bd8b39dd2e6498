// libofx, loaded the first time a statement is read as OFX: every other start of the
// program (the export above all) goes without the relocations of it and of its parser.
#pragma once

#include <libofx/libofx.h>

#include <string>

namespace statement_import {

struct Libofx {
    decltype(&libofx_get_new_context) getNewContext = nullptr;
    decltype(&libofx_free_context) freeContext = nullptr;
    decltype(&libofx_proc_file) procFile = nullptr;
    decltype(&ofx_set_statement_cb) setStatementCallback = nullptr;
    decltype(&ofx_set_transaction_cb) setTransactionCallback = nullptr;
};

// The library with its messages to the terminal switched off (the screen is ours), or
// nullptr when it cannot be loaded; `why` then says what the loader said.
const Libofx* LoadLibofx(std::string& why);

}  // namespace statement_import
