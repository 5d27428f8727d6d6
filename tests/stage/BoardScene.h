/*
 * Supplies the shared ground for board tests: world settings as JSON, a page with recorded side
 * effects, and helpers that build views, dice selections, tiles and rewards. The constructor
 * registers the services and resources, loads the settings, starts listening for toasts and leaves
 * the page inactive. A test then creates views under the page, fills the models with Tiles and
 * Rewards, and activates the page once its presenter is wired. The toast subscription reaches
 * outside the scene, so it has to end with this object.
 */
#pragma once
// The board page for the stage board tests: a StageScene with two small worlds loaded into the world
// settings, a vibration motor that counts, the toasts raised on the event bus, and tile views built
// the way the page builds them.

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/WorldSettingModel.h"
#include "core/EventData.h"
#include "core/GlobalEventStream.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "platform/SilentVibration.h"
#include "rx/Disposable.h"
#include "shell/common/IconDatabase.h"
#include "stage/DiceTileElementView.h"
#include "stage/model/DiceTileInfo.h"
#include "stage/RewardTileElementView.h"
#include "stage/model/RewardTileInfo.h"
#include "stage/StageScene.h"

namespace StageTest {

// World 0 has sound settings for every board; world 1 breaks each rule the generation checks (too many
// quest faces, a short dungeon pattern, draws needed with every weight at 0).
inline nlohmann::json BoardWorldSettings() {
    // A braced list becomes a JSON object when each element is a pair that starts with a string,
    // and an array otherwise. That is why these rows stay arrays while the type and prob pairs
    // below turn into objects.
    const nlohmann::json grid = {{false, true, false}, {false, false, false}, {true, false, true}};
    // The prob values are relative weights and need not add up to 1 or 100: the quest rewards use
    // 3, 0 and 1, where the 0 covers a type that carries no weight.
    const nlohmann::json world0 = {
        {"PREDEFINE_QUEST_DICE_LIST", {6, 6}},
        {"PREDEFINE_QUEST_DOUBLE_MATRIX", grid},
        {"PREDEFINE_QUEST_REWARD_LIST", {51}},
        {"PREDEFINE_QUEST_REWARD_PROB_LIST",
         {{{"type", 21}, {"prob", 3}}, {{"type", 71}, {"prob", 0}}, {{"type", 11}, {"prob", 1}}}},
        {"PREDEFINE_DUNGEON_DICE_LIST", {1, 2, 3, 4, 5, 6, 1, 2, 3}},
        {"PREDEFINE_DUNGEON_DOUBLE_MATRIX",
         {{true, true, true}, {false, false, false}, {false, false, false}}},
        {"PREDEFINE_DUNGEON_REWARD_LIST", {52, 52}},
        {"PREDEFINE_DUNGEON_REWARD_PROB_LIST", {{{"type", 73}, {"prob", 5}}}},
        {"PREDEFINE_REINFORCE_REWARD_LIST", {61}},
        {"PREDEFINE_REINFORCE_REWARD_PROB_LIST", {{{"type", 31}, {"prob", 2}}, {{"type", 22}, {"prob", 2}}}},
        {"PREDEFINE_ADVENTURE_DICE_LIST", {6, 6, 5}},
        {"PREDEFINE_ADVENTURE_REWARD_LIST", {12, 12, 12}},
        {"PREDEFINE_ADVENTURE_REWARD_PROB_LIST", {{{"type", 47}, {"prob", 1}}}},
    };
    // The quest list has ten faces for a grid of nine, the dungeon matrix has two rows where world
    // 0 has three, and the only reinforce weight is 0. The adventure keys are absent altogether.
    const nlohmann::json world1 = {
        {"PREDEFINE_QUEST_DICE_LIST", {1, 2, 3, 4, 5, 6, 1, 2, 3, 4}},
        {"PREDEFINE_QUEST_DOUBLE_MATRIX", grid},
        {"PREDEFINE_DUNGEON_DICE_LIST", {1}},
        {"PREDEFINE_DUNGEON_DOUBLE_MATRIX", {{false, false, false}, {false, false, false}}},
        {"PREDEFINE_REINFORCE_REWARD_LIST", {21}},
        {"PREDEFINE_REINFORCE_REWARD_PROB_LIST", {{{"type", 31}, {"prob", 0}}}},
    };
    // Each list kept per world holds two entries to match WORLD_MAX_COUNT, so another world needs
    // an entry in every one of them. Empty lists are written with array() because empty braces
    // would not produce a JSON array.
    return {
        {"WORLD_MAX_COUNT", 2},
        {"WORLD_NAME_KEY_LIST", {"WORLD_A", "WORLD_B"}},
        {"WORLD_BATTLEFIELD_KEY_LIST", {"FIELD_A", "FIELD_B"}},
        {"WORLD_VILLAIN_KEY_LIST", {"VILLAIN_A", "VILLAIN_B"}},
        {"WORLD_LEVEL_RESTRICTION",
         {{{"TARGET_WORLD_LIST", nlohmann::json::array()},
           {"STAGE_WORLD_CONDITION", nlohmann::json::array()}},
          {{"TARGET_WORLD_LIST", nlohmann::json::array()},
           {"STAGE_WORLD_CONDITION", nlohmann::json::array()}}}},
        {"WORLD_PRECONDITION_LIST", {world0, world1}},
        {"WORLD_VILLAIN_STATUS_LIST",
         {{{"statusScale", nlohmann::json::array()}}, {{"statusScale", nlohmann::json::array()}}}},
    };
}

class BoardScene : public StageScene {
public:
    // Held here as well as in the scene's services, so a test can read and reset the count
    // directly.
    std::shared_ptr<Platform::SilentVibration> vibration = std::make_shared<Platform::SilentVibration>();
    std::vector<std::string> toasts;
    // Created from the scene of the base class, which is complete before this member is
    // initialised.
    Engine::GameObject& page = scene.CreateObject("BoardPage");

