#pragma once
// A hot stream its owner pushes values into. Observers added while a value is being delivered start with
// the next value; observers removed while delivering receive nothing more.

#include <functional>
#include <memory>
#include <vector>

#include "rx/Disposable.h"
#include "rx/Observable.h"

namespace Rx {

template <class T>
class Subject {
public:
    Subject() : core(std::make_shared<Core>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    void OnNext(const T& value) const { core->Emit(value); }

    Disposable Subscribe(std::function<void(const T&)> onNext) const { return core->Add(std::move(onNext)); }

    // The observable side, handed out so that only the owner can emit.
    Observable<T> AsObservable() const {
        std::weak_ptr<Core> weak = core;
        return Observable<T>([weak](std::function<void(const T&)> onNext) {
            if (auto c = weak.lock()) return c->Add(std::move(onNext));
            return Disposable();
        });
    }

    bool HasObservers() const { return core->LiveCount() > 0; }
    size_t ObserverCount() const { return core->LiveCount(); }

private:
    struct Core;
    // One observer; it is also what the observer's handle ends (one allocation per subscription).
    struct Entry : Disposable::Ending {
        std::function<void(const T&)> onNext;
        std::weak_ptr<Core> core;
        bool alive = true;

        Entry(std::function<void(const T&)> f, std::weak_ptr<Core> c) : onNext(std::move(f)), core(std::move(c)) {}

    protected:
        void OnDispose() override {
            auto c = core.lock();
            if (!c || !alive) return;
            // The observer may be the one running right now: it is only dropped once no delivery
            // is under way.
            alive = false;
            c->needsCompaction = true;
            if (c->depth == 0) c->Compact();
        }
    };
    struct Core : std::enable_shared_from_this<Core> {
        std::vector<std::shared_ptr<Entry>> entries;
        int depth = 0;
        bool needsCompaction = false;

        Core() = default;
        Core(const Core&) = delete;
        Core& operator=(const Core&) = delete;
        // A handle kept after its subject is gone holds only its entry: the observer's function goes with
        // the subject, as do the ones of ended entries when they leave the list.
        ~Core() {
            for (auto& e : entries) e->onNext = nullptr;
        }

        Disposable Add(std::function<void(const T&)> onNext) {
            auto entry = std::make_shared<Entry>(std::move(onNext), this->weak_from_this());
            entries.push_back(entry);
            return Disposable(std::shared_ptr<Disposable::Ending>(std::move(entry)));
        }

        void Emit(const T& value) {
            auto keepAlive = this->shared_from_this();
            ++depth;
            const size_t count = entries.size();
            for (size_t i = 0; i < count; ++i) {
                Entry* e = entries[i].get();
                if (e->alive) e->onNext(value);
            }
            --depth;
            if (depth == 0 && needsCompaction) Compact();
        }

        void Compact() {
            std::erase_if(entries, [](const std::shared_ptr<Entry>& e) {
                if (e->alive) return false;
                e->onNext = nullptr;
                return true;
            });
            needsCompaction = false;
        }

        size_t LiveCount() const {
            size_t n = 0;
            for (auto& e : entries) n += e->alive ? 1 : 0;
            return n;
        }
    };
    std::shared_ptr<Core> core;
};

}  // namespace Rx
