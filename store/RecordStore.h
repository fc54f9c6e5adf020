#pragma once
// The record store: the nine record databases and the in-memory tables that mirror them, with the
// operations through which every change of the finance data goes.
//
// Screens read the tables directly and change data only through the operations below, which write
// the records at once and update the tables in the same call; operations asked to recompute then
// compact the tables and recompute the window totals of accounts, categories and payees.
//
// Guarantees:
//   G1. An operation that reports success has stored everything it changed in memory. One that
//       reports failure (false, a key or id of 0, SaveResult::WriteFailed) has stored nothing:
//       its writes run in one batch that is rolled back, and the tables are then reloaded from
//       the store, so that no entry claims a record that is not there.
//   G2. Operations may be grouped in a RecordStore::Batch (restore, import). Inside it a failing
//       operation spoils the whole batch: its commit fails, everything is rolled back and the
//       tables are reloaded. Group store operations only in a RecordStore::Batch, never in a bare
//       objectstore batch, which would leave the tables unaware of a rollback.
//   G3. Split lines reach a transaction only from the pending-splits list, and only through
//       AddTransaction and ReplaceTransaction, which number them 1..n in list order; the balance
//       adjustments of ReconcileAccount never take any. A screen whose edit ends without a
//       successful save calls DiscardPendingSplits; DeleteAll empties the list too.
//   G4. Records the store did not write (foreign keys that point nowhere, split lines without a
//       transaction, a Version record without its counter) are read as they are and never make an
//       operation crash; they show up as ids of 0, lines that count nowhere, or keys of 0.
//   G5. A transaction that is not a transfer is stored without partner fields, whatever the
//       caller left in them, so that deleting it never deletes another transaction.
//   G6. Once loaded (Refresh(Reload::WithImportTable), as the program does at its start), the
//       import table stays what a load of the held transactions would give, so that the import
//       screen never reads them again: a read into the holding area ends with RefreshAfterRead
//       (or, when it failed, a reload), the operations that accept, delete or discard held
//       transactions change the table in the same call, and those that delete an account or
//       category resolve its entries' ids again. Nothing else changes the store while a program
//       holds it: the command line cannot open a store that a running program holds.
// The tables' own rules for the references they hand out are in their headers.

#include "platform/objectstore/ObjectStore.h"
#include "store/AccountTable.h"
#include "store/BankMarks.h"
#include "store/CategoryTable.h"
#include "store/ExactTotals.h"
#include "store/ImportAcceptance.h"
#include "store/PayeeTable.h"
#include "store/Records.h"
#include "store/Schema.h"
#include "store/SessionState.h"
#include "store/SplitList.h"
#include "store/TransactionTable.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qm::objectstore {
struct SafetyCopyResult;
}

namespace qm {

// Asks the user a yes/no question on behalf of a store operation; the screens answer it with a
// message box (warning icon, the program title as caption).
class Confirmation {
public:
    virtual ~Confirmation() = default;
    // True for Yes.
    virtual bool confirm(std::u16string_view question) = 0;
};

inline constexpr std::u16string_view adjustmentQuestion = u"Do you want to insert adjustment to balance this account?";
inline constexpr std::u16string_view openingBalancePayee = u"Opening Balance";
inline constexpr std::u16string_view balanceAdjustmentPayee = u"Balance Adjustment";
inline constexpr std::u16string_view defaultCategoryName = u"Default";

enum class Recompute { No, Yes };
// What Refresh reads again: nothing, every table but the import table, or every table.
enum class Reload { No, Yes, WithImportTable };
enum class SortAccounts { No, Yes };
enum class CreatePartner { No, Yes };
enum class MarkReconciled { No, Yes };
enum class SortSplits { No, Yes };
enum class StoreLink { No, Yes };

enum class SaveResult { Saved, NameTaken, WriteFailed };

class RecordStore {
public:
    // volume: the opened store of the data folder; it outlives the RecordStore. session gives the
    // balance window and the account sort mode.
    RecordStore(objectstore::Volume& volume, SessionState& session);
    ~RecordStore();
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    // Groups store operations into one objectstore batch (see G2). Batches nest: the outermost
    // one decides.
    class Batch {
    public:
        // What a rollback does to the tables: reload them from the store, or nothing, because the
        // operation changes them only after its writes have landed (or undoes its own changes).
        enum class OnFailure { ReloadTables, TablesUnchanged };

