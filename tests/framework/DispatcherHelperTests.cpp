#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/services/ThreadPool.h"
#include "framework/DispatcherHelper.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

using engine::LogLevel;
using Veltrasko::DispatcherHelper;

namespace {

class DispatcherHelperTest : public testing_support::EngineTest {
protected:
    // The dispatcher, started, so that the next frame drains it.
    void StartDispatcher() {
        DispatcherHelper::Initialize();
        // This frame also runs whatever was queued before the dispatcher existed.
        Frame();
    }
    void Note(const std::string& label) {
        // The label is copied, since the action runs in a later frame. The journal is written when
        // the action runs, not when it is queued.
        DispatcherHelper::RunOnMainThread([this, label] { journal.push_back(label); });
    }
    // Finds the first object that carries a dispatcher, or returns null when there is none.
    DispatcherHelper* Dispatcher() const {
        for (const auto& object : engine->Objects()) {
            if (auto* found = object->GetComponent<DispatcherHelper>()) return found;
        }
        return nullptr;
    }
    // Waits for the workers only and runs no frame, so actions they queued for the main thread are
    // still pending afterwards.
    void WaitForThreadPool() { static_cast<engine::ThreadPool&>(engine->ThreadPool()).WaitIdle(); }

    std::vector<std::string> journal;
};

TEST_F(DispatcherHelperTest, InitializeMakesOnePersistentDispatcher) {
    EXPECT_FALSE(DispatcherHelper::Exists());
    DispatcherHelper::Initialize();
    DispatcherHelper::Initialize();

    int named = 0;
    for (const auto& object : engine->Objects()) named += object->name == "DispatcherHelper" ? 1 : 0;
    EXPECT_EQ(named, 1);
    ASSERT_TRUE(DispatcherHelper::Exists());
    EXPECT_EQ(Dispatcher()->GetSceneObject().GetScene()->Id(), engine::SceneManager::kPersistentSceneId);
}

TEST_F(DispatcherHelperTest, AnActionQueuedWhileTheBatchDrainsRunsInTheNextFrame) {
    StartDispatcher();
    DispatcherHelper::RunOnMainThread([this] {
        // The inner note is queued while the batch is running. If it joined that same batch, it
        // would already show up after the first frame.
        journal.push_back("first");
        Note("queued by first");
    });
    Note("second");

    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "queued by first"}));
    Frame();
    // One more frame shows that nothing runs twice.
    EXPECT_EQ(journal.size(), 3u);
}

struct ThrowCase {
    const char* name;
    void (*fail)();
    std::string logged;
};

// googletest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const ThrowCase& c, std::ostream* out) { *out << c.name; }

class DispatcherHelperThrowTest : public DispatcherHelperTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(DispatcherHelperThrowTest, AThrowingActionIsLoggedOnceAndTheRestOfTheBatchRuns) {
    StartDispatcher();
    int failures = 0;
    Note("before");
    DispatcherHelper::RunOnMainThread([&failures] {
        ++failures;
        GetParam().fail();
    });
    Note("after");

    Frame();
    // The second frame would run the failing action again if the batch had been kept.
    Frame();

    EXPECT_EQ(failures, 1) << "the batch is cleared even when an action throws";
    EXPECT_EQ(journal, (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(Log().Count(LogLevel::Exception), 1u);
    EXPECT_TRUE(Logged(LogLevel::Exception, GetParam().logged));
}

INSTANTIATE_TEST_SUITE_P(Failures, DispatcherHelperThrowTest,
                         ::testing::Values(ThrowCase{"StdException", [] { throw std::runtime_error("boom"); },
                                                     "[DispatcherHelper] An action failed: boom"},
                                           ThrowCase{"OtherValue", [] { throw 42; },
                                                     "[DispatcherHelper] An action failed with an unknown"}),
                         [](const ::testing::TestParamInfo<ThrowCase>& info) { return std::string(info.param.name); });

TEST_F(DispatcherHelperTest, ManyThreadsQueueAtOnceAndEveryActionRunsOnceInItsThreadsOrder) {
    constexpr int kThreads = 8;
    constexpr int kPerThread = 1000;
    StartDispatcher();
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::vector<int>> received(kThreads);
    // This counter and the received lists need no lock, because the actions that write them are
    // meant to run on the main thread alone. The counter exposes any that do not.
    int offMainThread = 0;

    std::atomic<int> finished{0};
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                // The thread number and index are copied, as both loop variables move on or end
                // before the action runs.
                DispatcherHelper::RunOnMainThread([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) ++offMainThread;
                    received[static_cast<size_t>(t)].push_back(i);
                });
            }
            // Raised only after the thread's last action is queued, so a full count means nothing
            // more will come.
            finished.fetch_add(1);
        });
    }
    // Frames drain while the producers are still queueing.
    while (finished.load() < kThreads) Frame();
    for (auto& producer : producers) producer.join();
    // The loop can end with actions queued after its last drain; this frame runs them.
    Frame();

    EXPECT_EQ(offMainThread, 0);
    for (int t = 0; t < kThreads; ++t) {
        const auto& got = received[static_cast<size_t>(t)];
        // The size is asserted first, so the indexing below stays in range. The order check then
        // requires 0, 1, 2 up to 999 for each thread.
        ASSERT_EQ(got.size(), static_cast<size_t>(kPerThread)) << "thread " << t;
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(got[static_cast<size_t>(i)], i) << "thread " << t;
    }
}

