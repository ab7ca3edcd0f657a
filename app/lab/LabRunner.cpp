#include "app/lab/LabRunner.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/WaitingStickman.h"
#include "app/lab/JsonText.h"
#include "app/lab/LabLevelSource.h"
#include "app/lab/LabRecorder.h"
#include "app/lab/LabScenario.h"
#include "engine/runtime/Engine.h"
#include "engine/core/Objects.h"
#include "engine/render/Camera.h"
#include "engine/services/MemoryLog.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PointerDispatcher.h"
#include "framework/EventManager.h"
#include "puzzle/content/ContentReader.h"
#include "puzzle/input/ControlMechanic.h"
#include "puzzle/hud/LevelCanvas.h"
#include "puzzle/content/LevelCatalog.h"
#include "puzzle/queue/LevelController.h"
#include "puzzle/LevelScreen.h"
#include "puzzle/queue/PathPoint.h"
#include "puzzle/queue/SpawnPointController.h"
#include "puzzle/queue/Stickman.h"
#include "puzzle/hud/TargetUIItem.h"
#include "puzzle/tutorial/TutorialManager.h"
#include "scenes/LevelScreenTemplate.h"
#include "scenes/PuzzleScene.h"

using nlohmann::json;
using namespace Veltrasko;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kQuietFrames = 3;           // frames without news that count as rest
constexpr double kLongestSettle = 60.0;   // seconds of game time before giving up
constexpr float kBeyondEnd = 0.6f;        // how far past the head or tail a drop lands
constexpr float kGripHeight = 0.9f;       // where a finger takes a stickman, above its feet

constexpr int kPlayFault = 1;  // the lab ran, but a drop could not be played as written or the report was lost
constexpr int kNotUsable = 2;  // the command line, the scenario or the content cannot be used

constexpr const char* kUsage =
    "usage: popline lab [--content-dir DIR] SCENARIO.json\n"
    "  plays the scenario's drops headless and prints what happened (the format is in docs/lab.md)\n"
    "  --content-dir DIR    read levels and layouts from DIR instead of the repository's content/\n";

int Fail(const std::string& file, const std::vector<std::string>& reasons) {
    std::cerr << "popline lab: " << file << " is not a usable scenario:\n";
    for (const auto& reason : reasons) std::cerr << "  " << reason << "\n";
    return kNotUsable;
}

// The scenario's text, or why it cannot be read (in `error`).
std::optional<std::string> ReadScenarioText(const std::string& file, std::string& error) {
    std::error_code code;
    const auto type = std::filesystem::status(file, code).type();
    if (type == std::filesystem::file_type::not_found) {
        error = "no such file";
        return std::nullopt;
    }
    if (type == std::filesystem::file_type::directory) {
        error = "a folder, not a file";
        return std::nullopt;
    }
    errno = 0;
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        error = std::string("cannot be opened for reading") + (errno ? std::string(" (") + std::strerror(errno) + ")" : "");
        return std::nullopt;
    }
    std::stringstream text;
    text << stream.rdbuf();
    if (stream.bad()) {
        error = "cannot be read";
        return std::nullopt;
    }
    return text.str();
}

// A parser exception's message without the library's prefix ("[json.exception.parse_error.101] ").
std::string ParserMessage(const std::exception& error) {
    std::string message = error.what();
    if (!message.empty() && message.front() == '[') {
        if (const size_t end = message.find("] "); end != std::string::npos) message.erase(0, end + 2);
    }
    return message;
}

// The scene the lab plays in, and the parts it looks at.
struct LabWorld {
    engine::Handle<LabRecorder> recorder;
    engine::Handle<LevelScreen> screen;
    engine::Handle<engine::Camera> camera;
    engine::Handle<ControlMechanic> mechanic;  // holds what a press picked up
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

// The slot of a queue member that is there (the caller checks), or where it stands without one.
glm::vec3 SlotOf(const LevelController& queue, int index) {
    const Stickman* member = queue.Stickmen()[static_cast<size_t>(index)].Get();
    const PathPoint* slot = member->GetPathPoint();
    return slot ? slot->GetTransform().Position() : member->GetTransform().Position();
}

// Where a drop is let go, in the world; an error when the queue cannot place it.
std::optional<glm::vec3> ReleasePoint(const LabDrop& drop, const LevelController& queue, std::string& error) {
    const int length = static_cast<int>(queue.Stickmen().size());
    auto valid = [&](int i) { return i >= 0 && i < length && queue.Stickmen()[static_cast<size_t>(i)]; };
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
            const bool head = drop.place == LabDrop::Place::Head;
            const std::string end = head ? "head" : "tail";
            if (length == 0) {
                error = "the queue is empty";
                return std::nullopt;
            }
            // Which way is out of the queue is read off the end slot when no neighbour tells.
            const auto& slots = queue.Slots();
            const PathPoint* endSlot = slots.empty() ? nullptr : (head ? slots.front() : slots.back()).Get();
            const int member = head ? 0 : length - 1;
            if (!endSlot) {
                error = "the path has no slots, so there is no " + end + " to drop beside";
                return std::nullopt;
            }
            if (!valid(member)) {
                error = "the stickman at the " + end + " is gone";
                return std::nullopt;
            }
            const glm::vec3 endPoint = SlotOf(queue, member);
            glm::vec3 outward = head ? -endSlot->GetTransform().Forward() : endSlot->GetTransform().Forward();
            const int inner = head ? 1 : length - 2;
            if (length >= 2 && valid(inner)) {
                const glm::vec3 innerPoint = SlotOf(queue, inner);
                if (glm::length(endPoint - innerPoint) > 1e-4f) outward = glm::normalize(endPoint - innerPoint);
            }
            return endPoint + outward * kBeyondEnd;
        }
    }
    return std::nullopt;
}

