#pragma once
// Reads a QIF file into the record store, or into another target (QifReadTarget.h): the program's
// own dialect (backups and exports) and the files of desktop finance programs that use the same
// tags. Accounts and categories are matched by name and reused; every transaction record is added.
// Nothing stored before is changed.
//
// A line-driven state machine: "!" header lines choose the kind of block, field lines fill the
// pending record of that kind (QifContext), and a "^" line stores it. What desktop programs and
// banks write is read so that no record is lost and none is invented:
//   - an 8-bit file that holds no text (TextContent.h), or in which no record has a date or an
//     amount that reads and that is no category list either, is refused whole: nothing of it lands;
//   - a "^" that closes a record without any line the block reads stores nothing, and neither
//     does an account record without a name; a record at the end of the file without its "^" is taken;
//   - a record with neither a date nor an amount that reads is no transaction: it stores nothing,
//     and the categories and accounts its "L" and "S" lines name are not created;
//   - a transaction whose amount or split amount is beyond maxStorableAmount is not stored (the
//     read counts it); one whose date does not read, or lies outside the storable dates, is
//     stored with date 0, which the import's acceptance holds back;
//   - the first "D" line that reads is the transaction's date; "D" lines after the first "S"
//     belong to split lines, which have no date;
//   - an account record with no line at all right after "!Account" ends the account's block: what
//     follows has no account; an account without a type code is a Bank account, and a bare
//     "!Type:" (the export of such an account by earlier versions) opens a Bank block;
//   - the transactions after an account block belong to that account, found or created;
//   - an account list that goes on into transactions without a "!Type:" header: a record of it
//     whose "D" line is a date and whose "T" line a number is a transaction of the account named
//     last, and the block reads transactions from there on;
//   - a transfer ("L[Name]") to an account the store does not have creates that account, with the
//     read's flag; a later account block of the same name in the file fills in its fields;
//   - a category named on an "L" or an "S" line that the store does not have is created, without
//     the class a desktop program wrote after "/" (unless the store has a category of the whole
//     name);
//   - dates are read in the date order that fits every date of the file (QifDateOrderChoice):
//     each date is stored in the device's order as it comes, and only when another order is
//     chosen at the end are the dated records of the read written again.
//
// In 8-bit files an investment register ("!Type:Invst") is read for the records that are plain
// transactions of the account (what the program's own export writes there); a record with an
// investment action ("NBuy", "NDiv", ...) or a security, price, quantity or commission line is a
// securities trade the program does not keep, and the read counts it as skipped.
//
// Lists the reader does not read are skipped whole up to the next header: class lists,
// "!Option:" lines other than AutoSwitch, and in 8-bit files every other "!Type:" (memorised
// transactions, securities, prices, budgets, ...). A UTF-16 backup, though,
// holds only what the writer wrote, where every "!Type:" header opens the transactions of one
// account: there every record of "!Type:Invst" and any other type code (one an import took over from a desktop
// file, such as "Mutual", or none) open a transaction block, as "!Type:Asset" and "!Type:Port" do
// in both encodings, so that a backup restores whole instead of reading transactions as account
// lines.

#include "interchange/QifContext.h"
#include "interchange/QifEncoding.h"
#include "interchange/QifReadTarget.h"
#include "interchange/QifValueForms.h"
#include "platform/sys/Progress.h"
#include "store/RecordStore.h"
#include "store/TextHash.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qm::interchange {

// What a read did: whether it landed in the store (false when the file could not be opened or read
// to its end, an 8-bit file holds no text or no record that reads, or a write failed, and then
// nothing of the file is in the store), how many records it added, what it held back, and the
// date order it read the file's dates in. Accounts and categories the store held already are
// reused and not counted.
struct QifReadResult {
    bool landed = false;
    std::size_t accounts = 0;
    std::size_t categories = 0;
    std::size_t transactions = 0;
    char16_t dateOrder = u'0'; // '0' month-day-year, '1' day-month-year, '2' year-month-day
    std::size_t tooLarge = 0;          // transactions not stored: an amount beyond maxStorableAmount
    std::size_t undated = 0;           // of the transactions stored, those with date 0
    std::size_t investmentSkipped = 0; // investment records with an action or a security
    // The read stopped at a line far too long for any QIF file (QifTextStream): the file is no QIF
    // file, and nothing of it landed.
    bool lineTooLong = false;
};

class QifReader {
public:
    QifReader(RecordStore& store, QifContext& context);
    // Reads into target instead of a store: every record is decided as for a store and handed to
    // the target, which keeps of it what it needs.
    QifReader(QifReadTarget& target, QifContext& context);

    // Adds what the file holds, giving flag (syncImported for an import, syncAccepted for a
    // restore) to the accounts, the categories of category blocks and the transactions. The whole
    // read lands in the store at once, or not at all when a write or the file fails. A file that
    // cannot be opened reads nothing. The caller brings the tables up to date afterwards
    // (RefreshAfterRead after a read that landed, a reload after one that did not). Inside a batch
    // of the caller's, "landed" says that no write failed; the caller's commit decides.
    QifReadResult read(const std::filesystem::path& path, std::uint32_t flag, QifEncoding encoding);
    // Tells report, during each read, how many bytes of the file have been read of how many.
    void setProgress(sys::ProgressReport report) { progress_ = std::move(report); }

private:
    enum class QifBlock {
        // transaction blocks; they differ only in the header that opens them
        Bank, Cash, CreditCard, OtherAsset, OtherLiability, Asset, Portfolio,
        Investment,    // an 8-bit investment register (see above)
        BackupAccount, // a backup's account of a type the table does not read (see above)
        Skipped,       // a list the reader does not read (see above)
        AccountList, CategoryList, ClassList,
    };
    // A dated record of this read, to be dated again when the file's date order is not the
    // device's: a transaction by its place (QifReadTarget::addTransaction), an account by its id.
    struct DatedRecord {
        std::size_t where;
        QifDateParts parts;
    };