        explicit Batch(RecordStore& store, OnFailure onFailure = OnFailure::ReloadTables);
        ~Batch(); // without a successful commit: rolls back and reloads the tables (outermost only)
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // False when the writes did not land (or, nested, when an operation inside failed).
        bool commit();

    private:
        RecordStore& store_;
        OnFailure onFailure_;
        std::optional<objectstore::Volume::Batch> volumeBatch_;
        bool committed_ = false;
    };

    // --- Lifecycle ---------------------------------------------------------------------------
    // Opens the nine databases, creating those that are missing.
    void OpenAll();
    // Deletes the nine databases (in one batch); true when none is left.
    bool DeleteAll();
    // The next persistent key, or 0 when the Version record cannot be read or written. Inside a
    // batch the Version record is read once and written once, when the batch commits.
    RecordKey NextKey();
    // Copies the whole store into the data folder's safety/ before a command that deletes or
    // replaces data ("restore", "reset", "import"); outside any batch. When it fails, the command
    // must not run: the result says why.
    objectstore::SafetyCopyResult makeSafetyCopy(std::string_view command);
    // Why the last write that failed did (the disk is full, ...), for a command's message; empty
    // when the store cannot say.
    std::string lastWriteFailure() const;

    // --- Records, one group per kind ---------------------------------------------------------
    // (The loads read records through readStored.) Insert*: takes a key and writes the record as
    // new, setting key and id; gives the key, or 0 when nothing was stored (id then stays 0).
    // Update*: writes the record over the stored one with its id. Insert* and Update* first cut
    // the record's texts to their limits, so that it equals what is stored. Delete*: removes the
    // record with that id (0: the current record of the enumeration).
    RecordKey InsertAccountRecord(Account& record);
    RecordKey InsertCategoryRecord(Category& record);
    RecordKey InsertPayeeRecord(Payee& record);
    // Also stores a payee for a payee name that no payee has yet.
    RecordKey InsertTransactionRecord(Transaction& record);
    bool UpdateAccountRecord(Account& record);
    bool UpdateCategoryRecord(Category& record);
    bool UpdateTransactionRecord(Transaction& record);
    // Only the stored partner key of the transaction, its other properties left as they are.
    bool UpdatePartnerKey(const Transaction& record);
    // Only the account key and flags of the imported transactions with ids first through last,
    // being accepted: the rest of each record is stored as read, and a write of those two alone
    // needs no read of the record first.
    bool UpdateAcceptedRecords(RecordId first, RecordId last, RecordKey accountKey, std::uint32_t flags);
    bool DeleteAccountRecord(RecordId id);
    bool DeleteCategoryRecord(RecordId id);
    bool DeleteTransactionRecord(RecordId id);
    // Every line as a new Split record (no keys taken).
    bool WriteSplitRecords(const SplitList& lines);
    // Every stored line of that transaction.
    bool DeleteSplitRecords(RecordKey transactionKey);

    // --- Loading -----------------------------------------------------------------------------
    void LoadAccounts();
    // Stores the category "Default" first when there is no category at all.
    void LoadCategories();
    void LoadPayees();
    void LoadSplits();
    // The stored transactions whose flags share a bit with mask, in date order.
    void LoadTransactions(TransactionTable& table, std::uint32_t mask);
    // With Reload::Yes every table but the import table is loaded again and transfers are linked
    // (Reload::WithImportTable: the import table too, in the same read of the transactions);
    // always the totals of accounts, categories and payees are recomputed over the register.
    void Refresh(Reload reload);
    // For a read that landed (a restore into the store emptied first, or an import), in place of
    // Refresh(Reload::WithImportTable): puts the tables the read appended to, the register from
    // position readFrom on, into the state that gives them, without reading the store again.
    // The tables must have been as loaded when the read began.
    void RefreshAfterRead(std::size_t readFrom);