// Presses on the stickman, drags in a few steps and lets go over the point, as a finger would.
// Returns what the press picked up (null: nothing).
Stickman* PlayDrop(engine::Engine& engine, const LabWorld& world, Stickman& stickman, const glm::vec3& release) {
    engine::Camera& camera = *world.camera;
    engine::PointerDispatcher& events = engine.Pointers();
    const glm::vec3 grip = stickman.GetTransform().Position() + glm::vec3(0, kGripHeight, 0);
    const glm::vec2 from(camera.WorldToScreen(grip));
    const glm::vec2 to(camera.WorldToScreen(release));
    constexpr int kSteps = 6;
    events.QueuePress(0, from);
    engine.Step(kFrame);
    Stickman* picked = world.mechanic ? world.mechanic->selectedStickman.Get() : nullptr;
    for (int i = 1; i <= kSteps; ++i) {
        events.QueueMove(0, glm::mix(from, to, static_cast<float>(i) / kSteps));
        engine.Step(kFrame);
    }
    events.QueueRelease(0, to);
    engine.Step(kFrame);
    return picked;
}

json QueueColors(const LevelController& queue) {
    json colors = json::array();
    for (const auto& stickman : queue.Stickmen()) {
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

// Reads, checks and plays one scenario; returns the exit code.
int PlayScenario(const std::string& file, const std::string& contentDir) {
    std::string readError;
    const std::optional<std::string> text = ReadScenarioText(file, readError);
    if (!text) return Fail(file, {readError});
    if (const auto fault = JsonTextFault(*text, LabScenario::kMaxNesting)) return Fail(file, {"not usable JSON: " + *fault});
    json document;
    try {
        document = json::parse(*text);
    } catch (const json::parse_error& error) {
        return Fail(file, {"not JSON: " + ParserMessage(error)});
    } catch (const json::exception& error) {
        return Fail(file, {"not usable JSON: " + ParserMessage(error)});
    }
    std::vector<std::string> faults;
    const std::optional<LabScenario> scenario = LabScenario::Parse(document, faults);
    if (!scenario) return Fail(file, faults);

    engine::EngineOptions options;
    options.quietLog = true;
    options.randomSeed = false;
    options.seed = scenario->seed.value_or(1);
    options.dataDir = std::filesystem::temp_directory_path() / "popline-lab";
    options.contentDir = contentDir;
    engine::Engine engine(options);
    const std::string contentFolder = engine.ContentFolder().string();

    // The lab plays what the game would, so it refuses the content the game refuses.
    const LevelCatalog content = LevelCatalog::Load(engine.Resources());
    if (!content.Ok()) {
        std::cerr << "popline lab: the content in " << contentFolder << " has " << content.errors.size()
                  << (content.errors.size() == 1 ? " fault" : " faults") << "; the lab does not start:\n";
        for (const auto& error : content.errors) std::cerr << "  " << error.ToString() << "\n";
        return kNotUsable;
    }
    LevelInfoPtr level;
    std::string layoutName = scenario->layout.value_or(LevelCatalog::kDefaultLayout);
    if (!scenario->levelName.empty()) {
        const LevelDefinition* named = content.FindLevel(scenario->levelName);
        if (!named) {
            return Fail(file, {"/level: there is no level " + ContentReader::Quoted(scenario->levelName) + " in " +
                               contentFolder});
        }
        level = named->info;
        const auto sub = static_cast<size_t>(scenario->subLevelIndex);
        if (!scenario->layout && sub < named->layouts.size()) layoutName = named->layouts[sub];
    } else {
        const LevelCatalog catalog = LevelCatalog::FromLevelJson(scenario->level, file + " /level", engine.Resources());
        if (!catalog.Ok() || catalog.levels.empty()) {
            std::vector<std::string> reasons;
            for (const auto& error : catalog.errors) reasons.push_back(error.ToString());
            if (reasons.empty()) reasons.push_back("/level: no level could be read");
            return Fail(file, reasons);
        }
        level = catalog.levels.front().info;
    }
    if (scenario->subLevelIndex >= static_cast<int>(level->levelInfoData.size())) {
        return Fail(file, {"/subLevelIndex: the level has " + std::to_string(level->levelInfoData.size()) +
                               " sub-level(s)"});
    }
    LevelLayoutResult layoutResult = LevelLayout::Load(layoutName, engine.Resources());
    if (!layoutResult.layout) {
        std::vector<std::string> reasons{"/layout: " + ContentReader::Quoted(layoutName) + " cannot be used"};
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
    world.mechanic = screenObject->GetComponentInChildren<ControlMechanic>();
    world.recorder->queue = world.screen->levelController;
    SpawnPointController& spawner = *world.screen->spawnPointController;
    spawner.fixedColors.assign(scenario->spawnColors.begin(), scenario->spawnColors.end());

    // ---- Play ---------------------------------------------------------------
    bool settled = Settle(engine, world);
    json drops = json::array();
    // Drops that could not be played as written: what follows them is another game than planned.
    std::vector<std::string> playFaults;
    for (size_t i = 0; i < scenario->drops.size(); ++i) {
        const LabDrop& drop = scenario->drops[i];
        const std::string path = "/drops/" + std::to_string(i);
        json played = {{"spawn", drop.spawn}};
        Stickman* stickman = WaitingStickman(*world.screen, static_cast<size_t>(drop.spawn));
        std::string error;
        const auto release = stickman ? ReleasePoint(drop, *world.screen->levelController, error) : std::nullopt;
        if (!stickman) error = "no stickman waits at spawn point " + std::to_string(drop.spawn);
        if (!release) {
            played["skipped"] = error;
            playFaults.push_back(path + ": skipped: " + error);
            drops.push_back(played);
            continue;
        }
        const std::string color(StickmanColorName(stickman->GetColor()));
        played["color"] = color;
        played["release"] = {release->x, release->y, release->z};
        const Stickman* picked = PlayDrop(engine, world, *stickman, *release);
        if (picked == stickman) {
            ++world.recorder->dropsPlayed;
        } else {
            const std::string what = picked ? "another stickman" : "nothing";
            played["fault"] = "the press picked up " + what;
            playFaults.push_back(path + ": the press on the " + color + " stickman waiting at spawn point " +
                                 std::to_string(drop.spawn) + " picked up " + what);
            if (picked) ++world.recorder->dropsPlayed;
        }
        settled = Settle(engine, world) && settled;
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
        {"faults", playFaults},
    };
    // A report nobody receives is no result: a full disk or a closed pipe is a failure of the run.
    const std::string out = report.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    errno = 0;
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
        const int error = errno;
        std::cerr << "popline lab: " << file << ": the report cannot be written to standard output"
                  << (error != 0 ? std::string(" (") + std::strerror(error) + ")" : std::string()) << "\n";
        return kPlayFault;
    }
    for (const auto& fault : playFaults) std::cerr << "popline lab: " << file << ": " << fault << "\n";
    return playFaults.empty() ? 0 : kPlayFault;
}

}  // namespace

int RunLab(const std::vector<std::string>& arguments) {
    std::string contentDir, file;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            std::cout << kUsage << std::flush;
            return std::cout ? 0 : kPlayFault;
        }
        if (argument == "--content-dir") {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                std::cerr << "popline lab: --content-dir needs a folder\n" << kUsage;
                return kNotUsable;
            }
            contentDir = arguments[++i];
        } else if (argument.size() > 1 && argument.front() == '-') {
            std::cerr << "popline lab: unknown option '" << argument << "'\n" << kUsage;
            return kNotUsable;
        } else if (!file.empty()) {
            std::cerr << "popline lab: one scenario at a time\n" << kUsage;
            return kNotUsable;
        } else {
            file = argument;
        }
    }
    if (file.empty()) {
        std::cerr << kUsage;
        return kNotUsable;
    }
    try {
        return PlayScenario(file, contentDir);
    } catch (const json::exception& error) {
        // Whatever a content file does to a loader, the lab says so rather than aborting.
        std::cerr << "popline lab: " << file << ": the content cannot be read: " << ParserMessage(error) << "\n";
        return kNotUsable;
    } catch (const std::exception& error) {
        std::cerr << "popline lab: " << file << ": the lab stopped: " << error.what() << "\n";
        return kPlayFault;
    }
}
