// The in-memory record databases. Each sort order is an ordered set of places (has the property,
// value, id); the cursor is such a place, so it survives writes as ObjectStore.h says. A batch
// keeps a copy of everything as it was when the batch began; a scratch volume starts empty, so the
// copy is cheap where it is used.

#include "platform/objectstore/MemoryVolume.h"

#include <cmath>

namespace qm::objectstore {

namespace {

// A place in a sort order: records with the property by (value, id), then those without by id.
struct Place {
    bool missing = false;
    Value value;
    RecordId id = 0;

    // Gives, for example, (5, id 3), (5, id 9), (7, id 1) and then the records without the
    // property. The id breaks ties, so two records with equal values keep separate places in the
    // set.
    bool operator<(const Place& other) const
    {
        if (missing != other.missing)
            return !missing;
        if (!missing && value != other.value)
            return value < other.value;
        return id < other.id;
    }
};

Place placeOf(const Record& record, std::optional<PropertyId> property, RecordId id)
{
    if (!property)
        return {true, {}, id}; // by id alone
    const Value* value = record.find(*property);
    return value ? Place{false, *value, id} : Place{true, {}, id};
}

} // namespace

// One order's places, made when the order is first walked and kept up from then on: a scratch
// volume is mostly written, and most of its orders are never walked.
struct Order {
    bool built = false;
    std::set<Place> places;
};

struct MemoryVolume::Contents {
    std::uint32_t typeId = 0;
    std::vector<SortOrder> sortOrders;
    // Filled from the sort orders and from the first write of each property. Removing records
    // takes nothing out, so a property keeps its type even when no record has it any more.
    std::vector<std::pair<PropertyId, PropertyType>> types; // a record has a dozen at most
    std::map<RecordId, Record> records;
    std::map<PropertyId, Order> orders; // one per sort order
    // The order of handles opened without a sort property: its places all count as missing, which
    // leaves the id to compare.
    Order byId;

    // Whether the record may be stored: one type per property, no property twice, no NaN.
    bool accepts(const Record& record) const
    {
        const std::vector<Property>& properties = record.properties();
        for (std::size_t i = 0; i < properties.size(); ++i) {
            const Property& p = properties[i];
            for (std::size_t j = 0; j < i; ++j)
                if (properties[j].id == p.id)
                    return false;
            const PropertyType type = typeOf(p.value);
            // NaN differs from itself and is less than nothing, so a set ordered by value could
            // not find its place again.
            if (type == PropertyType::F64 && std::isnan(std::get<double>(p.value)))
                return false;
            if (const PropertyType* known = typeOfProperty(p.id); known && *known != type)
                return false;
        }
        return true;
    }
    // Null while no sort order or record has named the property, which leaves its first write free
    // to choose the type. The pointer goes into types and holds only until noteTypes adds an
    // entry.
    const PropertyType* typeOfProperty(PropertyId id) const
    {
        for (const auto& [property, type] : types)
            if (property == id)
                return &type;
        return nullptr;
    }
    void noteTypes(const Record& record)
    {
        for (const Property& p : record.properties())
            if (!typeOfProperty(p.id))
                types.emplace_back(p.id, typeOf(p.value));
    }
    // A new record; ids only grow, so it goes at the end.
    void put(RecordId id, const Record& record)
    {
        noteTypes(record);
        // An order not yet built is passed over: order() fills it from records when it is first
        // walked, this record included.
        forEachBuiltOrder([&](std::optional<PropertyId> property, Order& order) {
            order.places.insert(placeOf(record, property, id));
        });
        records.emplace_hint(records.end(), id, record);
    }
    // The record of id, which exists, replaced; its places move only where its sort values did.
    void replace(RecordId id, const Record& record)
    {
        noteTypes(record);
        // The old places are worked out from the stored record, so it may be overwritten only
        // after the orders are updated; otherwise the old places could not be found and would stay
        // in the sets.
        Record& stored = records.at(id);
        forEachBuiltOrder([&](std::optional<PropertyId> property, Order& order) {
            Place before = placeOf(stored, property, id);
            Place after = placeOf(record, property, id);
            if (before.missing == after.missing && before.value == after.value)
                return;
            order.places.erase(before);
            order.places.insert(std::move(after));
        });
        stored = record;
    }
    void remove(RecordId id)
    {
        auto found = records.find(id);
        if (found == records.end())
            return;
        // Before the record is erased, because its places are derived from its values.
        forEachBuiltOrder([&](std::optional<PropertyId> property, Order& order) {
            order.places.erase(placeOf(found->second, property, id));
        });
        records.erase(found);
    }
    // Builds the order from all records on the first call; later calls return the set that put,
    // replace and remove keep up. For a property, the entry in orders must exist, as at() throws
    // otherwise.
    const std::set<Place>& order(std::optional<PropertyId> property)
    {
        Order& o = property ? orders.at(*property) : byId;
        if (!o.built) {
            for (const auto& [id, record] : records)
                o.places.insert(placeOf(record, property, id));
            o.built = true;
        }
        return o.places;
    }

private:
    template <typename Visit>
    void forEachBuiltOrder(Visit visit)
    {
        for (auto& [property, order] : orders)
            if (order.built)
                visit(property, order);
        if (byId.built)
            visit(std::nullopt, byId);
    }
};

namespace {

// A handle with a cursor. It holds the volume and the contents weakly, so once either is gone its
// seeks give 0 and its reads and writes fail. The cursor is a copied place, not a set iterator, so
// a write through any handle cannot leave it dangling.
class MemoryDatabase final : public Database {
public:
    MemoryDatabase(std::string name, std::weak_ptr<MemoryVolume::Contents> contents,
                   std::optional<PropertyId> sortProperty, std::weak_ptr<MemoryVolume::State> volume)
        : name_(std::move(name)), contents_(std::move(contents)), sortProperty_(sortProperty), volume_(volume)
    {
    }

