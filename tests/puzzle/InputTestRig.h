#pragma once

// The picking and dropping rig on top of the puzzle test scene: a camera looking down on the
// queue, the full-screen input canvas with its InputManager, a drag surface and a
// ControlMechanic, with helpers that drive the real pointer path (screen points through the
// engine's event system, one frame per pointer event).

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "PuzzleTestScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerRegistry.h"
#include "engine/core/Prefab.h"
#include "engine/core/RectTransform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "puzzle/ControlMechanic.h"
#include "puzzle/InputManager.h"
#include "puzzle/SpawnPoint.h"

namespace puzzle_test {

class InputTestRig {
public:
    static constexpr int kDragLayer = 10;
    // The drag surface's top lies at y = 0 and spans x -5..5, z -7..17.
    static constexpr float kSurfaceHalfWidth = 5.0f;

    explicit InputTestRig(PuzzleTestScene& scene) : scene(scene), engine(scene.engine) {
        engine.Layers().Define(kDragLayer, "DragSurface");
        // As the layout builder's templates do, spawned stickmen come out on the pick layer.
        for (const auto& model : scene.stickmanManager->stickmanModels) {
            const engine::Prefab base = model->info->stickmanTemplate;
            model->info->stickmanTemplate = engine::Prefab(base.Name(), [base](engine::GameObject& root) {
                base.Build(root);
                root.layer = PuzzleTestScene::kStickmanLayer;
            });
        }

        engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
        cameraObject->GetTransform().SetPosition({0.0f, 20.0f, 5.0f});
        cameraObject->GetTransform().LookAt({0.0f, 0.0f, 5.0f}, {0.0f, 0.0f, 1.0f});
        camera = &cameraObject->AddComponent<engine::Camera>();

        engine::GameObject* canvasObject = engine::GameObject::CreateUI("InputCanvas");
        canvas = &canvasObject->AddComponent<engine::Canvas>();
        engine::GameObject* surface = engine::GameObject::CreateUI("InputSurface", &canvasObject->GetTransform());
        surface->GetRectTransform()->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        surface->GetRectTransform()->SetSizeDelta({0.0f, 0.0f});
        surface->AddComponent<engine::Image>().raycastTarget = true;
        input = &surface->AddComponent<Veltrasko::InputManager>();

        engine::GameObject* ground = engine::GameObject::Create("DragSurface", &scene.layout->GetTransform());
        ground->layer = kDragLayer;
        ground->AddComponent<engine::BoxCollider>(glm::vec3(0.0f, -0.5f, 5.0f),
                                                  glm::vec3(2.0f * kSurfaceHalfWidth, 1.0f, 24.0f));

        // At the layout's origin, beside the head of the queue.
        engine::GameObject* controlObject =
            engine::GameObject::Create("ControlMechanic", &scene.layout->GetTransform());
        control = &controlObject->AddComponent<Veltrasko::ControlMechanic>();
        control->levelController = scene.level;
        control->mainCam = camera;
        control->inputManager = input;
        control->selectObjMask = engine::LayerMask::Of(PuzzleTestScene::kStickmanLayer);
        control->dragMask = engine::LayerMask::Of(kDragLayer);
    }

    // A spawn point standing at `position` with a local z of 0 (under a holder of its own), so
    // that a spawned stickman's walk-in ends on it.
    Veltrasko::SpawnPoint* AddSpawnPoint(const glm::vec3& position) {
        engine::GameObject* holder = engine::GameObject::Create("SpawnHolder", scene.spawnContainer);
        holder->GetTransform().SetPosition(position);
        engine::GameObject* object = engine::GameObject::Create("SpawnPoint", &holder->GetTransform());
        return &object->AddComponent<Veltrasko::SpawnPoint>();
    }

    // ---- Pointer (one frame each) --------------------------------------------------
    glm::vec2 Screen(const glm::vec3& world) const {
        const glm::vec3 point = camera->WorldToScreenPoint(world);
        return {point.x, point.y};
    }
    void Press(const glm::vec3& world) {
        pointer = Screen(world);
        engine.Events().QueuePointerDown(0, pointer);
        engine.Step(1.0 / 60.0);
    }
    void DragTo(const glm::vec3& world) {
        pointer = Screen(world);
        engine.Events().QueuePointerMove(0, pointer);
        engine.Step(1.0 / 60.0);
    }
    void Release() {
        engine.Events().QueuePointerUp(0, pointer);
        engine.Step(1.0 / 60.0);
    }
    // Presses on the stickman, drags it to the drop point and lets go there.
    void PickAndDrop(const Veltrasko::Stickman& stickman, const glm::vec3& dropPoint) {
        Press(stickman.GetTransform().Position());
        DragTo(dropPoint);
        Release();
    }

    PuzzleTestScene& scene;
    engine::Engine& engine;
    engine::Camera* camera = nullptr;
    engine::Canvas* canvas = nullptr;
    Veltrasko::InputManager* input = nullptr;
    Veltrasko::ControlMechanic* control = nullptr;
    glm::vec2 pointer{0.0f};
};

}  // namespace puzzle_test
