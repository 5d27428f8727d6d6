#pragma once
// A handle that ends a subscription or cancels a timer. Copies share the same subscription; disposing
// twice is harmless. Dropping a handle does not end the subscription: bind it to an owner with AddTo.

#include <functional>
#include <memory>
#include <vector>

namespace Rx {

class Disposable {
public:
    Disposable() = default;
    explicit Disposable(std::function<void()> onDispose)
        : state(std::make_shared<State>(State{std::move(onDispose), false})) {}

    void Dispose() const {
        if (!state || state->disposed) return;
        state->disposed = true;
        auto action = std::move(state->onDispose);
        state->onDispose = nullptr;
        if (action) action();
    }
    bool IsDisposed() const { return !state || state->disposed; }

    // Hands the subscription to an owner that ends it with its own lifetime: a CompositeDisposable, or
    // a component (which ends it when it becomes inactive).
    template <class Owner>
    const Disposable& AddTo(Owner& owner) const {
        owner.AddDisposable(*this);
        return *this;
    }
    template <class Owner>
    const Disposable& AddTo(Owner* owner) const {
        owner->AddDisposable(*this);
        return *this;
    }

private:
    struct State {
        std::function<void()> onDispose;
        bool disposed;
    };
    std::shared_ptr<State> state;
};

// Disposes everything it holds when cleared or destroyed.
class CompositeDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    ~CompositeDisposable() { Clear(); }

    void AddDisposable(const Disposable& d) { items.push_back(d); }
    void Add(const Disposable& d) { items.push_back(d); }
    void Clear() {
        auto taken = std::move(items);
        items.clear();
        for (auto& d : taken) d.Dispose();
    }
    size_t Count() const { return items.size(); }

private:
    std::vector<Disposable> items;
};

}  // namespace Rx
