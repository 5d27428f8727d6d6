#pragma once
// A handle that ends a subscription or cancels a timer. Copies share the same subscription; disposing
// twice is harmless. Dropping a handle does not end the subscription: bind it to an owner with AddTo.

#include <functional>
#include <memory>
#include <vector>

namespace Rx {

class Disposable {
public:
    // What disposing does, for an issuer that keeps it in one object of its own (one allocation for the
    // handle instead of a state and a function). Runs once, on the first Dispose of any copy.
    class Ending {
    public:
        virtual ~Ending() = default;

    protected:
        virtual void OnDispose() {}

    private:
        friend class Disposable;
        bool disposed = false;
    };

    Disposable() = default;
    explicit Disposable(std::function<void()> onDispose)
        : state(std::make_shared<FunctionEnding>(std::move(onDispose))) {}
    explicit Disposable(std::shared_ptr<Ending> ending) : state(std::move(ending)) {}

    // A handle whose disposal only raises its flag, which the issuer reads through DisposedFlag (a
    // cancelled timer is left where it waits and passed over when its turn comes).
    static Disposable Flag() { return Disposable(std::make_shared<Ending>()); }
    // Reads true once the handle is disposed; shares the handle's state, so it costs no allocation.
    std::shared_ptr<const bool> DisposedFlag() const {
        if (!state) return nullptr;
        return std::shared_ptr<const bool>(state, &state->disposed);
    }

    void Dispose() const {
        if (!state || state->disposed) return;
        state->disposed = true;
        state->OnDispose();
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
    class FunctionEnding : public Ending {
    public:
        explicit FunctionEnding(std::function<void()> f) : onDispose(std::move(f)) {}

    protected:
        void OnDispose() override {
            auto action = std::move(onDispose);
            onDispose = nullptr;
            if (action) action();
        }

    private:
        std::function<void()> onDispose;
    };
    std::shared_ptr<Ending> state;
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
        if (items.empty()) return;
        std::vector<Disposable> taken;
        taken.swap(items);
        for (auto& d : taken) d.Dispose();
        // Keeps the storage for the next subscriptions unless an ending added some meanwhile.
        if (items.empty()) {
            taken.clear();
            items.swap(taken);
        }
    }
    size_t Count() const { return items.size(); }

private:
    std::vector<Disposable> items;
};

}  // namespace Rx
