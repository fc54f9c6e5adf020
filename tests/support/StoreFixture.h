#pragma once
// The record store the tests fill and read: a store over a real store file in a fresh temporary
// data folder, opened and loaded as at start-up with the time zone fixed; a volume wrapper that
// makes writes fail on demand (a full disk, a read-only store); and the helpers that put accounts,
// categories and transactions in through the store's own operations, the way the screens do.
// Nothing here needs GoogleTest: a helper whose write fails throws, which fails the test.

#include "platform/objectstore/ObjectStore.h"
#include "platform/sys/LocalTime.h"
#include "store/RecordStore.h"
#include "tests/support/TestEnvironment.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qm::testing {

// Day numbers turned into dates at midnight, for tests that need no calendar.
constexpr CalendarDate day(std::uint32_t n) { return n * 24; }
constexpr CalendarDate today = day(40000);

// The local midnight of a calendar day.
inline CalendarDate dateOf(int year, int month, int day)
{
    return DateFromTime(sys::fromLocalTime({.year = year, .month = month, .day = day}));
}

// Regional settings from the test environment for as long as it lives.
class ScopedRegionalSettings {
public:
    explicit ScopedRegionalSettings(const std::string& dateOrder = "0", const std::string& thousandsSeparator = ",");
    ~ScopedRegionalSettings();

private:
    ScopedEnvironment environment_;
};

// Writes through this volume fail while failAfter has counted down to zero; commits fail too.
class FailingVolume : public objectstore::Volume {
public:
    explicit FailingVolume(std::unique_ptr<objectstore::Volume> inner) : inner_(std::move(inner)) {}

    // The next n writes succeed, every later one fails; nullopt: all succeed. A write of a run of
    // records counts once for each of them.
    std::optional<int> failAfter;

    bool exists(const std::string& name) override { return inner_->exists(name); }
    bool createDatabase(const std::string& name, std::uint32_t typeId,
                        std::span<const objectstore::SortOrder> sortOrders) override;
    std::unique_ptr<objectstore::Database> openDatabase(const std::string& name,
                                                        std::optional<objectstore::PropertyId> sortProperty) override;
    const std::filesystem::path& folder() const override { return inner_->folder(); }
    std::string copyWhole(const std::filesystem::path& target) override { return inner_->copyWhole(target); }
    std::string replaceWhole(const std::filesystem::path& source, const sys::ProgressReport& progress) override
    {
        return inner_->replaceWhole(source, progress);
    }
    std::string checkWhole() override { return inner_->checkWhole(); }
    std::string writeBack() override { return inner_->writeBack(); }
    std::string repairIndexes(std::string& safetyCopy) override { return inner_->repairIndexes(safetyCopy); }
    std::string lastWriteFailure() const override { return inner_->lastWriteFailure(); }
    std::string readFailure() const override { return inner_->readFailure(); }
    bool allowWrite();

protected:
    void beginBatch() override;
    bool commitBatch() override;
    void rollbackBatch() override;

private:
    std::unique_ptr<objectstore::Volume> inner_;
    std::vector<std::unique_ptr<objectstore::Volume::Batch>> batches_; // innermost last
};

// Adds an account created on the handheld, as the account edit screen does, and gives it as
// stored (an account of that name already there is given instead).
Account addAccount(RecordStore& store, const std::u16string& name, const std::u16string& typeCode = u"Bank",
                   const std::u16string& description = {});
// Adds a category created on the handheld and gives it as stored.
Category addCategory(RecordStore& store, const std::u16string& fullName, char16_t kind = u'E');

class StoreFixture {
public:
    // A store whose day is today (by default 1 June 2010), in the Europe/Berlin time zone.
    explicit StoreFixture(std::optional<CalendarDate> today = std::nullopt);
    ~StoreFixture();
    StoreFixture(const StoreFixture&) = delete;
    StoreFixture& operator=(const StoreFixture&) = delete;

    // Closes the store and opens it again on the same folder, loading every table.
    void reopen();
    // Every stored record of one database, in its read order.
    std::vector<objectstore::Record> stored(const std::string& database);

    // Records come back by value: table references last only until the table next changes.
    Account addAccount(const std::u16string& name, const std::u16string& typeCode = u"Bank",
                       const std::u16string& description = {})
    {
        return testing::addAccount(*store, name, typeCode, description);
    }
    Category addCategory(const std::u16string& fullName, char16_t kind = u'E')
    {
        return testing::addCategory(*store, fullName, kind);
    }
    void removeCategory(const std::u16string& fullName);
    RecordKey categoryKey(const std::u16string& fullName);

    // A transaction to add: account, date and amount, and whatever the with* setters add.
    struct NewTransaction {
        NewTransaction(std::u16string account, CalendarDate date, Amount amount)
            : account(std::move(account)), date(date), amount(amount)
        {
        }
        NewTransaction& withPayee(std::u16string text) { return payee = std::move(text), *this; }
        NewTransaction& withCategory(std::u16string fullName) { return category = std::move(fullName), *this; }
        NewTransaction& withTransferTo(std::u16string name) { return transferTo = std::move(name), *this; }
        NewTransaction& withStatus(char16_t value) { return status = value, *this; }
        NewTransaction& withReference(std::u16string text) { return reference = std::move(text), *this; }
        NewTransaction& withFlags(std::uint32_t value) { return flags = value, *this; }
        NewTransaction& withSplits(std::vector<std::pair<std::u16string, Amount>> lines)
        {
            return splits = std::move(lines), *this;
        }

        std::u16string account;
        CalendarDate date = 0;
        Amount amount = 0;
        std::u16string payee;
        std::u16string category;    // full name, or empty
        std::u16string transferTo;  // account name, or empty
        char16_t status = statusPending;
        std::u16string reference;
        std::uint32_t flags = syncCreated;
        std::vector<std::pair<std::u16string, Amount>> splits; // category full name (or empty), amount
    };

    // Adds the transaction as the edit screen does, with recompute: a transfer with its partner,
    // split lines through the pending-splits list. Gives it as added.
    Transaction addTransaction(const NewTransaction& n);
    Transaction addTransaction(const Account& account, Amount amount, CalendarDate date,
                               const Category* category = nullptr, const std::u16string& payee = {});
    // One half of a transfer from one account to another, not yet added.
    Transaction transferHalf(const Account& from, const Account& to, Amount amount, CalendarDate date,
                             std::uint32_t flags = syncCreated);
    // A transfer from one account to another, added with its partner.
    Transaction addTransfer(const Account& from, const Account& to, Amount amount, CalendarDate date);

private:
    ScopedTimeZone zone_{"Europe/Berlin"};
    TemporaryFolder folder_;
    CalendarDate today_;
    std::unique_ptr<FailingVolume> ownedVolume_;

public:
    // After the zone and the folder, which they need.
    const std::filesystem::path folder = folder_.path();
    FailingVolume* volume = nullptr;
    std::unique_ptr<SessionState> session;
    std::unique_ptr<RecordStore> store;
};

} // namespace qm::testing
