/*
 * Tells a file's kind from its bytes and reads it into the store's import table, through QifReader
 * for QIF or through readOfx or readCsvStatement and then holdBankRead for bank files. importFile
 * and previewFile both go through runImport, so they cannot read a file differently. The preview
 * wraps it in a batch it does not commit and builds its rows from what ImportRun carries besides
 * the result. The order matters: the highest key and the register count are taken before the read,
 * the tables are brought up to date after it, and duplicates are looked up last.
 */
#include "interchange/FileImport.h"

#include "interchange/OfxReader.h"
#include "interchange/QifContext.h"
#include "interchange/QifFile.h"
#include "interchange/QifReader.h"
#include "interchange/ReadNotes.h"
#include "interchange/TextContent.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace qm::interchange {

namespace {

// The whole file, or nothing when it cannot be opened or read to its end.
std::optional<std::string> fileBytes(const std::filesystem::path& path)
{
    const QifFile file = openForReading(path);
    if (!file)
        return std::nullopt;
    std::string bytes;
    char block[64 * 1024];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, file.get())) > 0)
        bytes.append(block, got);
    // fread gives 0 both at the end of the file and on an error, so without this test a file that
    // broke off halfway would pass for a whole one.
    if (std::ferror(file.get()))
        return std::nullopt;
    return bytes;
}

// A "!" header as the first line that is not blank, or a "^" line that closes a record.
bool looksLikeQif(std::string_view bytes)
{
    bool first = true;
    for (std::size_t at = 0; at < bytes.size();) {
        std::size_t end = bytes.find_first_of("\r\n", at);
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view line = bytes.substr(at, end - at);
        // With "\r\n" line ends the next round starts at the "\n" and finds an empty line, which
        // the blank test skips. On the last line this goes past the size and ends the loop.
        at = end + 1;
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string_view::npos)
            continue;
        line.remove_prefix(start);
        if (first && line.front() == '!')
            return true;
        first = false;
        // Unlike the "!" header, this line counts anywhere in the file, but only blanks may follow
        // the mark: "^  " closes a record, "^2" does not.
        if (line.front() == '^' && line.find_first_not_of(" \t", 1) == std::string_view::npos)
            return true;
    }
    return false;
}

// What one import did, with what a preview lists of it.
struct ImportRun {
    FileImport result;
    BankFileRead bankRead;
    BankHolding holding;
    // Keys above this one belong to entries of this read; it stays 0 when the import table was
    // empty.
    RecordKey highestKeyBefore = 0;
};

ImportRun runImport(RecordStore& store, const std::filesystem::path& path, const ImportChoices& choices)
{
    ImportRun run;
    FileImport& result = run.result;
    for (const Transaction& t : store.importTable().entries())
        run.highestKeyBefore = std::max(run.highestKeyBefore, t.key);
    const std::optional<std::string> bytes = fileBytes(path);
    // The result still has its starting values here, so the outcome is Unreadable and the kind
    // Unknown.
    if (!bytes || !readsAsText(*bytes, QifEncoding::Bytes8))
        return run;
    result.kind = importFileKind(*bytes);
    // Has to be counted before a reader runs, since RefreshAfterRead takes it as the place where
    // this read began.
    const std::size_t readFrom = store.registerTable().Count();
    bool landed = false;
    switch (result.kind) {
    case ImportFileKind::Unknown:
        return run;
    case ImportFileKind::Qif: {
        QifContext context;
        QifReader reader(store, context);
        reader.setProgress(choices.progress);
        const QifReadResult read = reader.read(path, syncImported, QifEncoding::Bytes8);
        landed = read.landed;
        result.transactions = read.transactions;
        result.accounts = read.accounts;
        result.categories = read.categories;
        result.notes = importNotes(read);
        break;
    }
    case ImportFileKind::Ofx:
    case ImportFileKind::Csv:
        run.bankRead = result.kind == ImportFileKind::Ofx ? readOfx(*bytes) : readCsvStatement(*bytes, choices.csv);
        // Tested before holdBankRead, so that nothing of a refused file reaches the store and the
        // tables need no refresh.
        if (!run.bankRead.refusal.empty()) {
            result.outcome = FileImport::Outcome::Refused;
            result.refusal = run.bankRead.refusal;
            return run;
        }
        run.holding = holdBankRead(store, run.bankRead, choices.statements);
        landed = run.holding.landed;
        result.transactions = run.holding.transactions;
        result.accounts = run.holding.accountsCreated;
        // Targets and statements run in parallel by index. Statements with 3, 0 and 2 transactions
        // and targets 5, 6 and 7 leave 5 and 7 in the result.
        for (std::size_t i = 0; i < run.holding.targets.size(); ++i)
            if (!run.bankRead.statements[i].transactions.empty())
                result.targets.push_back(run.holding.targets[i]);
        result.notes = bankReadNotes(run.bankRead);
        break;
    }
    // A read that did not land may have left entries in the tables that the store lost again.
    if (landed)
        store.RefreshAfterRead(readFrom);
    else
        store.Refresh(Reload::WithImportTable);
    store.EndImportRead();
    result.outcome = landed ? FileImport::Outcome::Imported : FileImport::Outcome::Failed;
    // The notes speak of a file whose records are held, which is untrue after a failed write.
    if (!landed)
        result.notes.clear();
    return run;
}

} // namespace

