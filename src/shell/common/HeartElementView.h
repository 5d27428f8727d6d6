#pragma once
// The heart counter: how many hearts the player holds, an empty mark when none is left, and the countdown
// to the next heart ("FULL" while the hearts are full), redrawn every frame from targetTimeStamp on the
// game clock.
//
// Wiring: set countText, timerText, emptyIcon and button from the scene description. The owner of the
// panel calls UpdateView(Heart) and copies UserState::NextHeartTimeStamp into targetTimeStamp at every
// change of the player state, and subscribes to AsEventObservable() for the clicks (the heart popup opens
// only while the player has no heart; see HeartElementPresenter for a ready-made binding).

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "rx/Observable.h"
#include "rx/Unit.h"

namespace Engine {
class Button;
class GameObject;
class Label;
}  // namespace Engine

namespace App {

class HeartElementView : public Engine::Component {
public:
    // Shown in place of the timer while the hearts are full.
    static constexpr const char* FULL_TEXT_KEY = "HEART_TEXT_FULL";

    Engine::Label* countText = nullptr;
    Engine::Label* timerText = nullptr;
    // Shown exactly while the count is 0 or less.
    Engine::GameObject* emptyIcon = nullptr;
    Engine::Button* button = nullptr;
    // When the next heart is due, seconds on the game clock; -1 while the hearts are full.
    int64_t targetTimeStamp = -1;

    // --- Display ---
    void UpdateView(int32_t heart);
    // "FULL" for -1, else the remaining seconds as mm:ss (minutes may pass 99); a due time already
    // reached reads "00:00" until the refill credits it.
    static std::string TimerText(int64_t _targetTimeStamp, int64_t _now);

    // --- Input ---
    // Clicks of the counter; never emits when no button is set.
    Rx::Observable<Rx::Unit> AsEventObservable() const;

protected:
    void OnEnable() override;
    void Update() override;
    // A view that follows the game's state: quiet frames leave it nothing to do.
    bool UpdateNeedsEveryFrame() const override { return false; }

private:
    // What the timer shows, kept so that the text is made again only when the second, the due time or
    // the language changes.
    bool shownValid = false;
    int64_t shownNow = 0;
    int64_t shownTarget = 0;
    std::string shownText;
};

}  // namespace App
