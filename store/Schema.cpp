// The table of the nine databases.

#include "store/Schema.h"

namespace qm::schema {

namespace {

constexpr auto I16 = PropertyType::I16;
constexpr auto I32 = PropertyType::I32;
constexpr auto TEXT = PropertyType::Text;
constexpr auto F64 = PropertyType::F64;

// In these arrays the position, counted from 1, is the property number, and the id is built from
// it. Inserting or moving a type would therefore renumber the properties after it in stored data.
constexpr PropertyType versionProperties[] = {I32, I32};
constexpr PropertyType accountProperties[] = {I32, TEXT, TEXT, TEXT, I32, F64, F64, I32};
constexpr PropertyType categoryProperties[] = {I32, TEXT, I16, I16, I32};
constexpr PropertyType payeeProperties[] = {I32, TEXT};
constexpr PropertyType splitProperties[] = {I32, I32, I32, F64};
// For example, F64 stands ninth here, so with prefix 0x58 it is property 0x5809, the amount X9.
constexpr PropertyType transactionProperties[] = {I32, I32, I32, I32, I32, I32, TEXT, TEXT, F64, I16, I32, I32};
constexpr PropertyType shopItemProperties[] = {I32, I32, TEXT, F64, F64};
constexpr PropertyType shopListProperties[] = {I32, I32, F64, F64, F64, F64, F64, I16};
constexpr PropertyType walletProperties[] = {TEXT, TEXT, TEXT};

// Sort entries are property numbers from 1, so 2 means the second type, at array index 1: the
// account's name.
constexpr std::uint8_t accountSorts[] = {2};
constexpr std::uint8_t categorySorts[] = {2};
constexpr std::uint8_t payeeSorts[] = {2};
constexpr std::uint8_t splitSorts[] = {1};
// The order of these entries matters: loading sorts by the first, here the date X2.
constexpr std::uint8_t transactionSorts[] = {2, 1, 3, 4};
constexpr std::uint8_t shopItemSorts[] = {1, 2};
constexpr std::uint8_t shopListSorts[] = {1};
constexpr std::uint8_t walletSorts[] = {1};

} // namespace

// Rows must follow the Database enum, whose values index this table. The version row has no sort
// orders, so its list has no first entry to take.
const std::array<DatabaseLayout, databaseCount> databases{{
    {"QuorvelMoney_Version", 0x56, versionProperties, {}},
    {"QuorvelMoney_Account", 0x41, accountProperties, accountSorts},
    {"QuorvelMoney_Category", 0x43, categoryProperties, categorySorts},
    {"QuorvelMoney_Payee", 0x50, payeeProperties, payeeSorts},
    {"QuorvelMoney_Split", 0x54, splitProperties, splitSorts},
    {"QuorvelMoney_Transaction", 0x58, transactionProperties, transactionSorts},
    {"QuorvelMoney_ShopItem", 0x49, shopItemProperties, shopItemSorts},
    {"QuorvelMoney_ShopList", 0x4C, shopListProperties, shopListSorts},
    {"QuorvelMoney_Wallet", 0x60, walletProperties, walletSorts},
}};

} // namespace qm::schema
