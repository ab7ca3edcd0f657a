#include "scenes/LevelScreenTemplate.h"

#include <string>

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/UiTransform.h"
#include "engine/math/SplinePath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RowLayout.h"
#include "engine/ui/Text.h"
#include "puzzle/LevelDebug.h"
#include "puzzle/LevelScreen.h"
#include "puzzle/hud/LevelCanvas.h"
#include "puzzle/hud/MoveCountWarning.h"
#include "puzzle/hud/TargetUIItem.h"
#include "puzzle/input/CameraController.h"
#include "puzzle/input/ControlMechanic.h"
#include "puzzle/queue/LevelController.h"
#include "puzzle/queue/PathPoint.h"
#include "puzzle/queue/PoolController.h"
#include "puzzle/queue/SpawnPoint.h"
#include "puzzle/queue/SpawnPointController.h"
#include "puzzle/tutorial/TutorialListener.h"
#include "scenes/PuzzleLayers.h"
#include "scenes/SettingsTemplates.h"
#include "scenes/UiBuilder.h"
#include "scenes/UiTheme.h"
#include "ui/popups/EndGameCanvas.h"
#include "view/ChainCallout.h"
#include "view/DropPreviewView.h"
#include "view/GroundView.h"
#include "view/PathView.h"
#include "view/QueueMarkersView.h"
#include "view/SpawnPadView.h"
#include "view/SplashView.h"
#include "view/WinFlourish.h"

