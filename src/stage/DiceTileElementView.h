#pragma once
// One dice tile of any board: the face (or pair, number with a die symbol, coin) it asks for, its
// open/used-up and collected looks, the use-up motion and its click.

#include <cstdint>
#include <optional>
#include <type_traits>

#include "engine/Component.h"
#include "rx/Observable.h"
#include "rx/Unit.h"
#include "stage/model/DiceTileInfo.h"

namespace Engine {
class Animator;
class Button;
class GameObject;
class Image;
class Label;
}  // namespace Engine

namespace App {

class DiceTileElementView : public Engine::Component {
public:
    static constexpr const char* DAMPING_TRIGGER = "Damping";
    static constexpr const char* DOUBLE_SYMBOL = "<sprite=6>";
    static constexpr const char* DIE_SYMBOL = "<sprite index=0>";

    Engine::Label* textMesh = nullptr;
    Engine::Image* icon = nullptr;
    Engine::GameObject* normalView = nullptr;
    Engine::GameObject* consumeView = nullptr;
    Engine::GameObject* normalBase = nullptr;
    Engine::GameObject* normalCollect = nullptr;
    Engine::Button* button = nullptr;
    Engine::Animator* animator = nullptr;

    // --- Display ---
    // _isDouble is the board's pattern entry; the tile's own flag also makes it a double tile.
    void UpdateView(const DiceTileInfo& _info, bool _isDouble);

    // --- Input ---
    // Each click delivers _index. Throws std::logic_error when the button is not wired.
    Rx::Observable<int32_t> OnClickAsObservable(int32_t _index) const;
    // Each click delivers _coord (a board position of the artifact board).
    template <class Coord>
    requires(!std::is_arithmetic_v<Coord>) Rx::Observable<Coord> OnClickAsObservable(Coord _coord)
    const {
        return Clicks().Select([_coord](const Rx::Unit&) { return _coord; });
    }

private:
    Rx::Observable<Rx::Unit> Clicks() const;

    // What the tile was last made to show.
    struct ShownLook {
        DiceTileType type;
        int32_t value;
        bool isDouble;
        bool isConsumed;
        bool isCollected;
        friend bool operator==(const ShownLook&, const ShownLook&) = default;
    };
    std::optional<ShownLook> shown;
};

}  // namespace App
