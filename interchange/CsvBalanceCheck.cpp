#include "interchange/CsvBalanceCheck.h"

#include <algorithm>
#include <array>

namespace qm::interchange {

CsvBalanceCheck checkCsvBalance(BankStatement& statement, const std::vector<CsvBalance>& balances)
{
    if (balances.size() < 2)
        return {};
    const auto cents = [&](std::size_t i) { return *statement.transactions[balances[i].transaction].cents; };
    // The balance after each row or before it, rows oldest or newest first: the step between two
    // rows' balances is the later row's amount, the earlier row's, or either of them negated.
    std::array<std::size_t, 4> firstBreak{};
    std::array<bool, 4> holds{true, true, true, true};
    for (std::size_t i = 1; i < balances.size(); ++i) {
        const std::int64_t step = balances[i].cents - balances[i - 1].cents;
        const std::array<std::int64_t, 4> expected{cents(i), cents(i - 1), -cents(i), -cents(i - 1)};
        for (std::size_t k = 0; k < 4; ++k) {
            if (holds[k] && step != expected[k]) {
                holds[k] = false;
                firstBreak[k] = i;
            }
        }
    }
    // Which of these keep the signs as written follows from the order of the dates.
    std::size_t rising = 0, falling = 0;
    for (std::size_t i = 1; i < balances.size(); ++i) {
        const CalendarDate a = statement.transactions[balances[i - 1].transaction].date;
        const CalendarDate b = statement.transactions[balances[i].transaction].date;
        if (a != 0 && b > a)
            ++rising;
        else if (b != 0 && b < a)
            ++falling;
    }
    const bool newestFirst = falling > rising;
    const bool oldestFirst = rising > falling;
    const bool asWritten = newestFirst ? (holds[2] || holds[3])
                           : oldestFirst ? (holds[0] || holds[1])
                                         : (holds[0] || holds[1] || holds[2] || holds[3]);
    if (asWritten)
        return {};
    if (holds[0] || holds[1] || holds[2] || holds[3]) {
        for (StatementTransaction& transaction : statement.transactions)
            transaction.cents = -*transaction.cents;
        return {.flipped = true};
    }
    // The reading that held longest names the row where the file stops adding up.
    const std::size_t latest = *std::max_element(firstBreak.begin(), firstBreak.end());
    return {.disagreeingLine = statement.transactions[balances[latest].transaction].line};
}

} // namespace qm::interchange
