/*
 * Turns anchors, pivot, offset and size into a rectangle in the same coordinates as the parent's.
 * The three setters only fill in those fields, so the result follows the parent each time
 * ComputeRect is called; localScale plays no part in it.
 */
#include "engine/RectTransform.h"

namespace Engine {

Rect RectTransform::ComputeRect(const Rect& parent) const {
    const float minX = parent.x + anchorMin.x * parent.width;
    const float minY = parent.y + anchorMin.y * parent.height;
    const float maxX = parent.x + anchorMax.x * parent.width;
    const float maxY = parent.y + anchorMax.y * parent.height;
    const float w = (maxX - minX) + sizeDelta.x;
    const float h = (maxY - minY) + sizeDelta.y;
    // The pivot point is placed first, then the corner is stepped back by the pivot's share of the
    // size. With a parent at 0 that is 200 wide, anchors and pivot at 0.5, no offset and a size of
    // 100, the pivot lands at 100 and the left edge at 50.
    const float pivotX = minX + (maxX - minX) * pivot.x + anchoredPosition.x;
    const float pivotY = minY + (maxY - minY) * pivot.y + anchoredPosition.y;
    return Rect{pivotX - w * pivot.x, pivotY - h * pivot.y, w, h};
}

void RectTransform::SetRect(float x, float y, float width, float height) {
    anchorMin = anchorMax = {0, 0};
    pivot = {0, 0};
    anchoredPosition = {x, y};
    sizeDelta = {width, height};
}

void RectTransform::Stretch(float left, float top, float right, float bottom) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0, 0};
    anchoredPosition = {left, top};
    // Negative because the size is added to the full span: in a parent 200 wide, insets of 10 and
    // 20 give -30, so a width of 170.
    sizeDelta = {-(left + right), -(top + bottom)};
}

void RectTransform::Anchor(float ax, float ay, float width, float height, float offsetX, float offsetY) {
    anchorMin = anchorMax = {ax, ay};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {offsetX, offsetY};
    sizeDelta = {width, height};
}

}  // namespace Engine
