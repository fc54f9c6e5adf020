// The fixture's store and failing volume, and the helpers that fill a store.

#include "tests/support/StoreFixture.h"

#include <stdexcept>

namespace qm::testing {

namespace {

// Reads go straight to the wrapped database, while each writing operation first asks the volume's
// allowWrite. The countdown lives in the volume, so every database opened through it draws on the
// same one, and a test can make the third write fail whichever database it lands in. A refused
// write leaves the inner database untouched and answers 0 or false.
class FailingDatabase : public objectstore::Database {
public:
    FailingDatabase(std::unique_ptr<objectstore::Database> inner, FailingVolume& volume)
        : inner_(std::move(inner)), volume_(volume) {}

    objectstore::RecordId seekFirst() override { return inner_->seekFirst(); }
    objectstore::RecordId seekNext() override { return inner_->seekNext(); }
    objectstore::RecordId seekToId(objectstore::RecordId id) override { return inner_->seekToId(id); }
    objectstore::RecordId seekFirstValue(const objectstore::Value& value) override { return inner_->seekFirstValue(value); }
    objectstore::RecordId seekNextValue() override { return inner_->seekNextValue(); }
    objectstore::RecordId currentId() const override { return inner_->currentId(); }
    bool readCurrent(objectstore::Record& out) override { return inner_->readCurrent(out); }
    bool readAll(std::span<const objectstore::PropertyId> properties, const objectstore::RecordVisitor& visit) override
    {
        return inner_->readAll(properties, visit);
    }
    std::size_t count() override { return inner_->count(); }
    objectstore::RecordId writeNew(const objectstore::Record& record) override
    {
        return volume_.allowWrite() ? inner_->writeNew(record) : 0;
    }
    bool writeOverCurrent(const objectstore::Record& record) override
    {
        return volume_.allowWrite() && inner_->writeOverCurrent(record);
    }
    bool writeProperties(objectstore::RecordId id, const objectstore::Record& properties) override
    {
        return volume_.allowWrite() && inner_->writeProperties(id, properties);
    }
    bool writePropertiesOfRun(objectstore::RecordId first, objectstore::RecordId last,
                              const objectstore::Record& properties) override
    {
        // A write of a run counts as a write of each of its records: a failure meant for the
        // third record written fails the run that holds it.
        bool allowed = true;
        // With failAfter at 2, a run of ids 5 to 7 uses up both writes on 5 and 6 and is refused
        // at 7, so none of the three is written. The test against 0 ends the loop should id wrap
        // round, where id <= last would hold for ever.
        for (objectstore::RecordId id = first; id <= last && id != 0; ++id)
            allowed = volume_.allowWrite() && allowed;
        return allowed && inner_->writePropertiesOfRun(first, last, properties);
    }
    bool deleteRecord(objectstore::RecordId id) override { return volume_.allowWrite() && inner_->deleteRecord(id); }
    // Counts as one write, however many records the database holds.
    bool deleteDatabase() override { return volume_.allowWrite() && inner_->deleteDatabase(); }

private:
    std::unique_ptr<objectstore::Database> inner_;
    // Not owned: the volume has to outlive every database opened through it.
    FailingVolume& volume_;
};

void check(bool written, const char* what)
{
    if (!written)
        throw std::runtime_error(std::string(what) + " could not be written to the test store");
}

} // namespace

// Each granted write takes one off the countdown, which then stays at zero: from 2 the answers are
// true, true, false, and false from then on until a test sets failAfter again.
bool FailingVolume::allowWrite()
{
    if (!failAfter)
        return true;
    if (*failAfter <= 0)
        return false;
    --*failAfter;
    return true;
}

bool FailingVolume::createDatabase(const std::string& name, std::uint32_t typeId,
                                   std::span<const objectstore::SortOrder> sortOrders)
{
    return allowWrite() && inner_->createDatabase(name, typeId, sortOrders);
}

std::unique_ptr<objectstore::Database> FailingVolume::openDatabase(const std::string& name,
                                                                   std::optional<objectstore::PropertyId> sortProperty)
{
    // Opening uses up no write, and a database the inner volume cannot open stays null instead of
    // being wrapped.
    auto inner = inner_->openDatabase(name, sortProperty);
    if (!inner)
        return nullptr;
    return std::make_unique<FailingDatabase>(std::move(inner), *this);
}

// Batches nest as a stack: each begin pushes one, and its commit or rollback pops it. The calls
// must pair up, since popping an empty vector is undefined.
void FailingVolume::beginBatch()
{
    batches_.push_back(std::make_unique<objectstore::Volume::Batch>(*inner_));
}

bool FailingVolume::commitBatch()
{
    // A commit looks at the countdown without taking from it. With failAfter at 2, a batch of two
    // writes has both accepted, but the countdown is then 0, so the commit is refused and both are
    // rolled back; 3 would let it land.
    const bool landed = (!failAfter || *failAfter > 0) && batches_.back()->commit();
    batches_.pop_back(); // uncommitted, this rolls back
    return landed;
}

void FailingVolume::rollbackBatch()
{
    batches_.pop_back();
}

ScopedRegionalSettings::ScopedRegionalSettings(const std::string& dateOrder, const std::string& thousandsSeparator)
{
    environment_.set("QUORVEL_MONEY_DATE_ORDER", dateOrder);
    environment_.set("QUORVEL_MONEY_THOUSANDS_SEP", thousandsSeparator);
    environment_.set("QUORVEL_MONEY_DATE_SEP", "/");
    // Comes after the variables are set, so that the settings are read from the test's values.
    ReadRegionalSettings();
}

ScopedRegionalSettings::~ScopedRegionalSettings()
{
    // Restored by hand because environment_'s own destructor runs only after this body, too late
    // for the settings to be read again from the old values.
    environment_.restore();
    ReadRegionalSettings();
}

Account addAccount(RecordStore& store, const std::u16string& name, const std::u16string& typeCode,
                   const std::u16string& description)
{
    Account account;
    account.name = name;
    account.typeCode = typeCode;
    account.description = description;
    account.flags = syncCreated;
    check(store.AddAccount(account, SortAccounts::Yes), "an account");
    // The id is not set here, so the lookup relies on AddAccount having filled it in.
    return *store.accounts().FindById(account.id);
}

Category addCategory(RecordStore& store, const std::u16string& fullName, char16_t kind)
{
    Category category;
    category.fullName = fullName;
    category.kind = kind;
    category.flags = syncCreated;
    check(store.AddCategory(category, Recompute::Yes), "a category");
    return *store.categories().FindById(category.id);
}

// zone_ is declared before today_, so the default day is worked out as a midnight in the fixture's
// time zone.
StoreFixture::StoreFixture(std::optional<CalendarDate> today) : today_(today.value_or(dateOf(2010, 6, 1)))
{
    reopen();
}

StoreFixture::~StoreFixture()
{
    store.reset();
}

// The old store goes before the volume it was built on, and that volume before the folder is
// opened again. The new volume starts with failAfter unset, so a failure asked for earlier ends
// here, and pointers to the old volume, session or store no longer hold. Only the day is carried
// over.
void StoreFixture::reopen()
{
    store.reset();
    ownedVolume_.reset();
    auto opened = objectstore::Volume::open(folder);
    if (!opened.volume)
        throw std::runtime_error("cannot open the test store: " + opened.message);
    ownedVolume_ = std::make_unique<FailingVolume>(std::move(opened.volume));
    volume = ownedVolume_.get();
    session = std::make_unique<SessionState>(today_);
    store = std::make_unique<RecordStore>(*volume, *session);
    store->OpenAll();
    store->Refresh(Reload::Yes);
}

// Reads the database through the volume, not the store's loaded tables, so it shows what was
// really written. A database that cannot be opened gives an empty list, and a record that cannot
// be read is left out.
std::vector<objectstore::Record> StoreFixture::stored(const std::string& database)
{
    std::vector<objectstore::Record> records;
    auto db = volume->openDatabase(database, std::nullopt);
    if (!db)
        return records;
    for (auto id = db->seekFirst(); id != 0; id = db->seekNext()) {
        objectstore::Record record;
        if (db->readCurrent(record))
            records.push_back(record);
    }
    return records;
}

void StoreFixture::removeCategory(const std::u16string& fullName)
{
    const Category* c = store->categories().FindByFullName(fullName);
    // An unknown name throws just as a failed deletion does.
    check(c && store->DeleteCategory(c->id, 0, Recompute::Yes), "a category deletion");
}

RecordKey StoreFixture::categoryKey(const std::u16string& fullName)
{
    const Category* c = store->categories().FindByFullName(fullName);
    if (!c)
        throw std::runtime_error("no such category in the test store");
    return c->key;
}

// An unknown account name leaves the account key 0, whereas an unknown category throws. transferTo
// must name an account already in the store, as its key and id are read directly.
Transaction StoreFixture::addTransaction(const NewTransaction& n)
{
    Transaction t;
    const Account* account = store->accounts().FindByName(n.account);
    t.accountKey = account ? account->key : 0;
    t.date = n.date;
    t.amount = n.amount;
    t.payee = n.payee;
    t.payeeId = store->payees().IdOfName(n.payee);
    t.reference = n.reference;
    t.status = n.status;
    t.flags = n.flags;
    if (!n.category.empty())
        t.categoryKey = categoryKey(n.category);
    if (!n.transferTo.empty()) {
        const Account* other = store->accounts().FindByName(n.transferTo);
        t.transferAccountKey = other->key;
        t.transferAccountId = other->id;
    }
    std::uint32_t line = 0;
    for (const auto& [category, amount] : n.splits)
        store->pendingSplits().Append(Split{0, ++line, category.empty() ? 0 : categoryKey(category), amount});
    check(store->AddTransaction(t, n.transferTo.empty() ? CreatePartner::No : CreatePartner::Yes, Recompute::Yes),
          "a transaction");
    return t;
}

// Only the names of the account and category are used, and they are looked up afresh, so copies
// taken before a reopen still serve.
Transaction StoreFixture::addTransaction(const Account& account, Amount amount, CalendarDate date,
                                         const Category* category, const std::u16string& payee)
{
    return addTransaction(NewTransaction(account.name, date, amount)
                              .withCategory(category ? category->fullName : u"")
                              .withPayee(payee));
}

// Builds the record from the two accounts' keys without touching the store; payee and reference
// stay at their defaults.
Transaction StoreFixture::transferHalf(const Account& from, const Account& to, Amount amount, CalendarDate date,
                                       std::uint32_t flags)
{
    Transaction t;
    t.accountKey = from.key;
    t.transferAccountKey = to.key;
    t.transferAccountId = to.id;
    t.amount = amount;
    t.date = date;
    t.flags = flags;
    return t;
}

// The amount is the one entered on the from account.
Transaction StoreFixture::addTransfer(const Account& from, const Account& to, Amount amount, CalendarDate date)
{
    return addTransaction(NewTransaction(from.name, date, amount)
                              .withTransferTo(to.name)
                              .withReference(std::u16string(transferReference)));
}

} // namespace qm::testing
