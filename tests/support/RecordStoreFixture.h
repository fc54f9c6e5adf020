#pragma once
// A record store over a fresh SQLite store in a temporary folder, opened and loaded as at
// start-up, with the regional settings, time zone and clock that tests fix; and small helpers to
// fill it through the store's own operations.

#include "platform/objectstore/ObjectStore.h"
#include "platform/sys/LocalTime.h"
#include "store/RecordStore.h"
#include "tests/support/TestEnvironment.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace qm::testing {

// The local midnight of a calendar day.
inline CalendarDate dateOf(int year, int month, int day)
{
    return DateFromTime(sys::fromLocalTime({.year = year, .month = month, .day = day}));
}

// Regional settings from the test environment for as long as it lives.
class ScopedRegionalSettings {
public:
    explicit ScopedRegionalSettings(const std::string& dateOrder = "0", const std::string& thousandsSeparator = ",")
    {
        environment_.set("QUORVEL_MONEY_DATE_ORDER", dateOrder);
        environment_.set("QUORVEL_MONEY_THOUSANDS_SEP", thousandsSeparator);
        environment_.set("QUORVEL_MONEY_DATE_SEP", "/");
        ReadRegionalSettings();
    }
    ~ScopedRegionalSettings()
    {
        environment_.restore();
        ReadRegionalSettings();
    }

private:
    ScopedEnvironment environment_;
};

class RecordStoreFixture {
public:
    RecordStoreFixture()
        : volume_(openVolume(folder_.path()))
        , session_(dateOf(2010, 6, 1))
        , store_(*volume_, session_)
    {
        store_.OpenAll();
        store_.Refresh(Reload::Yes);
    }

    RecordStore& store() { return store_; }
    const std::filesystem::path& folder() const { return folder_.path(); }

    Account& addAccount(const std::u16string& name, const std::u16string& typeCode,
                        const std::u16string& description = u"")
    {
        Account a;
        a.name = name;
        a.typeCode = typeCode;
        a.description = description;
        a.flags = syncCreated;
        store_.AddAccount(a, SortAccounts::No);
        return *store_.accounts().FindByName(name);
    }

    RecordKey addCategory(const std::u16string& fullName, char16_t kind)
    {
        Category c;
        c.fullName = fullName;
        c.kind = kind;
        c.flags = syncCreated;
        store_.AddCategory(c, Recompute::Yes);
        return c.key;
    }

    void removeCategory(const std::u16string& fullName)
    {
        const Category* c = store_.categories().FindByFullName(fullName);
        store_.DeleteCategory(c->id, 0, Recompute::Yes);
    }

    RecordKey categoryKey(const std::u16string& fullName)
    {
        return store_.categories().FindByFullName(fullName)->key;
    }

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

    // Adds the transaction as the screens do: a transfer with its partner, split lines through the
    // pending-splits list.
    void addTransaction(const NewTransaction& n)
    {
        Transaction t;
        const Account* account = store_.accounts().FindByName(n.account);
        t.accountKey = account ? account->key : 0;
        t.date = n.date;
        t.amount = n.amount;
        t.payee = n.payee;
        t.reference = n.reference;
        t.status = n.status;
        t.flags = n.flags;
        if (!n.category.empty())
            t.categoryKey = categoryKey(n.category);
        if (!n.transferTo.empty()) {
            const Account* other = store_.accounts().FindByName(n.transferTo);
            t.transferAccountKey = other->key;
            t.transferAccountId = other->id;
        }
        std::uint32_t line = 0;
        for (const auto& [category, amount] : n.splits)
            store_.pendingSplits().Append(Split{0, ++line, category.empty() ? 0 : categoryKey(category), amount});
        store_.AddTransaction(t, n.transferTo.empty() ? CreatePartner::No : CreatePartner::Yes, Recompute::Yes);
    }

private:
    static std::unique_ptr<objectstore::Volume> openVolume(const std::filesystem::path& folder)
    {
        auto opened = objectstore::Volume::open(folder);
        if (!opened.volume)
            throw std::runtime_error(opened.message);
        return std::move(opened.volume);
    }

    ScopedTimeZone zone_{"Europe/Berlin"};
    TemporaryFolder folder_;
    std::unique_ptr<objectstore::Volume> volume_;
    SessionState session_;
    RecordStore store_;
};

} // namespace qm::testing
