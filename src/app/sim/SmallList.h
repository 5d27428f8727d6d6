#pragma once
// A list that keeps its first N items in place and moves to the heap only past them: a placement's
// few rewards are listed for every tile of every board at every decision, without an allocation each.

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace App {

template <class T, size_t N>
class SmallList {
public:
    void push_back(const T& item) {
        if (spill.empty() && count < N) {
            held[count++] = item;
            return;
        }
        if (spill.empty()) spill.assign(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(count));
        spill.push_back(item);
        ++count;
    }
    template <class... Args>
    void emplace_back(Args&&... args) {
        push_back(T{std::forward<Args>(args)...});
    }

    size_t size() const { return count; }
    bool empty() const { return count == 0; }
    const T& operator[](size_t i) const { return data()[i]; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + count; }

private:
    const T* data() const { return spill.empty() ? held.data() : spill.data(); }

    std::array<T, N> held{};
    size_t count = 0;
    std::vector<T> spill;
};

}  // namespace App
