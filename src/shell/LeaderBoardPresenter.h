#pragma once
// The leaderboard button and the leaderboard screen it opens: on the desktop the world leaderboards are
// the local best scores, one row per world with its name and the most stages it has cleared.

#include <string>
#include <vector>

#include "engine/Component.h"

namespace Engine {
class Animator;
class Button;
class Label;
}  // namespace Engine

namespace App {

class LeaderBoardPresenter : public Engine::Component {
public:
    static constexpr const char* SCORE_TEXT_KEY = "LEADERBOARD_TEXT_SCORE";
    static constexpr const char* NO_SCORE_TEXT_KEY = "LEADERBOARD_TEXT_NO_SCORE";

    // One row of the screen: the board of world `world`.
    struct Row {
        Engine::Label* nameText = nullptr;
        Engine::Label* scoreText = nullptr;
    };

    Engine::Button* openButton = nullptr;
    Engine::Button* closeButton = nullptr;
    Engine::Button* dismissButton = nullptr;  // the shade around the card
    Engine::Animator* animator = nullptr;     // "isOpened" while the screen is shown
    std::vector<Row> rows;

    // --- Screen ---
    // Fills the rows from the best scores as they are now and shows the screen.
    void Open();
    void Close();
    bool IsOpened() const { return opened; }

protected:
    void OnEnable() override;

private:
    void Refresh();

    bool opened = false;
};

}  // namespace App
