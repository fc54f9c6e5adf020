#pragma once
// The export's check of itself: an 8-bit QIF file just written is read back with QifReader, which
// reads it as an import would but only counts what it would store (never touching the user's
// store), and the number of transactions and the sum of their amounts per account are compared
// with what the export meant to write. A file that does not read back as meant is not to be put
// in place.
//
// Only the accounts whose blocks the reader reads as registers are compared (the eight types the
// program makes, and accounts without a type code): an account of a type a desktop file brought in
// ("Mutual", ...) is written as it is, but its block reads back as nothing the check could count.

#include "store/RecordStore.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace qm::interchange {

// Per account name ("" for the transactions of a one-account file, which names no account): the
// number of transactions and the sum of their amounts in cents as the file spells them.
struct ExportTally {
    std::size_t transactions = 0;
    std::int64_t cents = 0;
    bool operator==(const ExportTally&) const = default;
};
using ExportFigures = std::map<std::u16string, ExportTally>;

// What QifWriter::write with these arguments writes, for the accounts the check compares.
ExportFigures figuresToExport(RecordStore& store, RecordId account, std::uint32_t mask);
// What the 8-bit file at path holds, as an import would read it (none when it would not land).
ExportFigures figuresInFile(const std::filesystem::path& path);
// Whether the file written with these arguments reads back with the figures the export meant.
bool exportReadsBack(RecordStore& store, const std::filesystem::path& path, RecordId account, std::uint32_t mask);

enum class ExportOutcome { Exported, NotWritten, NotAsMeant };

// The export of the QIF export screen: the 8-bit file of the account (or of all accounts) with the
// transactions of mask, written beside its place and checked before it is put there. Unless it is
// Exported, a file of that name is as it was.
ExportOutcome exportChecked(RecordStore& store, const std::filesystem::path& path, RecordId account, std::uint32_t mask);

} // namespace qm::interchange
