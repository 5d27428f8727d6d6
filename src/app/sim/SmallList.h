#pragma once
// A list that keeps its first N items in place and moves to the heap only past them: a placement's
// few rewards are listed for every tile of every board at every decision, without an allocation each.
// The places not taken are left as they are, and a copy copies only the items held: a placement is
// copied once for every selection that fits its tile.

#include <algorithm>
#include <array>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

namespace App {

template <class T, size_t N>
class SmallList {
public:
    // Nothing is set up in the places not taken (a list made empty is not cleared out first either).
    SmallList() {}
    SmallList(const SmallList& other) : count(other.count), spill(other.spill) {
        if (spill.empty()) std::copy_n(other.held.begin(), count, held.begin());
    }
    SmallList(SmallList&& other) noexcept(std::is_nothrow_move_assignable_v<T>)
        : count(other.count), spill(std::move(other.spill)) {
        if (spill.empty()) std::move(other.held.begin(), other.held.begin() + static_cast<std::ptrdiff_t>(count), held.begin());
        other.clear();
    }
    SmallList& operator=(const SmallList& other) {
        if (this != &other) {
            count = other.count;
            spill = other.spill;
            if (spill.empty()) std::copy_n(other.held.begin(), count, held.begin());
        }
        return *this;
    }
    SmallList& operator=(SmallList&& other) noexcept(std::is_nothrow_move_assignable_v<T>) {
        if (this != &other) {
            count = other.count;
            spill = std::move(other.spill);
            if (spill.empty())
                std::move(other.held.begin(), other.held.begin() + static_cast<std::ptrdiff_t>(count), held.begin());
            other.clear();
        }
        return *this;
    }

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

    void clear() {
        count = 0;
        spill.clear();
    }

    size_t size() const { return count; }
    bool empty() const { return count == 0; }
    const T& operator[](size_t i) const { return data()[i]; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + count; }

private:
    const T* data() const { return spill.empty() ? held.data() : spill.data(); }

    std::array<T, N> held;
    size_t count = 0;
    std::vector<T> spill;
};

}  // namespace App
