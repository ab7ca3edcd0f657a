#pragma once

#include <functional>

namespace engine {

class IThreadPool {
public:
    virtual ~IThreadPool() = default;

    // Queues a job to run on some worker thread; an empty job is ignored.
    virtual void Enqueue(std::function<void()> job) = 0;
};

}  // namespace engine
