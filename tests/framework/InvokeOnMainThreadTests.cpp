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
#include "framework/InvokeOnMainThread.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

using engine::LogLevel;
using Veltrasko::InvokeOnMainThread;

namespace {

class InvokeOnMainThreadTest : public testing_support::EngineTest {
protected:
    // The dispatcher, started, so that the next frame drains it.
    void StartDispatcher() {
        InvokeOnMainThread::CreateInstance();
        // This frame also runs whatever was already waiting, so actions queued earlier are done
        // when this returns.
        Frame();
    }
    // Queues an action that writes `label` into the journal.
    bool Note(const std::string& label) {
        // The label is captured by value because the action runs after this call has returned. The
        // result tells whether the action was accepted.
        return InvokeOnMainThread::Action([this, label](std::any) { journal.push_back(label); }, {});
    }
    int CountObjectsNamed(const std::string& name) const {
        int count = 0;
        for (const auto& object : engine->Objects()) count += object->name == name ? 1 : 0;
        return count;
    }

    std::vector<std::string> journal;
};

TEST_F(InvokeOnMainThreadTest, CreateInstanceMakesOnePersistentDispatcher) {
    EXPECT_EQ(InvokeOnMainThread::Instance(), nullptr);
    InvokeOnMainThread::CreateInstance();
    // The second call has to find the existing dispatcher and make nothing, so the count below
    // stays at 1.
    InvokeOnMainThread::CreateInstance();

    ASSERT_NE(InvokeOnMainThread::Instance(), nullptr);
    EXPECT_EQ(CountObjectsNamed("InvokeOnMainThread"), 1);
    EXPECT_EQ(InvokeOnMainThread::Instance()->GetSceneObject().GetScene()->Id(),
              engine::SceneManager::kPersistentSceneId);
}

TEST_F(InvokeOnMainThreadTest, ActionBeforeCreateInstanceWaitsForTheDispatcherWithOneWarning) {
    EXPECT_TRUE(Note("early"));
    EXPECT_TRUE(Note("also early"));
    EXPECT_EQ(InvokeOnMainThread::WaitingCount(), 2u);
    EXPECT_EQ(Log().Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(Logged(LogLevel::Warning, "[InvokeOnMainThread] No dispatcher yet; actions wait until one registers"));
    StartDispatcher();
    EXPECT_EQ(InvokeOnMainThread::WaitingCount(), 0u);
    EXPECT_EQ(journal, (std::vector<std::string>{"early", "also early"}));
}

TEST_F(InvokeOnMainThreadTest, NothingIsQueuedWithoutAnActionOrAnEngine) {
    EXPECT_FALSE(InvokeOnMainThread::Action(nullptr, 1));
    EXPECT_EQ(InvokeOnMainThread::WaitingCount(), 0u);
    // With the engine gone there is no frame left that could run an action, so it is refused and
    // not kept waiting.
    engine.reset();
    EXPECT_FALSE(InvokeOnMainThread::Action([](std::any) {}, {}));
    EXPECT_EQ(InvokeOnMainThread::WaitingCount(), 0u);
}

TEST_F(InvokeOnMainThreadTest, ActionsRunNextFrameInOrderWithTheirArguments) {
    StartDispatcher();
    std::vector<int> seen;
    for (int value : {3, 1, 2}) {
        // any_cast throws unless the stored type is exactly int, so the queued value must not
        // change type on its way.
        InvokeOnMainThread::Action([&seen](std::any arg) { seen.push_back(std::any_cast<int>(arg)); }, value);
    }
    EXPECT_TRUE(seen.empty()) << "nothing runs at queueing time";
    Frame();
    EXPECT_EQ(seen, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(InvokeOnMainThread::Instance()->PendingCount(), 0u);
}

TEST_F(InvokeOnMainThreadTest, ActionsQueuedByARunningActionRunInTheSameFrameAfterTheQueuedOnes) {
    StartDispatcher();
    InvokeOnMainThread::Action(
        [this](std::any) {
            journal.push_back("first");
            // Lands behind "second", which is already queued by the time the frame runs. That one
            // frame goes on until the queue is empty, so this action still runs in it.
            Note("queued by first");
        },
        {});
    Note("second");

    Frame();

    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "queued by first"}));
}

struct ThrowCase {
    const char* name;
    void (*fail)();
    std::string logged;
};

// GoogleTest finds this function by the type of its argument and uses it to print the parameter.
void PrintTo(const ThrowCase& c, std::ostream* out) { *out << c.name; }

class InvokeOnMainThreadThrowTest : public InvokeOnMainThreadTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(InvokeOnMainThreadThrowTest, AThrowingActionRunsOnceAndTheOnesBehindItStillRun) {
    StartDispatcher();
    int failures = 0;
    Note("before");
    InvokeOnMainThread::Action(
        [&failures](std::any) {
            // Counted before the throw, so a repeated run would show up as 2.
            ++failures;
            GetParam().fail();
        },
        {});
    Note("after");

    Frame();
    // The second frame would give a failed action the chance to run again.
    Frame();

