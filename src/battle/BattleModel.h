#pragma once
// A small component of the battle page holding the change subject and the random source a battle rule
// would use; it starts with a random generation service of its own. No battle rule uses it yet.

#include <memory>

#include "core/model/ChangeSubject.h"
#include "core/model/IRandomGenerateService.h"
#include "engine/Component.h"

namespace App {

class BattleModel : public Engine::Component {
public:
    BattleModel();

    // --- Wiring ---
    // Both throw std::logic_error on null.
    void Injection(ChangeSubjectPtr _subject);
    void Injection(std::shared_ptr<Service::IRandomGenerateService> _rgService);

    const ChangeSubjectPtr& Subject() const { return subject; }
    Service::IRandomGenerateService& RandomGenerator() const { return *randomGenerator; }

private:
    ChangeSubjectPtr subject;
    std::shared_ptr<Service::IRandomGenerateService> randomGenerator;
};

}  // namespace App
