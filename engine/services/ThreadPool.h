#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/IThreadPool.h"

namespace engine {

// Called on the worker thread with the message of an exception that escaped a job.
using JobErrorCallback = std::function<void(const std::string& message)>;

// Worker threads taking jobs in queue order. No thread starts until the first job comes; after
// that a new one starts only when a job finds every started worker busy, up to the most allowed,
// so a game that queues one job now and then keeps one thread, not one per core.
// The destructor runs every job still queued (including ones queued meanwhile by jobs) and joins.
class ThreadPool : public IThreadPool {
public:
    // max(2, hardware threads).
    static std::size_t DefaultWorkerCount();

    // maxWorkers 0 means DefaultWorkerCount(); a job's exception goes to onError, or is dropped without one.
    // If no thread can be started at all, the failure goes to onError and Enqueue runs jobs inline.
    explicit ThreadPool(std::size_t maxWorkers = 0, JobErrorCallback onError = {});
    ~ThreadPool() override;
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    void Enqueue(std::function<void()> job) override;

    // Blocks until the queue is empty and no job is running; must not be called from a job.
    void WaitIdle();
    // Threads started so far (never more than MaxWorkerCount()).
    std::size_t WorkerCount() const;
    std::size_t MaxWorkerCount() const { return maxWorkers; }

private:
    // Called with the lock held; false when the thread could not be started (the first such
    // failure is put in `failure`, to be reported once the lock is released).
    bool StartWorker(std::string& failure);
    void WorkerLoop();
    void RunJob(const std::function<void()>& job) const;
    void Report(const std::string& message) const;

    JobErrorCallback onError;
    std::size_t maxWorkers;
    mutable std::mutex mutex;
    std::condition_variable workAvailable;
    std::condition_variable becameIdle;
    std::deque<std::function<void()>> queue;
    std::size_t running = 0;
    std::size_t waiting = 0;  // workers asleep on workAvailable, ready for a job
    bool stopping = false;
    bool startFailureReported = false;
    std::vector<std::thread> workers;
};

}  // namespace engine