    EXPECT_EQ(failures, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"before", "after"}));
    EXPECT_TRUE(Logged(LogLevel::Exception, GetParam().logged));
    EXPECT_EQ(InvokeOnMainThread::Instance()->PendingCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Failures, InvokeOnMainThreadThrowTest,
                         ::testing::Values(ThrowCase{"StdException", [] { throw std::runtime_error("boom"); },
                                                     "[InvokeOnMainThread] An action failed: boom"},
                                           ThrowCase{"OtherValue", [] { throw 42; },
                                                     "[InvokeOnMainThread] An action failed with an unknown"}),
                         [](const ::testing::TestParamInfo<ThrowCase>& info) { return std::string(info.param.name); });

TEST_F(InvokeOnMainThreadTest, ManyThreadsQueueAtOnceAndEveryActionRunsOnceInItsThreadsOrder) {
    constexpr int kThreads = 8;
    constexpr int kPerThread = 1000;
    StartDispatcher();
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::vector<int>> received(kThreads);
    // This counter and the vectors need no lock as long as actions run on the frame thread alone,
    // which is the very thing it counts violations of.
    int offMainThread = 0;

    std::atomic<int> finished{0};
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is copied because the loop variable changes while the thread runs.
        // Everything else is captured by reference and lives until after the joins.
        producers.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                InvokeOnMainThread::Action(
                    [&, t](std::any arg) {
                        if (std::this_thread::get_id() != mainThread) ++offMainThread;
                        received[static_cast<size_t>(t)].push_back(std::any_cast<int>(arg));
                    },
                    i);
            }
            // Raised after the thread's last Action call, so once the count reaches 8 everything
            // has been queued, and the frame after the joins runs what is left.
            finished.fetch_add(1);
        });
    }
    // Frames drain while the producers are still queueing.
    while (finished.load() < kThreads) Frame();
    for (auto& producer : producers) producer.join();
    Frame();

    EXPECT_EQ(offMainThread, 0);
    for (int t = 0; t < kThreads; ++t) {
        const auto& got = received[static_cast<size_t>(t)];
        ASSERT_EQ(got.size(), static_cast<size_t>(kPerThread)) << "thread " << t;
        // Each thread queued 0 to 999, so entry i must be i. How the threads interleave with each
        // other is left open.
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(got[static_cast<size_t>(i)], i) << "thread " << t;
    }
}

TEST_F(InvokeOnMainThreadTest, ADestroyedDispatcherHandsOnWhatItHadNotRun) {
    StartDispatcher();
    InvokeOnMainThread* first = InvokeOnMainThread::Instance();
    first->SetEnabled(false);  // holds its queue
    Note("held by the first");
    EXPECT_EQ(first->PendingCount(), 1u);

    // A second dispatcher stays idle while the first serves and does not step in when it goes;
    // what either held waits for the next one to register.
    auto& second = engine::SceneObject::Create("second")->AddComponent<InvokeOnMainThread>();
    engine::Destroy(&first->GetSceneObject());
    Frame();
    EXPECT_EQ(InvokeOnMainThread::Instance(), nullptr) << "an idle dispatcher does not step in";
    EXPECT_EQ(InvokeOnMainThread::WaitingCount(), 1u);
    // Goes straight into the idle dispatcher's own queue; the static Action would add to the
    // waiting list, since no instance is registered now.
    second.QueueAction([this](std::any) { journal.push_back("queued on the idle one"); }, {});
    engine::Destroy(&second.GetSceneObject());
    Frame();
    EXPECT_EQ(InvokeOnMainThread::WaitingCount(), 2u);
    EXPECT_TRUE(journal.empty());

    // The new dispatcher takes over both waiting actions in the order in which they were handed
    // on, and its first frame runs them.
    StartDispatcher();
    EXPECT_EQ(journal, (std::vector<std::string>{"held by the first", "queued on the idle one"}));
}

TEST(InvokeOnMainThreadAcrossEngines, ActionsLeftInAnOldEngineNeverRunInTheNext) {
    // Declared before both engines, so the folder is destroyed after them.
    const testing_support::TempFolder dataDir;
    engine::EngineOptions options;
    options.dataDir = dataDir.Path();
    options.quietLog = true;
    int oldRuns = 0;
    {
        // This engine ends with its block and is never stepped, so the action is still queued when
        // it goes.
        engine::Engine first(options);
        InvokeOnMainThread::CreateInstance();
        InvokeOnMainThread::Action([&oldRuns](std::any) { ++oldRuns; }, {});
    }
    engine::Engine second(options);
    EXPECT_EQ(InvokeOnMainThread::Instance(), nullptr);
    InvokeOnMainThread::CreateInstance();
    int newRuns = 0;
    InvokeOnMainThread::Action([&newRuns](std::any) { ++newRuns; }, {});
    // Two steps give an action left over from the first engine time to run and be counted in
    // oldRuns.
    second.Step(1.0 / 60.0);
    second.Step(1.0 / 60.0);
    EXPECT_EQ(oldRuns, 0);
    EXPECT_EQ(newRuns, 1);
}

}  // namespace
