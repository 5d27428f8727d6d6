#include "app/TutorialHintPlacement.h"

#include <algorithm>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/HighlightCutout.h"

namespace App {
namespace {
// The narrowest the hint box lays itself out for; a narrower screen scales it.
constexpr float NARROWEST = 320;
}  // namespace

void TutorialHintPlacement::Update() {
    if (!cutout || !box) return;
    const Engine::Rect hole = cutout->Hole();
    // A screen laid out narrower than the box (a large interface scale) takes it narrower, and scaled
    // down below the narrowest.
    const Engine::Rect area = cutout->Area();
    if (builtWidth <= 0) builtWidth = box->rect.sizeDelta.x, builtHeight = box->rect.sizeDelta.y;
    const float across = area.width - 2 * screenMargin;
    LayOutBox(across >= builtWidth ? builtWidth : std::clamp(across, std::min(NARROWEST, builtWidth), builtWidth));
    const float fit = std::min(1.0f, across / std::max(box->rect.sizeDelta.x, 1.0f));
    box->rect.localScale = {fit, fit};
    const float height = box->rect.sizeDelta.y * fit;
    const float width = box->rect.sizeDelta.x * fit;
    const float screenHeight = area.height;
    const float above = hole.y - gap - height;
    const float below = hole.y + hole.height + gap;
    const bool aboveFits = above >= screenMargin;
    const bool belowFits = below + height <= screenHeight - screenMargin;
    bool upper = animator && animator->GetBool("isUpper");
    if (upper && !aboveFits && belowFits) upper = false;
    if (!upper && !belowFits && aboveFits) upper = true;
    const float y = std::clamp(upper ? above : below, screenMargin, screenHeight - screenMargin - height);
    box->rect.SetRect((area.width - width) / 2, y, box->rect.sizeDelta.x, box->rect.sizeDelta.y);
    placed = true;
    if (animator) placedVersion = animator->Version();
}

void TutorialHintPlacement::LayOutBox(float width) {
    if (width == laidOutWidth) return;
    laidOutWidth = width;
    auto* text = box->Find("Text");
    auto* tap = box->Find("TapHint");
    auto* skip = box->Find("SkipButton");
    if (width >= builtWidth || !text || !tap || !skip) {
        // As built: the text over the box, the tap hint and the skip button side by side below it.
        box->rect.sizeDelta = {builtWidth, builtHeight};
        if (text) text->rect.SetRect(30, 22, builtWidth - 60, 140);
        if (tap) tap->rect.SetRect(30, 176, 400, 52);
        if (skip) skip->rect.SetRect(builtWidth - 190, 170, 160, 60);
        return;
    }
    const float textHeight = std::clamp(140 * (builtWidth - 60) / (width - 60) * 0.8f, 140.0f, 400.0f);
    text->rect.SetRect(30, 22, width - 60, textHeight);
    tap->rect.SetRect(30, 22 + textHeight + 10, width - 60, 52);
    skip->rect.SetRect(width - 190, 22 + textHeight + 70, 160, 60);
    box->rect.sizeDelta = {width, 22 + textHeight + 70 + 60 + 20};
}

// False from a change in the animator's version until the next Update has moved the box.
bool TutorialHintPlacement::IsPlaced() const { return placed && (!animator || placedVersion == animator->Version()); }

}  // namespace App
