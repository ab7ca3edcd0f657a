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

#include "app/lab/JsonText.h"
#include "app/lab/LabLevelSource.h"
#include "app/lab/LabRecorder.h"
#include "app/lab/LabScenario.h"
#include "engine/core/Objects.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/services/MemoryLog.h"
#include "engine/services/RecordingAudio.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PointerDispatcher.h"
#include "framework/EventManager.h"
#include "puzzle/LevelScreen.h"
#include "puzzle/LevelSnapshot.h"
#include "puzzle/content/ContentReader.h"
#include "puzzle/content/LevelCatalog.h"
#include "puzzle/input/ControlMechanic.h"
#include "puzzle/queue/LevelController.h"
#include "puzzle/queue/SpawnPointController.h"
#include "puzzle/queue/Stickman.h"
#include "puzzle/tutorial/TutorialManager.h"
#include "scenes/LevelScreenTemplate.h"
#include "scenes/PuzzleScene.h"

using nlohmann::json;
using namespace Veltrasko;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kQuietFrames = 3;          // frames without news that count as rest
constexpr double kLongestSettle = 60.0;  // seconds of game time before giving up
constexpr float kBeyondEnd = 0.6f;       // how far past the head or tail a drop lands

constexpr int kPlayFault = 1;  // the lab ran, but a drop could not be played as written or the report was lost
constexpr int kNotUsable = 2;  // the command line, the scenario or the content cannot be used

constexpr const char* kUsage =
    "usage: popline lab [--content-dir DIR] SCENARIO.json\n"
    "  plays the scenario's drops headless and prints what happened (the format is in docs/lab.md)\n"
    "  --content-dir DIR    read levels and layouts from DIR instead of the repository's content/\n";

// Returns the exit code, so a caller can report and leave in one statement.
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
        error =
            std::string("cannot be opened for reading") + (errno ? std::string(" (") + std::strerror(errno) + ")" : "");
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

// The scenario file read and checked; null when it cannot be used (the reasons are on standard error).
std::optional<LabScenario> ReadScenario(const std::string& file) {
    std::string readError;
    const std::optional<std::string> text = ReadScenarioText(file, readError);
    if (!text) {
        Fail(file, {readError});
        return std::nullopt;
    }
    if (const auto fault = JsonTextFault(*text, LabScenario::kMaxNesting)) {
        Fail(file, {"not usable JSON: " + *fault});
        return std::nullopt;
    }
    json document;
    try {
        document = json::parse(*text);
    } catch (const json::parse_error& error) {
        Fail(file, {"not JSON: " + ParserMessage(error)});
        return std::nullopt;
    } catch (const json::exception& error) {
        Fail(file, {"not usable JSON: " + ParserMessage(error)});
        return std::nullopt;
    }
    std::vector<std::string> faults;
    std::optional<LabScenario> scenario = LabScenario::Parse(document, faults);
    if (!scenario) Fail(file, faults);
    return scenario;
}

// A headless engine seeded from the scenario, reading the given content.
engine::EngineOptions LabEngineOptions(const LabScenario& scenario, const std::string& contentDir) {
    engine::EngineOptions options;
    options.quietLog = true;
    options.randomSeed = false;
    options.seed = scenario.seed.value_or(1);
    options.dataDir = std::filesystem::temp_directory_path() / "popline-lab";
    options.contentDir = contentDir;
    return options;
}

// The lab plays what the game would, so it refuses the content the game refuses. False (with
// every fault on standard error) when the content has any.
bool ContentUsable(engine::Engine& engine, LevelCatalog& content) {
    content = LevelCatalog::Load(engine.Resources());
    if (content.Ok()) return true;
    std::cerr << "popline lab: the content in " << engine.ContentFolder().string() << " has " << content.errors.size()
              << (content.errors.size() == 1 ? " fault" : " faults") << "; the lab does not start:\n";
    for (const auto& error : content.errors) std::cerr << "  " << error.ToString() << "\n";
    return false;
}

