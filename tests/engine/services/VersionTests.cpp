/*
 * Checks that the application version reads as exactly three dot-separated runs of digits.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/services/Version.h"

namespace engine {
namespace {

TEST(VersionTest, IsMajorMinorPatch) {
    EXPECT_THAT(std::string(ApplicationVersion()), ::testing::MatchesRegex("[0-9]+\\.[0-9]+\\.[0-9]+"));
}

}  // namespace
}  // namespace engine
