#include "app/GameWindowApp.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

#include "app/FrameProbe.h"
#include "app/GameFrames.h"
#include "app/GameLevelSource.h"
#include "app/IdleFrameRate.h"
#include "app/LevelResultListener.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/UiTransform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneDrawer.h"
#include "engine/runtime/Engine.h"
#include "engine/services/DeferredAudio.h"
#include "engine/services/DeferredHaptics.h"
#include "engine/services/IAudio.h"
#include "engine/services/IFileSystem.h"
#include "engine/services/RecordingAudio.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/services/SoundsFolder.h"
#include "engine/ui/Control.h"
#include "flow/challenges/ChallengeManager.h"
#include "flow/levels/LevelManager.h"
#include "flow/wallet/CoinManager.h"
#include "flow/wallet/GameManager.h"
#include "flow/wallet/HeartManager.h"
#include "framework/popups/PopupManager.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlHaptics.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlWindow.h"
#include "puzzle/LevelScreen.h"
#include "puzzle/LevelSnapshot.h"
#include "puzzle/content/LevelCatalog.h"
#include "scenes/LevelScreenTemplate.h"
#include "scenes/MainScene.h"
#include "scenes/PuzzleScene.h"
#include "scenes/SplashScene.h"
#include "scenes/UiGalleryScene.h"
#include "services/ads/standin/StandInAdCard.h"
#include "view/HudSprites.h"
#include "view/PopBurst.h"

using nlohmann::json;
using namespace Veltrasko;

namespace {

// Runs end on the frame nearest their time.
constexpr double kHalfFrame = 0.5 / GameFrames::kFramesPerSecond;
constexpr double kHeadlessDefaultSeconds = 3.0;
constexpr int64_t kFirstDumpFrame = 30;
const engine::Color kBackground = engine::Color::FromHex(0xCFE6F2FF);

// A signal may arrive in the middle of any statement, so the handlers touch nothing but a volatile
// sig_atomic_t. Writing JSON or a picture there would not be async-signal-safe.
volatile std::sig_atomic_t dumpRequested = 0;
volatile std::sig_atomic_t captureRequested = 0;

extern "C" void RequestDump(int) { dumpRequested = 1; }
extern "C" void RequestCapture(int) { captureRequested = 1; }

json Point(glm::vec2 point) { return json::array({point.x, point.y}); }

// The result the listener heard published (it keeps the dump's own words for it).
LevelResult HeardResult(const LevelResultListener* listener) {
    if (!listener) return LevelResult::Playing;
    if (listener->result == LevelResultName(LevelResult::Completed)) return LevelResult::Completed;
    if (listener->result == LevelResultName(LevelResult::Failed)) return LevelResult::Failed;
    return LevelResult::Playing;
}

}  // namespace

// Content can fail in two ways: the loader throws, or it returns a catalogue that carries a list
// of errors. Both end in false, and the folder is named in either message.
bool GameWindowApp::CheckContent(LevelCatalog& catalog) const {
    const std::string folder = engine.ContentFolder().string();
    try {
        catalog = LevelCatalog::Load(engine.Resources());
    } catch (const std::exception& error) {
        // A loader that throws must not take the game down without saying which content broke it.
        std::fprintf(stderr, "popline: the content in %s cannot be read (%s); the game does not start\n",
                     folder.c_str(), error.what());
        return false;
    }
    if (catalog.Ok()) return true;
    std::fprintf(stderr, "popline: the content in %s has %zu fault%s; the game does not start:\n", folder.c_str(),
                 catalog.errors.size(), catalog.errors.size() == 1 ? "" : "s");
    for (const auto& fault : catalog.errors) std::fprintf(stderr, "  %s\n", fault.ToString().c_str());
    return false;
}

