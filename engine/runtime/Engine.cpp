#include "engine/runtime/Engine.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <utility>

#include "engine/core/LayerRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/UiTransform.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SceneDrawer.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/services/ConsoleLog.h"
#include "engine/services/ContentResources.h"
#include "engine/services/DataFolder.h"
#include "engine/services/DiskFileSystem.h"
#include "engine/services/FilePreferences.h"
#include "engine/services/MemoryLog.h"
#include "engine/services/RecordingAudio.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/services/SeededRandom.h"
#include "engine/services/ThreadPool.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/PointerDispatcher.h"

namespace engine {

namespace {
std::atomic<uint64_t> lastId{0};
std::atomic<uint64_t> currentId{0};

// Hooks that keep making objects while their scene goes could hold an unload
// for ever; after this many rounds what is left is reported instead.
constexpr int kMaxDestructionRounds = 16;
}  // namespace

Engine& Engine::Current() { return static_cast<Engine&>(World::Current()); }

bool Engine::HasCurrent() { return World::HasCurrent(); }

void Engine::MakeCurrent(Engine* engine) {
    CurrentInstance<World>::Set(engine);
    CurrentInstance<TimeState>::Set(engine ? &engine->time : nullptr);
    CurrentInstance<RoutineScheduler>::Set(engine ? engine->routines.get() : nullptr);
    CurrentInstance<TweenManager>::Set(engine ? engine->tweens.get() : nullptr);
    CurrentInstance<PhysicsWorld>::Set(engine ? engine->physics.get() : nullptr);
    CurrentInstance<PointerDispatcher>::Set(engine ? engine->pointerDispatcher.get() : nullptr);
    currentId.store(engine ? engine->id : 0);
}

uint64_t Engine::CurrentId() { return currentId.load(); }

Engine::Engine(EngineOptions options)
    : options(std::move(options)),
      screenWidth(this->options.screenWidth),
      screenHeight(this->options.screenHeight),
      screenDpi(this->options.screenDpi) {
    previous = static_cast<Engine*>(CurrentInstance<World>::Find());
    id = ++lastId;
    MakeCurrent(this);
    // Key and mouse state is the machine's, not a world's; a new world starts with nothing held.
    Input::Reset();

    if (this->options.quietLog) {
        log = std::make_unique<MemoryLog>();
    } else {
        log = std::make_unique<ConsoleLog>();
    }
    const uint64_t seed = this->options.randomSeed && this->options.seed == 0
                              ? static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())
                              : this->options.seed;
    random = std::make_unique<SeededRandom>(seed);
    effectsRandom = std::make_unique<SeededRandom>(EffectsSeed(seed));
    threadPool = std::make_unique<engine::ThreadPool>(
        0, [this](const std::string& error) { log->Write(LogLevel::Exception, "[ThreadPool] " + error); });
    fileSystem = std::make_unique<DiskFileSystem>();

    const DataFolderResult folder =
        DataFolder::ResolveAndCreate(this->options.dataDir.string(), DataFolderEnvironment::FromProcess());
    if (folder.Ok()) {
        dataFolder = folder.path;
    } else {
        // DataFolder() stays empty so the front end can refuse to start; saving somewhere the
        // player never asked for (the working folder) would only hide where the progress went.
        log->Write(LogLevel::Error, "[Engine] No data folder (" + folder.error + "); nothing will be saved");
    }
    contentFolder = ContentResources::FindContentDir(this->options.contentDir.string());
    // Services ask for the log each time they write, so SetLog cannot leave them with a destroyed one.
    const LogSource currentLog([this] { return log.get(); });
    resources = std::make_unique<ContentResources>(contentFolder, *fileSystem, currentLog);
    // Without a data folder the preferences have no file: they live for this run only.
    preferences = std::make_unique<FilePreferences>(
        *fileSystem, dataFolder.empty() ? std::filesystem::path() : dataFolder / "preferences.json", currentLog);
    audio = std::make_unique<RecordingAudio>();
    haptics = std::make_unique<RecordingHaptics>();

