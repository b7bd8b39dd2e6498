// Books for the benchmarks: 100 accounts of all six kinds and, when asked, a year of
// TransactionsPerMonth() transactions in every month, with balances that follow from them.
// The same year can be written as a plain-text journal, so that other tools can be timed on it.
#pragma once

#include <filesystem>
#include <string>

namespace bench {

// A folder of its own: $MERIDOLA_BENCH_DIR when set (to time a real disk), else tmpfs
// (/dev/shm) when the machine has it, else the temporary folder.
std::filesystem::path BenchFolder();

// The transactions a month of the benchmark's largest books: $MERIDOLA_BENCH_TRANSACTIONS
// when set (a whole number from 1 to 1000, e.g. 95 or 190 for a quarter or half of them, to
// see how a figure grows with the books), else 380. Anything else ends the run with a message.
int TransactionsPerMonth();

// Writes the books into `programDirectory`/DATA (a data directory "DATA\"), the program
// directory of the store being `programDirectory`.
void WriteBooks(const std::filesystem::path& programDirectory, int transactionsPerMonth);

// The same year as a ledger journal: opening balances, then every transaction.
void WriteJournal(const std::filesystem::path& file, int transactionsPerMonth);

// The code of generated account i (0-96), two letters.
std::string AccountCode(int i);

}  // namespace bench
