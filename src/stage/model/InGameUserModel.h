#pragma once
// The hero status of the stage being played: level, hit points, attack, stage coins, the villain's
// bonus and the rolls left. Reset at every stage entry; shares the stage's change subject.

#include <cstdint>
#include <memory>

#include "core/model/ChangeSubject.h"
#include "engine/Component.h"

namespace App::Service {
class IRandomGenerateService;
}

namespace App {

class InGameUserModel : public Engine::Component {
public:
    static constexpr int32_t MAX_HP = 100;

    InGameUserModel();

    // Draws for the rewards paid to this hero (the status rules themselves draw nothing).
    std::shared_ptr<Service::IRandomGenerateService> randomGenerator;
    ChangeSubjectPtr Subject;

    // --- Status (every setter notifies a change) ---
    int32_t World() const { return world; }
    void SetWorld(int32_t value);
    int32_t Stage() const { return stage; }
    void SetStage(int32_t value);
    int32_t Level() const { return level; }
    void SetLevel(int32_t value);
    int32_t Hp() const { return hp; }
    // Clamped to 0..MAX_HP.
    void SetHp(int32_t value);
    int32_t Credit() const { return credit; }
    void SetCredit(int32_t value);
    int32_t Attack() const { return attack; }
    void SetAttack(int32_t value);
    int32_t VillainBuff() const { return villainBuff; }
    void SetVillainBuff(int32_t value);
    int32_t RemainingCount() const { return remainingCount; }
    void SetRemainingCount(int32_t value);

    // --- Stage start ---
    // Back to the starting status, with the world's rolls from "BASE_ROLL_COUNT_LIST".
    void ResetStatus();

    // --- Wiring ---
    // Both throw std::logic_error on null.
    void Injection(ChangeSubjectPtr _subject);
    void Injection(std::shared_ptr<Service::IRandomGenerateService> _rgService);

private:
    void NotifyChange() const;

    int32_t world = 0;
    int32_t stage = 0;
    int32_t level = 1;
    int32_t hp = MAX_HP;
    int32_t credit = 0;
    int32_t attack = 0;
    int32_t villainBuff = 0;
    int32_t remainingCount = 5;
};

}  // namespace App
