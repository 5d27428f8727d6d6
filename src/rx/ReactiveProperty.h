#pragma once
// A value with a change stream: observers get the current value at subscription and every later
// change (setting an equal value notifies nobody).

#include <functional>

#include "rx/Observable.h"
#include "rx/Subject.h"

namespace Rx {

template <class T>
class ReactiveProperty {
public:
    ReactiveProperty() = default;
    explicit ReactiveProperty(T initial) : value(std::move(initial)) {}

    const T& Value() const { return value; }
    void SetValue(const T& v) {
        if (value == v) return;
        value = v;
        changed.OnNext(value);
    }
    // Notifies even when the value is unchanged.
    void SetValueAndForceNotify(const T& v) {
        value = v;
        changed.OnNext(value);
    }

    Disposable Subscribe(std::function<void(const T&)> onNext) const { return AsObservable().Subscribe(onNext); }

    Observable<T> AsObservable() const {
        auto source = changed.AsObservable();
        const T* current = &value;
        return source.StartWith(std::function<T()>([current] { return *current; }));
    }

private:
    T value{};
    Subject<T> changed;
};

}  // namespace Rx
