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
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }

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

TEST_F(LifecycleTest, AwakeAndOnEnableAtOnceStartAndUpdateInTheNextFrame) {
    GameObject* object = GameObject::Create("a");
    object->AddComponent<Recorder>(journal);
    EXPECT_EQ(Take(), (Lines{"r.Awake", "r.OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (Lines{"r.Start", "r.Update", "r.LateUpdate"}));
    Frame();
    EXPECT_EQ(Take(), (Lines{"r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivated) {
    GameObject* object = GameObject::Create("a");
    object->SetActive(false);
    object->AddComponent<Recorder>(journal);
    Frame();
    EXPECT_TRUE(Take().empty());
    object->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"r.Awake", "r.OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (Lines{"r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNotEnabledOrStarted) {
    GameObject* object = GameObject::Create("a");
    object->SetActive(false);
    auto& recorder = object->AddComponent<Recorder>(journal);
    recorder.SetEnabled(false);
    object->SetActive(true);
    Frame();
    EXPECT_EQ(Take(), (Lines{"r.Awake"}));
    recorder.SetEnabled(true);
    Frame();
    EXPECT_EQ(Take(), (Lines{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingAnAncestorDisablesTheWholeBranch) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", &parent->GetTransform());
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
        GameObject::Create(label)->AddComponent<Recorder>(journal, label);
    }
    Frame();
    Take();
    Frame();
    EXPECT_EQ(Take(), (Lines{"first.Update", "second.Update", "third.Update", "first.LateUpdate",
                             "second.LateUpdate", "third.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateWaitsForTheNextFrame) {
    auto& spawner = GameObject::Create("spawner")->AddComponent<Recorder>(journal, "s");
    Frame();
    Take();
    spawner.onUpdate = [&] {
        GameObject::Create("spawned")->AddComponent<Recorder>(journal, "n");
        spawner.onUpdate = nullptr;
    };
    Frame();
    EXPECT_EQ(Take(), (Lines{"s.Update", "n.Awake", "n.OnEnable", "s.LateUpdate"}));
    Frame();
    EXPECT_EQ(Take(), (Lines{"n.Start", "s.Update", "n.Update", "s.LateUpdate", "n.LateUpdate"}));
}

TEST_F(LifecycleTest, DestructionTakesEffectAtTheEndOfTheFrame) {
    GameObject* object = GameObject::Create("doomed");
    auto& recorder = object->AddComponent<Recorder>(journal);
    Handle<GameObject> objectHandle = object;
    Handle<Recorder> componentHandle = &recorder;
    Frame();
    Take();
    recorder.onUpdate = [&] { Destroy(object); };
    Frame();
    // Requested during Update: LateUpdate still runs, then the object goes.
    EXPECT_EQ(Take(), (Lines{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(objectHandle, nullptr);
    EXPECT_EQ(componentHandle, nullptr);
    EXPECT_FALSE(objectHandle);
    Frame();
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, HandleStaysValidUntilTheEndOfTheFrame) {
    GameObject* object = GameObject::Create("doomed");
    Handle<GameObject> handle = object;
    Destroy(object);
    EXPECT_TRUE(handle);
    EXPECT_TRUE(handle->IsDestroyRequested());
    Frame();
    EXPECT_FALSE(handle);
    Destroy(handle.Get());  // destroying null is harmless
    Frame();
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildren) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", &parent->GetTransform());
    parent->AddComponent<Recorder>(journal, "p");
    child->AddComponent<Recorder>(journal, "c");
    Handle<GameObject> childHandle = child;
    Take();
    Destroy(parent);
    Frame();
    EXPECT_EQ(Take(), (Lines{"p.Start", "c.Start", "p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate",
                             "p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_FALSE(childHandle);
    EXPECT_TRUE(engine->Objects().empty());
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    GameObject* object = GameObject::Create("a");
    auto& recorder = object->AddComponent<Recorder>(journal);
    object->AddComponent<NoUpdate>();
    Take();
    Destroy(&recorder);
    Frame();
    EXPECT_EQ(Take(), (Lines{"r.Start", "r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(object->GetComponent<NoUpdate>(), nullptr);
}

TEST_F(LifecycleTest, OnDestroyMayDestroyMoreObjectsInTheSameFrame) {
    class Chain : public Component {
    public:
        Handle<GameObject> next;
        void OnDestroy() override {
            if (next) Destroy(next.Get());
        }
    };
    GameObject* first = GameObject::Create("first");
    GameObject* second = GameObject::Create("second");
    first->AddComponent<Chain>().next = second;
    Handle<GameObject> secondHandle = second;
    Destroy(first);
    Frame();
    EXPECT_FALSE(secondHandle);
}

TEST_F(LifecycleTest, ApplicationPauseReachesEnabledComponentsOnly) {
    GameObject::Create("on")->AddComponent<Recorder>(journal, "on");
    auto& off = GameObject::Create("off")->AddComponent<Recorder>(journal, "off");
    off.SetEnabled(false);
    Take();
    engine->SetApplicationPaused(true);
    engine->SetApplicationPaused(false);
    EXPECT_EQ(Take(), (Lines{"on.Pause(true)", "on.Pause(false)"}));
}

TEST_F(LifecycleTest, ShutdownDestroysEverythingSoOnDestroyRuns) {
    GameObject* object = GameObject::Create("a");
    object->AddComponent<Recorder>(journal);
    Take();
    engine->Shutdown();
    EXPECT_EQ(Take(), (Lines{"r.OnDisable", "r.OnDestroy"}));
    EXPECT_TRUE(engine->Objects().empty());
}

TEST_F(LifecycleTest, AnExceptionInUpdateIsLoggedAndOthersStillRun) {
    auto& thrower = GameObject::Create("thrower")->AddComponent<Recorder>(journal, "t");
    GameObject::Create("next")->AddComponent<Recorder>(journal, "n");
    thrower.onUpdate = [] { throw std::runtime_error("boom"); };
    Take();
    Frame();
    EXPECT_EQ(Take(), (Lines{"t.Start", "n.Start", "t.Update", "n.Update", "t.LateUpdate", "n.LateUpdate"}));
    EXPECT_TRUE(Logged(LogLevel::Exception, "boom"));
}

TEST_F(LifecycleTest, FindObjectOfTypeSkipsInactiveObjects) {
    GameObject* hidden = GameObject::Create("hidden");
    hidden->AddComponent<NoUpdate>();
    hidden->SetActive(false);
    EXPECT_EQ(FindObjectOfType<NoUpdate>(), nullptr);
    GameObject* shown = GameObject::Create("shown");
    auto& found = shown->AddComponent<NoUpdate>();
    EXPECT_EQ(FindObjectOfType<NoUpdate>(), &found);
    hidden->SetActive(true);
    EXPECT_EQ(FindObjectOfType<NoUpdate>(), hidden->GetComponent<NoUpdate>());
    EXPECT_EQ(FindObjectsOfType<NoUpdate>().size(), 2u);
}

TEST_F(LifecycleTest, ComponentsAreFoundInChildrenAndParents) {
    GameObject* root = GameObject::Create("root");
    GameObject* middle = GameObject::Create("middle", &root->GetTransform());
    GameObject* leaf = GameObject::Create("leaf", &middle->GetTransform());
    auto& inLeaf = leaf->AddComponent<NoUpdate>();
    EXPECT_EQ(root->GetComponentInChildren<NoUpdate>(), &inLeaf);
    EXPECT_EQ(leaf->GetComponentInParent<NoUpdate>(), &inLeaf);
    EXPECT_EQ(middle->GetComponentInParent<NoUpdate>(), nullptr);
    leaf->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<NoUpdate>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<NoUpdate>(true), &inLeaf);
}

}  // namespace