    BoardScene() {
        scene.services().Set<Platform::Vibration>(vibration);
        scene.resources().Add<App::IconDatabase>(std::make_shared<App::IconDatabase>());
        // The settings are passed as text and loaded through the class, not through an object of
        // this scene, so each new BoardScene loads them again.
        App::WorldSettingModel::UpdateSetting(BoardWorldSettings().dump());
        toastSubscription = Mirel_Utils::GlobalEventStream::OnAsObservable().Subscribe(
            [this](const Mirel_Utils::EventData& e) {
                // The stream carries other events too, hence the check of the name. A toast whose
                // value is not a std::string would make any_cast throw.
                if (e.eventName == "OnToastEvent") toasts.push_back(std::any_cast<std::string>(e.value));
            });
        // Inactive from the start, so that components added under the page can be given their
        // views and data before they run.
        page.SetActive(false);
    }
    // The stream is global and the handler holds this pointer; without the disposal, a later toast
    // would write into a destroyed list.
    ~BoardScene() { toastSubscription.Dispose(); }

    // --- Views ---
    static App::DiceTileElementView& MakeDiceTile(Engine::GameObject& parent, const std::string& name) {
        auto& object = parent.CreateChild(name);
        auto& view = object.AddComponent<App::DiceTileElementView>();
        view.textMesh = &object.CreateChild("Text").AddComponent<Engine::Label>();
        view.icon = &object.CreateChild("Icon").AddComponent<Engine::Image>();
        view.normalView = &object.CreateChild("Normal");
        view.consumeView = &object.CreateChild("Consume");
        view.normalBase = &object.CreateChild("Base");
        view.normalCollect = &object.CreateChild("Collect");
        // A new tile shows its unused state: the consumed view and the collect mark are hidden,
        // while the normal view and its base stay active.
        view.consumeView->SetActive(false);
        view.normalCollect->SetActive(false);
        view.button = &object.AddComponent<Engine::Button>();
        view.animator = &object.AddComponent<Engine::Animator>();
        return view;
    }
    static App::RewardTileElementView& MakeRewardTile(Engine::GameObject& parent, const std::string& name) {
        auto& object = parent.CreateChild(name);
        auto& view = object.AddComponent<App::RewardTileElementView>();
        view.textMesh = &object.CreateChild("Text").AddComponent<Engine::Label>();
        view.icon = &object.CreateChild("Icon").AddComponent<Engine::Image>();
        view.normalView = &object.CreateChild("Normal");
        view.collectView = &object.CreateChild("Collect");
        // Only the collected view starts hidden, so a new reward tile looks uncollected.
        view.collectView->SetActive(false);
        view.button = &object.AddComponent<Engine::Button>();
        view.canvasGroup = &object.AddComponent<Engine::CanvasGroup>();
        view.animator = &object.AddComponent<Engine::Animator>();
        return view;
    }
    // Creates tiles whose position in the result matches the number in their name, so Tile3 is at
    // index 3. The pointers do not own the views, which belong to the objects under the parent and
    // must not be used after those are gone.
    std::vector<App::DiceTileElementView*> MakeDiceTiles(Engine::GameObject& parent, int count) {
        std::vector<App::DiceTileElementView*> views;
        for (int i = 0; i < count; ++i) views.push_back(&MakeDiceTile(parent, "Tile" + std::to_string(i)));
        return views;
    }
    // Works as MakeDiceTiles does, with names from Reward0 upwards; a count of 0 gives an empty
    // list.
    std::vector<App::RewardTileElementView*> MakeRewardTiles(Engine::GameObject& parent, int count) {
        std::vector<App::RewardTileElementView*> views;
        for (int i = 0; i < count; ++i)
            views.push_back(&MakeRewardTile(parent, "Reward" + std::to_string(i)));
        return views;
    }

    // --- Dice ---
    // Lays the faces and selects the dice at the given slots.
    void Select(const std::vector<int32_t>& faces, const std::vector<int32_t>& selected) {
        Lay(faces);
        // Each slot goes through the table's own click rules, so not every request holds: with
        // faces 4 and 5, selecting slots 0 and 1 leaves only slot 1.
        for (int32_t slot : selected) table->SelectElement(slot);
    }

    // --- Boards ---
    static std::vector<App::DiceTileInfo> Tiles(App::DiceTileType type, const std::vector<int32_t>& values) {
        // Only type and value are filled in. The other fields keep their defaults, so a test that
        // needs isUpper sets it afterwards.
        std::vector<App::DiceTileInfo> tiles;
        for (int32_t value : values) {
            App::DiceTileInfo tile;
            tile.type = type;
            tile.value = value;
            tiles.push_back(tile);
        }
        return tiles;
    }
    static std::vector<App::RewardTileInfo> Rewards(
        const std::vector<std::pair<App::RewardType, std::vector<int32_t>>>& rewards) {
        // The order of the pairs becomes the order of the rewards, which is how reward tiles are
        // matched with their connections and views.
        std::vector<App::RewardTileInfo> list;
        for (const auto& [type, connected] : rewards) {
            App::RewardTileInfo reward;
            reward.type = type;
            reward.connectedBoardList = connected;
            list.push_back(reward);
        }
        return list;
    }

private:
    // Kept as a member so that the destructor can end the subscription made in the constructor.
    Rx::Disposable toastSubscription;
};

}  // namespace StageTest
