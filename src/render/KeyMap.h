#pragma once
// Keyboard shortcuts: key names ("Space", "1", "Left", "A", "Escape", "F11", as SDL names them,
// case-insensitive) bound to actions. A failing action is logged and the game carries on.

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string_view>

namespace Render {

class KeyMap {
public:
    using Action = std::function<void()>;

    // --- Bindings ---
    // Replaces an earlier binding of the key; false (and a warning) for a name that is no key.
    bool Bind(std::string_view keyName, Action action);
    // As Bind, and the key repeats while it is held down (the arrows); other keys act once a press.
    bool BindRepeating(std::string_view keyName, Action action);
    void Unbind(std::string_view keyName);
    bool IsBound(std::string_view keyName) const;

    // --- Dispatch ---
    // Runs the action of a key code (SDL_Keycode); false when the key is not bound.
    bool Press(int32_t keyCode) const;
    bool Press(std::string_view keyName) const;
    // Whether a held key's repeats are passed on.
    bool Repeats(int32_t keyCode) const { return repeating.count(keyCode) > 0; }

    // The key code of a name; 0 for a name that is no key.
    static int32_t KeyCode(std::string_view keyName);

private:
    std::map<int32_t, Action> actions;
    std::set<int32_t> repeating;
};

}  // namespace Render
