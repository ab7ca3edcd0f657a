#include "app/lab/LabRunner.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/lab/LabLevelSource.h"
#include "app/lab/LabRecorder.h"
#include "app/lab/LabScenario.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/render/Camera.h"
#include "engine/services/MemoryLog.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PointerDispatcher.h"
#include "framework/EventManager.h"
#include "puzzle/LevelCanvas.h"
#include "puzzle/LevelCatalog.h"
#include "puzzle/LevelController.h"
#include "puzzle/LevelScreen.h"
#include "puzzle/PathPoint.h"
#include "puzzle/SpawnPoint.h"
#include "puzzle/SpawnPointController.h"
#include "puzzle/Stickman.h"
#include "puzzle/TargetUIItem.h"
#include "puzzle/TutorialManager.h"
#include "scenes/LevelScreenTemplate.h"
#include "scenes/PuzzleScene.h"

using nlohmann::json;
using namespace Veltrasko;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kQuietFrames = 3;           // frames without news that count as rest
constexpr double kLongestSettle = 60.0;   // seconds of game time before giving up
constexpr float kBeyondEnd = 0.6f;        // how far past the head or tail a drop lands

int Fail(const std::string& file, const std::vector<std::string>& reasons) {
    std::cerr << "popline lab: " << file << " is not a usable scenario:\n";
    for (const auto& reason : reasons) std::cerr << "  " << reason << "\n";
    return 2;
}

// The scene the lab plays in, and the parts it looks at.
struct LabWorld {
    engine::Handle<LabRecorder> recorder;
    engine::Handle<LevelScreen> screen;
    engine::Handle<engine::Camera> camera;
};

bool Busy(const LabWorld& world) {
    LevelController* queue = world.screen ? world.screen->levelController.Get() : nullptr;
    if (queue && (queue->AnyObjectIsMoving() || queue->PendingCount() > 0)) return true;
    for (Stickman* stickman : engine::FindAll<Stickman>()) {
        if (engine::Tweens::IsTweening(&stickman->GetTransform())) return true;
    }
    return false;
}

// Steps frames until nothing moves, nothing is pending and the bus has been
// quiet for a few frames. False when the level never came to rest.
bool Settle(engine::Engine& engine, const LabWorld& world) {
    int quiet = 0;
    const double deadline = engine.GetTime().time + kLongestSettle;
    while (engine.GetTime().time < deadline) {
        engine.Step(kFrame);
        const bool newsThisFrame = world.recorder->lastPublicationFrame == engine.GetTime().frameCount;
        quiet = (Busy(world) || newsThisFrame) ? 0 : quiet + 1;
        if (quiet >= kQuietFrames) return true;
    }
    return false;
}

Stickman* WaitingAt(SpawnPointController& spawner, int index) {
    if (index < 0 || index >= static_cast<int>(spawner.spawnPoints.size())) return nullptr;
    SpawnPoint* point = spawner.spawnPoints[static_cast<size_t>(index)].Get();
    if (!point || point->IsAvailable()) return nullptr;
    for (Stickman* stickman : point->GetSceneObject().GetComponentsInChildren<Stickman>()) {
        if (stickman->GetSpawnPoint() == point) return stickman;
    }
    return nullptr;
}

glm::vec3 SlotOf(const LevelController& queue, int index) {
    const Stickman* member = queue.stickmen[static_cast<size_t>(index)].Get();
    const PathPoint* slot = member ? member->GetPathPoint() : nullptr;
    return slot ? slot->GetTransform().Position() : member->GetTransform().Position();
}

