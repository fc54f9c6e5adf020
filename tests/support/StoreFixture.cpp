// The fixture's store, folder and failing volume.

#include "tests/store/StoreFixture.h"

#include <atomic>
#include <unistd.h>

namespace qm::testing {

namespace {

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
    objectstore::RecordId writeNew(const objectstore::Record& record) override
    {
        return volume_.allowWrite() ? inner_->writeNew(record) : 0;
    }
    bool writeOverCurrent(const objectstore::Record& record) override
    {
        return volume_.allowWrite() && inner_->writeOverCurrent(record);
    }
    bool deleteRecord(objectstore::RecordId id) override { return volume_.allowWrite() && inner_->deleteRecord(id); }
    bool deleteDatabase() override { return volume_.allowWrite() && inner_->deleteDatabase(); }

private:
    std::unique_ptr<objectstore::Database> inner_;
    FailingVolume& volume_;
};

std::filesystem::path freshFolder()
{
    static std::atomic<int> counter{0};
    auto path = std::filesystem::temp_directory_path() /
                ("quorvel-store-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path);
    return path;
}

} // namespace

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
    auto inner = inner_->openDatabase(name, sortProperty);
    if (!inner)
        return nullptr;
    return std::make_unique<FailingDatabase>(std::move(inner), *this);
}

void FailingVolume::beginBatch()
{
    batches_.push_back(std::make_unique<objectstore::Volume::Batch>(*inner_));
}

bool FailingVolume::commitBatch()
{
    const bool landed = (!failAfter || *failAfter > 0) && batches_.back()->commit();
    batches_.pop_back(); // uncommitted, this rolls back
    return landed;
}

void FailingVolume::rollbackBatch()
{
    batches_.pop_back();
}

StoreTest::StoreTest() : folder(freshFolder())
{
    reopen();
}

StoreTest::~StoreTest()
{
    store.reset();
    ownedVolume_.reset();
    std::filesystem::remove_all(folder);
}

void StoreTest::reopen()
{
    store.reset();
    ownedVolume_.reset();
    auto opened = objectstore::Volume::open(folder);
    if (!opened.volume)
        throw std::runtime_error("cannot open the test store: " + opened.message);
    ownedVolume_ = std::make_unique<FailingVolume>(std::move(opened.volume));
    volume = ownedVolume_.get();
    session = std::make_unique<SessionState>(today);
    store = std::make_unique<RecordStore>(*volume, *session);
    store->OpenAll();
    store->Refresh(Reload::Yes);
}

std::vector<objectstore::Record> StoreTest::stored(const std::string& database)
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

Account StoreTest::addAccount(const std::u16string& name, const std::u16string& typeCode)
{
    Account account;
    account.name = name;
    account.typeCode = typeCode;
    account.flags = syncCreated;
    EXPECT_TRUE(store->AddAccount(account, SortAccounts::Yes));
    return *store->accounts().FindById(account.id);
}

Category StoreTest::addCategory(const std::u16string& fullName, char16_t kind)
{
    Category category;
    category.fullName = fullName;
    category.kind = kind;
    category.flags = syncCreated;
    EXPECT_TRUE(store->AddCategory(category, Recompute::Yes));
    return *store->categories().FindById(category.id);
}

Transaction StoreTest::addTransaction(const Account& account, Amount amount, CalendarDate date,
                                      const Category* category, const std::u16string& payee)
{
    Transaction t;
    t.accountKey = account.key;
    t.categoryKey = category ? category->key : 0;
    t.amount = amount;
    t.date = date;
    t.payee = payee;
    t.payeeId = store->payees().IdOfName(payee);
    t.flags = syncCreated;
    EXPECT_TRUE(store->AddTransaction(t, CreatePartner::No, Recompute::Yes));
    return t;
}

Transaction StoreTest::transferHalf(const Account& from, const Account& to, Amount amount, CalendarDate date,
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

Transaction StoreTest::addTransfer(const Account& from, const Account& to, Amount amount, CalendarDate date)
{
    Transaction t = transferHalf(from, to, amount, date);
    t.reference = std::u16string(transferReference);
    EXPECT_TRUE(store->AddTransaction(t, CreatePartner::Yes, Recompute::Yes));
    return t;
}

} // namespace qm::testing
