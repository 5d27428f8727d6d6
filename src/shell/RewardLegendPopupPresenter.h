#pragma once
// The legend of a board's reward icons. Each board's "?" opens it over the page: the board's own tip on
// top, then one row per kind of reward the board's tiles show now (its icon and what it gives, from
// "REWARD_LEGEND_TEXT_<REWARD>"), in the order the tiles first show them. The close button, a tap beside
// the card or Escape closes it.

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "stage/model/RewardType.h"

namespace Engine {
class Animator;
class Button;
class GameObject;
class Image;
class Label;
}  // namespace Engine

namespace App {

class RewardLegendPopupPresenter : public Engine::Component {
public:
    static constexpr const char* TITLE_KEY = "REWARD_LEGEND_TEXT_TITLE";
    static constexpr const char* EMPTY_KEY = "REWARD_LEGEND_TEXT_EMPTY";
    static constexpr const char* ENTRY_KEY_PREFIX = "REWARD_LEGEND_TEXT_";

    // A board with its "?": the board's object (its reward tiles are looked up below it when the legend
    // opens, so boards placed later are covered) and the string-table key of its tip.
    struct Source {
        Engine::Button* button = nullptr;
        Engine::GameObject* board = nullptr;
        std::function<std::string()> aboutKey;
    };
    struct Row {
        Engine::GameObject* root = nullptr;
        Engine::Image* icon = nullptr;
        Engine::Label* text = nullptr;
        // Optional: the icon's number badge, as the tiles show it.
        Engine::GameObject* badge = nullptr;
        Engine::Label* badgeText = nullptr;
    };

    std::vector<Source> sources;
    std::vector<Row> rows;
    Engine::Label* aboutText = nullptr;
    Engine::Label* emptyText = nullptr;
    Engine::Button* closeButton = nullptr;
    Engine::Button* dismissButton = nullptr;  // the shade around the card
    Engine::Animator* animator = nullptr;     // "isOpened" while the legend is shown

    // --- Content ---
    // The kinds of reward the active reward tiles under the board show, each once, in tile order.
    static std::vector<RewardType> ShownRewards(const Engine::GameObject& board);
    // "REWARD_LEGEND_TEXT_COIN_2" for COIN_2.
    static std::string EntryKey(RewardType type);

    // --- Legend ---
    // Fills the rows from what the board shows now and opens; rewards beyond the rows are left out.
    void Open(const Source& source);
    void Close();
    bool IsOpened() const { return opened; }
    // The rewards the open legend lists.
    const std::vector<RewardType>& Listed() const { return listed; }

protected:
    void OnEnable() override;

private:
    bool opened = false;
    std::vector<RewardType> listed;
};

}  // namespace App
