#pragma once

#include <memory>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "puzzle/content/StickmanColor.h"
#include "puzzle/content/StickmanModel.h"
#include "puzzle/queue/Stickman.h"
#include "support/EngineTest.h"
#include "view/StickmanView.h"

// A portrait screen with the level's camera high behind the ground, looking down
// at it, and stickmen built the way the game's template builds them.
class ViewTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the lines below use the engine and create scene
        // objects.
        EngineTest::SetUp();
        engine->SetScreenSize(1080, 1920);
        engine::SceneObject* cameraObject = engine::SceneObject::Create("Camera");
        cameraObject->GetTransform().SetPosition({0.0f, 14.0f, -9.0f});
        // From z = -9 the camera looks towards z = 1, so objects with a larger z are farther away.
        cameraObject->GetTransform().LookAt({0.0f, 0.0f, 1.0f});
        camera = &cameraObject->AddComponent<engine::Camera>();
    }

    Veltrasko::Stickman& MakeStickman(Veltrasko::StickmanColor color, glm::vec3 position, bool target = false) {
        engine::SceneObject* root = engine::SceneObject::Create("Stickman");
        root->GetTransform().SetPosition(position);
        auto& animator = root->AddComponent<engine::AnimationController>();
        engine::SceneObject* body = engine::SceneObject::Create("Body", &root->GetTransform());
        auto& bodyMesh = body->AddComponent<engine::MeshRenderer>();
        engine::SceneObject* crown = engine::SceneObject::Create("Crown", &root->GetTransform());
        auto& crownMesh = crown->AddComponent<engine::MeshRenderer>();
        crown->SetActive(false);
        auto& stickman = root->AddComponent<Veltrasko::Stickman>();
        stickman.animator = &animator;
        stickman.meshes = {&bodyMesh, &crownMesh};
        stickman.accessory = {crown};
        root->AddComponent<Veltrasko::StickmanView>();

        auto model = std::make_shared<Veltrasko::StickmanModel>();
        model->info = std::make_shared<Veltrasko::StickmanSO>();
        model->info->stickmanColor = color;
        // Called last, once the animator, meshes, crown and view are all in place.
        stickman.SetItem(model, target, nullptr);
        return stickman;
    }

    // The figure must have a StickmanView, as those from MakeStickman do. Each call starts an
    // empty list, so commands of other figures never mix in.
    static engine::DrawList DrawOf(Veltrasko::Stickman& stickman) {
        engine::DrawList list;
        stickman.GetComponent<Veltrasko::StickmanView>()->Draw(list);
        return list;
    }

    engine::Camera* camera = nullptr;
};
