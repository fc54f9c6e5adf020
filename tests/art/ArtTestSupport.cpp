/*
 * Looks folders up with getenv, turning an unset variable into an empty path.
 */
#include "ArtTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace qm::testing {

std::filesystem::path pathFromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    // EXPECT, since a failed ASSERT returns no value and cannot compile here.
    EXPECT_NE(value, nullptr) << name << " is not set";
    return value ? value : "";
}

} // namespace qm::testing
