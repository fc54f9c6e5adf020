// The tables after a read, brought into the state a reload gives them from what the read
// appended, without reading the store back: after a restore (a read into a store emptied first)
// and after an import into the holding area.
//
// A reload reads each database in the order of its first sort order, by that value and then id,
// and derives the in-memory fields from the tables loaded before it. Every record the read stored
// is in the tables as it was stored (G1), and so is every record stored before it, so sorting the
// entries the same way and deriving the fields again gives the same tables: accounts, categories
// and payees by name (texts compare by 16-bit character code in both); split lines and
// transactions by the sorts their lists apply after a load anyway (transaction key and line;
// date, with entries of one date in id order, which is the order the read appended them in).

#include "store/RecordStore.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace qm {

namespace {

// The records in the store's order of their name, ties by id.
template <typename Kind, typename Name>
void sortAsStored(std::vector<Kind>& records, Name name)
{
    std::sort(records.begin(), records.end(),
              [&](const Kind& a, const Kind& b) { return std::tie(name(a), a.id) < std::tie(name(b), b.id); });
}

} // namespace

void RecordStore::RefreshAfterRead(std::size_t readFrom)
{
    std::vector<Account> accounts = accounts_.entries();
    sortAsStored(accounts, [](const Account& a) -> const std::u16string& { return a.name; });
    accounts_.Clear();
    for (const Account& account : accounts)
        accounts_.Append(asStored(account));

    std::vector<Category> categories = categories_.entries();
    sortAsStored(categories, [](const Category& c) -> const std::u16string& { return c.fullName; });
    categories_.Clear();
    for (const Category& category : categories)
        categories_.Append(asStored(category));
    categories_.BuildView();

    std::vector<Payee> payees;
    payees.reserve(payees_.Count());
    for (std::size_t i = 0; i < payees_.Count(); ++i)
        payees.push_back(payees_.At(i));
    sortAsStored(payees, [](const Payee& p) -> const std::u16string& { return p.name; });
    payees_.Clear();
    for (const Payee& payee : payees)
        payees_.Append(asStored(payee));

    allSplits_.SortAndCompact();

    // The read appended its transactions to the register, from readFrom on; those of the holding
    // area belong in the import table beside the ones it held, as a load sorts them.
    for (std::size_t i = 0; i < register_.Count(); ++i) {
        Transaction& t = register_.At(i);
        if (t.id == 0)
            continue;
        // As deriveFields, but for the payee: payee ids outlive the sort above, and the insert
        // of every transaction the read stored gave it its payee's.
        t.partnerId = 0;
        resolveKeys(t);
        if (i < readFrom)
            continue;
        if ((t.flags & syncImported) != 0)
            importTable_.Append(t, Compaction::Later);
        if ((t.flags & registerFlagMask) == 0)
            register_.MarkDeleted(t);
    }
    register_.EntriesChangedInPlace();
    importTable_.Compact();
    register_.Compact();
    LinkTransfers();
    InternedText::releaseUnused();
    computeTotals(totalsOfAccounts | totalsOfCategories | totalsOfPayees);
}

} // namespace qm
