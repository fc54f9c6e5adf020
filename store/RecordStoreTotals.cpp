// The totals passes: the window totals of every account, category and payee, summed over the
// register in table order, and the categories' shares of income and expense; and the same totals
// brought up to date by a save of a few transactions alone.
//
// After a change the three passes run together in one sweep of the register: each total still
// receives its amounts in table order, so the sums are those of three separate passes, at a third
// of the memory traffic. The amounts are summed exactly (ExactTotals.h), so that a save that takes
// away the transactions it deletes and adds those it stores leaves the totals exactly as a pass
// over the whole register would, at a cost that does not grow with the register.

#include "store/RecordStore.h"

#include "store/ExactTotals.h"
#include "store/IdLookup.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace qm {

namespace {

template <typename Entry, typename Table, typename At>
IdLookup<Entry> lookupOf(Table& table, std::size_t count, At at)
{
    std::vector<Entry*> entries;
    entries.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        entries.push_back(at(table, i));
    return IdLookup<Entry>(std::move(entries));
}

// Income shares over the view's first incomeCount positions (kind "I"), expense shares over the
// rest (kind "E"); counts tells which totals take part.
template <typename Counts>
void computeShares(CategoryTable& categories, char16_t kind, Counts counts)
{
    Amount sum = 0;
    for (std::size_t i = 0; i < categories.KindCount(kind); ++i) {
        Category* category = categories.KindAt(i, kind);
        if (counts(category->totalInWindow)) {
            category->hasShare = true;
            sum += category->totalInWindow;
        }
    }
    if (!counts(sum))
        return;
    for (std::size_t i = 0; i < categories.KindCount(kind); ++i) {
        Category* category = categories.KindAt(i, kind);
        if (category->hasShare)
            category->share = category->totalInWindow / sum;
    }
}

} // namespace

void RecordStore::AccountTotals()
{
    computeTotals(totalsOfAccounts);
}

void RecordStore::CategoryTotals()
{
    computeTotals(totalsOfCategories);
}

