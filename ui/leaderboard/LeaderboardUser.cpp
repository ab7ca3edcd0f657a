#include "ui/leaderboard/LeaderboardUser.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Veltrasko {

void LeaderboardUser::SetUser(int32_t levelNumber, int32_t rank, const std::string& flagSprite,
                              const std::string& userName) {
    flag = flagSprite;
    name = userName;
    if (imgFlag) imgFlag->sprite = flag;
    if (textName) textName->text = name;
    SetUser(levelNumber, rank);
}

void LeaderboardUser::SetUser(int32_t levelNumber, int32_t rank) {
    level = levelNumber;
    order = rank;
    if (textLevel) textLevel->text = std::to_string(level);
    if (textOrder) textOrder->text = std::to_string(order);
    const bool top = order >= 1 && order <= static_cast<int32_t>(topMarkColors.size());
    if (topMark) {
        topMark->GetSceneObject().SetActive(top);
        if (top) topMark->SetColor(topMarkColors[static_cast<std::size_t>(order - 1)]);
    }
    GetSceneObject().SetActive(IsShown());
}

}  // namespace Veltrasko
