/*
 * Turns the dice on the table and the state of six boards into a list of placements, then carries
 * out the chosen one through the game's own buttons. Binding must come first, because listing and
 * clicking both work on the views and the world board it finds. A listing collects distinct dice
 * selections, gathers the tiles still open, and crosses the two, attaching to each match the
 * rewards it would complete or advance. Making a placement selects the dice, clicks the tile and
 * reads the outcome back from the first die. A refusal goes into a shared set that later listings
 * skip until a roll clears it.
 */
#include "app/sim/StageMoves.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>

#include "app/HeadlessGame.h"
#include "artifacts/ArtifactBoardPresenter.h"
#include "artifacts/model/ArtifactBoardModel.h"
#include "core/InGameState.h"
#include "core/RewardUtils.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "stage/AdventureBoardPresenter.h"
#include "stage/DiceTileElementView.h"
#include "stage/DungeonBoardPresenter.h"
#include "stage/QuestBoardPresenter.h"
#include "stage/ReinforceBoardPresenter.h"
#include "stage/RollButtonElementView.h"
#include "stage/RollButtonPresenter.h"
#include "stage/model/AdventureBoardModel.h"
#include "stage/model/DiceSelection.h"
#include "stage/model/DiceTableModel.h"
#include "stage/model/DungeonBoardModel.h"
#include "stage/model/InGameUserModel.h"
#include "stage/model/QuestBoardModel.h"
#include "stage/model/ReinforceBoardModel.h"
#include "worldboards/WorldBoardLoadPresenter.h"
#include "worldboards/model/WorldBoardModel.h"

