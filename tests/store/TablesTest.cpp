// The in-memory tables on their own: orders, lookups, views and the rules for the references they
// hand out.

#include "store/AccountTable.h"
#include "store/CategoryTable.h"
#include "store/SessionState.h"
#include "store/SplitList.h"
#include "store/TransactionTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace qm {
namespace {

// Fills in only the type code, so a type name read back later has been set by the table and not by
// the test. The key is always the id plus 100: account 77 has key 177, which keeps a lookup that
// mixes up ids and keys from passing.
Account account(RecordId id, std::u16string name, std::u16string typeCode)
{
    Account a;
    a.id = id;
    a.key = id + 100;
    a.name = std::move(name);
    a.typeCode = std::move(typeCode);
    return a;
}

// Reads the sorted view through WithAll::No, so the <All Accounts> entry never appears among the
// names.
std::vector<std::u16string> sortedNames(AccountTable& table)
{
    std::vector<std::u16string> names;
    for (std::size_t i = 0; i < table.Count(WithAll::No); ++i)
        names.push_back(table.SortedAt(i, WithAll::No)->name);
    return names;
}

// Sorts one table in turn by every mode and reads the whole view after each. The upper and lower
// case initials are mixed on purpose: a comparison by character code would put Gamma before beta,
// while the expected order ignores case.
TEST(AccountTable, SortModes)
{
    AccountTable table;
    table.Append(account(1, u"zeta", u"Cash"));
    table.Append(account(2, u"Alpha", u"Invst"));
    table.Append(account(3, u"beta", u"Bank"));
    table.Append(account(4, u"Gamma", u"Oth L"));
    table.Append(account(5, u"delta", u"Nonsense"));

    // The mode is a plain number, not an enumerator, so that a value with no name, such as 7, can
    // be tried too.
    struct Case {
        std::uint32_t mode;
        std::vector<std::u16string> order;
    };
    const Case cases[] = {
        {sortByName, {u"Alpha", u"beta", u"delta", u"Gamma", u"zeta"}},
        // Banking: Bank before Cash; then Investment, Property && Loan, Unknown.
        {sortByType, {u"beta", u"zeta", u"Alpha", u"Gamma", u"delta"}},
        {sortByGroup, {u"beta", u"zeta", u"Alpha", u"Gamma", u"delta"}},
        {7, {u"zeta", u"Alpha", u"beta", u"Gamma", u"delta"}},
    };
    // The table is not rebuilt between cases, so each sort starts from the order the last one
    // left. That gives the case of mode 7 its worth: it follows the group order beta, zeta, Alpha
    // and must still bring back the order of appending, zeta, Alpha, beta.
    for (const Case& c : cases) {
        table.Sort(c.mode);
        EXPECT_EQ(sortedNames(table), c.order) << "mode " << c.mode;
    }
}

// Appends enough accounts to make the table grow several times over, then checks that positions,
// ids and keys still agree. With WithAll::Yes the <All Accounts> entry takes position 0 and moves
// every real account up by one, so account 129 is at position 129 and position 130 is already past
// the end.
TEST(AccountTable, AllAccountsEntryAndGrowth)
{
    AccountTable table;
    // The digit repeats every ten ids; the run of x, as long as the id, is what makes each name
    // unique.
    for (RecordId id = 1; id <= 129; ++id)
        table.Append(account(id, std::u16string{u'A', char16_t(u'0' + id % 10)} + std::u16string(id, u'x'), u"Bank"));
    EXPECT_EQ(table.Count(WithAll::No), 129u);
    EXPECT_EQ(table.Count(WithAll::Yes), 130u);
    EXPECT_EQ(table.EntryAt(0, WithAll::Yes)->id, allAccountsId);
    EXPECT_EQ(table.EntryAt(0, WithAll::Yes)->name, u"<All Accounts>");
    EXPECT_EQ(table.EntryAt(129, WithAll::Yes)->id, 129u);
    EXPECT_EQ(table.EntryAt(130, WithAll::Yes), nullptr);
    EXPECT_EQ(table.FindById(allAccountsId)->key, allAccountsKey);
    // FindByKey answers with an id, not a pointer, and 0 stands for no account: key 177 gives 77,
    // and key 0 belongs to none.
    EXPECT_EQ(table.FindByKey(100 + 77), 77u);
    EXPECT_EQ(table.FindByKey(0), 0u);
}

// Removes the middle entry in storage, which is the first in the sorted view, and does not sort
// again: the view has to drop it and keep its order without help. Account 3 also moves down one
// place in storage, so the lookups by id and by name must follow it there.
TEST(AccountTable, RemoveKeepsTheSortedViewWhole)
{
    AccountTable table;
    table.Append(account(1, u"c", u"Bank"));
    table.Append(account(2, u"a", u"Bank"));
    table.Append(account(3, u"b", u"Bank"));
    table.Sort(sortByName);
    table.Remove(2);
    EXPECT_EQ(sortedNames(table), (std::vector<std::u16string>{u"b", u"c"}));
    EXPECT_EQ(table.FindById(3)->name, u"b");
    EXPECT_EQ(table.FindById(2), nullptr);
    // Account names are matched with regard to case, unlike the full names of categories.
    EXPECT_EQ(table.FindByName(u"B"), nullptr);
    // The helper set only the type code; the type name comes from the table.
    EXPECT_EQ(table.FindByName(u"b")->typeName, u"Bank");
}

// Name lookups are hashed; they follow every rename and removal, and of two entries with the same
// name (a store written by hand can hold them) the first in storage order answers.
TEST(AccountTable, NameLookupFollowsChanges)
{
    AccountTable table;
    table.Append(account(1, u"Cash", u"Cash"));
    table.Append(account(2, u"Checking", u"Bank"));
    table.Append(account(3, u"Savings", u"Bank"));
    table.Append(account(4, u"Savings", u"Cash"));
    EXPECT_EQ(table.FindByName(u"Savings")->id, 3u);

    // Both names are asked for afterwards, as a rename has to take the old one out of the lookup
    // as well as put the new one in.
    table.Replace(2, account(2, u"Current", u"Bank"));
    EXPECT_EQ(table.FindByName(u"Checking"), nullptr);
    EXPECT_EQ(table.FindByName(u"Current")->id, 2u);

    // Removing the first entry shifts all the others in storage, so a lookup that held on to old
    // positions would now answer with the wrong account for Current.
    table.Remove(1);
    EXPECT_EQ(table.FindByName(u"Cash"), nullptr);
    EXPECT_EQ(table.FindByName(u"Current")->id, 2u);
    // Accounts 3 and 4 share a name. Once the first is gone the second has to answer, so removing
    // an entry must not simply forget its name.
    table.Remove(3);
    EXPECT_EQ(table.FindByName(u"Savings")->id, 4u);

    table.Clear();
    EXPECT_EQ(table.FindByName(u"Current"), nullptr);
}

// Sets only the full name and the kind; the short name, the parent and the indent are for the
// table to work out from the full name.
Category category(RecordId id, std::u16string fullName, char16_t kind)
{
    Category c;
    c.id = id;
    c.key = id + 500;
    c.fullName = std::move(fullName);
    c.kind = kind;
    return c;
}

// Checks the tree order against the storage order. In storage Food Court precedes Food:Dining,
// because a space sorts before a colon, but in the view the children of Food come directly after
// it and Food Court follows them. Income leads, and Default, whose kind is 0, comes last.
TEST(CategoryTable, TreeFromFullNames)
{
    CategoryTable table;
    // In the store's order of full names, as a load appends them.
    table.Append(category(1, u"Default", 0));
    table.Append(category(2, u"Food", u'E'));
    table.Append(category(3, u"Food Court", u'E'));
    table.Append(category(4, u"Food:Dining", u'E'));
    table.Append(category(5, u"Food:Dining:Lunch", u'E'));
    table.Append(category(6, u"Gifts:Flowers", u'E')); // its parent is missing
    table.Append(category(7, u"Salary", u'I'));
    table.BuildView();

    // Kind A runs over the whole view, income and the rest together.
    std::vector<std::u16string> view;
    for (std::size_t i = 0; i < table.KindCount(u'A'); ++i)
        view.push_back(table.KindAt(i, u'A')->fullName);
    EXPECT_EQ(view, (std::vector<std::u16string>{u"Salary", u"Food", u"Food:Dining", u"Food:Dining:Lunch",
                                                 u"Food Court", u"Gifts:Flowers", u"Default"}));
    EXPECT_EQ(table.incomeCount(), 1u);
    EXPECT_EQ(table.KindCount(u'I'), 1u);
    // Everything that is not income counts as E, including Default with kind 0: seven entries less
    // Salary make six. Position 0 of that kind is therefore position 1 of the whole view.
    EXPECT_EQ(table.KindCount(u'E'), 6u);
    EXPECT_EQ(table.KindAt(0, u'E')->fullName, u"Food");
    EXPECT_EQ(table.KindAt(0, u'X'), nullptr);

    // Lunch lies two levels down and has an indent of 16. An entry whose parent is missing is
    // placed at the top level, with parent 0 and indent 0, yet its short name is still only the
    // part after the last colon.
    const Category* lunch = table.FindById(5);
    EXPECT_EQ(lunch->name, u"Lunch");
    EXPECT_EQ(lunch->parentId, 4u);
    EXPECT_EQ(lunch->indent, 16u);
    EXPECT_EQ(table.FindById(6)->parentId, 0u);
    EXPECT_EQ(table.FindById(6)->indent, 0u);
    EXPECT_EQ(table.FindById(6)->name, u"Flowers");

    // Food is followed in storage order by Food Court, so it counts as a leaf.
    EXPECT_TRUE(table.IsLeaf(2));
    // Food:Dining is followed in storage by its own child, so it is no leaf. Salary is the last
    // entry, the case where there is no next one to look at.
    EXPECT_FALSE(table.IsLeaf(4));
    EXPECT_TRUE(table.IsLeaf(7));
    EXPECT_EQ(table.FindByFullName(u"FOOD:dining")->id, 4u);
}

// Full names match without regard to case in every script the folding knows, and the first of
// two entries that differ only in case answers.
TEST(CategoryTable, FullNameLookupIgnoresCaseAndFollowsChanges)
{
    CategoryTable table;
    table.Append(category(1, u"\u00C9picerie", u'E'));
    table.Append(category(2, u"\u0415\u0434\u0430", u'E'));
    table.Append(category(3, u"Food", u'E'));
    table.Append(category(4, u"FOOD", u'E'));
    // An id of 0 in found stands for a null result. Foo and Foods guard against matching by prefix
    // in either direction, and an empty name must find nothing.
    struct Case {
        std::u16string_view asked;
        RecordId found;
    };
    const Case cases[] = {
        {u"\u00E9PICERIE", 1}, {u"\u0435\u0414\u0410", 2}, {u"food", 3}, {u"Foo", 0}, {u"Foods", 0}, {u"", 0},
    };
    for (const Case& c : cases) {
        const Category* found = table.FindByFullName(c.asked);
        EXPECT_EQ(found ? found->id : 0, c.found);
    }

    // Entry 3 used to answer for food, ahead of entry 4, which differs from it only in case. After
    // the rename, entry 4 has to take over.
    table.Replace(3, category(3, u"Groceries", u'E'));
    EXPECT_EQ(table.FindByFullName(u"groceries")->id, 3u);
    EXPECT_EQ(table.FindByFullName(u"food")->id, 4u);
    table.Clear();
    EXPECT_EQ(table.FindByFullName(u"FOOD"), nullptr);
}

TEST(CategoryTable, IncomeComesFirstWhateverTheKindCharacter)
{
    CategoryTable table;
    table.Append(category(1, u"Odd", u'Z'));
    table.Append(category(2, u"Pay", u'I'));
    table.Append(category(3, u"Tips", u'i'));
    table.BuildView();
    EXPECT_EQ(table.incomeCount(), 2u);
    EXPECT_TRUE(IsIncomeKind(table.KindAt(1, u'A')->kind));
    EXPECT_EQ(table.KindAt(0, u'E')->fullName, u"Odd");
}

// Dates count hours, so day n is n * 24, and an added 1 is a later hour of the same day. The key
// is the id plus 1000.
Transaction transaction(RecordId id, CalendarDate date, std::uint32_t flags = syncCreated)
{
    Transaction t;
    t.id = id;
    t.key = id + 1000;
    t.date = date;
    t.flags = flags;
    return t;
}

// Goes by position up to Count, which includes the holes left by deletions. Use it only where the
// table has none; liveIds is the one for a table that may have them.
std::vector<RecordId> ids(const TransactionTable& table)
{
    std::vector<RecordId> result;
    for (std::size_t i = 0; i < table.Count(); ++i)
        result.push_back(table.At(i).id);
    return result;
}

// Deletes and appends in the same pass. What remains is 1, 3 and 5 at hours 24, 72 and 120; the
// new 8, 7 and 9 at hours 0, 72 and 121 are merged in by date, and on equal dates the older entry
// stays first, so 7 lands behind 3.
TEST(TransactionTable, CompactDropsDeletedAndMergesNewEntriesByDate)
{
    TransactionTable table;
    for (RecordId id = 1; id <= 6; ++id)
        table.Append(transaction(id, id * 24), Compaction::Later);
    // Makes the first six the ordered part of the table, so that the later appends are new entries
    // to be merged into it.
    table.Compact();
    table.MarkDeleted(2, Compaction::Later);
    table.MarkDeleted(4, Compaction::Later);
    table.MarkDeleted(6, Compaction::Later);
    table.Append(transaction(7, 3 * 24), Compaction::Later); // same date as 3: after it
    table.Append(transaction(8, 0), Compaction::Later);
    table.Append(transaction(9, 5 * 24 + 1), Compaction::Now);
    EXPECT_EQ(ids(table), (std::vector<RecordId>{8, 1, 3, 7, 5, 9}));
    EXPECT_EQ(table.FindById(4), nullptr);
    EXPECT_EQ(table.FindByKey(1007)->id, 7u);
}

// An edit deletes as many compacted entries as it appends, and Compact then moves only the entries
// between the old places and the new ones: the order must be the one the whole table would get.
TEST(TransactionTable, AnEditPutsItsEntriesWhereTheWholeTableWouldHaveThem)
{
    // The new entries are listed in the order they are appended, which need not be by date. In the
    // transfer case 8 at hour 120 comes before 7 at hour 48; with 2 and 5 gone the result is 1, 3,
    // 7, 4, 6, 8, each new entry behind the old one of its date.
    struct Case {
        const char* what;
        std::vector<RecordId> deleted;
        std::vector<std::pair<RecordId, CalendarDate>> appended; // id, date
        std::vector<RecordId> expected;
    };
    // Entries 1..6 dated on days 1, 2, 2, 3, 4, 5.
    const Case cases[] = {
        {"same date", {3}, {{7, 48}}, {1, 2, 7, 4, 5, 6}},
        {"earlier", {5}, {{7, 24}}, {1, 7, 2, 3, 4, 6}},
        {"later", {2}, {{7, 4 * 24}}, {1, 3, 4, 5, 7, 6}},
        {"before all", {6}, {{7, 0}}, {7, 1, 2, 3, 4, 5}},
        {"after all", {1}, {{7, 9 * 24}}, {2, 3, 4, 5, 6, 7}},
        {"a transfer's two halves", {2, 5}, {{8, 5 * 24}, {7, 48}}, {1, 3, 7, 4, 6, 8}},
        {"one appended entry deleted again", {4}, {{7, 24}, {8, 24}}, {1, 7, 2, 3, 5, 6}},
    };
    const CalendarDate days[] = {24, 48, 48, 72, 96, 120};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TransactionTable table;
        for (RecordId id = 1; id <= 6; ++id)
            table.Append(transaction(id, days[id - 1]), Compaction::Later);
        table.Compact();
        for (RecordId id : c.deleted)
            table.MarkDeleted(id, Compaction::Later);
        for (const auto& [id, date] : c.appended)
            table.Append(transaction(id, date), Compaction::Later);
        // True only for the last case, with two appended against one deleted: entry 8 is deleted
        // before any Compact has placed it, and must leave no trace in the order.
        if (c.appended.size() > c.deleted.size())
            table.MarkDeleted(c.appended.back().first, Compaction::Later);
        table.Compact();
        EXPECT_EQ(ids(table), c.expected);
        // Entries have moved, so the lookup by id is checked for each one as well as the order.
        for (RecordId id : c.expected)
            EXPECT_EQ(table.FindById(id)->id, id);
        for (RecordId id : c.deleted)
            EXPECT_EQ(table.FindById(id), nullptr);
    }
}

