// The engine-independent parts of the record-database interface: values, records and the Batch
// scope, which hands its begin and end to the Volume that keeps the transaction.
#include "platform/objectstore/ObjectStore.h"

namespace qm::objectstore {

// The variant's alternatives are declared in the order of PropertyType.
PropertyType typeOf(const Value& v) { return static_cast<PropertyType>(v.index()); }

const Value* Record::find(PropertyId id) const
{
    // add() does not check for duplicates, so when an id occurs twice the first one wins here, and
    // set() changes that same one.
    for (const auto& p : properties_) {
        if (p.id == id)
            return &p.value;
    }
    return nullptr;
}

void Record::set(PropertyId id, Value value)
{
    for (auto& p : properties_) {
        if (p.id == id) {
            p.value = std::move(value);
            return;
        }
    }
    add(id, std::move(value));
}

// The old value stays in place until the caller assigns, which lets the text put() find a string
// to reuse. With two properties held, position 1 reuses the second and position 2 appends; a
// larger position would index past the end.
Property& Record::slot(std::size_t position, PropertyId id)
{
    if (position == properties_.size())
        properties_.emplace_back();
    Property& p = properties_[position];
    p.id = id;
    return p;
}

// The argument's type picks the variant's alternative, and so the property's type.
void Record::put(std::size_t position, PropertyId id, std::int32_t number) { slot(position, id).value = number; }

void Record::put(std::size_t position, PropertyId id, std::int16_t number) { slot(position, id).value = number; }

void Record::put(std::size_t position, PropertyId id, double amount) { slot(position, id).value = amount; }

void Record::put(std::size_t position, PropertyId id, std::u16string_view text)
{
    Value& value = slot(position, id).value;
    if (auto* held = std::get_if<std::u16string>(&value))
        held->assign(text);
    else
        value.emplace<std::u16string>(text);
}

PropertyView viewOf(const Value* value)
{
    PropertyView view;
    if (!value)
        return view;
    view.present = true;
    view.type = typeOf(*value);
    // Both integer widths widen into number, and type keeps them apart. A type added to Value
    // needs its own branch, as the final std::get<double> throws for any other.
    if (const auto* number = std::get_if<std::int16_t>(value))
        view.number = *number;
    else if (const auto* number = std::get_if<std::int32_t>(value))
        view.number = *number;
    else if (const auto* text = std::get_if<std::u16string>(value))
        view.text = *text;
    else
        view.amount = std::get<double>(*value);
    return view;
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
    // Set before the call, so the destructor won't also roll back when commitBatch() gives false;
    // commitBatch() must end the batch either way.
    done_ = true;
    return volume_.commitBatch();
}

} // namespace qm::objectstore
