#include "scenes/StickmanTemplate.h"

#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "puzzle/queue/Stickman.h"
#include "scenes/PuzzleLayers.h"
#include "view/StickmanPalette.h"
#include "view/StickmanView.h"

namespace Veltrasko {

engine::Template StickmanTemplate::Make(StickmanColor color) {
    const std::string name = "Stickman " + std::string(StickmanColorName(color));
    return engine::Template(name, [color](engine::SceneObject& root) {
        // Picking searches this layer, so a stickman left on it can be grabbed.
        root.layer = PuzzleLayers::kStickman;
        auto& animator = root.AddComponent<engine::AnimationController>();
        auto& capsule = root.AddComponent<engine::CapsuleCollider>();
        // Half the height of 1.8 is 0.9, so the capsule reaches from the root's origin at the feet
        // up to 1.8.
        capsule.center = {0.0f, 0.9f, 0.0f};
        capsule.radius = 0.4f;
        capsule.height = 1.8f;

        engine::SceneObject* body = engine::SceneObject::Create("Body", &root.GetTransform());
        auto& bodyMesh = body->AddComponent<engine::MeshRenderer>();
        bodyMesh.part = std::string("body:") + std::string(StickmanPalette::SymbolOf(color));
        bodyMesh.color = StickmanPalette::ColorOf(color);

        engine::SceneObject* crown = engine::SceneObject::Create("Crown", &root.GetTransform());
        auto& crownMesh = crown->AddComponent<engine::MeshRenderer>();
        crownMesh.part = "crown";
        crownMesh.color = engine::Color::FromHex(0xFFC107FF);
        // The crown is built for all colours but stays hidden until activated.
        crown->SetActive(false);

        auto& stickman = root.AddComponent<Stickman>();
        stickman.animator = &animator;
        // The crown's mesh is listed although its object is inactive, so code going through meshes
        // meets it too.
        stickman.meshes = {&bodyMesh, &crownMesh};
        stickman.accessory = {crown};
        root.AddComponent<StickmanView>();
    });
}

}  // namespace Veltrasko
