// Reading and writing the records of each kind, both derived from the kind's field table
// (RecordFields.h): every property of the kind is written every time, in property order and with
// its type; reading follows FieldReading.h.

#include "store/RecordStore.h"

#include "store/FieldReading.h"
#include "store/RecordFields.h"

#include <array>
#include <tuple>
#include <type_traits>
#include <vector>

namespace qm {

using namespace schema;
using objectstore::Record;
using objectstore::Value;

namespace {

// A 32-bit member keeps its bits and changes only its sign: 4294967295 is stored as -1. The search
// in DeleteSplitRecords relies on this matching what putField writes for the same member.
Value encode(std::uint32_t member)
{
    return static_cast<std::int32_t>(member);
}

// Looks up each property of the kind by id and hands the views on by position, so views[i] must
// belong to properties[i]. The array's size is known at compile time, so it needs no allocation.
template <typename Kind>
void readFields(const Record& stored, Kind& record)
{
    constexpr auto properties = fields::storedProperties<Kind>();
    std::array<objectstore::PropertyView, properties.size()> views;
    for (std::size_t i = 0; i < properties.size(); ++i)
        views[i] = objectstore::viewOf(stored.find(properties[i]));
    fields::readFields<Kind>(views, record);
}

void putField(Record& out, std::size_t position, objectstore::PropertyId id, std::uint32_t member)
{
    out.put(position, id, static_cast<std::int32_t>(member));
}

// The putField overloads are chosen by the member's type and must agree with storedType in
// RecordFields.h: a character or a 16-bit number goes out as I16, so 0xFFFF is put as -1.
void putField(Record& out, std::size_t position, objectstore::PropertyId id, char16_t member)
{
    out.put(position, id, static_cast<std::int16_t>(member));
}

void putField(Record& out, std::size_t position, objectstore::PropertyId id, std::uint16_t member)
{
    out.put(position, id, static_cast<std::int16_t>(member));
}

void putField(Record& out, std::size_t position, objectstore::PropertyId id, double member)
{
    out.put(position, id, member);
}

// Takes both kinds of text member, std::u16string and InternedText, since each converts to a view.
void putField(Record& out, std::size_t position, objectstore::PropertyId id, std::u16string_view member)
{
    out.put(position, id, member);
}

// Writes the record's properties into out in their places: out serves every write of one
// database, so that its storage, the texts' buffers among it, serves again for the next record.
template <typename Kind>
const Record& toRecord(const Kind& record, Record& out)
{
    std::size_t position = 0;
    // The comma fold runs left to right, so position++ follows the table's order. For a Category
    // the places are 0 to 4, and position ends at 5.
    std::apply(
        [&](const auto&... field) {
            auto writeOne = [&](const auto& f) {
                using Member = std::remove_cvref_t<decltype(record.*f.member)>;
                // Member{} has the field's own type, so the zero takes the same overload, and gets
                // the same property type, as the held value would.
                if (f.written == fields::Written::AsZero)
                    putField(out, position++, f.id, Member{});
                else
                    putField(out, position++, f.id, record.*f.member);
            };
            (writeOne(field), ...);
        },
        fields::Stored<Kind>::fields);
    out.keepFirst(position);
    return out;
}

// For a single use outside the databases' shared buffers; asStored takes this one.
template <typename Kind>
Record toRecord(const Kind& record)
{
    Record stored;
    stored.reserve(std::tuple_size_v<decltype(fields::Stored<Kind>::fields)>);
    toRecord(record, stored);
    return stored;
}

} // namespace

// False when the database is absent or its cursor stands on no record. Each database has a buffer
// of its own, so reading a split leaves the transaction read last in place.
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
    tablesChanged();
    objectstore::Database* db = database(which);
    return db ? db->writeNew(record) : 0;
}

// The order of the tests matters: writeOverCurrent writes wherever the cursor stands, so the seek
// must first have landed on exactly this id.
bool RecordStore::writeOver(schema::Database which, RecordId id, const Record& record)
{
    tablesChanged();
    objectstore::Database* db = database(which);
    return db && id != 0 && db->seekToId(id) == id && db->writeOverCurrent(record);
}

bool RecordStore::deleteRecord(schema::Database which, RecordId id)
{
    tablesChanged();
    objectstore::Database* db = database(which);
    if (!db)
        return false;
    // Id 0 means the record under the cursor; if there is none either, the result is false.
    if (id == 0)
        id = db->currentId();
    return id != 0 && db->deleteRecord(id);
}

// The record is reset before anything is read, so a false result leaves a default record, not the
// previous one's fields.
template <typename Kind>
bool RecordStore::readStored(Kind& record)
{
    constexpr schema::Database which = fields::Stored<Kind>::database;
    record = Kind{};
    if (!readCurrent(which))
        return false;
    readFields(databases_[which].buffer, record);
    if constexpr (requires { record.id; })
        record.id = database(which)->currentId();
    if constexpr (std::is_same_v<Kind, Transaction>)
        deriveFields(record);
    return true;
}

void RecordStore::deriveFields(Transaction& t)
{
    // Stored cross-references become in-memory ones; the partner is linked by LinkTransfers.
    t.partnerId = 0;
    resolveKeys(t);
    // Needs payees_ filled before transactions are read: a name that is not in the table yet gives
    // payeeId 0.
    t.payeeId = payees_.IdOfName(t.payee);
}

