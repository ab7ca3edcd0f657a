#include "scenes/PuzzleScene.h"

#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/UiTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/EventManager.h"
#include "framework/save/SaveManager.h"
#include "framework/sound/SoundManager.h"
#include "puzzle/content/StickmanManager.h"
#include "puzzle/content/TargetObjectManager.h"
#include "puzzle/input/InputManager.h"
#include "puzzle/tutorial/TutorialManager.h"
#include "scenes/PuzzleLayers.h"
#include "scenes/StickmanTemplate.h"

namespace Veltrasko {

namespace {
constexpr StickmanColor kAllColors[] = {StickmanColor::Red,    StickmanColor::Green, StickmanColor::Blue,
                                        StickmanColor::Purple, StickmanColor::Pink,  StickmanColor::Yellow,
                                        StickmanColor::Orange, StickmanColor::White};
}

engine::SceneObject* PuzzleScene::BuildManagers() {
    PuzzleLayers::Define();
    engine::SceneObject* managers = engine::SceneObject::Create("Managers");
    managers->AddComponent<EventManager>();
    // Before the persistent modules, which register with it as they are created.
    managers->AddComponent<SaveManager>();
    managers->AddComponent<SoundManager>();
    auto& stickmen = managers->AddComponent<StickmanManager>();
    auto& targets = managers->AddComponent<TargetObjectManager>();
    for (StickmanColor color : kAllColors) {
        auto model = std::make_shared<StickmanModel>();
        model->info = std::make_shared<StickmanSO>(StickmanSO{color, StickmanTemplate::Make(color)});
        stickmen.stickmanModels.push_back(model);
        auto target = std::make_shared<TargetObjModel>();
        target->info =
            std::make_shared<TargetObjSO>(TargetObjSO{color, "target_" + std::string(StickmanColorName(color))});
        targets.targetObjModels.push_back(target);
    }
    managers->AddComponent<TutorialManager>();
    return managers;
}

engine::SceneObject* PuzzleScene::BuildInputCanvas() {
    engine::SceneObject* canvasObject = engine::SceneObject::CreateUI("InputCanvas");
    canvasObject->AddComponent<engine::Canvas>();
    engine::SceneObject* surface = engine::SceneObject::CreateUI("InputSurface", &canvasObject->GetTransform());
    engine::UiTransform* rect = surface->GetUiTransform();
    // Anchors at opposite corners with a zero size delta make the surface follow the canvas at
    // whatever size it has.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    // Invisible, but it takes every pointer the HUD does not.
    surface->AddComponent<engine::Image>().SetColor(engine::Color::Clear());
    // InputManager shares the object with the image, which is what gives the surface an area to
    // hit.
    surface->AddComponent<InputManager>();
    return canvasObject;
}

}  // namespace Veltrasko
