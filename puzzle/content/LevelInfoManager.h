#pragma once

#include <cstdint>
#include <vector>

#include "framework/SingletonComponent.h"
#include "puzzle/content/LevelInfo.h"

namespace Veltrasko {

// Every authored level definition in authored order. The level flow takes its definitions
// from the level progression; this list is for tools and menus that want them all.
class LevelInfoManager : public SingletonComponent<LevelInfoManager> {
public:
    std::vector<LevelInfoPtr> levelInfos;  // filled from the level catalogue

    // The definition at the index; out of range: an error is logged and null returned.
    LevelInfoPtr GetLevelInfo(int32_t levelIndex) const;
    int32_t LevelCount() const { return static_cast<int32_t>(levelInfos.size()); }
};

}  // namespace Veltrasko
