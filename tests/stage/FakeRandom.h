#pragma once
// A generator that plays back fixed sequences, for tests of the rules that draw. Uniform draws (single
// and in lists) take the next queued value, as given, and the range's lower bound once the queue is
// empty; weighted draws take the next queued index, and 0 once that queue is empty. Every call is
// written down, so a test can check which ranges and counts a rule asked for.

#include <cstdint>
#include <deque>
#include <set>
#include <vector>

#include "core/model/IRandomGenerateService.h"

namespace StageTest {

class FakeRandom : public App::Service::IRandomGenerateService {
public:
    struct RangeCall {
        int32_t min;
        int32_t max;
        friend bool operator==(const RangeCall&, const RangeCall&) = default;
    };
    struct ListCall {
        int32_t min;
        int32_t max;
        int32_t count;
        friend bool operator==(const ListCall&, const ListCall&) = default;
    };

    std::deque<int32_t> values;
    std::deque<int32_t> indexes;
    std::vector<RangeCall> randomCalls;  // single draws only, not those made for a list
    std::vector<ListCall> listCalls;
    std::vector<std::vector<int32_t>> weightCalls;

    FakeRandom() = default;
    explicit FakeRandom(std::vector<int32_t> uniform) { Push(uniform); }

    void Push(const std::vector<int32_t>& uniform) { values.insert(values.end(), uniform.begin(), uniform.end()); }
    void PushIndexes(const std::vector<int32_t>& weighted) {
        indexes.insert(indexes.end(), weighted.begin(), weighted.end());
    }

    // --- Uniform draws ---
    int32_t GetRandom(int32_t _min, int32_t _max) override {
        randomCalls.push_back({_min, _max});
        return Next(_min);
    }
    std::vector<int32_t> GetRandomList(int32_t _min, int32_t _max, int32_t _count) override {
        listCalls.push_back({_min, _max, _count});
        std::vector<int32_t> list;
        for (int32_t i = 0; i < _count; ++i) list.push_back(Next(_min));
        return list;
    }
    std::vector<int32_t> GetRandomUniqeList(int32_t _min, int32_t _max, int32_t _count) override {
        listCalls.push_back({_min, _max, _count});
        std::vector<int32_t> list;
        std::set<int32_t> seen;
        while (static_cast<int32_t>(list.size()) < _count && !values.empty()) {
            const int32_t v = Next(_min);
            if (seen.insert(v).second) list.push_back(v);
        }
        return list;
    }

    // --- Weighted index draws ---
    int32_t GetWeightedRnadomIndex(const std::vector<int32_t>& _probList) override {
        weightCalls.push_back(_probList);
        return NextIndex();
    }
    std::vector<int32_t> GetWeightedRandomIndexList(const std::vector<int32_t>& _probList, int32_t _count) override {
        weightCalls.push_back(_probList);
        std::vector<int32_t> list;
        for (int32_t i = 0; i < _count; ++i) list.push_back(NextIndex());
        return list;
    }
    std::vector<int32_t> GetWeightedRndomUniqueIndexList(const std::vector<int32_t>& _probList,
                                                         int32_t _count) override {
        weightCalls.push_back(_probList);
        std::vector<int32_t> list;
        std::set<int32_t> seen;
        while (static_cast<int32_t>(list.size()) < _count && !indexes.empty()) {
            const int32_t i = NextIndex();
            if (seen.insert(i).second) list.push_back(i);
        }
        return list;
    }

private:
    int32_t Next(int32_t fallback) {
        if (values.empty()) return fallback;
        const int32_t v = values.front();
        values.pop_front();
        return v;
    }
    int32_t NextIndex() {
        if (indexes.empty()) return 0;
        const int32_t i = indexes.front();
        indexes.pop_front();
        return i;
    }
};

}  // namespace StageTest
