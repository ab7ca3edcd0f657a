#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/time/TimeState.h"

namespace engine {

class ILog;
class IRandom;
class IThreadPool;
class IFileSystem;
class IPreferences;
class IResources;
class IAudio;
class IHaptics;
class RoutineScheduler;
class TweenManager;
class PhysicsWorld;
class PointerDispatcher;
class SceneManager;
class LayerRegistry;
class Camera;
class Scene;
class Template;

// Seconds each phase of the last frame took, for measuring tools; the engine fills it only while
// one is set (Engine::SetPhaseTimes), so an ordinary run pays a null check a phase.
struct FramePhaseTimes {
    double update = 0.0;    // scene loads, starts, pointer events, OnUpdate and OnAfterUpdate
    double routines = 0.0;  // routines resumed after the update and at the end of the frame
    double tweens = 0.0;
    double draw = 0.0;  // the draw callback
    double rest = 0.0;  // input flags, deferred destruction, scene switches
};

// How an engine is set up; every field has a headless default.
struct EngineOptions {
    // Per-user data folder; empty picks the usual one for this user.
    std::filesystem::path dataDir;
    // Authored content; empty finds the game's content folder.
    std::filesystem::path contentDir;
    uint64_t seed = 0;
    bool randomSeed = true;  // seed from the clock unless a seed was given
    bool quietLog = false;   // keep log lines in memory only (tests, tools)
    int screenWidth = 1080;
    int screenHeight = 1920;
    float screenDpi = 160.0f;
};

// The running game world: owns every scene object, advances the frame, and
// holds the platform services. Exactly one is current at a time; when it becomes
// current it makes its world and subsystems the ones the static helpers reach
// (Time, Log, Random, Physics, Tweens, FindFirst, ...), see CurrentInstance.
class Engine final : public World {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine() override;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();
    // A number for each engine made in this process, never reused; CurrentId() is the current
    // engine's (0 with none) and may be asked from any thread.
    uint64_t Id() const { return id; }
    static uint64_t CurrentId();

    // ---- Frame -------------------------------------------------------------
    // One frame: starts, pointer events, OnUpdate, routines, tweens, OnAfterUpdate,
    // draw, end-of-frame routines, deferred destruction, scene switches.
    void Step(double unscaledSeconds);
    // Steps whole frames at the given rate until `seconds` of real time passed.
    void StepFor(double seconds, int framesPerSecond = 60);
    const TimeState& GetTime() const { return time; }
    TimeState& MutableTime() { return time; }
    // Draws the frame; the window sets it, headless runs leave it empty.
    void SetDrawCallback(std::function<void()> draw) { drawCallback = std::move(draw); }
    // Where Step writes how long its phases took; null (the default) stops the timing.
    void SetPhaseTimes(FramePhaseTimes* sink) { phaseTimes = sink; }

    // ---- Application lifecycle ---------------------------------------------
    // Tells every enabled component that the application went to the
    // background (true) or came back (false).
    void SetApplicationPaused(bool paused);
    bool IsApplicationPaused() const { return applicationPaused; }
    // Tells every enabled component that the game quits (OnQuit, while the
    // whole world still stands), then destroys every object, so that
    // everything saving on destruction does, and drops the scene loads still
    // asked for. Called from plain code it happens
    // at once. Called during a frame (from a hook, a routine, a main-thread
    // action, the draw callback) it happens at the end of that frame, since
    // the caller is still running inside objects it would free; called from a
    // hook outside a frame, at the end of the next frame.
    void Shutdown();

    // ---- Screen ------------------------------------------------------------
    int ScreenWidth() const override { return screenWidth; }
    int ScreenHeight() const override { return screenHeight; }
    float ScreenDpi() const { return screenDpi; }
    void SetScreenSize(int width, int height, float dpi = 0.0f);

    // ---- Objects -----------------------------------------------------------
    SceneObject* CreateSceneObject(std::string name, Transform* parent, bool rect) override;
    // Builds a template's tree held inactive, puts it under the parent, then
    // activates it so every OnCreate sees the finished tree.
    SceneObject* Instantiate(const Template& objectTemplate, Transform* parent) override;
    void Destroy(SceneObject* object) override;
    void Destroy(Component* component) override;
    void KeepAcrossScenes(SceneObject* object) override;
    // Every object alive, in creation order (FindFirst and FindAll come from World).
    const std::vector<std::unique_ptr<SceneObject>>& Objects() const override { return objects; }

