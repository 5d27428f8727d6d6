/*
 * Runs one gacha draw from ticket to stored result each time the component is enabled or "next" is
 * tapped. TriggerResult picks the ticket kind, gets an id from GachaOdds, spends the ticket and
 * fills the result fields, then hands them to UpdateView for showing and StoreResult for
 * recording. The equip button, the result sound and the rating request later read those fields, so
 * they refer to the latest draw. When no draw can be made, TriggerResult closes the popup and
 * leaves the fields as they were.
 */
#include "artifacts/GachaResultPopupPresenter.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "artifacts/ArtifactDatabaseModel.h"
#include "artifacts/ArtifactStaticCellView.h"
#include "artifacts/GachaConsumePresenter.h"
#include "artifacts/GachaOdds.h"
#include "config/ShopSettingModel.h"
#include "config/StringTableModel.h"
#include "core/AppState.h"
#include "core/GameSaves.h"
#include "core/GlobalModel.h"
#include "core/model/RandomGenerateService.h"
#include "core/UserState.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "services/AnalyticsManager.h"
#include "services/RatingManager.h"
#include "services/SoundManager.h"
#include "shell/common/AutoFixImageRatio.h"
#include "shell/common/ColorDatabase.h"
#include "shell/common/IconDatabase.h"

namespace App {
namespace {

void PlaySfx(const std::string& key) {
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(key);
}

void SetColor(Engine::Image* image, Engine::Color color) {
    if (image) image->color = color;
}

// The common icon's picture on the image; its size, for keeping proportions, when found.
std::optional<Engine::Vec2> SetIcon(Engine::Image* image, const std::string& key) {
    if (!image) return std::nullopt;
    const auto* icons = IconDatabase::Instance();
    if (!icons) return std::nullopt;
    const auto sprite = icons->GetCommonIconSprite(key);
    if (!sprite) return std::nullopt;
    image->sprite = sprite->key;
    return sprite->size;
}

// Two decimals and no percent sign: 0.0125 becomes "1.25", so a sign has to come from the text it
// is put into.
std::string Percent(double _chance) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", _chance * 100);
    return text;
}

// Both conditions are needed: tickets alone are not enough when the odds of their kind add up to
// 0. A kind other than GOLD is counted as silver.
bool CanDrawWith(const UserState& user, int32_t _kind) {
    const int32_t tickets = _kind == GachaResultPopupPresenter::GOLD ? user.ItemGachaGold() : user.ItemGachaSilver();
    return tickets > 0 && GachaOdds::CanDraw(_kind);
}

}  // namespace

GachaResultPopupPresenter::GachaResultPopupPresenter()
    : randomGenerateService(std::make_shared<Service::RandomGenerateService>()) {}

void GachaResultPopupPresenter::OnEnable() {
    // Taking the handler as a member function pointer lets one lambda wire all four buttons; a
    // button that is not set is skipped.
    const auto follow = [this](Engine::Button* button, void (GachaResultPopupPresenter::*handler)()) {
        if (button) button->OnClickAsObservable().Subscribe([this, handler](const Rx::Unit&) { (this->*handler)(); }).AddTo(this);
    };
    follow(capsuleButton, &GachaResultPopupPresenter::OnClickCapsule);
    follow(backButton, &GachaResultPopupPresenter::OnClickBack);
    follow(equipButton, &GachaResultPopupPresenter::OnClickEquip);
    follow(nextButton, &GachaResultPopupPresenter::OnClickNext);
    // "Next" takes taps exactly while another draw can be made, also when tickets arrive meanwhile.
    if (auto* user = GlobalModel::UserState())
        user->AsObservable()
            .Subscribe([this](UserState*) {
                if (nextButton) nextButton->interactable = GachaConsumePresenter::HasDrawableTicket();
            })
            .AddTo(this);
    TriggerResult();
    // The first result of an opening is heard too, as each next one is.
    const auto* app = GlobalModel::AppState();
    // TriggerResult may have closed the popup instead of drawing, and currentResult can still hold
    // the id of an earlier opening, so the popup state is checked as well as the id.
    if (app && app->CurrentPopup() == MiniPopupType::GACHA_RESULT && !currentResult.empty()) PlayResultSound();
}

