#pragma once

// A small level scene built in code for the puzzle tests: an event bus, the colour and target
// catalogues (a stickman template per colour), a sound recorder, and a layout with a straight
// SplinePath path, a LevelController with its containers and slot template. Helpers drop a
// stickman by publishing INSERT_STICKMAN directly, run frames until the queue is at rest and read
// the queue's colours.

#include <any>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/AnimationController.h"
#include "engine/core/LayerRegistry.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/math/SplinePath.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "framework/EventManager.h"
#include "framework/EventParam.h"
#include "framework/GameConstants.h"
#include "framework/ISoundPlayer.h"
#include "puzzle/LevelSnapshot.h"
#include "puzzle/PuzzleEvents.h"
#include "puzzle/content/LevelInfo.h"
#include "puzzle/content/StickmanManager.h"
#include "puzzle/content/StickmanModel.h"
#include "puzzle/content/TargetGroups.h"
#include "puzzle/content/TargetObjectManager.h"
#include "puzzle/queue/LevelController.h"
#include "puzzle/queue/PathPoint.h"
#include "puzzle/queue/SpawnPoint.h"
#include "puzzle/queue/Stickman.h"

namespace puzzle_test {

using Veltrasko::StickmanColor;

// ---- Recorders -------------------------------------------------------------------

// Keeps every publication of the events it was told to hear, in order.
class EventRecorder : public engine::Component {
public:
    struct Record {
        std::string name;
        Veltrasko::EventParam param;

        // The slots the puzzle's events fill, read back as the puzzle's types.
        Veltrasko::Stickman* Stickman() const { return dynamic_cast<Veltrasko::Stickman*>(param.paramComponent.Get()); }
        std::vector<Veltrasko::Stickman*> Stickmen() const {
            std::vector<Veltrasko::Stickman*> result;
            if (param.componentList) {
                for (const auto& each : *param.componentList) {
                    result.push_back(dynamic_cast<Veltrasko::Stickman*>(each.Get()));
                }
            }
            return result;
        }
        std::shared_ptr<Veltrasko::TargetGroups> Groups() const {
            const auto* groups = std::any_cast<std::shared_ptr<Veltrasko::TargetGroups>>(&param.paramPayload);
            return groups ? *groups : nullptr;
        }
        StickmanColor Color() const { return static_cast<StickmanColor>(param.paramColor); }
    };
    std::vector<Record> records;

    // Starts hearing the names (call once, while the object is active); disabling stops it.
    void Listen(std::initializer_list<std::string_view> eventNames) {
        for (std::string_view eventName : eventNames) {
            listening.Add(Veltrasko::EventManager::Listen(
                eventName,
                Veltrasko::Listener(this, [this, name = std::string(eventName)](const Veltrasko::EventParam& param) {
                    records.push_back({name, param});
                })));
        }
    }
    void OnDisable() override { listening.DisconnectAll(); }
    // The names heard, in order.
    std::vector<std::string> Names() const {
        std::vector<std::string> result;
        for (const Record& record : records) result.push_back(record.name);
        return result;
    }
    int Count(std::string_view eventName) const {
        int count = 0;
        for (const Record& record : records) count += record.name == eventName ? 1 : 0;
        return count;
    }
    std::vector<const Record*> Of(std::string_view eventName) const {
        std::vector<const Record*> result;
        for (const Record& record : records) {
            if (record.name == eventName) result.push_back(&record);
        }
        return result;
    }
    void Clear() { records.clear(); }

private:
    engine::Connections listening;
};

// The scene's sound player: keeps the ids asked for.
class SoundRecorder : public engine::Component, public Veltrasko::ISoundPlayer {
public:
    std::vector<std::string> played;
    void Play(const std::string& id) override { played.push_back(id); }
    int Count(std::string_view id) const {
        int count = 0;
        for (const std::string& each : played) count += each == id ? 1 : 0;
        return count;
    }
};

// ---- The scene -------------------------------------------------------------------

struct SceneOptions {
    // The spline's control points, local to the layout (the layout stands at the origin).
    std::vector<glm::vec3> splinePoints{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f}};
    float spacing = 1.0f;
    bool createPath = true;    // LevelController::CreatePath in the constructor
    bool defineLayers = true;  // names layers "Stickman" (8) and "DefaultStickman" (9)
};

class PuzzleTestScene {
public:
    static constexpr int kStickmanLayer = 8;
    static constexpr int kQueueLayer = 9;

