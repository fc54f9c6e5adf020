// The transaction operations: adding with a transfer partner and split lines, replacing, deleting
// with partner and lines, saving split lines, pairing transfer halves, and the payee list.

#include "store/RecordStore.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>
#include <vector>

namespace qm {

namespace {

// Whether p is the mirror half of the transfer t that has not been paired yet.
bool isMirror(const Transaction& t, const Transaction& p)
{
    return p.transferAccountId == t.accountId && p.accountId == t.transferAccountId && t.categoryId == 0 &&
           p.categoryId == 0 && p.date == t.date && p.id != 0 && p.partnerId == 0 &&
           std::fabs(t.amount + p.amount) < amountTolerance;
}

} // namespace

bool RecordStore::linkHalves(Transaction& t, Transaction& p, StoreLink save)
{
    const Transaction tBefore = t;
    const Transaction pBefore = p;
    t.partnerId = p.id;
    t.partnerKey = p.key;
    p.partnerId = t.id;
    p.partnerKey = t.key;
    if (save == StoreLink::No ||
        runChange(Batch::OnFailure::TablesUnchanged, [&] { return UpdateTransactionRecord(t) && UpdateTransactionRecord(p); }))
        return true;
    // A link that could not be stored is not kept in memory either.
    t = tBefore;
    p = pBefore;
    return false;
}

bool RecordStore::aliasesTable(const Transaction& t) const
{
    return register_.Holds(t) || importTable_.Holds(t);
}

bool RecordStore::addTransaction(Transaction& t, CreatePartner createPartner, SplitList* lines)
{
    t.accountId = accounts_.FindByKey(t.accountKey);
    t.categoryId = categories_.IdOfKey(t.categoryKey);
    if (!isTransfer(t)) {
        // Partner fields copied from another transaction would tie this one to that transfer's
        // other half, which deleting this one would then delete too.
        t.partnerId = 0;
        t.partnerKey = 0;
    }
    // The count of the lines is stored with the record, which saves writing it again below.
    const std::uint32_t splitCountAsGiven = t.splitCount;
    const bool withLines = lines && lines->Count() != 0;
    if (withLines)
        t.splitCount = static_cast<std::uint32_t>(lines->Count());
    if (InsertTransactionRecord(t) == 0)
        return false;
    if (createPartner == CreatePartner::Yes && isTransfer(t)) {
        Transaction partner = t;
        partner.splitCount = splitCountAsGiven;
        partner.partnerId = t.id;
        partner.partnerKey = t.key;
        partner.accountKey = t.transferAccountKey;
        partner.transferAccountKey = t.accountKey;
        partner.accountId = t.transferAccountId;
        partner.transferAccountId = t.accountId;
        partner.amount = t.amount * -1.0;
        if (InsertTransactionRecord(partner) == 0)
            return false;
        t.partnerId = partner.id;
        t.partnerKey = partner.key;
        if (!UpdateTransactionRecord(t))
            return false;
        register_.Append(partner, Compaction::Later);
    }
    register_.Append(t, Compaction::Later);
    if (withLines) {
        lines->SetTransactionKey(t.key);
        // Lines removed and added on the splits screen can leave two with one number, and the
        // order of such lines after a reload would be anyone's guess.
        lines->NumberLines();
        // The key is new: no line of it is stored yet that would have to go first.
        allSplits_.AppendAll(*lines);
        if (!WriteSplitRecords(*lines))
            return false;
    }
    return true;
}

bool RecordStore::deleteEntries(const std::vector<Transaction*>& doomed)
{
    // Partners are noted before anything is deleted and go with their halves; a partner's own
    // split lines (normally it has none) stay. Entries are marked deleted (id 0) where they are.
    std::vector<RecordId> partners;
    for (Transaction* t : doomed) {
        if (t->id == 0)
            continue;
        if (t->partnerId != 0 && t->partnerId != t->id)
            partners.push_back(t->partnerId);
        noteRemoved(*t);
        if (!DeleteSplitRecords(t->key) || !DeleteTransactionRecord(t->id))
            return false;
        allSplits_.MarkDeletedFor(t->key);
        register_.MarkDeleted(*t);
    }
    auto deletePartner = [&](Transaction& p) {
        noteRemoved(p);
        if (!DeleteTransactionRecord(p.id))
            return false;
        register_.MarkDeleted(p);
        return true;
    };
    // A few partners are found by a scan each, which stops at the match; many (an account's
    // transfers) by one sweep of the register against a sorted list.
    constexpr std::size_t scansPerSweep = 4;
    if (partners.size() <= scansPerSweep) {
        for (RecordId id : partners)
            if (Transaction* p = register_.FindById(id); p && !deletePartner(*p))
                return false;
        return true;
    }
    std::sort(partners.begin(), partners.end());
    for (std::size_t i = 0; i < register_.Count(); ++i) {
        Transaction& p = register_.At(i);
        if (p.id != 0 && std::binary_search(partners.begin(), partners.end(), p.id) && !deletePartner(p))
            return false;
    }
    return true;
}

std::vector<Transaction*> RecordStore::entryById(RecordId id)
{
    Transaction* t = register_.FindById(id);
    return t ? std::vector<Transaction*>{t} : std::vector<Transaction*>{};
}

void RecordStore::recomputeAfterTransactions()
{
    allSplits_.SortAndCompact();
    register_.Compact();
    Refresh(Reload::No);
}

// A template, not a std::function: a read stores every one of its transactions through here, and
// the function object would allocate for each.
template <typename Change>
bool RecordStore::storeWithPendingSplits(Transaction& t, Recompute recompute, Change change)
{
    assert(!aliasesTable(t) && "t must be the caller's copy, not a table entry");
    const Transaction before = t;
    const bool noted = recompute == Recompute::Yes && beginTotalsChange();
    if (!runChange(Batch::OnFailure::ReloadTables, change)) {
        totalsChange_.reset();
        // The caller keeps what it asked for, and the pending lines, to try again.
        t = before;
        return false;
    }
    pendingSplits_.Clear();
    if (noted)
        finishTotalsChange();
    else if (recompute == Recompute::Yes)
        recomputeAfterTransactions();
    return true;
}

bool RecordStore::AddTransaction(Transaction& t, CreatePartner createPartner, Recompute recompute)
{
    return storeWithPendingSplits(t, recompute, [&] { return addTransaction(t, createPartner, &pendingSplits_); });
}

bool RecordStore::ReplaceTransaction(Transaction& t, Recompute recompute)
{
    const RecordId oldId = t.id;
    return storeWithPendingSplits(t, recompute, [&] {
        if (!deleteEntries(entryById(oldId)))
            return false;
        t.partnerId = 0;
        t.partnerKey = 0;
        return addTransaction(t, CreatePartner::Yes, &pendingSplits_);
    });
}

bool RecordStore::DeleteTransaction(RecordId id, Recompute recompute)
{
    const std::vector<Transaction*> doomed = entryById(id);
    const bool noted = recompute == Recompute::Yes && beginTotalsChange();
    const bool deleted =
        !doomed.empty() && runChange(Batch::OnFailure::ReloadTables, [&] { return deleteEntries(doomed); });
    if (noted && deleted) {
        finishTotalsChange();
        return true;
    }
    totalsChange_.reset();
    if (recompute == Recompute::Yes)
        recomputeAfterTransactions();
    return deleted;
}

bool RecordStore::SaveSplits(const SplitList& lines, SortSplits sort)
{
    const RecordKey key = lines.transactionKey();
    Transaction* t = register_.FindByKey(key);
    if (!t)
        return false;
    return runChange(Batch::OnFailure::ReloadTables, [&] { return storeLines(*t, lines, sort); });
}

bool RecordStore::storeLines(Transaction& t, const SplitList& lines, SortSplits sort)
{
    const auto count = static_cast<std::uint32_t>(lines.Count());
    if (t.splitCount != count) {
        t.splitCount = count;
        if (!UpdateTransactionRecord(t))
            return false;
    }
    allSplits_.MarkDeletedFor(t.key);
    allSplits_.AppendAll(lines);
    if (sort == SortSplits::Yes)
        allSplits_.SortAndCompact();
    return DeleteSplitRecords(t.key) && WriteSplitRecords(lines);
}

bool RecordStore::AddPayee(Payee& payee, Reload reload)
{
    cutTexts(payee);
    if (payee.name.empty())
        return false;
    if (Payee* existing = payees_.FindByName(payee.name)) {
        payee = *existing;
        return true;
    }
    if (!runChange(Batch::OnFailure::TablesUnchanged, [&] { return InsertPayeeRecord(payee) != 0; }))
        return false;
    payees_.Append(payee);
    if (reload == Reload::Yes)
        LoadPayees();
    return true;
}

void RecordStore::LinkTransfers()
{
    // The register can hold many thousand transfer halves: look partners up by key, and mirror
    // candidates by date, through sorted position lists built once instead of a scan per half.
    // Both walk positions in table order, so the first match is the one a scan would find.
    // Stored pairs are linked before any half is matched: a half met before its stored partner
    // would otherwise look unpaired and be taken by an equal half that has lost its own.
    using Position = std::pair<std::uint32_t, std::uint32_t>; // (key or date, position)
    std::vector<Position> byKey;
    std::vector<Position> byDate;
    bool byDateBuilt = false;
    for (std::uint32_t i = 0; i < register_.Count(); ++i)
        if (register_.At(i).key != 0 && register_.At(i).id != 0)
            byKey.emplace_back(register_.At(i).key, i);
    std::sort(byKey.begin(), byKey.end());
    auto unlinkedTransfer = [](const Transaction& t) { return t.id != 0 && isTransfer(t) && t.partnerId == 0; };

    for (std::uint32_t i = 0; i < register_.Count(); ++i) {
        Transaction& t = register_.At(i);
        if (!unlinkedTransfer(t) || t.partnerKey == 0)
            continue;
        auto found = std::lower_bound(byKey.begin(), byKey.end(), Position{t.partnerKey, 0});
        if (found != byKey.end() && found->first == t.partnerKey) {
            Transaction& u = register_.At(found->second);
            t.partnerId = u.id;
            u.partnerId = t.id;
        }
    }

    // The mirror pairs are linked in memory as they are found (a half linked is no candidate for
    // the next one) and stored together in one batch: a read of a hundred thousand transactions
    // leaves thousands of them, and a durable write each would take minutes.
    struct Linked {
        Transaction* t;
        Transaction* p;
        Transaction tBefore;
        Transaction pBefore;
    };
    std::vector<Linked> linked;
    for (std::uint32_t i = 0; i < register_.Count(); ++i) {
        Transaction& t = register_.At(i);
        if (!unlinkedTransfer(t) || t.partnerKey != 0)
            continue;
        if (!byDateBuilt) {
            for (std::uint32_t j = 0; j < register_.Count(); ++j)
                if (register_.At(j).categoryId == 0 && register_.At(j).id != 0)
                    byDate.emplace_back(register_.At(j).date, j);
            std::sort(byDate.begin(), byDate.end());
            byDateBuilt = true;
        }
        if (t.categoryId != 0)
            continue;
        auto first = std::lower_bound(byDate.begin(), byDate.end(), Position{t.date, 0});
        for (auto it = first; it != byDate.end() && it->first == t.date; ++it) {
            Transaction& p = register_.At(it->second);
            if (!isMirror(t, p))
                continue;
            linked.push_back({&t, &p, t, p});
            linkHalves(t, p, StoreLink::No);
            break;
        }
    }
    if (linked.empty())
        return;
    // Written in id order, the order of the rows in the file: each write then finds its row on a
    // page the one before it just passed, where the register's date order would jump about.
    std::vector<const Transaction*> halves;
    halves.reserve(2 * linked.size());
    for (const Linked& pair : linked) {
        halves.push_back(pair.t);
        halves.push_back(pair.p);
    }
    std::sort(halves.begin(), halves.end(), [](const Transaction* a, const Transaction* b) { return a->id < b->id; });
    const bool stored = runChange(Batch::OnFailure::TablesUnchanged, [&] {
        return std::all_of(halves.begin(), halves.end(), [&](const Transaction* half) { return UpdatePartnerKey(*half); });
    });
    // Links that could not be stored are not kept in memory either.
    if (!stored)
        for (auto it = linked.rbegin(); it != linked.rend(); ++it) {
            *it->t = it->tBefore;
            *it->p = it->pBefore;
        }
}

Transaction* RecordStore::MatchTransfer(Transaction& t, StoreLink save)
{
    if (!isTransfer(t))
        return nullptr;
    for (std::size_t i = 0; i < register_.Count(); ++i) {
        Transaction& p = register_.At(i);
        if (!isMirror(t, p))
            continue;
        return linkHalves(t, p, save) ? &p : nullptr;
    }
    return nullptr;
}

} // namespace qm
