#pragma once
// Checks of a Driver call's outcome: on failure the test reports what the Driver said.

#include <gtest/gtest.h>

#define EXPECT_OK(outcome) EXPECT_EQ((outcome).failure, "")
#define ASSERT_OK(outcome) ASSERT_EQ((outcome).failure, "")
