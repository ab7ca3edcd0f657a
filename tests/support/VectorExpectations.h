#pragma once

#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <glm/gtx/string_cast.hpp>

namespace testing_support {

// Each component within the tolerance; a failure names both vectors and what was checked.
inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f,
                       const std::string& what = {}) {
    const std::string shown =
        what + (what.empty() ? "" : ": ") + glm::to_string(actual) + " vs " + glm::to_string(expected);
    EXPECT_NEAR(actual.x, expected.x, tolerance) << shown;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << shown;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << shown;
}

inline bool IsFinite(const glm::vec3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

}  // namespace testing_support