    RecordId seekFirst() override
    {
        auto c = contents_.lock();
        if (!c)
            return pastEnd();
        const auto& order = c->order(sortProperty_);
        // Ends a value search, or moveTo would treat the first place with another value as the
        // end.
        sought_.reset();
        return moveTo(order.begin(), order);
    }
    RecordId seekNext() override
    {
        auto c = contents_.lock();
        if (!c)
            return pastEnd();
        const auto& order = c->order(sortProperty_);
        sought_.reset();
        // Without a place the cursor is either fresh, and starts at the first record, or past the
        // end, and stays there.
        if (!place_)
            return moveTo(atStart_ ? order.begin() : order.end(), order);
        // Works even when the record at the place is gone: after (5, id 3) is deleted, the search
        // still lands on (5, id 9).
        return moveTo(order.upper_bound(*place_), order);
    }
    RecordId seekToId(RecordId id) override
    {
        auto c = contents_.lock();
        auto found = c ? c->records.find(id) : decltype(c->records.end()){};
        // c is tested first, because without it found is only an empty iterator that must not be
        // compared.
        if (!c || found == c->records.end())
            return pastEnd();
        sought_.reset();
        atStart_ = false;
        // The place is taken from the record itself, so this seek builds no order; a following
        // seekNext goes on from here in the sort order.
        place_ = placeOf(found->second, sortProperty_, id);
        current_ = id;
        return id;
    }
    RecordId seekFirstValue(const Value& value) override
    {
        auto c = contents_.lock();
        if (!c || !sortProperty_)
            return pastEnd();
        if (const PropertyType* type = c->typeOfProperty(*sortProperty_); type && *type != typeOf(value))
            return pastEnd();
        sought_ = value;
        const auto& order = c->order(sortProperty_);
        // Id 0 puts the search place ahead of the records that share the value. With (4, id 7),
        // (5, id 2) and (5, id 9), seeking 5 gives 2, then seekNextValue gives 9 and after that 0.
        return moveTo(order.lower_bound(Place{false, value, 0}), order);
    }
    RecordId seekNextValue() override
    {
        auto c = contents_.lock();
        // Needs a search begun by seekFirstValue: seekFirst, seekNext and a successful seekToId
        // clear sought_, and then this call gives 0 and moves the cursor past the end.
        if (!c || !sought_ || !place_)
            return pastEnd();
        const auto& order = c->order(sortProperty_);
        return moveTo(order.upper_bound(*place_), order);
    }
    RecordId currentId() const override { return current_; }

