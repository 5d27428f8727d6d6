#include "core/model/RandomGenerateService.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TextFormat.h"

namespace App::Service {

namespace {

constexpr const char* INVALID_RANGE = "[RandomGenerateService] Invalid parameter ({0} ~ {1})";
constexpr const char* INVALID_UNIQUE_RANGE =
    "[RandomGenerateService] Invalid parameter ({0} ~ {1}) but count {2}";
constexpr const char* INVALID_UNIQUE_WEIGHTS =
    "[RandomGenerateService] Invalid parameter (ProbCount is {0}), but count is {1}";

// A uniform value of _min.._max (_min <= _max) from the scene's source, whose upper bound is exclusive:
// a range ending at the largest int32 is shifted down by one so that its exclusive bound still fits.
int32_t DrawInclusive(int32_t _min, int32_t _max) {
    Engine::Random& source = Engine::Scene::Current().random();
    if (_max < std::numeric_limits<int32_t>::max()) return source.Range(_min, _max + 1);
    if (_min > std::numeric_limits<int32_t>::min()) return source.Range(_min - 1, _max) + 1;
    return static_cast<int32_t>(static_cast<uint32_t>(source.NextU64()));
}

// Indexes that GetWeightedRnadomIndex can return: every positive weight, and the last entry always.
int32_t DrawableCount(const std::vector<int32_t>& _probList) {
    if (_probList.empty()) return 0;
    auto positive = std::count_if(_probList.begin(), _probList.end() - 1, [](int32_t w) { return w > 0; });
    return static_cast<int32_t>(positive) + 1;
}

}  // namespace

bool RandomGenerateService::isValid(int32_t _min, int32_t _max) {
    return int64_t{_min} < int64_t{_max} + 1;
}

bool RandomGenerateService::isValid(int32_t _min, int32_t _max, int32_t _count) {
    return int64_t{_max} - int64_t{_min} + 1 >= int64_t{_count};
}

int32_t RandomGenerateService::GetRandom(int32_t _min, int32_t _max) {
    if (isValid(_min, _max)) return DrawInclusive(_min, _max);
    Engine::Log::Error(Engine::TextFormat::Format(INVALID_RANGE, _min, _max));
    return -1;
}

std::vector<int32_t> RandomGenerateService::GetRandomList(int32_t _min, int32_t _max, int32_t _count) {
    std::vector<int32_t> list;
    for (int32_t i = 0; i < _count; ++i) list.push_back(GetRandom(_min, _max));
    return list;
}

std::vector<int32_t> RandomGenerateService::GetRandomUniqeList(int32_t _min, int32_t _max, int32_t _count) {
    if (!isValid(_min, _max, _count)) {
        Engine::Log::Error(Engine::TextFormat::Format(INVALID_UNIQUE_RANGE, _min, _max, _count));
        return {};
    }
    std::vector<int32_t> list;
    std::unordered_set<int32_t> held;
    while (static_cast<int64_t>(list.size()) < _count) {
        const int32_t value = GetRandom(_min, _max);
        if (held.insert(value).second) list.push_back(value);
    }
    return list;
}

int32_t RandomGenerateService::GetWeightedRnadomIndex(const std::vector<int32_t>& _probList) {
    int64_t total = 0;
    for (int32_t weight : _probList) total += weight;
    total =
        std::clamp<int64_t>(total, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    // total + 1 outcomes: r = total falls through to the last entry, which so gets one outcome more.
    const int32_t r = GetRandom(0, static_cast<int32_t>(total));
    if (_probList.empty()) return -1;
    int64_t sum = 0;
    for (size_t i = 0; i < _probList.size(); ++i) {
        sum += _probList[i];
        if (sum > r) return static_cast<int32_t>(i);
    }
    return static_cast<int32_t>(_probList.size()) - 1;
}

std::vector<int32_t> RandomGenerateService::GetWeightedRandomIndexList(const std::vector<int32_t>& _probList,
                                                                       int32_t _count) {
    std::vector<int32_t> list;
    for (int32_t i = 0; i < _count; ++i) list.push_back(GetWeightedRnadomIndex(_probList));
    return list;
}

std::vector<int32_t> RandomGenerateService::GetWeightedRndomUniqueIndexList(
    const std::vector<int32_t>& _probList, int32_t _count) {
    const auto weightCount = static_cast<int64_t>(_probList.size());
    if (_count > weightCount) {
        Engine::Log::Error(Engine::TextFormat::Format(INVALID_UNIQUE_WEIGHTS, weightCount, _count));
        return {};
    }
    // Zero weights can never be drawn (but the last); asking for more indexes than can be drawn would
    // never end.
    const int32_t drawable = DrawableCount(_probList);
    if (_count > drawable) {
        Engine::Log::Error(Engine::TextFormat::Format(INVALID_UNIQUE_WEIGHTS, drawable, _count));
        return {};
    }
    std::vector<int32_t> list;
    std::unordered_set<int32_t> held;
    while (static_cast<int64_t>(list.size()) < _count) {
        const int32_t index = GetWeightedRnadomIndex(_probList);
        if (held.insert(index).second) list.push_back(index);
    }
    return list;
}

}  // namespace App::Service
