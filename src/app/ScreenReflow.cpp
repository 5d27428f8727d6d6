/*
 * Lays a screen out for a narrower width in a way that can be undone. Apply restores the built
 * state, then runs the arrangement, which changes views through Edit and Show; both save an
 * object's built state before its first change, and a view changed without them would keep that
 * change in later layouts. Apply then sizes the root, and Update moves a pinned root with the
 * window's view.
 */
#include "app/ScreenReflow.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/VisibleArea.h"

namespace App {

void ScreenReflow::Restore() {
    for (auto& [object, rect] : builtRects) object->rect = rect;
    for (auto& [object, active] : builtActivity) object->SetActive(active);
    builtRects.clear();
    builtActivity.clear();
}

void ScreenReflow::Apply(float width, float frameHeight) {
    Restore();
    pinnedNow = false;
    WakeUpdates();
    appliedWidth = FULL_WIDTH;
    frame = frameHeight;
    // Half a pixel of tolerance: 719.6 counts as the full width, so the screen stays as Restore
    // left it and Width() gives 720.
    if (width >= FULL_WIDTH - 0.5f) return;
    appliedWidth = width;
    if (!arrange) return;
    // Set before the arrangement runs, because PinToView may turn it on from inside; set
    // afterwards, it would wipe that out.
    pinnedNow = pinned;
    const float height = std::max(arrange(*this, width, frameHeight), frameHeight);
    // A screen whose arrangement placed or scaled the root itself keeps that.
    const bool placedItself = std::any_of(builtRects.begin(), builtRects.end(),
                                          [&](const auto& entry) { return entry.first == &gameObject(); });
    // Must follow the placedItself check, since this Edit itself adds the root to builtRects.
    auto& root = Edit(gameObject());
    if (!placedItself) root.SetRect(0, 0, width, height);
    pinnedTop = root.anchoredPosition.y;
    if (pinnedNow) Update();
}

// Adds the view's offset to the stored pinnedTop, not to the current y, so repeated calls don't
// add up: pinnedTop 0 and a view at 300 give 300 each time.
void ScreenReflow::Update() {
    if (!pinnedNow || appliedWidth >= FULL_WIDTH) {
        SleepUpdates();  // until the next layout
        return;
    }
    auto& root = gameObject().rect;
    root.anchoredPosition.y = pinnedTop + Engine::VisibleArea::Of(scene()).y;
}

Engine::RectTransform& ScreenReflow::Edit(Engine::GameObject& object) {
    const bool kept = std::any_of(builtRects.begin(), builtRects.end(),
                                  [&](const auto& entry) { return entry.first == &object; });
    if (!kept) builtRects.emplace_back(&object, object.rect);
    return object.rect;
}

void ScreenReflow::Place(Engine::GameObject& object, float x, float y, float scale) {
    auto& rect = Edit(object);
    const Engine::Vec2 size = rect.sizeDelta;
    rect.SetRect(x, y, size.x, size.y);
    rect.localScale = {scale, scale};
}

void ScreenReflow::Put(Engine::GameObject& object, const Engine::ReflowLayout::Placed& placed) {
    Place(object, placed.rect.x, placed.rect.y, placed.scale);
}

void ScreenReflow::Shift(Engine::GameObject& object, float dx, float dy) {
    auto& rect = Edit(object);
    rect.anchoredPosition = {rect.anchoredPosition.x + dx, rect.anchoredPosition.y + dy};
}

// The returned y includes a gap after the last part: two parts 80 tall from y 100 with gap 12
// stand at 100 and 192, and 284 is returned.
float ScreenReflow::StackAcross(const std::vector<std::string>& paths, float x, float y, float across, float gap) {
    for (const std::string& path : paths) {
        auto& part = Part(path);
        Place(part, x, y);
        Resize(part, across, part.rect.sizeDelta.y);
        y += part.rect.sizeDelta.y + gap;
    }
    return y;
}

void ScreenReflow::Resize(Engine::GameObject& object, float width, float height) {
    auto& rect = Edit(object);
    // Keeps the top-left corner whatever the pivot: SetRect's pivot is the corner.
    const Engine::Rect parentless = rect.ComputeRect({0, 0, 0, 0});
    const Engine::Vec2 scale = rect.localScale;
    rect.SetRect(parentless.x, parentless.y, width, height);
    rect.localScale = scale;
}

void ScreenReflow::Show(Engine::GameObject& object, bool shown) {
    const bool kept = std::any_of(builtActivity.begin(), builtActivity.end(),
                                  [&](const auto& entry) { return entry.first == &object; });
    if (!kept) builtActivity.emplace_back(&object, object.activeSelf());
    object.SetActive(shown);
}

Engine::GameObject& ScreenReflow::Part(const std::string& path) const {
    auto* part = gameObject().Find(path);
    if (!part) throw std::logic_error("[ScreenReflow] " + gameObject().name() + " has no " + path);
    return *part;
}

float ScreenReflow::TextHeight(const Engine::Label& label, float width) {
    return TextHeight(label.PlainText(), label.fontSize, width, label.wrap);
}

// "Hello" at font size 20 is 5 * 0.56 * 20 = 56 across; in a width of 50 that makes 2 lines, so 2
// * 20 * 1.25 = 50 high. An empty text or line still counts as one line.
float ScreenReflow::TextHeight(const std::string& text, float fontSize, float width, bool wrap) {
    const float room = std::max(width, 1.0f);
    float lines = 0, across = 0;
    const auto endLine = [&] {
        lines += wrap ? std::max(1.0f, std::ceil(across / room)) : 1;
        across = 0;
    };
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The first byte of a UTF-8 letter tells its length; letters of three or four bytes count
        // as wide.
        const size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        if (c == '\n') endLine();
        else across += (length >= 3 ? 1.0f : 0.56f) * fontSize;
        i += length;
    }
    endLine();
    return lines * fontSize * 1.25f;
}

