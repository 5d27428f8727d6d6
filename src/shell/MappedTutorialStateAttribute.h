#pragma once
// The mark of a tutorial presenter operation that carries out one tutorial state.

#include "shell/TutorialState.h"

namespace App {

struct MappedTutorialStateAttribute {
    TutorialState State;
};

}  // namespace App