// What the scenario plays: the level's definition and the layout of the sub-level.
struct LabLevel {
    LevelInfoPtr info;
    LevelLayout layout;
};

// The scenario's level, named in the content or given as a document, and the layout its
// sub-level is played in when the scenario names none; null when it cannot be used.
LevelInfoPtr ChooseLevelInfo(const std::string& file, const LabScenario& scenario, const LevelCatalog& content,
                             engine::Engine& engine, std::string& layoutName) {
    if (!scenario.levelName.empty()) {
        const LevelDefinition* named = content.FindLevel(scenario.levelName);
        if (!named) {
            Fail(file, {"/level: there is no level " + ContentReader::Quoted(scenario.levelName) + " in " +
                        engine.ContentFolder().string()});
            return nullptr;
        }
        const auto sub = static_cast<size_t>(scenario.subLevelIndex);
        if (!scenario.layout && sub < named->layouts.size()) layoutName = named->layouts[sub];
        return named->info;
    }
    const LevelCatalog catalog = LevelCatalog::FromLevelJson(scenario.level, file + " /level", engine.Resources());
    if (!catalog.Ok() || catalog.levels.empty()) {
        std::vector<std::string> reasons;
        for (const auto& error : catalog.errors) reasons.push_back(error.ToString());
        if (reasons.empty()) reasons.push_back("/level: no level could be read");
        Fail(file, reasons);
        return nullptr;
    }
    return catalog.levels.front().info;
}

// The named layout with the scenario's path in place of its own; null when it cannot be used.
std::optional<LevelLayout> ChooseLayout(const std::string& file, const LabScenario& scenario,
                                        const std::string& layoutName, engine::Engine& engine) {
    LevelLayoutResult loaded = LevelLayout::Load(layoutName, engine.Resources());
    if (!loaded.layout) {
        std::vector<std::string> reasons{"/layout: " + ContentReader::Quoted(layoutName) + " cannot be used"};
        for (const auto& error : loaded.errors) reasons.push_back(error.ToString());
        Fail(file, reasons);
        return std::nullopt;
    }
    LevelLayout layout = *loaded.layout;
    if (scenario.pathPoints) layout.path.points = *scenario.pathPoints;
    if (scenario.pathSpacing) layout.path.spacing = *scenario.pathSpacing;
    if (layout.path.points.empty()) layout.path.points.push_back(glm::vec3(0.0f));
    return layout;
}

// The level and layout the scenario plays; null when either cannot be used.
std::optional<LabLevel> ChooseLevel(const std::string& file, const LabScenario& scenario, const LevelCatalog& content,
                                    engine::Engine& engine) {
    std::string layoutName = scenario.layout.value_or(LevelCatalog::kDefaultLayout);
    LevelInfoPtr info = ChooseLevelInfo(file, scenario, content, engine, layoutName);
    if (!info) return std::nullopt;
    if (scenario.subLevelIndex >= static_cast<int>(info->levelInfoData.size())) {
        Fail(file, {"/subLevelIndex: the level has " + std::to_string(info->levelInfoData.size()) + " sub-level(s)"});
        return std::nullopt;
    }
    std::optional<LevelLayout> layout = ChooseLayout(file, scenario, layoutName, engine);
    if (!layout) return std::nullopt;
    return LabLevel{std::move(info), std::move(*layout)};
}

// The scene the lab plays in, and the parts it looks at.
struct LabWorld {
    engine::Handle<LabRecorder> recorder;
    engine::Handle<LevelScreen> screen;
    engine::Handle<engine::Camera> camera;
    engine::Handle<ControlMechanic> mechanic;  // holds what a press picked up

    LevelSnapshot Snapshot() const { return LevelSnapshot::Take(*screen, camera.Get()); }
};

