#pragma once
// One total of the graph data: the amounts of the transactions (or split lines) that fell into one
// period of a bar or trend chart, or to one account, category or payee of a pie; and the pie's
// exact form of it, whose sums do not depend on the order of the amounts, so that totals of
// parts of the register added together are, to the last bit, the total of one pass.

#include "store/Records.h"

#include <cstdint>
#include <limits>
#include <variant>

namespace qm::graphs {

enum class EntityKind : std::uint32_t { Account = 0, Category = 1, Payee = 2 };
enum class Transfers { Include = 1, Exclude = 2 };

// Bits of GraphBucket::state.
inline constexpr std::uint32_t bucketHasShare = 0x1;
inline constexpr std::uint32_t bucketKept = 0x2;

struct GraphBucket {
    CalendarDate earliest = std::numeric_limits<CalendarDate>::max(); // smallest date added
    CalendarDate latest = 0;                                          // largest date added
    std::uint32_t count = 0; // transactions or split lines added
    double share = 0;        // net / total of the pie
    double positive = 0;     // sum of the amounts >= 0
    double negative = 0;     // sum of the amounts < 0
    double net = 0;          // sum of all amounts; the graph kinds replace it by the value drawn
    std::uint32_t colour = 0; // slice colour as 0x00RRGGBB, set by the pie screen
    std::uint32_t state = 0; // bucketHasShare, bucketKept
    RecordId entityId = 0; // id of the account, category or payee; 0 marks a dropped bucket
    EntityKind entityKind = EntityKind::Account;
    std::variant<std::monostate, const Account*, const Category*, const Payee*> entity;

    // The totals and the state to their reset values; share, colour and the entity stay.
    void reset();
    // Keeps the running sums in the order the amounts arrive (plain double addition), as every
    // total of the program does. Inline: the passes over a register of a million entries call it
    // for each entry.
    void add(Amount amount, CalendarDate date)
    {
        if (amount >= 0)
            positive += amount;
        else
            negative += amount;
        net += amount;
        ++count;
        if (date < earliest)
            earliest = date;
        if (date > latest)
            latest = date;
    }
};

// The totals of a pie's bucket in 2^-64 units (store/ExactTotals.h), for amounts that are whole
// numbers of them: the pie sums so wherever it can, and rounds once, into the bucket.
struct ExactBucketTotals {
    __int128 positive = 0;
    __int128 negative = 0;
    std::uint32_t count = 0;
    CalendarDate earliest = std::numeric_limits<CalendarDate>::max();
    CalendarDate latest = 0;

    // Without a branch on the sign, which follows no pattern a predictor could learn.
    void add(__int128 units, CalendarDate date)
    {
        const __int128 negativeMask = units >> 127;
        negative += units & negativeMask;
        positive += units & ~negativeMask;
        ++count;
        earliest = date < earliest ? date : earliest;
        latest = date > latest ? date : latest;
    }
    void add(const ExactBucketTotals& other)
    {
        positive += other.positive;
        negative += other.negative;
        count += other.count;
        earliest = other.earliest < earliest ? other.earliest : earliest;
        latest = other.latest > latest ? other.latest : latest;
    }
    // The sums rounded to the nearest double, the count and the dates into the bucket.
    void writeTo(GraphBucket& bucket) const;
};

} // namespace qm::graphs
