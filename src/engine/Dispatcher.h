#pragma once
// Completions of slow work (disk, HTTP) posted from any thread and run on the main thread at the start
// of the next frame. Work posted while the queue drains waits for the following frame.

#include <functional>
#include <mutex>
#include <vector>

namespace Engine {

class Dispatcher {
public:
    void Post(std::function<void()> work);
    // Runs what was posted before the call; returns how many ran.
    size_t Drain();
    size_t PendingCount() const;

private:
    mutable std::mutex mutex;
    std::vector<std::function<void()>> queue;
};

}  // namespace Engine
