#pragma once
// The placements a player could make right now on the board page, found with the boards' own fit tests
// and made through the same clicks a player makes (a die, maybe a second one, then a tile). A bot looks
// at the list, picks one and hands it back; what the placement pays is decided by the boards' presenters.
// Besides the list it gives, for each placement, what a player sees on the board before tapping: which
// rewards the tile would complete and how far it brings the others.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/sim/SmallList.h"
#include "core/RewardUtils.h"
#include "stage/model/RewardType.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace App {

class HeadlessGame;
class InGameState;
class WorldBoardModel;
class WorldBoardLoadPresenter;
class ArtifactBoardPresenter;

enum class StageBoard { QUEST, DUNGEON, REINFORCE, ADVENTURE, WORLD, ARTIFACT };

const char* ToString(StageBoard board);

// A reward a tile brings closer without completing it, and the tiles it still misses after it. Plain
// (made only with both values), so a placement's list of them needs no setting up.
struct StageAdvance {
    RewardType type;
    int32_t missing;
};

struct StageMove {
    // A listing makes many: the reward lists' places are not cleared out before the fields are set.
    StageMove() {}

    StageBoard board = StageBoard::QUEST;
    int32_t tile = 0;   // tile index; on the artifact board the column
    int32_t row = 0;    // the artifact board's row
    int32_t die = 0;    // the first die
    int32_t pair = -1;  // the second die of a pair, -1 for a single die
    int32_t face = 0;   // the face placed (a joker shows 6)
    int32_t coinCost = 0;  // stage coins the tile takes (the dwarf factory's tiles take one)

    // What the player can read off the board for this tile.
    SmallList<RewardType, 8> completes;  // rewards paid the moment the tile is used
    // Rewards the tile brings closer without completing: the type and the tiles still missing after it.
    SmallList<StageAdvance, 8> advances;
    bool IsPair() const { return pair >= 0; }
};

class StageMoves {
public:
    explicit StageMoves(HeadlessGame& game);

    // Finds the views of the board page; call once the page is open (the world skill board is placed
    // anew at every opening). Cheap to call again: only the world skill board is looked at again.
    void Bind();

    // Every placement the boards would take now, one per distinct selection and tile (dice of one face
    // are interchangeable), leaving out those a board refused since the last roll (a kind of world
    // skill board may ask more than its fit test tells, a coin for instance). Leaves the selection as it
    // was. The list is kept by this object until the next listing (a bot decides at every look).
    const std::vector<StageMove>& Legal();
    // Makes the placement through clicks; true when the dice were used up.
    bool Make(const StageMove& move);

    // Clicks the roll button (a roll, or the battle once no roll is left); forgets the refusals.
    bool ClickRoll();
    // A new roll (or stage): every placement may be tried again.
    void ForgetRefusals() { refused.clear(); }

    InGameState& stage() const;
    // The name of the world skill board placed; empty without one.
    std::string WorldBoardName() const { return worldBoardName; }

    // An artifact reward as a player reads it: what it needs (as tile numbers) and whether it is paid.
    struct RewardLine {
        using Tiles = SmallList<int32_t, 12>;
        RewardType type = RewardType::NONE;
        bool isCollected = false;
        Tiles tiles;
    };

private:
    // The views built with the board page, once.
    void BindPage();
    void ClearSelection();
    // The artifact board's rewards as RewardLines, for Describe; read once per listing.
    void ReadArtifactRewards();
    bool Select(int32_t die, int32_t pair);
    void Describe(StageMove& move) const;
    Engine::Button* TileButton(StageBoard board, int32_t tile) const;

    static int64_t Key(StageBoard board, int32_t tile, int32_t row, int32_t face, bool pair, bool joker);

    HeadlessGame& game;
    std::set<int64_t> refused;
    // The tiles the boards have open in the listing under way: what each asks of the dice, and what it
    // pays once a selection fits it.
    struct Probe {
        StageBoard board = StageBoard::QUEST;
        int32_t tile = 0;
        int32_t row = 0;
        bool open = false;
        std::optional<Utils::RewardUtils::GridTileNeed> need;  // the quest and dungeon boards
        int32_t step = 0;                                      // the adventure path's face asked for
        int32_t described = -1;                                // its place in descriptions, once read
    };
    std::vector<Probe> probes;
    std::vector<StageMove> listed;
    std::vector<StageMove> descriptions;
    SmallList<RewardLine, 12> artifactLines;
    std::string worldBoardName;
    // The name of the world skill board object that worldBoardName was made from.
    std::string worldBoardRawName;
    bool pageBound = false;
    std::vector<Engine::Button*> questTiles, dungeonTiles, reinforceTiles, adventureTiles;
    Engine::Button* rollButton = nullptr;
    WorldBoardLoadPresenter* worldLoader = nullptr;
    Engine::GameObject* worldBoardObject = nullptr;
    WorldBoardModel* worldBoard = nullptr;
    ArtifactBoardPresenter* artifactPresenter = nullptr;
};

}  // namespace App
