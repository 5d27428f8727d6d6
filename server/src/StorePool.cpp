/*
 * Lends a fixed set of stores: Borrow takes one out of the free list within a Lease, whose
 * destructor puts it back and wakes a waiting thread. A lease holds a plain pointer to the pool,
 * so the pool must outlive it.
 */
#include "StorePool.h"

#include <utility>

namespace DiceServer {

StorePool::StorePool(const std::string& url, size_t size) {
    for (size_t i = 0; i < size; ++i) free.push_back(std::make_unique<Platform::PostgresDocumentStore>(url));
}

StorePool::Lease::Lease(StorePool* pool, std::unique_ptr<Platform::PostgresDocumentStore> store)
    : pool(pool), store(std::move(store)) {}

StorePool::Lease::~Lease() {
    // A moved-from lease has a null store and returns nothing, so a store goes back once.
    if (pool != nullptr && store != nullptr) pool->Return(std::move(store));
}

StorePool::Lease StorePool::Borrow(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex);
    // The condition is tested again after each wake-up, as another thread may have taken the store
    // first.
    if (!returned.wait_for(lock, wait, [&] { return !free.empty(); })) return {};
    auto store = std::move(free.back());
    free.pop_back();
    return Lease(this, std::move(store));
}

void StorePool::Return(std::unique_ptr<Platform::PostgresDocumentStore> store) {
    {
        std::lock_guard lock(mutex);
        free.push_back(std::move(store));
    }
    // Called after the lock is released, so the woken thread need not wait for it.
    returned.notify_one();
}

}  // namespace DiceServer
