#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/services/ThreadPool.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

TEST(ThreadPoolTest, WorkerCountDefaultsToAtLeastTwo) {
    EXPECT_GE(ThreadPool::DefaultWorkerCount(), 2u);
    EXPECT_EQ(ThreadPool().MaxWorkerCount(), ThreadPool::DefaultWorkerCount());
    EXPECT_EQ(ThreadPool(3).MaxWorkerCount(), 3u);
    EXPECT_EQ(ThreadPool(1).MaxWorkerCount(), 1u);
}

// The threads of this process, as the kernel counts them.
std::size_t ProcessThreads() {
    // Linux lists one directory per live thread under /proc/self/task, so counting the entries
    // counts the threads.
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++count;
    return count;
}

// Jobs that hold their worker until released, to make a pool look busy.
struct Gate {
    // Guards entered and open.
    std::mutex mutex;
    // Serves both the jobs waiting for open and the test waiting for entered, so signals use
    // notify_all; notify_one could wake the wrong side.
    std::condition_variable changed;
    int entered = 0;
    bool open = false;

    // The job keeps a pointer to this gate, so the gate must outlive each job made from it. While
    // a job waits, the mutex is released, which lets other jobs enter and lets Open take the lock.
    std::function<void()> Job() {
        return [this] {
            std::unique_lock lock(mutex);
            ++entered;
            changed.notify_all();
            // The timeout only keeps a broken pool from hanging the test run.
            changed.wait_for(lock, std::chrono::seconds(30), [this] { return open; });
        };
    }
    // Returns false if fewer than count jobs have entered after 30 seconds. Entries are never
    // subtracted, so the count includes jobs that have already left.
    bool WaitEntered(int count) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(30), [&] { return entered >= count; });
    }
    // The gate stays open, so a job that starts later passes straight through.
    void Open() {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
};

TEST(ThreadPoolTest, StartsNoThreadBeforeTheFirstJobAndShutsDownWithoutOne) {
    // A baseline is needed because the test process may have other threads of its own.
    const std::size_t before = ProcessThreads();
    {
        ThreadPool pool(8);
        EXPECT_EQ(pool.WorkerCount(), 0u);
        EXPECT_EQ(ProcessThreads(), before);
    }
    EXPECT_EQ(ProcessThreads(), before);
}

// The engine's own pool, as the game makes it: a started engine (and a few frames of it)
// holds no worker, and work queued one job at a time takes one.
TEST(ThreadPoolTest, TheEnginesPoolStartsNoThreadUntilWorkComes) {
    testing_support::TempFolder folder;
    const std::size_t before = ProcessThreads();
    engine::EngineOptions options;
    options.dataDir = folder.Path();
    options.quietLog = true;
    Engine world(options);
    world.StepFor(0.5);
    auto& pool = dynamic_cast<ThreadPool&>(world.ThreadPool());
    EXPECT_EQ(pool.WorkerCount(), 0u);
    EXPECT_EQ(ProcessThreads(), before);
    EXPECT_GE(pool.MaxWorkerCount(), 2u);
    std::atomic<int> finished{0};
    for (int i = 0; i < 5; ++i) {
        world.ThreadPool().Enqueue([&finished] { ++finished; });
        pool.WaitIdle();
    }
    EXPECT_EQ(finished.load(), 5);
    EXPECT_EQ(pool.WorkerCount(), 1u);
    EXPECT_EQ(ProcessThreads(), before + 1);
}

