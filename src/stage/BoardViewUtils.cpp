/*
 * Static helpers that put board data onto tile and reward views, pass tile clicks to a callback
 * and give refusal feedback. Display goes index by index: ShowGrid draws the tiles, then hands the
 * rewards to ShowRewards. No state is kept between calls. Null view slots are skipped, not
 * removed, so an index keeps meaning the same tile in the views and in the board.
 */
#include "stage/BoardViewUtils.h"

#include <algorithm>
#include <stdexcept>

#include "core/GlobalEventStream.h"
#include "core/GlobalModel.h"
#include "core/InGameState.h"
#include "engine/Component.h"
#include "services/VibeUtils.h"
#include "stage/DiceTileElementView.h"
#include "stage/model/GridBoardModel.h"
#include "stage/RewardTileElementView.h"
#include "stage/ShakeView.h"

namespace App {

InGameState& BoardViewUtils::RequireStage(const char* _presenter) {
    auto* state = GlobalModel::InGameState();
    if (!state) throw std::logic_error(std::string("[") + _presenter + "] no InGameState in the scene");
    return *state;
}

void BoardViewUtils::ShowGrid(const std::vector<DiceTileElementView*>& _tileViews,
                              const std::vector<RewardTileElementView*>& _rewardViews, const GridBoardModel& _board) {
    // Stops at the shorter list: nine tiles on eleven views leave views 9 and 10 showing whatever
    // they showed before.
    const size_t count = std::min(_tileViews.size(), _board.tileMatrix.size());
    for (size_t i = 0; i < count; ++i) {
        if (!_tileViews[i]) continue;
        _tileViews[i]->UpdateView(_board.tileMatrix[i], _board.GetDiceDoubleInfo(static_cast<int32_t>(i)));
    }
    ShowRewards(_rewardViews, _board.rewardList);
}

void BoardViewUtils::ShowRewards(const std::vector<RewardTileElementView*>& _views,
                                 const std::vector<RewardTileInfo>& _rewards) {
    const size_t count = std::min(_views.size(), _rewards.size());
    for (size_t j = 0; j < count; ++j) {
        if (!_views[j]) continue;
        _views[j]->UpdateView(_rewards[j].type);
        _views[j]->UpdateView(_rewards[j].isCollected);
    }
}

void BoardViewUtils::FollowClicks(Engine::Component& _owner, const std::vector<DiceTileElementView*>& _views,
                                  const std::function<void(int32_t)>& _onClick) {
    for (size_t i = 0; i < _views.size(); ++i) {
        if (!_views[i]) continue;
        // The index counts null slots too, so it matches the board's tile index. A view without a
        // button throws here, which ends the loop before the later views are followed.
        _views[i]->OnClickAsObservable(static_cast<int32_t>(i)).Subscribe(_onClick).AddTo(&_owner);
    }
}

void BoardViewUtils::ShakeTile(const std::vector<DiceTileElementView*>& _views, int32_t _index) {
    // An index outside the list is ignored, as is a null slot.
    if (_index < 0 || static_cast<size_t>(_index) >= _views.size() || !_views[_index]) return;
    ShakeView::Shake(_views[_index]->gameObject());
}

void BoardViewUtils::Refuse(const std::string& _toastKey) {
    Mirel_Utils::GlobalEventStream::DispatchEvent("OnToastEvent", _toastKey);
    Mirel_Utils::VibeUtils::Vibrate();
}

}  // namespace App
