/*
 * Keeps the hero's numbers for a stage and announces every change through one subject. Each setter
 * stores its value and notifies even when the value is the same as before. ResetStatus goes
 * through these setters, and the world has to be set before it because the roll count is looked up
 * by world.
 */
#include "stage/model/InGameUserModel.h"

#include <algorithm>
#include <stdexcept>

#include "platform/RemoteConfigAccess.h"
#include "core/model/RandomGenerateService.h"

namespace App {

// Starts with its own generator and subject, so changes can be observed before anything is
// injected.
InGameUserModel::InGameUserModel()
    : randomGenerator(std::make_shared<Service::RandomGenerateService>()),
      Subject(std::make_shared<ChangeSubject>()) {}

void InGameUserModel::SetWorld(int32_t value) {
    world = value;
    NotifyChange();
}

void InGameUserModel::SetStage(int32_t value) {
    stage = value;
    NotifyChange();
}

void InGameUserModel::SetLevel(int32_t value) {
    level = value;
    NotifyChange();
}

void InGameUserModel::SetHp(int32_t value) {
    // Damage or healing may overshoot: 130 is stored as 100 and -5 as 0.
    hp = std::clamp(value, 0, MAX_HP);
    NotifyChange();
}

void InGameUserModel::SetCredit(int32_t value) {
    credit = value;
    NotifyChange();
}

void InGameUserModel::SetAttack(int32_t value) {
    attack = value;
    NotifyChange();
}

void InGameUserModel::SetVillainBuff(int32_t value) {
    villainBuff = value;
    NotifyChange();
}

void InGameUserModel::SetRemainingCount(int32_t value) {
    remainingCount = value;
    NotifyChange();
}

// Six setters mean six notifications, so an observer can see a half-reset status, such as level 1
// with the old credit.
void InGameUserModel::ResetStatus() {
    SetLevel(1);
    SetHp(MAX_HP);
    SetCredit(0);
    SetAttack(0);
    SetRemainingCount(Mirel_Utils::RemoteConfigAccess::GetValueFromList<int32_t>("BASE_ROLL_COUNT_LIST", World()));
    SetVillainBuff(0);
}

void InGameUserModel::Injection(ChangeSubjectPtr _subject) {
    if (!_subject) throw std::logic_error("[InGameUserModel] Injection of a null change subject");
    // Whoever subscribed to the previous subject hears nothing more from this model, so inject
    // before subscribing.
    Subject = std::move(_subject);
}

void InGameUserModel::Injection(std::shared_ptr<Service::IRandomGenerateService> _rgService) {
    if (!_rgService) throw std::logic_error("[InGameUserModel] Injection of a null random generation service");
    randomGenerator = std::move(_rgService);
}

void InGameUserModel::NotifyChange() const {
    if (Subject) Subject->OnNext(Rx::Unit{});
}

}  // namespace App