TEST(ThreadPoolTest, StartsOnlyTheThreadsTheWorkNeeds) {
    // One job at a time is one thread, however many are allowed.
    ThreadPool pool(8);
    std::atomic<int> finished{0};
    for (int i = 0; i < 20; ++i) {
        pool.Enqueue([&finished] { ++finished; });
        // Waiting inside the loop leaves the worker free before the next job arrives; a backlog
        // could rightly start more threads.
        pool.WaitIdle();
    }
    EXPECT_EQ(finished.load(), 20);
    EXPECT_EQ(pool.WorkerCount(), 1u);

    // Three jobs that run at once need three.
    Gate gate;
    // None of the three can finish before the gate opens, so the one existing worker is not enough
    // and two more must start.
    for (int i = 0; i < 3; ++i) pool.Enqueue(gate.Job());
    EXPECT_TRUE(gate.WaitEntered(3));
    EXPECT_EQ(pool.WorkerCount(), 3u);
    gate.Open();
    // The gate is declared after the pool and is destroyed first, so its jobs have to be done by
    // here.
    pool.WaitIdle();
}

TEST(ThreadPoolTest, NeverStartsMoreThanTheMostAllowedAndStillRunsEveryJob) {
    Gate gate;
    std::atomic<int> finished{0};
    {
        ThreadPool pool(2);
        for (int i = 0; i < 2; ++i) pool.Enqueue(gate.Job());
        EXPECT_TRUE(gate.WaitEntered(2));
        // Both workers are held at the gate, so these ten jobs can only queue up and must not
        // raise the worker count.
        for (int i = 0; i < 10; ++i) pool.Enqueue([&finished] { ++finished; });
        EXPECT_EQ(pool.WorkerCount(), 2u);
        // Has to come before the block ends, or the destructor would wait on jobs that sit at the
        // gate until their timeout.
        gate.Open();
    }
    EXPECT_EQ(finished.load(), 10);
}

TEST(ThreadPoolTest, JobsQueuedFromManyThreadsAtOnceAllRun) {
    std::atomic<int> finished{0};
    {
        ThreadPool pool(4);
        std::vector<std::thread> producers;
        for (int p = 0; p < 4; ++p) {
            producers.emplace_back([&] {
                for (int i = 0; i < 250; ++i) pool.Enqueue([&finished] { ++finished; });
            });
        }
        // The producers still call Enqueue, so they must end before the pool goes out of scope.
        for (auto& producer : producers) producer.join();
        EXPECT_LE(pool.WorkerCount(), 4u);
    }
    EXPECT_EQ(finished.load(), 1000);
}

TEST(ThreadPoolTest, RunsEveryJobExactlyOnce) {
    constexpr int jobCount = 2000;
    // Atomics can be neither copied nor moved, so the vector gets its full size at once. One
    // counter per job exposes a lost job and a repeated one, which could cancel out in a single
    // total.
    std::vector<std::atomic<int>> runs(jobCount);
    {
        ThreadPool pool(4);
        for (int i = 0; i < jobCount; ++i) pool.Enqueue([&runs, i] { ++runs[static_cast<std::size_t>(i)]; });
        pool.WaitIdle();
        for (int i = 0; i < jobCount; ++i) ASSERT_EQ(runs[static_cast<std::size_t>(i)].load(), 1) << "job " << i;
    }
}

TEST(ThreadPoolTest, DestructorFinishesQueuedWorkBeforeReturning) {
    std::atomic<int> finished{0};
    {
        ThreadPool pool(2);
        // Forty jobs of at least 1 ms on two workers take 20 ms or more, so work is still queued
        // when the destructor starts.
        for (int i = 0; i < 40; ++i) {
            pool.Enqueue([&finished] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                ++finished;
            });
        }
    }
    EXPECT_EQ(finished.load(), 40);
}

TEST(ThreadPoolTest, JobsQueuedByJobsDuringShutdownStillRun) {
    std::atomic<int> finished{0};
    {
        ThreadPool pool(2);
        for (int i = 0; i < 10; ++i) {
            pool.Enqueue([&pool, &finished] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                // May run after the destructor has begun. Ten outer and ten inner jobs give the 20
                // expected below.
                pool.Enqueue([&finished] { ++finished; });
                ++finished;
            });
        }
    }
    EXPECT_EQ(finished.load(), 20);
}