bool GameWindowApp::BuildLevel(const LevelCatalog& catalog) {
    if (options.level < 1 || options.level > static_cast<int>(catalog.levels.size())) {
        std::fprintf(stderr, "popline: there is no level %d; the catalogue has %zu\n", options.level,
                     catalog.levels.size());
        return false;
    }
    const LevelDefinition& level = catalog.levels[static_cast<size_t>(options.level - 1)];
    const LevelLayout* layout = level.layouts.empty() ? nullptr : catalog.FindLayout(level.layouts.front());
    if (!level.info || !layout) {
        std::fprintf(stderr, "popline: level %d has no usable layout\n", options.level);
        return false;
    }
    levelName = level.info->name;

    engine::SceneObject* managers = PuzzleScene::BuildManagers();
    auto& source = managers->AddComponent<GameLevelSource>();
    source.levelInfo = level.info;
    source.levelIndex = options.level - 1;
    resultListener = &managers->AddComponent<LevelResultListener>();
    PuzzleScene::BuildInputCanvas();
    engine::SceneObject* container = engine::SceneObject::Create("LevelContainer");
    engine::SceneObject* screenObject =
        engine::Instantiate(LevelScreenTemplate::Make(*layout), &container->GetTransform());
    screen = screenObject->GetComponent<LevelScreen>();
    camera = screenObject->GetComponentInChildren<engine::Camera>();
    if (!screen || !camera) {
        std::fprintf(stderr, "popline: the level screen has no queue or no camera\n");
        return false;
    }
    // The caption the game controller will write once the flow exists.
    screen->SetTextLevel("LEVEL " + std::to_string(options.level));
    return true;
}

void GameWindowApp::StartAtSplash(LevelCatalog catalog) {
    auto checked = std::make_shared<const LevelCatalog>(std::move(catalog));
    MainScene::Options sceneOptions;
    sceneOptions.developmentBuild = options.dev;
    engine.Scenes().Register(MainScene::kName, [checked, sceneOptions] {
        MainScene::Build(checked, sceneOptions)->AddComponent<LevelResultListener>();
    });
    engine.Scenes().Register(SplashScene::kName, [] { SplashScene::Build(); });
    engine.Scenes().LoadScene(SplashScene::kName);
}

