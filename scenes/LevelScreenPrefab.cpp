/*
 * Turns a layout record into a prefab whose builder lambda puts a complete level under the root it
 * is given. The objects are created whenever that lambda runs, from its own copy of the record.
 * LevelScreen on the root is the meeting point: the queue, the spawn points and the HUD are built
 * in turn and their components handed to it. The order matters, because the pick-and-drop part is
 * wired to the camera and the queue, and the tutorial hand to the spawn points, so these have to
 * exist first.
 */
#include "scenes/LevelScreenPrefab.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/LayerRegistry.h"
#include "engine/core/RectTransform.h"
#include "engine/math/SplineComputer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzle/CameraController.h"
#include "puzzle/ControlMechanic.h"
#include "puzzle/LevelCanvas.h"
#include "puzzle/LevelController.h"
#include "puzzle/LevelDebug.h"
#include "puzzle/LevelScreen.h"
#include "puzzle/PathPoint.h"
#include "puzzle/PoolController.h"
#include "puzzle/SpawnPoint.h"
#include "puzzle/SpawnPointController.h"
#include "puzzle/TargetUIItem.h"
#include "puzzle/TutorialListener.h"
#include "scenes/PuzzleLayers.h"
#include "scenes/UiBuilder.h"
#include "view/GroundView.h"
#include "view/PathView.h"
#include "view/SpawnPadView.h"
#include "view/SplashView.h"

