#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

using Lines = std::vector<std::string>;

// Notes the hooks of the end of its life.
class QuitListener : public Component {
public:
    QuitListener(Lines& journal, std::string label) : journal(journal), label(std::move(label)) {}
    void OnQuit() override {
        journal.push_back(label + ".OnQuit");
        if (onQuit) onQuit();
    }
    void OnDisable() override { journal.push_back(label + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
    std::function<void()> onQuit;

private:
    Lines& journal;
    std::string label;
};

class QuitHookTest : public testing_support::EngineTest {
protected:
    Lines journal;
};

TEST_F(QuitHookTest, EveryEnabledComponentHearsTheQuitBeforeAnythingIsDisabledOrDestroyed) {
    SceneObject* parent = SceneObject::Create("parent");
    parent->AddComponent<QuitListener>(journal, "parent");
    SceneObject::Create("child", &parent->GetTransform())->AddComponent<QuitListener>(journal, "child");
    SceneObject* kept = SceneObject::Create("kept");
    KeepAcrossScenes(kept);
    kept->AddComponent<QuitListener>(journal, "kept");
    auto& off = SceneObject::Create("off")->AddComponent<QuitListener>(journal, "off");
    off.SetEnabled(false);
    SceneObject* inactive = SceneObject::Create("inactive");
    inactive->AddComponent<QuitListener>(journal, "inactive");
    inactive->SetActive(false);
    journal.clear();

    engine->Shutdown();

    ASSERT_GE(journal.size(), 3u);
    EXPECT_EQ((Lines{journal[0], journal[1], journal[2]}), (Lines{"parent.OnQuit", "child.OnQuit", "kept.OnQuit"}));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "off.OnQuit"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "inactive.OnQuit"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "parent.OnDestroy"), 1);
    EXPECT_TRUE(engine->Objects().empty());
}

TEST_F(QuitHookTest, ThereIsNoQuitWhenObjectsAreDestroyedOrAnotherSceneLoads) {
    engine->Scenes().Register("Next", [] {});
    SceneObject::Create("goes")->AddComponent<QuitListener>(journal, "goes");
    auto& destroyed = SceneObject::Create("destroyed")->AddComponent<QuitListener>(journal, "destroyed");
    Destroy(&destroyed.GetSceneObject());
    engine->Scenes().LoadScene("Next");
    Frames(2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "goes.OnDestroy"), 1) << testing::PrintToString(journal);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "destroyed.OnDestroy"), 1);
    for (const std::string& line : journal) EXPECT_EQ(line.find("OnQuit"), std::string::npos) << line;
}

TEST_F(QuitHookTest, AShutdownAskedForFromTheQuitHookIsTheSameShutdown) {
    auto& listener = SceneObject::Create("a")->AddComponent<QuitListener>(journal, "a");
    listener.onQuit = [this] { engine->Shutdown(); };
    engine->Shutdown();
    EXPECT_EQ(journal, (Lines{"a.OnQuit", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_TRUE(engine->Objects().empty());
}

// Asks for the shutdown from its OnUpdate, as a quit button would.
class Asker : public Component {
public:
    void OnUpdate() override { Engine::Current().Shutdown(); }
};

TEST_F(QuitHookTest, AShutdownAskedForInsideAFrameSendsTheQuitAtTheEndOfThatFrame) {
    SceneObject::Create("a")->AddComponent<QuitListener>(journal, "a");
    SceneObject::Create("asker")->AddComponent<Asker>();
    SceneObject::Create("b")->AddComponent<QuitListener>(journal, "b");
    Frame();
    ASSERT_GE(journal.size(), 2u) << testing::PrintToString(journal);
    EXPECT_EQ((Lines{journal[0], journal[1]}), (Lines{"a.OnQuit", "b.OnQuit"}));
    EXPECT_TRUE(engine->Objects().empty());
}

}  // namespace