json GameWindowApp::State(const platform::Letterbox& box) const {
    const std::string scene =
        options.uiGallery ? "ui-gallery" : (options.levelChosen ? "level" : engine.Scenes().GetActiveScene().Name());
    json state = {
        {"scene", scene}, {"time", engine.GetTime().time}, {"screen", {engine.ScreenWidth(), engine.ScreenHeight()}}};
    if (options.levelChosen) {
        state["level"] = options.level;
        state["levelName"] = levelName;
    }
    // What the player keeps, in the game scene.
    if (const LevelManager* levels = LevelManager::Exists() ? LevelManager::Instance() : nullptr) {
        state["totalLevelIndex"] = levels->totalLevelIndex;
        state["level"] = levels->currLevelIndex + 1;
    }
    if (const CoinManager* coins = CoinManager::Exists() ? CoinManager::Instance() : nullptr) {
        state["coins"] = coins->coinCounter;
        state["coinsShown"] = coins->fakeCoinCounter;
    }
    if (const HeartManager* hearts = HeartManager::Exists() ? HeartManager::Instance() : nullptr) {
        state["hearts"] = hearts->GetHeartCount();
    }
    if (const GameManager* game = GameManager::Exists() ? GameManager::Instance() : nullptr) {
        state["diamonds"] = game->NumDiamonds();
        state["leaderboardRank"] = game->LeaderboardOrderNumber();
    }
    if (ChallengeManager* challenges = ChallengeManager::Exists() ? ChallengeManager::Instance() : nullptr) {
        json states = json::array();
        for (const ChallengeModel& challenge : challenges->GetChallenges()) {
            states.push_back(std::string(ChallengeStateName(challenge.state)));
        }
        state["challenges"] = states;
    }
    // What a driving tool can press, and which popups are open.
    json controls = json::array();
    for (const engine::Control* control : engine.FindAll<engine::Control>()) {
        const engine::SceneObject& object = control->GetSceneObject();
        const engine::UiTransform* rect = object.GetUiTransform();
        if (!object.ActiveInHierarchy() || !control->IsInteractable() || !rect) continue;
        const engine::Rect area = rect->WorldRect();
        const glm::vec2 center(area.x + area.width * 0.5f, area.y + area.height * 0.5f);
        controls.push_back(
            {{"name", object.name}, {"screen", Point(center)}, {"window", Point(box.ScreenToWindow(center))}});
    }
    state["controls"] = controls;
    json popups = json::array();
    if (const PopupManager* manager = PopupManager::Exists() ? PopupManager::Instance() : nullptr) {
        for (const auto& popup : manager->activePopups) {
            for (const auto& info : manager->popupInfos) {
                if (popup && info.popup.Get() == popup.Get()) {
                    popups.push_back(info.popupId);
                    break;
                }
            }
        }
    }
    state["openPopups"] = popups;
    // The stand-in advertisement cards on screen: a closed card may stay until the frame ends.
    json cards = json::array();
    for (const StandInAdCard* card : engine.FindAll<StandInAdCard>()) {
        if (card->Closed() || !card->GetSceneObject().ActiveInHierarchy()) continue;
        cards.push_back(StandInAdCard::KindName(card->GetKind()));
    }
    state["adCards"] = cards;
    // The level being played: the one built for --level, or the one the game controller made.
    const LevelScreen* current = screen ? screen.Get() : engine.FindFirst<LevelScreen>();
    if (!current || !current->levelController || !current->levelCanvas) return state;
    const engine::Camera* view =
        screen ? camera.Get() : current->GetSceneObject().GetComponentInChildren<engine::Camera>();
    const LevelResultListener* listener =
        resultListener ? resultListener.Get() : engine.FindFirst<LevelResultListener>();
    const LevelSnapshot level = LevelSnapshot::Take(*current, view, HeardResult(listener));
    auto place = [&](const LevelSnapshot::Point& point) {
        return json{{"screen", Point(point.screen)}, {"window", Point(box.ScreenToWindow(point.screen))}};
    };
    json slots = json::array();
    for (const LevelSnapshot::Member& member : level.queue) {
        if (!member.stickman) continue;
        // A slot on the ground: where a drop lands.
        json entry = place(member.slot);
        entry["color"] = std::string(StickmanColorName(member.color));
        slots.push_back(entry);
    }
    json spawns = json::array();
    for (const LevelSnapshot::Waiting& waiting : level.waiting) {
        json entry = place(waiting.grip);
        entry["index"] = waiting.spawnIndex;
        entry["color"] = std::string(StickmanColorName(waiting.color));
        spawns.push_back(entry);
    }
    const std::vector<std::string> colors = level.QueueColorNames();
    state["movesLeft"] = level.movesLeft;
    state["queue"] = colors;
    state["queueLength"] = colors.size();
    state["queueSlots"] = slots;
    state["spawn"] = spawns;
    state["targets"] = level.TargetCounts();
    state["result"] = std::string(LevelResultName(level.result));
    state["busy"] = level.busy;
    state["bursts"] = engine.FindAll<PopBurst>().size();
    return state;
}

// The flag for the exit code is set before the early return, so a failure that is not logged again
// still counts. The caller passes the flag that belongs to its output, so a failed dump does not
// silence a failed capture.
void GameWindowApp::OutputFailed(bool& reported, const std::string& message) {
    outputFailed = true;
    if (reported) return;
    reported = true;
    std::fprintf(stderr, "popline: %s\n", message.c_str());
}

bool GameWindowApp::DumpState(const platform::Letterbox& box) {
    if (options.dumpState.empty()) return true;
    // Written aside and renamed, so a reader never sees half a dump.
    const engine::FileResult written = engine.FileSystem().WriteTextAtomic(
        options.dumpState, State(box).dump(2, ' ', false, json::error_handler_t::replace) + "\n");
    if (written.Ok()) return true;
    OutputFailed(dumpFailureReported, "the state cannot be written to " + options.dumpState + ": " + written.error);
    return false;
}

