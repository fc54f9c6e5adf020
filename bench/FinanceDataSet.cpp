// The data set generator. It draws from a fixed-seed generator, so every run builds the same data.

#include "bench/FinanceDataSet.h"

#include "platform/objectstore/ObjectStore.h"

#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace qm::bench {

namespace {

// Fills a record store in dependency order: accounts and categories first, then transactions that
// refer to them by key. Payees are only a list of names here, turned into ids one transaction at a
// time. All writes share one batch with totals left alone, and a single reload after the commit
// brings the tables up to date. The folder writer wraps this with opening the volume and loading
// the empty store.
constexpr CalendarDate hoursPerDay = 24;
constexpr CalendarDate lastDay = 45000;   // about 2023
constexpr CalendarDate spanDays = 6 * 365;

std::u16string numbered(std::u16string_view stem, std::size_t n)
{
    std::u16string text(stem);
    for (char c : std::to_string(n))
        text += static_cast<char16_t>(c);
    return text;
}

} // namespace

DataSetSize benchDataSetSize()
{
    DataSetSize size;
    // Only the transaction count changes; accounts, categories and payees keep their defaults.
    // Text that does not start with a number makes stoul throw.
    if (const char* transactions = std::getenv("QUORVEL_BENCH_TRANSACTIONS"))
        size.transactions = std::stoul(transactions);
    return size;
}

CalendarDate dataSetToday()
{
    return lastDay * hoursPerDay;
}

bool generateDataSet(RecordStore& store, const DataSetSize& size)
{
    std::mt19937 random(size.seed);
    // Inclusive of 0 and n - 1, so n must be at least 1. All draws share one generator: adding,
    // removing or reordering one changes everything generated after it.
    auto below = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };

    RecordStore::Batch batch(store);
    std::vector<Account> accounts;
    for (std::size_t i = 0; i < size.accounts; ++i) {
        Account account;
        account.name = numbered(u"Account ", i + 1);
        account.typeCode = TypeCodeAt(static_cast<int>(1 + i % 8));
        account.flags = syncCreated;
        if (!store.AddAccount(account, SortAccounts::No))
            return false;
        // Copied after the add, because the transaction loop reads key and id from this list and
        // nothing here sets them.
        accounts.push_back(account);
    }

    std::vector<Category> categories;
    const std::size_t parents = size.categories / 4;
    for (std::size_t i = 0; i < size.categories; ++i) {
        Category category;
        // Parents come first, so each exists before its children. With 80 categories, 0 to 19 are
        // parents and number 20 wraps to parent 0, giving "Group 1:Item 21".
        const std::size_t parent = i < parents ? i : i % parents;
        category.fullName = numbered(u"Group ", parent + 1);
        if (i >= parents)
            category.fullName += numbered(u":Item ", i + 1);
        // Taken from the parent's number, so children share their parent's kind.
        category.kind = parent % 5 == 0 ? u'I' : u'E';
        category.flags = syncCreated;
        if (!store.AddCategory(category, Recompute::No))
            return false;
        categories.push_back(category);
    }

    std::vector<std::u16string> payees;
    for (std::size_t i = 0; i < size.payees; ++i)
        payees.push_back(numbered(size.payeeStem, i + 1));

    const auto transferPairs = static_cast<std::size_t>(size.transactions * size.transferShare / 2);
    const auto splits = static_cast<std::size_t>(size.transactions * size.splitShare);
    // A pair is one pass of the loop but two transactions. For 100,000 at the default shares:
    // 5,000 pairs, 90,000 plain, 95,000 passes.
    const std::size_t plain = size.transactions - 2 * transferPairs;
    // Each pick has the chance of what is left to place over the passes left, so the quotas are
    // met exactly rather than on average.
    std::size_t splitsLeft = splits;
    std::size_t transfersLeft = transferPairs;
    std::size_t plainLeft = plain;
    for (std::size_t n = 0; n < plain + transferPairs; ++n) {
        Transaction t;
        const Account& account = accounts[below(accounts.size())];
        t.accountKey = account.key;
        t.date = (lastDay - spanDays + static_cast<CalendarDate>(below(spanDays + 1))) * hoursPerDay;
        // Whole cents from -1500.00 to 499.99, so about three in four are negative.
        t.amount = static_cast<double>(static_cast<long>(below(200000)) - 150000) / 100.0;
        t.status = std::u16string_view(u"P*X")[below(3)];
        t.flags = n % 3 == 0 ? syncAccepted : syncCreated;
        // Transfers and plain transactions are spread evenly over the run.
        const bool transfer = transfersLeft > 0 && below(plainLeft + transfersLeft) < transfersLeft;
        if (transfer) {
            const Account* other = &accounts[below(accounts.size())];
            // The next account, wrapping from the last to the first, keeps a transfer from
            // pointing at its own account.
            if (other->id == account.id)
                other = &accounts[(&account - accounts.data() + 1) % accounts.size()];
            t.transferAccountKey = other->key;
            t.transferAccountId = other->id;
            t.reference = std::u16string(transferReference);
            --transfersLeft;
        } else {
            t.payee = payees[below(payees.size())];
            t.payeeId = store.payees().IdOfName(t.payee);
            if (n % 7 == 0)
                t.reference = numbered(u"", 1000 + n % 9000);
            if (splitsLeft > 0 && below(plainLeft) < splitsLeft) {
                const std::size_t lines = 2 + below(3);
                // The lines must be pending before AddTransaction runs; the transaction itself
                // gets no category. Each line carries an equal part of the amount.
                for (std::size_t line = 1; line <= lines; ++line)
                    store.pendingSplits().Append(
                        Split{0, static_cast<std::uint32_t>(line), categories[below(categories.size())].key,
                              t.amount / static_cast<double>(lines)});
                --splitsLeft;
            } else {
                t.categoryKey = categories[below(categories.size())].key;
            }
            --plainLeft;
        }
        if (!store.AddTransaction(t, transfer ? CreatePartner::Yes : CreatePartner::No, Recompute::No))
            return false;
    }
    // Committed before the reload; an early return above leaves without committing.
    if (!batch.commit())
        return false;
    store.Refresh(Reload::Yes);
    return true;
}

void writeDataSetFolder(const std::filesystem::path& folder, const std::function<void(RecordStore&)>& use,
                        const DataSetSize& size)
{
    auto opened = objectstore::Volume::open(folder);
    if (!opened.volume)
        throw std::runtime_error(opened.message);
    SessionState session(dataSetToday());
    RecordStore store(*opened.volume, session);
    store.OpenAll();
    store.Refresh(Reload::Yes);
    if (!generateDataSet(store, size))
        throw std::runtime_error("the data set could not be written");
    // Runs while the volume, session and store are still alive; the reference must not be kept
    // beyond the call.
    if (use)
        use(store);
}

} // namespace qm::bench
