#pragma once
// The one way a file comes into the holding area, for the Import QIF screen and the command
// line alike: its kind told from its content, never from its name (OFX when it has an OFX header
// or an <OFX> element; QIF when it has a "!" header or field lines closed by "^" lines; CSV when
// its lines split into a consistent number of fields by one separator), then read by the reader
// of that kind. A file of none of these kinds is refused with nothing changed.
//
// A preview reads the file the same way into the holding area inside a batch that is never
// committed: what it lists (with the duplicate marks the screen would show) is exactly what an
// import would hold, and the store is left as it was.

#include "interchange/BankHolding.h"
#include "interchange/CsvStatementReader.h"
#include "platform/sys/Progress.h"
#include "store/RecordStore.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qm::interchange {

enum class ImportFileKind { Qif, Ofx, Csv, Unknown };

ImportFileKind importFileKind(std::string_view bytes);

struct ImportChoices {
    StatementChoice statements;
    CsvOptions csv;
    sys::ProgressReport progress; // how far a QIF read has come, in bytes of the file
};

struct FileImport {
    enum class Outcome {
        Imported,
        Unreadable, // not a file of a kind the import reads, or it could not be read
        Refused,    // a bank file that says why nothing of it can be held (refusal)
        Failed,     // a write failed: nothing of the file is held
    };
    Outcome outcome = Outcome::Unreadable;
    ImportFileKind kind = ImportFileKind::Unknown;
    std::size_t transactions = 0;
    std::size_t accounts = 0;   // created
    std::size_t categories = 0; // created
    std::u16string refusal;
    // What the read left out or noticed, in sentences joined by blanks, to be said after an
    // import that was not refused; empty when there is nothing to say.
    std::u16string notes;
    // The accounts the statements of a bank file that hold transactions went into (0: none yet),
    // in the file's order.
    std::vector<RecordId> targets;
};

// Reads the file into the holding area and brings the tables up to date (the read counts as one
// read of the holding area's duplicate marks).
FileImport importFile(RecordStore& store, const std::filesystem::path& path, const ImportChoices& choices);

// One transaction of a preview.
struct PreviewRow {
    std::u16string account; // the statement's account id, else the account it would go into
    CalendarDate date = 0;
    Amount amount = 0;
    std::u16string payee;
    std::u16string reference;
    std::u16string memo;
    std::u16string fitid;
    bool duplicate = false;
};

struct FilePreview {
    FileImport read; // what an import would say
    std::vector<PreviewRow> rows;
};

// What importFile would bring, changing nothing.
FilePreview previewFile(RecordStore& store, const std::filesystem::path& path, const ImportChoices& choices);

} // namespace qm::interchange
