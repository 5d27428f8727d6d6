#pragma once
// A stage on the board page with the world skill board templates of content/ registered as the page
// registers them: a board is placed under an anchor, woken, and played by clicks on its tile views. What
// the board pays is written down by a stage that answers fit tests and selections from the real dice
// table but pays nothing, so each row shows the payments in order.

#include <any>
#include <functional>
#include <stdexcept>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/pages/WorldBoardViewBuilder.h"
#include "core/GlobalEventStream.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/UserDataDir.h"
#include "platform/SilentVibration.h"
#include "rx/Disposable.h"
#include "shell/common/IconDatabase.h"
#include "stage/DiceTileElementView.h"
#include "stage/StageScene.h"
#include "worldboards/WorldBoardStageLink.h"
#include "worldboards/WorldBoardTemplateDatabase.h"
#include "worldboards/model/IWorldBoardStage.h"
#include "worldboards/model/WorldBoardModel.h"

namespace WorldBoardTest {

// Fit tests and selections from the stage; payments and villain buffs only written down.
class RecordingStage : public App::IWorldBoardStage {
public:
    struct Payment {
        std::vector<App::RewardType> types;
        std::optional<std::vector<std::any>> extras;
    };
    std::vector<Payment> payments;
    int32_t villainBuff = 0;

    bool IsSelectionConsumable(int32_t _number, bool _isDouble, bool _isJocker) const override {
        return link.IsSelectionConsumable(_number, _isDouble, _isJocker);
    }
    std::optional<int32_t> FirstSelectedFace() const override { return link.FirstSelectedFace(); }
    void PayReward(const std::vector<App::RewardType>& _rewardList,
                   const std::optional<std::vector<std::any>>& _extraDataList) override {
        payments.push_back({_rewardList, _extraDataList});
    }
    void AddVillainBuff(int32_t _amount) override { villainBuff += _amount; }

    // Every type paid, in order, across payments.
    std::vector<App::RewardType> Paid() const {
        std::vector<App::RewardType> all;
        for (const auto& p : payments) all.insert(all.end(), p.types.begin(), p.types.end());
        return all;
    }

private:
    App::WorldBoardStageLink link;
};

inline nlohmann::json PenguinRemoteValues() {
    return {{"BASE_ROLL_COUNT_LIST", "[5, 6, 7]"},
            {"PENGUIN_FRIENDS_REWARD_PROB_LIST", R"([{"type": 21, "prob": 0}, {"type": 51, "prob": 10}, {"type": 31, "prob": 5}])"}};
}

class WorldBoardScene : public StageTest::StageScene {
public:
    std::shared_ptr<Platform::SilentVibration> vibration = std::make_shared<Platform::SilentVibration>();
    std::vector<std::string> toasts;
    Engine::GameObject& page = scene.CreateObject("BoardPage");
    Engine::GameObject& anchor = page.CreateChild("WorldSkillBoardAnchor");

    explicit WorldBoardScene(const nlohmann::json& remoteValues = PenguinRemoteValues())
        : StageScene(remoteValues) {
        scene.services().Set<Platform::Vibration>(vibration);
        scene.resources().Add<App::IconDatabase>(std::make_shared<App::IconDatabase>());
        scene.resources().Add(App::WorldBoardTemplateDatabase::Load(Engine::ContentDir::Resolve() /
                                                                    "world_board_templates.json"));
        App::WorldBoardViewBuilder::RegisterTemplates(scene);
        page.SetActive(false);
        toastSubscription = Mirel_Utils::GlobalEventStream::OnAsObservable().Subscribe(
            [this](const Mirel_Utils::EventData& e) {
                if (e.eventName == "OnToastEvent") toasts.push_back(std::any_cast<std::string>(e.value));
            });
    }
    ~WorldBoardScene() { toastSubscription.Dispose(); }

    // Builds the template under the anchor asleep, lets the test prepare the model, then wakes it: the
    // presenter resets the board. The recording stage replaces the presenter's once it is awake.
    template <class Model>
    Model& Place(const std::string& key, const std::function<void(Model&)>& prepare = {}) {
        board = scene.templates().Instantiate(key, anchor);
        if (!board) throw std::logic_error("no template " + key);
        auto* model = board->GetComponent<Model>();
        if (!model) throw std::logic_error("template " + key + " has another model");
        if (prepare) prepare(*model);
        board->SetActive(true);
        model->stage = &recorder;
        return *model;
    }

    // Clicks the board's tile view.
    void ClickTile(int32_t index) {
        auto* tile = board->Find("Tile" + std::to_string(index));
        if (!tile) throw std::logic_error("no tile view " + std::to_string(index));
        tile->GetComponent<App::DiceTileElementView>()->button->Click();
        loop.Step();
    }

    // Lays and selects dice that fit the tile as it stands: any die on a joker, a pair on a pair tile.
    void SelectFitting(const App::WorldBoardModel& model, int32_t index, int32_t anyFace = 3) {
        const auto tile = *model.GetDiceTileInfo(index);
        const int32_t face = tile.isJocker ? anyFace : tile.value;
        const bool pair = !tile.isJocker && (tile.isDouble || model.GetDiceDoubleInfo(index));
        Lay(pair ? std::vector<int32_t>{face, face, 6} : std::vector<int32_t>{face, 6});
        table->SelectElement(0);
        if (pair) table->SelectElement(1);
    }

    RecordingStage recorder;
    Engine::GameObject* board = nullptr;

private:
    Rx::Disposable toastSubscription;
};

}  // namespace WorldBoardTest