bool GameWindowApp::UseBackAction() {
    // An advertisement's card on screen takes the back action first, then an open popup; with
    // neither it leaves the game.
    if (StandInAdCard::TakeBackActionOnScreen()) return true;
    return PopupManager::Exists() && PopupManager::Instance()->HandleBack();
}

int GameWindowApp::Run() {
    std::signal(SIGUSR1, RequestDump);
    std::signal(SIGUSR2, RequestCapture);
    // Every mode reads the same content, and none of them starts on half of it.
    LevelCatalog catalog;
    if (!CheckContent(catalog)) return 2;
    // The pictures every screen may show, drawn from shapes once for the whole run.
    RegisterHudSprites();
    // The developer shortcuts of the queue, the HUD and the coin display act only in a development run.
    engine::Input::SetDeveloperKeys(options.dev);
    if (options.uiGallery) {
        UiGalleryScene::Build();
    } else if (options.levelChosen) {
        if (!BuildLevel(catalog)) return levelName.empty() ? 2 : 1;  // no such level is refused; a broken screen fails
    } else {
        StartAtSplash(std::move(catalog));
    }
    if (options.headless) return RunHeadless();
    return RunWindow();
}

int GameWindowApp::RunHeadless() {
    // No window exists here; the box gets the engine's screen size because State needs one to
    // compute its window points.
    platform::Letterbox box;
    box.size = {engine.ScreenWidth(), engine.ScreenHeight()};
    const double seconds = options.after.value_or(kHeadlessDefaultSeconds);
    GameFrames frames(engine, options);
    // Half a frame of slack keeps rounding in the summed time from adding a frame. For 3.0
    // seconds, the loop goes on at 2.983 (2.992 with the slack) and stops at 3.0.
    while (engine.GetTime().time + kHalfFrame < seconds) {
        frames.Next();
        if (dumpRequested) {
            dumpRequested = 0;
            DumpState(box);
        }
    }
    // The final dump has to come before Shutdown, because State reads live scene objects.
    DumpState(box);
    engine.Shutdown();
    return outputFailed ? 1 : 0;
}

