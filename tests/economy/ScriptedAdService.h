#pragma once
// An advertising service the test drives by hand: it is ready while the test says so, counts the adverts
// shown, and ends the shown advert when the test watches or skips it.

#include "platform/AdService.h"

namespace EconomyTest {

class ScriptedAdService : public Platform::AdService {
public:
    bool ready = false;
    int shown = 0;

    bool IsRewardedReady() override { return ready; }
    void ShowRewarded() override {
        if (ready) ++shown;
    }
    void SetRewardedListener(RewardedListener _listener) override { listener = std::move(_listener); }

    void Watch() { End(true); }
    void Skip() { End(false); }

private:
    void End(bool completed) {
        if (listener) listener(completed);
    }

    RewardedListener listener;
};

}  // namespace EconomyTest
