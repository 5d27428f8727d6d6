#pragma once
// Places the stage's world skill board on the board page each time the page opens: the template at the
// world's position in its pool, fitted to the anchor, with its localised title and the toast its trigger
// raises. The board's own presenter then resets it, so every opening starts a fresh board. The same
// template as at the last opening keeps its views: its board is put back as the template built it.

#include <optional>
#include <string>

#include "engine/Component.h"

namespace Engine {
class Button;
class GameObject;
class Label;
}  // namespace Engine

namespace App {

class WorldBoardModel;

class WorldBoardLoadPresenter : public Engine::Component {
public:
    static constexpr const char* EVENT_NAME = "OnToastEvent";

    Engine::GameObject* anchor = nullptr;
    Engine::Button* trigger = nullptr;
    Engine::Label* textTitle = nullptr;  // may be absent
    Engine::GameObject* board = nullptr;  // the board placed, absent at first
    std::string titleTextKey;  // "WORLD_BOARD_TEXT_{0}_TITLE"
    std::string toastTextKey;  // "WORLD_BOARD_TEXT_{0}_DESCRIPTION"

    // The name with every blank turned into "_", in upper case ("Penguin Friends" -> "PENGUIN_FRIENDS").
    static std::string GetUpperName(const std::string& _name);

    // What the trigger raises; empty while no board is placed.
    const std::string& ToastText() const { return toastText; }

protected:
    void OnEnable() override;
    // The board placed sleeps with the page and wakes with it after this presenter has placed it again.
    void OnDisable() override;

private:
    // Without a board for the world (an empty or shrunk pool, an unknown template) the place stays empty,
    // with a warning, and the page plays on.
    void PlaceBoard();
    // The template of the stage's world at its position; absent without a stage, a world position or a template.
    std::optional<std::string> BoardKey() const;
    // Fits the placed board into the anchor, shows its texts and wakes it.
    void WakeBoard();
    // Destroys the placed board, if any.
    void DropBoard();
    // The title and the toast in the selected language.
    void ShowTexts();

    std::string upperName;  // of the board placed; empty without one
    std::string placedKey;  // the template of the board placed
    WorldBoardModel* boardModel = nullptr;  // of the board placed, if it has one
    std::string toastText;
};

}  // namespace App
