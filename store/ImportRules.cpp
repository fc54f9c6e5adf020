// The import table's operations: deleting one imported transaction or all of them, the duplicate
// fingerprints, and accepting into the register with the clearing of the target's dates first.
//
// An acceptance is planned before anything is written: which imported transactions go, which
// register transactions clearing deletes, and which of those accepted are duplicates. The screen
// asks its questions from the plan's figures; AcceptImport then carries out one plan in one batch.
//
// Duplicates are counted with one hash map of fingerprints over the register and the import
// table, never with a scan per record: the register and the holding area can each hold a hundred
// thousand transactions.

#include "store/IdLookup.h"
#include "store/RecordStore.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace qm {

namespace {

// Dates compare by day: transactions entered on the handheld carry the hour they were made at,
// those read from a file midnight.
std::uint32_t dayOf(CalendarDate date) { return date / 24; }

struct Fingerprint {
    RecordId account = 0;
    std::uint32_t day = 0;
    std::int64_t cents = 0;
    std::u16string_view payee;
    std::u16string_view reference;
    std::vector<std::pair<RecordKey, std::int64_t>> lines; // category and cents, in line order

    bool operator==(const Fingerprint&) const = default;
};

struct FingerprintHash {
    std::size_t operator()(const Fingerprint& f) const
    {
        std::size_t h = std::hash<std::u16string_view>{}(f.payee);
        auto mix = [&h](std::uint64_t v) { h ^= std::hash<std::uint64_t>{}(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
        mix(f.account);
        mix(f.day);
        mix(static_cast<std::uint64_t>(f.cents));
        mix(std::hash<std::u16string_view>{}(f.reference));
        for (const auto& [category, cents] : f.lines) {
            mix(category);
            mix(static_cast<std::uint64_t>(cents));
        }
        return h;
    }
};

std::int64_t centsOf(Amount amount) { return std::llround(amount * 100.0); }

// One to one per fingerprint: the register's transactions are known; the imported ones arrive
// read by read (in key order), and within one read a transaction is a duplicate only while the
// known ones of its fingerprint are not used up. What one read adds beyond them is known to the
// reads after it.
class DuplicateCounter {
public:
    // Room for that many fingerprints, so that the map is not rebuilt as it grows.
    void reserve(std::size_t count) { seen_.reserve(count); }

    void addKnown(Fingerprint&& f) { ++seen_[std::move(f)].known; }
    bool knowsNone() const { return seen_.empty(); }

    // lastRead: whether no later read follows, so that nothing this one adds need be remembered.
    bool isDuplicate(Fingerprint&& f, std::size_t read, bool lastRead)
    {
        if (lastRead) {
            auto found = seen_.find(f);
            return found != seen_.end() && use(found->second, read);
        }
        return use(seen_[std::move(f)], read);
    }

private:
    struct Seen {
        std::uint32_t known = 0;
        std::size_t read = std::numeric_limits<std::size_t>::max();
        std::uint32_t usedInRead = 0;
        std::uint32_t newInRead = 0;
    };

    static bool use(Seen& s, std::size_t read)
    {
        if (s.read != read) {
            s.known += s.newInRead;
            s.usedInRead = 0;
            s.newInRead = 0;
            s.read = read;
        }
        if (s.usedInRead < s.known) {
            ++s.usedInRead;
            return true;
        }
        ++s.newInRead;
        return false;
    }

    std::unordered_map<Fingerprint, Seen, FingerprintHash> seen_;
};

// The sorted ranges' entry for account, or none.
const ClearRange* rangeOf(const std::vector<ClearRange>& ranges, RecordId account)
{
    auto found = std::lower_bound(ranges.begin(), ranges.end(), account,
                                  [](const ClearRange& r, RecordId id) { return r.accountId < id; });
    return found != ranges.end() && found->accountId == account ? &*found : nullptr;
}

bool inRanges(const std::vector<ClearRange>& ranges, const Transaction& t)
{
    const ClearRange* r = rangeOf(ranges, t.accountId);
    return r && dayOf(t.date) >= dayOf(r->first) && dayOf(t.date) <= dayOf(r->last);
}

bool isModified(const Transaction& t) { return (t.flags & modifiedFlagMask) != 0; }

} // namespace

// One acceptance, planned: the imported transactions it takes with the account each goes into,
// the register transactions clearing first deletes, and which of those taken are duplicates.
struct RecordStore::Acceptance {
    ImportAcceptance answers;
    std::vector<Transaction*> taken;      // import table entries, in key order
    std::vector<RecordId> destinations;   // the account of each taken one
    std::vector<bool> duplicate;          // of each taken one
    std::size_t selfTransfers = 0;
    std::size_t undated = 0;
    std::vector<ClearRange> ranges;       // by account id; empty without clearing
    std::vector<Transaction*> cleared;    // register entries
};

namespace {

// The account an imported transaction goes into when accepted into target; 0 for none.
RecordId destinationOf(const Transaction& t, RecordId target)
{
    if (t.accountId != 0)
        return t.accountId;
    return target == allAccountsId ? 0 : target;
}

} // namespace

bool RecordStore::DeleteImportedTransaction(RecordId id)
{
    const Transaction* t = importTable_.FindById(id);
    if (!t)
        return false;
    const RecordKey key = t->key;
    if (!runChange(Batch::OnFailure::TablesUnchanged,
                   [&] { return DeleteSplitRecords(key) && DeleteTransactionRecord(id) && forgetBankMark(key); }))
        return false;
    allSplits_.MarkDeletedFor(key);
    importTable_.MarkDeleted(id, Compaction::Now);
    return true;
}

bool RecordStore::DiscardImport()
{
    const bool deleted = runChange(Batch::OnFailure::TablesUnchanged, [&] {
        for (const Transaction& t : importTable_.entries())
            if (!DeleteSplitRecords(t.key) || !DeleteTransactionRecord(t.id) || !forgetBankMark(t.key))
                return false;
        return true;
    });
    if (!deleted)
        return false;
    for (const Transaction& t : importTable_.entries())
        allSplits_.MarkDeletedFor(t.key);
    allSplits_.SortAndCompact();
    importTable_.Clear();
    importReadEnds_.clear();
    return true;
}

void RecordStore::EndImportRead()
{
    RecordKey highest = importReadEnds_.empty() ? 0 : importReadEnds_.back();
    for (const Transaction& t : importTable_.entries())
        highest = std::max(highest, t.key);
    if (importReadEnds_.empty() || highest > importReadEnds_.back())
        importReadEnds_.push_back(highest);
}

std::vector<Transaction*> RecordStore::ImportedFor(RecordId target)
{
    return importTable_.entriesWhere([target](const Transaction& t) {
        return t.id != 0 && (target == allAccountsId || t.accountId == target || t.accountId == 0);
    });
}

bool RecordStore::ImportHasNoAccount() const
{
    const auto& entries = importTable_.entries();
    return std::any_of(entries.begin(), entries.end(), [](const Transaction& t) { return t.id != 0 && t.accountId == 0; });
}

namespace {

// The fingerprint of t as a transaction of account.
Fingerprint fingerprintOf(const Transaction& t, RecordId account, const SplitList& allSplits, SplitList& scratch)
{
    Fingerprint f{account, dayOf(t.date), centsOf(t.amount), t.payee, t.reference, {}};
    if (t.splitCount != 0) {
        allSplits.CollectFor(t.key, scratch);
        for (const Split& line : scratch.lines())
            f.lines.emplace_back(line.categoryKey, centsOf(line.amount));
    }
    return f;
}

// The positions of the imported transactions in key order, the order their reads came in. Each
// key is packed with its position into one number, so the sort compares plain numbers instead of
// fetching two entries from anywhere in the table for every comparison.
std::vector<std::size_t> keyOrder(const std::vector<Transaction*>& imported)
{
    std::vector<std::uint64_t> packed(imported.size());
    for (std::size_t i = 0; i < packed.size(); ++i)
        packed[i] = std::uint64_t{imported[i]->key} << 32 | i;
    std::sort(packed.begin(), packed.end());
    std::vector<std::size_t> order(packed.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<std::uint32_t>(packed[i]);
    return order;
}

// Marks which of the imported transactions (with the account each goes into) are duplicates of
// the register, leaving out the register entries that are about to be cleared.
std::vector<bool> markDuplicates(TransactionTable& registerTable, const std::vector<Transaction*>& cleared,
                                        std::vector<Transaction*>& imported, std::vector<RecordId>& destinations,
                                        const std::vector<RecordKey>& readEnds, const SplitList& allSplits)
{
    std::vector<RecordId> accounts(destinations);
    std::sort(accounts.begin(), accounts.end());
    accounts.erase(std::unique(accounts.begin(), accounts.end()), accounts.end());
    std::vector<RecordId> clearedIds;
    clearedIds.reserve(cleared.size());
    for (const Transaction* t : cleared)
        clearedIds.push_back(t->id);
    std::sort(clearedIds.begin(), clearedIds.end());

    std::vector<bool> duplicate(imported.size(), false);
    if (imported.empty())
        return duplicate;
    auto readOf = [&](const Transaction& t) {
        return std::size_t(std::lower_bound(readEnds.begin(), readEnds.end(), t.key) - readEnds.begin());
    };
    const auto [firstKey, lastKey] = std::minmax_element(
        imported.begin(), imported.end(), [](const Transaction* a, const Transaction* b) { return a->key < b->key; });
    const std::size_t lastRead = readOf(**lastKey);
    const bool oneRead = readOf(**firstKey) == lastRead;

    DuplicateCounter counter;
    // The last read's fingerprints are only looked up, never kept.
    counter.reserve(registerTable.Count() + (oneRead ? 0 : imported.size()));
    SplitList scratch;
    for (const Transaction& t : registerTable.entries()) {
        if (t.id == 0 || t.accountId == 0 || !std::binary_search(accounts.begin(), accounts.end(), t.accountId) ||
            std::binary_search(clearedIds.begin(), clearedIds.end(), t.id))
            continue;
        counter.addKnown(fingerprintOf(t, t.accountId, allSplits, scratch));
    }
    // With nothing known, the last read (the only one, into a register without these
    // transactions) has no duplicate, and no fingerprint of it need be made.
    if (oneRead && counter.knowsNone())
        return duplicate;
    // Reads come in key order; the marks go back in the caller's order.
    const std::vector<std::size_t> order = keyOrder(imported);
    for (std::size_t i : order) {
        const Transaction& t = *imported[i];
        const std::size_t read = readOf(t);
        if (read == lastRead && counter.knowsNone())
            continue;
        duplicate[i] = counter.isDuplicate(fingerprintOf(t, destinations[i], allSplits, scratch), read, read == lastRead);
    }
    return duplicate;
}

// What the bank's ids of the imported transactions say of each: a duplicate, new, or nothing
// (the fingerprint decides).
enum class ByBankId : std::uint8_t { Undecided, Duplicate, New };

struct AccountBankId {
    RecordId account = 0;
    std::u16string_view fitid;
    bool operator==(const AccountBankId&) const = default;
};

struct AccountBankIdHash {
    std::size_t operator()(const AccountBankId& a) const
    {
        return std::hash<std::u16string_view>{}(a.fitid) ^ (std::hash<std::uint64_t>{}(a.account) << 1);
    }
};

// The bank's id of a transaction with its day and cents: within one file a FITID that repeats
// with another amount or day is another transaction (a fee that reuses its purchase's id).
struct BankIdOccurrence {
    AccountBankId id;
    std::uint32_t day = 0;
    std::int64_t cents = 0;
    bool operator==(const BankIdOccurrence&) const = default;
};

struct BankIdOccurrenceHash {
    std::size_t operator()(const BankIdOccurrence& o) const
    {
        return AccountBankIdHash{}(o.id) ^ (std::hash<std::uint64_t>{}(o.day) << 3) ^
               (std::hash<std::uint64_t>{}(static_cast<std::uint64_t>(o.cents)) << 5);
    }
};

// The bank-id pass beside the fingerprints. An imported transaction with a FITID is a duplicate
// when its account already holds that FITID (in the register, or from an earlier read still in
// the holding area), or when it repeats an earlier one of its own read with the same day and
// cents; it is new when its account holds FITIDs but not this one. An account that holds none
// (its history came from QIF, or a restore dropped them) leaves the decision to the fingerprints.
std::vector<ByBankId> markBankIdDuplicates(TransactionTable& registerTable, const std::vector<Transaction*>& cleared,
                                           const std::vector<Transaction*>& imported,
                                           const std::vector<RecordId>& destinations,
                                           const std::vector<RecordKey>& readEnds,
                                           const std::function<const BankMark*(RecordKey)>& markOf)
{
    std::vector<ByBankId> decided(imported.size(), ByBankId::Undecided);
    const auto fitidOf = [&](const Transaction& t) -> std::u16string_view {
        const BankMark* mark = markOf(t.key);
        return mark ? std::u16string_view(mark->fitid) : std::u16string_view();
    };
    bool anyFitid = false;
    for (const Transaction* t : imported)
        anyFitid = anyFitid || !fitidOf(*t).empty();
    if (!anyFitid)
        return decided;
    std::vector<RecordId> clearedIds;
    for (const Transaction* t : cleared)
        clearedIds.push_back(t->id);
    std::sort(clearedIds.begin(), clearedIds.end());
    std::unordered_set<AccountBankId, AccountBankIdHash> known;
    std::unordered_set<RecordId> accountsWithFitids;
    for (const Transaction& t : registerTable.entries()) {
        if (t.id == 0 || std::binary_search(clearedIds.begin(), clearedIds.end(), t.id))
            continue;
        if (const std::u16string_view fitid = fitidOf(t); !fitid.empty()) {
            known.insert({t.accountId, fitid});
            accountsWithFitids.insert(t.accountId);
        }
    }
    const std::vector<std::size_t> order = keyOrder(imported);
    std::unordered_set<BankIdOccurrence, BankIdOccurrenceHash> inRead;
    std::vector<AccountBankId> ofRead;
    std::size_t currentRead = std::numeric_limits<std::size_t>::max();
    for (std::size_t i : order) {
        const Transaction& t = *imported[i];
        const auto read = std::size_t(std::lower_bound(readEnds.begin(), readEnds.end(), t.key) - readEnds.begin());
        if (read != currentRead) {
            // What a read brought is known to the reads after it.
            for (const AccountBankId& id : ofRead) {
                known.insert(id);
                accountsWithFitids.insert(id.account);
            }
            ofRead.clear();
            inRead.clear();
            currentRead = read;
        }
        const std::u16string_view fitid = fitidOf(t);
        if (fitid.empty() || destinations[i] == 0)
            continue;
        const AccountBankId id{destinations[i], fitid};
        const bool repeated = !inRead.insert(BankIdOccurrence{id, dayOf(t.date), centsOf(t.amount)}).second;
        ofRead.push_back(id);
        if (known.contains(id) || repeated)
            decided[i] = ByBankId::Duplicate;
        else if (accountsWithFitids.contains(id.account))
            decided[i] = ByBankId::New;
    }
    return decided;
}

} // namespace

std::vector<bool> RecordStore::markAllDuplicates(const std::vector<Transaction*>& cleared,
                                                 std::vector<Transaction*>& imported,
                                                 std::vector<RecordId>& destinations)
{
    auto idsOf = [](const std::vector<Transaction*>& entries) {
        std::vector<RecordId> ids;
        ids.reserve(entries.size());
        for (const Transaction* t : entries)
            ids.push_back(t->id);
        return ids;
    };
    std::vector<RecordId> clearedIds = idsOf(cleared);
    std::vector<RecordId> importedIds = idsOf(imported);
    // The tables' change count says whether anything the marks were made of has changed since.
    const std::optional<KeptDuplicateMarks>& kept = keptDuplicateMarks_;
    if (kept && kept->changes == changes_ && kept->readEnds == importReadEnds_ && kept->cleared == clearedIds &&
        kept->imported == importedIds && kept->destinations == destinations)
        return kept->duplicate;
    std::vector<bool> duplicate =
        markDuplicates(register_, cleared, imported, destinations, importReadEnds_, allSplits_);
    const std::vector<ByBankId> byBankId = markBankIdDuplicates(
        register_, cleared, imported, destinations, importReadEnds_, [this](RecordKey key) { return BankMarkOf(key); });
    for (std::size_t i = 0; i < duplicate.size(); ++i)
        if (byBankId[i] != ByBankId::Undecided)
            duplicate[i] = byBankId[i] == ByBankId::Duplicate;
    keptDuplicateMarks_ = KeptDuplicateMarks{changes_, importReadEnds_, std::move(clearedIds), std::move(importedIds),
                                             destinations, duplicate};
    return duplicate;
}

DuplicateMarks RecordStore::ImportDuplicates(RecordId target)
{
    std::vector<Transaction*> imported = importTable_.entriesWhere([](const Transaction& t) { return t.id != 0; });
    std::vector<RecordId> destinations;
    destinations.reserve(imported.size());
    for (const Transaction* t : imported)
        destinations.push_back(destinationOf(*t, target));
    const std::vector<bool> duplicate = markAllDuplicates({}, imported, destinations);
    DuplicateMarks marks;
    for (std::size_t i = 0; i < imported.size(); ++i)
        if (duplicate[i])
            marks.push_back(imported[i]->id);
    std::sort(marks.begin(), marks.end());
    return marks;
}

RecordStore::Acceptance RecordStore::planAcceptance(const ImportAcceptance& answers)
{
    Acceptance plan;
    plan.answers = answers;
    const RecordId target = answers.target;
    for (Transaction* t : ImportedFor(target)) {
        const RecordId destination = destinationOf(*t, target);
        if (destination == 0)
            continue; // into all accounts, a transaction without account has nowhere to go
        // No register shows a transaction without a date: it would count in every balance unseen.
        if (!IsStorableDate(t->date)) {
            ++plan.undated;
            continue;
        }
        // Given the target as its account, it would name its own account as transfer account
        // and turn into a balance adjustment.
        if (t->accountId == 0 && t->transferAccountId == destination) {
            ++plan.selfTransfers;
            continue;
        }
        plan.taken.push_back(t);
        plan.destinations.push_back(destination);
    }
    if (answers.clearFirst == ClearFirst::Yes) {
        for (std::size_t i = 0; i < plan.taken.size(); ++i) {
            const CalendarDate date = plan.taken[i]->date;
            auto found = std::find_if(plan.ranges.begin(), plan.ranges.end(),
                                      [&](const ClearRange& r) { return r.accountId == plan.destinations[i]; });
            if (found == plan.ranges.end()) {
                plan.ranges.push_back({plan.destinations[i], date, date});
            } else {
                found->first = std::min(found->first, date);
                found->last = std::max(found->last, date);
            }
        }
        std::sort(plan.ranges.begin(), plan.ranges.end(),
                  [](const ClearRange& a, const ClearRange& b) { return a.accountId < b.accountId; });
        const bool keep = answers.keepModified == KeepModified::Yes;
        plan.cleared = register_.entriesWhere(
            [&](const Transaction& t) { return t.id != 0 && inRanges(plan.ranges, t) && !(keep && isModified(t)); });
    }
    plan.duplicate = markAllDuplicates(plan.cleared, plan.taken, plan.destinations);
    return plan;
}

std::vector<ClearRange> RecordStore::ClearRanges(const ImportAcceptance& acceptance)
{
    ImportAcceptance clearing = acceptance;
    clearing.clearFirst = ClearFirst::Yes;
    return planAcceptance(clearing).ranges;
}

bool RecordStore::ClearingMeetsModified(const std::vector<ClearRange>& ranges)
{
    const auto& entries = register_.entries();
    return std::any_of(entries.begin(), entries.end(),
                       [&](const Transaction& t) { return t.id != 0 && isModified(t) && inRanges(ranges, t); });
}

std::size_t RecordStore::CountDuplicates(const ImportAcceptance& acceptance)
{
    const Acceptance plan = planAcceptance(acceptance);
    return std::size_t(std::count(plan.duplicate.begin(), plan.duplicate.end(), true));
}

bool RecordStore::clearRegister(const Acceptance& plan)
{
    std::vector<RecordId> clearedIds;
    clearedIds.reserve(plan.cleared.size());
    for (const Transaction* t : plan.cleared)
        clearedIds.push_back(t->id);
    std::sort(clearedIds.begin(), clearedIds.end());
    std::vector<RecordId> survivors; // partners of cleared transactions that are not cleared
    for (Transaction* t : plan.cleared) {
        if (t->partnerId != 0 && !std::binary_search(clearedIds.begin(), clearedIds.end(), t->partnerId))
            survivors.push_back(t->partnerId);
        if (!DeleteSplitRecords(t->key) || !DeleteTransactionRecord(t->id))
            return false;
        allSplits_.MarkDeletedFor(t->key);
        register_.MarkDeleted(*t);
    }
    if (survivors.empty())
        return true;
    IdLookup<Transaction> byId(register_.entriesWhere([](const Transaction& t) { return t.id != 0; }));
    for (RecordId id : survivors) {
        Transaction* p = byId.find(id);
        if (!p)
            continue;
        p->partnerId = 0;
        p->partnerKey = 0;
        if (!UpdateTransactionRecord(*p))
            return false;
    }
    return true;
}

AcceptanceResult RecordStore::AcceptImport(const ImportAcceptance& answers)
{
    const Acceptance plan = planAcceptance(answers);
    AcceptanceResult result;
    result.selfTransfersLeft = plan.selfTransfers;
    result.undatedLeft = plan.undated;
    Batch batch(*this, Batch::OnFailure::ReloadTables);
    if (!clearRegister(plan) || !rememberAcceptedStatements(plan.taken, plan.destinations))
        return {};
    const bool withDuplicates = answers.acceptDuplicates == AcceptDuplicates::Yes;
    // A million accepted entries would otherwise copy the register each time it grows.
    register_.Reserve(register_.Count() + plan.taken.size());
    // The records are written after the loop, in runs of consecutive ids that go into one
    // account: a file's transactions were stored one after another, so a run is mostly the
    // whole read, and one write of it takes a fraction of a write each.
    std::vector<std::pair<RecordId, RecordKey>> acceptedRecords; // id, account key
    acceptedRecords.reserve(plan.taken.size());
    for (std::size_t i = 0; i < plan.taken.size(); ++i) {
        if (plan.duplicate[i] && !withDuplicates) {
            ++result.duplicatesLeft;
            continue;
        }
        // Accepted in place: the record keeps its key, so its split lines stay as they are.
        Transaction accepted = *plan.taken[i];
        if (accepted.accountId == 0) {
            const Account* account = accounts_.FindById(plan.destinations[i]);
            if (!account)
                return {};
            accepted.accountId = account->id;
            accepted.accountKey = account->key;
        }
        accepted.flags = syncAccepted;
        acceptedRecords.emplace_back(accepted.id, accepted.accountKey);
        register_.Append(accepted, Compaction::Later);
        importTable_.MarkDeleted(*plan.taken[i]);
        ++result.accepted;
    }
    std::sort(acceptedRecords.begin(), acceptedRecords.end());
    for (std::size_t first = 0, last = 0; first < acceptedRecords.size(); first = ++last) {
        const auto [firstId, accountKey] = acceptedRecords[first];
        while (last + 1 < acceptedRecords.size() && acceptedRecords[last + 1].first == acceptedRecords[last].first + 1 &&
               acceptedRecords[last + 1].second == accountKey)
            ++last;
        if (!UpdateAcceptedRecords(firstId, acceptedRecords[last].first, accountKey, syncAccepted))
            return {};
    }
    importTable_.Compact();
    register_.Compact();
    allSplits_.SortAndCompact();
    LinkTransfers();
    if (!batch.commit())
        return {};
    Refresh(Reload::No);
    result.stored = true;
    return result;
}

} // namespace qm
