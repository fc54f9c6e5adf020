#pragma once
// A generated finance data set of a chosen size, written through the record store's own
// operations, for benchmarks that need a realistic store: accounts of every type, a two-level
// category tree, payees, and transactions over several years of which a share are transfers
// (stored as linked pairs) and a share are split over two to four lines.

#include "store/RecordStore.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace qm::bench {

struct DataSetSize {
    std::size_t accounts = 12;
    std::size_t categories = 80;        // in two levels: a quarter are parents
    std::size_t payees = 2000;
    std::u16string payeeStem = u"Payee number "; // payee names are the stem and a number from 1
    std::size_t transactions = 100000;  // counting both halves of a transfer
    double transferShare = 0.10;        // of all transactions, both halves together
    double splitShare = 0.05;           // of all transactions, each with 2 to 4 lines
    std::uint32_t seed = 20240501;
};

// The default size with as many transactions as QUORVEL_BENCH_TRANSACTIONS says, when it is set:
// the in-process benchmarks run at the size of the whole-process pairs that way.
DataSetSize benchDataSetSize();

// The date the generated transactions end on; a SessionState made with it puts them all in the
// window.
CalendarDate dataSetToday();

// Fills an empty, opened and loaded store. Everything is written in one batch; afterwards the
// tables are loaded again (Refresh with reload). False when a write failed.
bool generateDataSet(RecordStore& store, const DataSetSize& size = {});

// Creates the store of a new data folder and fills it with the data set of that size; use, when
// given, gets the loaded store before it closes. Throws std::runtime_error when that fails.
void writeDataSetFolder(const std::filesystem::path& folder, const std::function<void(RecordStore&)>& use = {},
                        const DataSetSize& size = {});

} // namespace qm::bench
