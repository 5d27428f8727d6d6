/*
 * Draws one artifact as a card with texts, picture and miniature board, tinted when the player
 * does not own it. SetData stores the artifact and binds at once if the card is active; otherwise
 * OnEnable does so later. Binding subscribes to the user state and redraws the board, and a
 * routine one frame later collects the card's images with their colours, then applies tint and
 * grade. canvasRendererArray and ownColors are parallel lists: entry i of one belongs to entry i
 * of the other, so they are cleared and filled together.
 */
#include "artifacts/ArtifactStaticCellView.h"

#include <algorithm>
#include <cctype>

#include "artifacts/ArtifactScroller.h"
#include "artifacts/model/ArtifactBoardModel.h"
#include "platform/RemoteConfigAccess.h"
#include "config/StringTableModel.h"
#include "core/GlobalModel.h"
#include "core/UserState.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/TextFormat.h"

namespace App {
namespace {

void SetText(Engine::Label* label, const std::string& text) {
    if (label) label->SetText(text);
}

bool IsOwned(const std::string& _id) {
    const auto* user = GlobalModel::UserState();
    // Without a user state nothing counts as owned, so the card is tinted.
    if (!user) return false;
    const auto& owned = user->OwnedArtifactList();
    return std::find(owned.begin(), owned.end(), _id) != owned.end();
}

Engine::Color OverlayColor() {
    // An exception while reading or parsing the configured colour falls back to a fixed one, so
    // drawing the card goes on.
    try {
        return Engine::Color::FromHex(
            Mirel_Utils::RemoteConfigAccess::GetValue(ArtifactStaticCellView::OVERLAY_COLOR_KEY).StringValue());
    } catch (const std::exception&) {
        return Engine::Color::FromHex("#D9D5DDC8");
    }
}

}  // namespace

float ArtifactStaticCellView::ScaleAt(float _distance) {
    // A distance of 5 gives 0.75; from 16 on the result stays at 0.2.
    return std::clamp(1 - _distance / 20, MIN_SCALE, 1.0f);
}

std::string ArtifactStaticCellView::ArtSprite(const std::string& _id) {
    std::string key = _id;
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF, which a plain char can hold.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

void ArtifactStaticCellView::SetData(const ArtifactInfo& _artifactInfo, ArtifactScroller* _scroller) {
    data = _artifactInfo;
    scroller = _scroller;
    if (isActiveAndEnabled()) Bind();
}

void ArtifactStaticCellView::OnEnable() {
    // The subscription ends with the active period, so each enabling has to make a new one.
    bound = false;
    if (data) Bind();
}

void ArtifactStaticCellView::OnDisable() { bound = false; }

void ArtifactStaticCellView::Bind() {
    // SetData can come again while the card is active; the flag keeps that from adding a second
    // subscription. The handler reads data when it runs, so it follows the artifact held at that
    // moment.
    if (!bound) {
        bound = true;
        if (auto* user = GlobalModel::UserState())
            user->AsObservable()
                .Subscribe([this](UserState* u) {
                    if (!data) return;
                    SetText(textMeshId, StringTableModel::GetString(data->id));
                    SetText(textMeshDescription, StringTableModel::GetString(data->id + "_DESCRIPTION"));
                    SetText(textMeshEuipped, StringTableModel::GetString(u->EquipedArtifact() == data->id
                                                                             ? "INVENTORY_TEXT_EQUIPED"
                                                                             : "INVENTORY_TEXT_NO_EQUIPED"));
                    UpdateOwnState();
                })
                .AddTo(this);
    }
    RefreshCellView();
}

void ArtifactStaticCellView::RefreshCellView() {
    // Colours of the previous drawing go back first, so the tint is never collected as a card's own colour.
    for (size_t i = 0; i < canvasRendererArray.size() && i < ownColors.size(); ++i)
        canvasRendererArray[i]->color = ownColors[i];
    // Until AfterDrawing fills the lists again they are empty, and a user notification arriving in
    // between tints nothing.
    board.Clean();
    canvasRendererArray.clear();
    ownColors.clear();
    if (!data) return;
    std::vector<std::vector<DiceTileInfo>> tiles;
    for (const auto& line : data->diceTiles) {
        auto& row = tiles.emplace_back();
        for (int32_t code : line) {
            DiceTileInfo tile = ArtifactBoardModel::TileFromCode(code);
            tile.isConsumed = false;
            row.push_back(tile);
        }
    }
    std::vector<ArtifactReward> rewards;
    for (const auto& reward : data->rewardTiles) {
        rewards.push_back(reward.StageCopy());
        rewards.back().isCollected = false;
    }
    if (artImage) artImage->sprite = ArtSprite(data->id);
    board.Draw(*data, tiles, rewards);
    if (isActiveAndEnabled()) StartRoutine(AfterDrawing());
}

Engine::Routine ArtifactStaticCellView::AfterDrawing() {
    co_await Engine::WaitFrames{1};
    canvasRendererArray = gameObject().GetComponentsInChildren<Engine::Image>(true);
    // Images of the previous board may still be among the children while awaiting destruction;
    // keeping them would leave dangling pointers.
    std::erase_if(canvasRendererArray, [](Engine::Image* image) { return image->gameObject().IsDestroyRequested(); });
    ownColors.clear();
    // Colours are saved before UpdateOwnState tints anything.
    for (auto* image : canvasRendererArray) ownColors.push_back(image->color);
    UpdateOwnState();
    UpdateGrade();
}

void ArtifactStaticCellView::UpdateOwnState() {
    if (!data || canvasRendererArray.size() != ownColors.size()) return;
    const bool owned = IsOwned(data->id);
    const Engine::Color overlay = OverlayColor();
    for (size_t i = 0; i < canvasRendererArray.size(); ++i) {
        // The tint starts from the saved colour, not the current one, so repeated calls do not
        // build up. An overlay opacity of 0.8 over a part at 0.5 gives 0.4.
        const Engine::Color own = ownColors[i];
        // The overlay keeps each part's own opacity, so hidden parts stay hidden.
        canvasRendererArray[i]->color = owned ? own : Engine::Color{overlay.r, overlay.g, overlay.b, overlay.a * own.a};
    }
}

void ArtifactStaticCellView::UpdateGrade() {
    if (!data) return;
    // Grade 3 looks up "INVENTORY_TEXT_GRADE_3".
    SetText(textMeshGrade, StringTableModel::GetString(Engine::TextFormat::Format("INVENTORY_TEXT_GRADE_{0}", data->grade)));
}

void ArtifactStaticCellView::Update() {
    // A card outside a carousel has no scroller and keeps its scale.
    if (!scroller || !anchor) return;
    // A card 320 view units from the middle is 3.2 world units away and gets scale 0.84.
    const float s = ScaleAt(scroller->DistanceFromMiddle(*this) / WORLD_UNIT);
    anchor->rect.localScale = {s, s};
}

}  // namespace App
