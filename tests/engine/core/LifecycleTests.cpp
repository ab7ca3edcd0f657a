#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Writes every hook it receives into a shared journal as "name.Hook".
class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>& journal, std::string label = "r") : journal(journal), label(std::move(label)) {}
    void OnCreate() override { Note("OnCreate"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnStart() override { Note("OnStart"); }
    void OnUpdate() override {
        Note("OnUpdate");
        if (onUpdate) onUpdate();
    }
    void OnAfterUpdate() override { Note("OnAfterUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }

    std::function<void()> onUpdate;

private:
    void Note(const char* hook) { journal.push_back(label + "." + hook); }
    std::vector<std::string>& journal;
    std::string label;
};

class NoUpdate : public Component {};

class LifecycleTest : public testing_support::EngineTest {
protected:
    std::vector<std::string> journal;
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, OnCreateAndOnEnableAtOnceOnStartAndOnUpdateInTheNextFrame) {
    SceneObject* object = SceneObject::Create("a");
    object->AddComponent<Recorder>(journal);
    EXPECT_EQ(Take(), (Lines{"r.OnCreate", "r.OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (Lines{"r.OnStart", "r.OnUpdate", "r.OnAfterUpdate"}));
    Frame();
    EXPECT_EQ(Take(), (Lines{"r.OnUpdate", "r.OnAfterUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersOnCreateUntilActivated) {
    SceneObject* object = SceneObject::Create("a");
    object->SetActive(false);
    object->AddComponent<Recorder>(journal);
    Frame();
    EXPECT_TRUE(Take().empty());
    object->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"r.OnCreate", "r.OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (Lines{"r.OnStart", "r.OnUpdate", "r.OnAfterUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNotEnabledOrStarted) {
    SceneObject* object = SceneObject::Create("a");
    object->SetActive(false);
    auto& recorder = object->AddComponent<Recorder>(journal);
    recorder.SetEnabled(false);
    object->SetActive(true);
    Frame();
    EXPECT_EQ(Take(), (Lines{"r.OnCreate"}));
    recorder.SetEnabled(true);
    Frame();
    EXPECT_EQ(Take(), (Lines{"r.OnEnable", "r.OnStart", "r.OnUpdate", "r.OnAfterUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingAnAncestorDisablesTheWholeBranch) {
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = SceneObject::Create("child", &parent->GetTransform());
    parent->AddComponent<Recorder>(journal, "p");
    child->AddComponent<Recorder>(journal, "c");
    Frame();
    Take();
    parent->SetActive(false);
    EXPECT_EQ(Take(), (Lines{"p.OnDisable", "c.OnDisable"}));
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    Frame();
    EXPECT_TRUE(Take().empty());
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"p.OnEnable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, UpdatesRunInCreationOrder) {
    for (const char* label : {"first", "second", "third"}) {
        SceneObject::Create(label)->AddComponent<Recorder>(journal, label);
    }
    Frame();
    Take();
    Frame();
    EXPECT_EQ(Take(), (Lines{"first.OnUpdate", "second.OnUpdate", "third.OnUpdate", "first.OnAfterUpdate",
                             "second.OnAfterUpdate", "third.OnAfterUpdate"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringOnUpdateWaitsForTheNextFrame) {
    auto& spawner = SceneObject::Create("spawner")->AddComponent<Recorder>(journal, "s");
    Frame();
    Take();
    spawner.onUpdate = [&] {
        SceneObject::Create("spawned")->AddComponent<Recorder>(journal, "n");
        spawner.onUpdate = nullptr;
    };
    Frame();
    EXPECT_EQ(Take(), (Lines{"s.OnUpdate", "n.OnCreate", "n.OnEnable", "s.OnAfterUpdate"}));
    Frame();
    EXPECT_EQ(Take(), (Lines{"n.OnStart", "s.OnUpdate", "n.OnUpdate", "s.OnAfterUpdate", "n.OnAfterUpdate"}));
}

TEST_F(LifecycleTest, DestructionTakesEffectAtTheEndOfTheFrame) {
    SceneObject* object = SceneObject::Create("doomed");
    auto& recorder = object->AddComponent<Recorder>(journal);
    Handle<SceneObject> objectHandle = object;
    Handle<Recorder> componentHandle = &recorder;
    Frame();
    Take();
    recorder.onUpdate = [&] { Destroy(object); };
    Frame();
    // Requested during OnUpdate: OnAfterUpdate still runs, then the object goes.
    EXPECT_EQ(Take(), (Lines{"r.OnUpdate", "r.OnAfterUpdate", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(objectHandle, nullptr);
    EXPECT_EQ(componentHandle, nullptr);
    EXPECT_FALSE(objectHandle);
    Frame();
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, HandleStaysValidUntilTheEndOfTheFrame) {
    SceneObject* object = SceneObject::Create("doomed");
    Handle<SceneObject> handle = object;
    Destroy(object);
    EXPECT_TRUE(handle);
    EXPECT_TRUE(handle->IsDestroyRequested());
    Frame();
    EXPECT_FALSE(handle);
    Destroy(handle.Get());  // destroying null is harmless
    Frame();
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildren) {
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = SceneObject::Create("child", &parent->GetTransform());
    parent->AddComponent<Recorder>(journal, "p");
    child->AddComponent<Recorder>(journal, "c");
    Handle<SceneObject> childHandle = child;
    Take();
    Destroy(parent);
    Frame();
    EXPECT_EQ(Take(), (Lines{"p.OnStart", "c.OnStart", "p.OnUpdate", "c.OnUpdate", "p.OnAfterUpdate", "c.OnAfterUpdate",
                             "p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_FALSE(childHandle);
    EXPECT_TRUE(engine->Objects().empty());
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    SceneObject* object = SceneObject::Create("a");
    auto& recorder = object->AddComponent<Recorder>(journal);
    object->AddComponent<NoUpdate>();
    Take();
    Destroy(&recorder);
    Frame();
    EXPECT_EQ(Take(), (Lines{"r.OnStart", "r.OnUpdate", "r.OnAfterUpdate", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(object->GetComponent<NoUpdate>(), nullptr);
}

TEST_F(LifecycleTest, OnDestroyMayDestroyMoreObjectsInTheSameFrame) {
    class Chain : public Component {
    public:
        Handle<SceneObject> next;
        void OnDestroy() override {
            if (next) Destroy(next.Get());
        }
    };
    SceneObject* first = SceneObject::Create("first");
    SceneObject* second = SceneObject::Create("second");
    first->AddComponent<Chain>().next = second;
    Handle<SceneObject> secondHandle = second;
    Destroy(first);
    Frame();
    EXPECT_FALSE(secondHandle);
}

TEST_F(LifecycleTest, ApplicationPauseReachesEnabledComponentsOnly) {
    SceneObject::Create("on")->AddComponent<Recorder>(journal, "on");
    auto& off = SceneObject::Create("off")->AddComponent<Recorder>(journal, "off");
    off.SetEnabled(false);
    Take();
    engine->SetApplicationPaused(true);
    engine->SetApplicationPaused(false);
    EXPECT_EQ(Take(), (Lines{"on.Pause(true)", "on.Pause(false)"}));
}

TEST_F(LifecycleTest, ShutdownDestroysEverythingSoOnDestroyRuns) {
    SceneObject* object = SceneObject::Create("a");
    object->AddComponent<Recorder>(journal);
    Take();
    engine->Shutdown();
    EXPECT_EQ(Take(), (Lines{"r.OnDisable", "r.OnDestroy"}));
    EXPECT_TRUE(engine->Objects().empty());
}

TEST_F(LifecycleTest, AnExceptionInOnUpdateIsLoggedAndOthersStillRun) {
    auto& thrower = SceneObject::Create("thrower")->AddComponent<Recorder>(journal, "t");
    SceneObject::Create("next")->AddComponent<Recorder>(journal, "n");
    thrower.onUpdate = [] { throw std::runtime_error("boom"); };
    Take();
    Frame();
    EXPECT_EQ(Take(), (Lines{"t.OnStart", "n.OnStart", "t.OnUpdate", "n.OnUpdate", "t.OnAfterUpdate", "n.OnAfterUpdate"}));
    EXPECT_TRUE(Logged(LogLevel::Exception, "boom"));
}

TEST_F(LifecycleTest, FindFirstSkipsInactiveObjects) {
    SceneObject* hidden = SceneObject::Create("hidden");
    hidden->AddComponent<NoUpdate>();
    hidden->SetActive(false);
    EXPECT_EQ(FindFirst<NoUpdate>(), nullptr);
    SceneObject* shown = SceneObject::Create("shown");
    auto& found = shown->AddComponent<NoUpdate>();
    EXPECT_EQ(FindFirst<NoUpdate>(), &found);
    hidden->SetActive(true);
    EXPECT_EQ(FindFirst<NoUpdate>(), hidden->GetComponent<NoUpdate>());
    EXPECT_EQ(FindAll<NoUpdate>().size(), 2u);
}

TEST_F(LifecycleTest, ComponentsAreFoundInChildrenAndParents) {
    SceneObject* root = SceneObject::Create("root");
    SceneObject* middle = SceneObject::Create("middle", &root->GetTransform());
    SceneObject* leaf = SceneObject::Create("leaf", &middle->GetTransform());
    auto& inLeaf = leaf->AddComponent<NoUpdate>();
    EXPECT_EQ(root->GetComponentInChildren<NoUpdate>(), &inLeaf);
    EXPECT_EQ(leaf->GetComponentInParent<NoUpdate>(), &inLeaf);
    EXPECT_EQ(middle->GetComponentInParent<NoUpdate>(), nullptr);
    leaf->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<NoUpdate>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<NoUpdate>(true), &inLeaf);
}

}  // namespace
