#pragma once
// Reading a record of one kind from its stored properties, derived from the kind's field table
// (RecordFields.h); the one way both a single record (RecordIo.cpp) and a whole database
// (RecordStoreLoading.cpp) are read. A property that a stored record lacks, or that has another
// type than the layout says (a record this program did not write), leaves its field at the
// default; a longer text is cut to its field's limit.

#include "store/RecordFields.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <tuple>

namespace qm::fields {

inline void decode(const objectstore::PropertyView& value, std::uint32_t& member, std::size_t)
{
    if (value.present && value.type == schema::PropertyType::I32)
        member = static_cast<std::uint32_t>(value.number);
}

inline void decode(const objectstore::PropertyView& value, char16_t& member, std::size_t)
{
    if (value.present && value.type == schema::PropertyType::I16)
        member = static_cast<char16_t>(static_cast<std::uint16_t>(value.number));
}

inline void decode(const objectstore::PropertyView& value, std::uint16_t& member, std::size_t)
{
    if (value.present && value.type == schema::PropertyType::I16)
        member = static_cast<std::uint16_t>(value.number);
}

inline void decode(const objectstore::PropertyView& value, double& member, std::size_t)
{
    if (value.present && value.type == schema::PropertyType::F64)
        member = value.amount;
}

inline void decode(const objectstore::PropertyView& value, std::u16string& member, std::size_t maxLength)
{
    if (value.present && value.type == schema::PropertyType::Text)
        member = cutText(value.text, maxLength);
}

inline void decode(const objectstore::PropertyView& value, InternedText& member, std::size_t maxLength)
{
    if (value.present && value.type == schema::PropertyType::Text)
        member = cutText(value.text, maxLength);
}

// The kind's property ids in field order: what a read of its records asks for.
template <typename Kind>
constexpr auto storedProperties()
{
    return std::apply(
        [](const auto&... field) { return std::array<schema::PropertyId, sizeof...(field)>{field.id...}; },
        Stored<Kind>::fields);
}

// The fields of record from the views of its properties, given in field order.
template <typename Kind>
void readFields(std::span<const objectstore::PropertyView> stored, Kind& record)
{
    std::size_t i = 0;
    std::apply([&](const auto&... field) { (decode(stored[i++], record.*field.member, field.maxLength), ...); },
               Stored<Kind>::fields);
}

} // namespace qm::fields
