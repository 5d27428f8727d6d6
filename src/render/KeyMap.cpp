/*
 * Keeps actions under SDL key codes, with a second set of codes for keys that repeat, and
 * translates names to codes on each call that takes a name. Code 0 means "no key" and is never
 * stored.
 */
#include "render/KeyMap.h"

#include <exception>
#include <string>

#include <SDL.h>

#include "engine/Log.h"

namespace Render {

int32_t KeyMap::KeyCode(std::string_view keyName) {
    if (keyName.empty()) return 0;
    // SDL needs a terminated string, which a string_view does not promise.
    const std::string name(keyName);
    const SDL_Keycode code = SDL_GetKeyFromName(name.c_str());
    return code == SDLK_UNKNOWN ? 0 : static_cast<int32_t>(code);
}

bool KeyMap::Bind(std::string_view keyName, Action action) {
    const int32_t code = KeyCode(keyName);
    if (code == 0) {
        Engine::Log::Warning("[KeyMap] unknown key \"" + std::string(keyName) + "\"");
        return false;
    }
    actions[code] = std::move(action);
    // A plain Bind also takes away the repeat that an earlier BindRepeating gave, so BindRepeating
    // must insert the code after this call.
    repeating.erase(code);
    return true;
}

bool KeyMap::BindRepeating(std::string_view keyName, Action action) {
    if (!Bind(keyName, std::move(action))) return false;
    repeating.insert(KeyCode(keyName));
    return true;
}

void KeyMap::Unbind(std::string_view keyName) {
    // An unknown name gives code 0, so nothing is erased.
    actions.erase(KeyCode(keyName));
    repeating.erase(KeyCode(keyName));
}

bool KeyMap::IsBound(std::string_view keyName) const {
    const int32_t code = KeyCode(keyName);
    return code != 0 && actions.count(code) > 0;
}

bool KeyMap::Press(int32_t keyCode) const {
    auto it = actions.find(keyCode);
    if (it == actions.end() || !it->second) return false;
    try {
        it->second();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("[KeyMap] key action failed: ") + e.what());
    }
    // True even when the action threw: the key was bound and has been used up.
    return true;
}

bool KeyMap::Press(std::string_view keyName) const {
    const int32_t code = KeyCode(keyName);
    return code != 0 && Press(code);
}

}  // namespace Render
