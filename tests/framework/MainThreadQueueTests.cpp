// What both main-thread queues promise alike: nothing queued while its engine runs is lost, even
// with no dispatcher to take it, and everything runs once, in the order it was queued.
#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/services/MemoryLog.h"
#include "framework/DispatcherHelper.h"
#include "framework/InvokeOnMainThread.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

using engine::LogLevel;
using Veltrasko::DispatcherHelper;
using Veltrasko::InvokeOnMainThread;
using Journal = std::vector<std::string>;

namespace {

// One adapter per queue, so that every case below runs against both.
struct InvokeOnMainThreadQueue {
    static constexpr const char* kName = "InvokeOnMainThread";
    // The prefix this queue puts on its log messages, used to build the expected warnings and
    // errors. `kName` labels the test suite of the adapter.
    static constexpr const char* kTag = "[InvokeOnMainThread]";
    static void Start() { InvokeOnMainThread::CreateInstance(); }
    static void Queue(std::function<void()> action) {
        // This queue passes a `std::any` argument to its actions. The wrapper ignores it and
        // queues an empty one, so that both adapters accept a plain function without parameters.
        InvokeOnMainThread::Action([action = std::move(action)](std::any) { action(); }, {});
    }
    static engine::Component* Dispatcher() { return InvokeOnMainThread::Instance(); }
};

struct DispatcherHelperQueue {
    static constexpr const char* kName = "DispatcherHelper";
    static constexpr const char* kTag = "[DispatcherHelper]";
    static void Start() { DispatcherHelper::Initialize(); }
    static void Queue(std::function<void()> action) { DispatcherHelper::RunOnMainThread(std::move(action)); }
    // Finds the component by walking the objects of the current engine, so an engine must be
    // alive. It returns null when nothing is registered or when the one found is already on its
    // way out.
    static engine::Component* Dispatcher() {
        if (!DispatcherHelper::Exists()) return nullptr;
        for (const auto& object : engine::Engine::Current().Objects()) {
            auto* found = object->GetComponent<DispatcherHelper>();
            // An object whose destruction was requested can still be in the list, so it is passed
            // over.
            if (found && !found->IsDestroyRequested()) return found;
        }
        return nullptr;
    }
};

// Runs `queue` once from its OnAfterUpdate, after the frame's drain.
class LateQueuer : public engine::Component {
public:
    void OnAfterUpdate() override {
        // The exchange empties `queue` before the call, so the function runs in one frame although
        // this hook is called in later frames too. An empty `queue` does nothing.
        if (auto run = std::exchange(queue, nullptr)) run();
    }
    std::function<void()> queue;
};

// The fixture for both adapters. Its helpers are public because the test cases also reach them
// through a reference to the fixture. Test bodies write `this->` since the base class depends on
// the type parameter.
template <class Queue>
class MainThreadQueueTest : public testing_support::EngineTest {
public:
    void Run(int frames) { this->Frames(frames); }
    // Queues an action that records its label when it runs, not when it is queued. The label is
    // copied, but the fixture is captured by pointer and has to outlive the action.
    void Note(const std::string& label) {
        Queue::Queue([this, label] { journal.push_back(label); });
    }
    // A dispatcher made and given the frames it needs to start and drain.
    void StartAndSettle() {
        Queue::Start();
        this->Frames(2);
    }
    // A failed ASSERT leaves this helper only; the calling test carries on. The frame completes
    // the destruction, and the last check confirms that no dispatcher is registered afterwards.
    void DestroyDispatcher() {
        ASSERT_NE(Queue::Dispatcher(), nullptr);
        engine::Destroy(&Queue::Dispatcher()->GetSceneObject());
        this->Frame();
        ASSERT_EQ(Queue::Dispatcher(), nullptr);
    }