    explicit PuzzleTestScene(engine::Engine& engine, SceneOptions options = {}) : engine(engine) {
        if (options.defineLayers) {
            engine.Layers().Define(kStickmanLayer, "Stickman");
            engine.Layers().Define(kQueueLayer, "DefaultStickman");
        }
        events = &engine::SceneObject::Create("EventManager")->AddComponent<Veltrasko::EventManager>();
        sounds = &engine::SceneObject::Create("Sounds")->AddComponent<SoundRecorder>();
        recorder = &engine::SceneObject::Create("Recorder")->AddComponent<EventRecorder>();

        stickmanManager = &engine::SceneObject::Create("StickmanManager")->AddComponent<Veltrasko::StickmanManager>();
        targetObjectManager =
            &engine::SceneObject::Create("TargetObjectManager")->AddComponent<Veltrasko::TargetObjectManager>();
        for (int c = 0; c <= static_cast<int>(StickmanColor::White); ++c) {
            const auto color = static_cast<StickmanColor>(c);
            auto info = std::make_shared<Veltrasko::StickmanSO>();
            info->stickmanColor = color;
            info->stickmanTemplate = StickmanTemplate(color);
            auto model = std::make_shared<Veltrasko::StickmanModel>();
            model->info = info;
            stickmanManager->stickmanModels.push_back(model);
            auto targetInfo = std::make_shared<Veltrasko::TargetObjSO>();
            targetInfo->targetColor = color;
            targetInfo->Icon = "icon_" + std::string(Veltrasko::StickmanColorName(color));
            auto targetModel = std::make_shared<Veltrasko::TargetObjModel>();
            targetModel->info = targetInfo;
            targetObjectManager->targetObjModels.push_back(targetModel);
        }

        layout = engine::SceneObject::Create("Layout");
        engine::SceneObject* path = engine::SceneObject::Create("Path", &layout->GetTransform());
        spline = &path->AddComponent<engine::SplinePath>();
        spline->SetPoints(options.splinePoints);
        pathPointContainer = &engine::SceneObject::Create("PathPoints", &layout->GetTransform())->GetTransform();
        stickmenContainer = &engine::SceneObject::Create("Stickmen", &layout->GetTransform())->GetTransform();
        spawnContainer = &engine::SceneObject::Create("SpawnPoints", &layout->GetTransform())->GetTransform();

        level = &layout->AddComponent<Veltrasko::LevelController>();
        level->splineComputer = spline;
        level->pathPointContainer = pathPointContainer;
        level->stickmenContainer = stickmenContainer;
        level->spacing = options.spacing;
        level->pathPointTemplate =
            engine::Template("PathPoint", [](engine::SceneObject& root) { root.AddComponent<Veltrasko::PathPoint>(); });
        if (options.createPath) level->CreatePath();
    }

    // A stickman template as the colour catalogue holds it: an AnimationController, a sphere collider of
    // radius 0.4, one mesh, an inactive accessory child and a wired Stickman.
    static engine::Template StickmanTemplate(StickmanColor color) {
        const std::string name = "Stickman_" + std::string(Veltrasko::StickmanColorName(color));
        return engine::Template(name, [name](engine::SceneObject& root) {
            root.name = name;
            auto& animator = root.AddComponent<engine::AnimationController>();
            root.AddComponent<engine::SphereCollider>(glm::vec3(0.0f), 0.4f);
            auto& mesh = root.AddComponent<engine::MeshRenderer>();
            mesh.part = "body";
            engine::SceneObject* hat = engine::SceneObject::Create("Hat", &root.GetTransform());
            hat->SetActive(false);
            auto& stickman = root.AddComponent<Veltrasko::Stickman>();
            stickman.animator = &animator;
            stickman.meshes.emplace_back(&mesh);
            stickman.accessory.emplace_back(hat);
        });
    }

    // ---- Building ----------------------------------------------------------------
    // The level definition of one sub-level, its targets grouped by colour name.
    static Veltrasko::LevelInfo MakeLevel(std::vector<StickmanColor> queue, std::vector<StickmanColor> targets = {},
                                          int moveCount = 10) {
        Veltrasko::LevelInfo info;
        info.name = "test_level";
        info.moveCount = moveCount;
        Veltrasko::LevelInfoData data;
        data.stickmanData.stickmanColors = std::move(queue);
        data.stickmanData.targetColors = std::move(targets);
        info.levelInfoData.push_back(std::move(data));
        return info;
    }
    static std::shared_ptr<Veltrasko::TargetGroups> GroupsOf(const std::vector<StickmanColor>& targets) {
        auto groups = std::make_shared<Veltrasko::TargetGroups>();
        for (StickmanColor color : targets) groups->Add(Veltrasko::StickmanColorName(color), color);
        return groups;
    }
    // What the level screen does once the path exists: creates the queue, hands over the target
    // groups and asks for the first placement (SORT_PATH_STICKMEN, then CHECK_TUTORIAL).
    void BuildQueue(std::vector<StickmanColor> queue, std::vector<StickmanColor> targets = {}) {
        levelInfo = MakeLevel(std::move(queue), targets);
        auto groups = GroupsOf(targets);
        level->CreateStickmen(levelInfo, 0, *groups);
        Veltrasko::PublishCreateTargetColorGroup(groups);
        Veltrasko::PublishSortPathStickmen();
    }
    // The same, then frames until the queue stands still.
    void BuildQueueAtRest(std::vector<StickmanColor> queue, std::vector<StickmanColor> targets = {}) {
        BuildQueue(std::move(queue), std::move(targets));
        RunUntilAtRest();
    }

