#include "view/WinFlourish.h"

#include <algorithm>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/Sounds.h"
#include "puzzle/LevelScreen.h"
#include "puzzle/hud/LevelCanvas.h"
#include "puzzle/queue/LevelController.h"
#include "view/ConfettiBurst.h"
#include "view/StickmanPalette.h"

namespace Veltrasko {

namespace {

bool OnLastSubLevel(const LevelScreen& screen) {
    if (!screen.levelInfo) return false;
    return screen.subLevelIndex + 1 >= static_cast<int32_t>(screen.levelInfo->levelInfoData.size());
}

// The level's target colours, each once, in the order the sub-level names them.
std::vector<engine::Color> TargetColors(const LevelScreen& screen) {
    std::vector<StickmanColor> seen;
    const auto& data = screen.levelInfo->levelInfoData;
    const size_t index = static_cast<size_t>(std::max(0, screen.subLevelIndex));
    if (index < data.size()) {
        for (StickmanColor color : data[index].stickmanData.targetColors) {
            if (std::find(seen.begin(), seen.end(), color) == seen.end()) seen.push_back(color);
        }
    }
    std::vector<engine::Color> colors;
    for (StickmanColor color : seen) colors.push_back(StickmanPalette::ColorOf(color));
    // A little gold and white between them, so a single target colour still reads as confetti.
    colors.push_back(engine::Color::FromHex(0xFFD54FFF));
    colors.push_back(engine::Color::White());
    return colors;
}

// The ground point in the middle of the screen; the level's origin when the camera does not
// look down at the ground.
glm::vec3 FieldCenter(const glm::vec3& fallback) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return fallback;
    const glm::vec3 from = camera->GetTransform().Position();
    const glm::vec3 along = camera->GetTransform().Forward();
    if (along.y > -1e-3f || from.y <= 0.0f) return fallback;
    return from + along * (-from.y / along.y);
}

}  // namespace

void WinFlourish::OnUpdate() {
    if (played) return;
    const LevelScreen* screen = GetComponent<LevelScreen>();
    if (!screen || !screen->levelCanvas || !screen->levelController) return;
    const LevelCanvas& hud = *screen->levelCanvas;
    // Only a level with targets has a last one.
    if (hud.items.empty() || !hud.CheckAllTargetCompleted() || !OnLastSubLevel(*screen)) return;
    played = true;
    // From the middle of the field, where the player looks: the head may stand in a corner,
    // under the HUD.
    ConfettiBurst::Spawn(FieldCenter(GetTransform().Position()), TargetColors(*screen), &GetTransform());
    Sounds::Play(kSound);
}

}  // namespace Veltrasko
