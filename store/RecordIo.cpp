// Reading and writing the records of each kind: every property of the kind is written every time,
// in property order and with its type; a property that a stored record lacks, or that has another
// type than the layout says (a record this program did not write), leaves its field at the
// default.

#include "store/RecordStore.h"

#include <vector>

namespace qm {

using namespace schema;
using objectstore::Record;
using objectstore::Value;

namespace {

template <typename T>
const T* property(const Record& record, PropertyId id)
{
    const Value* value = record.find(id);
    return value ? std::get_if<T>(value) : nullptr;
}

void read(const Record& record, PropertyId id, std::uint32_t& field)
{
    if (const auto* value = property<std::int32_t>(record, id))
        field = static_cast<std::uint32_t>(*value);
}

void read(const Record& record, PropertyId id, char16_t& field)
{
    if (const auto* value = property<std::int16_t>(record, id))
        field = static_cast<char16_t>(static_cast<std::uint16_t>(*value));
}

void read(const Record& record, PropertyId id, std::uint16_t& field)
{
    if (const auto* value = property<std::int16_t>(record, id))
        field = static_cast<std::uint16_t>(*value);
}

void read(const Record& record, PropertyId id, double& field)
{
    if (const auto* value = property<double>(record, id))
        field = *value;
}

void read(const Record& record, PropertyId id, std::u16string& field, std::size_t maxLength = maxTextLength)
{
    if (const auto* value = property<std::u16string>(record, id))
        field = cutText(*value, maxLength);
}

void read(const Record& record, PropertyId id, InternedText& field)
{
    if (const auto* value = property<std::u16string>(record, id))
        field = cutText(*value);
}

Value i32(std::uint32_t value)
{
    return static_cast<std::int32_t>(value);
}

Value i16(char16_t value)
{
    return static_cast<std::int16_t>(value);
}

Value text(std::u16string_view value)
{
    return std::u16string(value);
}

Record toRecord(const Account& a)
{
    Record r;
    r.add(A1, i32(a.key));
    r.add(A2, text(a.name));
    r.add(A3, text(a.description));
    r.add(A4, text(a.typeCode));
    r.add(A5, i32(a.balanceDate));
    r.add(A6, a.balance);
    r.add(A7, a.creditLimit);
    r.add(A8, i32(a.flags));
    return r;
}

Record toRecord(const Category& c)
{
    Record r;
    r.add(C1, i32(c.key));
    r.add(C2, text(c.fullName));
    r.add(C3, i16(c.kind));
    r.add(C4, std::int16_t{0});
    r.add(C5, i32(c.flags));
    return r;
}

Record toRecord(const Payee& p)
{
    Record r;
    r.add(P1, i32(p.key));
    r.add(P2, text(p.name));
    return r;
}

Record toRecord(const Transaction& t)
{
    Record r;
    r.add(X1, i32(t.key));
    r.add(X2, i32(t.date));
    r.add(X3, i32(t.accountKey));
    r.add(X4, i32(t.categoryKey));
    r.add(X5, i32(t.transferAccountKey));
    r.add(X6, i32(t.partnerKey));
    r.add(X7, text(t.payee));
    r.add(X8, text(t.reference));
    r.add(X9, t.amount);
    r.add(X10, i16(t.status));
    r.add(X11, i32(t.splitCount));
    r.add(X12, i32(t.flags));
    return r;
}

Record toRecord(const Split& s)
{
    Record r;
    r.add(T1, i32(s.transactionKey));
    r.add(T2, i32(s.line));
    r.add(T3, i32(s.categoryKey));
    r.add(T4, s.amount);
    return r;
}

} // namespace

bool RecordStore::readCurrent(schema::Database which)
{
    objectstore::Database* db = database(which);
    if (!db || db->currentId() == 0)
        return false;
    databases_[which].buffer.clear();
    return db->readCurrent(databases_[which].buffer);
}

RecordId RecordStore::writeNew(schema::Database which, const Record& record)
{
    objectstore::Database* db = database(which);
    return db ? db->writeNew(record) : 0;
}

bool RecordStore::writeOver(schema::Database which, RecordId id, const Record& record)
{
    objectstore::Database* db = database(which);
    return db && id != 0 && db->seekToId(id) == id && db->writeOverCurrent(record);
}

bool RecordStore::deleteRecord(schema::Database which, RecordId id)
{
    objectstore::Database* db = database(which);
    if (!db)
        return false;
    if (id == 0)
        id = db->currentId();
    return id != 0 && db->deleteRecord(id);
}

bool RecordStore::ReadAccount(Account& a)
{
    a = Account{};
    if (!readCurrent(accountDatabase))
        return false;
    const Record& r = databases_[accountDatabase].buffer;
    read(r, A1, a.key);
    read(r, A2, a.name);
    read(r, A3, a.description);
    read(r, A4, a.typeCode);
    read(r, A5, a.balanceDate);
    read(r, A6, a.balance);
    read(r, A7, a.creditLimit);
    read(r, A8, a.flags);
    a.id = database(accountDatabase)->currentId();
    return true;
}

bool RecordStore::ReadCategory(Category& c)
{
    c = Category{};
    if (!readCurrent(categoryDatabase))
        return false;
    const Record& r = databases_[categoryDatabase].buffer;
    read(r, C1, c.key);
    read(r, C2, c.fullName, maxFullNameLength);
    read(r, C3, c.kind);
    read(r, C4, c.reserved);
    read(r, C5, c.flags);
    c.id = database(categoryDatabase)->currentId();
    return true;
}

bool RecordStore::ReadPayee(Payee& p)
{
    p = Payee{};
    if (!readCurrent(payeeDatabase))
        return false;
    const Record& r = databases_[payeeDatabase].buffer;
    read(r, P1, p.key);
    read(r, P2, p.name);
    p.id = database(payeeDatabase)->currentId();
    return true;
}

bool RecordStore::ReadTransaction(Transaction& t)
{
    t = Transaction{};
    if (!readCurrent(transactionDatabase))
        return false;
    const Record& r = databases_[transactionDatabase].buffer;
    read(r, X1, t.key);
    read(r, X2, t.date);
    read(r, X3, t.accountKey);
    read(r, X4, t.categoryKey);
    read(r, X5, t.transferAccountKey);
    read(r, X6, t.partnerKey);
    read(r, X7, t.payee);
    read(r, X8, t.reference);
    read(r, X9, t.amount);
    read(r, X10, t.status);
    read(r, X11, t.splitCount);
    read(r, X12, t.flags);
    t.id = database(transactionDatabase)->currentId();
    // Stored cross-references become in-memory ones; the partner is linked by LinkTransfers.
    t.accountId = accounts_.FindByKey(t.accountKey);
    t.transferAccountId = t.transferAccountKey != 0 ? accounts_.FindByKey(t.transferAccountKey) : 0;
    t.categoryId = categories_.IdOfKey(t.categoryKey);
    t.payeeId = payees_.IdOfName(t.payee);
    return true;
}

bool RecordStore::readSplit(Split& line)
{
    line = Split{};
    if (!readCurrent(splitDatabase))
        return false;
    const Record& r = databases_[splitDatabase].buffer;
    read(r, T1, line.transactionKey);
    read(r, T2, line.line);
    read(r, T3, line.categoryKey);
    read(r, T4, line.amount);
    return true;
}

template <typename Kind>
RecordKey RecordStore::insertNew(schema::Database which, Kind& record)
{
    cutTexts(record);
    record.id = 0;
    if (!database(which) || (record.key = NextKey()) == 0)
        return 0;
    record.id = writeNew(which, toRecord(record));
    return record.id != 0 ? record.key : 0;
}

RecordKey RecordStore::InsertAccountRecord(Account& a)
{
    return insertNew(accountDatabase, a);
}

RecordKey RecordStore::InsertCategoryRecord(Category& c)
{
    return insertNew(categoryDatabase, c);
}

RecordKey RecordStore::InsertPayeeRecord(Payee& p)
{
    return insertNew(payeeDatabase, p);
}

RecordKey RecordStore::InsertTransactionRecord(Transaction& t)
{
    Payee newPayee;
    const bool stored = runChange(Batch::OnFailure::TablesUnchanged, [&] {
        if (insertNew(transactionDatabase, t) == 0)
            return false;
        // Payee upkeep: every payee name in use has its payee record.
        if (!t.payee.empty() && !payees_.FindByName(t.payee)) {
            newPayee.name = t.payee;
            if (InsertPayeeRecord(newPayee) == 0)
                return false;
        }
        return true;
    });
    if (!stored) {
        t.id = 0;
        return 0;
    }
    if (newPayee.id != 0)
        payees_.Append(newPayee);
    return t.key;
}

bool RecordStore::UpdateAccountRecord(Account& a)
{
    cutTexts(a);
    return writeOver(accountDatabase, a.id, toRecord(a));
}

bool RecordStore::UpdateCategoryRecord(Category& c)
{
    cutTexts(c);
    return writeOver(categoryDatabase, c.id, toRecord(c));
}

bool RecordStore::UpdateTransactionRecord(Transaction& t)
{
    cutTexts(t);
    return writeOver(transactionDatabase, t.id, toRecord(t));
}

bool RecordStore::DeleteAccountRecord(RecordId id)
{
    return deleteRecord(accountDatabase, id);
}

bool RecordStore::DeleteCategoryRecord(RecordId id)
{
    return deleteRecord(categoryDatabase, id);
}

bool RecordStore::DeleteTransactionRecord(RecordId id)
{
    return deleteRecord(transactionDatabase, id);
}

bool RecordStore::WriteSplitRecords(const SplitList& lines)
{
    for (const Split& line : lines.lines())
        if (writeNew(splitDatabase, toRecord(line)) == 0)
            return false;
    return true;
}

bool RecordStore::DeleteSplitRecords(RecordKey transactionKey)
{
    objectstore::Database* db = database(splitDatabase);
    if (!db)
        return false;
    // Collect first: deleting moves the cursor that the value search walks with.
    std::vector<RecordId> ids;
    for (RecordId id = db->seekFirstValue(i32(transactionKey)); id != 0; id = db->seekNextValue())
        ids.push_back(id);
    for (RecordId id : ids)
        if (!db->deleteRecord(id))
            return false;
    return true;
}

} // namespace qm