// Where a drop is let go, in the world; an error when the queue cannot place it.
std::optional<glm::vec3> ReleasePoint(const LabDrop& drop, const LevelController& queue, std::string& error) {
    const int length = static_cast<int>(queue.stickmen.size());
    auto valid = [&](int i) { return i >= 0 && i < length && queue.stickmen[static_cast<size_t>(i)]; };
    switch (drop.place) {
        case LabDrop::Place::At:
            return drop.at;
        case LabDrop::Place::Between:
            if (!valid(drop.first) || !valid(drop.second)) {
                error = "between " + std::to_string(drop.first) + " and " + std::to_string(drop.second) +
                        ": the queue has " + std::to_string(length) + " members";
                return std::nullopt;
            }
            return (SlotOf(queue, drop.first) + SlotOf(queue, drop.second)) * 0.5f;
        case LabDrop::Place::Head:
        case LabDrop::Place::Tail: {
            if (length == 0) {
                error = "the queue is empty";
                return std::nullopt;
            }
            const bool head = drop.place == LabDrop::Place::Head;
            const int end = head ? 0 : length - 1;
            const glm::vec3 endPoint = SlotOf(queue, end);
            glm::vec3 outward = head ? -queue.spacedPathPoints.front()->GetTransform().Forward()
                                     : queue.spacedPathPoints.back()->GetTransform().Forward();
            if (length >= 2) {
                const glm::vec3 inner = SlotOf(queue, head ? 1 : length - 2);
                if (glm::length(endPoint - inner) > 1e-4f) outward = glm::normalize(endPoint - inner);
            }
            return endPoint + outward * kBeyondEnd;
        }
    }
    return std::nullopt;
}

// Press on the stickman, drag in a few steps and let go over the point, as a finger would.
void PlayDrop(engine::Engine& engine, const LabWorld& world, Stickman& stickman, const glm::vec3& release) {
    engine::Camera& camera = *world.camera;
    engine::PointerDispatcher& events = engine.Pointers();
    const glm::vec3 grip = stickman.GetTransform().Position() + glm::vec3(0, 0.9f, 0);
    const glm::vec2 from(camera.WorldToScreen(grip));
    const glm::vec2 to(camera.WorldToScreen(release));
    constexpr int kSteps = 6;
    events.QueuePress(0, from);
    engine.Step(kFrame);
    for (int i = 1; i <= kSteps; ++i) {
        events.QueueMove(0, glm::mix(from, to, static_cast<float>(i) / kSteps));
        engine.Step(kFrame);
    }
    events.QueueRelease(0, to);
    engine.Step(kFrame);
}

json QueueColors(const LevelController& queue) {
    json colors = json::array();
    for (const auto& stickman : queue.stickmen) {
        if (stickman) colors.push_back(std::string(StickmanColorName(stickman->GetColor())));
    }
    return colors;
}

json Targets(const LevelCanvas& hud) {
    json targets = json::object();
    for (const auto& item : hud.items) {
        if (item && item->model && item->model->info) {
            targets[std::string(StickmanColorName(item->model->info->targetColor))] = item->count;
        }
    }
    return targets;
}

}  // namespace

