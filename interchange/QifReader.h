#pragma once
// Reads a QIF file into the record store: the program's own dialect (backups and exports) and the
// files of desktop finance programs that use the same tags. Accounts and categories are matched by
// name and reused; every transaction record is added. Nothing stored before is changed.
//
// A line-driven state machine: "!" header lines choose the kind of block, field lines fill the
// pending record of that kind (QifContext), and a "^" line stores it. A record without its "^" at
// the end of the file is dropped.
//
// Investment blocks ("!Type:Invst") of 8-bit files are skipped, since desktop programs write
// securities trades there that are no account transactions. A UTF-16 backup, though, holds only
// what the writer wrote, where every "!Type:" header opens the transactions of one account: there
// "!Type:Invst" and any other type code (one an import took over from a desktop file, such as
// "Mutual") open a transaction block, as "!Type:Asset" and "!Type:Port" do in both encodings, so
// that a backup restores whole instead of reading transactions as account lines.

#include "interchange/QifContext.h"
#include "interchange/QifEncoding.h"
#include "store/RecordStore.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace qm::interchange {

// What a read did: whether it landed in the store (false when the file could not be opened or read
// to its end, or a write failed, and then nothing of the file is in the store), and how many records it added.
// Accounts and categories the store held already are reused and not counted.
struct QifReadResult {
    bool landed = false;
    std::size_t accounts = 0;
    std::size_t categories = 0;
    std::size_t transactions = 0;
};

class QifReader {
public:
    QifReader(RecordStore& store, QifContext& context);

    // Adds what the file holds, giving flag (syncImported for an import, syncAccepted for a
    // restore) to the accounts, the categories of category blocks and the transactions. The whole
    // read lands in the store at once, or not at all when a write or the file fails. A file that
    // cannot be opened reads nothing. The caller reloads the tables afterwards. Inside a batch of the
    // caller's, "landed" says that no write failed; the caller's commit decides.
    QifReadResult read(const std::filesystem::path& path, std::uint32_t flag, QifEncoding encoding);

private:
    enum class QifBlock {
        // transaction blocks; they differ only in the header that opens them
        Bank, Cash, CreditCard, OtherAsset, OtherLiability, Asset, Portfolio,
        BackupAccount, // a backup's account of a type the table does not read (see above)
        Investment, // skipped
        AccountList, CategoryList, ClassList,
    };

    void header(std::u16string_view line, QifEncoding encoding);
    void store(std::uint32_t flag);
    void transactionField(char16_t letter, std::u16string_view value);
    void accountField(char16_t letter, std::u16string_view value);
    void categoryField(char16_t letter, std::u16string_view value);
    bool inTransactionBlock() const;
    // A transaction or split amount, its digit groups taken out.
    Amount amountOf(std::u16string_view value);

    RecordStore& store_;
    QifContext& context_;
    QifBlock block_ = QifBlock::Bank;
    // The pending account is the last account block's, kept for the transactions that follow; the
    // next account block starts from an empty record instead of inheriting its fields.
    bool accountBlockStored_ = false;
    QifReadResult result_;
};

} // namespace qm::interchange
