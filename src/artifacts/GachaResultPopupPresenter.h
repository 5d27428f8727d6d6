#pragma once
// The gacha result popup. Each time it opens, and at each tap on "next", one ticket draws one artifact,
// gold tickets before silver ones. The ticket is spent only once an artifact has been drawn, so a draw
// that cannot be made costs nothing. A new artifact joins the collection; one already owned pays items
// A, B and C by its grade. The popup shows the result in its grade's colours, pictures and sound, lets
// the player equip it, and lists the odds of the ticket just used: each grade and each artifact, from
// the same table the draw used. Closing after a rare result asks for a store rating.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/model/ShopItemType.h"
#include "engine/Component.h"
#include "engine/Geometry.h"

namespace Engine {
class Animator;
class Button;
class GameObject;
class Image;
class Label;
}  // namespace Engine

namespace Mirel_Utils {
class AutoFixImageRatio;
}

namespace App::Service {
class IRandomGenerateService;
}

namespace App {

class ArtifactStaticCellView;

class GachaResultPopupPresenter : public Engine::Component {
public:
    static constexpr int32_t SILVER = 0;
    static constexpr int32_t GOLD = 1;

    GachaResultPopupPresenter();

    std::string currentResult;
    std::string targetName;
    bool isNew = false;
    bool isLast = false;
    int32_t grade = 0;
    bool isRatingReqOpen = false;
    // The ticket kind of the latest draw; -1 before the first.
    int32_t kind = -1;
    std::shared_ptr<Service::IRandomGenerateService> randomGenerateService;

    // --- Views ---
    Engine::Animator* animator = nullptr;
    Engine::Image* backgroundImage = nullptr;
    Engine::Image* titleImage = nullptr;
    // Keeps the title image in its picture's proportions.
    Mirel_Utils::AutoFixImageRatio* titleRatio = nullptr;
    Engine::Button* capsuleButton = nullptr;
    Engine::Label* nameText = nullptr;
    ArtifactStaticCellView* artifactView = nullptr;
    Engine::Label* rewardTitleText = nullptr;
    std::vector<Engine::Label*> rewardTexts;  // items A, B, C
    Engine::Button* equipButton = nullptr;
    Engine::Image* equipTop = nullptr;
    Engine::Image* equipBottom = nullptr;
    Engine::Label* equipText = nullptr;
    Engine::Button* backButton = nullptr;
    Engine::Image* backTop = nullptr;
    Engine::Image* backBottom = nullptr;
    Engine::Image* backIcon = nullptr;
    Engine::Button* nextButton = nullptr;
    Engine::Image* nextTop = nullptr;
    Engine::Image* nextBottom = nullptr;
    Engine::Label* nextText = nullptr;
    Engine::Label* oddsText = nullptr;
    // Shown for a new artifact, and for one already owned.
    Engine::GameObject* newGroup = nullptr;
    Engine::GameObject* duplicateGroup = nullptr;

    // --- Drawing ---
    void TriggerResult();
    // An artifact id; empty when the kind cannot draw.
    std::string GetGachaResult(int32_t _index);
    std::string GetGachaSilverResult();
    std::string GetGachaGoldResult();

    // --- Showing and recording ---
    void UpdateView(const std::string& _targetName, bool _isNew, bool _isLast);
    void StoreResult(const std::string& _targetName, bool _isNew, int32_t _grade);
    void GetItems(ShopItemType _item, int32_t _amount);
    std::string GetRewardText(ShopItemType _type, int32_t _grade) const;
    Engine::Color GetProfiledColor(int32_t _grade, const std::string& _tag) const;
    void PlayResultSound();
    // The odds of the ticket kind: each grade that can be drawn, then each of its artifacts.
    static std::string OddsText(int32_t _kind);

    // --- Buttons ---
    void OnClickCapsule();
    void OnClickBack();
    void OnClickEquip();
    void OnClickNext();
    void Close();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace App
