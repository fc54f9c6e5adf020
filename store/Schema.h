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

namespace layout {

inline constexpr auto I16 = PropertyType::I16;
inline constexpr auto I32 = PropertyType::I32;
inline constexpr auto TEXT = PropertyType::Text;
inline constexpr auto F64 = PropertyType::F64;

inline constexpr PropertyType versionProperties[] = {I32, I32};
inline constexpr PropertyType accountProperties[] = {I32, TEXT, TEXT, TEXT, I32, F64, F64, I32};
inline constexpr PropertyType categoryProperties[] = {I32, TEXT, I16, I16, I32};
inline constexpr PropertyType payeeProperties[] = {I32, TEXT};
inline constexpr PropertyType splitProperties[] = {I32, I32, I32, F64};
inline constexpr PropertyType transactionProperties[] = {I32, I32, I32, I32, I32, I32, TEXT, TEXT, F64, I16, I32, I32};
inline constexpr PropertyType shopItemProperties[] = {I32, I32, TEXT, F64, F64};
inline constexpr PropertyType shopListProperties[] = {I32, I32, F64, F64, F64, F64, F64, I16};
inline constexpr PropertyType walletProperties[] = {TEXT, TEXT, TEXT};

inline constexpr std::uint8_t accountSorts[] = {2};
inline constexpr std::uint8_t categorySorts[] = {2};
inline constexpr std::uint8_t payeeSorts[] = {2};
inline constexpr std::uint8_t splitSorts[] = {1};
inline constexpr std::uint8_t transactionSorts[] = {2, 1, 3, 4};
inline constexpr std::uint8_t shopItemSorts[] = {1, 2};
inline constexpr std::uint8_t shopListSorts[] = {1};
inline constexpr std::uint8_t walletSorts[] = {1};

} // namespace layout

// Constant, so that the record kinds' field tables (RecordFields.h) are checked against it when
// they are compiled.
inline constexpr std::array<DatabaseLayout, databaseCount> databases{{
    {"QuorvelMoney_Version", 0x56, layout::versionProperties, {}},
    {"QuorvelMoney_Account", 0x41, layout::accountProperties, layout::accountSorts},
    {"QuorvelMoney_Category", 0x43, layout::categoryProperties, layout::categorySorts},
    {"QuorvelMoney_Payee", 0x50, layout::payeeProperties, layout::payeeSorts},
    {"QuorvelMoney_Split", 0x54, layout::splitProperties, layout::splitSorts},
    {"QuorvelMoney_Transaction", 0x58, layout::transactionProperties, layout::transactionSorts},
    {"QuorvelMoney_ShopItem", 0x49, layout::shopItemProperties, layout::shopItemSorts},
    {"QuorvelMoney_ShopList", 0x4C, layout::shopListProperties, layout::shopListSorts},
    {"QuorvelMoney_Wallet", 0x60, layout::walletProperties, layout::walletSorts},
}};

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
