#include "engine/Dispatcher.h"

#include "engine/Log.h"

namespace Engine {

void Dispatcher::Post(std::function<void()> work) {
    std::lock_guard lock(mutex);
    queue.push_back(std::move(work));
}

size_t Dispatcher::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex);
        batch.swap(queue);
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            Log::Error(std::string("[Dispatcher] a posted completion failed: ") + e.what());
        }
    }
    return batch.size();
}

size_t Dispatcher::PendingCount() const {
    std::lock_guard lock(mutex);
    return queue.size();
}

}  // namespace Engine