    // The labels in the order their actions ran, which is what the ordering checks compare.
    Journal journal;
};

using Queues = testing::Types<InvokeOnMainThreadQueue, DispatcherHelperQueue>;
struct QueueName {
    template <class Queue>
    static std::string GetName(int) {
        return Queue::kName;
    }
};
TYPED_TEST_SUITE(MainThreadQueueTest, Queues, QueueName);

// ---- Actions queued while no dispatcher takes them --------------------------------

TYPED_TEST(MainThreadQueueTest, ActionsQueuedWithoutADispatcherRunInOrderWhenOneRegisters) {
    // One way for actions to be left without a dispatcher. Whatever the route, the outcome has to
    // be the same: nothing has run yet, and "1" and "2" are still waiting in that order.
    struct Gap {
        const char* name;
        // Leaves the test without a registered dispatcher and with "1" and "2" queued.
        std::function<void(MainThreadQueueTest<TypeParam>&)> open;
    };
    const Gap gaps[] = {
        {"before the first one registers",
         [](MainThreadQueueTest<TypeParam>& t) {
             t.Note("1");
             t.Note("2");
             t.Run(2);
         }},
        {"after the dispatcher was destroyed",
         [](MainThreadQueueTest<TypeParam>& t) {
             t.StartAndSettle();
             t.DestroyDispatcher();
             t.Note("1");
             t.Note("2");
             t.Run(2);
         }},
        {"queued while it was switched off, then it was destroyed",
         [](MainThreadQueueTest<TypeParam>& t) {
             t.StartAndSettle();
             // A disabled dispatcher stays registered but doesn't drain. The actions queued now
             // are therefore still pending when it is destroyed, and they must pass on to the next
             // one.
             TypeParam::Dispatcher()->SetEnabled(false);
             t.Note("1");
             t.Note("2");
             t.Run(2);
             t.DestroyDispatcher();
         }},
        {"queued on one that was destroyed before its next drain",
         [](MainThreadQueueTest<TypeParam>& t) {
             t.StartAndSettle();
             // Queued from the end of a frame, after this frame's drain.
             auto& late = engine::SceneObject::Create("late")->AddComponent<LateQueuer>();
             // Queueing and requesting destruction happen in the same hook call, so the dispatcher
             // gets no drain in between. The reference to `t` holds because the function runs
             // within `t.Run(2)` below.
             late.queue = [&t] {
                 t.Note("1");
                 t.Note("2");
                 engine::Destroy(&TypeParam::Dispatcher()->GetSceneObject());
             };
             t.Run(2);
             ASSERT_EQ(TypeParam::Dispatcher(), nullptr);
         }},
    };
    // The cases share one engine, so each round has to begin without a dispatcher and with an
    // empty journal. The destruction at the end of a round sets that up for the next.
    for (const Gap& gap : gaps) {
        SCOPED_TRACE(gap.name);
        this->journal.clear();
        gap.open(*this);
        EXPECT_EQ(this->journal, Journal{}) << "nothing runs without a dispatcher";

        this->StartAndSettle();
        // Queued once the new dispatcher is running, so "3" has to come after the two actions that
        // waited.
        this->Note("3");
        this->Run(2);
        EXPECT_EQ(this->journal, (Journal{"1", "2", "3"}));
        this->DestroyDispatcher();
    }
}

// The failing action sits between two good ones, which shows that the drain goes on past an
// exception. The extra frames would raise `failures` or the exception count above 1 if the action
// were kept and tried again.
TYPED_TEST(MainThreadQueueTest, AThrowingActionThatWaitedIsLoggedOnceAndTheOthersStillRun) {
    int failures = 0;
    this->Note("before");
    TypeParam::Queue([&failures] {
        ++failures;
        throw std::runtime_error("boom");
    });
    this->Note("after");
    this->StartAndSettle();
    this->Run(2);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(this->journal, (Journal{"before", "after"}));
    EXPECT_EQ(this->Log().Count(LogLevel::Exception), 1u);
    EXPECT_TRUE(this->Logged(LogLevel::Exception, std::string(TypeParam::kTag) + " An action failed: boom"));
}

// Producers keep queueing while the main thread goes without a dispatcher, gets one, loses it
// and gets another: each action runs once, on the main thread, in its producer's order.
TYPED_TEST(MainThreadQueueTest, ManyThreadsQueueWhileDispatchersComeAndGo) {
    constexpr int kThreads = 6;
    constexpr int kPhases = 4;
    // Each producer queues 4 x 100 = 400 numbers, 2400 actions in all. In phase 2, for example, it
    // queues 200 to 299, so its whole sequence must arrive as 0 to 399.
    constexpr int kPerPhase = 100;
    const std::thread::id mainThread = std::this_thread::get_id();
    // Neither this nor `offMainThread` is locked or atomic, because the actions that change them
    // are expected to run on the main thread alone.
    std::vector<std::vector<int>> received(kThreads);
    int offMainThread = 0;
    // Each producer queues its share of a phase, then waits for the main thread to start the next.
    std::atomic<int> phase{-1};
    std::atomic<int> sharesDone{0};

    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back([&, t] {
            for (int p = 0; p < kPhases; ++p) {
                while (phase.load() < p) std::this_thread::yield();
                for (int i = p * kPerPhase; i < (p + 1) * kPerPhase; ++i) {
                    // The thread and number are copied because the loop variables move on before
                    // the action runs. The rest is captured by reference, so the actions must be
                    // drained before this test returns.
                    TypeParam::Queue([&, t, i] {
                        if (std::this_thread::get_id() != mainThread) ++offMainThread;
                        received[static_cast<size_t>(t)].push_back(i);
                    });
                }
                sharesDone.fetch_add(1);
            }
        });
    }
    for (int p = 0; p < kPhases; ++p) {
        if (p == 1 || p == 3) TypeParam::Start();  // phase 0: none yet; phase 2: destroyed
        // Done before the phase is opened, while the producers are waiting, so the actions of
        // phase 2 are queued with no dispatcher registered.
        if (p == 2) this->DestroyDispatcher();
        phase.store(p);
        // Frames run, and drain, while the producers queue.
        while (sharesDone.load() < kThreads * (p + 1)) this->Run(1);
    }
    for (auto& producer : producers) producer.join();
    // The last share may still be waiting when its producer finishes, so a few more frames drain
    // it before the counts are read.
    this->Run(3);

