#pragma once
// The environment variables through which users, tests and scripts fix what the machine would
// otherwise decide (clock, regional settings, folders, platform version).

#include <optional>
#include <string>

namespace qm::sys {

// The variable's value; std::nullopt when it is unset or empty, so that an empty assignment such
// as QUORVEL_MONEY_HOME= leaves the default in force.
std::optional<std::string> environmentValue(const char* name);

} // namespace qm::sys
