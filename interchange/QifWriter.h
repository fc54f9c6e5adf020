#pragma once
// Writes the store's data as one QIF file in one pass: for the export screen an 8-bit file of one
// account or of all accounts, for Backup a UTF-16 file of everything. The line order, headers and
// value forms are the program's QIF dialect, which QifReader reads back.

#include "interchange/QifContext.h"
#include "interchange/QifEncoding.h"
#include "store/RecordStore.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace qm::interchange {

class QifWriter {
public:
    QifWriter(RecordStore& store, QifContext& context);

    // Writes the file at path with the transactions whose flags share a bit with mask, of the
    // account with that id or of every account (allAccountsId, which also writes the category and
    // account lists). The file is replaced whole, private to the user (see sys::writeFileWhole):
    // false when it could not be written, and then a file of that name is as it was. Records are
    // only read; the register's view is replaced.
    bool write(const std::filesystem::path& path, RecordId account, std::uint32_t mask, QifEncoding encoding);

private:
    class Lines;

    bool writeTo(std::FILE* file, RecordId account, std::uint32_t mask, QifEncoding encoding);

    RecordStore& store_;
    QifContext& context_;
};

} // namespace qm::interchange
