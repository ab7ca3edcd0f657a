#include "ui/progress/LevelProgressItem.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Veltrasko {

namespace {

void Show(const engine::Handle<engine::Image>& image, bool shown) {
    if (image) image->GetSceneObject().SetActive(shown);
}

void Pop(const engine::Handle<engine::Image>& image) {
    if (!image) return;
    engine::Transform& transform = image->GetSceneObject().GetTransform();
    engine::Tweens::Kill(&transform);
    transform.SetLocalScale(glm::vec3(0.0f));
    image->GetSceneObject().SetActive(true);
    engine::Tweens::Scale(transform, 1.0f, LevelProgressItem::kPopDuration)->SetEase(engine::Ease::OutBack);
}

}  // namespace

void LevelProgressItem::SetItem(int32_t number, LevelProgressType type) {
    levelNum = number;
    levelProgressType = type;
}

void LevelProgressItem::SetItem(int32_t number) { levelNum = number; }

void LevelProgressItem::SetItem(LevelProgressType type) { levelProgressType = type; }

void LevelProgressItem::SetTextLevel() {
    if (textLevelNum) textLevelNum->text = std::to_string(levelNum);
}

void LevelProgressItem::SetImageProgress() {
    switch (levelProgressType) {
        case LevelProgressType::completed: Show(imageCompleted, true); break;
        case LevelProgressType::current:
            Show(imageCompleted, true);
            Show(imageCurr, true);
            break;
        case LevelProgressType::locked: Show(imageLock, true); break;
    }
}

void LevelProgressItem::DisableAllImages() {
    Show(imageCompleted, false);
    Show(imageCurr, false);
    Show(imageLock, false);
}

void LevelProgressItem::SetItemAsCurrent() {
    levelProgressType = LevelProgressType::current;
    Show(imageLock, true);
    Pop(imageCompleted);
    Pop(imageCurr);
}

}  // namespace Veltrasko
