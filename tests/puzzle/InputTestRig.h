#pragma once

// The picking and dropping rig on top of the puzzle test scene: a camera looking down on the
// queue, the full-screen input canvas with its InputManager, a drag surface and a
// ControlMechanic, with helpers that drive the real pointer path (screen points through the
// engine's event system, one frame per pointer event).

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "PuzzleTestScene.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/UiTransform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerDispatcher.h"
#include "puzzle/input/ControlMechanic.h"
#include "puzzle/input/InputManager.h"
#include "puzzle/queue/SpawnPoint.h"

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
            const engine::Template base = model->info->stickmanTemplate;
            model->info->stickmanTemplate = engine::Template(base.Name(), [base](engine::SceneObject& root) {
                base.Build(root);
                root.layer = PuzzleTestScene::kStickmanLayer;
            });
        }

        engine::SceneObject* cameraObject = engine::SceneObject::Create("Camera");
        cameraObject->GetTransform().SetPosition({0.0f, 20.0f, 5.0f});
        cameraObject->GetTransform().LookAt({0.0f, 0.0f, 5.0f}, {0.0f, 0.0f, 1.0f});
        camera = &cameraObject->AddComponent<engine::Camera>();

        engine::SceneObject* canvasObject = engine::SceneObject::CreateUI("InputCanvas");
        canvas = &canvasObject->AddComponent<engine::Canvas>();
        engine::SceneObject* surface = engine::SceneObject::CreateUI("InputSurface", &canvasObject->GetTransform());
        surface->GetUiTransform()->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        surface->GetUiTransform()->SetSizeDelta({0.0f, 0.0f});
        surface->AddComponent<engine::Image>().hitTarget = true;
        input = &surface->AddComponent<Veltrasko::InputManager>();

        engine::SceneObject* ground = engine::SceneObject::Create("DragSurface", &scene.layout->GetTransform());
        ground->layer = kDragLayer;
        ground->AddComponent<engine::BoxCollider>(glm::vec3(0.0f, -0.5f, 5.0f),
                                                  glm::vec3(2.0f * kSurfaceHalfWidth, 1.0f, 24.0f));

        // At the layout's origin, beside the head of the queue.
        engine::SceneObject* controlObject =
            engine::SceneObject::Create("ControlMechanic", &scene.layout->GetTransform());
        control = &controlObject->AddComponent<Veltrasko::ControlMechanic>();
        control->levelController = scene.level;
        control->mainCam = camera;
        control->inputManager = input;
        control->selectObjMask = engine::Layers::MaskOf(PuzzleTestScene::kStickmanLayer);
        control->dragMask = engine::Layers::MaskOf(kDragLayer);
    }

    // A spawn point standing at `position` with a local z of 0 (under a holder of its own), so
    // that a spawned stickman's walk-in ends on it.
    Veltrasko::SpawnPoint* AddSpawnPoint(const glm::vec3& position) {
        engine::SceneObject* holder = engine::SceneObject::Create("SpawnHolder", scene.spawnContainer);
        holder->GetTransform().SetPosition(position);
        engine::SceneObject* object = engine::SceneObject::Create("SpawnPoint", &holder->GetTransform());
        return &object->AddComponent<Veltrasko::SpawnPoint>();
    }

    // ---- Pointer (one frame each) --------------------------------------------------
    glm::vec2 Screen(const glm::vec3& world) const {
        const glm::vec3 point = camera->WorldToScreen(world);
        return {point.x, point.y};
    }
    void Press(const glm::vec3& world) {
        pointer = Screen(world);
        engine.Pointers().QueuePress(0, pointer);
        engine.Step(1.0 / 60.0);
    }
    void DragTo(const glm::vec3& world) {
        pointer = Screen(world);
        engine.Pointers().QueueMove(0, pointer);
        engine.Step(1.0 / 60.0);
    }
    void Release() {
        engine.Pointers().QueueRelease(0, pointer);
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