// The managers with the scenario's tutorial flags and level, a recorder on the bus, the input
// canvas and the layout's level screen, spawning the scenario's colours first.
LabWorld BuildWorld(const LabScenario& scenario, const LabLevel& level) {
    engine::SceneObject* managers = PuzzleScene::BuildManagers();
    auto& tutorial = *managers->GetComponent<TutorialManager>();
    tutorial.firstStickmanPlaceCompleted = scenario.firstStickmanPlaceCompleted;
    tutorial.secondStickmanPlaceCompleted = scenario.secondStickmanPlaceCompleted;
    auto& source = managers->AddComponent<LabLevelSource>();
    source.levelInfo = level.info;
    source.subLevelIndex = scenario.subLevelIndex;
    LabWorld world;
    world.recorder = &managers->AddComponent<LabRecorder>();
    managers->GetComponent<EventManager>()->SetPublicationObserver(
        [recorder = world.recorder](std::string_view name, const EventParam& param) {
            if (recorder) recorder->Record(name, param);
        });
    PuzzleScene::BuildInputCanvas();
    engine::SceneObject* container = engine::SceneObject::Create("LevelContainer");
    engine::SceneObject* screenObject =
        engine::Instantiate(LevelScreenTemplate::Make(level.layout), &container->GetTransform());
    world.screen = screenObject->GetComponent<LevelScreen>();
    world.camera = screenObject->GetComponentInChildren<engine::Camera>();
    world.mechanic = screenObject->GetComponentInChildren<ControlMechanic>();
    world.recorder->queue = world.screen->levelController;
    SpawnPointController& spawner = *world.screen->spawnPointController;
    spawner.fixedColors.assign(scenario.spawnColors.begin(), scenario.spawnColors.end());
    return world;
}

bool Busy(const LabWorld& world) {
    const LevelController* queue = world.screen ? world.screen->levelController.Get() : nullptr;
    if (queue && LevelSnapshot::Busy(*queue)) return true;
    for (Stickman* stickman : engine::FindAll<Stickman>()) {
        if (engine::Tweens::IsTweening(&stickman->GetTransform())) return true;
    }
    return false;
}

// Steps frames until nothing moves, nothing is pending and the bus has been
// quiet for a few frames. False when the level never came to rest.
bool Settle(engine::Engine& engine, const LabWorld& world) {
    int quiet = 0;
    // The limit is measured on the engine's clock, not the wall clock, so a slow machine doesn't
    // give up earlier than a fast one.
    const double deadline = engine.GetTime().time + kLongestSettle;
    while (engine.GetTime().time < deadline) {
        engine.Step(kFrame);
        // The recorder stamps a publication with the frame count, so equality means that something
        // was published during the step just taken.
        const bool newsThisFrame = world.recorder->lastPublicationFrame == engine.GetTime().frameCount;
        // One busy or noisy frame starts the count again. Two quiet frames, a publication and
        // three quiet frames therefore take six steps, and even a level at rest from the start
        // takes three.
        quiet = (Busy(world) || newsThisFrame) ? 0 : quiet + 1;
        if (quiet >= kQuietFrames) return true;
    }
    return false;
}

// Where a drop is let go, in the world; an error when the queue cannot place it.
std::optional<glm::vec3> ReleasePoint(const LabDrop& drop, const LevelSnapshot& level, std::string& error) {
    const int length = static_cast<int>(level.queue.size());
    auto valid = [&](int i) { return level.At(i) != nullptr; };
    auto slotOf = [&](int i) { return level.queue[static_cast<size_t>(i)].slot.world; };
    switch (drop.place) {
        case LabDrop::Place::At: return drop.at;
        case LabDrop::Place::Between:
            if (!valid(drop.first) || !valid(drop.second)) {
                error = "between " + std::to_string(drop.first) + " and " + std::to_string(drop.second) +
                        ": the queue has " + std::to_string(length) + " members";
                return std::nullopt;
            }
            return (slotOf(drop.first) + slotOf(drop.second)) * 0.5f;
        case LabDrop::Place::Head:
        case LabDrop::Place::Tail: {
            const bool head = drop.place == LabDrop::Place::Head;
            const std::string end = head ? "head" : "tail";
            if (length == 0) {
                error = "the queue is empty";
                return std::nullopt;
            }
            // Which way is out of the queue is read off the end slot when no neighbour tells.
            const auto& slots = level.slots;
            const LevelSnapshot::Slot* endSlot = slots.empty() ? nullptr : &(head ? slots.front() : slots.back());
            const int member = head ? 0 : length - 1;
            if (!endSlot || !endSlot->pathPoint) {
                error = "the path has no slots, so there is no " + end + " to drop beside";
                return std::nullopt;
            }
            if (!valid(member)) {
                error = "the stickman at the " + end + " is gone";
                return std::nullopt;
            }
            const glm::vec3 endPoint = slotOf(member);
            glm::vec3 outward = head ? -endSlot->forward : endSlot->forward;
            const int inner = head ? 1 : length - 2;
            if (length >= 2 && valid(inner)) {
                const glm::vec3 innerPoint = slotOf(inner);
                if (glm::length(endPoint - innerPoint) > 1e-4f) outward = glm::normalize(endPoint - innerPoint);
            }
            return endPoint + outward * kBeyondEnd;
        }
    }
    return std::nullopt;
}

