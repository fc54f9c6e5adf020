/*
 * Answers the question of the current time by asking its sources in turn: the instant held in
 * fixedNow, then the environment text, parsed to local fields and converted by fromLocalTime, then
 * the system clock. Nothing is cached, so without a fixed instant the variable is read and parsed
 * again on each call.
 */
#include "platform/sys/Clock.h"

#include "platform/sys/Environment.h"
#include "platform/sys/LocalTime.h"

#include <charconv>
#include <chrono>
#include <string_view>

namespace qm::sys {

namespace {

std::optional<TimeInstant> fixedNow;

// Reads "YYYY-MM-DDTHH:MM" strictly: every field its exact width, a real calendar day.
std::optional<LocalTime> parseLocalTimeText(std::string_view text)
{
    // The length is tested first, so the fixed positions used below all lie inside the text.
    if (text.size() != 16 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':')
        return std::nullopt;
    // from_chars may stop early, so the end test demands that the number fills its width. The sign
    // test is needed because "-123" would otherwise pass as a four-character year.
    auto field = [&](std::size_t at, std::size_t width) -> std::optional<int> {
        int value = 0;
        const char* first = text.data() + at;
        const auto [end, ec] = std::from_chars(first, first + width, value);
        if (ec != std::errc{} || end != first + width || *first == '-' || *first == '+')
            return std::nullopt;
        return value;
    };
    const auto year = field(0, 4), month = field(5, 2), day = field(8, 2);
    const auto hour = field(11, 2), minute = field(14, 2);
    if (!year || !month || !day || !hour || !minute || *hour > 23 || *minute > 59)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{*year},
                                           std::chrono::month{unsigned(*month)},
                                           std::chrono::day{unsigned(*day)}};
    // ok() knows month lengths and leap years: 2024-02-29 passes, 2023-02-29 is refused.
    if (!date.ok())
        return std::nullopt;
    return LocalTime{.year = *year, .month = *month, .day = *day, .hour = *hour, .minute = *minute};
}

} // namespace

TimeInstant now()
{
    if (fixedNow)
        return *fixedNow;
    if (const auto text = environmentValue("QUORVEL_MONEY_NOW")) {
        if (const auto local = parseLocalTimeText(*text))
            return fromLocalTime(*local);
    }
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void setFixedNow(std::optional<TimeInstant> instant) { fixedNow = instant; }

} // namespace qm::sys
