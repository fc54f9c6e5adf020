#pragma once
// The store tests' fixture: the shared test store, on a day that needs no calendar.

#include "tests/support/StoreFixture.h"

#include <gtest/gtest.h>

namespace qm::testing {

class StoreTest : public ::testing::Test, public StoreFixture {
protected:
    StoreTest() : StoreFixture(today) {}
};

} // namespace qm::testing