// Walks entries(), which passes over holes, so it gives the right ids at any time.
std::vector<RecordId> liveIds(const TransactionTable& table)
{
    std::vector<RecordId> result;
    for (const Transaction& t : table.entries())
        result.push_back(t.id);
    return result;
}

// Deleting a few entries of a large table leaves holes that no reader sees; an edit across a hole
// keeps the order a full Compact gives; past a sixteenth of the table the holes are dropped.
TEST(TransactionTable, DeletedEntriesStayAsHolesNoReaderSees)
{
    // A sixteenth of 64 is 4, so four holes may stay and the fifth has them all dropped.
    constexpr RecordId count = 64;
    TransactionTable table;
    std::vector<RecordId> expected;
    for (RecordId id = 1; id <= count; ++id) {
        table.Append(transaction(id, id * 24, id % 2 ? syncCreated : syncChanged), Compaction::Later);
        expected.push_back(id);
    }
    table.Compact();
    // Keeps the expected list in step with the table. The id must still be in the list, as erasing
    // at its end is undefined.
    auto erase = [&](RecordId id) { expected.erase(std::find(expected.begin(), expected.end(), id)); };

    table.MarkDeleted(10, Compaction::Now);
    table.MarkDeleted(20, Compaction::Now);
    erase(10);
    erase(20);
    // Count still gives 64 with two entries gone: it counts places, holes included.
    EXPECT_EQ(table.Count(), count);
    EXPECT_EQ(liveIds(table), expected);
    const auto live = table.entries();
    // Steps back from the end and then searches in reverse, since the iterators have to pass over
    // holes in both directions. The search crosses the hole of 20 and stops at 11.
    EXPECT_EQ(std::prev(live.end())->id, expected.back());
    EXPECT_EQ(std::find_if(live.rbegin(), live.rend(), [](const Transaction& t) { return t.id < 12; })->id, 11u);
    EXPECT_EQ(table.FindByKey(1010), nullptr);
    // Even ids carry syncChanged, 32 of them; 10 and 20 are deleted, which leaves 30.
    EXPECT_EQ(table.Filter(anyId, anyId, anyId, anyId, syncChanged), count / 2 - 2);
    EXPECT_EQ(table.entriesWhere([](const Transaction&) { return true; }).size(), expected.size());

    // Entry 5 moves past the hole of 10 to day 15, entry 30 back before the hole of 20 to day 12.
    table.MarkDeleted(5, Compaction::Later);
    table.MarkDeleted(30, Compaction::Later);
    table.Append(transaction(5, 15 * 24), Compaction::Later);
    table.Append(transaction(30, 12 * 24), Compaction::Now);
    erase(5);
    erase(30);
    // On an equal date the moved entry goes behind the one already there: 30 on day 12 stands
    // between 12 and 13, and 5 on day 15 between 15 and 16.
    expected.insert(std::find(expected.begin(), expected.end(), 13), 30);
    expected.insert(std::find(expected.begin(), expected.end(), 16), 5);
    EXPECT_EQ(liveIds(table), expected);
    EXPECT_EQ(table.Count(), count);
    for (RecordId id : expected)
        EXPECT_EQ(table.FindById(id)->id, id);

    // Two holes are there already, since the two moves left none behind. These three deletions
    // make five, one more than may stay, so Count falls from 64 to 59 and positions match the live
    // entries again.
    for (RecordId id = 40; id < 43; ++id) {
        table.MarkDeleted(id, Compaction::Now);
        erase(id);
    }
    EXPECT_EQ(table.Count(), expected.size());
    EXPECT_EQ(ids(table), expected);
    // An ordinary append after the holes are dropped, to show that the table still merges by date.
    table.Append(transaction(99, 0), Compaction::Now);
    expected.insert(expected.begin(), 99);
    EXPECT_EQ(ids(table), expected);
}

