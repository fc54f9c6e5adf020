#pragma once
// The data folders the benchmarks that run the whole program start on: an empty one, one holding
// the generated data set of 100,000 transactions, or as many as QUORVEL_BENCH_TRANSACTIONS says,
// and one whose register is empty and whose import holding area holds that data set, as a read
// of its QIF export left it (each written once per run). They lie below the temporary folder and
// are removed at the end of the run.

#include <filesystem>

namespace qm::bench {

const std::filesystem::path& emptyDataFolder();
const std::filesystem::path& largeDataFolder();
const std::filesystem::path& heldImportDataFolder();

} // namespace qm::bench
