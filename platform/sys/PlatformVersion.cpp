/*
 * Parses the override variable into a version and falls back to the built-in one when it is unset
 * or malformed.
 */
#include "platform/sys/PlatformVersion.h"

#include "platform/sys/Environment.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace qm::sys {

namespace {

std::optional<PlatformVersion> parseVersion(std::string_view text)
{
    int numbers[3] = {0, 0, 0};
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    int count = 0;
    while (count < 3) {
        const auto [next, ec] = std::from_chars(at, end, numbers[count]);
        if (ec != std::errc{} || numbers[count] < 0)
            return std::nullopt;
        ++count;
        at = next;
        if (at == end || *at != '.')
            break;
        ++at;
    }
    if (at != end || count < 2)
        return std::nullopt;
    return PlatformVersion{numbers[0], numbers[1], numbers[2]};
}

} // namespace

PlatformVersion platformVersion()
{
    if (const auto text = environmentValue("QUORVEL_MONEY_PLATFORM_VERSION")) {
        if (const auto version = parseVersion(*text))
            return *version;
    }
    return ownPlatformVersion;
}

} // namespace qm::sys