void RecordStore::computeTotals(unsigned totalsOf)
{
    const bool ofAccounts = totalsOf & totalsOfAccounts;
    const bool ofCategories = totalsOf & totalsOfCategories;
    const bool ofPayees = totalsOf & totalsOfPayees;
    if (ofAccounts)
        accounts_.ClearTotals();
    if (ofCategories)
        categories_.ClearTotals();
    if (ofPayees)
        payees_.ClearTotals();
    const auto accountOf = lookupOf<Account>(accounts_, ofAccounts ? accounts_.Count(WithAll::No) : 0,
                                             [](AccountTable& t, std::size_t i) { return t.EntryAt(i, WithAll::No); });
    const auto categoryOf = lookupOf<Category>(categories_, ofCategories ? categories_.Count() : 0,
                                               [](CategoryTable& t, std::size_t i) { return &t.At(i); });
    const auto payeeOf = lookupOf<Payee>(payees_, ofPayees ? payees_.Count() : 0,
                                         [](PayeeTable& t, std::size_t i) { return &t.At(i); });
    // The exact sums of each entry, by its position in its table.
    std::vector<ExactWindowSums> accountSums(ofAccounts ? accounts_.Count(WithAll::No) : 0);
    std::vector<ExactWindowSums> categorySums(ofCategories ? categories_.Count() : 0);
    std::vector<ExactWindowSums> payeeSums(ofPayees ? payees_.Count() : 0);
    Account* const firstAccount = ofAccounts && !accountSums.empty() ? accounts_.EntryAt(0, WithAll::No) : nullptr;
    Category* const firstCategory = categorySums.empty() ? nullptr : &categories_.At(0);
    Payee* const firstPayee = payeeSums.empty() ? nullptr : &payees_.At(0);
    const CalendarDate start = session_.windowStart;
    const CalendarDate end = session_.windowEnd;
    SplitList& lines = register_.scratchSplits();

    // One sweep of the register in table order: convert gives what count adds of an amount (its
    // units, or the amount itself), or nothing, which ends the sweep with false.
    auto sweep = [&](auto convert, auto count) {
        for (const Transaction& t : register_.entries()) {
            if (t.id == 0) // deleted, waiting for Compact
                continue;
            // Copies, so that the compiler need not read them again after every total it adds
            // to; the amount is converted once for the three totals it goes to.
            const auto amount = convert(t.amount);
            if (!amount)
                return false;
            const CalendarDate date = t.date;
            const TransactionStatus status = t.status;
            if (Account* account = accountOf.find(t.accountId)) {
                // Dates compare as signed numbers in the totals; no real date reaches the sign
                // bit. A select, not a branch: in a register in date order it would be taken at
                // random.
                const bool later = static_cast<std::int32_t>(date) > static_cast<std::int32_t>(account->lastDate);
                account->lastDate = later ? date : account->lastDate;
                count(*account, accountSums[account - firstAccount], *amount, date, status);
            }
            if (ofCategories) {
                if (t.splitCount != 0) {
                    // A split transaction counts through its lines, not its own category.
                    allSplits_.CollectFor(t.key, lines);
                    for (const Split& line : lines.lines())
                        if (Category* category = categories_.FindByKey(line.categoryKey)) {
                            const auto lineAmount = convert(line.amount);
                            if (!lineAmount)
                                return false;
                            count(*category, categorySums[category - firstCategory], *lineAmount, date, status);
                        }
                } else if (Category* category = categoryOf.find(t.categoryId)) {
                    count(*category, categorySums[category - firstCategory], *amount, date, status);
                }
            }
            if (Payee* payee = payeeOf.find(t.payeeId))
                count(*payee, payeeSums[payee - firstPayee], *amount, date, status);
        }
        return true;
    };
    const bool exact = sweep([](Amount amount) { return exactUnitsOf(amount); },
                             [&](WindowTotals&, ExactWindowSums& sums, __int128 units, CalendarDate date,
                                 TransactionStatus status) { sums.count(units, date, status, start, end, 1); });
    if (!exact) {
        // An amount without exact units: doubles in table order, from the start again.
        if (ofAccounts)
            accounts_.ClearTotals();
        if (ofCategories)
            categories_.ClearTotals();
        if (ofPayees)
            payees_.ClearTotals();
        sweep([](Amount amount) { return std::optional<Amount>(amount); },
              [&](WindowTotals& totals, ExactWindowSums&, Amount amount, CalendarDate date, TransactionStatus status) {
                  totals.add(amount, date, status, start, end);
              });
    }

    auto keep = [exact](auto& sums, auto& byId, auto at) {
        byId.clear();
        if (!exact)
            return;
        for (std::size_t i = 0; i < sums.size(); ++i) {
            auto& entry = at(i);
            sums[i].writeTo(entry);
            byId.try_emplace(entry.id, sums[i]);
        }
    };
    if (ofAccounts)
        keep(accountSums, running_.accounts, [&](std::size_t i) -> Account& { return *accounts_.EntryAt(i, WithAll::No); });
    if (ofCategories) {
        keep(categorySums, running_.categories, [&](std::size_t i) -> Category& { return categories_.At(i); });
        computeCategoryShares();
    }
    if (ofPayees)
        keep(payeeSums, running_.payees, [&](std::size_t i) -> Payee& { return payees_.At(i); });
    // Sums of doubles cannot have amounts taken away: the next save then runs the whole pass
    // again, as does one after a pass over only some of the tables.
    running_.current = exact && ofAccounts && ofCategories && ofPayees;
    running_.windowStart = start;
    running_.windowEnd = end;
}

void RecordStore::computeCategoryShares()
{
    computeShares(categories_, u'I', [](Amount total) { return total > 0; });
    computeShares(categories_, u'E', [](Amount total) { return total < 0; });
}

bool RecordStore::beginTotalsChange()
{
    totalsChange_.reset();
    if (!running_.current || running_.windowStart != session_.windowStart || running_.windowEnd != session_.windowEnd)
        return false;
    totalsChange_.emplace();
    totalsChange_->addedFrom = register_.Count();
    totalsChange_->changesBefore = changes_;
    return true;
}

void RecordStore::noteRemoved(const Transaction& t)
{
    if (!totalsChange_)
        return;
    CountedTransaction counted{t, {}};
    if (t.splitCount != 0) {
        allSplits_.CollectFor(t.key, register_.scratchSplits());
        counted.lines = register_.scratchSplits().lines();
    }
    totalsChange_->removed.push_back(std::move(counted));
}

void RecordStore::tablesChanged()
{
    ++changes_;
    if (!totalsChange_) {
        running_.current = false;
        // Their copies of the saved transactions would keep their texts from being released.
        saves_.clear();
    }
}

