/*
 * Sorts the account table, then walks its view once, adding each account's totalInWindow to the
 * grand total and, in the two grouped modes, to the sum of the open group. Sorting has to come
 * first, because a group closes as soon as the key differs from the previous account's.
 */
#include "store/AccountSummary.h"

#include <optional>
#include <string_view>

namespace qm {

AccountSummary summarizeAccounts(AccountTable& accounts, std::uint32_t mode)
{
    accounts.Sort(mode);
    const bool grouped = mode == sortByType || mode == sortByGroup;
    AccountSummary summary;
    Amount groupSum = 0;
    // The texts of the account-type table, which outlive every account.
    std::optional<std::u16string_view> openGroup;
    for (std::size_t i = 0; i < accounts.Count(WithAll::No); ++i) {
        const Account& a = *accounts.SortedAt(i, WithAll::No);
        summary.total += a.totalInWindow;
        if (grouped) {
            const std::u16string_view key = mode == sortByType ? a.typeName : a.groupName;
            // An empty optional differs from every key, so the first account opens a group without
            // a sub-total before it.
            if (openGroup != key) {
                if (openGroup)
                    summary.rows.push_back({AccountSummaryRow::Kind::SubTotal, u"Sub total ", 0, {}, groupSum});
                summary.rows.push_back({AccountSummaryRow::Kind::Group, std::u16string(key), 0, {}, 0});
                openGroup = key;
                groupSum = 0;
            }
            groupSum += a.totalInWindow;
        }
        summary.rows.push_back({AccountSummaryRow::Kind::Account, a.name, a.id, a.typeName, a.totalInWindow});
    }
    if (openGroup)
        summary.rows.push_back({AccountSummaryRow::Kind::SubTotal, u"Sub total ", 0, {}, groupSum});
    return summary;
}

} // namespace qm
