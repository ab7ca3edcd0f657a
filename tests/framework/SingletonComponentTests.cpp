#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "framework/SingletonComponent.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

using engine::LogLevel;
using engine::SceneObject;
using Veltrasko::SingletonComponent;

namespace {

class TestManager final : public SingletonComponent<TestManager> {};

// Asks for the manager from its own OnCreate, as a component woken before the manager would.
class EarlyCaller final : public engine::Component {
public:
    void OnCreate() override { seen = TestManager::Instance(); }
    TestManager* seen = nullptr;
};

// Both messages end with the type name, so they also check that the template reports the concrete
// type.
const std::string kNullWarning = "[SingletonComponent] Returning null instance for component of type TestManager.";
const std::string kDuplicateWarning = "[SingletonComponent] Instance already set for type TestManager";

class SingletonComponentTest : public testing_support::EngineTest {
public:
    using EngineTest::Frame;

    // A manager on an inactive object, so a test can arrange things before its OnCreate runs.
    TestManager& DormantManager(const std::string& name) {
        SceneObject* object = SceneObject::Create(name);
        object->SetActive(false);
        return object->AddComponent<TestManager>();
    }
    // Surviving a scene load means living in the persistent scene, so the scene's id tells whether
    // the manager was moved there.
    bool IsPersistent(const engine::Component& component) {
        return component.GetSceneObject().GetScene()->Id() == engine::SceneManager::kPersistentSceneId;
    }
};

// The early request already registers the manager, so its own OnCreate meets itself as the
// instance. It must not take that for a duplicate, yet it still has to do the rest of its work.
TEST_F(SingletonComponentTest, InstanceAskedBeforeOnCreateFindsTheComponentAndItsOnCreateRegistersQuietly) {
    SceneObject* object = SceneObject::Create("Managers");
    object->SetActive(false);
    auto& caller = object->AddComponent<EarlyCaller>();
    auto& manager = object->AddComponent<TestManager>();

    object->SetActive(true);  // wakes the caller first, then the manager

    EXPECT_EQ(caller.seen, &manager);
    EXPECT_EQ(TestManager::Instance(), &manager);
    EXPECT_FALSE(Logged(LogLevel::Warning, "[SingletonComponent]"));
    EXPECT_TRUE(IsPersistent(manager)) << "its own OnCreate still marks it to survive scene loads";
}

TEST_F(SingletonComponentTest, TheFirstOfTwoServesAndTheSecondWarnsAtItsCreation) {
    auto& first = SceneObject::Create("First")->AddComponent<TestManager>();
    EXPECT_FALSE(Logged(LogLevel::Warning, kDuplicateWarning));

    auto& second = SceneObject::Create("Second")->AddComponent<TestManager>();

    EXPECT_TRUE(Logged(LogLevel::Warning, kDuplicateWarning));
    EXPECT_EQ(TestManager::Instance(), &first);
    // Trying again by hand is refused as well: `SetInstance` returns false while another instance
    // is registered and leaves that one in place.
    EXPECT_FALSE(second.SetInstance());
    EXPECT_EQ(TestManager::Instance(), &first);
    EXPECT_FALSE(second.GetSceneObject().IsDestroyRequested()) << "the duplicate stays in the scene";
}

TEST_F(SingletonComponentTest, ADestroyedManagerIsGoneAndTheSearchFindsTheRemainingOne) {
    auto& first = SceneObject::Create("First")->AddComponent<TestManager>();
    auto& second = SceneObject::Create("Second")->AddComponent<TestManager>();
    engine::Destroy(&first.GetSceneObject());
    Frame();

    // Has to come before the call to `Instance()`, which searches, finds the second manager and
    // registers it. After that `Exists()` turns true.
    EXPECT_FALSE(TestManager::Exists()) << "Exists never searches";
    EXPECT_EQ(TestManager::Instance(), &second);
    EXPECT_TRUE(TestManager::Exists());
}

struct MissingCase {
    const char* name;
    // Brings the scene into the state under test. It works on the fixture from outside, which is
    // why `Frame` and the helpers are public there.
    std::function<void(SingletonComponentTest&)> arrange;
};

void PrintTo(const MissingCase& c, std::ostream* out) { *out << c.name; }

class SingletonComponentMissingTest : public SingletonComponentTest,
                                      public ::testing::WithParamInterface<MissingCase> {};

// A manager on an inactive object counts as missing, just like one that was never made or has been
// destroyed.
TEST_P(SingletonComponentMissingTest, EveryRequestWarnsAndReturnsNull) {
    GetParam().arrange(*this);
    // Removes entries from the arranging step, so the count below covers the two requests alone.
    Log().Clear();

    EXPECT_EQ(TestManager::Instance(), nullptr);
    // The repeated request shows that a failed search isn't remembered: it warns again, which
    // makes two warnings.
    EXPECT_EQ(TestManager::Instance(), nullptr);

    EXPECT_EQ(Log().Count(LogLevel::Warning), 2u) << "one warning per request";
    EXPECT_TRUE(Logged(LogLevel::Warning, kNullWarning));
    EXPECT_FALSE(TestManager::Exists());
}

INSTANTIATE_TEST_SUITE_P(
    WithoutALivingManager, SingletonComponentMissingTest,
    ::testing::Values(MissingCase{"NoneInTheScene", [](SingletonComponentTest&) {}},
                      MissingCase{"OnlyOnAnInactiveObject",
                                  [](SingletonComponentTest& t) { t.DormantManager("Asleep"); }},
                      MissingCase{"DestroyedAfterRegistering",
                                  [](SingletonComponentTest& t) {
                                      auto& manager = SceneObject::Create("Doomed")->AddComponent<TestManager>();
                                      engine::Destroy(&manager.GetSceneObject());
                                      t.Frame();
                                  }}),
    [](const ::testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.name); });