void GachaResultPopupPresenter::OnDisable() {
    if (!isRatingReqOpen) return;
    // Cleared before asking, so one result leads to at most one request. Each draw sets the flag
    // anew, which means the last result before closing decides.
    isRatingReqOpen = false;
    RatingManager::RequestRating();
}

void GachaResultPopupPresenter::TriggerResult() {
    auto* user = GlobalModel::UserState();
    if (!user) return Close();
    // Gold before silver; a kind whose odds can draw nothing is passed over and keeps its tickets.
    int32_t drawKind = -1;
    // With 2 gold and 5 silver tickets the gold ones go first; the choice is made again at each
    // draw, so silver follows once gold is used up.
    if (CanDrawWith(*user, GOLD))
        drawKind = GOLD;
    else if (CanDrawWith(*user, SILVER))
        drawKind = SILVER;
    if (drawKind < 0) return Close();

    const std::string result = GetGachaResult(drawKind);
    if (result.empty()) {
        Engine::Log::Error("[GachaResultPopupPresenter] no artifact could be drawn for ticket kind " +
                           std::to_string(drawKind) + "; the ticket is kept");
        return Close();
    }
    // Spent only now that the draw has an artifact.
    const ShopItemType ticket = drawKind == GOLD ? ShopItemType::GACHA_GOLD : ShopItemType::GACHA_SILVER;
    if (drawKind == GOLD)
        user->SetItemGachaGold(user->ItemGachaGold() - 1);
    else
        user->SetItemGachaSilver(user->ItemGachaSilver() - 1);
    AnalyticsManager::OnConsumeItemEvent(ticket);

    // Must be set before UpdateView, which lists the odds of this kind.
    kind = drawKind;
    currentResult = result;
    const auto& owned = user->OwnedArtifactList();
    // Looked up before StoreResult adds the id to the owned list; afterwards every result would
    // count as a duplicate and pay items.
    isNew = std::find(owned.begin(), owned.end(), currentResult) == owned.end();
    // Read after spending, and only for the kind just used: a draw with the only gold ticket gives
    // true even if silver tickets remain.
    isLast = (drawKind == GOLD ? user->ItemGachaGold() : user->ItemGachaSilver()) == 0;
    const auto info = ArtifactDatabaseModel::GetArtifactInfo(currentResult);
    grade = info ? info->grade : 0;
    isRatingReqOpen = grade > 0;

    UpdateView(currentResult, isNew, isLast);
    StoreResult(currentResult, isNew, grade);
    // Comes after the ticket is spent and the result stored, so both changes are in the player
    // state by then.
    GameSaves::Current().SaveInventoryState();
    if (animator) animator->SetTrigger("Appear");
}

std::string GachaResultPopupPresenter::GetGachaResult(int32_t _index) {
    if (!randomGenerateService) return {};
    // The missing result becomes an empty string, which TriggerResult tests before it spends
    // anything.
    return GachaOdds::Draw(*randomGenerateService, _index).value_or("");
}

std::string GachaResultPopupPresenter::GetGachaSilverResult() { return GetGachaResult(SILVER); }

std::string GachaResultPopupPresenter::GetGachaGoldResult() { return GetGachaResult(GOLD); }

