#pragma once
// The free selected dice of the table, in table order: at most the table's six, held in place, so
// asking for the selection (every fit test does, for every tile) allocates nothing.

#include <array>
#include <cstddef>
#include <cstdint>

#include "stage/model/DiceInfo.h"

namespace App {

class DiceSelection {
public:
    static constexpr size_t CAPACITY = 6;

    // Ignored once full: the table never holds more dice than that.
    void push_back(const DiceInfo& dice) {
        if (count < CAPACITY) items[count++] = dice;
    }

    size_t size() const { return count; }
    bool empty() const { return count == 0; }
    const DiceInfo& front() const { return items[0]; }
    const DiceInfo& operator[](size_t i) const { return items[i]; }
    const DiceInfo* begin() const { return items.data(); }
    const DiceInfo* end() const { return items.data() + count; }

    friend bool operator==(const DiceSelection& a, const DiceSelection& b) {
        if (a.count != b.count) return false;
        for (size_t i = 0; i < a.count; ++i)
            if (!(a.items[i] == b.items[i])) return false;
        return true;
    }

private:
    std::array<DiceInfo, CAPACITY> items{};
    size_t count = 0;
};

}  // namespace App
