#include "engine/services/ThreadPool.h"

#include <algorithm>
#include <exception>

namespace engine {

std::size_t ThreadPool::DefaultWorkerCount() { return std::max<std::size_t>(2, std::thread::hardware_concurrency()); }

ThreadPool::ThreadPool(std::size_t maxWorkers, JobErrorCallback onError)
    : onError(std::move(onError)), maxWorkers(maxWorkers == 0 ? DefaultWorkerCount() : maxWorkers) {}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    workAvailable.notify_all();
    // No worker starts once stopping is set, so the list no longer changes.
    for (auto& worker : workers) worker.join();
}

std::size_t ThreadPool::WorkerCount() const {
    std::lock_guard lock(mutex);
    return workers.size();
}

bool ThreadPool::StartWorker(std::string& failure) {
    try {
        workers.emplace_back([this] { WorkerLoop(); });
        return true;
    } catch (const std::exception& error) {
        // Out of threads: carry on with the workers we have (or run jobs inline with none).
        if (!startFailureReported) {
            startFailureReported = true;
            failure = std::string("could not start a worker thread: ") + error.what();
        }
        return false;
    }
}

void ThreadPool::Enqueue(std::function<void()> job) {
    if (!job) return;
    std::string failure;
    {
        std::unique_lock lock(mutex);
        queue.push_back(std::move(job));
        // A job that an asleep worker will take needs no new thread. While stopping, the worker
        // running the job that queued this one drains the queue, and the list must not grow
        // under the destructor's joins.
        const bool needsThread = queue.size() > waiting && workers.size() < maxWorkers && !stopping;
        if (needsThread && !StartWorker(failure) && workers.empty()) {
            std::function<void()> inlineJob = std::move(queue.back());
            queue.pop_back();
            lock.unlock();
            // Reported outside the lock, so an error callback may queue work of its own.
            if (!failure.empty()) Report(failure);
            RunJob(inlineJob);
            return;
        }
    }
    if (!failure.empty()) Report(failure);
    workAvailable.notify_one();
}

void ThreadPool::WaitIdle() {
    std::unique_lock lock(mutex);
    becameIdle.wait(lock, [this] { return queue.empty() && running == 0; });
}

void ThreadPool::WorkerLoop() {
    std::unique_lock lock(mutex);
    while (true) {
        ++waiting;
        workAvailable.wait(lock, [this] { return stopping || !queue.empty(); });
        --waiting;
        // Stopping only ends a worker once the queue is drained, so queued work is never lost.
        if (queue.empty()) return;
        std::function<void()> job = std::move(queue.front());
        queue.pop_front();
        ++running;
        lock.unlock();
        RunJob(job);
        // Destroy the job's captures before counting it done, so WaitIdle sees them released.
        job = nullptr;
        lock.lock();
        --running;
        if (queue.empty() && running == 0) becameIdle.notify_all();
    }
}

void ThreadPool::RunJob(const std::function<void()>& job) const {
    try {
        job();
    } catch (const std::exception& error) {
        Report(error.what());
    } catch (...) {
        Report("unknown exception");
    }
}

void ThreadPool::Report(const std::string& message) const {
    if (!onError) return;
    try {
        onError(message);
    } catch (...) {
        // The error callback failing has nowhere left to be reported; the worker must survive it.
    }
}

}  // namespace engine