    void header(std::u16string_view line, QifEncoding encoding);
    void field(char16_t letter, std::u16string_view value);
    void store();
    void storeTransaction();
    void storeAccount();
    void storeCategory();
    // Each fills the pending record from a line; false for a letter the block does not read.
    bool transactionField(char16_t letter, std::u16string_view value);
    bool accountField(char16_t letter, std::u16string_view value);
    bool categoryField(char16_t letter, std::u16string_view value);
    bool inTransactionBlock() const;
    // Whether the account record being read is a transaction (see above).
    bool accountRecordIsTransaction() const;
    // A category an "L" or "S" line names: its key when there is one, else the name to create it
    // by, only when its record turns out a transaction, with the kind the amount read before the
    // line gives.
    struct NamedCategory {
        std::u16string fullName;
        char16_t kind = u'I';
        RecordKey key = 0;
    };
    NamedCategory namedCategory(std::u16string_view value);
    // Empties the pending transaction and what the reader keeps of it.
    void resetTransaction();
    // The key of the category, created when there is none.
    RecordKey categoryNamed(const NamedCategory& named);
    // The account of a transfer, created with the read's flag when there is none; null for an empty name.
    const Account* transferAccountNamed(std::u16string_view name);
    // Dates the records of this read again when the file's dates fit another order than the
    // device's; false when a write failed.
    bool redate();
    // Counts the dated transactions whose date in the file's order is none (see above).
    void countUndated();
    // A transaction or split amount, its digit groups taken out; amountText_ is then the text read
    // (the line's own text, or the context's scratch), valid for the rest of the line.
    Amount amountOf(std::u16string_view value);
    // What a date text gives, worked out once for each text the read meets (and noted then for
    // the choice of the date order): the parts, whether any order reads them as a day, and that
    // day in the device's order (0 for none).
    struct DateReading {
        std::optional<QifDateParts> parts;
        bool fitsAnOrder = false;
        CalendarDate inDeviceOrder = 0;
    };
    const DateReading& dateReading(std::u16string_view value);
    // qifDateValue, kept for each date the read met: a file holds a few thousand days for a
    // hundred thousand transactions, and each conversion asks the time zone.
    CalendarDate dateValue(const QifDateParts& parts, char16_t order);

    std::unique_ptr<QifReadTarget> storeTarget_; // when reading into a store
    QifReadTarget& target_;
    QifContext& context_;
    QifBlock block_ = QifBlock::Bank;
    std::uint32_t flag_ = 0; // of the accounts, listed categories and transactions the read creates
    bool recordOpen_ = false;            // a field line came since the last record ended
    RecordKey accountKey_ = 0;           // the account of the transactions that follow
    // The lines of the account record being read, which may turn out to be a transaction's.
    std::vector<std::pair<char16_t, std::u16string>> accountLines_;
    std::u16string_view amountText_;
    std::optional<QifDateParts> transactionDate_; // of the pending transaction, the first that reads
    // The pending transaction's texts, as read: a target that keeps them makes them its own.
    std::u16string payee_;
    std::u16string reference_;
    // The rest of the pending transaction that decides whether and how it is stored.
    bool amountRead_ = false;      // a "T" line with a number
    bool tooLarge_ = false;        // an amount beyond maxStorableAmount
    bool splitSeen_ = false;       // an "S" line came: later "D" lines are the split line's
    bool investmentRecord_ = false;
    std::optional<NamedCategory> category_;
    std::optional<std::u16string> transferName_;
    std::optional<NamedCategory> splitCategory_;          // of the pending split line
    std::vector<std::optional<NamedCategory>> splitCategories_; // of each line collected
    std::size_t recordsRead_ = 0;  // records with a date or an amount that reads
    std::size_t listedCategories_ = 0; // named records of category lists, new or known
    bool accountListOpened_ = false; // "!Account" came and no line since
    std::optional<QifDateParts> accountDate_;     // of the pending account
    QifDateOrderChoice dateOrder_;
    std::vector<DatedRecord> datedTransactions_;
    std::size_t undatedInDeviceOrder_ = 0; // of the dated transactions, those no day in the device's order
    std::vector<DatedRecord> datedAccounts_;
    std::map<std::tuple<long long, long long, long long, bool, char16_t>, CalendarDate> dateValues_;
    std::unordered_map<std::u16string, DateReading, ExactTextHash, std::equal_to<>> dateReadings_;
    // The key of the category each "L" and "S" text named that was there: a file names a few
    // hundred categories on a hundred thousand lines. A category list that adds one may change
    // what a text with a class names, and empties it; a category made for a line never does (its
    // name holds no "/").
    std::unordered_map<std::u16string, RecordKey, ExactTextHash, std::equal_to<>> categoryKeys_;
    // Accounts created for transfers whose own account block has not come yet.
    std::vector<RecordId> transferAccounts_;
    QifReadResult result_;
    sys::ProgressReport progress_;
};

} // namespace qm::interchange