namespace Veltrasko {

namespace {

// How many times the field's width and depth the drag surface spans.
constexpr float kDragReach = 12.0f;

using engine::SceneObject;

// The HUD's row of target counters holds up to four of them side by side.
constexpr float kCounterWidth = 140;
constexpr float kCounterSpacing = 26;
constexpr float kTargetsRowWidth = 4 * kCounterWidth + 3 * kCounterSpacing;

// One target counter: the colour's icon, the count beside it and a check
// mark that replaces the count when the colour is done. Four of them fit the
// counters' row side by side.
engine::Template MakeCounterTemplate() {
    return engine::Template(
        "TargetUIItem",
        [](SceneObject& root) {
            root.GetUiTransform()->SetSizeDelta({kCounterWidth, 120});
            auto& item = root.AddComponent<TargetUIItem>();
            SceneObject* icon = UiBuilder::Element("Icon", &root.GetTransform(), {0, 0.5f}, {0, 0}, {84, 84});
            auto& iconImage = icon->AddComponent<engine::Image>();
            iconImage.hitTarget = false;
            SceneObject* count = UiBuilder::Element("Count", &root.GetTransform(), {1, 0.5f}, {0, 0}, {56, 110});
            auto& countText = UiBuilder::Label(*count, "0", 52, engine::TextAlignment::Center);
            SceneObject* check = UiBuilder::Element("CheckMark", &root.GetTransform(), {1, 0.5f}, {0, 0}, {52, 52});
            auto& checkImage = check->AddComponent<engine::Image>();
            checkImage.sprite = "check";
            checkImage.hitTarget = false;
            check->SetActive(false);
            item.icon = &iconImage;
            item.countTxt = &countText;
            item.checkMark = &checkImage;
        },
        true);
}

void BuildHud(SceneObject& root, LevelScreen& screen, LevelCanvas& hud) {
    SceneObject* canvasObject = SceneObject::CreateUI("Hud", &root.GetTransform());
    auto& canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas.sortingOrder = 10;
    engine::Transform* top = &canvasObject->GetTransform();

    SceneObject* bar = UiBuilder::Element("TopBar", top, {0.5f, 1}, {0, -40}, {1000, 260});
    auto& barImage = bar->AddComponent<engine::Image>();
    barImage.shape = engine::ImageShape::RoundedRect;
    barImage.cornerRadius = 40;
    barImage.SetColor(engine::Color(0.08f, 0.1f, 0.18f, 0.55f));
    barImage.hitTarget = false;

    SceneObject* level = UiBuilder::Element("LevelText", &bar->GetTransform(), {0.5f, 1}, {0, -20}, {600, 70});
    screen.textLevel = &UiBuilder::Label(*level, "", 48, engine::TextAlignment::Center);

    SceneObject* moves = UiBuilder::Element("Moves", &bar->GetTransform(), {0, 0}, {40, 30}, {260, 150});
    UiBuilder::Label(*UiBuilder::Element("MovesCaption", &moves->GetTransform(), {0.5f, 1}, {0, 0}, {260, 50}), "MOVES",
                     34, engine::TextAlignment::Center);
    SceneObject* movesCount = UiBuilder::Element("MovesCount", &moves->GetTransform(), {0.5f, 0}, {0, 0}, {260, 100});
    hud.moveCountTxt = &UiBuilder::Label(*movesCount, "0", 80, engine::TextAlignment::Center);

    // The moves turn red and pulse when few are left.
    movesCount->AddComponent<MoveCountWarning>().hud = &hud;

    // The counters side by side, centred in the room right of the moves, however many there are.
    SceneObject* targets =
        UiBuilder::Element("Targets", &bar->GetTransform(), {1, 0}, {-40, 40}, {kTargetsRowWidth, 130});
    auto& row = targets->AddComponent<engine::RowLayout>();
    row.spacing = kCounterSpacing;
    row.childAlignment = engine::TextAlignment::Center;
    row.childControlWidth = false;
    row.childControlHeight = false;
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    hud.targetItemsContainer = &targets->GetTransform();
    hud.targetUIItemTemplate = MakeCounterTemplate();
}

// The gear with its column and the restart button, under the HUD's top bar and over the level.
SceneObject& BuildSettings(SceneObject& root) {
    SceneObject* canvasObject = SceneObject::CreateUI("SettingsCanvas", &root.GetTransform());
    canvasObject->AddComponent<engine::Canvas>().sortingOrder = 15;
    SettingsTemplates::MakeLevelSettings(canvasObject->GetTransform());
    return *canvasObject;
}

// A veil over the finished level, two seconds after its end, under the result popups.
void BuildEndGamePanel(SceneObject& root) {
    SceneObject* canvasObject = SceneObject::CreateUI("EndGameCanvas", &root.GetTransform());
    canvasObject->AddComponent<engine::Canvas>().sortingOrder = 30;
    SceneObject* panel = UiBuilder::Fill("Panel", &canvasObject->GetTransform());
    UiBuilder::Panel(*panel, UiTheme::Shade(), 0).hitTarget = true;  // the level is over: no more drags
    panel->SetActive(false);
    canvasObject->AddComponent<EndGameCanvas>().panel = panel;
}

// The camera frames the path and the spawn pads below the HUD's bar and the buttons under it.
void FrameLevel(CameraController& framing, const LevelLayout& layout, engine::SplinePath& path, SceneObject& root,
                SceneObject& settings) {
    framing.framedPath = &path;
    framing.framedPoints = layout.spawnPoints;
    for (engine::Transform* element :
         {root.GetTransform().Find("Hud/TopBar"), settings.GetTransform().Find("SettingsGroup/Gear"),
          settings.GetTransform().Find("SettingsGroup/RestartButton")}) {
        if (element) framing.keepBelow.emplace_back(element->GetSceneObject().GetUiTransform());
    }
}

}  // namespace

engine::Template LevelScreenTemplate::Make(const LevelLayout& layout) {
    return engine::Template("LevelScreen " + layout.name, [layout](SceneObject& root) {
        auto& screen = root.AddComponent<LevelScreen>();
        engine::Transform* rootTransform = &root.GetTransform();
        auto& groundView = root.AddComponent<GroundView>();
        groundView.fieldCenter = layout.dragSurface.center;
        groundView.fieldSize = {layout.dragSurface.size.x, layout.dragSurface.size.z};

        // ---- Camera ----------------------------------------------------------
        SceneObject* cameraObject = SceneObject::Create("Camera", rootTransform);
        auto& camera = cameraObject->AddComponent<engine::Camera>();
        camera.fieldOfView = layout.camera.fieldOfView;
        camera.backgroundColor = engine::Color::FromHex(0x9AD8F2FF);
        cameraObject->GetTransform().SetPosition(layout.camera.position);
        cameraObject->GetTransform().LookAt(layout.camera.lookAt);
        auto& cameraController = cameraObject->AddComponent<CameraController>();
        cameraController.cam = &camera;

        // ---- Path and queue ----------------------------------------------------
        SceneObject* path = SceneObject::Create("Path", rootTransform);
        auto& spline = path->AddComponent<engine::SplinePath>();
        spline.SetPoints(layout.path.points);
        SceneObject* slots = SceneObject::Create("Slots", rootTransform);
        SceneObject* stickmen = SceneObject::Create("Stickmen", rootTransform);
        // New queue stickmen start at the tail end and walk in to their slots.
        stickmen->GetTransform().SetPosition(layout.path.points.back());
        SceneObject* queueObject = SceneObject::Create("Queue", rootTransform);
        auto& queue = queueObject->AddComponent<LevelController>();
        queueObject->AddComponent<PathView>();
        queueObject->AddComponent<QueueMarkersView>();
        queueObject->AddComponent<ChainCallout>();
        queue.splineComputer = &spline;
        queue.pathPointTemplate =
            engine::Template("PathPoint", [](SceneObject& slot) { slot.AddComponent<PathPoint>(); });
        queue.pathPointContainer = &slots->GetTransform();
        queue.stickmenContainer = &stickmen->GetTransform();
        queue.spacing = layout.path.spacing;
        queue.slotView = SlotSpread::View{layout.camera.position, layout.camera.lookAt};
        queue.tutorialLayout = layout.tutorial;
        screen.levelController = &queue;

        // ---- Spawn points ------------------------------------------------------
        SceneObject* spawnRoot = SceneObject::Create("SpawnPoints", rootTransform);
        auto& spawner = spawnRoot->AddComponent<SpawnPointController>();
        for (size_t i = 0; i < layout.spawnPoints.size(); ++i) {
            // The pivot carries the place; the spawn point sits at its origin,
            // so a new stickman walks in from one unit behind it to it.
            SceneObject* pivot = SceneObject::Create("SpawnSlot " + std::to_string(i), &spawnRoot->GetTransform());
            pivot->GetTransform().SetPosition(layout.spawnPoints[i]);
            SceneObject* point = SceneObject::Create("SpawnPoint", &pivot->GetTransform());
            spawner.spawnPoints.emplace_back(&point->AddComponent<SpawnPoint>());
            point->AddComponent<SpawnPadView>();
        }
        screen.spawnPointController = &spawner;

        // ---- Splash pool -------------------------------------------------------
        SceneObject* pool = SceneObject::Create("Pool", rootTransform);
        pool->AddComponent<PoolController>().system = engine::Template("Splash", [](SceneObject& splash) {
            auto& burst = splash.AddComponent<engine::ParticleEffect>();
            burst.duration = 0.8f;
            burst.count = 18;
            burst.spread = 1.2f;
            burst.color = engine::Color::FromHex(0x4FC3F7FF);
            burst.Play();
            splash.AddComponent<SplashView>();
        });

        // ---- Drag surface and pick-and-drop ------------------------------------
        SceneObject* ground = SceneObject::Create("DragSurface", rootTransform);
        ground->layer = PuzzleLayers::kGround;
        auto& surface = ground->AddComponent<engine::BoxCollider>();
        // Much wider and deeper than the field drawn, so that a held stickman follows the finger
        // into every corner of a tall phone's or a tablet's screen; a drop out there is refused.
        surface.center = layout.dragSurface.center;
        surface.size = {layout.dragSurface.size.x * kDragReach, layout.dragSurface.size.y,
                        layout.dragSurface.size.z * kDragReach};
        SceneObject* control = SceneObject::Create("Control", rootTransform);
        auto& mechanic = control->AddComponent<ControlMechanic>();
        mechanic.levelController = &queue;
        mechanic.mainCam = &camera;
        mechanic.selectObjMask = engine::Layers::MaskOf(PuzzleLayers::kStickman);
        mechanic.dragMask = engine::Layers::MaskOf(PuzzleLayers::kGround);
        mechanic.radius = layout.dropRadius;
        control->AddComponent<DropPreviewView>();

        // ---- HUD ---------------------------------------------------------------
        auto& hud = root.AddComponent<LevelCanvas>();
        BuildHud(root, screen, hud);
        screen.levelCanvas = &hud;
        root.AddComponent<LevelDebug>();
        root.AddComponent<WinFlourish>();
        SceneObject& settings = BuildSettings(root);
        BuildEndGamePanel(root);
        FrameLevel(cameraController, layout, spline, root, settings);

        // ---- Tutorial hand -----------------------------------------------------
        if (layout.tutorial && layout.spawnPoints.size() >= 2) {
            SceneObject* handCanvas = SceneObject::CreateUI("TutorialCanvas", rootTransform);
            handCanvas->AddComponent<engine::Canvas>().sortingOrder = 20;
            SceneObject* hand = UiBuilder::Element("Hand", &handCanvas->GetTransform(), {0, 0}, {0, 0}, {140, 140});
            auto& handImage = hand->AddComponent<engine::Image>();
            handImage.sprite = "hand";
            handImage.hitTarget = false;
            auto& tutorial = root.AddComponent<TutorialListener>();
            tutorial.handPivot = hand;
            tutorial.firstSpawnArea = spawner.spawnPoints[0];
            tutorial.secondSpawnArea = spawner.spawnPoints[1];
        }
    });
}

}  // namespace Veltrasko