    // --- Accounts ----------------------------------------------------------------------------
    // When an account has exactly this name, copies it into record and adds nothing; else stores
    // and appends it. False when the write failed.
    bool AddAccount(Account& record, SortAccounts sort);
    SaveResult UpdateAccount(Account& record, Recompute recompute);
    // Deletes the account with its transactions, their split lines and transfer partners.
    bool DeleteAccount(RecordId id, Recompute recompute);
    // Turns the statement in account.balance and account.balanceDate into an opening balance or
    // balance adjustment when the sums differ (asking confirmation when it is given and the
    // account has transactions), and with MarkReconciled::Yes marks the covered transactions
    // reconciled. False when a write failed.
    bool ReconcileAccount(const Account& account, Confirmation* confirmation, MarkReconciled markReconciled);
    void AccountTotals();

    // --- Categories --------------------------------------------------------------------------
    bool AddCategory(Category& record, Recompute recompute);
    SaveResult UpdateCategory(Category& record, Recompute recompute);
    // Moves the category's transactions to the replacement (when there is one) or deletes them,
    // then deletes the category.
    bool DeleteCategory(RecordId id, RecordId replacementId, Recompute recompute);
    bool IsLeaf(RecordId id) const { return categories_.IsLeaf(id); }
    void CategoryTotals();

    // --- Transactions, splits, transfers and payees ------------------------------------------
    // Stores t (with its partner when asked and t is a transfer) and the pending split lines as
    // t's lines; t gets its key and id. False when nothing was stored.
    bool AddTransaction(Transaction& t, CreatePartner createPartner, Recompute recompute);
    // Deletes the stored transaction t.id with its partner and lines and adds t anew.
    bool ReplaceTransaction(Transaction& t, Recompute recompute);
    bool DeleteTransaction(RecordId id, Recompute recompute);
    // Replaces the stored lines of the register transaction with the list's transactionKey;
    // false when there is none or a write failed.
    bool SaveSplits(const SplitList& lines, SortSplits sort);
    // Empties the pending-splits list; for an edit that ends without a successful save.
    void DiscardPendingSplits() { pendingSplits_.Clear(); }
    // Adds a payee unless its name is empty or known; a known one is copied into payee.
    bool AddPayee(Payee& payee, Reload reload);
    // Pairs the register's unlinked transfer halves: by stored partner key, else by matching.
    void LinkTransfers();
    // Finds and links the mirror half of t in the register; nullptr when there is none (or, with
    // StoreLink::Yes, when the link could not be stored).
    Transaction* MatchTransfer(Transaction& t, StoreLink save);

    // --- The import table: the holding area of the QIF import screen (ImportRules.cpp) --------
    // The import table's transactions are stored with syncImported and stay out of the register
    // until they are accepted. Each operation below lands whole or not at all (G1).
    // Deletes one imported transaction with its split lines.
    bool DeleteImportedTransaction(RecordId id);
    // Deletes every imported transaction with its split lines; accounts and categories stay.
    bool DiscardImport();
    // Notes that a read into the import table has ended, so that the transactions of a later read
    // are told apart from it when duplicates are counted. Reads before a restart count as one.
    void EndImportRead();
    // The imported transactions an acceptance into target takes, in table order: for an account,
    // its own and those without account; for allAccountsId, all of them.
    std::vector<Transaction*> ImportedFor(RecordId target);
    // Whether an imported transaction has no account (an acceptance into all accounts refuses).
    bool ImportHasNoAccount() const;
    // Per receiving account, the dates an acceptance of these answers clears first (from the
    // first to the last day of the transactions it accepts into that account).
    std::vector<ClearRange> ClearRanges(const ImportAcceptance& acceptance);
    // Whether clearing those ranges would delete a transaction created or changed on the handheld.
    bool ClearingMeetsModified(const std::vector<ClearRange>& ranges);
    // The imported transactions that are duplicates when they go into target (an account, or
    // allAccountsId: each into its own account).
    DuplicateMarks ImportDuplicates(RecordId target);
    // How many of the transactions an acceptance of these answers takes are duplicates, counted
    // against the register as clearing first leaves it.
    std::size_t CountDuplicates(const ImportAcceptance& acceptance);
    // Clears first (when asked) and moves the imported transactions into the register as
    // accepted (syncAccepted), all in one batch, then pairs the transfer halves. Duplicates stay
    // unless accepted too; one whose transfer account would be its own account stays. Clearing
    // never cuts a transfer in half: a deleted transaction's partner that is not deleted too is
    // unlinked, so that its imported half can pair with it.
    AcceptanceResult AcceptImport(const ImportAcceptance& acceptance);

