/*
 * Passes a sound key on to the scene's sound manager, if any.
 */
#include "services/PlaySound.h"

#include "services/SoundManager.h"

namespace App {

void PlaySound::Play(const std::string& _sound) {
    if (auto* manager = SoundManager::Instance()) manager->PlaySound(_sound);
}

}  // namespace App
