// The totals passes: the window totals of every account, category and payee, summed over the
// register in table order, and the categories' shares of income and expense.
//
// After a change the three passes run together in one sweep of the register (a hundred thousand
// entries): each total still receives its amounts in table order, so the sums are those of three
// separate passes, at a third of the memory traffic.

#include "store/RecordStore.h"

#include "store/IdLookup.h"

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

void RecordStore::PayeeTotals()
{
    computeTotals(totalsOfPayees);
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
    const CalendarDate start = session_.windowStart;
    const CalendarDate end = session_.windowEnd;
    SplitList& lines = register_.scratchSplits();

    for (const Transaction& t : register_.entries()) {
        if (t.id == 0) // deleted, waiting for Compact
            continue;
        // Copies, so that the compiler need not read them again after every total it adds to
        // (those are doubles and 32-bit counts, as these fields are).
        const Amount amount = t.amount;
        const CalendarDate date = t.date;
        const TransactionStatus status = t.status;
        if (Account* account = accountOf.find(t.accountId)) {
            // Dates compare as signed numbers in the totals; no real date reaches the sign bit.
            // A select, not a branch: in a register in date order it would be taken at random.
            const bool later = static_cast<std::int32_t>(date) > static_cast<std::int32_t>(account->lastDate);
            account->lastDate = later ? date : account->lastDate;
            account->add(amount, date, status, start, end);
        }
        if (ofCategories) {
            if (t.splitCount != 0) {
                // A split transaction counts through its lines, not its own category.
                allSplits_.CollectFor(t.key, lines);
                for (const Split& line : lines.lines())
                    if (Category* category = categories_.FindByKey(line.categoryKey))
                        category->add(line.amount, date, status, start, end);
            } else if (Category* category = categoryOf.find(t.categoryId)) {
                category->add(amount, date, status, start, end);
            }
        }
        if (Payee* payee = payeeOf.find(t.payeeId))
            payee->add(amount, date, status, start, end);
    }

    if (ofCategories) {
        computeShares(categories_, u'I', [](Amount total) { return total > 0; });
        computeShares(categories_, u'E', [](Amount total) { return total < 0; });
    }
}

} // namespace qm
