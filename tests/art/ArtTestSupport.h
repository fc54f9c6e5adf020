#pragma once
// What the picture tests share: the folders the test environment names.

#include <filesystem>

namespace qm::testing {

// The environment variable's value; fails the calling test when it is not set.
std::filesystem::path pathFromEnvironment(const char* name);

} // namespace qm::testing
