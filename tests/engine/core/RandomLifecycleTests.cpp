// Random lives for scene objects: each seed builds a small world and, for a few
// dozen frames, creates, destroys, reparents, activates, enables, starts
// routines, keeps across scenes and loads scenes, from between the frames and
// from inside every hook, routine, template factory and scene builder. After
// every frame it checks that every live object belongs to exactly one scene and
// that every component heard its hooks in order: OnCreate once, OnEnable and
// OnDisable in turn, OnStart once, OnUpdate only when started and enabled,
// OnDestroy once and last.
//
// The normal run is short. For a long one set POPLINE_LIFECYCLE_SEEDS (how many
// seeds, e.g. 20000) and, to replay one, POPLINE_LIFECYCLE_FIRST_SEED.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "SceneMembership.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/routine/Routine.h"
#include "engine/time/Time.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// The hooks that Heard checks. Pause is the only one after which Heard makes no random change.
enum class Hook { Create, Enable, Start, Update, AfterUpdate, Disable, Destroy, Pause };

const char* NameOf(Hook hook) {
    switch (hook) {
        case Hook::Create: return "OnCreate";
        case Hook::Enable: return "OnEnable";
        case Hook::Start: return "OnStart";
        case Hook::Update: return "OnUpdate";
        case Hook::AfterUpdate: return "OnAfterUpdate";
        case Hook::Disable: return "OnDisable";
        case Hook::Destroy: return "OnDestroy";
        case Hook::Pause: return "OnPause";
    }
    // Only a value outside the enum gets here. The switch has no default, so a compiler can warn
    // when a new hook is left without a name.
    return "?";
}

// What one component has heard so far.
struct Record {
    std::string label;
    // Empty until AddProbe stores it after AddComponent returns, so AnyProbe cannot pick the
    // component while it is still being added.
    Handle<Component> handle;
    bool created = false;
    // True from OnEnable until the next OnDisable, as told by the hooks alone. CheckAfterFrame
    // compares it with the engine's own answer.
    bool live = false;
    bool started = false;
    bool destroyed = false;
    // Frame count at the last OnEnable, -1 before the first. It lets CheckAfterFrame give a
    // component enabled in this frame until the next one to hear OnStart.
    int64_t lastEnableFrame = -1;
    int routines = 0;  // routine frames alive
};

class Life;

// Passes each hook it hears to Life::Heard and keeps no history itself, so the history outlives
// the component and can still be checked after it has gone.
class Probe : public Component {
public:
    Probe(Life& life, size_t record) : life(life), record(record) {}
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnAfterUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPause(bool paused) override;

    Life& life;
    // An index and not a pointer, because records grows as probes are added and may move its
    // elements. Entries are never erased, so the index stays good.
    size_t record;
};

// One seed's world and the random hand that shapes it.
class Life {
public:
    // Both random sources are fixed by the seed, so a seed can be replayed: seed 7 gives 7 to the
    // test's own generator and 8 to the engine.
    Life(uint64_t seed, const std::filesystem::path& dataDir) : rng(seed) {
        EngineOptions options;
        options.dataDir = dataDir;
        options.seed = seed + 1;
        options.randomSeed = false;
        options.quietLog = true;
        world = std::make_unique<Engine>(options);
        // The builders hold a pointer to this Life, which is why it cannot be copied and why its
        // destructor ends the engine first. Only the Quarry builder may throw.
        world->Scenes().Register("Meadow", [this] { BuildScene("meadow", false); });
        world->Scenes().Register("Quarry", [this] { BuildScene("quarry", true); });
    }

    ~Life() {
        // The engine's own shutdown still calls the probes, which read this world's records.
        budget = 0;
        // Reset by hand because members go in reverse order of declaration, which would take
        // records before world while probes still refer to them. With the budget at zero, Act
        // returns at once and the shutdown hooks change nothing.
        world.reset();
    }
    Life(const Life&) = delete;
    Life& operator=(const Life&) = delete;

