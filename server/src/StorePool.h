#pragma once
// A fixed number of PostgreSQL document stores (one connection each), lent to one request at a time.

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/PostgresDocumentStore.h"

namespace DiceServer {

class StorePool {
public:
    StorePool(const std::string& url, size_t size);

    // A store lent until the lease ends; empty when none came free within the wait.
    class Lease {
    public:
        Lease() = default;
        Lease(StorePool* pool, std::unique_ptr<Platform::PostgresDocumentStore> store);
        ~Lease();
        Lease(Lease&& other) noexcept = default;
        Lease& operator=(Lease&&) = delete;
        explicit operator bool() const { return store != nullptr; }
        Platform::PostgresDocumentStore* operator->() const { return store.get(); }

    private:
        StorePool* pool = nullptr;
        std::unique_ptr<Platform::PostgresDocumentStore> store;
    };

    Lease Borrow(std::chrono::milliseconds wait);

private:
    void Return(std::unique_ptr<Platform::PostgresDocumentStore> store);

    std::mutex mutex;
    std::condition_variable returned;
    std::vector<std::unique_ptr<Platform::PostgresDocumentStore>> free;
};

}  // namespace DiceServer
