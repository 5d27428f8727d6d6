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
    struct Entry {
        std::function<void(const T&)> onNext;
        bool alive = true;
    };
    struct Core : std::enable_shared_from_this<Core> {
        std::vector<std::shared_ptr<Entry>> entries;
        int depth = 0;
        bool needsCompaction = false;

        Disposable Add(std::function<void(const T&)> onNext) {
            auto entry = std::make_shared<Entry>(Entry{std::move(onNext), true});
            entries.push_back(entry);
            std::weak_ptr<Core> weakCore = this->shared_from_this();
            std::weak_ptr<Entry> weakEntry = entry;
            return Disposable([weakCore, weakEntry] {
                auto c = weakCore.lock();
                auto e = weakEntry.lock();
                if (!c || !e) return;
                // The observer may be the one running right now: it is only dropped once no delivery
                // is under way.
                e->alive = false;
                c->needsCompaction = true;
                if (c->depth == 0) c->Compact();
            });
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
            std::erase_if(entries, [](const std::shared_ptr<Entry>& e) { return !e->alive; });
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
