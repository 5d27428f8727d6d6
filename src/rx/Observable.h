#pragma once
// A cold description of a stream: subscribing runs the chain and returns the handle that ends it.
// Operators are the ones the game uses; time operators run on the frame clock (Rx::Scheduler).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "rx/Disposable.h"
#include "rx/Scheduler.h"
#include "rx/Unit.h"

namespace Rx {

template <class T>
class Observable {
public:
    using OnNext = std::function<void(const T&)>;
    using SubscribeFn = std::function<Disposable(OnNext)>;

    Observable() : Observable(SubscribeFn([](OnNext) { return Disposable(); })) {}
    explicit Observable(SubscribeFn fn) : subscribeFn(std::make_shared<const SubscribeFn>(std::move(fn))) {}

    Disposable Subscribe(OnNext onNext) const { return (*subscribeFn)(std::move(onNext)); }

    // --- Shaping ---
    template <class F>
    auto Select(F f) const -> Observable<std::decay_t<std::invoke_result_t<F, const T&>>> {
        using R = std::decay_t<std::invoke_result_t<F, const T&>>;
        auto src = subscribeFn;
        return Observable<R>([src, f](std::function<void(const R&)> onNext) {
            return (*src)([f, onNext = std::move(onNext)](const T& v) { onNext(f(v)); });
        });
    }

    template <class F>
    Observable<T> Where(F predicate) const {
        auto src = subscribeFn;
        return Observable<T>([src, predicate](OnNext onNext) {
            return (*src)([predicate, onNext = std::move(onNext)](const T& v) {
                if (predicate(v)) onNext(v);
            });
        });
    }

    Observable<Unit> AsUnitObservable() const {
        return Select([](const T&) { return Unit{}; });
    }

    // Emits the value to each new observer before the stream's own values. The value is taken
    // from the factory at subscription time.
    Observable<T> StartWith(std::function<T()> factory) const {
        auto src = subscribeFn;
        return Observable<T>([src, factory](OnNext onNext) {
            onNext(factory());
            return (*src)(std::move(onNext));
        });
    }
    Observable<T> StartWith(T value) const {
        return StartWith(std::function<T()>([value] { return value; }));
    }

    Observable<T> DistinctUntilChanged() const {
        auto src = subscribeFn;
        return Observable<T>([src](OnNext onNext) {
            auto last = std::make_shared<std::optional<T>>();
            return (*src)([last, onNext = std::move(onNext)](const T& v) {
                if (*last && **last == v) return;
                *last = v;
                onNext(v);
            });
        });
    }

    Observable<std::pair<T, T>> Pairwise() const {
        auto src = subscribeFn;
        return Observable<std::pair<T, T>>([src](std::function<void(const std::pair<T, T>&)> onNext) {
            auto last = std::make_shared<std::optional<T>>();
            return (*src)([last, onNext = std::move(onNext)](const T& v) {
                if (*last) onNext(std::pair<T, T>(**last, v));
                *last = v;
            });
        });
    }

    Observable<T> Skip(int count) const {
        auto src = subscribeFn;
        return Observable<T>([src, count](OnNext onNext) {
            auto seen = std::make_shared<int>(0);
            return (*src)([seen, count, onNext = std::move(onNext)](const T& v) {
                if ((*seen)++ >= count) onNext(v);
            });
        });
    }

    // Passes the first values and then ends the subscription to the source.
    Observable<T> Take(int count) const {
        auto src = subscribeFn;
        return Observable<T>([src, count](OnNext onNext) {
            if (count <= 0) return Disposable();
            auto state = std::make_shared<TakeState>();
            state->upstream = (*src)([state, count, onNext = std::move(onNext)](const T& v) {
                if (state->taken >= count) return;
                ++state->taken;
                onNext(v);
                if (state->taken >= count) {
                    state->done = true;
                    state->upstream.Dispose();
                }
            });
            if (state->done) state->upstream.Dispose();
            return Disposable([state] { state->upstream.Dispose(); });
        });
    }

    // --- Frame and time operators ---

    // Per-frame coalescing: a value is delivered `frames` frames after it arrived; a further value before
    // then restarts the wait and replaces it, so only the latest is delivered.
    Observable<T> ThrottleFrame(int frames) const {
        auto src = subscribeFn;
        return Observable<T>([src, frames](OnNext onNext) {
            auto state = std::make_shared<ThrottleState>();
            state->onNext = std::move(onNext);
            // The source's observer keeps the state alive, so the subscription lives on when the
            // handle is dropped, like every other subscription; disposing lets both go.
            state->upstream = (*src)([state, frames](const T& v) {
                const auto& s = state;
                if (s->disposed) return;
                s->latest = v;
                s->dueFrame = Scheduler::Current().FrameCount() + frames;
                if (!s->scheduled) ScheduleDelivery(s.get());
            });
            return Disposable([state] {
                state->disposed = true;
                state->upstream.Dispose();
                state->pending.Dispose();
                // An observer ending its own subscription keeps running to its end.
                if (!state->delivering) state->onNext = nullptr;
            });
        });
    }

    // Lets a value through, then ignores values for the given game-time seconds (click throttles).
    Observable<T> ThrottleFirst(double seconds) const {
        auto src = subscribeFn;
        return Observable<T>([src, seconds](OnNext onNext) {
            auto lastAccepted = std::make_shared<std::optional<double>>();
            return (*src)([lastAccepted, seconds, onNext = std::move(onNext)](const T& v) {
                double now = Scheduler::Current().Time();
                if (*lastAccepted && now - **lastAccepted < seconds) return;
                *lastAccepted = now;
                onNext(v);
            });
        });
    }