// The order of the tests settles a file that passes more than one: a text with an "<OFX>" element
// near its start and a lone "^" line further on is read as OFX.
ImportFileKind importFileKind(std::string_view bytes)
{
    if (looksLikeOfx(bytes))
        return ImportFileKind::Ofx;
    if (looksLikeQif(bytes))
        return ImportFileKind::Qif;
    if (looksLikeCsv(bytes))
        return ImportFileKind::Csv;
    return ImportFileKind::Unknown;
}

FileImport importFile(RecordStore& store, const std::filesystem::path& path, const ImportChoices& choices)
{
    return runImport(store, path, choices).result;
}

FilePreview previewFile(RecordStore& store, const std::filesystem::path& path, const ImportChoices& choices)
{
    FilePreview preview;
    // Never committed: the batch's end puts the store and its tables back as they were. (The
    // holding area's note of where this read ended stays; a preview is the last thing a
    // command-line run does.)
    RecordStore::Batch batch(store);
    const ImportRun run = runImport(store, path, choices);
    preview.read = run.result;
    if (run.result.outcome != FileImport::Outcome::Imported)
        return preview;
    // Asked for while the batch is still open, because the entries just read are gone from the
    // import table once it ends.
    const DuplicateMarks marks = store.ImportDuplicates(allAccountsId);
    std::unordered_map<RecordKey, const Transaction*> held;
    // The map points into the import table, so the table must not change until the rows, which
    // take copies of the texts, are built.
    for (const Transaction& t : store.importTable().entries())
        if (t.id != 0 && t.key > run.highestKeyBefore)
            held[t.key] = &t;
    const auto rowOf = [&](const Transaction& t) {
        PreviewRow row;
        if (const Account* account = store.accounts().FindById(t.accountId))
            row.account = account->name;
        row.date = t.date;
        row.amount = t.amount;
        row.payee = std::u16string(std::u16string_view(t.payee));
        row.reference = std::u16string(std::u16string_view(t.reference));
        // The binary search relies on the marks being sorted by id.
        row.duplicate = std::binary_search(marks.begin(), marks.end(), t.id);
        return row;
    };
    if (run.result.kind == ImportFileKind::Qif) {
        std::vector<const Transaction*> inOrder;
        for (const auto& [key, t] : held)
            inOrder.push_back(t);
        // The map has no order of its own; sorting by key gives the rows a fixed one.
        std::sort(inOrder.begin(), inOrder.end(), [](const Transaction* a, const Transaction* b) { return a->key < b->key; });
        for (const Transaction* t : inOrder)
            preview.rows.push_back(rowOf(*t));
        return preview;
    }
    for (std::size_t s = 0; s < run.bankRead.statements.size(); ++s) {
        const BankStatement& statement = run.bankRead.statements[s];
        for (std::size_t i = 0; i < statement.transactions.size(); ++i) {
            // Bank rows follow the file's order, with keys[s][i] naming the entry held for
            // transaction i of statement s. A transaction with no entry among those of this read
            // gets no row.
            const auto found = held.find(run.holding.keys[s][i]);
            if (found == held.end())
                continue;
            PreviewRow row = rowOf(*found->second);
            if (!statement.account.accountId.empty())
                row.account = statement.account.accountId;
            row.memo = statement.transactions[i].memo;
            row.fitid = statement.transactions[i].fitid;
            preview.rows.push_back(std::move(row));
        }
    }
    return preview;
}

} // namespace qm::interchange