    // Runs the seed; the faults found, empty when none.
    std::vector<std::string> Run(int frames) {
        // The budget is still zero here, so hooks heard while the first six roots are made cannot
        // start further changes.
        for (int i = 0; i < 6; ++i) CreateObject(nullptr);
        for (int frame = 0; frame < frames && faults.empty(); ++frame) {
            // Changes made between frames. Hooks they set off draw on the same four, and each Act
            // spends one before it does anything, so the loop below ends.
            budget = 4;
            while (budget > 0) Act();
            if (Pick(20) == 0) {
                Trace("pause");
                world->SetApplicationPaused(true);
                world->SetApplicationPaused(false);
            }
            // Shared by each hook, routine, template factory and scene builder that runs inside
            // Step. Once it is spent Act does nothing, so changes that set off other changes
            // cannot go on for ever.
            budget = 36;
            Trace("---- frame " + std::to_string(world->GetTime().frameCount + 1));
            // One frame in four asks for 0.1 s, six times the usual 1/60 s, so routines waiting up
            // to 2/60 s come due at different points.
            world->Step(Pick(4) == 0 ? 0.1 : 1.0 / 60.0);
            CheckAfterFrame();
            // Destruction or a shutdown can nearly empty the world. Four new roots leave the next
            // frames something to work on, and their hooks may still use what is left of the
            // frame's budget.
            if (LiveObjects() < 3) {
                for (int i = 0; i < 4; ++i) CreateObject(nullptr);
            }
        }
        return faults;
    }

    const std::deque<std::string>& RecentActions() const { return trace; }

    // ---- Hooks ---------------------------------------------------------------

    void Heard(Probe& probe, Hook hook) {
        // Valid only until the Act call at the end, which can add probes and move the vector.
        // Nothing reads r after that call.
        Record& r = records[probe.record];
        const std::string what = r.label + " heard " + NameOf(hook);
        auto fault = [&](const std::string& why) { Fault(what + " " + why); };
        // A fault is noted and the record is still updated, so later hooks are judged against what
        // was really heard.
        if (r.destroyed) fault("after its OnDestroy");
        switch (hook) {
            case Hook::Create:
                if (r.created) fault("twice");
                r.created = true;
                break;
            case Hook::Enable:
                if (!r.created) fault("before OnCreate");
                if (r.live) fault("twice in a row");
                r.live = true;
                r.lastEnableFrame = world->GetTime().frameCount;
                break;
            case Hook::Start:
                if (r.started) fault("twice");
                if (!r.live) fault("while not enabled");
                r.started = true;
                break;
            case Hook::Update:
            case Hook::AfterUpdate:
                if (!r.live || !r.started) fault("while not started and enabled");
                // The line above judges by the hooks heard so far, this one by the engine's
                // present state. An update is right only when both agree.
                if (!probe.IsActiveAndEnabled()) fault("on an inactive object or a disabled component");
                break;
            case Hook::Disable:
                if (!r.live) fault("without OnEnable");
                r.live = false;
                break;
            case Hook::Destroy:
                // A component whose object was never active hears neither OnCreate nor OnDestroy,
                // so OnDestroy alone is a fault.
                if (!r.created) fault("without OnCreate");
                if (r.live) fault("before OnDisable");
                r.destroyed = true;
                break;
            case Hook::Pause:
                if (!r.live) fault("while not enabled");
                break;
        }
        if (hook == Hook::Pause) return;
        // Every hook may change the world too, within the frame's budget.
        if (depth < 3 && Pick(3) == 0) {
            ++depth;
            Act(&probe);
            --depth;
        }
    }

