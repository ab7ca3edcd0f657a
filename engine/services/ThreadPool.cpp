#include "engine/services/ThreadPool.h"

#include <algorithm>
#include <exception>

namespace engine {

std::size_t ThreadPool::DefaultWorkerCount() {
    return std::max<std::size_t>(2, std::thread::hardware_concurrency());
}

ThreadPool::ThreadPool(std::size_t workerCount, JobErrorCallback onError) : onError(std::move(onError)) {
    if (workerCount == 0) workerCount = DefaultWorkerCount();
    workers.reserve(workerCount);
    for (std::size_t i = 0; i < workerCount; ++i) {
        try {
            workers.emplace_back([this] { WorkerLoop(); });
        } catch (const std::exception& error) {
            // Out of threads: carry on with the workers we have (or run jobs inline with none).
            Report(std::string("could not start a worker thread: ") + error.what());
            break;
        }
    }
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    workAvailable.notify_all();
    for (auto& worker : workers) worker.join();
}

void ThreadPool::Enqueue(std::function<void()> job) {
    if (!job) return;
    if (workers.empty()) {
        RunJob(job);
        return;
    }
    {
        std::lock_guard lock(mutex);
        queue.push_back(std::move(job));
    }
    workAvailable.notify_one();
}

void ThreadPool::WaitIdle() {
    std::unique_lock lock(mutex);
    becameIdle.wait(lock, [this] { return queue.empty() && running == 0; });
}

void ThreadPool::WorkerLoop() {
    std::unique_lock lock(mutex);
    while (true) {
        workAvailable.wait(lock, [this] { return stopping || !queue.empty(); });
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