void GachaResultPopupPresenter::UpdateView(const std::string& _targetName, bool _isNew, bool _isLast) {
    targetName = _targetName;
    const auto info = ArtifactDatabaseModel::GetArtifactInfo(targetName);
    // An id the catalogue does not know is shown as grade 0, the same fallback TriggerResult uses
    // for the stored grade.
    const int32_t shownGrade = info ? info->grade : 0;
    if (animator) {
        animator->SetInteger("Grade", shownGrade);
        animator->SetBool("IsNew", _isNew);
        animator->SetBool("IsLast", _isLast);
    }
    if (nameText) nameText->SetText(StringTableModel::GetString(targetName));
    if (newGroup) newGroup->SetActive(_isNew);
    if (duplicateGroup) duplicateGroup->SetActive(!_isNew);
    if (_isNew && info && artifactView) artifactView->SetData(*info, nullptr);
    const ShopItemType items[] = {ShopItemType::ITEM_A, ShopItemType::ITEM_B, ShopItemType::ITEM_C};
    // Label i belongs to items[i], so the order of rewardTexts must be A, B, C. Fewer labels show
    // fewer rewards, and labels past the third are left alone.
    if (!_isNew)
        for (size_t i = 0; i < rewardTexts.size() && i < 3; ++i)
            if (rewardTexts[i]) rewardTexts[i]->SetText(GetRewardText(items[i], shownGrade));

    SetColor(backTop, GetProfiledColor(shownGrade, "TOP"));
    SetColor(backBottom, GetProfiledColor(shownGrade, "BOTTOM"));
    SetColor(backIcon, GetProfiledColor(shownGrade, "TEXT"));
    SetColor(equipTop, GetProfiledColor(shownGrade, "TOP"));
    SetColor(equipBottom, GetProfiledColor(shownGrade, "BOTTOM"));
    if (equipText) equipText->color = GetProfiledColor(shownGrade, "TEXT");
    SetColor(nextTop, GetProfiledColor(shownGrade, "TOP"));
    SetColor(nextBottom, GetProfiledColor(shownGrade, "BOTTOM"));
    if (nextText) nextText->color = GetProfiledColor(shownGrade, "TEXT");
    SetIcon(backgroundImage, "POPUP_GACHA_BACKGROUND_" + std::to_string(shownGrade));
    const auto titleSize = SetIcon(titleImage, "POPUP_GACHA_TITLE_" + std::to_string(shownGrade));
    // Without a found sprite there is no size, and the title keeps its former proportions.
    if (titleRatio && titleSize) {
        titleRatio->spriteSize = *titleSize;
        titleRatio->Fix();
    }

    if (nextButton) nextButton->interactable = GachaConsumePresenter::HasDrawableTicket();
    // Before the first draw kind is -1, which has no odds of its own, so silver's are shown.
    if (oddsText) oddsText->SetText(OddsText(kind < 0 ? SILVER : kind));
}

void GachaResultPopupPresenter::StoreResult(const std::string& _targetName, bool _isNew, int32_t _grade) {
    auto* user = GlobalModel::UserState();
    if (!user) return;
    if (_isNew) {
        user->UpdateOwnedArtifactList(_targetName);
        GameSaves::Current().SaveInventoryOwnedArtifactList();
        // Leaving here keeps a new artifact from paying the duplicate's items too.
        return;
    }
    for (ShopItemType item : {ShopItemType::ITEM_A, ShopItemType::ITEM_B, ShopItemType::ITEM_C})
        GetItems(item, ShopSettingModel::GetGachaRewardAmount(_grade, ToString(item)));
}

void GachaResultPopupPresenter::GetItems(ShopItemType _item, int32_t _amount) {
    auto* user = GlobalModel::UserState();
    if (!user) return;
    // Amounts are added to the current count, and an item type without a case changes nothing.
    // StoreResult passes only the first three.
    switch (_item) {
        case ShopItemType::ITEM_A: user->SetItemA(user->ItemA() + _amount); return;
        case ShopItemType::ITEM_B: user->SetItemB(user->ItemB() + _amount); return;
        case ShopItemType::ITEM_C: user->SetItemC(user->ItemC() + _amount); return;
        case ShopItemType::GACHA_SILVER: user->SetItemGachaSilver(user->ItemGachaSilver() + _amount); return;
        case ShopItemType::GACHA_GOLD: user->SetItemGachaGold(user->ItemGachaGold() + _amount); return;
        case ShopItemType::HEART: user->SetHeart(user->Heart() + _amount); return;
        case ShopItemType::DIAMOND: user->SetDiamond(user->Diamond() + _amount); return;
    }
}

std::string GachaResultPopupPresenter::GetRewardText(ShopItemType _type, int32_t _grade) const {
    return Engine::TextFormat::Format(" {0} x {1}", ShopSettingModel::GetShopTitle(_type),
                                      ShopSettingModel::GetGachaRewardAmount(_grade, ToString(_type)));
}