class SingletonComponentSceneLoadTest : public SingletonComponentTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SingletonComponentSceneLoadTest, KeepAcrossScenesDecidesWhetherTheManagerSurvives) {
    const bool keep = GetParam();
    engine->Scenes().Register("Next", [] {});
    auto& manager = DormantManager("Manager");
    // Set while the manager is dormant, because its OnCreate acts on the flag when the object is
    // activated on the next line.
    manager.dontDestroyOnLoad = keep;
    manager.GetSceneObject().SetActive(true);
    // A load may destroy the manager, after which the plain reference can't be used. The handle
    // can still be asked and gives null once its target is gone.
    const engine::Handle<TestManager> handle(&manager);

    EXPECT_EQ(IsPersistent(manager), keep);
    // The new scene registers with an empty builder, so a manager found after the frame can only
    // be the old one that was kept.
    ASSERT_TRUE(engine->Scenes().LoadScene("Next"));
    Frame();

    EXPECT_EQ(handle.Get() != nullptr, keep);
    EXPECT_EQ(TestManager::Exists(), keep);
}

INSTANTIATE_TEST_SUITE_P(Flag, SingletonComponentSceneLoadTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Kept" : "SceneBound");
                         });

// The registration is static; a manager of an engine that is gone must not answer for the next one.
TEST(SingletonComponentAcrossEngines, ASecondEngineStartsWithNothingRegistered) {
    const testing_support::TempFolder dataDir;
    engine::EngineOptions options;
    options.dataDir = dataDir.Path();
    options.quietLog = true;
    {
        // The inner scope ends this engine while its manager is still registered, which is the
        // state the second engine must not inherit.
        engine::Engine first(options);
        SceneObject::Create("Manager")->AddComponent<TestManager>();
        ASSERT_TRUE(TestManager::Exists());
    }
    {
        engine::Engine second(options);
        auto& log = static_cast<engine::MemoryLog&>(second.Log());
        EXPECT_FALSE(TestManager::Exists());
        EXPECT_EQ(TestManager::Instance(), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, kNullWarning));

        auto& fresh = SceneObject::Create("Manager")->AddComponent<TestManager>();
        // A registration left over from the first engine would make this new manager look like a
        // duplicate and log the warning.
        EXPECT_FALSE(log.Contains(LogLevel::Warning, kDuplicateWarning));
        EXPECT_EQ(TestManager::Instance(), &fresh);
    }
}

}  // namespace
