// The engine-independent parts of the record-database interface: values, records and the Batch
// scope, which hands its begin and end to the Volume that keeps the transaction.
#include "platform/objectstore/ObjectStore.h"

namespace qm::objectstore {

// The variant's alternatives are declared in the order of PropertyType.
PropertyType typeOf(const Value& v) { return static_cast<PropertyType>(v.index()); }

const Value* Record::find(PropertyId id) const
{
    for (const auto& p : properties_) {
        if (p.id == id)
            return &p.value;
    }
    return nullptr;
}

Volume::Batch::Batch(Volume& volume) : volume_(volume) { volume_.beginBatch(); }

Volume::Batch::~Batch()
{
    if (!done_)
        volume_.rollbackBatch();
}

bool Volume::Batch::commit()
{
    if (done_)
        return false;
    done_ = true;
    return volume_.commitBatch();
}

} // namespace qm::objectstore