// Gives the record as a read would return it, with no database involved: a Category's reserved
// field comes back as 0. The id is not among the stored fields, so it is copied over.
template <typename Kind>
Kind RecordStore::asStored(const Kind& record)
{
    Kind read;
    readFields(toRecord(record), read);
    read.id = record.id;
    return read;
}

// The template bodies are in this file, so other files can link only against the kinds
// instantiated here.
template Account RecordStore::asStored(const Account&);
template Category RecordStore::asStored(const Category&);
template Payee RecordStore::asStored(const Payee&);

template bool RecordStore::readStored(Account&);
template bool RecordStore::readStored(Category&);
template bool RecordStore::readStored(Payee&);
template bool RecordStore::readStored(Split&);
template bool RecordStore::readStored(Transaction&);

// Returns the new key, or 0 on failure. The caller's record changes too: its texts are cut and its
// id is set, or left 0 if nothing was written.
template <typename Kind>
RecordKey RecordStore::insertNew(Kind& record)
{
    constexpr schema::Database which = fields::Stored<Kind>::database;
    cutTexts(record);
    record.id = 0;
    // The database is tested first, so no key is drawn without one. The key must be set before the
    // write because it is itself a stored field.
    if (!database(which) || (record.key = NextKey()) == 0)
        return 0;
    record.id = writeNew(which, toRecord(record, databases_[which].written));
    return record.id != 0 ? record.key : 0;
}

RecordKey RecordStore::InsertAccountRecord(Account& a)
{
    return insertNew(a);
}

RecordKey RecordStore::InsertCategoryRecord(Category& c)
{
    return insertNew(c);
}

RecordKey RecordStore::InsertPayeeRecord(Payee& p)
{
    return insertNew(p);
}

// The transaction and, for an unknown name, its payee are written as one change. newPayee lives
// outside the lambda so that payees_ grows only after runChange has succeeded; a failure leaves
// the table as it was.
RecordKey RecordStore::InsertTransactionRecord(Transaction& t)
{
    Payee newPayee;
    const bool stored = runChange(Batch::OnFailure::TablesUnchanged, [&] {
        if (insertNew(t) == 0)
            return false;
        // Payee upkeep: every payee name in use has its payee record. The payee found or added
        // here is the derived one too, so that a read need not look each one up again.
        t.payeeId = 0;
        if (t.payee.empty())
            return true;
        if (const Payee* known = payees_.FindByPooledName(t.payee)) {
            t.payeeId = known->id;
            return true;
        }
        newPayee.name = t.payee;
        return InsertPayeeRecord(newPayee) != 0;
    });
    if (!stored) {
        // insertNew may have set the id before the payee's insert failed.
        t.id = 0;
        return 0;
    }
    if (newPayee.id != 0) {
        payees_.Append(newPayee);
        t.payeeId = newPayee.id;
    }
    return t.key;
}

bool RecordStore::UpdateAccountRecord(Account& a)
{
    cutTexts(a);
    return writeOver(accountDatabase, a.id, toRecord(a, databases_[accountDatabase].written));
}

bool RecordStore::UpdateCategoryRecord(Category& c)
{
    cutTexts(c);
    return writeOver(categoryDatabase, c.id, toRecord(c, databases_[categoryDatabase].written));
}

bool RecordStore::UpdateTransactionRecord(Transaction& t)
{
    cutTexts(t);
    return writeOver(transactionDatabase, t.id, toRecord(t, databases_[transactionDatabase].written));
}

// Writes the one property X6 of the record; the id must not be 0.
bool RecordStore::UpdatePartnerKey(const Transaction& t)
{
    objectstore::Database* db = database(transactionDatabase);
    Record partnerKey;
    partnerKey.add(X6, encode(t.partnerKey));
    return db && t.id != 0 && db->writeProperties(t.id, partnerKey);
}

// One account key and one set of flags go to the whole run.
bool RecordStore::UpdateAcceptedRecords(RecordId first, RecordId last, RecordKey accountKey, std::uint32_t flags)
{
    tablesChanged();
    objectstore::Database* db = database(transactionDatabase);
    Record accepted;
    accepted.add(X3, encode(accountKey));
    accepted.add(X12, encode(flags));
    return db && first != 0 && db->writePropertiesOfRun(first, last, accepted);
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

// Stops at the first line that fails, with the earlier ones already written. An empty list
// succeeds.
bool RecordStore::WriteSplitRecords(const SplitList& lines)
{
    for (const Split& line : lines.lines())
        if (writeNew(splitDatabase, toRecord(line, databases_[splitDatabase].written)) == 0)
            return false;
    return true;
}

// Having no splits for the key counts as success.
bool RecordStore::DeleteSplitRecords(RecordKey transactionKey)
{
    objectstore::Database* db = database(splitDatabase);
    if (!db)
        return false;
    // Collect first: deleting moves the cursor that the value search walks with.
    std::vector<RecordId> ids;
    for (RecordId id = db->seekFirstValue(encode(transactionKey)); id != 0; id = db->seekNextValue())
        ids.push_back(id);
    for (RecordId id : ids)
        if (!db->deleteRecord(id))
            return false;
    return true;
}

} // namespace qm
