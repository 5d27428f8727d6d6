#pragma once
// Keyboard shortcuts: key names ("Space", "1", "Left", "A", "Escape", "F11", as SDL names them,
// case-insensitive) bound to actions. A failing action is logged and the game carries on.

#include <cstdint>
#include <functional>
#include <map>
#include <string_view>

namespace Render {

class KeyMap {
public:
    using Action = std::function<void()>;

    // --- Bindings ---
    // Replaces an earlier binding of the key; false (and a warning) for a name that is no key.
    bool Bind(std::string_view keyName, Action action);
    void Unbind(std::string_view keyName);
    bool IsBound(std::string_view keyName) const;

    // --- Dispatch ---
    // Runs the action of a key code (SDL_Keycode); false when the key is not bound.
    bool Press(int32_t keyCode) const;
    bool Press(std::string_view keyName) const;

    // The key code of a name; 0 for a name that is no key.
    static int32_t KeyCode(std::string_view keyName);

private:
    std::map<int32_t, Action> actions;
};

}  // namespace Render
