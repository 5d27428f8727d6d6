#pragma once
// The splash page: the label tells which start-up stage is under way (or why start-up stopped), the start
// prompt replaces it once every readiness flag is up, and a tap then opens the stage-select page. A notice
// tells the player when the fetched configuration could not be loaded; the connection hint of the first
// stage shows only once the clock has failed to answer.

#include <string>

#include "engine/Component.h"

namespace Engine {
class Button;
class GameObject;
class Label;
}  // namespace Engine

namespace App {

class GlobalModelPresenter;

class SplashButtonPresenter : public Engine::Component {
public:
    static constexpr const char* TEXT_CHECK_CONNECTION = "Check your internet connection...";
    // Shown for the first stage until the clock has failed to answer once: a start that is simply
    // under way does not ask the player to check anything.
    static constexpr const char* TEXT_STARTING = "Starting...";
    static constexpr const char* TEXT_AFTER_GAME_READY = "Load purchase module...";
    static constexpr const char* TEXT_AFTER_PURCHASE_READY = "Sync to remote config...";
    static constexpr const char* TEXT_AFTER_REMOTE_CONFIG_READY = "Login game service...";
    static constexpr const char* TEXT_AFTER_GAME_SERVICE_READY = "Download your saved data...";
    static constexpr const char* TEXT_AFTER_SAVE_DATA_READY = "Finish Loading...";
    static constexpr const char* TEXT_NEED_UPDATE = "NEED_UPDATE";
    static constexpr const char* TEXT_SAVES_UNREADABLE =
        "Your saved data could not be read. It was left as it is; please restart the game.";
    static constexpr const char* TEXT_START_UP_STOPPED = "The game could not start. Please restart it.";

    // --- Wiring ---
    Engine::Button* button = nullptr;
    Engine::Label* label = nullptr;
    Engine::GameObject* touchToStartObject = nullptr;
    Engine::GameObject* loadingTextObject = nullptr;
    // The configuration notice, shown while there is one; both may be null.
    Engine::Label* noticeLabel = nullptr;
    Engine::GameObject* noticeObject = nullptr;
    // The start-up driver, whose stop reason replaces the stage text; may be null.
    const GlobalModelPresenter* startUp = nullptr;

    // --- Display ---
    // The text the label shows now, and the configuration notice (empty while there is none).
    const std::string& StageText() const { return stageText; }
    const std::string& NoticeText() const { return noticeText; }

protected:
    void OnEnable() override;
    void Update() override;
    // A view that follows the game's state: quiet frames leave it nothing to do.
    bool UpdateNeedsEveryFrame() const override { return false; }

private:
    void ShowStage(const std::string& text);
    void ShowNotice(const std::string& text);
    // The label's text for the stage text.
    std::string DisplayText() const;
    void OnClick();

    std::string stageText;
    std::string noticeText;
};

}  // namespace App
