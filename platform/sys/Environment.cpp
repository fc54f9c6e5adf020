/*
 * Looks a variable up with getenv and copies its value, treating empty as unset.
 */
#include "platform/sys/Environment.h"

#include <cstdlib>

namespace qm::sys {

std::optional<std::string> environmentValue(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0')
        return std::nullopt;
    return std::string(value);
}

} // namespace qm::sys