namespace App {
namespace {

// The dungeon refuses a tile while the hero has this many hit points or fewer.
constexpr int32_t kDungeonHpLimit = 20;
// The world skill board whose tiles cost a stage coin.
const std::string kCoinBoard = "DWARF_FACTORY";

// Collects a board's tile buttons in the order of the presenter's own tile list, so that a tile
// index can be used directly as a position in the result. A missing object or presenter gives an
// empty list, which TileButton later treats as an index out of range.
template <class Presenter>
std::vector<Engine::Button*> TileButtons(HeadlessGame& game, const std::string& path) {
    std::vector<Engine::Button*> buttons;
    auto* object = game.Find(path);
    auto* presenter = object ? object->GetComponentInChildren<Presenter>(true) : nullptr;
    if (!presenter) return buttons;
    // A missing view still takes a place as a null entry. Skipping it would shift each later
    // button down by one and make clicks land on the wrong tile.
    for (auto* view : presenter->boardTileList) buttons.push_back(view ? view->button : nullptr);
    return buttons;
}

// Searches depth first, testing a child's name before going into that child's own children, so the
// first match in that order wins. The starting object itself is not tested.
Engine::GameObject* FindBelow(Engine::GameObject& object, const std::string& name) {
    for (const auto& child : object.children()) {
        if (child->name() == name) return child.get();
        if (auto* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

// These two overloads let Complete work on both kinds of reward, the artifact lines built here and
// the rewards of the other boards, though they keep their tile lists under different names.
const StageMoves::RewardLine::Tiles& TilesOf(const StageMoves::RewardLine& reward) { return reward.tiles; }
const std::vector<int32_t>& TilesOf(const RewardTileInfo& reward) { return reward.connectedBoardList; }

// The artifact board's tiles numbered line by line, as many to a line as the first line has.
int32_t ArtifactRows(const ArtifactBoardModel& board) {
    // An empty board gives 1, so the result can still serve as a divisor when a tile number is
    // split back into column and row.
    return board.tileMatrix.empty() ? 1 : static_cast<int32_t>(board.tileMatrix[0].size());
}

// Sorts the unpaid rewards that include this tile into those it completes and those it only
// advances, by counting the other tiles not yet done. For a reward on tiles 0, 1 and 2 with only 0
// done, placing on 1 leaves tile 2, so it goes to advances with missing 1; were 2 done as well, it
// would go to completes.
template <class Rewards, class Done>
void Complete(const Rewards& rewards, int32_t tile, const Done& done, StageMove& move) {
    for (const auto& reward : rewards) {
        if (reward.isCollected || reward.type == RewardType::NONE) continue;
        const auto& tiles = TilesOf(reward);
        if (std::find(tiles.begin(), tiles.end(), tile) == tiles.end()) continue;
        // The tile being placed is left out of the count, since it is not marked done yet but will
        // be once the placement is made.
        int32_t missing = 0;
        for (int32_t other : tiles)
            if (other != tile && !done(other)) ++missing;
        if (missing == 0)
            move.completes.push_back(reward.type);
        else
            move.advances.emplace_back(reward.type, missing);
    }
}

}  // namespace

const char* ToString(StageBoard board) {
    switch (board) {
        case StageBoard::QUEST: return "quest";
        case StageBoard::DUNGEON: return "dungeon";
        case StageBoard::REINFORCE: return "reinforce";
        case StageBoard::ADVENTURE: return "adventure";
        case StageBoard::WORLD: return "world";
        case StageBoard::ARTIFACT: return "artifact";
    }
    // Reached only by a value outside the enum, as each enumerator returns above.
    return "?";
}

StageMoves::StageMoves(HeadlessGame& game) : game(game) {}

// Fetches the stage from the game at each call instead of keeping a pointer, so a replaced stage
// is picked up by itself. Throws std::logic_error when there is no stage, dice table or user,
// which spares the callers their own checks on these three.
InGameState& StageMoves::stage() const {
    auto* stage = game.core().inGameState;
    if (!stage || !stage->DiceTable || !stage->InGameUser) throw std::logic_error("StageMoves: no stage");
    return *stage;
}

// Must run before Legal and Make, and again after the world skill board has been replaced, because
// worldBoard and worldBoardObject are raw pointers into the scene that this object does not own.
void StageMoves::Bind() {
    // The board page, its four boards, the roll button and the artifact board are built once with the
    // scene and live as long as it: they are looked up once.
    if (!pageBound) BindPage();
    // The world skill board is placed anew at openings (a board of another template is another object):
    // it is read again each time, its tiles only when one is clicked.
    worldBoard = nullptr;
    worldBoardObject = worldLoader ? worldLoader->board : nullptr;
    if (!worldBoardObject) {
        // Both names are cleared together. If the raw name stayed, the same board coming back
        // would look unchanged below and worldBoardName would remain empty.
        worldBoardName.clear();
        worldBoardRawName.clear();
        return;
    }
    worldBoard = worldBoardObject->GetComponentInChildren<WorldBoardModel>(true);
    // The upper-case name is worked out again only when the object's name differs from the last
    // one seen, which keeps repeated calls cheap.
    if (worldBoardObject->name() != worldBoardRawName) {
        worldBoardRawName = worldBoardObject->name();
        worldBoardName = WorldBoardLoadPresenter::GetUpperName(worldBoardRawName);
    }
}

void StageMoves::BindPage() {
    // With the page not there yet, pageBound stays false and the next Bind tries again. Once the
    // page is found the lookups are not repeated, and a view missing at that moment stays null or
    // its list empty.
    if (!game.Find("BoardPage")) return;
    pageBound = true;
    questTiles = TileButtons<QuestBoardPresenter>(game, "BoardPage/QuestBoard");
    dungeonTiles = TileButtons<DungeonBoardPresenter>(game, "BoardPage/DungeonBoard");
    reinforceTiles = TileButtons<ReinforceBoardPresenter>(game, "BoardPage/ReinforceBoard");
    adventureTiles = TileButtons<AdventureBoardPresenter>(game, "BoardPage/AdventureBoard");
    if (auto* object = game.Find("BoardPage/RollButton"))
        if (auto* presenter = object->GetComponentInChildren<RollButtonPresenter>(true))
            if (presenter->buttonView) rollButton = presenter->buttonView->button;
    if (auto* anchor = game.Find("BoardPage/WorldSkillBoardAnchor"))
        worldLoader = anchor->GetComponent<WorldBoardLoadPresenter>();
    if (auto* anchor = game.Find("BoardPage/ArtifactBoardAnchor"))
        artifactPresenter = anchor->GetComponentInChildren<ArtifactBoardPresenter>(true);
}

// Relies on SelectElement working as a toggle: a click on a selected die takes its mark off.
// Consumed dice are passed over because they keep their mark after use.
void StageMoves::ClearSelection() {
    DiceTableModel& table = *stage().DiceTable;
    for (int32_t die = 0; die < DiceTableModel::TABLE_SIZE; ++die)
        if (table.diceList[die].isSelected && !table.diceList[die].isConsumed) table.SelectElement(die);
}

// Puts exactly the wanted dice in the selection, with pair -1 meaning a single die. The earlier
// selection has to go first, since clicking a die that is already selected would deselect it.
bool StageMoves::Select(int32_t die, int32_t pair) {
    // The clicks a player makes on the dice (the table's presenter hands each to SelectElement).
    ClearSelection();
    DiceTableModel& table = *stage().DiceTable;
    table.SelectElement(die);
    if (pair >= 0) table.SelectElement(pair);
    const auto selected = table.GetSelectedDiceInfo();
    // Compares the count the table reports with the one asked for, so a die click that did not
    // take effect makes Make stop before it touches a tile.
    return selected.size() == (pair >= 0 ? 2u : 1u);
}

// Fills in the reward lists, and the coin cost on the world board, from the board and tile already
// set in the move. The dice play no part, which is what lets Legal share one description among
// selections. The artifact case needs ReadArtifactRewards to have run in the same listing, and the
// world case needs worldBoard to be bound.
void StageMoves::Describe(StageMove& move) const {
    InGameState& s = stage();
    switch (move.board) {
        case StageBoard::QUEST:
        case StageBoard::DUNGEON: {
            const GridBoardModel& grid = move.board == StageBoard::QUEST
                                             ? static_cast<const GridBoardModel&>(*s.QuestBoard)
                                             : static_cast<const GridBoardModel&>(*s.DungeonBoard);
            Complete(grid.rewardList, move.tile,
                     [&](int32_t i) { return grid.tileMatrix.at(static_cast<size_t>(i)).isConsumed; }, move);
            break;
        }
        case StageBoard::REINFORCE: {
            const auto& track = s.ReinforceBoard->reinforceSequnce;
            Complete(s.ReinforceBoard->rewardList, move.tile,
                     [&](int32_t i) { return track.at(static_cast<size_t>(i)).isCollected; }, move);
            break;
        }
        case StageBoard::ADVENTURE: {
            const auto& path = s.AdventureBoard->adventureSequnce;
            Complete(s.AdventureBoard->rewardList, move.tile,
                     [&](int32_t i) { return path.at(static_cast<size_t>(i)).isConsumed; }, move);
            break;
        }
        case StageBoard::WORLD: {
            if (worldBoardName == kCoinBoard) move.coinCost = 1;
            const auto& tiles = worldBoard->tileMatrix;
            // The test checks the range itself, so a reward that names a tile outside the board
            // counts that tile as still missing instead of reading past the end.
            Complete(worldBoard->rewardList, move.tile,
                     [&](int32_t i) { return i >= 0 && static_cast<size_t>(i) < tiles.size() && tiles[i].isConsumed; },
                     move);
            break;
        }
        case StageBoard::ARTIFACT: {
            const ArtifactBoardModel& board = *s.ArtifactBoard;
            const int32_t rows = ArtifactRows(board);
            // Column and row are folded into one number so that Complete can compare tiles as
            // plain integers. With 4 rows, column 2 and row 1 become 2 * 4 + 1 = 9, and the test
            // below splits 9 back into 9 / 4 = 2 and 9 % 4 = 1.
            Complete(artifactLines, move.tile * rows + move.row,
                     [&](int32_t i) {
                         auto info = board.GetDiceTileInfo({i / rows, i % rows});
                         return info && info->isConsumed;
                     },
                     move);
            break;
        }
    }
}

// Works in three steps: gather distinct selections, gather open tiles as probes, then test each
// pair of them. The returned reference is to a member that the next call clears and refills, so a
// caller must copy a move it wants to keep beyond that.
const std::vector<StageMove>& StageMoves::Legal() {
    std::vector<StageMove>& moves = listed;
    moves.clear();
    InGameState& s = stage();
    DiceTableModel& table = *s.DiceTable;
    constexpr int32_t dice = DiceTableModel::TABLE_SIZE;
    // One selection per kind: a single die of each face (jokers apart), a pair of each face.
    SmallList<std::pair<int32_t, int32_t>, 2 * dice> selections;
    SmallList<int32_t, dice> singleSeen, pairSeen;
    for (int32_t die = 0; die < dice; ++die) {
        const DiceInfo& d = table.diceList[die];
        if (d.isConsumed) continue;
        // Jokers get a key of their own, outside the faces, so a joker showing 6 is not taken for
        // a repeat of an ordinary 6. Free dice 3, 3, 5 and a joker give four selections: a single
        // 3, the pair of 3s, a single 5 and the joker alone.
        const int32_t key = d.isJocker ? 100 : d.number;
        if (std::find(singleSeen.begin(), singleSeen.end(), key) == singleSeen.end()) {
            singleSeen.push_back(key);
            selections.emplace_back(die, -1);
        }
        if (d.isJocker) continue;
        for (int32_t other = die + 1; other < dice; ++other) {
            const DiceInfo& o = table.diceList[other];
            if (o.isConsumed || o.isJocker || o.number != d.number) continue;
            if (std::find(pairSeen.begin(), pairSeen.end(), d.number) == pairSeen.end()) {
                pairSeen.push_back(d.number);
                selections.emplace_back(die, other);
            }
            // One partner is enough, as any further die of the same face would only give an
            // equivalent pair.
            break;
        }
    }

    struct Span {
        StageBoard board;
        int32_t tiles;
    };
    SmallList<Span, 5> spans;
    spans.push_back({StageBoard::QUEST, static_cast<int32_t>(s.QuestBoard->tileMatrix.size())});
    spans.push_back({StageBoard::DUNGEON, static_cast<int32_t>(s.DungeonBoard->tileMatrix.size())});
    spans.push_back({StageBoard::REINFORCE, static_cast<int32_t>(s.ReinforceBoard->reinforceSequnce.size())});
    spans.push_back({StageBoard::ADVENTURE, static_cast<int32_t>(s.AdventureBoard->adventureSequnce.size())});
    if (worldBoard) spans.push_back({StageBoard::WORLD, static_cast<int32_t>(worldBoard->tileMatrix.size())});

    // Each selection is only looked at, not clicked: the dice's selection marks are set for the fit tests
    // and put back afterwards, so the table never sees the probe (no sound, no change notified).
    std::array<DiceInfo, dice> before{};
    // The copy is taken before any mark is changed. It supplies both the consumed flags during the
    // probing and the marks to restore at the end.
    std::copy_n(table.diceList.begin(), dice, before.begin());

    // The boards' fit tests in two parts: what a tile asks, read once here for every selection, and
    // whether the selection gives it, asked per selection. A tile its board has used up (or, on the two
    // tracks, one not yet reached) takes no die whatever the selection and is left out at once.
    const InGameUserModel& hero = *s.InGameUser;
    const bool coinsLeft = hero.Credit() > 0;
    // The dwarf factory's tiles each take a stage coin too, as its description tells.
    const bool worldOpen = worldBoard && (worldBoardName != kCoinBoard || coinsLeft);
    probes.clear();
    descriptions.clear();
    for (const Span& span : spans)
        for (int32_t tile = 0; tile < span.tiles; ++tile) {
            // The probe is added first and taken off again at the end of the pass if it did not
            // open, so it is filled in place. The reference must not be used after that removal.
            Probe& probe = probes.emplace_back();
            probe.board = span.board;
            probe.tile = tile;
            try {
                switch (span.board) {
                    case StageBoard::QUEST:
                        probe.need = Utils::RewardUtils::QuestBoardNeed(tile);
                        probe.open = probe.need.has_value();
                        break;
                    case StageBoard::DUNGEON:
                        // At 20 hit points or fewer the need stays empty and the tile is dropped;
                        // at 21 the tile's need is read. The fit test later dereferences need, so
                        // a quest or dungeon probe may only stay open when it holds a value.
                        if (hero.Hp() > kDungeonHpLimit) probe.need = Utils::RewardUtils::DungeonBoardNeed(tile);
                        probe.open = probe.need.has_value();
                        break;
                    case StageBoard::REINFORCE:
                        probe.open = coinsLeft && s.ReinforceBoard->IsCollectableBoard(tile);
                        break;
                    case StageBoard::ADVENTURE:
                        probe.open = s.AdventureBoard->IsConsumableBoard(tile);
                        if (probe.open)
                            probe.step = s.AdventureBoard->adventureSequnce.at(static_cast<size_t>(tile)).value;
                        break;
                    case StageBoard::WORLD: probe.open = worldOpen; break;
                    // Artifact tiles are not among the spans, because they are addressed by column
                    // and row; the loop after this one adds them.
                    case StageBoard::ARTIFACT: break;
                }
            } catch (const std::exception&) {
                // A board that cannot answer takes nothing.
                probe.open = false;
            }
            if (!probe.open) probes.pop_back();
        }
    const ArtifactBoardModel* artifact = artifactPresenter ? s.ArtifactBoard : nullptr;
    if (artifact)
        for (size_t x = 0; x < artifact->tileMatrix.size(); ++x)
            for (size_t y = 0; y < artifact->tileMatrix[x].size(); ++y) {
                if (artifact->tileMatrix[x][y].isConsumed) continue;
                Probe& probe = probes.emplace_back();
                probe.board = StageBoard::ARTIFACT;
                probe.tile = static_cast<int32_t>(x);
                probe.row = static_cast<int32_t>(y);
                probe.open = true;
            }
    // Has to come before the selection loop, where Describe reads these lines for artifact tiles.
    ReadArtifactRewards();

    for (const auto& [die, pair] : selections) {
        // The marks are written into the table itself because the reads below, and the world
        // board's fit test, which is given only a tile, take the selection from there. Consumed
        // dice keep the mark they had.
        for (int32_t i = 0; i < DiceTableModel::TABLE_SIZE; ++i)
            table.diceList[i].isSelected = before[i].isConsumed ? before[i].isSelected : (i == die || i == pair);
        const int32_t face = table.diceList[die].number;
        const bool joker = table.diceList[die].isJocker;
        const bool single = table.SelectedCount() == 1;
        const DiceSelection selection = table.GetSelectedDiceInfo();
        const DiceTableModel::SelectionRead read = table.ReadSelection();
        for (Probe& probe : probes) {
            bool fits = false;
            switch (probe.board) {
                case StageBoard::QUEST:
                case StageBoard::DUNGEON: fits = Utils::RewardUtils::IsNeedMet(*probe.need, read); break;
                case StageBoard::REINFORCE: fits = single; break;
                // The step is the lowest face accepted: with a step of 4, a single die showing 4,
                // 5 or 6 fits and a 3 does not. Pairs are turned down whatever their face.
                case StageBoard::ADVENTURE: fits = single && face >= probe.step; break;
                case StageBoard::WORLD:
                    try {
                        fits = worldBoard->IsConsumable(probe.tile);
                    } catch (const std::exception&) {
                        fits = false;
                    }
                    break;
                case StageBoard::ARTIFACT:
                    fits = Utils::RewardUtils::ArtifactTileTakes(
                        artifact->tileMatrix[static_cast<size_t>(probe.tile)][static_cast<size_t>(probe.row)], selection);
                    break;
            }
            // The key must be built from the same values as in Make, or a refused placement would
            // keep coming back. As it includes face, pair and joker, a refusal rules out only that
            // kind of selection on the tile, not the tile itself.
            if (!fits || refused.count(Key(probe.board, probe.tile, probe.row, face, pair >= 0, joker))) continue;
            // What the tile would pay reads the same for every selection: it is read once.
            if (probe.described < 0) {
                // The probe keeps an index and not a pointer, since descriptions may move its
                // elements when it grows. Tiles that no selection fits are never described, which
                // saves the reward search for them.
                probe.described = static_cast<int32_t>(descriptions.size());
                StageMove& description = descriptions.emplace_back();
                description.board = probe.board;
                description.tile = probe.tile;
                description.row = probe.row;
                Describe(description);
            }
            // Starts as a copy of the shared description, so the three dice fields have to be set
            // afterwards for each selection.
            StageMove& move = moves.emplace_back(descriptions[static_cast<size_t>(probe.described)]);
            move.die = die;
            move.pair = pair;
            move.face = face;
        }
    }
    for (int32_t i = 0; i < DiceTableModel::TABLE_SIZE; ++i) table.diceList[i].isSelected = before[i].isSelected;
    return moves;
}

// Rebuilt at each listing, so that rewards collected since the last one carry their current flag.
// The tile numbers use the same column * rows + row formula as Describe, and the two must change
// together.
void StageMoves::ReadArtifactRewards() {
    artifactLines.clear();
    const InGameState& s = stage();
    if (!s.ArtifactBoard) return;
    const ArtifactBoardModel& board = *s.ArtifactBoard;
    const int32_t rows = ArtifactRows(board);
    for (const auto& reward : board.rewardList) {
        RewardLine line{reward.type, reward.isCollected, {}};
        for (const auto& pos : reward.connections) line.tiles.push_back(pos.x * rows + pos.y);
        artifactLines.push_back(line);
    }
}

// Returns null for an index outside the board or a tile without a button, which Make treats as a
// failed click. World tiles are looked up by object name at each call because their board object
// can be replaced; the other lists are those BindPage stored.
Engine::Button* StageMoves::TileButton(StageBoard board, int32_t tile) const {
    const std::vector<Engine::Button*>* list = nullptr;
    switch (board) {
        case StageBoard::QUEST: list = &questTiles; break;
        case StageBoard::DUNGEON: list = &dungeonTiles; break;
        case StageBoard::REINFORCE: list = &reinforceTiles; break;
        case StageBoard::ADVENTURE: list = &adventureTiles; break;
        case StageBoard::WORLD: {
            if (!worldBoard || !worldBoardObject || tile < 0 || static_cast<size_t>(tile) >= worldBoard->tileMatrix.size())
                return nullptr;
            auto* object = FindBelow(*worldBoardObject, "Tile" + std::to_string(tile));
            return object ? object->GetComponent<Engine::Button>() : nullptr;
        }
        // Artifact tiles have no entry here, as Make hands their clicks straight to the presenter.
        case StageBoard::ARTIFACT: return nullptr;
    }
    if (!list || tile < 0 || static_cast<size_t>(tile) >= list->size()) return nullptr;
    return (*list)[static_cast<size_t>(tile)];
}

// Selects the dice, clicks the tile, then judges success by the state of the first die, since the
// click itself does not tell whether the board accepted the placement. False is also returned when
// the dice could not be selected or no click was possible; those cases add nothing to the
// refusals.
bool StageMoves::Make(const StageMove& move) {
    game.scene().MakeCurrent();
    DiceTableModel& table = *stage().DiceTable;
    if (!Select(move.die, move.pair)) return false;
    if (move.board == StageBoard::ARTIFACT) {
        if (!artifactPresenter) return false;
        artifactPresenter->OnClickTile({move.tile, move.row});
    } else {
        auto* button = TileButton(move.board, move.tile);
        if (!button || !button->Click()) {
            if (std::getenv("DICEWORLDS_SIM_TRACE"))
                std::fprintf(stderr, "    no click: button %p clickable %d active %d fits %d\n", static_cast<void*>(button),
                             button ? button->IsClickable() : -1, button ? button->gameObject().activeInHierarchy() : -1,
                             worldBoard ? worldBoard->IsConsumable(move.tile) : -1);
            // The dice were already selected by this point, so the marks are taken off before
            // leaving.
            ClearSelection();
            return false;
        }
    }
    // A used die keeps its selected mark; a die a reward put straight back in the emptied slot is free and
    // unselected. Only a refused placement leaves the die selected and free.
    const DiceInfo& die = table.diceList[move.die];
    const bool used = !(die.isSelected && !die.isConsumed);
    if (!used) {
        // Noted so that the next listing leaves this placement out; otherwise a bot that picks the
        // same best move each time could choose it without end. The die was not consumed, so its
        // joker flag still matches the one Legal used.
        refused.insert(Key(move.board, move.tile, move.row, move.face, move.IsPair(), die.isJocker));
        ClearSelection();
    }
    return used;
}

// Packs the six values into one integer, each in its own range, so different placements get
// different keys as long as tile and row stay within 0 to 63 and face within 0 to 7. A pair of 5s
// without a joker on dungeon tile 3 gives 1 * 64 + 3 = 67, then 67 * 64 + 0 = 4288, 4288 * 8 + 5 =
// 34309, 34309 * 2 + 1 = 68619 and 68619 * 2 + 0 = 137238.
int64_t StageMoves::Key(StageBoard board, int32_t tile, int32_t row, int32_t face, bool pair, bool joker) {
    return ((((static_cast<int64_t>(board) * 64 + tile) * 64 + row) * 8 + face) * 2 + (pair ? 1 : 0)) * 2 + (joker ? 1 : 0);
}

bool StageMoves::ClickRoll() {
    game.scene().MakeCurrent();
    // The refusals are dropped before the click and whether or not it succeeds. False means that
    // no roll button was bound or that it did not take the click.
    refused.clear();
    return rollButton && rollButton->Click();
}

}  // namespace App