    routines = std::make_unique<RoutineScheduler>(time);
    tweens = std::make_unique<TweenManager>();
    physics = std::make_unique<PhysicsWorld>();
    pointerDispatcher = std::make_unique<PointerDispatcher>(*this, time);
    scenes = std::make_unique<SceneManager>(*this);
    layers = std::make_unique<LayerRegistry>();
    MakeCurrent(this);
    // The frame's draw list ends with the canvases, which engine/render cannot name.
    SceneDrawer::SetCanvasPass({&CanvasDrawer::IsCanvas, &CanvasDrawer::Draw});
}

Engine::~Engine() {
    Shutdown();
    // Routines and tweens hold handles only; drop them before the services.
    routines->Clear();
    tweens->KillAll(false);
    CurrentInstance<PointerDispatcher>::Set(nullptr);
    pointerDispatcher.reset();
    preferences->Save();
    MakeCurrent(previous);
}

void Engine::SetLog(std::unique_ptr<ILog> replacement) {
    if (!replacement) return;
    // Whoever listened to the old log (the on-screen logger, tests) keeps listening.
    log->Subscribers().MoveTo(replacement->Subscribers());
    log = std::move(replacement);
}

void Engine::SetPreferences(std::unique_ptr<IPreferences> replacement) {
    if (replacement) preferences = std::move(replacement);
}

void Engine::SetAudio(std::unique_ptr<IAudio> replacement) {
    if (replacement) audio = std::move(replacement);
}

void Engine::SetHaptics(std::unique_ptr<IHaptics> replacement) {
    if (replacement) haptics = std::move(replacement);
}

void Engine::SetScreenSize(int width, int height, float dpi) {
    screenWidth = std::max(1, width);
    screenHeight = std::max(1, height);
    if (dpi > 0) screenDpi = dpi;
}

// ---- Objects ---------------------------------------------------------------

// An object belongs to the scene of its root. A new root joins the active scene,
// and a scene that is unloading stays the active one until it is empty, so what
// its hooks make while it goes goes with it.
SceneObject* Engine::CreateSceneObject(std::string name, Transform* parent, bool rect) {
    objects.push_back(std::unique_ptr<SceneObject>(new SceneObject(std::move(name), rect)));
    SceneObject* object = objects.back().get();
    if (parent) object->transform->SetParent(parent, false);
    if (!object->transform->Parent()) {
        scenes->GetActiveScene().AddRoot(*object);
        object->RefreshHierarchyActivation();
    }
    return object;
}

SceneObject* Engine::Instantiate(const Template& objectTemplate, Transform* parent) {
    if (!objectTemplate.IsValid()) {
        Log::Error("[Engine] Cannot instantiate an empty template.");
        return nullptr;
    }
    objects.push_back(
        std::unique_ptr<SceneObject>(new SceneObject(objectTemplate.Name(), objectTemplate.IsUserInterface())));
    SceneObject* root = objects.back().get();
    root->building = true;
    scenes->GetActiveScene().AddRoot(*root);
    try {
        CallScope scope(*this);
        objectTemplate.Build(*root);
    } catch (const std::exception& error) {
        Log::Exception("[Engine] Template " + objectTemplate.Name() + " failed to build: " + error.what());
        Destroy(root);
        return nullptr;
    } catch (...) {
        Log::Exception("[Engine] Template " + objectTemplate.Name() + " failed to build: unknown exception");
        Destroy(root);
        return nullptr;
    }
    if (parent) root->transform->SetParent(parent, false);
    root->building = false;
    root->RefreshHierarchyActivation();
    return root;
}

void Engine::Destroy(SceneObject* object) {
    if (!object || object->destroyRequested) return;
    object->destroyRequested = true;
    destroyQueue.emplace_back(object);
}

void Engine::Destroy(Component* component) {
    if (!component || component->destroyRequested) return;
    if (component == component->owner->transform) {
        Log::Error("[Engine] A transform cannot be destroyed on its own; destroy its object.");
        return;
    }
    component->destroyRequested = true;
    componentDestroyQueue.emplace_back(component);
}

void Engine::KeepAcrossScenes(SceneObject* object) {
    if (!object) return;
    SceneObject* root = object->RootObject();
    Scene& persistent = scenes->PersistentScene();
    if (root->rootSlot != SceneObject::kNoSlot && root->sceneId == persistent.Id()) return;
    if (root->rootSlot != SceneObject::kNoSlot) {
        if (Scene* scene = scenes->FindScene(root->sceneId)) scene->RemoveRoot(*root);
    }
    persistent.AddRoot(*root);
}