void RecordStore::countTransaction(const CountedTransaction& counted, int direction)
{
    const Transaction& t = counted.transaction;
    const CalendarDate start = running_.windowStart;
    const CalendarDate end = running_.windowEnd;
    // The amounts have exact units: those taken away were counted so, those added were checked.
    auto count = [&](auto& entry, auto& byId, Amount amount) {
        ExactWindowSums& sums = byId[entry.id];
        sums.count(*exactUnitsOf(amount), t.date, t.status, start, end, direction);
        sums.writeTo(entry);
    };
    if (t.accountId != 0 && t.accountId != allAccountsId)
        if (Account* account = accounts_.FindById(t.accountId)) {
            count(*account, running_.accounts, t.amount);
            if (direction > 0 && static_cast<std::int32_t>(t.date) > static_cast<std::int32_t>(account->lastDate))
                account->lastDate = t.date;
        }
    if (t.splitCount != 0) {
        for (const Split& line : counted.lines)
            if (Category* category = categories_.FindByKey(line.categoryKey))
                count(*category, running_.categories, line.amount);
    } else if (Category* category = t.categoryId == 0 ? nullptr : categories_.FindById(t.categoryId)) {
        count(*category, running_.categories, t.amount);
    }
    if (Payee* payee = t.payeeId == 0 ? nullptr : payees_.FindById(t.payeeId))
        count(*payee, running_.payees, t.amount);
}

void RecordStore::finishTotalsChange()
{
    TotalsChange change = std::move(*totalsChange_);
    totalsChange_.reset();
    allSplits_.SortAndCompact();
    // The transactions the save stored are the entries it appended that are still there.
    std::vector<CountedTransaction> added;
    bool exact = true;
    for (std::size_t i = change.addedFrom; i < register_.Count(); ++i) {
        const Transaction& t = register_.At(i);
        if (t.id == 0)
            continue;
        CountedTransaction counted{t, {}};
        exact &= exactUnitsOf(t.amount).has_value();
        if (t.splitCount != 0) {
            allSplits_.CollectFor(t.key, register_.scratchSplits());
            counted.lines = register_.scratchSplits().lines();
            for (const Split& line : counted.lines)
                exact &= exactUnitsOf(line.amount).has_value();
        }
        added.push_back(std::move(counted));
    }
    register_.Compact();
    if (!exact) {
        computeTotals(totalsOfAccounts | totalsOfCategories | totalsOfPayees);
        return;
    }
    // An account that lost a transaction of its latest date finds its latest one again: the
    // register is in date order, so that is the last entry of the account from the end.
    std::vector<Account*> lastDateLost;
    for (const CountedTransaction& counted : change.removed) {
        countTransaction(counted, -1);
        const Transaction& t = counted.transaction;
        Account* account = t.accountId == 0 || t.accountId == allAccountsId ? nullptr : accounts_.FindById(t.accountId);
        if (account && static_cast<std::int32_t>(t.date) >= static_cast<std::int32_t>(account->lastDate))
            lastDateLost.push_back(account);
    }
    for (Account* account : lastDateLost) {
        const auto& entries = register_.entries();
        auto latest = std::find_if(entries.rbegin(), entries.rend(),
                                   [&](const Transaction& t) { return t.accountId == account->id; });
        account->lastDate = latest == entries.rend() ? 0 : latest->date;
    }
    for (const CountedTransaction& counted : added)
        countTransaction(counted, 1);
    for (std::size_t i = 0; i < categories_.Count(); ++i) {
        categories_.At(i).share = 0;
        categories_.At(i).hasShare = false;
    }
    computeCategoryShares();
    // A save after one whose totals needed a whole pass follows no kept save.
    if (!saves_.empty() && saves_.back().changesAfter != change.changesBefore)
        saves_.clear();
    // The older half goes at once, so that a save seldom moves the others.
    if (saves_.size() == keptSaves)
        saves_.erase(saves_.begin(), saves_.begin() + keptSaves / 2);
    saves_.push_back(TransactionSave{change.changesBefore, changes_, std::move(change.removed), std::move(added)});
}

std::optional<std::span<const RecordStore::TransactionSave>> RecordStore::transactionSavesSince(std::uint64_t since) const
{
    if (since == changes_)
        return std::span<const TransactionSave>();
    if (saves_.empty() || saves_.back().changesAfter != changes_)
        return std::nullopt;
    const auto first = std::find_if(saves_.begin(), saves_.end(),
                                    [since](const TransactionSave& save) { return save.changesBefore == since; });
    if (first == saves_.end())
        return std::nullopt;
    return std::span<const TransactionSave>(&*first, std::size_t(saves_.end() - first));
}

} // namespace qm
