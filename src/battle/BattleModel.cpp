/*
 * Takes in the component's two collaborators by overload. Each Injection tests for null before
 * moving the pointer in, so a refused call leaves the earlier one in place and RandomGenerator()
 * can dereference without a check.
 */
#include "battle/BattleModel.h"

#include <stdexcept>
#include <utility>

#include "core/model/RandomGenerateService.h"

namespace App {

BattleModel::BattleModel() : randomGenerator(std::make_shared<Service::RandomGenerateService>()) {}

void BattleModel::Injection(ChangeSubjectPtr _subject) {
    if (!_subject) throw std::logic_error("[BattleModel] Injection of a null change subject");
    subject = std::move(_subject);
}

void BattleModel::Injection(std::shared_ptr<Service::IRandomGenerateService> _rgService) {
    if (!_rgService) throw std::logic_error("[BattleModel] Injection of a null random generation service");
    randomGenerator = std::move(_rgService);
}

}  // namespace App