namespace Veltrasko {

namespace {

using engine::GameObject;

// One target counter: the colour's icon, the count beside it and a check
// mark that replaces the count when the colour is done.
engine::Prefab MakeCounterTemplate() {
    return engine::Prefab(
        "TargetUIItem",
        [](GameObject& root) {
            // The icon takes 110 at the left edge and the count 90 at the right, which together
            // use up the 200 set here; widening either needs a wider root.
            root.GetRectTransform()->SetSizeDelta({200, 120});
            auto& item = root.AddComponent<TargetUIItem>();
            GameObject* icon = UiBuilder::Element("Icon", &root.GetTransform(), {0, 0.5f}, {0, 0}, {110, 110});
            auto& iconImage = icon->AddComponent<engine::Image>();
            iconImage.raycastTarget = false;
            GameObject* count = UiBuilder::Element("Count", &root.GetTransform(), {1, 0.5f}, {0, 0}, {90, 110});
            auto& countText = UiBuilder::Label(*count, "0", 56, engine::TextAnchor::MiddleCenter);
            // The mark has the same anchor and offset as the count, so the two overlap. It starts
            // inactive, which leaves a fresh counter showing its number.
            GameObject* check = UiBuilder::Element("CheckMark", &root.GetTransform(), {1, 0.5f}, {0, 0}, {80, 80});
            auto& checkImage = check->AddComponent<engine::Image>();
            checkImage.sprite = "check";
            checkImage.raycastTarget = false;
            check->SetActive(false);
            // The parts are held by reference while further components are added and are wired
            // last, so this relies on a component keeping its address.
            item.icon = &iconImage;
            item.countTxt = &countText;
            item.checkMark = &checkImage;
        },
        true);
}

// Builds the HUD canvas and shares the results between two owners: the level text goes to screen,
// while the move count, the target container and the counter template go to hud. Both components
// must exist before the call, since their fields are written directly.
void BuildHud(GameObject& root, LevelScreen& screen, LevelCanvas& hud) {
    GameObject* canvasObject = GameObject::CreateUI("Hud", &root.GetTransform());
    auto& canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas.sortingOrder = 10;
    engine::Transform* top = &canvasObject->GetTransform();

    GameObject* bar = UiBuilder::Element("TopBar", top, {0.5f, 1}, {0, -40}, {1000, 260});
    auto& barImage = bar->AddComponent<engine::Image>();
    barImage.shape = engine::ImageShape::RoundedRect;
    barImage.cornerRadius = 40;
    barImage.SetColor(engine::Color(0.08f, 0.1f, 0.18f, 0.55f));
    // As a raycast target, the 1000 by 260 bar would take presses made over it instead of leaving
    // them to what lies behind.
    barImage.raycastTarget = false;

    GameObject* level = UiBuilder::Element("LevelText", &bar->GetTransform(), {0.5f, 1}, {0, -20}, {600, 70});
    screen.textLevel = &UiBuilder::Label(*level, "", 48, engine::TextAnchor::MiddleCenter);

    // Moves and targets sit at opposite ends of the bar: 40 + 260 from the left and 40 + 620 from
    // the right make 960, which leaves a gap of 40 in the 1000.
    GameObject* moves = UiBuilder::Element("Moves", &bar->GetTransform(), {0, 0}, {40, 30}, {260, 150});
    // The caption is fixed text, so its label is not stored. Its height of 50 and the number's 100
    // fill the 150 of their parent.
    UiBuilder::Label(*UiBuilder::Element("MovesCaption", &moves->GetTransform(), {0.5f, 1}, {0, 0}, {260, 50}), "MOVES", 34,
            engine::TextAnchor::MiddleCenter);
    GameObject* movesCount = UiBuilder::Element("MovesCount", &moves->GetTransform(), {0.5f, 0}, {0, 0}, {260, 100});
    hud.moveCountTxt = &UiBuilder::Label(*movesCount, "0", 80, engine::TextAnchor::MiddleCenter);

    GameObject* targets = UiBuilder::Element("Targets", &bar->GetTransform(), {1, 0}, {-40, 40}, {620, 130});
    // No counter is created here; hud gets the parent and the template, which leaves the number of
    // counters open while the layout is built.
    hud.targetItemsContainer = &targets->GetTransform();
    hud.targetUIItemTemplate = MakeCounterTemplate();
}

}  // namespace

// The lambda captures layout by value because it can run after the caller's record is gone, when a
// reference would dangle.
engine::Prefab LevelScreenPrefab::Make(const LevelLayout& layout) {
    return engine::Prefab("LevelScreen " + layout.name, [layout](GameObject& root) {
        auto& screen = root.AddComponent<LevelScreen>();
        engine::Transform* rootTransform = &root.GetTransform();
        auto& groundView = root.AddComponent<GroundView>();
        groundView.fieldCenter = layout.dragSurface.center;
        // The field is flat, so it takes x and z of the drag box and drops the height: a box of
        // {10, 1, 16} gives a field of 10 by 16.
        groundView.fieldSize = {layout.dragSurface.size.x, layout.dragSurface.size.z};

        // ---- Camera ----------------------------------------------------------
        GameObject* cameraObject = GameObject::Create("Camera", rootTransform);
        auto& camera = cameraObject->AddComponent<engine::Camera>();
        camera.fieldOfView = layout.camera.fieldOfView;
        camera.backgroundColor = engine::Color::FromHex(0x9AD8F2FF);
        // The position comes before LookAt, which derives the rotation from where the camera
        // stands; moved afterwards, the camera would no longer aim at the point.
        cameraObject->GetTransform().SetPosition(layout.camera.position);
        cameraObject->GetTransform().LookAt(layout.camera.lookAt);
        cameraObject->AddComponent<CameraController>().cam = &camera;

        // ---- Path and queue ----------------------------------------------------
        GameObject* path = GameObject::Create("Path", rootTransform);
        auto& spline = path->AddComponent<engine::SplineComputer>();
        // The path needs at least one point: back() is used on the same list below, and on an
        // empty list that is undefined.
        spline.SetPoints(layout.path.points);
        GameObject* slots = GameObject::Create("Slots", rootTransform);
        GameObject* stickmen = GameObject::Create("Stickmen", rootTransform);
        // New queue stickmen start at the tail end and walk in to their slots.
        stickmen->GetTransform().SetPosition(layout.path.points.back());
        GameObject* queueObject = GameObject::Create("Queue", rootTransform);
        auto& queue = queueObject->AddComponent<LevelController>();
        queueObject->AddComponent<PathView>();
        queue.splineComputer = &spline;
        queue.pathPointTemplate = engine::Prefab("PathPoint", [](GameObject& slot) { slot.AddComponent<PathPoint>(); });
        // Slots and stickmen have separate containers because the stickmen's is moved to the end
        // of the path, while the slots' keeps its own place.
        queue.pathPointContainer = &slots->GetTransform();
        queue.stickmenContainer = &stickmen->GetTransform();
        queue.spacing = layout.path.spacing;
        queue.tutorialLayout = layout.tutorial;
        screen.levelController = &queue;

        // ---- Spawn points ------------------------------------------------------
        GameObject* spawnRoot = GameObject::Create("SpawnPoints", rootTransform);
        auto& spawner = spawnRoot->AddComponent<SpawnPointController>();
        // Points are stored in layout order, so index i in spawner belongs to
        // layout.spawnPoints[i]. The tutorial hand depends on this for its two steps.
        for (size_t i = 0; i < layout.spawnPoints.size(); ++i) {
            // The pivot carries the place; the spawn point sits at its origin,
            // so a new stickman walks in from one unit behind it to it.
            GameObject* pivot = GameObject::Create("SpawnSlot " + std::to_string(i), &spawnRoot->GetTransform());
            pivot->GetTransform().SetPosition(layout.spawnPoints[i]);
            GameObject* point = GameObject::Create("SpawnPoint", &pivot->GetTransform());
            spawner.spawnPoints.emplace_back(&point->AddComponent<SpawnPoint>());
            point->AddComponent<SpawnPadView>();
        }
        screen.spawnPointController = &spawner;

        // ---- Splash pool -------------------------------------------------------
        GameObject* pool = GameObject::Create("Pool", rootTransform);
        pool->AddComponent<PoolController>().system = engine::Prefab("Splash", [](GameObject& splash) {
            auto& burst = splash.AddComponent<engine::ParticleSystem>();
            burst.duration = 0.8f;
            burst.count = 18;
            burst.spread = 1.2f;
            burst.color = engine::Color::FromHex(0x4FC3F7FF);
            // Play follows the settings so that the burst starts with them; a splash is therefore
            // already running when its building ends.
            burst.Play();
            splash.AddComponent<SplashView>();
        });

        // ---- Drag surface and pick-and-drop ------------------------------------
        GameObject* ground = GameObject::Create("DragSurface", rootTransform);
        // This layer has to agree with dragMask below, or the drag would not find the surface.
        ground->layer = PuzzleLayers::kGround;
        auto& surface = ground->AddComponent<engine::BoxCollider>();
        surface.center = layout.dragSurface.center;
        surface.size = layout.dragSurface.size;
        GameObject* control = GameObject::Create("Control", rootTransform);
        auto& mechanic = control->AddComponent<ControlMechanic>();
        mechanic.levelController = &queue;
        mechanic.mainCam = &camera;
        // Separate masks keep the two searches apart: picking looks at layer 8 and dragging at
        // layer 10, so a stickman in the way does not block the drag surface.
        mechanic.selectObjMask = engine::LayerMask::Of(PuzzleLayers::kStickman);
        mechanic.dragMask = engine::LayerMask::Of(PuzzleLayers::kGround);
        mechanic.radius = layout.dropRadius;

        // ---- HUD ---------------------------------------------------------------
        auto& hud = root.AddComponent<LevelCanvas>();
        BuildHud(root, screen, hud);
        screen.levelCanvas = &hud;
        root.AddComponent<LevelDebug>();

        // ---- Tutorial hand -----------------------------------------------------
        if (layout.tutorial && layout.spawnPoints.size() >= 2) {
            GameObject* handCanvas = GameObject::CreateUI("TutorialCanvas", rootTransform);
            // Ranks above the HUD's 10, so the hand shows in front of the counters.
            handCanvas->AddComponent<engine::Canvas>().sortingOrder = 20;
            GameObject* hand = UiBuilder::Element("Hand", &handCanvas->GetTransform(), {0, 0}, {0, 0}, {140, 140});
            auto& handImage = hand->AddComponent<engine::Image>();
            handImage.sprite = "hand";
            // The hand moves over the very stickman the player should grab, so it must not take
            // the press itself.
            handImage.raycastTarget = false;
            auto& tutorial = root.AddComponent<TutorialListener>();
            tutorial.handPivot = hand;
            // Indexes 0 and 1 are covered by the size test above. A tutorial layout with one spawn
            // point is built without a hand or a listener.
            tutorial.firstSpawnArea = spawner.spawnPoints[0];
            tutorial.secondSpawnArea = spawner.spawnPoints[1];
        }
    });
}

}  // namespace Veltrasko
