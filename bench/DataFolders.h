#pragma once
// The data folders the benchmarks that run the whole program start on: an empty one, and one
// holding the generated data set of 100,000 transactions, or as many as QUORVEL_BENCH_TRANSACTIONS
// says (written once per run). Both lie below
// the temporary folder and are removed at the end of the run.

#include <filesystem>

namespace qm::bench {

const std::filesystem::path& emptyDataFolder();
const std::filesystem::path& largeDataFolder();

} // namespace qm::bench