TEST(TransactionTable, ViewFollowsFiltersAndIsEmptiedWhenEntriesMove)
{
    TransactionTable table;
    table.Append(transaction(1, 24, syncAccepted), Compaction::Later);
    table.Append(transaction(2, 48, syncCreated), Compaction::Later);
    table.Append(transaction(3, 72, syncChanged | syncAccepted), Compaction::Now);
    // One shared bit is enough to match the mask: entry 3 passes although it also carries
    // syncAccepted, while entry 1, which has only that flag, does not.
    EXPECT_EQ(table.Filter(anyId, anyId, anyId, anyId, modifiedFlagMask), 2u);
    EXPECT_EQ(table.ViewAt(0)->id, 2u);
    EXPECT_EQ(table.ViewAt(1)->id, 3u);
    EXPECT_EQ(table.ViewAt(2), nullptr);
    EXPECT_EQ(table.Filter(anyId, anyId, anyId, 5, registerFlagMask), 0u);

    table.MarkDeleted(2, Compaction::Now);
    EXPECT_EQ(table.ViewCount(), 0u);
    EXPECT_EQ(table.ViewAt(0), nullptr);
}

// Tries each condition bit against four transactions that differ only in their accounts. A field
// of the filter counts only when its bit is set, so a filter without conditions lets everything
// through.
TEST(TransactionFilter, ConditionBits)
{
    Transaction t;
    t.accountId = 3;
    t.transferAccountId = 0;
    t.categoryId = 7;
    t.payeeId = 9;
    t.date = 100;
    t.status = u'*';
    t.flags = syncCreated;

    // Its transfer account is its own account, 3. Such an entry is not treated as a transfer: it
    // passes filterNotTransfer and fails filterTransfer.
    Transaction adjustment = t;
    adjustment.transferAccountId = 3;
    Transaction transfer = t;
    transfer.transferAccountId = 4;
    Transaction noAccount = t;
    noAccount.accountId = 0;

    struct Case {
        const char* what;
        TransactionFilter filter;
        const Transaction* transaction;
        bool matches;
    };
    // Starts from a default filter, so each case states only the fields it depends on.
    auto with = [](auto change) {
        TransactionFilter f;
        change(f);
        return f;
    };
    // Three rules are easy to miss. The end of the date range is exclusive: date 100 is inside 100
    // to 101 but outside 0 to 100. Setting both status bits switches the status test off. With
    // filterNotTransfer, a transfer to the filter's own transferAccountId is still let through.
    const Case cases[] = {
        {"no conditions", {}, &t, true},
        {"account", with([](auto& f) { f.conditions = filterAccount; f.accountId = 3; }), &t, true},
        {"other account", with([](auto& f) { f.conditions = filterAccount; f.accountId = 4; }), &t, false},
        {"account 0 refused", with([](auto& f) { f.conditions = filterAccount; f.accountId = 4; }), &noAccount, false},
        {"account 0 widened", with([](auto& f) { f.conditions = filterAccount | filterAccountOrNone; f.accountId = 4; }), &noAccount, true},
        {"not a transfer", with([](auto& f) { f.conditions = filterNotTransfer; }), &t, true},
        {"adjustment is no transfer", with([](auto& f) { f.conditions = filterNotTransfer; f.transferAccountId = 8; }), &adjustment, true},
        {"transfer refused", with([](auto& f) { f.conditions = filterNotTransfer; }), &transfer, false},
        {"transfer to that account", with([](auto& f) { f.conditions = filterNotTransfer; f.transferAccountId = 4; }), &transfer, true},
        {"real transfer", with([](auto& f) { f.conditions = filterTransfer; }), &transfer, true},
        {"adjustment no real transfer", with([](auto& f) { f.conditions = filterTransfer; }), &adjustment, false},
        {"category", with([](auto& f) { f.conditions = filterCategory; f.categoryId = 7; }), &t, true},
        {"payee", with([](auto& f) { f.conditions = filterPayee; f.payeeId = 8; }), &t, false},
        {"date inside", with([](auto& f) { f.conditions = filterDateRange; f.dateFrom = 100; f.dateTo = 101; }), &t, true},
        {"date end exclusive", with([](auto& f) { f.conditions = filterDateRange; f.dateFrom = 0; f.dateTo = 100; }), &t, false},
        {"status is", with([](auto& f) { f.conditions = filterStatusIs; f.status = u'*'; }), &t, true},
        {"status is not", with([](auto& f) { f.conditions = filterStatusIsNot; f.status = u'*'; }), &t, false},
        {"both status tests skipped", with([](auto& f) { f.conditions = filterStatusIs | filterStatusIsNot; f.status = u'X'; }), &t, true},
        {"flags", with([](auto& f) { f.conditions = filterFlags; f.flagMask = syncImported; }), &t, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.filter.Matches(*c.transaction), c.matches) << c.what;

    // Copied from the account case so that Reset has a condition to clear.
    TransactionFilter reset = cases[1].filter;
    reset.Reset();
    EXPECT_EQ(reset.conditions, 0u);
    EXPECT_EQ(reset.status, u'P');
    EXPECT_EQ(reset.flagMask, 0xFFFFFFFFu);
}

Split line(RecordKey key, std::uint32_t number, Amount amount)
{
    return Split{key, number, 0, amount};
}

// The same lookup has to work before and after sorting. The output list is reused throughout: each
// CollectFor replaces what it held, so the count stays at two instead of growing to four, and
// falls to zero when nothing matches.
TEST(SplitList, CollectForFindsOneTransactionsLinesSortedOrNot)
{
    SplitList all;
    all.Append(line(20, 2, 2.0));
    all.Append(line(10, 1, 1.0));
    all.Append(line(20, 1, 3.0));
    all.Append(line(0, 1, 9.0));
    all.Append(line(30, 1, 4.0));

    SplitList out;
    all.CollectFor(20, out); // unsorted: every matching line, in list order
    EXPECT_EQ(out.Count(), 2u);
    EXPECT_EQ(out.transactionKey(), 20u);

    all.SortAndCompact();
    EXPECT_EQ(all.Count(), 4u);
    all.CollectFor(20, out);
    ASSERT_EQ(out.Count(), 2u);
    EXPECT_EQ(out.At(0).line, 1u);
    EXPECT_EQ(out.At(1).line, 2u);
    EXPECT_DOUBLE_EQ(out.Sum(), 5.0);

    // Marked lines are hidden from CollectFor at once but leave the list only with the next
    // SortAndCompact, which takes it from four lines to two, those of keys 10 and 30.
    all.MarkDeletedFor(20);
    all.CollectFor(20, out);
    EXPECT_EQ(out.Count(), 0u);
    all.SortAndCompact();
    EXPECT_EQ(all.Count(), 2u);
    all.CollectFor(30, out);
    EXPECT_EQ(out.Count(), 1u);
}

// SetTransactionKey gives the key to every line in the list, as is needed when pending lines
// receive their transaction.
TEST(SplitList, SetTransactionKeyAndRemove)
{
    SplitList pending;
    pending.Append(line(0, 1, 1.5));
    pending.Append(line(0, 2, 2.5));
    pending.SetTransactionKey(44);
    EXPECT_EQ(pending.At(1).transactionKey, 44u);
    pending.RemoveAt(0);
    // Only one line is left by now; a position past the end is ignored.
    pending.RemoveAt(5);
    EXPECT_EQ(pending.Count(), 1u);
    EXPECT_DOUBLE_EQ(pending.Sum(), 2.5);
}

} // namespace
} // namespace qm

namespace qm {
namespace {

// The session starts at hour 13 of day 40000, and its window ends at the midnight after it, 40001
// * 24, so the whole current day is inside. A start of 0 leaves the window open towards the past.
TEST(SessionState, WindowAndAccountSelection)
{
    SessionState session(40000 * 24 + 13);
    EXPECT_EQ(session.windowStart, 0u);
    EXPECT_EQ(session.windowEnd, 40001u * 24);
    EXPECT_EQ(session.accountSortMode, static_cast<std::uint32_t>(sortByGroup));
    EXPECT_EQ(session.categoryFilter, u'A');

    std::vector<bool> told;
    // The listener hears of every selection, even when the answer stays the same, and setting it
    // does not call it. Only a real account enables the commands; <All Accounts> and 0 both give
    // false, hence true, false, false.
    session.setAccountCommandsListener([&](bool enabled) { told.push_back(enabled); });
    session.SelectAccount(7);
    session.SelectAccount(allAccountsId);
    session.SelectAccount(0);
    EXPECT_EQ(told, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(session.currentAccountId(), 0u);
}

} // namespace
} // namespace qm