    // --- Tables --------------------------------------------------------------------------------
    TransactionTable& registerTable() { return register_; }
    TransactionTable& importTable() { return importTable_; }

    // --- What is remembered of bank files (BankMarks.cpp, see BankMarks.h) -------------------
    // The record of a statement's account, written when there is none yet; 0 when the write
    // failed.
    RecordId StatementAccountFor(const BankAccountId& account);
    // The account the statement's account went into last time, or 0.
    RecordId RememberedAccountOf(const BankAccountId& account) const;
    // Notes that the transactions of a statement's account (by its record) went into account.
    bool RememberStatementAccount(RecordId statementAccount, RecordKey accountKey);
    // Keeps a bank transaction's id and statement account with the transaction of that key.
    bool MarkBankTransaction(RecordKey transaction, const BankMark& mark);
    // What is known of the transaction of that key as a bank transaction, or null.
    const BankMark* BankMarkOf(RecordKey transaction) const;
    AccountTable& accounts() { return accounts_; }
    CategoryTable& categories() { return categories_; }
    PayeeTable& payees() { return payees_; }
    SplitList& allSplits() { return allSplits_; }
    // The lines the next AddTransaction stores for the transaction it adds.
    SplitList& pendingSplits() { return pendingSplits_; }
    SessionState& session() { return session_; }
    // Raised by every write of a record and every load of a table, so that what is worked out
    // from the tables (the charts' data) can tell whether it still holds.
    std::uint64_t changeCount() const { return changes_; }
    // A transaction as the totals count it: with its split lines, when it has any.
    struct CountedTransaction {
        Transaction transaction;
        std::vector<Split> lines;
    };
    // A save of transactions alone (an add, a replace or a delete with recompute, the totals
    // brought up to date by it, the register compacted after it): the change counts it went from
    // and to, the transactions it took away as they were, and those it stored. What keeps figures
    // of its own over the register brings them up to date by these instead of reading the whole
    // register again.
    struct TransactionSave {
        std::uint64_t changesBefore = 0;
        std::uint64_t changesAfter = 0;
        std::vector<CountedTransaction> removed;
        std::vector<CountedTransaction> added;
    };
    // The saves that took the tables from change count `since` to the present one, oldest first
    // (none when since is the present count), when every change since was such a save and the
    // store still keeps them all (at least the last keptSaves / 2); nothing when any was a change
    // of another kind: a load, an import, a restore, a change of an account, category or payee
    // record, a save whose totals needed a whole pass.
    std::optional<std::span<const TransactionSave>> transactionSavesSince(std::uint64_t since) const;
    static constexpr std::size_t keptSaves = 256;

private:
    struct OpenDatabase {
        std::unique_ptr<objectstore::Database> handle; // null while closed
        objectstore::Record buffer;                    // for reading
        objectstore::Record written;                   // for writing, filled anew for each record
    };

    template <typename Change>
    bool runChange(Batch::OnFailure onFailure, Change change);
    void reloadAfterFailure();

