#pragma once
// The generated data set in the forms the baseline tools read, so that they and the program work on
// the same data: a ledger journal (one entry per transaction, a transfer once with both accounts,
// so both tools add up the same postings) and CSV with one row per register record (what sqlite3
// imports beside the program's own read).

#include "store/RecordStore.h"

#include <filesystem>

namespace qm::bench {

// Both throw std::runtime_error when the file cannot be written.
void writeLedgerJournal(RecordStore& store, const std::filesystem::path& file);
void writeRegisterCsv(RecordStore& store, const std::filesystem::path& file);

} // namespace qm::bench
