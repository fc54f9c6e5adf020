#pragma once
// The stored fields of each record kind, said once: which database holds the kind, and for every
// property, in property order, the id and the member that carries it. Writing a record and
// reading it back are both derived from these tables (RecordIo.cpp), and each table is checked
// against the database layout in Schema.h when it is compiled: same count, ids 1, 2, ... of the
// database's prefix, and the property type that the member's type is stored as.

#include "store/Records.h"
#include "store/Schema.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>

namespace qm::fields {

// What a field stores: the member as it is held, or always 0 (a reserved property that a record
// this program did not write may carry another value in; it is read, never written back).
enum class Written { AsHeld, AsZero };

// The property type a member of this type is stored as.
template <typename Member>
constexpr schema::PropertyType storedType()
{
    if constexpr (std::is_same_v<Member, std::uint32_t>)
        return schema::PropertyType::I32;
    else if constexpr (std::is_same_v<Member, char16_t> || std::is_same_v<Member, std::uint16_t>)
        return schema::PropertyType::I16;
    else if constexpr (std::is_same_v<Member, double>)
        return schema::PropertyType::F64;
    else {
        static_assert(std::is_same_v<Member, std::u16string> || std::is_same_v<Member, InternedText>,
                      "a stored field is a number, a character, an amount or a text");
        return schema::PropertyType::Text;
    }
}

template <typename Kind, typename Member>
struct Field {
    schema::PropertyId id;
    Member Kind::*member;
    // For a text: longer stored text is cut to this when read.
    std::size_t maxLength = maxTextLength;
    Written written = Written::AsHeld;

    static constexpr schema::PropertyType type() { return storedType<Member>(); }
};

template <typename Kind, typename Member>
constexpr Field<Kind, Member> field(schema::PropertyId id, Member Kind::*member, std::size_t maxLength = maxTextLength)
{
    return {id, member, maxLength, Written::AsHeld};
}

template <typename Kind, typename Member>
constexpr Field<Kind, Member> reservedField(schema::PropertyId id, Member Kind::*member)
{
    return {id, member, 0, Written::AsZero};
}

template <typename Kind>
struct Stored;

template <>
struct Stored<Account> {
    static constexpr schema::Database database = schema::accountDatabase;
    static constexpr std::tuple fields{
        field(schema::A1, &Account::key),
        field(schema::A2, &Account::name),
        field(schema::A3, &Account::description),
        field(schema::A4, &Account::typeCode),
        field(schema::A5, &Account::balanceDate),
        field(schema::A6, &Account::balance),
        field(schema::A7, &Account::creditLimit),
        field(schema::A8, &Account::flags),
    };
};

template <>
struct Stored<Category> {
    static constexpr schema::Database database = schema::categoryDatabase;
    static constexpr std::tuple fields{
        field(schema::C1, &Category::key),
        field(schema::C2, &Category::fullName, maxFullNameLength),
        field(schema::C3, &Category::kind),
        reservedField(schema::C4, &Category::reserved),
        field(schema::C5, &Category::flags),
    };
};

template <>
struct Stored<Payee> {
    static constexpr schema::Database database = schema::payeeDatabase;
    static constexpr std::tuple fields{
        field(schema::P1, &Payee::key),
        field(schema::P2, &Payee::name),
    };
};

template <>
struct Stored<Split> {
    static constexpr schema::Database database = schema::splitDatabase;
    static constexpr std::tuple fields{
        field(schema::T1, &Split::transactionKey),
        field(schema::T2, &Split::line),
        field(schema::T3, &Split::categoryKey),
        field(schema::T4, &Split::amount),
    };
};

template <>
struct Stored<Transaction> {
    static constexpr schema::Database database = schema::transactionDatabase;
    static constexpr std::tuple fields{
        field(schema::X1, &Transaction::key),
        field(schema::X2, &Transaction::date),
        field(schema::X3, &Transaction::accountKey),
        field(schema::X4, &Transaction::categoryKey),
        field(schema::X5, &Transaction::transferAccountKey),
        field(schema::X6, &Transaction::partnerKey),
        field(schema::X7, &Transaction::payee),
        field(schema::X8, &Transaction::reference),
        field(schema::X9, &Transaction::amount),
        field(schema::X10, &Transaction::status),
        field(schema::X11, &Transaction::splitCount),
        field(schema::X12, &Transaction::flags),
    };
};

// True when the kind's table has exactly the properties of its database's layout.
template <typename Kind>
constexpr bool matchesLayout()
{
    constexpr schema::DatabaseLayout layout = schema::databases[Stored<Kind>::database];
    return std::apply(
        [&](const auto&... field) {
            if (sizeof...(field) != layout.properties.size())
                return false;
            std::uint8_t number = 0;
            return ((field.id == schema::propertyId(layout.prefix, ++number) &&
                     field.type() == layout.properties[number - 1]) &&
                    ...);
        },
        Stored<Kind>::fields);
}

static_assert(matchesLayout<Account>());
static_assert(matchesLayout<Category>());
static_assert(matchesLayout<Payee>());
static_assert(matchesLayout<Split>());
static_assert(matchesLayout<Transaction>());

} // namespace qm::fields
