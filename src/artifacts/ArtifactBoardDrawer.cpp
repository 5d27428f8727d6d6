/*
 * Builds the views of an artifact board from templates and remembers what they were built for. A
 * caller can ask IsDrawnFor whether the present views still match a board: if so, Repaint updates
 * their state, otherwise Clean and then Draw replace them. Draw adds to the view lists without
 * emptying them, so Clean has to come before a second Draw. The reward views, their lines and
 * rewardIndexList are parallel lists, and the half extent measured by Draw is reused whenever the
 * drawing is fitted into its frame.
 */
#include "artifacts/ArtifactBoardDrawer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "artifacts/UILineView.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "stage/DiceTileElementView.h"
#include "stage/RewardTileElementView.h"

namespace App {
namespace {

// Gives null when the parent is missing, the template makes no object, or the object lacks the
// wanted view. In the last case the object is destroyed too, so no stray copy stays under the
// parent. Callers have to check the result.
template <class View>
View* Make(const std::string& key, Engine::GameObject* parent) {
    if (!parent) return nullptr;
    Engine::GameObject* object = parent->scene().templates().Instantiate(key, *parent);
    if (!object) return nullptr;
    View* view = object->GetComponent<View>();
    if (!view) {
        Engine::Log::Error("[ArtifactBoardDrawer] template \"" + key + "\" makes no view of the board");
        object->Destroy();
    }
    return view;
}

// Places the object by its centre, relative to the parent's centre. The layout's y is negated
// here, so callers pass layout points unchanged.
void Place(Engine::GameObject& object, ArtifactBoardPoint p, float width, float height) {
    object.rect.Anchor(0.5f, 0.5f, width, height, static_cast<float>(p.x), static_cast<float>(-p.y));
    object.rect.localScale = {1, 1};
}

}  // namespace

ArtifactBoardLayout::Settings ArtifactBoardDrawer::LayoutSettings() const {
    return {spacing, tileWidth, tileHeight, rewardOffset};
}

// The lists are emptied along with the views because they hold plain pointers to them. Resetting
// drawn makes IsDrawnFor answer false until a Draw completes.
void ArtifactBoardDrawer::Clean() {
    for (auto& lineViews : diceTileViewList)
        for (auto* view : lineViews)
            if (view) view->gameObject().Destroy();
    for (auto* view : rewardTileViewList)
        if (view) view->gameObject().Destroy();
    for (auto* view : uiLineList)
        if (view) view->gameObject().Destroy();
    diceTileViewList.clear();
    rewardTileViewList.clear();
    uiLineList.clear();
    rewardIndexList.clear();
    topRewardPositionList.clear();
    bottomRewardPositionList.clear();
    leftRewardPositionList.clear();
    rightRewardPositionList.clear();
    cornerRewardPositionList.clear();
    if (content) content->rect.localScale = {1, 1};
    drawn = false;
    drawnTiles.clear();
    drawnRewards.clear();
}

// Type and collected state are left out on purpose: Repaint can change those on existing views,
// while a new position, index or connection needs a new drawing.
std::vector<ArtifactBoardDrawer::RewardShape> ArtifactBoardDrawer::ShapeOf(const std::vector<ArtifactReward>& _rewards) {
    std::vector<RewardShape> shapes;
    shapes.reserve(_rewards.size());
    for (const ArtifactReward& r : _rewards) shapes.push_back({r.position, r.index, r.connections});
    return shapes;
}

// Compares against copies taken by Draw, cheapest checks first. Rewards are compared in order, so
// the same rewards in another order count as a different board.
bool ArtifactBoardDrawer::IsDrawnFor(const ArtifactInfo& _info, const std::vector<ArtifactReward>& _rewards) const {
    if (!drawn || _info.axis != drawnAxis || _info.diceTiles != drawnTiles) return false;
    if (_rewards.size() != drawnRewards.size()) return false;
    for (size_t i = 0; i < _rewards.size(); ++i) {
        const ArtifactReward& r = _rewards[i];
        const RewardShape& d = drawnRewards[i];
        if (r.position != d.position || r.index != d.index || r.connections != d.connections) return false;
    }
    // A view destroyed since (by its parent, say) is drawn again.
    for (const auto& views : diceTileViewList)
        for (const auto* view : views)
            if (view && view->gameObject().IsDestroyRequested()) return false;
    for (const auto* view : rewardTileViewList)
        if (view->gameObject().IsDestroyRequested()) return false;
    for (const auto* trail : uiLineList)
        if (trail->gameObject().IsDestroyRequested()) return false;
    return true;
}

// Shared by Draw and Repaint, so a tile looks the same whichever path painted it. A template
// without the joker mark is accepted.
void ArtifactBoardDrawer::PaintTile(DiceTileElementView& _view, const DiceTileInfo& _tile) const {
    _view.UpdateView(_tile, _tile.isDouble);
    if (auto* mark = _view.gameObject().Find(JOKER_MARK)) mark->SetActive(_tile.isJocker);
}

void ArtifactBoardDrawer::Repaint(const std::vector<std::vector<DiceTileInfo>>& _tiles,
                                  const std::vector<ArtifactReward>& _rewards) {
    for (size_t x = 0; x < diceTileViewList.size() && x < _tiles.size(); ++x)
        for (size_t y = 0; y < diceTileViewList[x].size() && y < _tiles[x].size(); ++y)
            if (auto* view = diceTileViewList[x][y]) PaintTile(*view, _tiles[x][y]);
    for (size_t i = 0; i < rewardTileViewList.size(); ++i) {
        // Views and rewards can differ in number, since Draw skips rewards it cannot place. With
        // rewards 0, 1 and 2 and no place for 1, the list holds 0 and 2, so the second view shows
        // reward 2.
        const size_t which = rewardIndexList[i];
        if (which >= _rewards.size()) continue;
        rewardTileViewList[i]->UpdateView(_rewards[which].type);
        rewardTileViewList[i]->UpdateView(_rewards[which].isCollected);
    }
    FitIntoFrame();
}

void ArtifactBoardDrawer::FitIntoFrame() {
    if (!content || !content->parent()) return;
    const Engine::Vec2 frame = content->parent()->rect.sizeDelta;
    // The smallest ratio wins, capped at 1 so a small board is not enlarged. With half extents 150
    // and 100 in a frame of 240 by 180, the ratios are 0.8 and 0.9, and the scale is 0.8. Draw
    // starts both extents at 1, so neither divisor is zero.
    const float k = std::min({1.0f, frame.x / (2 * halfWidth), frame.y / (2 * halfHeight)});
    content->rect.localScale = {k, k};
}

void ArtifactBoardDrawer::Draw(const ArtifactInfo& _info, const std::vector<std::vector<DiceTileInfo>>& _tiles,
                               const std::vector<ArtifactReward>& _rewards) {
    const ArtifactBoardLayout places = ArtifactBoardLayout::Compute(_info, LayoutSettings());
    // Returns before anything is changed, so the record of the last drawing stays as it was.
    if (places.tilePositions.empty()) return;
    topRewardPositionList = places.topRewardPositionList;
    bottomRewardPositionList = places.bottomRewardPositionList;
    leftRewardPositionList = places.leftRewardPositionList;
    rightRewardPositionList = places.rightRewardPositionList;
    cornerRewardPositionList = places.cornerRewardPositionList;

    // The drawing's extent, to fit it into the frame afterwards.
    halfWidth = 1;
    halfHeight = 1;
    // Measures from the centre to the farthest edge on either side: a tile 54 wide centred at x =
    // -124 needs 124 + 27 = 151.
    const auto extend = [&](ArtifactBoardPoint p, float w, float h) {
        halfWidth = std::max(halfWidth, std::abs(static_cast<float>(p.x)) + w / 2);
        halfHeight = std::max(halfHeight, std::abs(static_cast<float>(p.y)) + h / 2);
    };

    for (size_t x = 0; x < places.tilePositions.size(); ++x) {
        auto& views = diceTileViewList.emplace_back();
        for (size_t y = 0; y < places.tilePositions[x].size(); ++y) {
            auto* view = Make<DiceTileElementView>(diceTileTemplate, layout);
            // A failed view is stored as null as well, so that [x][y] keeps pointing at the tile
            // with those coordinates.
            views.push_back(view);
            if (!view) continue;
            view->gameObject().SetName("Tile" + std::to_string(x) + "_" + std::to_string(y));
            Place(view->gameObject(), places.tilePositions[x][y], tileWidth, tileHeight);
            extend(places.tilePositions[x][y], tileWidth, tileHeight);
            // A tile without state keeps its place and size but is not painted.
            if (x >= _tiles.size() || y >= _tiles[x].size()) continue;
            PaintTile(*view, _tiles[x][y]);
        }
    }
    for (size_t i = 0; i < _rewards.size(); ++i) {
        const ArtifactReward& item = _rewards[i];
        const auto place = places.PlaceOf(item);
        if (!place) continue;
        auto* view = Make<RewardTileElementView>(rewardTileTemplate, reward);
        auto* trail = Make<UILineView>(lineTemplate, line);
        // A reward is shown with its line or not at all; dropping both keeps the three reward
        // lists the same length.
        if (!view || !trail) {
            if (view) view->gameObject().Destroy();
            if (trail) trail->gameObject().Destroy();
            continue;
        }
        view->gameObject().SetName("Reward" + std::to_string(i));
        trail->gameObject().SetName("Line" + std::to_string(i));
        Place(view->gameObject(), *place, rewardSize, rewardSize);
        extend(*place, rewardSize, rewardSize);
        view->UpdateView(item.type);
        view->UpdateView(item.isCollected);
        std::vector<Engine::Vec2> points;
        for (const ArtifactPosition& connection : item.connections)
            if (auto tile = places.TileOf(connection))
                points.push_back({static_cast<float>(tile->x), static_cast<float>(tile->y)});
        // The reward's own place comes last, after its tiles, so the line ends at the reward.
        points.push_back({static_cast<float>(place->x), static_cast<float>(place->y)});
        trail->SetPoints(points);
        rewardTileViewList.push_back(view);
        uiLineList.push_back(trail);
        rewardIndexList.push_back(i);
    }

    FitIntoFrame();
    // Set only after all views exist, together with copies of the axis, tiles and reward shapes,
    // so later checks do not depend on the caller's objects.
    drawn = true;
    drawnAxis = _info.axis;
    drawnTiles = _info.diceTiles;
    drawnRewards = ShapeOf(_rewards);
}

}  // namespace App