bool Engine::UnloadSceneObjects(Scene& scene) {
    for (int round = 0; round < kMaxDestructionRounds; ++round) {
        if (scene.RootCount() == 0) return true;
        const std::vector<SceneObject*> roots = scene.RootObjects();
        for (SceneObject* root : roots) Destroy(root);
        FlushDestruction();
    }
    return scene.RootCount() == 0;
}

// ---- Lifecycle -------------------------------------------------------------

template <class Hook>
void Engine::Invoke(Component& component, const char* hookName, Hook&& hook) {
    // Exceptions stop at the engine: one failing component never takes the
    // frame, or the other components, down with it.
    CallScope scope(*this);
    try {
        hook();
    } catch (const std::exception& error) {
        Log::Exception("[" + component.TypeName() + "." + hookName + "] " + error.what());
    } catch (...) {
        Log::Exception("[" + component.TypeName() + "." + hookName + "] unknown exception");
    }
}

void Engine::Register(Component& component, bool updates, bool afterUpdates) {
    if (updates) {
        component.updateSlot = updateList.size();
        updateList.push_back(&component);
    }
    if (afterUpdates) {
        component.afterUpdateSlot = afterUpdateList.size();
        afterUpdateList.push_back(&component);
    }
}

void Engine::DeliverOnCreate(Component& component) {
    if (component.created) return;
    component.created = true;
    Invoke(component, "OnCreate", [&] { component.OnCreate(); });
}

void Engine::Enable(Component& component) {
    if (component.live) return;
    component.live = true;
    Invoke(component, "OnEnable", [&] { component.OnEnable(); });
    QueueStart(component);
}

void Engine::Disable(Component& component) {
    if (!component.live) return;
    component.live = false;
    routines->StopAll(component);
    Invoke(component, "OnDisable", [&] { component.OnDisable(); });
}

void Engine::QueueStart(Component& component) {
    if (component.started || component.startQueued) return;
    component.startQueued = true;
    startQueue.emplace_back(&component);
}

void Engine::SetApplicationPaused(bool paused) {
    applicationPaused = paused;
    const bool outermost = callDepth == 0;
    {
        CallScope scope(*this);
        for (size_t i = 0; i < objects.size(); ++i) {
            SceneObject& object = *objects[i];
            if (!object.activeInHierarchy) continue;
            for (size_t c = 1; c < object.components.size(); ++c) {
                Component& component = *object.components[c];
                if (component.live) Invoke(component, "OnPause", [&] { component.OnPause(paused); });
            }
        }
    }
    if (outermost && shutdownRequested) RunShutdown();
}

// ---- Frame -----------------------------------------------------------------

void Engine::Step(double unscaledSeconds) {
    unscaledSeconds = std::max(0.0, unscaledSeconds);
    time.frameCount += 1;
    time.unscaledDeltaTime = unscaledSeconds;
    time.unscaledTime += unscaledSeconds;
    time.deltaTime = std::min(unscaledSeconds, time.maximumDeltaTime) * time.timeScale;
    time.time += time.deltaTime;

    const bool outermost = callDepth == 0;
    // Each lap adds the time since the previous one to a phase; nothing is read without a sink.
    FramePhaseTimes* const sink = phaseTimes;
    std::chrono::steady_clock::time_point mark;
    if (sink) {
        *sink = {};
        mark = std::chrono::steady_clock::now();
    }
    auto lap = [&](double FramePhaseTimes::*phase) {
        if (!sink) return;
        const auto now = std::chrono::steady_clock::now();
        sink->*phase += std::chrono::duration<double>(now - mark).count();
        mark = now;
    };
    {
        CallScope scope(*this);
        scenes->AdvanceLoads();
        RunStarts();
        pointerDispatcher->Process();
        RunUpdates(updateList, false);
        lap(&FramePhaseTimes::update);
        routines->Tick(RoutinePhase::AfterUpdate);
        lap(&FramePhaseTimes::routines);
        tweens->Advance(static_cast<float>(time.deltaTime), static_cast<float>(time.unscaledDeltaTime));
        lap(&FramePhaseTimes::tweens);
        RunUpdates(afterUpdateList, true);
        lap(&FramePhaseTimes::update);
        if (drawCallback) drawCallback();
        lap(&FramePhaseTimes::draw);
        routines->Tick(RoutinePhase::EndOfFrame);
        lap(&FramePhaseTimes::routines);
        Input::EndFrame();
        FlushDestruction();
        // A world that is shutting down loads nothing more.
        if (!shutdownRequested) scenes->ApplyPendingLoads();
    }
    if (outermost && shutdownRequested) RunShutdown();
    CompactLists();
    lap(&FramePhaseTimes::rest);
}

