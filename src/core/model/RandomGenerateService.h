#pragma once
// The one generator of the game rules. Stateless: every instance draws from the running scene's uniform
// source (Engine::Scene::Current().random()), which it never seeds. Weighted and list draws go through
// the virtual GetRandom, so a subclass that pins GetRandom pins every draw.

#include <cstdint>
#include <vector>

#include "core/model/IRandomGenerateService.h"

namespace App::Service {

class RandomGenerateService : public IRandomGenerateService {
public:
    // --- Argument checks ---
    // _min <= _max.
    static bool isValid(int32_t _min, int32_t _max);
    // The range _min.._max holds at least _count values.
    static bool isValid(int32_t _min, int32_t _max, int32_t _count);

    // --- Uniform draws ---
    int32_t GetRandom(int32_t _min, int32_t _max) override;
    std::vector<int32_t> GetRandomList(int32_t _min, int32_t _max, int32_t _count) override;
    std::vector<int32_t> GetRandomUniqeList(int32_t _min, int32_t _max, int32_t _count) override;

    // --- Weighted index draws ---
    int32_t GetWeightedRnadomIndex(const std::vector<int32_t>& _probList) override;
    std::vector<int32_t> GetWeightedRandomIndexList(const std::vector<int32_t>& _probList,
                                                    int32_t _count) override;
    std::vector<int32_t> GetWeightedRndomUniqueIndexList(const std::vector<int32_t>& _probList,
                                                         int32_t _count) override;
};

}  // namespace App::Service