TEST_F(DispatcherHelperTest, RunAsyncWorksOnAPoolThreadAndCanReportBackToTheMainThread) {
    StartDispatcher();
    const std::thread::id mainThread = std::this_thread::get_id();
    // Atomic because a pool thread writes it; the other results are written by the action that
    // runs on the main thread.
    std::atomic<bool> onWorker{false};
    std::any received;
    std::vector<std::thread::id> reportThreads;

    DispatcherHelper::RunAsync(
        [&](std::any state) {
            onWorker = std::this_thread::get_id() != mainThread;
            // The state is copied into the report, since the worker's parameter is gone when the
            // frame runs it.
            DispatcherHelper::RunOnMainThread([&, state] {
                received = state;
                reportThreads.push_back(std::this_thread::get_id());
            });
        },
        std::string("payload"));
    std::atomic<int> plainRuns{0};
    DispatcherHelper::RunAsync([&plainRuns] { plainRuns.fetch_add(1); });
    WaitForThreadPool();

    EXPECT_TRUE(onWorker.load());
    EXPECT_EQ(plainRuns.load(), 1);
    EXPECT_FALSE(received.has_value()) << "the report waits for the next frame";
    Frame();
    ASSERT_TRUE(received.has_value());
    // any_cast needs the exact stored type, which is why the state was passed as a std::string and
    // not as a bare literal.
    EXPECT_EQ(std::any_cast<std::string>(received), "payload");
    EXPECT_EQ(reportThreads, (std::vector<std::thread::id>{mainThread}));
}

TEST_F(DispatcherHelperTest, ActionsQueuedWithoutADispatcherRunWhenOneRegistersBeforeLaterOnes) {
    Note("early");
    Note("also early");
    StartDispatcher();
    // The actions waited in the order they were queued and ran in the dispatcher's first frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"early", "also early"}));
    EXPECT_FALSE(Logged(LogLevel::Warning, "[DispatcherHelper] Dropped"));
    Note("on time");
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"early", "also early", "on time"}));
}

TEST_F(DispatcherHelperTest, ASecondDispatcherStaysIdleAndTheFirstServes) {
    StartDispatcher();
    auto& spare = engine::SceneObject::Create("Spare")->AddComponent<DispatcherHelper>();
    Frame();
    Note("once");
    Frame();
    // A single entry shows that two dispatchers do not both run the action.
    EXPECT_EQ(journal, (std::vector<std::string>{"once"}));

    // The spare going away must not unregister the serving one.
    engine::Destroy(&spare.GetSceneObject());
    Frame();
    EXPECT_TRUE(DispatcherHelper::Exists());
    Note("still served");
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"once", "still served"}));
}

// Uses no fixture, because it must end one engine and start another itself.
TEST(DispatcherHelperAcrossEngines, ActionsLeftInAnOldEngineNeverRunInTheNext) {
    // Declared before the engines, so the folder is removed only after both are gone.
    const testing_support::TempFolder dataDir;
    engine::EngineOptions options;
    options.dataDir = dataDir.Path();
    options.quietLog = true;
    int oldRuns = 0;
    {
        engine::Engine first(options);
        DispatcherHelper::Initialize();
        first.Step(1.0 / 60.0);
        // Queued after the engine's last step, so it is still waiting when the engine is destroyed
        // at the end of this scope.
        DispatcherHelper::RunOnMainThread([&oldRuns] { ++oldRuns; });
    }
    engine::Engine second(options);
    EXPECT_FALSE(DispatcherHelper::Exists());
    int newRuns = 0;
    // Queued in the new engine before its dispatcher exists: it waits for it.
    DispatcherHelper::RunOnMainThread([&newRuns] { ++newRuns; });
    DispatcherHelper::Initialize();
    DispatcherHelper::RunOnMainThread([&newRuns] { ++newRuns; });
    second.Step(1.0 / 60.0);
    // The second step would raise newRuns above 2 if the batch ran again.
    second.Step(1.0 / 60.0);
    EXPECT_EQ(oldRuns, 0);
    EXPECT_EQ(newRuns, 2);
}

}  // namespace
