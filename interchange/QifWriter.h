#pragma once
// Writes the store's data as one QIF file in one pass: for the export screen an 8-bit file of one
// account or of all accounts, for Backup a UTF-16 file of everything. The line order, headers and
// value forms are the program's QIF dialect, which QifReader reads back.

#include "interchange/QifContext.h"
#include "interchange/QifEncoding.h"
#include "platform/sys/Progress.h"
#include "platform/sys/ReplacementFile.h"
#include "store/RecordStore.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace qm::interchange {

class QifWriter {
public:
    QifWriter(RecordStore& store, QifContext& context);

    // Writes the file at path with the transactions whose flags share a bit with mask, of the
    // account with that id or of every account (allAccountsId, which also writes the category and
    // account lists). The file is replaced whole, private to the user (see sys::writeFileWhole):
    // false when it could not be written, and then a file of that name is as it was. Records are
    // only read; the register's view is replaced. check, when given, reads the written file before
    // it is put in place, and false leaves the old file too.
    bool write(const std::filesystem::path& path, RecordId account, std::uint32_t mask, QifEncoding encoding,
               const sys::WrittenFileCheck& check = {});
    // Tells report, during each write, how many of the transactions to write are written.
    void setProgress(sys::ProgressReport report) { progress_ = std::move(report); }
    // After a write that gave false: what the system said about the step that failed.
    const std::error_code& lastError() const { return lastError_; }

private:
    class Lines;

    bool writeTo(std::FILE* file, RecordId account, std::uint32_t mask, QifEncoding encoding);
    // Every category in the sorted view, each under its own "!Type:Cat" header.
    void writeCategories(Lines& out);
    // The "N", "D" and "T" lines of an account that are not empty, and its "^".
    void writeAccount(Lines& out, const Account& account);
    // The lines of one transaction record, its split lines and "^" included. A split line whose
    // category is not found is left out of an 8-bit file; a backup keeps it as an empty "S" line
    // with its "$", so that the restored lines still add up.
    void writeTransaction(Lines& out, const Transaction& t);

    RecordStore& store_;
    QifContext& context_;
    QifEncoding encoding_ = QifEncoding::Bytes8;
    // The date whose text the scratch buffer holds: the register is in date order, so most
    // transactions share the date text of the one before, and the calendar conversion is the
    // costly part of a record.
    std::optional<CalendarDate> scratchDate_;
    std::error_code lastError_;
    SplitList splitLines_; // the lines of the transaction being written
    sys::ProgressReport progress_;
};

} // namespace qm::interchange
