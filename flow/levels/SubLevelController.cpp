#include "flow/levels/SubLevelController.h"

#include <string>

#include "engine/core/Objects.h"
#include "flow/levels/LevelManager.h"
#include "framework/popups/PopupEvents.h"

namespace Veltrasko {

void SubLevelController::OnCreate() {
    levelManager = LevelManager::Instance();
    Build();
}

void SubLevelController::Build() {
    for (const engine::Handle<SubLevelItem>& item : items) {
        if (item) engine::Destroy(&item->GetSceneObject());
    }
    items.clear();
    if (!containerSublevels) return;
    const int32_t count = levelManager ? levelManager->CalculateSublevelCount() : 1;
    if (count < 2 || !subLevelItem.IsValid()) {
        containerSublevels->SetActive(false);
        return;
    }
    containerSublevels->SetActive(true);
    const int32_t current = levelManager->currSubLevelIndex;
    for (int32_t i = 0; i < count; ++i) {
        engine::SceneObject* marker = engine::Instantiate(subLevelItem, &containerSublevels->GetTransform());
        SubLevelItem* item = marker ? marker->GetComponent<SubLevelItem>() : nullptr;
        if (!item) continue;
        item->Show(i < current    ? SubLevelItem::State::Completed
                   : i == current ? SubLevelItem::State::Current
                                  : SubLevelItem::State::Locked);
        items.emplace_back(item);
    }
}

void SubLevelController::OnEnable() {
    listening.Add(OnPopupOpened(this, [this](const std::string& popupId) { PopupOpenedListener(popupId); }));
}

void SubLevelController::OnDisable() { listening.DisconnectAll(); }

void SubLevelController::PopupOpenedListener(const std::string& popupId) {
    if (popupId != "level_completed" || !containerSublevels || !containerSublevels->ActiveInHierarchy()) return;
    if (items.empty() || !items.back()) return;
    items.back()->Show(SubLevelItem::State::Completed);
}

}  // namespace Veltrasko