int GameWindowApp::RunWindow() {
    platform::SdlWindow window;
    platform::SdlWindow::Options windowOptions;
    windowOptions.forceSoftware = options.software;
    windowOptions.width = options.windowWidth;
    windowOptions.height = options.windowHeight;
    if (!window.Open(windowOptions)) {
        std::fprintf(stderr, "popline: no window can be opened here (no display?); try --headless\n");
        return 3;
    }
    std::printf("popline: drawing with the %s renderer%s\n", window.RendererName().c_str(),
                window.IsSoftware() ? " (software)" : "");
    std::fflush(stdout);
    platform::SdlInput input(engine);
    input.InstallLifecycleFilter();
    window.RefreshLayout(engine);
    // The sound and vibration devices open once the first frame is on screen, so opening them
    // never holds it back; what the game asks of them meanwhile waits (DeferredAudio says for
    // how long).
    auto waitingAudio = std::make_unique<engine::DeferredAudio>();
    auto waitingHaptics = std::make_unique<engine::DeferredHaptics>();
    engine::DeferredAudio* audio = waitingAudio.get();
    engine::DeferredHaptics* haptics = waitingHaptics.get();
    engine.SetAudio(std::move(waitingAudio));
    engine.SetHaptics(std::move(waitingHaptics));
    auto startDevices = [&] {
        if (audio && &engine.Audio() == audio) {
            const std::size_t late = audio->Start(
                std::make_unique<platform::SdlAudio>(engine::SoundsFolder::FromProcess("", builtSoundsFolder)));
            if (late > 0) {
                engine::Log::Info("[Audio] " + std::to_string(late) + " sound" + (late == 1 ? "" : "s") +
                                  " asked for before the audio device was open came too late to play");
            }
        }
        if (haptics && &engine.Haptics() == haptics) haptics->Start(std::make_unique<platform::SdlHaptics>());
        audio = nullptr;
        haptics = nullptr;
    };

    engine::DrawList list;
    // Read only when a probe is set.
    using Clock = std::chrono::steady_clock;
    double buildSeconds = 0.0, executeSeconds = 0.0;
    auto since = [](Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); };
    engine.SetDrawCallback([&] {
        const Clock::time_point start = probe ? Clock::now() : Clock::time_point();
        engine::SceneDrawer::Build(engine, list);
        if (probe) buildSeconds = since(start);
        const Clock::time_point built = probe ? Clock::now() : Clock::time_point();
        window.Renderer().BeginFrame(window.Viewport(), kBackground);
        window.Renderer().Execute(list);
        if (probe) executeSeconds = since(built);
    });
    if (probe) engine.SetPhaseTimes(probe->PhaseSink());
    // True when the probe has measured enough.
    auto present = [&] {
        const Clock::time_point start = probe ? Clock::now() : Clock::time_point();
        window.Renderer().Present();
        return probe && probe->Presented(buildSeconds, executeSeconds, since(start));
    };
    const bool timed = !options.screenshot.empty() || options.after.has_value();
    const double stopAt = options.after.value_or(0.0);
    GameFrames frames(engine, options);
    // Runs that must repeat keep one slot a frame; a game being played calms down when it idles.
    const bool mayCalm = !GameFrames::Repeatable(options);
    IdleFrameRate rate(engine);
    while (input.Poll(window.Box())) {
        if (input.TakeActivity() || input.PointerHeld()) rate.NoteInput();
        if (input.TakeBackPress() && !UseBackAction()) break;
        window.RefreshLayout(engine);
        frames.Step();
        // One dump once the level stands tells a driving tool where things are; SIGUSR1 asks for more.
        if (dumpRequested || engine.GetTime().frameCount == kFirstDumpFrame) {
            dumpRequested = 0;
            DumpState(window.Box());
        }
        if (captureRequested && !options.capture.empty()) {
            // Written aside and renamed, so a tool waiting for the file never reads half of it.
            captureRequested = 0;
            const std::string partial = options.capture + ".partial.png";
            if (!window.Renderer().SaveScreenshot(partial)) {
                OutputFailed(captureFailureReported, "the capture cannot be written to " + partial);
            } else if (std::rename(partial.c_str(), options.capture.c_str()) != 0) {
                OutputFailed(captureFailureReported,
                             "the capture cannot be moved to " + options.capture + ": " + std::strerror(errno));
                std::remove(partial.c_str());
            }
        }
        if (timed && engine.GetTime().time + kHalfFrame >= stopAt) {
            if (!options.screenshot.empty() && !window.Renderer().SaveScreenshot(options.screenshot)) {
                bool reported = false;
                OutputFailed(reported, "the screenshot cannot be written to " + options.screenshot);
            }
            present();
            break;
        }
        if (present()) break;
        startDevices();
        const int framesPerSecond = mayCalm ? rate.Rate() : IdleFrameRate::kFullRate;
        if (framesPerSecond == IdleFrameRate::kFullRate) {
            frames.Wait();
        } else {
            frames.Wait(framesPerSecond, [&](double seconds) { return input.WaitForInput(seconds, window.Box()); });
        }
    }
    DumpState(window.Box());
    engine.SetPhaseTimes(nullptr);
    engine.SetDrawCallback({});
    engine.Shutdown();
    // The device back ends close before the window ends SDL.
    engine.SetAudio(std::make_unique<engine::RecordingAudio>());
    engine.SetHaptics(std::make_unique<engine::RecordingHaptics>());
    return outputFailed ? 1 : 0;
}
