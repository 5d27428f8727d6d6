/*
 * Mends a loaded UserState in place, in three independent passes over stage counts, holdings and
 * the heart timer. Setters are called only where a value is out of range, so a sound save is left
 * untouched.
 */
#include "persistence/SaveDataClamp.h"

#include <algorithm>
#include <vector>

#include "core/UserState.h"
#include "engine/Saturating.h"

namespace App {

bool SaveDataClamp::ClampStageCounts(UserState& user, int32_t worldCount) {
    std::vector<int32_t> counts = user.StageCountList();
    bool changed = false;
    for (int32_t& count : counts) {
        if (count < 0) {
            count = 0;
            changed = true;
        }
    }
    // The sign is tested first because a negative count cast to size_t would become huge. A list
    // longer than the world count is never shortened.
    if (worldCount > 0 && counts.size() < static_cast<size_t>(worldCount)) {
        counts.resize(static_cast<size_t>(worldCount), 0);
        changed = true;
    }
    if (changed) user.SetStageCountList(counts);
    return changed;
}

bool SaveDataClamp::ClampHoldings(UserState& user) {
    // Taken before the setters run, since afterwards every comparison would be false.
    const bool changed = user.Credit() < 0 || user.Diamond() < 0 || user.ItemA() < 0 || user.ItemB() < 0 ||
                         user.ItemC() < 0 || user.ItemGachaSilver() < 0 || user.ItemGachaGold() < 0;
    if (user.Credit() < 0) user.SetCredit(0);
    if (user.Diamond() < 0) user.SetDiamond(0);
    if (user.ItemA() < 0) user.SetItemA(0);
    if (user.ItemB() < 0) user.SetItemB(0);
    if (user.ItemC() < 0) user.SetItemC(0);
    if (user.ItemGachaSilver() < 0) user.SetItemGachaSilver(0);
    if (user.ItemGachaGold() < 0) user.SetItemGachaGold(0);
    return changed;
}

bool SaveDataClamp::ClampHearts(UserState& user, int64_t now, int32_t refreshSeconds) {
    const int64_t refresh = std::max<int64_t>(refreshSeconds, 1);
    const int64_t next = user.NextHeartTimeStamp();
    if (user.Heart() >= UserState::MAX_HEART) {
        if (next == -1) return false;
        user.SetNextHeartTimeStamp(-1);
        return true;
    }
    using Engine::Saturating;
    // With a refresh of 600, MAX_HEART at 5 and now at 10000, the latest time is 13000: 13000 is
    // kept, while 13001 or -1 becomes 10600.
    const int64_t latest = Saturating::Add(now, Saturating::Multiply<int64_t>(refresh, UserState::MAX_HEART));
    if (next >= 0 && next <= latest) return false;
    user.SetNextHeartTimeStamp(Saturating::Add(now, refresh));
    return true;
}

}  // namespace App