TEST(ThreadPoolTest, JobsRunConcurrentlyOnSeparateThreads) {
    // Each job waits for the other to start, which only a second worker can make happen.
    std::mutex mutex;
    std::condition_variable changed;
    int started = 0;
    // Two distinct ids prove two workers, and the calling thread's id must not be among them.
    std::set<std::thread::id> threads;
    bool bothStarted = true;
    {
        ThreadPool pool(2);
        for (int i = 0; i < 2; ++i) {
            pool.Enqueue([&] {
                // The wait below releases this lock, without which the second job could never
                // raise started.
                std::unique_lock lock(mutex);
                ++started;
                threads.insert(std::this_thread::get_id());
                changed.notify_all();
                // The timeout only keeps a broken pool from hanging the test run.
                if (!changed.wait_for(lock, std::chrono::seconds(30), [&] { return started == 2; })) {
                    bothStarted = false;
                }
            });
        }
    }
    EXPECT_TRUE(bothStarted);
    EXPECT_EQ(threads.size(), 2u);
    EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
}

TEST(ThreadPoolTest, ThrowingJobsAreReportedAndTheWorkersCarryOn) {
    std::mutex mutex;
    std::vector<std::string> errors;
    std::atomic<int> finished{0};
    {
        ThreadPool pool(2, [&](const std::string& message) {
            // The callback can run on two workers at once, so the list needs the lock.
            std::lock_guard lock(mutex);
            errors.push_back(message);
        });
        pool.Enqueue([] { throw std::runtime_error("bad job"); });
        // Not derived from std::exception, so it has no what() text and is reported as "unknown
        // exception".
        pool.Enqueue([] { throw 42; });
        // Both throws are over before the next jobs are queued, so those run on a pool that has
        // already survived them.
        pool.WaitIdle();
        for (int i = 0; i < 10; ++i) pool.Enqueue([&finished] { ++finished; });
    }
    EXPECT_EQ(finished.load(), 10);
    std::lock_guard lock(mutex);
    ASSERT_EQ(errors.size(), 2u);
    // Compared as sets because two workers may report in either order.
    EXPECT_EQ(std::set<std::string>(errors.begin(), errors.end()),
              (std::set<std::string>{"bad job", "unknown exception"}));
}

TEST(ThreadPoolTest, ThrowingJobWithoutCallbackOrAThrowingCallbackIsSurvived) {
    std::atomic<int> finished{0};
    {
        // With a single worker allowed, the counting job runs only if the throw before it did not
        // stop the pool.
        ThreadPool silent(1);
        silent.Enqueue([] { throw std::runtime_error("nobody listens"); });
        silent.Enqueue([&finished] { ++finished; });
    }
    {
        // Here the error callback throws as well, so the pool has to contain a second exception
        // raised while handling the first.
        ThreadPool fragile(1, [](const std::string&) { throw std::logic_error("callback fails too"); });
        fragile.Enqueue([] { throw std::runtime_error("first"); });
        fragile.Enqueue([&finished] { ++finished; });
    }
    EXPECT_EQ(finished.load(), 2);
}

TEST(ThreadPoolTest, WaitIdleSeesTheJobsCapturesReleased) {
    ThreadPool pool(2);
    auto token = std::make_shared<int>(0);
    // Taken before the move below, which leaves token empty.
    std::weak_ptr<int> watch = token;
    // The job now holds the only strong reference, so the pointer expires only when the pool
    // destroys the stored function, which must happen before WaitIdle returns.
    pool.Enqueue([held = std::move(token)] { ++*held; });
    pool.WaitIdle();
    EXPECT_TRUE(watch.expired());
}

TEST(ThreadPoolTest, EmptyJobIsIgnored) {
    int errors = 0;
    {
        ThreadPool pool(1, [&](const std::string&) { ++errors; });
        // Calling an empty std::function throws std::bad_function_call, so a pool that tried to
        // run it would raise the error count.
        pool.Enqueue(std::function<void()>{});
        pool.WaitIdle();
    }
    EXPECT_EQ(errors, 0);
}

}  // namespace
}  // namespace engine