Engine::Color GachaResultPopupPresenter::GetProfiledColor(int32_t _grade, const std::string& _tag) const {
    const auto* colors = ColorDatabase::Instance();
    if (!colors) return Engine::Color{};
    // Grade 2 with the tag "TOP" looks up "GACHA_BUTTON_2_TOP".
    return colors->GetColorFromTable("GACHA_BUTTON_" + std::to_string(_grade) + "_" + _tag);
}

void GachaResultPopupPresenter::PlayResultSound() {
    auto* sound = SoundManager::Instance();
    if (!sound) return;
    // Stops the sounds of grades 0 to 2 first, so quick taps on "next" do not layer one result
    // over another.
    for (int g = 0; g < 3; ++g) sound->StopSound("SFX_GACHA_RESULT_" + std::to_string(g));
    sound->PlaySound(Engine::TextFormat::Format("SFX_GACHA_RESULT_{0}", grade));
}

std::string GachaResultPopupPresenter::OddsText(int32_t _kind) {
    std::string text = StringTableModel::GetString(Engine::TextFormat::Format("GACHA_TEXT_ODDS_TITLE_{0}", _kind));
    // Only the number of grades is taken from this list; the chances come from GradeChance, and a
    // grade with chance 0 gets no line.
    const auto weights = GachaOdds::EffectiveWeights(_kind);
    for (size_t g = 0; g < weights.size(); ++g) {
        const int32_t gradeIndex = static_cast<int32_t>(g);
        const double chance = GachaOdds::GradeChance(_kind, gradeIndex);
        if (chance <= 0) continue;
        text += '\n';
        text += Engine::TextFormat::Format(
            StringTableModel::GetString("GACHA_TEXT_ODDS_GRADE_LINE"),
            StringTableModel::GetString(Engine::TextFormat::Format("INVENTORY_TEXT_GRADE_{0}", g)), Percent(chance));
        // The artifacts of the grade on one wrapped line, each with its own chance.
        std::vector<std::string> listed;
        std::string line;
        for (const auto& a : ArtifactDatabaseModel::GetArtifactInfoByGrade(gradeIndex)) {
            // ArtifactChance already adds up the shares of a repeated id, so a second entry would
            // show that sum twice. With a grade chance of 0.1 and four entries, an id listed twice
            // appears once, with "5.00".
            if (std::find(listed.begin(), listed.end(), a.id) != listed.end()) continue;
            listed.push_back(a.id);
            if (!line.empty()) line += " \u00B7 ";
            line += Engine::TextFormat::Format(StringTableModel::GetString("GACHA_TEXT_ODDS_ARTIFACT_LINE"),
                                               StringTableModel::GetString(a.id),
                                               Percent(GachaOdds::ArtifactChance(_kind, a.id)));
        }
        text += '\n';
        text += line;
    }
    return text;
}

void GachaResultPopupPresenter::OnClickCapsule() {
    // Replays the appearance of the current result; no ticket is drawn.
    if (animator) animator->SetTrigger("Appear");
}

void GachaResultPopupPresenter::OnClickBack() {
    PlaySfx("SFX_COMMON_BUTTON");
    Close();
}

void GachaResultPopupPresenter::OnClickEquip() {
    PlaySfx("SFX_COMMON_BUTTON");
    if (auto* user = GlobalModel::UserState()) user->SetEquipedArtifact(currentResult);
    // While tickets of this kind remain, the popup stays open for the next draw.
    if (isLast) Close();
}

void GachaResultPopupPresenter::OnClickNext() {
    PlaySfx("SFX_COMMON_BUTTON");
    TriggerResult();
    // Has to follow TriggerResult, which sets the grade that selects the sound.
    PlayResultSound();
}

void GachaResultPopupPresenter::Close() {
    // If a drawable ticket is left while GachaConsumePresenter's view is shown, that presenter
    // opens the popup again.
    if (auto* app = GlobalModel::AppState()) app->SetCurrentPopup(MiniPopupType::NONE);
}

}  // namespace App