    // ---- Subsystems --------------------------------------------------------
    RoutineScheduler& Routines() { return *routines; }
    TweenManager& Tweens() { return *tweens; }
    PhysicsWorld& Physics() { return *physics; }
    PointerDispatcher& Pointers() { return *pointerDispatcher; }
    SceneManager& Scenes() override { return *scenes; }
    LayerRegistry& Layers() override { return *layers; }

    // ---- Services ----------------------------------------------------------
    ILog& Log() override { return *log; }
    IRandom& Random() override { return *random; }
    // A second stream, for looks only (particles): drawing from it never moves the
    // game's own sequence. Seeded from the same seed through EffectsSeed.
    IRandom& EffectsRandom() override { return *effectsRandom; }
    IThreadPool& ThreadPool() { return *threadPool; }
    IFileSystem& FileSystem() { return *fileSystem; }
    IPreferences& Preferences() { return *preferences; }
    IResources& Resources() { return *resources; }
    IAudio& Audio() { return *audio; }
    IHaptics& Haptics() { return *haptics; }
    const std::filesystem::path& DataFolder() const { return dataFolder; }
    const std::filesystem::path& ContentFolder() const { return contentFolder; }
    // Replace a service, for tests and for platform back ends. A new log takes over
    // the old one's subscribers, ids and all.
    void SetLog(std::unique_ptr<ILog> replacement);
    void SetPreferences(std::unique_ptr<IPreferences> replacement);
    void SetAudio(std::unique_ptr<IAudio> replacement);
    void SetHaptics(std::unique_ptr<IHaptics> replacement);

private:
    // ---- Called by SceneObject and Component (through World) ---------------
    void Register(Component& component, bool updates, bool afterUpdates) override;
    void QueueStart(Component& component);
    void Enable(Component& component) override;
    void Disable(Component& component) override;
    void DeliverOnCreate(Component& component) override;
    template <class Hook>
    void Invoke(Component& component, const char* hookName, Hook&& hook);

    // Makes the engine's world and subsystems the current ones (null: none).
    static void MakeCurrent(Engine* engine);
    void RunShutdown();

    // ---- Frame phases ------------------------------------------------------
    void RunStarts();
    void RunUpdates(std::vector<Component*>& list, bool late);
    void FlushDestruction();
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void DeleteObject(SceneObject& object);
    void CompactLists();

    // ---- Scenes ------------------------------------------------------------
    bool UnloadSceneObjects(Scene& scene) override;

    EngineOptions options;
    TimeState time;
    std::function<void()> drawCallback;
    FramePhaseTimes* phaseTimes = nullptr;
    bool applicationPaused = false;
    int screenWidth;
    int screenHeight;
    float screenDpi;

    std::vector<std::unique_ptr<SceneObject>> objects;
    std::vector<Component*> updateList;
    std::vector<Component*> afterUpdateList;
    std::vector<Handle<Component>> startQueue;
    std::vector<Handle<SceneObject>> destroyQueue;
    std::vector<Handle<Component>> componentDestroyQueue;
    bool listsHaveHoles = false;
    bool objectsDeleted = false;
    bool shutdownRequested = false;

    std::filesystem::path dataFolder;
    std::filesystem::path contentFolder;
    std::unique_ptr<ILog> log;
    std::unique_ptr<IRandom> random;
    std::unique_ptr<IRandom> effectsRandom;
    std::unique_ptr<IThreadPool> threadPool;
    std::unique_ptr<IFileSystem> fileSystem;
    std::unique_ptr<IPreferences> preferences;
    std::unique_ptr<IResources> resources;
    std::unique_ptr<IAudio> audio;
    std::unique_ptr<IHaptics> haptics;

    std::unique_ptr<RoutineScheduler> routines;
    std::unique_ptr<TweenManager> tweens;
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<PointerDispatcher> pointerDispatcher;
    std::unique_ptr<SceneManager> scenes;
    std::unique_ptr<LayerRegistry> layers;

    Engine* previous = nullptr;
    uint64_t id = 0;
};

}  // namespace engine
