/*
 * Builds the legend from the board at the moment it is opened. A click on a source's button hands
 * that source to Open, which collects the distinct rewards of its tiles, cuts the list to the rows
 * the scene has and fills or hides each row. The resulting list is kept after closing, until the
 * next opening replaces it.
 */
#include "shell/RewardLegendPopupPresenter.h"

#include <algorithm>

#include "config/StringTableModel.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "shell/common/IconDatabase.h"
#include "stage/RewardTileElementView.h"

namespace App {

std::vector<RewardType> RewardLegendPopupPresenter::ShownRewards(const Engine::GameObject& board) {
    std::vector<RewardType> shown;
    for (const auto* tile : board.GetComponentsInChildren<RewardTileElementView>(false)) {
        const RewardType type = tile->ShownType();
        // Tiles showing COIN_2, NONE, another reward and COIN_2 again give two entries, COIN_2
        // first.
        if (type == RewardType::NONE || std::find(shown.begin(), shown.end(), type) != shown.end()) continue;
        shown.push_back(type);
    }
    return shown;
}

std::string RewardLegendPopupPresenter::EntryKey(RewardType type) { return ENTRY_KEY_PREFIX + ToString(type); }

void RewardLegendPopupPresenter::Open(const Source& source) {
    listed.clear();
    if (source.board) listed = ShownRewards(*source.board);
    // Keeps the list in step with what is displayed: with 7 kinds and 5 rows, the first 5 stay.
    if (listed.size() > rows.size()) listed.resize(rows.size());
    // The tip's key is asked for at each opening, so it may change between openings; a source
    // without one clears the text left by another board.
    if (aboutText) aboutText->SetText(source.aboutKey ? StringTableModel::GetString(source.aboutKey()) : std::string());
    const auto* icons = IconDatabase::Instance();
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const bool used = i < listed.size();
        if (row.root) row.root->SetActive(used);
        if (!used) continue;
        if (row.icon) {
            // A reward without an icon gets an empty sprite key, which also removes the icon the
            // row had before.
            const auto sprite = icons ? icons->GetRewardIconSprite(listed[i]) : std::nullopt;
            row.icon->sprite = sprite ? sprite->key : std::string();
        }
        if (row.text) row.text->SetText(StringTableModel::GetString(EntryKey(listed[i])));
        const int32_t number = RewardTileElementView::BadgeNumber(listed[i]);
        if (row.badge) row.badge->SetActive(number > 0);
        if (row.badgeText) row.badgeText->SetText(std::to_string(number));
    }
    if (emptyText) emptyText->gameObject().SetActive(listed.empty());
    opened = true;
    if (animator) animator->SetBool("isOpened", true);
}

void RewardLegendPopupPresenter::Close() {
    opened = false;
    if (animator) animator->SetBool("isOpened", false);
}

void RewardLegendPopupPresenter::OnEnable() {
    if (!animator) animator = gameObject().GetComponent<Engine::Animator>();
    // Each subscription keeps its own copy of the source, so the list must be filled before the
    // component is enabled; later edits to it do not reach buttons already connected.
    for (const Source& source : sources)
        if (source.button)
            source.button->OnClickAsObservable().Subscribe([this, source](const Rx::Unit&) { Open(source); }).AddTo(this);
    for (Engine::Button* button : {closeButton, dismissButton})
        if (button) button->OnClickAsObservable().Subscribe([this](const Rx::Unit&) { Close(); }).AddTo(this);
}

}  // namespace App
