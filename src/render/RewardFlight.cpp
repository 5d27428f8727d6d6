#include "render/RewardFlight.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/Animator.h"
#include "engine/DisplaySettings.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "render/ViewLayout.h"
#include "tween/Ease.h"

namespace Render {
namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// The page an object is on: its line's object just below the scene root.
const Engine::GameObject* PageOf(const Engine::GameObject& object) {
    const Engine::GameObject* page = &object;
    while (page->parent() && page->parent()->parent()) page = page->parent();
    return page;
}

}  // namespace

RewardFlight::~RewardFlight() {
    if (live) std::erase(live->flights, this);
}

void RewardFlight::Awake() {
    // Only an active flight takes a launch, and it has been awake since it first was.
    scene().singletons().GetOrCreate<Live>();
    live = scene().singletons().GetShared<Live>();
    live->flights.push_back(this);
}

Engine::GameObject* RewardFlight::TargetFor(const std::string& sprite) const {
    for (const Target& target : targets)
        if (target.object && sprite.rfind(target.spritePrefix, 0) == 0) return target.object;
    return nullptr;
}

void RewardFlight::Launch(const Engine::Image& icon) {
    if (Engine::DisplaySettings::ReducedMotion(scene()) || icon.sprite.empty()) return;
    Engine::GameObject* target = TargetFor(icon.sprite);
    auto free = std::find_if(flyers.begin(), flyers.end(), [](Engine::Image* flyer) {
        return flyer && !flyer->gameObject().activeSelf();
    });
    if (!target || free == flyers.end()) return;
    // Where the icon and the counter are drawn now, in the flyers' layout space (the page's).
    const auto from = ViewLayout::Find(scene(), icon.gameObject());
    const auto to = ViewLayout::Find(scene(), *target);
    const auto here = ViewLayout::Find(scene(), gameObject());
    if (!from || !to || !here) return;
    Flight flight;
    flight.from = from->rect;
    flight.to = to->rect;
    const Engine::Rect& home = here->rect;
    flight.from.x -= home.x, flight.from.y -= home.y;
    flight.to.x -= home.x, flight.to.y -= home.y;
    // It lands as an icon of the counter's height.
    const float side = std::min(flight.to.height, flight.from.height) * 0.8f;
    flight.to = {flight.to.x + (flight.to.width - side) / 2, flight.to.y + (flight.to.height - side) / 2, side, side};
    flight.flyer = *free;
    flight.flyer->sprite = icon.sprite;
    flight.flyer->preserveAspect = true;
    flight.flyer->raycastTarget = false;
    flight.flyer->gameObject().SetActive(true);
    flight.begin = scene().time().unscaledTime;
    flight.end = flight.begin + seconds;
    Place(flight, flight.begin);
    flights.push_back(flight);
}

double RewardFlight::NextUpdateDue() const {
    double due = std::numeric_limits<double>::infinity();
    for (const Flight& flight : flights) due = std::min(due, flight.end);
    return due;
}

void RewardFlight::Place(const Flight& flight, double now) {
    const double length = std::max(flight.end - flight.begin, 0.01);
    const float u = static_cast<float>(std::clamp((now - flight.begin) / length, 0.0, 1.0));
    const float t = Tween::Evaluate(Tween::Ease::IN_OUT_CUBIC, u);
    const float lift = arcHeight * std::sin(u * std::numbers::pi_v<float>);
    const Engine::Rect& a = flight.from;
    const Engine::Rect& b = flight.to;
    flight.flyer->gameObject().rect.SetRect(Lerp(a.x, b.x, t), Lerp(a.y, b.y, t) - lift, Lerp(a.width, b.width, t),
                                            Lerp(a.height, b.height, t));
    flight.flyer->color.a = u < 0.85f ? 1.0f : (1 - u) / 0.15f;
}

void RewardFlight::Update() {
    // Each icon is where the time since its launch puts it; it lands at its end.
    const double now = scene().time().unscaledTime;
    for (Flight& flight : flights) {
        Place(flight, now);
        if (now >= flight.end) flight.flyer->gameObject().SetActive(false);
    }
    std::erase_if(flights, [&](const Flight& flight) { return now >= flight.end; });
}

void FlightSource::OnEnable() {
    if (animator) seen = animator->TriggerCount(trigger);
    WakeUpdates();
}

void FlightSource::OnDestroy() {
    if (followed) followed->RemoveFollower(this);
}

bool FlightSource::UpdateNeedsEveryFrame() const { return animator && animator->TriggerCount(trigger) != seen; }

void FlightSource::Update() {
    if (!animator) return;
    // Asleep between collects: the tile's animator wakes it when a parameter changes.
    if (followed != animator) {
        if (followed) followed->RemoveFollower(this);
        followed = animator;
        followed->AddFollower(this);
    }
    const int count = animator->TriggerCount(trigger);
    if (count != seen) {
        seen = count;
        if (RewardFlight* flight = FindFlight(); flight && icon && icon->gameObject().activeInHierarchy())
            flight->Launch(*icon);
    }
    SleepUpdates();
}

RewardFlight* FlightSource::FindFlight() const {
    // The active flight of the page the tile is on. The flights are few and each knows its page, so only
    // two on one page need the search of the page (the first in its order flies).
    const Engine::GameObject* page = PageOf(gameObject());
    const auto* live = scene().singletons().Get<RewardFlight::Live>();
    if (!live) return nullptr;
    RewardFlight* onPage = nullptr;
    int count = 0;
    for (RewardFlight* flight : live->flights)
        if (flight->gameObject().activeInHierarchy() && PageOf(flight->gameObject()) == page) onPage = flight, ++count;
    return count > 1 ? page->GetComponentInChildren<RewardFlight>(false) : onPage;
}

}  // namespace Render
