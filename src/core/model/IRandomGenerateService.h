#pragma once
// The draws every game rule makes, behind one interface so that a model can be handed another generator
// (a fixed sequence in tests) without changing its rules. Ranges are inclusive at both ends.

#include <cstdint>
#include <vector>

namespace App::Service {

class IRandomGenerateService {
public:
    virtual ~IRandomGenerateService() = default;

    // --- Uniform draws ---
    // One value in _min.._max, or -1 (logged) when _min > _max.
    virtual int32_t GetRandom(int32_t _min, int32_t _max) = 0;
    // _count independent draws in drawing order; empty for a count of 0 or less.
    virtual std::vector<int32_t> GetRandomList(int32_t _min, int32_t _max, int32_t _count) = 0;
    // _count distinct values in the order first drawn; empty (logged) when the range holds fewer.
    virtual std::vector<int32_t> GetRandomUniqeList(int32_t _min, int32_t _max, int32_t _count) = 0;

    // --- Weighted index draws ---
    // An index into the weights; -1 for an empty list.
    virtual int32_t GetWeightedRnadomIndex(const std::vector<int32_t>& _probList) = 0;
    virtual std::vector<int32_t> GetWeightedRandomIndexList(const std::vector<int32_t>& _probList,
                                                            int32_t _count) = 0;
    // _count distinct indexes in the order first drawn; empty (logged) when _count exceeds the weights.
    virtual std::vector<int32_t> GetWeightedRndomUniqueIndexList(const std::vector<int32_t>& _probList,
                                                                 int32_t _count) = 0;
};

}  // namespace App::Service