    Routine Wander(Handle<Probe> self, size_t record, int steps) {
        // Counts the routine until its frame goes, however it ends.
        struct Alive {
            Life& life;
            size_t record;
            ~Alive() { --life.records[record].routines; }
        } alive{*this, record};
        ++records[record].routines;
        for (int i = 0; i < steps; ++i) {
            switch (Pick(3)) {
                case 0: co_await NextFrame(); break;
                case 1: co_await Wait(static_cast<float>(Pick(3)) / 60.0f); break;
                default: co_await EndOfFrame(); break;
            }
            // Routines stop when their component is disabled or goes.
            if (!self) {
                Fault("a routine resumed after its component went");
                co_return;
            }
            if (!records[self->record].live)
                Fault("a routine of " + records[self->record].label + " resumed while it was disabled");
            if (depth < 3) {
                ++depth;
                Act(self.Get());
                --depth;
            }
        }
    }

private:
    // Uniform from 0 to n - 1, so Pick(4) == 0 holds one time in four. n must be at least 1, since
    // 0 - 1 wraps round to a huge upper bound; callers picking from a list check that it is not
    // empty first.
    size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); }

    // Keeps the last 40 lines: the 41st pushes out the oldest.
    void Trace(std::string line) {
        trace.push_back(std::move(line));
        if (trace.size() > 40) trace.pop_front();
    }

    // Keeps the first eight faults, as one broken rule can repeat for many components. Run stops
    // after the frame in which the first appears.
    void Fault(const std::string& why) {
        if (faults.size() < 8) faults.push_back("frame " + std::to_string(world->GetTime().frameCount) + ": " + why);
    }

    size_t LiveObjects() const {
        size_t count = 0;
        for (const auto& object : world->Objects()) count += object->IsAlive() ? 1 : 0;
        return count;
    }

    // Makes up to four picks and drops each dead handle it meets by moving the last one into its
    // place: with A, B, C, D and B dead, the list becomes A, D, C. Returns null when the list runs
    // out or all four picks were dead, so callers must check.
    SceneObject* AnyObject() {
        for (int tries = 0; tries < 4 && !known.empty(); ++tries) {
            const size_t index = Pick(known.size());
            if (SceneObject* object = known[index].Get()) return object;
            known[index] = known.back();
            known.pop_back();
        }
        return nullptr;
    }

    // Dead entries stay, unlike in AnyObject, because probes refer to records by index and
    // CheckAfterFrame still reads them. Four picks can therefore all miss while live probes exist.
    Probe* AnyProbe() {
        for (int tries = 0; tries < 4 && !records.empty(); ++tries) {
            if (auto* probe = dynamic_cast<Probe*>(records[Pick(records.size())].handle.Get())) return probe;
        }
        return nullptr;
    }

    // One counter serves all the prefixes, so no two names share a number and each trace line
    // points to one object.
    std::string NameFor(const char* kind) { return std::string(kind) + std::to_string(nextName++); }

    // The record goes in before the component, since hooks may run inside AddComponent and look it
    // up. The label joins object and index: record 5 on object o3 is "o3#5".
    void AddProbe(SceneObject& object) {
        const size_t index = records.size();
        records.push_back(Record{object.name + "#" + std::to_string(index), {}});
        Probe& probe = object.AddComponent<Probe>(*this, index);
        // Looked up again by index, because hooks run by AddComponent may have added records and
        // moved the vector.
        records[index].handle = &probe;
    }

    // Returns null at the limit of 60 live objects. A returned object may already be dead,
    // destroyed by a hook of one of its own probes.
    SceneObject* CreateObject(Transform* parent) {
        if (LiveObjects() >= 60) return nullptr;
        SceneObject* object = SceneObject::Create(NameFor("o"), parent);
        known.emplace_back(object);
        // One object in five is inactive before its probes arrive, so some are added to an object
        // that cannot wake them yet.
        if (Pick(5) == 0) object->SetActive(false);
        const size_t probes = Pick(3);
        // Checked again on each pass, because adding a probe can run hooks that destroy the
        // object.
        for (size_t i = 0; i < probes && object->IsAlive(); ++i) AddProbe(*object);
        // Flips the state with the probes in place, so an object that began inactive can wake them
        // all at once.
        if (Pick(6) == 0 && object->IsAlive()) object->SetActive(!object->ActiveSelf());
        return object;
    }

    void BuildScene(const char* name, bool mayFail) {
        Trace(std::string("building ") + name);
        for (size_t i = 0, n = 1 + Pick(3); i < n; ++i) CreateObject(nullptr);
        if (depth < 3) {
            ++depth;
            Act();
            --depth;
        }
        // Thrown after depth is back to its old value, so a failed build does not use up nesting
        // for the rest of the run. Half the failures derive from std::exception and half are a
        // plain int, so the engine has to handle both.
        if (mayFail && Pick(4) == 0) {
            Trace(std::string("builder of ") + name + " throws");
            if (Pick(2) == 0) throw std::runtime_error("the quarry is flooded");
            throw 7;
        }
    }

    // One random change to the world, made by `self` when a component makes it.
    void Act(Probe* self = nullptr) {
        if (budget <= 0) return;
        // Spent before the choice is made, so a change that finds no object to work on still
        // counts.
        --budget;
        // Built now, because the change may destroy the component that makes it. Trace lines are
        // likewise written before the change they describe.
        const std::string by = self ? " by " + records[self->record].label : "";
        // Creating, destroying and reparenting own two numbers each, a chance of 2 in 15; the
        // other changes have 1 in 15.
        switch (Pick(15)) {
            case 0:
            case 1: {
                SceneObject* parent = Pick(2) == 0 ? AnyObject() : nullptr;
                // A third of a component's own creations go under its own object, often while that
                // object is in the middle of a hook.
                if (self && Pick(3) == 0) parent = &self->GetSceneObject();
                Trace("create under " + (parent ? parent->name : std::string("nothing")) + by);
                CreateObject(parent ? &parent->GetTransform() : nullptr);
                break;
            }
            case 2: {
                SceneObject* parent = Pick(2) == 0 ? AnyObject() : nullptr;
                Trace("instantiate under " + (parent ? parent->name : std::string("nothing")) + by);
                // Checked here because the factory does not go through CreateObject. The figure
                // adds a root and a hat, so 59 live objects can become 61.
                if (LiveObjects() >= 60) break;
                const Template figure("figure", [this](SceneObject& root) {
                    root.name = NameFor("t");
                    known.emplace_back(&root);
                    AddProbe(root);
                    SceneObject* hat = SceneObject::Create(NameFor("hat"), &root.GetTransform());
                    known.emplace_back(hat);
                    AddProbe(*hat);
                    // Root and hat are already in known, so this change can destroy, move or
                    // switch off the tree while it is still being built.
                    if (depth < 3) {
                        ++depth;
                        Act();
                        --depth;
                    }
                });
                Instantiate(figure, parent ? &parent->GetTransform() : nullptr);
                break;
            }
            case 3:
            case 4: {
                SceneObject* doomed = self && Pick(4) == 0 ? &self->GetSceneObject() : AnyObject();
                if (!doomed) break;
                Trace("destroy " + doomed->name + by);
                Destroy(doomed);
                break;
            }
            case 5:
                if (Probe* probe = AnyProbe()) {
                    Trace("destroy component " + records[probe->record].label + by);
                    Destroy(probe);
                }
                break;
            case 6:
            case 7: {
                SceneObject* child = AnyObject();
                // Picked independently of the child, so an object may be asked to go under itself
                // or under one of its own descendants.
                SceneObject* parent = Pick(3) == 0 ? nullptr : AnyObject();
                if (!child) break;
                Trace("parent " + child->name + " under " + (parent ? parent->name : std::string("nothing")) + by);
                child->GetTransform().SetParent(parent ? &parent->GetTransform() : nullptr, Pick(2) == 0);
                break;
            }
            case 8:
                if (SceneObject* object = AnyObject()) {
                    Trace(std::string(object->ActiveSelf() ? "deactivate " : "activate ") + object->name + by);
                    object->SetActive(!object->ActiveSelf());
                }
                break;
            case 9:
                if (Probe* probe = AnyProbe()) {
                    Trace(std::string(probe->IsEnabled() ? "disable " : "enable ") + records[probe->record].label + by);
                    probe->SetEnabled(!probe->IsEnabled());
                }
                break;
            case 10:
                // Only an active, enabled component is given a routine. It gets 1 to 4 steps, each
                // of which may change the world again.
                if (Probe* probe = AnyProbe(); probe && probe->IsActiveAndEnabled()) {
                    Trace("routine on " + records[probe->record].label + by);
                    probe->StartRoutine(Wander(probe, probe->record, 1 + static_cast<int>(Pick(4))));
                }
                break;
            case 11:
                if (SceneObject* object = AnyObject()) {
                    Trace("keep " + object->name + by);
                    KeepAcrossScenes(object);
                }
                break;
            case 12:
                if (SceneObject* object = AnyObject()) {
                    Trace("sibling index of " + object->name + by);
                    // Asks for -1 to 3, which includes a place before the first sibling and, in a
                    // small family, one past the last.
                    object->GetTransform().SetSiblingIndex(static_cast<int>(Pick(5)) - 1);
                }
                break;
            case 13:
                // With the outer choice this makes a load about 1 in 60 changes.
                if (Pick(4) == 0) {
                    const char* scene = Pick(2) == 0 ? "Meadow" : "Quarry";
                    const bool background = Pick(2) == 0;
                    Trace(std::string("load ") + scene + (background ? " in the background" : "") + by);
                    if (background) {
                        world->Scenes().LoadSceneInBackground(scene);
                    } else {
                        world->Scenes().LoadScene(scene);
                    }
                }
                break;
            case 14:
                // About 1 in 600 changes. The run goes on with the same engine, and Run adds new
                // objects if fewer than three are left.
                if (Pick(40) == 0) {
                    Trace("shutdown" + by);
                    world->Shutdown();
                }
                break;
        }
    }

    void CheckAfterFrame() {
        for (const std::string& fault : testing_support::SceneMembershipFaults(*world)) Fault(fault);
        const int64_t frame = world->GetTime().frameCount;
        for (Record& r : records) {
            auto* probe = dynamic_cast<Probe*>(r.handle.Get());
            if (!probe) {
                if (r.created && !r.destroyed) Fault(r.label + " went without OnDestroy");
                continue;
            }
            if (r.destroyed) Fault(r.label + " heard OnDestroy but is still there");
            // A component waiting for its destruction is not enabled again.
            if (!probe->IsDestroyRequested() && r.live != probe->IsActiveAndEnabled()) {
                Fault(r.label + (r.live ? " is enabled but inactive or disabled"
                                        : " is active and enabled but heard no OnEnable"));
            }
            if (probe->GetSceneObject().ActiveInHierarchy() && !r.created)
                Fault(r.label + " is active but heard no OnCreate");
            if (r.live && !r.started && r.lastEnableFrame < frame)
                Fault(r.label + " waited more than a frame for OnStart");
        }
        // Active state follows the hierarchy, except where destruction is already under way.
        for (const auto& object : world->Objects()) {
            if (!object->IsAlive()) continue;
            bool doomed = false;
            for (const SceneObject* at = object.get(); at; at = at->ParentObject()) doomed |= at->IsDestroyRequested();
            if (doomed) continue;
            const SceneObject* parent = object->ParentObject();
            const bool expected = object->ActiveSelf() && (!parent || parent->ActiveInHierarchy());
            if (object->ActiveInHierarchy() != expected) Fault(object->name + " has the wrong active state");
        }
    }

    std::mt19937_64 rng;
    std::unique_ptr<Engine> world;
    std::vector<Record> records;
    std::vector<Handle<SceneObject>> known;
    std::deque<std::string> trace;
    std::vector<std::string> faults;
    // Changes still allowed, counted across all depths.
    int budget = 0;
    int depth = 0;
    int nextName = 0;
};

