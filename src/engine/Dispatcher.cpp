/*
 * Collects finished work from any thread and counts the work still running elsewhere. One mutex
 * guards both the queue and the count; a second guards the helpers. WaitForWork returns when the
 * count reaches zero, but the completions stay queued until Drain runs them on its caller's
 * thread.
 */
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
        // The lock covers only the swap: work that calls Post while running would otherwise block
        // on the mutex this thread already holds.
        std::lock_guard lock(mutex);
        batch.swap(queue);
    }
    for (auto& work : batch) {
        // One failing completion is logged and the rest of the batch still runs; it counts in the
        // result too.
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

void Dispatcher::BeginWork() {
    std::lock_guard lock(mutex);
    ++underWay;
}

void Dispatcher::PostCompletion(std::function<void()> work) {
    bool allEnded = false;
    {
        // Queued and counted off under one lock: a waiter never sees the work ended but its completion missing.
        std::lock_guard lock(mutex);
        queue.push_back(std::move(work));
        if (underWay > 0) --underWay;
        allEnded = underWay == 0;
    }
    // The waiter waits for all of it: waking it for every piece would only put it back to sleep.
    if (allEnded) workEnded.notify_all();
}

void Dispatcher::EndWork() {
    bool allEnded = false;
    {
        std::lock_guard lock(mutex);
        // The count is unsigned, so an unmatched end at 0 must not lower it. With two pieces
        // begun, the first end leaves 1 and wakes nobody, the second reaches 0 and notifies.
        if (underWay > 0) --underWay;
        allEnded = underWay == 0;
    }
    if (allEnded) workEnded.notify_all();
}

size_t Dispatcher::WorkUnderWay() const {
    std::lock_guard lock(mutex);
    return underWay;
}

bool Dispatcher::WaitForWork(std::chrono::steady_clock::duration timeout) {
    {
        std::lock_guard lock(mutex);
        if (underWay == 0) return true;
    }
    {
        // The main mutex is free here, so helpers can post completions. They must not add or
        // remove helpers, as this lock is held while they run.
        std::lock_guard lock(helpersMutex);
        for (auto& [id, helper] : helpers) helper();
    }
    std::unique_lock lock(mutex);
    // The condition is tested before sleeping, so work the helpers finished causes no wait. The
    // timeout starts only after they return.
    return workEnded.wait_for(lock, timeout, [this] { return underWay == 0; });
}

size_t Dispatcher::AddHelper(std::function<void()> helper) {
    std::lock_guard lock(helpersMutex);
    // Numbers start at 1 and are not reused after a removal.
    helpers.emplace_back(++helperCount, std::move(helper));
    return helperCount;
}

void Dispatcher::RemoveHelper(size_t id) {
    std::lock_guard lock(helpersMutex);
    std::erase_if(helpers, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace Engine
