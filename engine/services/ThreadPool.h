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

// Fixed set of worker threads taking jobs in queue order.
// The destructor runs every job still queued (including ones queued meanwhile by jobs) and joins.
class ThreadPool : public IThreadPool {
public:
    // max(2, hardware threads).
    static std::size_t DefaultWorkerCount();

    // workerCount 0 means DefaultWorkerCount(); a job's exception goes to onError, or is dropped without one.
    // If no thread can be started at all, the failure goes to onError and Enqueue runs jobs inline.
    explicit ThreadPool(std::size_t workerCount = 0, JobErrorCallback onError = {});
    ~ThreadPool() override;
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    void Enqueue(std::function<void()> job) override;

    // Blocks until the queue is empty and no job is running; must not be called from a job.
    void WaitIdle();
    std::size_t WorkerCount() const { return workers.size(); }

private:
    void WorkerLoop();
    void RunJob(const std::function<void()>& job) const;
    void Report(const std::string& message) const;

    JobErrorCallback onError;
    std::mutex mutex;
    std::condition_variable workAvailable;
    std::condition_variable becameIdle;
    std::deque<std::function<void()>> queue;
    std::size_t running = 0;
    bool stopping = false;
    std::vector<std::thread> workers;
};

}  // namespace engine
