#pragma once
// The layout of the nine record databases: names, the database type identifier, the typed,
// numbered properties of every record kind and the sort orders. Stored files rely on every value
// here; none of them may change.

#include "platform/objectstore/ObjectStore.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace qm::schema {

using objectstore::PropertyId;
using objectstore::PropertyType;

// The databases in the order in which they are opened, created and deleted.
enum Database : std::size_t {
    versionDatabase,
    accountDatabase,
    categoryDatabase,
    payeeDatabase,
    splitDatabase,
    transactionDatabase,
    shopItemDatabase,
    shopListDatabase,
    walletDatabase,
    databaseCount
};

inline constexpr std::uint32_t databaseTypeId = 0x4D4F4E59;

struct DatabaseLayout {
    std::string_view name;
    std::uint8_t prefix;                       // high byte of every property id
    std::span<const PropertyType> properties;  // types of properties 1, 2, ...
    std::span<const std::uint8_t> sortOrders;  // property numbers; the first is the one read in
};

extern const std::array<DatabaseLayout, databaseCount> databases;

constexpr PropertyId propertyId(std::uint8_t prefix, std::uint8_t number)
{
    return static_cast<PropertyId>(prefix << 8 | number);
}

// The property ids of the records the program reads and writes.
enum : PropertyId {
    V1 = 0x5601, V2,
    A1 = 0x4101, A2, A3, A4, A5, A6, A7, A8,
    C1 = 0x4301, C2, C3, C4, C5,
    P1 = 0x5001, P2,
    T1 = 0x5401, T2, T3, T4,
    X1 = 0x5801, X2, X3, X4, X5, X6, X7, X8, X9, X10, X11, X12,
};

// V1 of a new Version record. Nothing reads it back.
inline constexpr std::int32_t dataVersion = 0x1000;

} // namespace qm::schema
