/*
 * Reads two remote number lists and throws on the first element outside its range, keeping none of
 * the values. Roll counts are checked first, so when both lists are bad the error names that one.
 * An empty list is rejected before its elements are looked at, and a range error gives the key,
 * the index counted from 0, the value and the expected range.
 */
#include "config/RemoteListCheck.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/RemoteConfigAccess.h"
#include "platform/RemoteConfigError.h"
#include "engine/TextFormat.h"

namespace App {
namespace {

constexpr const char* ROLL_COUNT_KEY = "BASE_ROLL_COUNT_LIST";
constexpr const char* HERO_COOLTIME_KEY = "HERO_COOLTIME_LIST";

template <class T>
std::vector<T> NonEmptyList(const char* key) {
    std::vector<T> list = Mirel_Utils::RemoteConfigAccess::GetList<T>(key);
    if (list.empty())
        throw Mirel_Utils::RemoteConfigError(key, "[RemoteListCheck] \"" + std::string(key) + "\" is an empty list");
    return list;
}

template <class T>
[[noreturn]] void OutOfRange(const char* key, size_t index, T value, const char* range) {
    throw Mirel_Utils::RemoteConfigError(
        key, Engine::TextFormat::Format("[RemoteListCheck] \"{0}\" element {1} is {2}, expected {3}", key, index,
                                        value, range));
}

}  // namespace

void RemoteListCheck::CheckAll() {
    CheckRollCounts();
    CheckHeroCoolTimes();
}

void RemoteListCheck::CheckRollCounts() {
    const auto counts = NonEmptyList<int32_t>(ROLL_COUNT_KEY);
    for (size_t i = 0; i < counts.size(); ++i) {
        // The range text is written out by hand and has to change together with kMaxRollCount.
        if (counts[i] < 1 || counts[i] > kMaxRollCount) OutOfRange(ROLL_COUNT_KEY, i, counts[i], "1 to 999 rolls");
    }
}

void RemoteListCheck::CheckHeroCoolTimes() {
    const auto coolTimes = NonEmptyList<double>(HERO_COOLTIME_KEY);
    for (size_t i = 0; i < coolTimes.size(); ++i) {
        const double t = coolTimes[i];
        // NaN would slip through the two comparisons, as both are false for it, so finiteness is
        // tested as well.
        if (!std::isfinite(t) || t <= 0 || t > kMaxCoolTimeSeconds)
            OutOfRange(HERO_COOLTIME_KEY, i, t, "more than 0 and at most 3600 seconds");
    }
}

}  // namespace App