void Engine::StepFor(double seconds, int framesPerSecond) {
    const double frame = 1.0 / std::max(1, framesPerSecond);
    const auto frames = static_cast<long>(seconds / frame + 0.5);
    for (long i = 0; i < frames; ++i) Step(frame);
}

void Engine::RunStarts() {
    // Components enabled by an OnStart wait for the next frame, like objects
    // created during an OnUpdate.
    std::vector<Handle<Component>> batch = std::move(startQueue);
    startQueue.clear();
    for (auto& handle : batch) {
        Component* component = handle.Get();
        if (!component) continue;
        component->startQueued = false;
        if (component->started || !component->live) continue;
        component->started = true;
        Invoke(*component, "OnStart", [&] { component->OnStart(); });
    }
}

void Engine::RunUpdates(std::vector<Component*>& list, bool late) {
    // Components added during this loop are appended and wait for the next frame.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        if (!component || !component->started || !component->live) continue;
        if (late) {
            Invoke(*component, "OnAfterUpdate", [&] { component->OnAfterUpdate(); });
        } else {
            Invoke(*component, "OnUpdate", [&] { component->OnUpdate(); });
        }
    }
}

// ---- Destruction -----------------------------------------------------------

void Engine::FlushDestruction() {
    // OnDestroy may ask for more destruction; keep going until all is done.
    while (!destroyQueue.empty() || !componentDestroyQueue.empty()) {
        auto components = std::move(componentDestroyQueue);
        componentDestroyQueue.clear();
        for (auto& handle : components) {
            if (Component* component = handle.Get()) DestroyComponentNow(*component);
        }
        auto batch = std::move(destroyQueue);
        destroyQueue.clear();
        for (auto& handle : batch) {
            if (SceneObject* object = handle.Get()) DestroyNow(*object);
        }
    }
}

void Engine::DestroyComponentNow(Component& component) {
    Disable(component);
    if (component.created && !component.destroyDelivered) {
        component.destroyDelivered = true;
        Invoke(component, "OnDestroy", [&] { component.OnDestroy(); });
    }
    routines->StopAll(component);
    component.ExpireHandles();
    if (component.updateSlot != SIZE_MAX) updateList[component.updateSlot] = nullptr;
    if (component.afterUpdateSlot != SIZE_MAX) afterUpdateList[component.afterUpdateSlot] = nullptr;
    listsHaveHoles = true;
    auto& owned = component.owner->components;
    auto it = std::find_if(owned.begin(), owned.end(), [&](const auto& c) { return c.get() == &component; });
    if (it != owned.end()) owned.erase(it);
}