// These bodies stand after Life because Heard can be called only once that class is complete.
void Probe::OnCreate() { life.Heard(*this, Hook::Create); }
void Probe::OnEnable() { life.Heard(*this, Hook::Enable); }
void Probe::OnStart() { life.Heard(*this, Hook::Start); }
void Probe::OnUpdate() { life.Heard(*this, Hook::Update); }
void Probe::OnAfterUpdate() { life.Heard(*this, Hook::AfterUpdate); }
void Probe::OnDisable() { life.Heard(*this, Hook::Disable); }
void Probe::OnDestroy() { life.Heard(*this, Hook::Destroy); }
void Probe::OnPause(bool) { life.Heard(*this, Hook::Pause); }

// An unset or empty variable gives the fallback. Text that does not begin with a number gives 0.
uint64_t FromEnvironment(const char* name, uint64_t fallback) {
    const char* value = std::getenv(name);
    if (!value || !*value) return fallback;
    return std::strtoull(value, nullptr, 10);
}

class RandomLifecycleTest : public testing_support::EngineTest {};

// Gives each seed a fresh world for 60 frames; the defaults cover seeds 1 to 50. ADD_FAILURE does
// not end the test, so later seeds still run until five have failed.
TEST_F(RandomLifecycleTest, EveryObjectInOneSceneAndEveryHookInOrder) {
    const uint64_t first = FromEnvironment("POPLINE_LIFECYCLE_FIRST_SEED", 1);
    const uint64_t seeds = FromEnvironment("POPLINE_LIFECYCLE_SEEDS", 50);
    int failing = 0;
    for (uint64_t seed = first; seed < first + seeds && failing < 5; ++seed) {
        Life life(seed, dataDir);
        const std::vector<std::string> faults = life.Run(60);
        if (faults.empty()) continue;
        ++failing;
        std::string report = "seed " + std::to_string(seed) + ":\n";
        for (const std::string& fault : faults) report += "  " + fault + "\n";
        report += "  last actions:\n";
        for (const std::string& line : life.RecentActions()) report += "    " + line + "\n";
        ADD_FAILURE() << report;
    }
}

}  // namespace
