#pragma once
// Rewards fly from the tile that paid them to the counter they raise: a copy of the tile's icon leaves
// the tile in an arc, shrinking, and fades into the counter (the level badge for a level, the coins for
// coins, the roll button for a roll ...). Placed once on a page with a few pooled icon images; each
// reward tile carries a FlightSource that launches a flight when its collect trigger is set. It only
// looks: the reward is paid before the flight starts and no rule waits for it. With reduced motion
// nothing flies.

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Geometry.h"

namespace Engine {
class Animator;
class GameObject;
class Image;
}  // namespace Engine

namespace Render {

class RewardFlight : public Engine::Component {
public:
    // Where an icon flies: the first target whose prefix begins the icon's sprite key; an empty prefix
    // takes every icon.
    struct Target {
        std::string spritePrefix;
        Engine::GameObject* object = nullptr;
    };

    std::vector<Target> targets;
    // Icons that fly, inactive while idle; a flight finds none free when all are in the air and is left out.
    std::vector<Engine::Image*> flyers;
    float seconds = 0.6f;
    float arcHeight = 120;

    // Sends a copy of the icon from where it is drawn now to its target.
    void Launch(const Engine::Image& icon);
    size_t Flying() const { return flights.size(); }
    // The target object for a sprite key, or null.
    Engine::GameObject* TargetFor(const std::string& sprite) const;
    ~RewardFlight() override;
    // The scene's flights that have been active, each once, for the sources to look through.
    struct Live {
        std::vector<RewardFlight*> flights;
    };

protected:
    void Awake() override;
    void Update() override;
    // An icon in the air is placed from the time since its launch: only its landing needs a frame.
    bool UpdateNeedsEveryFrame() const override { return false; }
    double NextUpdateDue() const override;

private:
    struct Flight {
        Engine::Image* flyer = nullptr;
        Engine::Rect from;
        Engine::Rect to;
        // Unscaled game time of the launch and of the landing.
        double begin = 0;
        double end = 0;
    };
    void Place(const Flight& flight, double now);

    std::vector<Flight> flights;
    std::shared_ptr<Live> live;
};

// On a reward tile: launches its icon's flight each time the tile's animator trigger is set.
class FlightSource : public Engine::Component {
public:
    Engine::Animator* animator = nullptr;
    std::string trigger = "Damping";
    Engine::Image* icon = nullptr;

protected:
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;
    // Only follows its tile's trigger: a collect not launched yet needs the next frame.
    bool UpdateNeedsEveryFrame() const override;

private:
    RewardFlight* FindFlight() const;
    int seen = 0;
    Engine::Animator* followed = nullptr;
};

}  // namespace Render