    Veltrasko::SpawnPoint* AddSpawnPoint(glm::vec3 position) {
        engine::SceneObject* object = engine::SceneObject::Create("SpawnPoint", spawnContainer);
        object->GetTransform().SetPosition(position);
        return &object->AddComponent<Veltrasko::SpawnPoint>();
    }
    // A waiting stickman at a spawn point (a new one beside the path unless given), as the spawn
    // points create it: never a target, no slot, the spawn point taken.
    Veltrasko::Stickman* SpawnWaiting(StickmanColor color, Veltrasko::SpawnPoint* spawnPoint = nullptr) {
        if (!spawnPoint) spawnPoint = AddSpawnPoint({4.0f, 0.0f, 2.0f * static_cast<float>(spawnCount++)});
        auto model = stickmanManager->FoundStickmanModel(color);
        auto* stickman =
            engine::Instantiate<Veltrasko::Stickman>(model->info->stickmanTemplate, &spawnPoint->GetTransform());
        stickman->SetItem(model, false, nullptr);
        stickman->SetSpawnPoint(spawnPoint);
        spawnPoint->SetAvailable(false);
        if (engine.Layers().IndexOf("Stickman") >= 0) stickman->GetSceneObject().layer = kStickmanLayer;
        return stickman;
    }

    // ---- Playing -----------------------------------------------------------------
    // Publishes INSERT_STICKMAN as the input does on a release beside the neighbours.
    void Drop(Veltrasko::Stickman* dropped, std::vector<Veltrasko::Stickman*> neighbours) {
        Veltrasko::PublishInsertStickman(dropped, neighbours);
    }
    // A new waiting stickman of that colour dropped between the queue members at those indices
    // (one index: beside that one only).
    Veltrasko::Stickman* DropNew(StickmanColor color, std::vector<int> neighbourIndices) {
        Veltrasko::Stickman* dropped = SpawnWaiting(color);
        std::vector<Veltrasko::Stickman*> neighbours;
        for (int index : neighbourIndices) neighbours.push_back(At(index));
        Drop(dropped, neighbours);
        return dropped;
    }
    // Frames of 1/60 s until nothing in the queue moves and nothing is pending for a few frames
    // in a row; false when that did not happen within maxFrames.
    bool RunUntilAtRest(int maxFrames = 1200) {
        int still = 0;
        for (int frame = 0; frame < maxFrames; ++frame) {
            engine.Step(1.0 / 60.0);
            const bool atRest = !Veltrasko::LevelSnapshot::Busy(*level);
            still = atRest ? still + 1 : 0;
            if (still >= 3) return true;
        }
        return false;
    }

    // ---- Reading -----------------------------------------------------------------
    // The queue as it stands now (no spawn points, HUD or camera: those are the tests' own).
    Veltrasko::LevelSnapshot Snapshot() const { return Veltrasko::LevelSnapshot::Take({level}); }
    Veltrasko::Stickman* At(int index) const { return Snapshot().At(index); }
    std::vector<StickmanColor> QueueColors() const { return Snapshot().QueueColors(); }
    // The same as colour names, for readable failures.
    std::vector<std::string> QueueColorNames() const { return Snapshot().QueueColorNames(); }
    static std::vector<std::string> Names(const std::vector<StickmanColor>& colors) {
        std::vector<std::string> names;
        for (StickmanColor color : colors) names.emplace_back(Veltrasko::StickmanColorName(color));
        return names;
    }
    Veltrasko::PathPoint* Slot(int index) const { return Snapshot().slots.at(static_cast<size_t>(index)).pathPoint; }

    engine::Engine& engine;
    Veltrasko::EventManager* events = nullptr;
    SoundRecorder* sounds = nullptr;
    EventRecorder* recorder = nullptr;
    Veltrasko::StickmanManager* stickmanManager = nullptr;
    Veltrasko::TargetObjectManager* targetObjectManager = nullptr;
    engine::SceneObject* layout = nullptr;
    engine::SplinePath* spline = nullptr;
    engine::Transform* pathPointContainer = nullptr;
    engine::Transform* stickmenContainer = nullptr;
    engine::Transform* spawnContainer = nullptr;
    Veltrasko::LevelController* level = nullptr;
    Veltrasko::LevelInfo levelInfo;

private:
    int spawnCount = 0;
};

}  // namespace puzzle_test
