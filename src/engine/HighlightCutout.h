#pragma once
// A dark cover with one rectangular hole, fitted to a target object: four shade pieces around the
// hole take the pointer, so nothing outside the hole can be touched, and the hole object (which may
// carry a button) sits exactly over the target. The cover fills its parent, which fills the screen (a
// page laid out for a large interface scale may be taller than the window). Re-fitted every frame, so a
// target that moves keeps its hole.

#include "engine/Component.h"
#include "engine/Geometry.h"

namespace Engine {

class GameObject;

class HighlightCutout : public Component {
public:
    // The reference layout every screen is laid out in at the normal interface scale.
    static constexpr float kReferenceWidth = 720;
    static constexpr float kReferenceHeight = 1280;

    GameObject* top = nullptr;
    GameObject* bottom = nullptr;
    GameObject* left = nullptr;
    GameObject* right = nullptr;
    GameObject* hole = nullptr;
    // Room left around the target, in reference pixels.
    float padding = 8;

    // --- Fitting ---
    // Null: the hole closes (the cover is whole).
    void Fit(const GameObject* target);
    const GameObject* Target() const { return target; }
    // The hole, in reference pixels of the screen.
    Rect Hole() const { return holeRect; }
    // What the cover covers, in reference pixels of the screen.
    Rect Area() const { return area; }

    // An object's rectangle on the screen as its layout places it, with the scales of it and its
    // parents (motions left out).
    static Rect LayoutRectOf(const GameObject& object);

protected:
    void Update() override;
    // A view that follows the game's state: quiet frames leave it nothing to do.
    bool UpdateNeedsEveryFrame() const override { return false; }

private:
    void Layout();

    const GameObject* target = nullptr;
    Rect holeRect;
    Rect area{0, 0, kReferenceWidth, kReferenceHeight};
};

}  // namespace Engine
