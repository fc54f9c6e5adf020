#pragma once
// A record store over a real store file in a fresh temporary data folder, with helpers that build
// accounts, categories and transactions the way the screens do, and a volume wrapper that makes
// writes fail on demand (a full disk, a read-only store).

#include "platform/objectstore/ObjectStore.h"
#include "store/RecordStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm::testing {

// Day numbers turned into dates at midnight; the store's window ends after "today".
constexpr CalendarDate day(std::uint32_t n) { return n * 24; }
constexpr CalendarDate today = day(40000);

// Writes through this volume fail while failAfter has counted down to zero; commits fail too.
class FailingVolume : public objectstore::Volume {
public:
    explicit FailingVolume(std::unique_ptr<objectstore::Volume> inner) : inner_(std::move(inner)) {}

    // The next n writes succeed, every later one fails; nullopt: all succeed.
    std::optional<int> failAfter;

    bool exists(const std::string& name) override { return inner_->exists(name); }
    bool createDatabase(const std::string& name, std::uint32_t typeId,
                        std::span<const objectstore::SortOrder> sortOrders) override;
    std::unique_ptr<objectstore::Database> openDatabase(const std::string& name,
                                                        std::optional<objectstore::PropertyId> sortProperty) override;
    bool allowWrite();

protected:
    void beginBatch() override;
    bool commitBatch() override;
    void rollbackBatch() override;

private:
    std::unique_ptr<objectstore::Volume> inner_;
    std::vector<std::unique_ptr<objectstore::Volume::Batch>> batches_; // innermost last
};

class StoreTest : public ::testing::Test {
protected:
    StoreTest();
    ~StoreTest() override;

    // Closes the store and opens it again on the same folder, loading every table.
    void reopen();
    // Every stored record of one database, in its read order.
    std::vector<objectstore::Record> stored(const std::string& database);

    // Records come back by value: table references last only until the table next changes.
    Account addAccount(const std::u16string& name, const std::u16string& typeCode = u"Bank");
    Category addCategory(const std::u16string& fullName, char16_t kind = u'E');
    // A transaction as the edit screen fills it, added with recompute.
    Transaction addTransaction(const Account& account, Amount amount, CalendarDate date,
                               const Category* category = nullptr, const std::u16string& payee = {});
    // One half of a transfer from one account to another, not yet added.
    Transaction transferHalf(const Account& from, const Account& to, Amount amount, CalendarDate date,
                             std::uint32_t flags = syncCreated);
    // A transfer from one account to another, added with its partner.
    Transaction addTransfer(const Account& from, const Account& to, Amount amount, CalendarDate date);

    std::filesystem::path folder;
    FailingVolume* volume = nullptr;
    std::unique_ptr<SessionState> session;
    std::unique_ptr<RecordStore> store;

private:
    std::unique_ptr<FailingVolume> ownedVolume_;
};

} // namespace qm::testing