void Engine::DestroyNow(SceneObject& object) {
    // The branch is every object that hangs from this one until it is deleted:
    // hooks that make a child under a dying object, or move one in, send it
    // down with the rest. Taking an object out of a dying branch cannot save it.
    std::vector<SceneObject*> branch;
    auto take = [&branch](SceneObject& top) {
        std::vector<SceneObject*> open{&top};
        while (!open.empty()) {
            SceneObject* next = open.back();
            open.pop_back();
            branch.push_back(next);
            next->dying = true;
            next->destroyRequested = true;
            for (Transform* child : next->transform->Children()) {
                if (!child->GetSceneObject().dying) open.push_back(&child->GetSceneObject());
            }
        }
    };
    take(object);
    // Take the whole branch out of the hierarchy's active state first, so
    // every OnDisable runs before any OnDestroy.
    object.RefreshHierarchyActivation();
    size_t done = 0;
    while (done < branch.size()) {
        for (; done < branch.size(); ++done) {
            SceneObject* member = branch[done];
            member->RefreshHierarchyActivation();
            for (size_t c = 1; c < member->components.size(); ++c) {
                Component& component = *member->components[c];
                Disable(component);
                component.destroyRequested = true;
                if (component.created && !component.destroyDelivered) {
                    component.destroyDelivered = true;
                    Invoke(component, "OnDestroy", [&] { component.OnDestroy(); });
                }
                routines->StopAll(component);
            }
        }
        // Whatever the hooks hung from the branch meanwhile joins it.
        for (size_t i = 0, count = branch.size(); i < count; ++i) {
            for (Transform* child : branch[i]->transform->Children()) {
                if (!child->GetSceneObject().dying) take(child->GetSceneObject());
            }
        }
    }
    // Children before parents, so no transform outlives the one it hangs from.
    for (auto it = branch.rbegin(); it != branch.rend(); ++it) DeleteObject(**it);
}

void Engine::DeleteObject(SceneObject& object) {
    for (auto& component : object.components) {
        Component& c = *component;
        c.ExpireHandles();
        if (c.updateSlot != SIZE_MAX) updateList[c.updateSlot] = nullptr;
        if (c.afterUpdateSlot != SIZE_MAX) afterUpdateList[c.afterUpdateSlot] = nullptr;
    }
    listsHaveHoles = true;
    if (object.rootSlot != SceneObject::kNoSlot) {
        if (Scene* scene = scenes->FindScene(object.sceneId)) scene->RemoveRoot(object);
    }
    object.transform->DetachFromParent();
    object.ExpireHandles();
    objectsDeleted = true;
}

void Engine::CompactLists() {
    if (objectsDeleted) {
        objectsDeleted = false;
        std::vector<std::unique_ptr<SceneObject>> deleted;
        auto keep = std::stable_partition(objects.begin(), objects.end(), [](const auto& o) { return o->IsAlive(); });
        std::move(keep, objects.end(), std::back_inserter(deleted));
        objects.erase(keep, objects.end());
        deleted.clear();
    }
    if (!listsHaveHoles) return;
    listsHaveHoles = false;
    auto compact = [](std::vector<Component*>& list, size_t Component::*slot) {
        size_t out = 0;
        for (Component* component : list) {
            if (!component) continue;
            component->*slot = out;
            list[out++] = component;
        }
        list.resize(out);
    };
    compact(updateList, &Component::updateSlot);
    compact(afterUpdateList, &Component::afterUpdateSlot);
}

void Engine::Shutdown() {
    if (callDepth > 0) {
        shutdownRequested = true;
        return;
    }
    RunShutdown();
}

void Engine::RunShutdown() {
    {
        // Hooks that ask for a shutdown meanwhile are answered by this one.
        CallScope scope(*this);
        // Everyone hears of the quit before anything goes, so a last save still sees the whole world.
        for (size_t i = 0; i < objects.size(); ++i) {
            SceneObject& object = *objects[i];
            if (!object.activeInHierarchy || !object.IsAlive()) continue;
            for (size_t c = 1; c < object.components.size(); ++c) {
                Component& component = *object.components[c];
                if (component.live) Invoke(component, "OnQuit", [&] { component.OnQuit(); });
            }
        }
        for (int round = 0; round < kMaxDestructionRounds; ++round) {
            std::vector<SceneObject*> roots;
            for (const auto& object : objects) {
                if (object->IsAlive() && object->transform->Parent() == nullptr) roots.push_back(object.get());
            }
            if (roots.empty()) break;
            for (SceneObject* root : roots) Destroy(root);
            FlushDestruction();
        }
        scenes->DropPendingLoads();
    }
    shutdownRequested = false;
    size_t left = 0;
    for (const auto& object : objects) left += object->IsAlive() ? 1 : 0;
    if (left > 0) {
        Log::Error("[Engine] " + std::to_string(left) +
                   " object(s) outlived the shutdown: their OnDestroy keeps making more.");
    }
    CompactLists();
}

}  // namespace engine