float ScreenReflow::FitCard(ScreenReflow& reflow, float width, float frameHeight) {
    auto* card = reflow.gameObject().Find("Card");
    if (!card) return frameHeight;
    // As the popup's own arrangement left it (a narrower card), else as built.
    const Engine::Vec2 size = card->rect.sizeDelta;
    constexpr float margin = 8;
    const float k = Engine::ReflowLayout::Fit(size.x, width - 2 * margin);
    // What stands out above the card (a result card's banner) must stay on the screen too.
    float overhang = 0;
    for (const auto& child : card->children())
        if (child->activeSelf()) overhang = std::max(overhang, -child->rect.ComputeRect({0, 0, size.x, size.y}).y);
    const float top = margin + overhang * k;
    const float height = std::max(frameHeight, top + size.y * k + margin);
    reflow.Place(*card, (width - size.x * k) / 2, std::max(top, (height - size.y * k) / 2), k);
    // Pinned only when the root is no taller than the frame: a taller one moving with the
    // scrolling would never bring its lower part into view.
    if (height <= frameHeight) reflow.PinToView();
    // The shade also covers a page kept at the full size (it only zooms) under the popup.
    if (auto* shade = reflow.gameObject().Find("Shade"))
        reflow.Edit(*shade).SetRect(0, 0, std::max(width, FULL_WIDTH), std::max(height, FULL_HEIGHT));
    return height;
}

float ScreenReflow::FitFrame(ScreenReflow&, float, float frameHeight) { return frameHeight; }

// At width 360 the scale is 0.5 and the screen 640 high. Editing the root here makes Apply keep
// this rectangle and scale instead of setting its own.
float ScreenReflow::FitWhole(ScreenReflow& reflow, float width, float frameHeight) {
    const float k = width / FULL_WIDTH;
    auto& root = reflow.Edit(reflow.gameObject());
    root.SetRect(0, 0, FULL_WIDTH, FULL_HEIGHT);
    root.localScale = {k, k};
    return std::max(frameHeight, FULL_HEIGHT * k);
}

}  // namespace App