    objectstore::Database* database(schema::Database which) { return databases_[which].handle.get(); }
    bool readCurrent(schema::Database which);
    // The current record of the kind's database (the Read* operations and the loading).
    template <typename Kind>
    bool readStored(Kind& record);
    // The record as a read of what it stores gives it: its stored fields and id, nothing derived.
    template <typename Kind>
    static Kind asStored(const Kind& record);
    // The in-memory references of a transaction read from the store, but its partner's.
    void deriveFields(Transaction& t);
    // Calls keep with every record of the kind's database that reads, in read order.
    template <typename Kind, typename Keep>
    void loadEach(Keep keep);
    // A table that a load of transactions fills: with those whose flags share a bit with mask,
    // in room made for every stored transaction up front, or only once the first of them is
    // read (a store without any costs the table nothing).
    enum class Room { ForEveryRecord, OnceUsed };
    struct TransactionLoad {
        TransactionTable* table;
        std::uint32_t mask;
        Room room;
    };
    // Calls keep(record, hasSortValue) with every record of the kind's database in id order;
    // false when the read failed or the sort property has another type than the layout's.
    template <typename Kind, typename Keep>
    bool loadEachInIdOrder(Keep keep);
    // Fills the tables from one read of the transaction database, each in date order (T1).
    void loadTransactionTables(std::span<const TransactionLoad> loads);
    // The same in the order of storage, sorted in memory; false (the tables then hold some of
    // the transactions) when loadEachInIdOrder gives false.
    bool loadTransactionsInIdOrder(std::span<const TransactionLoad> loads);
    // The in-memory ids of a transaction's account, transfer account and category from its keys.
    void resolveKeys(Transaction& t) const;
    // The same for every entry of the import table, after an account or category it may name is
    // gone (G6).
    void resolveHeldKeys();
    RecordId writeNew(schema::Database which, const objectstore::Record& record);
    // Takes a key and writes the record as new (the Insert*Record operations).
    template <typename Kind>
    RecordKey insertNew(Kind& record);
    bool writeOver(schema::Database which, RecordId id, const objectstore::Record& record);
    bool deleteRecord(schema::Database which, RecordId id);

    bool addTransaction(Transaction& t, CreatePartner createPartner, SplitList* lines);
    // Stores lines as the split lines of the register entry t (SaveSplits inside its batch).
    bool storeLines(Transaction& t, const SplitList& lines, SortSplits sort);
    // Runs change, which stores t with the pending split lines, and empties that list on success.
    template <typename Change>
    bool storeWithPendingSplits(Transaction& t, Recompute recompute, Change change);
    // Deletes those register entries with their partners and split lines.
    bool deleteEntries(const std::vector<Transaction*>& doomed);
    // The register entry with that id, or none.
    std::vector<Transaction*> entryById(RecordId id);
    void recomputeAfterTransactions();
    bool linkHalves(Transaction& t, Transaction& p, StoreLink save);
    // Which totals a pass over the register computes.
    enum TotalsOf : unsigned { totalsOfAccounts = 1, totalsOfCategories = 2, totalsOfPayees = 4 };
    void computeTotals(unsigned totalsOf);
    void computeCategoryShares();
    // What a save with recompute changes in the register: the transactions it removes (noted
    // before they go) and the entries it appends from addedFrom on.
    struct TotalsChange {
        std::vector<CountedTransaction> removed;
        std::size_t addedFrom = 0;
        std::uint64_t changesBefore = 0;
    };
    // Starts noting a save's changes when the exact sums are current for the session's window;
    // false when the save must end with a pass over the whole register instead.
    bool beginTotalsChange();
    void noteRemoved(const Transaction& t);
    // Every write and load: raises the change count and, outside a noted save, marks the running
    // sums stale, since it may change what they were made of, and forgets the noted saves.
    void tablesChanged();
    void countTransaction(const CountedTransaction& counted, int direction);
    // In place of recomputeAfterTransactions for a noted save: compacts, and brings the totals of
    // the entries the save touched up to date.
    void finishTotalsChange();
    bool aliasesTable(const Transaction& t) const;