    EXPECT_EQ(offMainThread, 0);
    for (int t = 0; t < kThreads; ++t) {
        const auto& got = received[static_cast<size_t>(t)];
        // The size is asserted first so that the loop below can't read past the end. Comparing
        // every number with its index then catches lost, repeated and reordered actions alike.
        ASSERT_EQ(got.size(), static_cast<size_t>(kPhases * kPerPhase)) << "thread " << t;
        for (int i = 0; i < kPhases * kPerPhase; ++i) ASSERT_EQ(got[static_cast<size_t>(i)], i) << "thread " << t;
    }
}

// ---- Actions of an engine that has ended ----------------------------------------------

template <class Queue>
class MainThreadQueueAcrossEngines : public testing::Test {};
TYPED_TEST_SUITE(MainThreadQueueAcrossEngines, Queues, QueueName);

TYPED_TEST(MainThreadQueueAcrossEngines, WhatAnEndedEngineLeftIsDroppedWithAWarningAndNeverRuns) {
    struct Ending {
        const char* name;
        bool dispatcherInOldEngine;
    };
    const Ending endings[] = {{"queued while the old engine had no dispatcher", false},
                              {"left on the old engine's dispatcher", true}};
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        const testing_support::TempFolder dataDir;
        engine::EngineOptions options;
        options.dataDir = dataDir.Path();
        options.quietLog = true;
        // Declared outside the first engine's scope, so the counter is still valid if an old
        // action does run in the second engine.
        int oldRuns = 0;
        {
            engine::Engine first(options);
            if (ending.dispatcherInOldEngine) {
                TypeParam::Start();
                // One step lets the dispatcher start. The actions queued afterwards get no further
                // step, so they are still waiting when the engine ends.
                first.Step(1.0 / 60.0);
            }
            TypeParam::Queue([&oldRuns] { ++oldRuns; });
            TypeParam::Queue([&oldRuns] { ++oldRuns; });
        }
        engine::Engine second(options);
        int newRuns = 0;
        // Queued before the new engine has a dispatcher, like the leftovers in the first case. The
        // drop has to tell them apart by engine: the two old ones go and this one runs.
        TypeParam::Queue([&newRuns] { ++newRuns; });
        TypeParam::Start();
        second.StepFor(3.0 / 60.0);
        EXPECT_EQ(oldRuns, 0);
        EXPECT_EQ(newRuns, 1);
        // The cast is unchecked and relies on the engine's log being a MemoryLog.
        EXPECT_TRUE(static_cast<engine::MemoryLog&>(second.Log())
                        .Contains(LogLevel::Warning, std::string(TypeParam::kTag) +
                                                         " Dropped 2 action(s) queued in an engine that has ended."));
    }
}

}  // namespace