// Presses where the waiting stickman is taken, drags in a few steps and lets go over the point,
// as a finger would. Returns what the press picked up (null: nothing).
Stickman* PlayDrop(engine::Engine& engine, const LabWorld& world, const LevelSnapshot::Waiting& waiting,
                   const glm::vec3& release) {
    engine::PointerDispatcher& events = engine.Pointers();
    const glm::vec2 from = waiting.grip.screen;
    const glm::vec2 to(world.camera->WorldToScreen(release));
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

// What the drops did, in order, and the ones that could not be played as written: what follows
// such a drop is another game than planned.
struct LabPlay {
    json drops = json::array();
    std::vector<std::string> faults;
    bool settled = true;
};

// Plays one drop once the level is at rest and settles again; adds what happened to `play`.
void PlayScenarioDrop(engine::Engine& engine, const LabWorld& world, const LabDrop& drop, size_t index, LabPlay& play) {
    const std::string path = "/drops/" + std::to_string(index);
    json played = {{"spawn", drop.spawn}};
    const LevelSnapshot level = world.Snapshot();
    const LevelSnapshot::Waiting* waiting = level.WaitingAt(static_cast<size_t>(drop.spawn));
    std::string error;
    const auto release = waiting ? ReleasePoint(drop, level, error) : std::nullopt;
    if (!waiting) error = "no stickman waits at spawn point " + std::to_string(drop.spawn);
    if (!release) {
        played["skipped"] = error;
        play.faults.push_back(path + ": skipped: " + error);
        play.drops.push_back(played);
        return;
    }
    const std::string color(StickmanColorName(waiting->color));
    played["color"] = color;
    played["release"] = {release->x, release->y, release->z};
    // After the result the board takes nothing: such a press is refused as a player's is.
    const bool decided = world.mechanic && world.mechanic->ResultOut();
    const Stickman* picked = PlayDrop(engine, world, *waiting, *release);
    if (picked == waiting->stickman) {
        ++world.recorder->dropsPlayed;
    } else if (!picked && decided) {
        played["refused"] = "the level is decided";
    } else {
        const std::string what = picked ? "another stickman" : "nothing";
        played["fault"] = "the press picked up " + what;
        play.faults.push_back(path + ": the press on the " + color + " stickman waiting at spawn point " +
                              std::to_string(drop.spawn) + " picked up " + what);
        if (picked) ++world.recorder->dropsPlayed;
    }
    play.settled = Settle(engine, world) && play.settled;
    play.drops.push_back(played);
}

// Lets the start come to rest, then plays every drop of the scenario.
LabPlay PlayDrops(engine::Engine& engine, const LabWorld& world, const LabScenario& scenario) {
    LabPlay play;
    play.settled = Settle(engine, world);
    for (size_t i = 0; i < scenario.drops.size(); ++i) PlayScenarioDrop(engine, world, scenario.drops[i], i, play);
    return play;
}

// The effects the level's sound manager played, in order, as the lab's headless audio service
// kept them.
std::vector<std::string> PlayedSounds(engine::Engine& engine) {
    const auto* audio = dynamic_cast<const engine::RecordingAudio*>(&engine.Audio());
    return audio ? audio->PlayedSounds() : std::vector<std::string>{};
}

// The report document (its members are described in docs/lab.md).
json Report(engine::Engine& engine, const LabWorld& world, const LabPlay& play) {
    const LevelSnapshot level = world.Snapshot();
    json warnings = json::array();
    for (const auto& entry : static_cast<engine::MemoryLog&>(engine.Log()).Entries()) {
        if (entry.level != engine::LogLevel::Info) warnings.push_back(entry.message);
    }
    return {
        {"events", world.recorder->events},
        {"queue", level.QueueColorNames()},
        {"movesLeft", level.movesLeft},
        {"targets", level.TargetCounts()},
        {"results", world.recorder->results},
        {"drops", play.drops},
        {"sounds", PlayedSounds(engine)},
        {"settled", play.settled},
        {"warnings", warnings},
        {"faults", play.faults},
    };
}

// Writes the report to standard output and the play faults to standard error; returns the exit code.
int WriteReport(const std::string& file, const json& report, const std::vector<std::string>& playFaults) {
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

// Reads, checks and plays one scenario; returns the exit code.
int PlayScenario(const std::string& file, const std::string& contentDir) {
    const std::optional<LabScenario> scenario = ReadScenario(file);
    if (!scenario) return kNotUsable;
    engine::Engine engine(LabEngineOptions(*scenario, contentDir));
    LevelCatalog content;
    if (!ContentUsable(engine, content)) return kNotUsable;
    const std::optional<LabLevel> level = ChooseLevel(file, *scenario, content, engine);
    if (!level) return kNotUsable;
    const LabWorld world = BuildWorld(*scenario, *level);
    const LabPlay play = PlayDrops(engine, world, *scenario);
    return WriteReport(file, Report(engine, world, play), play.faults);
}

// The command line of `popline lab`: the content folder and the scenario, or the exit code to
// leave with at once (help asked for, or a command line that cannot be used).
struct LabCommand {
    std::string contentDir;
    std::string file;
    std::optional<int> exitNow;
};

LabCommand ReadCommand(const std::vector<std::string>& arguments) {
    LabCommand command;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            std::cout << kUsage << std::flush;
            command.exitNow = std::cout ? 0 : kPlayFault;
            return command;
        }
        if (argument == "--content-dir") {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                std::cerr << "popline lab: --content-dir needs a folder\n" << kUsage;
                command.exitNow = kNotUsable;
                return command;
            }
            command.contentDir = arguments[++i];
        } else if (argument.size() > 1 && argument.front() == '-') {
            std::cerr << "popline lab: unknown option '" << argument << "'\n" << kUsage;
            command.exitNow = kNotUsable;
            return command;
        } else if (!command.file.empty()) {
            std::cerr << "popline lab: one scenario at a time\n" << kUsage;
            command.exitNow = kNotUsable;
            return command;
        } else {
            command.file = argument;
        }
    }
    if (command.file.empty()) {
        std::cerr << kUsage;
        command.exitNow = kNotUsable;
    }
    return command;
}

}  // namespace

int RunLab(const std::vector<std::string>& arguments) {
    const LabCommand command = ReadCommand(arguments);
    if (command.exitNow) return *command.exitNow;
    try {
        return PlayScenario(command.file, command.contentDir);
    } catch (const json::exception& error) {
        // Whatever a content file does to a loader, the lab says so rather than aborting.
        std::cerr << "popline lab: " << command.file << ": the content cannot be read: " << ParserMessage(error)
                  << "\n";
        return kNotUsable;
    } catch (const std::exception& error) {
        std::cerr << "popline lab: " << command.file << ": the lab stopped: " << error.what() << "\n";
        return kPlayFault;
    }
}