int RunLab(const std::vector<std::string>& arguments) {
    if (arguments.size() != 1) {
        std::cerr << "usage: popline lab SCENARIO.json\n  (the format is described in docs/lab.md)\n";
        return 2;
    }
    const std::string& file = arguments[0];
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return Fail(file, {"cannot be opened for reading"});
    std::stringstream text;
    text << stream.rdbuf();
    json document;
    try {
        document = json::parse(text.str());
    } catch (const json::parse_error& error) {
        return Fail(file, {std::string("not JSON: ") + error.what()});
    }
    std::vector<std::string> faults;
    const std::optional<LabScenario> scenario = LabScenario::Parse(document, faults);
    if (!scenario) return Fail(file, faults);

    engine::EngineOptions options;
    options.quietLog = true;
    options.randomSeed = false;
    options.seed = scenario->seed.value_or(1);
    options.dataDir = std::filesystem::temp_directory_path() / "popline-lab";
    engine::Engine engine(options);

    LevelCatalog catalog = LevelCatalog::FromLevelJson(scenario->level, file + " /level", engine.Resources());
    if (!catalog.Ok() || catalog.levels.empty()) {
        std::vector<std::string> reasons;
        for (const auto& error : catalog.errors) reasons.push_back(error.ToString());
        if (reasons.empty()) reasons.push_back("/level: no level could be read");
        return Fail(file, reasons);
    }
    const LevelInfoPtr level = catalog.levels.front().info;
    if (scenario->subLevelIndex >= static_cast<int>(level->levelInfoData.size())) {
        return Fail(file, {"/subLevelIndex: the level has " + std::to_string(level->levelInfoData.size()) +
                               " sub-level(s)"});
    }
    LevelLayoutResult layoutResult = LevelLayout::Load(scenario->layout, engine.Resources());
    if (!layoutResult.layout) {
        std::vector<std::string> reasons{"/layout: \"" + scenario->layout + "\" cannot be used"};
        for (const auto& error : layoutResult.errors) reasons.push_back(error.ToString());
        return Fail(file, reasons);
    }
    LevelLayout layout = *layoutResult.layout;
    if (scenario->pathPoints) layout.path.points = *scenario->pathPoints;
    if (scenario->pathSpacing) layout.path.spacing = *scenario->pathSpacing;
    if (layout.path.points.empty()) layout.path.points.push_back(glm::vec3(0.0f));

    // ---- The scene ------------------------------------------------------------
    engine::SceneObject* managers = PuzzleScene::BuildManagers();
    auto& tutorial = *managers->GetComponent<TutorialManager>();
    tutorial.firstStickmanPlaceCompleted = scenario->firstStickmanPlaceCompleted;
    tutorial.secondStickmanPlaceCompleted = scenario->secondStickmanPlaceCompleted;
    auto& source = managers->AddComponent<LabLevelSource>();
    source.levelInfo = level;
    source.subLevelIndex = scenario->subLevelIndex;
    LabWorld world;
    world.recorder = &managers->AddComponent<LabRecorder>();
    managers->GetComponent<EventManager>()->SetPublicationObserver(
        [recorder = world.recorder](std::string_view name, const EventParam& param) {
            if (recorder) recorder->Record(name, param);
        });
    PuzzleScene::BuildInputCanvas();
    engine::SceneObject* container = engine::SceneObject::Create("LevelContainer");
    engine::SceneObject* screenObject = engine::Instantiate(LevelScreenTemplate::Make(layout), &container->GetTransform());
    world.screen = screenObject->GetComponent<LevelScreen>();
    world.camera = screenObject->GetComponentInChildren<engine::Camera>();
    world.recorder->queue = world.screen->levelController;
    SpawnPointController& spawner = *world.screen->spawnPointController;
    spawner.fixedColors.assign(scenario->spawnColors.begin(), scenario->spawnColors.end());

    // ---- Play ---------------------------------------------------------------
    bool settled = Settle(engine, world);
    json drops = json::array();
    for (const LabDrop& drop : scenario->drops) {
        json played = {{"spawn", drop.spawn}};
        Stickman* stickman = WaitingAt(spawner, drop.spawn);
        std::string error;
        const auto release = stickman ? ReleasePoint(drop, *world.screen->levelController, error) : std::nullopt;
        if (!stickman) error = "no stickman waits at spawn point " + std::to_string(drop.spawn);
        if (!release) {
            played["skipped"] = error;
        } else {
            played["color"] = std::string(StickmanColorName(stickman->GetColor()));
            played["release"] = {release->x, release->y, release->z};
            ++world.recorder->dropsPlayed;
            PlayDrop(engine, world, *stickman, *release);
            settled = Settle(engine, world) && settled;
        }
        drops.push_back(played);
    }

    // ---- Report -------------------------------------------------------------
    const LevelController& queue = *world.screen->levelController;
    const LevelCanvas& hud = *world.screen->levelCanvas;
    json warnings = json::array();
    for (const auto& entry : static_cast<engine::MemoryLog&>(engine.Log()).Entries()) {
        if (entry.level != engine::LogLevel::Info) warnings.push_back(entry.message);
    }
    const json report = {
        {"events", world.recorder->events},
        {"queue", QueueColors(queue)},
        {"movesLeft", hud.moveCount},
        {"targets", Targets(hud)},
        {"results", world.recorder->results},
        {"drops", drops},
        {"sounds", world.recorder->sounds},
        {"settled", settled},
        {"warnings", warnings},
    };
    std::cout << report.dump(2) << std::endl;
    return 0;
}
