#pragma once
// Completions of slow work (disk, HTTP) posted from any thread and run on the main thread at the start
// of the next frame. Work posted while the queue drains waits for the following frame.
// Work handed to another thread can say so first (BeginWork) and end with its completion
// (PostCompletion) or without one (EndWork): the headless game waits for such work before each frame,
// so a run does not depend on how fast the other threads happen to be; what it waits for it may carry
// out itself (AddHelper).

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace Engine {

class Dispatcher {
public:
    virtual ~Dispatcher() = default;

    // --- Completions ---
    virtual void Post(std::function<void()> work);
    // Runs what was posted before the call; returns how many ran.
    size_t Drain();
    size_t PendingCount() const;

    // --- Work under way on other threads ---
    void BeginWork();
    // Posts the completion of work begun with BeginWork, which is then no longer under way.
    void PostCompletion(std::function<void()> work);
    // Ends work begun with BeginWork that has nothing to post.
    void EndWork();
    size_t WorkUnderWay() const;
    // Blocks until no work is under way; false when some still was after the timeout. Work that the
    // waiting thread can carry out itself (see AddHelper) is carried out first.
    bool WaitForWork(std::chrono::steady_clock::duration timeout);

    // --- Helping ---
    // A thread about to wait for work under way runs each helper first, which carries out on that thread
    // whatever of its work has not been started elsewhere, rather than leave the waiter asleep until
    // another thread has. Returns the number that removes it; RemoveHelper returns once it no longer runs.
    size_t AddHelper(std::function<void()> helper);
    void RemoveHelper(size_t id);
    // Set when every frame waits for the work under way (the headless game): work handed to a helper's
    // thread can then wait for the frame to carry it out instead of waking that thread.
    void SetWaitedForBeforeEachFrame(bool waited) { waitedForBeforeEachFrame = waited; }
    bool WaitedForBeforeEachFrame() const { return waitedForBeforeEachFrame; }

private:
    mutable std::mutex mutex;
    std::condition_variable workEnded;
    std::vector<std::function<void()>> queue;
    size_t underWay = 0;
    std::mutex helpersMutex;
    std::vector<std::pair<size_t, std::function<void()>>> helpers;
    size_t helperCount = 0;
    std::atomic<bool> waitedForBeforeEachFrame{false};
};

}  // namespace Engine
