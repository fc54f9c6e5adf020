// The two record databases of what bank files brought (BankMarks.h): one record per transaction
// read from a bank file (its key, FITID and statement account), and one per statement account
// (bank id, account id, type, and the key of the account it went into). They are read whole into
// memory with the other tables and written as the holding area and acceptance change.

#include "store/RecordStore.h"

#include <algorithm>
#include <string>

namespace qm {

namespace {

using objectstore::PropertyId;
using objectstore::PropertyType;

constexpr std::string_view bankMarkName = "QuorvelMoney_BankMark";
constexpr std::string_view statementAccountName = "QuorvelMoney_StatementAccount";

enum : PropertyId {
    B1 = 0x4201, // transaction key, I32
    B2,          // FITID, TEXT
    B3,          // statement account record id, I32
    S1 = 0x5301, // bank id, TEXT
    S2,          // account id, TEXT
    S3,          // type, TEXT
    S4,          // account key, I32 (0: not known yet)
};

// The database opened on its sort order, created when missing.
std::unique_ptr<objectstore::Database> openOrCreate(objectstore::Volume& volume, std::string_view name,
                                                    const objectstore::SortOrder& order)
{
    const std::string named(name);
    if (std::unique_ptr<objectstore::Database> open = volume.openDatabase(named, order.property))
        return open;
    if (!volume.createDatabase(named, schema::databaseTypeId, std::span(&order, 1)))
        return nullptr;
    return volume.openDatabase(named, order.property);
}

std::u16string textOf(const objectstore::PropertyView& view) { return std::u16string(view.present ? view.text : u""); }

} // namespace

void RecordStore::openBankDatabases()
{
    bankMarkDatabase_ = openOrCreate(volume_, bankMarkName, {B1, PropertyType::I32});
    statementAccountDatabase_ = openOrCreate(volume_, statementAccountName, {S2, PropertyType::Text});
}

bool RecordStore::deleteBankDatabases()
{
    bankMarks_.clear();
    statementAccounts_.clear();
    for (std::unique_ptr<objectstore::Database>* handle : {&bankMarkDatabase_, &statementAccountDatabase_}) {
        if (*handle)
            (*handle)->deleteDatabase();
        handle->reset();
    }
    return !volume_.exists(std::string(bankMarkName)) && !volume_.exists(std::string(statementAccountName));
}

void RecordStore::loadBankMarks()
{
    bankMarks_.clear();
    statementAccounts_.clear();
    if (bankMarkDatabase_) {
        constexpr PropertyId marks[] = {B1, B2, B3};
        bankMarkDatabase_->readAll(marks, [this](RecordId, std::span<const objectstore::PropertyView> p) {
            if (p[0].present)
                bankMarks_[RecordKey(p[0].number)] = BankMark{textOf(p[1]), RecordId(p[2].present ? p[2].number : 0)};
            return true;
        });
    }
    if (statementAccountDatabase_) {
        constexpr PropertyId accounts[] = {S1, S2, S3, S4};
        statementAccountDatabase_->readAll(accounts, [this](RecordId id, std::span<const objectstore::PropertyView> p) {
            statementAccounts_.push_back(
                {id, {textOf(p[0]), textOf(p[1]), textOf(p[2])}, RecordKey(p[3].present ? p[3].number : 0)});
            return true;
        });
    }
}

RecordId RecordStore::StatementAccountFor(const BankAccountId& account)
{
    const auto found = std::find_if(statementAccounts_.begin(), statementAccounts_.end(),
                                    [&](const StatementAccountRecord& r) { return r.account == account; });
    if (found != statementAccounts_.end())
        return found->id;
    if (!statementAccountDatabase_)
        return 0;
    objectstore::Record record;
    record.add(S1, account.bankId);
    record.add(S2, account.accountId);
    record.add(S3, account.type);
    record.add(S4, std::int32_t{0});
    const RecordId id = statementAccountDatabase_->writeNew(record);
    if (id == 0)
        return 0;
    statementAccounts_.push_back({id, account, 0});
    return id;
}

RecordId RecordStore::RememberedAccountOf(const BankAccountId& account) const
{
    const auto found = std::find_if(statementAccounts_.begin(), statementAccounts_.end(),
                                    [&](const StatementAccountRecord& r) { return r.account == account; });
    return found == statementAccounts_.end() || found->accountKey == 0 ? 0 : accounts_.FindByKey(found->accountKey);
}

bool RecordStore::RememberStatementAccount(RecordId statementAccount, RecordKey accountKey)
{
    const auto found = std::find_if(statementAccounts_.begin(), statementAccounts_.end(),
                                    [&](const StatementAccountRecord& r) { return r.id == statementAccount; });
    if (found == statementAccounts_.end())
        return false;
    if (found->accountKey == accountKey)
        return true;
    objectstore::Record record;
    record.add(S4, std::int32_t(accountKey));
    if (!statementAccountDatabase_ || !statementAccountDatabase_->writeProperties(statementAccount, record))
        return false;
    found->accountKey = accountKey;
    return true;
}

bool RecordStore::MarkBankTransaction(RecordKey transaction, const BankMark& mark)
{
    objectstore::Record record;
    record.add(B1, std::int32_t(transaction));
    record.add(B2, mark.fitid);
    record.add(B3, std::int32_t(mark.statementAccount));
    if (!bankMarkDatabase_ || bankMarkDatabase_->writeNew(record) == 0)
        return false;
    bankMarks_[transaction] = mark;
    return true;
}

bool RecordStore::forgetBankMark(RecordKey transaction)
{
    if (!bankMarks_.contains(transaction))
        return true;
    // The entry in memory stays until the next load: nothing asks for the key of a transaction
    // that is gone, and a write that is rolled back leaves memory as the store has it.
    const RecordId id = bankMarkDatabase_ ? bankMarkDatabase_->seekFirstValue(std::int32_t(transaction)) : 0;
    return id != 0 && bankMarkDatabase_->deleteRecord(id);
}

const BankMark* RecordStore::BankMarkOf(RecordKey transaction) const
{
    const auto found = bankMarks_.find(transaction);
    return found == bankMarks_.end() ? nullptr : &found->second;
}

bool RecordStore::rememberAcceptedStatements(const std::vector<Transaction*>& taken,
                                             const std::vector<RecordId>& destinations)
{
    for (std::size_t i = 0; i < taken.size(); ++i) {
        const BankMark* mark = BankMarkOf(taken[i]->key);
        if (!mark || mark->statementAccount == 0)
            continue;
        const Account* account = accounts_.FindById(destinations[i]);
        if (account && !RememberStatementAccount(mark->statementAccount, account->key))
            return false;
    }
    return true;
}

} // namespace qm
