// Creating, changing and deleting accounts: the Create menu and the account form.
#pragma once

#include <string>

#include "common/program_state.h"

namespace accounts {

// Alt-C: the Create menu; an account form per kind, and Create File.
void CreateMenu(common::ProgramState& state);

// The account form in modify mode for the account coded `code` (F9 on a line of the
// account balances list). A code that is not in the books gives the refusal tone.
void ModifyAccount(common::ProgramState& state, const std::string& code);

// The limits of the account table: creating past them is refused.
constexpr int kMostAccounts = 100;
constexpr int kMostOfOneKind = 99;

}  // namespace accounts
