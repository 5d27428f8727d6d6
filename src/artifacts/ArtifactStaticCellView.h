#pragma once
// One artifact card: its name, grade and whether it is equipped, and a miniature of its dice board
// drawn as the stage draws it (no tile used up, every reward uncollected). A card of an artifact not
// owned is tinted all over with the "ARTIFACT_OVERLAY_COLOR" colour. In the carousel a card shrinks as it
// moves away from the middle; the same card shows a new artifact in the gacha result, outside any list.

#include <optional>
#include <string>
#include <vector>

#include "artifacts/ArtifactBoardDrawer.h"
#include "artifacts/model/ArtifactInfo.h"
#include "engine/Component.h"
#include "engine/Geometry.h"
#include "engine/Routine.h"

namespace Engine {
class GameObject;
class Image;
class Label;
}  // namespace Engine

namespace App {

class ArtifactScroller;

class ArtifactStaticCellView : public Engine::Component {
public:
    static constexpr const char* OVERLAY_COLOR_KEY = "ARTIFACT_OVERLAY_COLOR";
    // View units per world unit, the unit of the shrinking rule.
    static constexpr float WORLD_UNIT = 100;
    // The shrinking rule 1 - d / 20 would reach 0 twenty units out and then turn the card inside out;
    // cards that far out stay at this size.
    static constexpr float MIN_SCALE = 0.2f;

    std::optional<ArtifactInfo> data;
    ArtifactScroller* scroller = nullptr;
    Engine::GameObject* anchor = nullptr;
    Engine::Label* textMeshId = nullptr;
    Engine::Label* textMeshGrade = nullptr;
    Engine::Label* textMeshEuipped = nullptr;
    // The artifact's picture (the sprite named after its id, in lower case) and its description.
    Engine::Image* artImage = nullptr;
    Engine::Label* textMeshDescription = nullptr;
    ArtifactBoardDrawer board;
    std::vector<Engine::Image*> canvasRendererArray;

    // --- Display ---
    void SetData(const ArtifactInfo& _artifactInfo, ArtifactScroller* _scroller);
    void RefreshCellView();
    void UpdateOwnState();
    void UpdateGrade();
    // The scale of a card d world units from the middle.
    static float ScaleAt(float _distance);
    // "ARTIFACT_TEXT_LUCKY_CLOVER" is painted as "artifact_text_lucky_clover".
    static std::string ArtSprite(const std::string& _id);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // A view that follows the game's state: quiet frames leave it nothing to do.
    bool UpdateNeedsEveryFrame() const override { return false; }

private:
    void Bind();
    Engine::Routine AfterDrawing();

    std::vector<Engine::Color> ownColors;
    bool bound = false;
};

}  // namespace App
