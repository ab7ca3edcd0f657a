#pragma once

#include <cstdint>

namespace Veltrasko {

// What the home menu asks of its challenge list, which is not built yet.
class IChallengeList {
public:
    virtual ~IChallengeList() = default;
    // The first build of the list for the zero-based total level index.
    virtual void CreateChallenges(int32_t level) = 0;
    // After every return home.
    virtual void UpdateChallenges(int32_t level) = 0;
};

}  // namespace Veltrasko