    bool readCurrent(Record& out) override
    {
        auto c = contents_.lock();
        auto found = c && current_ != 0 ? c->records.find(current_) : decltype(c->records.end()){};
        // The id can be set and the record still missing, when another handle deleted it.
        if (!c || current_ == 0 || found == c->records.end())
            return false;
        out = found->second;
        return true;
    }
    // Walks by id whatever the handle's sort property, and leaves the cursor alone. The views are
    // overwritten for the next record, so the visitor must take what it needs before it returns.
    // Stopping early still counts as success.
    bool readAll(std::span<const PropertyId> properties, const RecordVisitor& visit) override
    {
        auto c = contents_.lock();
        if (!c)
            return false;
        std::vector<PropertyView> views(properties.size());
        for (const auto& [id, record] : c->records) {
            for (std::size_t i = 0; i < properties.size(); ++i)
                views[i] = viewOf(record.find(properties[i]));
            if (!visit(id, views))
                break;
        }
        return true;
    }
    std::size_t count() override
    {
        auto c = contents_.lock();
        return c ? c->records.size() : 0;
    }
    RecordId writeNew(const Record& record) override
    {
        auto c = writable();
        if (!c || !c->accepts(record))
            return 0;
        // Drawn only after the record is accepted, so a refused write uses up no id. The counter
        // belongs to the volume, so ids within one database can have gaps.
        const RecordId id = volume_.lock()->nextId++;
        c->put(id, record);
        return id;
    }
    bool writeOverCurrent(const Record& record) override
    {
        auto c = writable();
        if (!c || current_ == 0 || !c->records.count(current_) || !c->accepts(record))
            return false;
        c->replace(current_, record);
        // The cursor follows the record: if its sort value goes from 3 to 8, seekNext goes on
        // after 8.
        place_ = placeOf(record, sortProperty_, current_);
        return true;
    }
    bool writeProperties(RecordId id, const Record& properties) override
    {
        auto c = writable();
        auto found = c ? c->records.find(id) : decltype(c->records.end()){};
        if (!c || found == c->records.end() || !c->accepts(properties))
            return false;
        // Changed as a copy, because replace needs the stored record's old values to find its
        // places. Only the new properties were checked, the stored ones having passed accepts when
        // they were written.
        Record record = found->second;
        for (const Property& p : properties.properties())
            record.set(p.id, p.value);
        c->replace(id, record);
        if (id == current_)
            place_ = placeOf(record, sortProperty_, id);
        return true;
    }
    bool writePropertiesOfRun(RecordId first, RecordId last, const Record& properties) override
    {
        auto c = writable();
        if (!c || first == 0 || last < first)
            return false;
        // All ids are checked before the first write, so a gap in the run changes nothing. A
        // refused property cannot leave the run half written either, as it already fails at the
        // first record. The id != 0 test ends the loop if an unsigned id wraps after the greatest
        // value.
        for (RecordId id = first; id <= last && id != 0; ++id)
            if (!c->records.count(id))
                return false;
        for (RecordId id = first; id <= last && id != 0; ++id)
            if (!writeProperties(id, properties))
                return false;
        return true;
    }
    bool deleteRecord(RecordId id) override
    {
        auto c = writable();
        if (!c || !c->records.count(id))
            return false;
        c->remove(id);
        if (id == current_)
            current_ = 0; // the place stays, so seekNext gives the record that followed
        return true;
    }
    bool deleteDatabase() override
    {
        auto c = writable();
        if (!c)
            return false;
        // The volume's entry is what keeps the contents alive, so once this call returns, other
        // handles on the database find it gone too.
        volume_.lock()->databases.erase(name_);
        contents_.reset();
        return true;
    }

private:
    // Null when the volume or database is gone or the batch is spoilt, so one test in each write
    // method refuses all three. Reads lock contents_ directly and go on working in a spoilt batch.
    std::shared_ptr<MemoryVolume::Contents> writable()
    {
        auto volume = volume_.lock();
        return !volume || volume->batchSpoilt ? nullptr : contents_.lock();
    }
    RecordId moveTo(std::set<Place>::const_iterator at, const std::set<Place>& order)
    {
        atStart_ = false;
        // The end is tested before at is read. During a value search, a record without the
        // property or with another value ends the walk too.
        if (at == order.end() || (sought_ && (at->missing || at->value != *sought_)))
            return pastEnd();
        place_ = *at;
        current_ = at->id;
        return current_;
    }
    // No place together with atStart_ false is what marks the end; a fresh handle has no place
    // either, but atStart_ true.
    RecordId pastEnd()
    {
        place_.reset();
        atStart_ = false;
        current_ = 0;
        return 0;
    }

