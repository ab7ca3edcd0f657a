#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/ThreadPool.h"

namespace engine {
namespace {

TEST(ThreadPoolTest, WorkerCountDefaultsToAtLeastTwo) {
    EXPECT_GE(ThreadPool::DefaultWorkerCount(), 2u);
    EXPECT_EQ(ThreadPool().WorkerCount(), ThreadPool::DefaultWorkerCount());
    EXPECT_EQ(ThreadPool(3).WorkerCount(), 3u);
    EXPECT_EQ(ThreadPool(1).WorkerCount(), 1u);
}

TEST(ThreadPoolTest, RunsEveryJobExactlyOnce) {
    constexpr int jobCount = 2000;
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
    std::set<std::thread::id> threads;
    bool bothStarted = true;
    {
        ThreadPool pool(2);
        for (int i = 0; i < 2; ++i) {
            pool.Enqueue([&] {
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
            std::lock_guard lock(mutex);
            errors.push_back(message);
        });
        pool.Enqueue([] { throw std::runtime_error("bad job"); });
        pool.Enqueue([] { throw 42; });
        pool.WaitIdle();
        for (int i = 0; i < 10; ++i) pool.Enqueue([&finished] { ++finished; });
    }
    EXPECT_EQ(finished.load(), 10);
    std::lock_guard lock(mutex);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(std::set<std::string>(errors.begin(), errors.end()),
              (std::set<std::string>{"bad job", "unknown exception"}));
}

TEST(ThreadPoolTest, ThrowingJobWithoutCallbackOrAThrowingCallbackIsSurvived) {
    std::atomic<int> finished{0};
    {
        ThreadPool silent(1);
        silent.Enqueue([] { throw std::runtime_error("nobody listens"); });
        silent.Enqueue([&finished] { ++finished; });
    }
    {
        ThreadPool fragile(1, [](const std::string&) { throw std::logic_error("callback fails too"); });
        fragile.Enqueue([] { throw std::runtime_error("first"); });
        fragile.Enqueue([&finished] { ++finished; });
    }
    EXPECT_EQ(finished.load(), 2);
}

TEST(ThreadPoolTest, WaitIdleSeesTheJobsCapturesReleased) {
    ThreadPool pool(2);
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    pool.Enqueue([held = std::move(token)] { ++*held; });
    pool.WaitIdle();
    EXPECT_TRUE(watch.expired());
}

TEST(ThreadPoolTest, EmptyJobIsIgnored) {
    int errors = 0;
    {
        ThreadPool pool(1, [&](const std::string&) { ++errors; });
        pool.Enqueue(std::function<void()>{});
        pool.WaitIdle();
    }
    EXPECT_EQ(errors, 0);
}

}  // namespace
}  // namespace engine