    // Import rules (ImportRules.cpp).
    struct Acceptance;
    Acceptance planAcceptance(const ImportAcceptance& acceptance);
    bool clearRegister(const Acceptance& plan);
    // Which of the imported transactions (with the account each goes into) are duplicates: by
    // the fingerprints, and where the bank's ids decide, by those.
    std::vector<bool> markAllDuplicates(const std::vector<Transaction*>& cleared, std::vector<Transaction*>& imported,
                                        std::vector<RecordId>& destinations);
    // Bank marks (BankMarks.cpp).
    void openBankDatabases();
    bool deleteBankDatabases();
    void loadBankMarks();
    // Deletes what is known of the transaction of that key as a bank transaction, if anything.
    bool forgetBankMark(RecordKey transaction);
    // Remembers the accounts the accepted transactions of statements went into.
    bool rememberAcceptedStatements(const std::vector<Transaction*>& taken, const std::vector<RecordId>& destinations);

    objectstore::Volume& volume_;
    SessionState& session_;
    std::array<OpenDatabase, schema::databaseCount> databases_;
    int batchDepth_ = 0;
    bool batchFailed_ = false; // an operation inside the running batch failed: reload on rollback
    bool reloading_ = false;   // reloadAfterFailure is running; its own failures reload nothing
    // The Version record's values after the keys the running batch took, not yet written.
    struct TakenKeys {
        std::int32_t dataVersion;
        RecordKey last;
    };
    std::optional<TakenKeys> takenKeys_;
    bool storeTakenKeys();

    TransactionTable register_;
    TransactionTable importTable_;
    AccountTable accounts_;
    CategoryTable categories_;
    PayeeTable payees_;
    SplitList allSplits_;
    SplitList pendingSplits_;
    std::vector<RecordKey> importReadEnds_; // the highest key of each read that ended, ascending
    // The last marks markAllDuplicates gave, with what they were made of: the screen's marks,
    // the count it asks about and the acceptance mark the same transactions, and at a million
    // held ones a marking takes a second.
    struct KeptDuplicateMarks {
        std::uint64_t changes = 0;
        std::vector<RecordKey> readEnds;
        std::vector<RecordId> cleared;
        std::vector<RecordId> imported;
        std::vector<RecordId> destinations;
        std::vector<bool> duplicate;
    };
    std::optional<KeptDuplicateMarks> keptDuplicateMarks_;
    std::unique_ptr<objectstore::Database> bankMarkDatabase_;
    std::unique_ptr<objectstore::Database> statementAccountDatabase_;
    std::unordered_map<RecordKey, BankMark> bankMarks_;
    std::vector<StatementAccountRecord> statementAccounts_;
    // The exact sums behind the window totals, by entry id, as the last pass over the register
    // and the saves since have left them (RecordStoreTotals.cpp).
    struct RunningTotals {
        std::unordered_map<RecordId, ExactWindowSums> accounts;
        std::unordered_map<RecordId, ExactWindowSums> categories;
        std::unordered_map<RecordId, ExactWindowSums> payees;
        // Whether they are the sums of the tables as they are, over this window.
        bool current = false;
        CalendarDate windowStart = 0;
        CalendarDate windowEnd = 0;
    };
    RunningTotals running_;
    std::uint64_t changes_ = 0;
    std::optional<TotalsChange> totalsChange_; // while a save with recompute runs
    // The noted saves since the last change of another kind, one after another, at most keptSaves.
    std::vector<TransactionSave> saves_;
};

// Runs one change in a batch: it lands whole when change() succeeds, else not at all (G1).
template <typename Change>
bool RecordStore::runChange(Batch::OnFailure onFailure, Change change)
{
    Batch batch(*this, onFailure);
    return change() && batch.commit();
}

} // namespace qm
