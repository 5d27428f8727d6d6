#pragma once
// The audio sources of the sound manager, kept for reuse. Instances are made from the source template
// (a plain source object when the template is empty or not registered) under the manager's object;
// a free instance is inactive.

#include <string>
#include <vector>

#include "services/SoundSourceView.h"

namespace Engine {
class GameObject;
}

namespace App {

class SoundSourceViewPool {
public:
    SoundSourceViewPool(Engine::GameObject& parent, std::string templateKey);

    // --- Renting ---
    // A free instance, or a new one when none is free; it is active when returned.
    SoundSourceView& Rent();
    // Makes the instance free again; one not made by this pool is left alone.
    void Return(SoundSourceView& view);

    // --- Preparing ---
    // Makes up to `count` free instances ahead.
    void PreloadAsync(int count);
    int Count() const { return static_cast<int>(all.size()); }
    int FreeCount() const { return static_cast<int>(free.size()); }

private:
    SoundSourceView& Create();

    Engine::GameObject& parent;
    std::string templateKey;
    std::vector<SoundSourceView*> all;
    std::vector<SoundSourceView*> free;
};

}  // namespace App