    std::string name_;
    std::weak_ptr<MemoryVolume::Contents> contents_;
    std::optional<PropertyId> sortProperty_;
    std::weak_ptr<MemoryVolume::State> volume_;
    std::optional<Place> place_;
    bool atStart_ = true; // freshly opened: seekNext gives the first record
    RecordId current_ = 0;
    std::optional<Value> sought_;
};

} // namespace

MemoryVolume::MemoryVolume() : state_(std::make_shared<State>()) {}
MemoryVolume::~MemoryVolume() = default;

bool MemoryVolume::exists(const std::string& name) { return state_->databases.count(name) != 0; }

const std::filesystem::path& MemoryVolume::folder() const
{
    // Static because the function returns a reference, which must outlive the call.
    static const std::filesystem::path none;
    return none;
}

std::string MemoryVolume::copyWhole(const std::filesystem::path&) { return "the store is held in memory only"; }

std::string MemoryVolume::replaceWhole(const std::filesystem::path&, const sys::ProgressReport&)
{
    return "the store is held in memory only";
}

bool MemoryVolume::createDatabase(const std::string& name, std::uint32_t typeId, std::span<const SortOrder> sortOrders)
{
    if (state_->batchSpoilt || exists(name) || sortOrders.size() > 4)
        return false;
    auto contents = std::make_shared<Contents>();
    contents->typeId = typeId;
    for (const SortOrder& order : sortOrders) {
        // Refuses a property named by two sort orders; nothing has been added to the volume yet,
        // so the unfinished contents are simply dropped.
        if (contents->typeOfProperty(order.property))
            return false;
        contents->types.emplace_back(order.property, order.type);
        contents->sortOrders.push_back(order);
        // Adds an empty, unbuilt order; openDatabase looks for this entry to decide whether the
        // property can be sorted by.
        contents->orders[order.property];
    }
    state_->databases.emplace(name, std::move(contents));
    return true;
}

std::unique_ptr<Database> MemoryVolume::openDatabase(const std::string& name, std::optional<PropertyId> sortProperty)
{
    auto found = state_->databases.find(name);
    if (found == state_->databases.end())
        return nullptr;
    if (sortProperty && !found->second->orders.count(*sortProperty))
        return nullptr;
    return std::make_unique<MemoryDatabase>(name, found->second, sortProperty, state_);
}

void MemoryVolume::beginBatch()
{
    if (batchDepth_++ != 0)
        return;
    beforeBatch_.emplace();
    // Copies the contents, not the pointers, since writes in the batch change the live objects in
    // place. Inner batches return above, so there is one copy, from the outermost start.
    for (const auto& [name, contents] : state_->databases)
        beforeBatch_->emplace(name, std::make_shared<Contents>(*contents));
    nextIdBeforeBatch_ = state_->nextId;
    state_->batchSpoilt = false;
}

bool MemoryVolume::commitBatch()
{
    if (--batchDepth_ > 0)
        return !state_->batchSpoilt;
    if (state_->batchSpoilt) {
        restore();
        return false;
    }
    // The writes are already in the live contents, so committing only drops the copy.
    beforeBatch_.reset();
    return true;
}

void MemoryVolume::rollbackBatch()
{
    if (--batchDepth_ > 0) {
        // The single copy cannot undo the inner batch alone, so the whole batch is given up:
        // writes are refused from here on and the outermost end restores.
        state_->batchSpoilt = true;
        return;
    }
    restore();
}

void MemoryVolume::restore()
{
    // A rollback without a batch brings the depth to -1; this puts it back to 0, and without a
    // copy there is nothing to restore.
    batchDepth_ = 0;
    state_->batchSpoilt = false;
    if (!beforeBatch_)
        return;
    // Open handles keep their contents objects: what was there gets its old records back.
    for (auto& [name, contents] : *beforeBatch_) {
        if (auto live = state_->databases.find(name); live != state_->databases.end()) {
            *live->second = std::move(*contents);
            // The entry now points to the live object, so the map taken over below holds the same
            // objects that open handles refer to.
            contents = live->second;
        }
    }
    // Databases created during the batch are not in the copy and disappear here. The id counter
    // goes back as well, so ids given out in the batch are used again.
    state_->databases = std::move(*beforeBatch_);
    state_->nextId = nextIdBeforeBatch_;
    beforeBatch_.reset();
}

} // namespace qm::objectstore
