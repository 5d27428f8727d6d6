#pragma once
// The player the services report for: the uid of the signed-in user of the running scene. The sign-in
// manager provides the implementation (Engine::Provided).

#include <optional>
#include <string>

#include "engine/Provided.h"

namespace App {

class SignedInUser : public Engine::Provided<SignedInUser> {
public:
    virtual ~SignedInUser() = default;
    // Nothing without a sign-in manager in the scene or before anyone signed in.
    virtual std::optional<std::string> Uid() const = 0;
};

}  // namespace App