    // Delivers each value after the given game-time seconds.
    Observable<T> Delay(double seconds) const {
        auto src = subscribeFn;
        return Observable<T>([src, seconds](OnNext onNext) {
            auto timers = std::make_shared<CompositeDisposable>();
            auto upstream = (*src)([timers, seconds, onNext = std::move(onNext)](const T& v) {
                auto& scheduler = Scheduler::Current();
                timers->Add(scheduler.AtTime(scheduler.Time() + seconds, [onNext, v] { onNext(v); }));
            });
            return Disposable([timers, upstream] {
                upstream.Dispose();
                timers->Clear();
            });
        });
    }

    // Delivers each value the given number of frames later.
    Observable<T> DelayFrame(int frames) const {
        auto src = subscribeFn;
        return Observable<T>([src, frames](OnNext onNext) {
            auto timers = std::make_shared<CompositeDisposable>();
            auto upstream = (*src)([timers, frames, onNext = std::move(onNext)](const T& v) {
                auto& scheduler = Scheduler::Current();
                timers->Add(scheduler.AtFrame(scheduler.FrameCount() + frames, [onNext, v] { onNext(v); }));
            });
            return Disposable([timers, upstream] {
                upstream.Dispose();
                timers->Clear();
            });
        });
    }

    static Observable<T> Merge(std::vector<Observable<T>> sources) {
        return Observable<T>([sources](OnNext onNext) {
            auto all = std::make_shared<CompositeDisposable>();
            // Sources are subscribed in list order, so values they emit at once come in that
            // order.
            for (const auto& s : sources) all->Add(s.Subscribe(onNext));
            return Disposable([all] { all->Clear(); });
        });
    }
    Observable<T> Merge(const Observable<T>& other) const { return Merge({*this, other}); }

    static Observable<T> Return(T value) {
        return Observable<T>([value](OnNext onNext) {
            onNext(value);
            return Disposable();
        });
    }

private:
    struct TakeState {
        Disposable upstream;
        int taken = 0;
        bool done = false;
    };
    struct ThrottleState : std::enable_shared_from_this<ThrottleState> {
        OnNext onNext;
        Disposable upstream;
        Disposable pending;
        std::optional<T> latest;
        int64_t dueFrame = 0;
        bool scheduled = false;
        bool disposed = false;
        bool delivering = false;

        ThrottleState() = default;
        ThrottleState(const ThrottleState&) = delete;
        ThrottleState& operator=(const ThrottleState&) = delete;
        // The waiting delivery goes with the state: its frame task holds only a plain pointer.
        ~ThrottleState() { pending.Dispose(); }
    };
    static void ScheduleDelivery(ThrottleState* s) {
        s->scheduled = true;
        // The scheduler runs the task only while `pending` is not disposed, so `s` is alive then.
        s->pending = Scheduler::Current().AtFrame(s->dueFrame, [s] {
            if (s->disposed) return;
            s->scheduled = false;
            if (Scheduler::Current().FrameCount() < s->dueFrame) {
                ScheduleDelivery(s);  // a later value restarted the wait
                return;
            }
            if (!s->latest) return;
            T value = std::move(*s->latest);
            s->latest.reset();
            if (!s->onNext) return;
            // The observer may end its subscription, and so drop the state, while it runs.
            const auto keepAlive = s->shared_from_this();
            s->delivering = true;
            s->onNext(value);
            s->delivering = false;
            if (s->disposed) s->onNext = nullptr;
        });
    }

    // Shared by the observables built on this one: a chain of operators is made once, not copied at
    // each step (the functions are never changed once made).
    std::shared_ptr<const SubscribeFn> subscribeFn;
};

// A single Unit after the given game-time seconds.
inline Observable<Unit> Timer(double seconds) {
    return Observable<Unit>([seconds](std::function<void(const Unit&)> onNext) {
        auto& scheduler = Scheduler::Current();
        return scheduler.AtTime(scheduler.Time() + seconds, [onNext] { onNext(Unit{}); });
    });
}

// A single Unit the given number of frames later.
inline Observable<Unit> TimerFrame(int frames) {
    return Observable<Unit>([frames](std::function<void(const Unit&)> onNext) {
        auto& scheduler = Scheduler::Current();
        return scheduler.AtFrame(scheduler.FrameCount() + frames, [onNext] { onNext(Unit{}); });
    });
}

// A Unit every `seconds` of game time, the first after one period.
inline Observable<Unit> Interval(double seconds) {
    return Observable<Unit>([seconds](std::function<void(const Unit&)> onNext) {
        struct State {
            Disposable pending;
            bool disposed = false;
        };
        auto state = std::make_shared<State>();
        auto schedule = std::make_shared<std::function<void(double)>>();
        std::weak_ptr<State> weak = state;
        // The stored function refers to its own holder; a strong pointer there would form a cycle
        // and never be freed.
        std::weak_ptr<std::function<void(double)>> weakSchedule = schedule;
        *schedule = [weak, weakSchedule, seconds, onNext](double due) {
            auto s = weak.lock();
            if (!s || s->disposed) return;
            // The next due time is due + seconds, not the current time plus seconds, so late ticks
            // do not add up: with a period of 1 from 0, a tick at 1.1 still leaves the next at
            // 2.0. After a long frame the missed periods are made up one per RunDue.
            s->pending = Scheduler::Current().AtTime(due, [weak, weakSchedule, seconds, onNext, due] {
                auto st = weak.lock();
                auto again = weakSchedule.lock();
                if (!st || st->disposed || !again) return;
                // If the observer disposes here, the following call sees the flag and schedules
                // nothing.
                onNext(Unit{});
                (*again)(due + seconds);
            });
        };
        (*schedule)(Scheduler::Current().Time() + seconds);
        return Disposable([state, schedule] {
            state->disposed = true;
            state->pending.Dispose();
        });
    });
}

}  // namespace Rx
