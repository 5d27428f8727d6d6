/*
 * Exercises the six-slot dice table: which clicks build a selection, which tiles that selection
 * fits, and how dice are rolled, used up, added and replaced. The fixture swaps in a scripted
 * random generator and a sound recorder and counts the notifications on an injected subject. Most
 * tests lay known faces straight into the slots, act through the table's methods and compare
 * slots, sounds and notifications. A used die stays in its slot, marked as consumed, until a roll,
 * AddDice or ReplaceDice writes a new die there, and much of what is checked here rests on that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Scene.h"
#include "stage/model/DiceTableModel.h"
#include "stage/FakeRandom.h"
#include "stage/SoundRecorder.h"

namespace {

using App::DiceInfo;
using App::DiceTableModel;

constexpr int32_t J = 100;  // marks a joker in a row of faces: J + 6 is a joker showing 6

class DiceTableModelTest : public ::testing::Test {
protected:
    Engine::Scene scene;
    // Declared after the scene because members are initialised in order and the loop needs the
    // finished scene.
    Engine::FrameLoop loop{scene};
    std::shared_ptr<StageTest::SoundRecorder> sound = StageTest::SoundRecorder::Install(scene);
    std::shared_ptr<StageTest::FakeRandom> random = std::make_shared<StageTest::FakeRandom>();
    App::ChangeSubjectPtr subject = std::make_shared<App::ChangeSubject>();
    DiceTableModel& table = scene.CreateObject("DiceTable").AddComponent<DiceTableModel>();
    int changes = 0;
    Rx::CompositeDisposable subs;

    void SetUp() override {
        // Replaces the generator the table starts with, so the rolled faces are the ones a test
        // pushes.
        table.randomGenerator = random;
        table.Injection(subject);
        // Counts each notification the table sends through the injected subject. Tests set the
        // counter back to 0 after their preparation.
        subs.Add(subject->Subscribe([this](const Rx::Unit&) { ++changes; }));
    }

    // Puts free, unselected dice with these faces on the table (J + f for a joker showing f).
    void Lay(const std::vector<int32_t>& faces) {
        // Writes every slot directly, without a sound or a notification, and clears old selections
        // because each die is new. Slots beyond the given faces get a default DiceInfo.
        for (size_t i = 0; i < table.diceList.size(); ++i) {
            DiceInfo d;
            if (i < faces.size()) {
                // A value above 100 is split in two: 106 becomes a joker with number 6, while a
                // plain 6 stays as it is.
                d.isJocker = faces[i] > J;
                d.number = d.isJocker ? faces[i] - J : faces[i];
                d.isConsumed = false;
            }
            table.diceList[i] = d;
        }
    }

    std::vector<int32_t> SelectedIndexes() const {
        // Both flags are checked because a used die keeps its selected mark.
        std::vector<int32_t> selected;
        for (size_t i = 0; i < table.diceList.size(); ++i)
            if (table.diceList[i].isSelected && !table.diceList[i].isConsumed) selected.push_back(static_cast<int32_t>(i));
        return selected;
    }

    std::vector<int32_t> Faces() const {
        // Lists all slots, including those whose die is used up.
        std::vector<int32_t> faces;
        for (const auto& d : table.diceList) faces.push_back(d.number);
        return faces;
    }
};

// --- Selection -------------------------------------------------------------------------------------

struct ClickCase {
    const char* name;
    std::vector<int32_t> faces;
    std::vector<int32_t> clicks;
    std::vector<int32_t> selected;  // after the last click
    // Counts the clicks that selected a die; clicks that unselect a die or are refused make no
    // sound.
    int focusSounds;
};

// A selection holds at most two dice of one face. With faces 3, 5, 3, clicks on slots 0 and 2 make
// a pair, and a click on slot 1 then drops both and leaves the 5 alone. A joker always starts a
// new selection when clicked, so a joker and a plain die form a pair only if the joker came first
// and the faces match.
TEST_F(DiceTableModelTest, ClickSequencesFollowTheSelectionRules) {
    const ClickCase cases[] = {
        {"one die", {3, 5, 3, 1, 2, 6}, {0}, {0}, 1},
        {"same face makes a pair", {3, 5, 3, 1, 2, 6}, {0, 2}, {0, 2}, 2},
        {"another face starts over", {3, 5, 3, 1, 2, 6}, {0, 2, 1}, {1}, 3},
        {"a second click unselects silently", {3, 5, 3, 1, 2, 6}, {0, 2, 1, 1}, {}, 3},
        {"unselecting one die of a pair keeps the other", {3, 5, 3, 1, 2, 6}, {0, 2, 0}, {2}, 2},
        {"a third die of the face is refused silently", {3, 3, 3, 1, 2, 6}, {0, 1, 2}, {0, 1}, 2},
        {"a joker clears a pair and stands alone", {4, 4, J + 6, 1, 2, 3}, {0, 1, 2}, {2}, 3},
        {"a die of the joker's face joins it", {J + 6, 6, 1, 2, 3, 4}, {0, 1}, {0, 1}, 2},
        {"a die of another face replaces the joker", {J + 6, 2, 1, 2, 3, 4}, {0, 1}, {1}, 2},
        {"a second joker replaces the first", {J + 6, J + 6, 1, 2, 3, 4}, {0, 1}, {1}, 2},
        {"a joker clicked after a plain die replaces it", {6, J + 6, 1, 2, 3, 4}, {0, 1}, {1}, 2},
        {"a plain die joins a joker of its face from either side", {6, J + 6, 1, 2, 3, 4}, {1, 0}, {0, 1}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Lay(c.faces);
        sound->Clear();
        changes = 0;
        for (int32_t i : c.clicks) table.SelectElement(i);
        EXPECT_EQ(SelectedIndexes(), c.selected);
        EXPECT_EQ(sound->Count("SFX_DICE_FOCUS"), c.focusSounds);
        EXPECT_EQ(changes, static_cast<int>(c.clicks.size()));  // refused clicks notify too
        EXPECT_EQ(table.IsSelected(), !c.selected.empty());
        EXPECT_EQ(table.IsMultipleSelected(), c.selected.size() > 1);
        // The focused die is the first one in table order, not the one clicked first: clicks on
        // slots 1 and 0 give slot 0.
        const auto focused = table.GetFocusedDiceInfo();
        // Stopping here on a mismatch ensures that front() below is never called on an empty list.
        ASSERT_EQ(focused.has_value(), !c.selected.empty());
        if (focused) {
            EXPECT_EQ(*focused, table.diceList[static_cast<size_t>(c.selected.front())]);
        }
    }
}

TEST_F(DiceTableModelTest, SelectionListsFreeSelectedDiceInTableOrder) {
    Lay({2, 5, 2, 1, 4, 6});
    // Clicked in reverse on purpose, to show that the result follows the slots and not the clicks.
    table.SelectElement(2);
    table.SelectElement(0);
    const auto selected = table.GetSelectedDiceInfo();
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[0], table.diceList[0]);
    EXPECT_EQ(selected[1], table.diceList[2]);
    EXPECT_EQ(table.selectedDiceList(), selected);

    // Used dice keep their mark but are no longer part of the selection.
    table.ConsumeElement();
    EXPECT_TRUE(table.diceList[0].isSelected);
    EXPECT_TRUE(table.GetSelectedDiceInfo().empty());
    EXPECT_FALSE(table.GetFocusedDiceInfo().has_value());
}

// Index 6 is the first one past the six slots. The exception comes before any notification, so
// observers never hear of a rejected call.
TEST_F(DiceTableModelTest, IndexOutsideTheTableIsAProgrammingError) {
    Lay({1, 2, 3, 4, 5, 6});
    for (int32_t index : {-1, 6, 100}) {
        SCOPED_TRACE(index);
        EXPECT_THROW(table.SelectElement(index), std::out_of_range);
        EXPECT_THROW(table.ReplaceDice(index, 3), std::out_of_range);
    }
    EXPECT_EQ(changes, 0);
}

// --- Fit test --------------------------------------------------------------------------------------

struct Tile {
    const char* name;
    int32_t number;
    bool isDouble;
    bool isJocker;
};

// Each answer in fits belongs to the tile at the same position in the tiles array of the test, so
// both must change together.
struct Selection {
    const char* name;
    std::vector<int32_t> faces;   // laid out from slot 0
    std::vector<int32_t> clicks;  // the clicks that build the selection
    std::vector<bool> fits;       // one answer per tile below
};

// The first selected die in table order decides. A leading joker fits every tile, alone or in a
// pair. A leading plain die must match the number, and the count must match too: one 4 fits the
// single 4 and a pair fits the double 4. A joker tile takes any non-empty selection here, and its
// double flag makes no difference, so a lone 4 fits the double joker tile as well.
TEST_F(DiceTableModelTest, FitTestOverSelectionsAndTiles) {
    const Tile tiles[] = {
        {"single 4", 4, false, false}, {"double 4", 4, true, false},   {"single 5", 5, false, false},
        {"double 5", 5, true, false},  {"joker tile", 4, false, true}, {"double joker tile", 4, true, true},
        {"single 6", 6, false, false}, {"double 6", 6, true, false},
    };
    const Selection selections[] = {
        {"nothing", {4, 4}, {}, {false, false, false, false, false, false, false, false}},
        {"a single 4", {4}, {0}, {true, false, false, false, true, true, false, false}},
        {"a pair of 4s", {4, 4}, {0, 1}, {false, true, false, false, true, true, false, false}},
        {"a joker showing 6", {J + 6}, {0}, {true, true, true, true, true, true, true, true}},
        {"a joker leading a 6", {J + 6, 6}, {0, 1}, {true, true, true, true, true, true, true, true}},
        // The joker is clicked first so that it does not clear the 6; in table order the 6 leads.
        {"a 6 leading a joker", {6, J + 6}, {1, 0}, {false, false, false, false, true, true, false, true}},
    };
    for (const auto& s : selections) {
        Lay(s.faces);
        for (int32_t i : s.clicks) table.SelectElement(i);
        // Makes sure that every click held, since a die dropped by the selection rules would leave
        // the answers below describing another selection.
        ASSERT_EQ(SelectedIndexes().size(), s.clicks.size()) << s.name;
        for (size_t t = 0; t < std::size(tiles); ++t) {
            SCOPED_TRACE(std::string(s.name) + " on " + tiles[t].name);
            EXPECT_EQ(table.IsConsumable(tiles[t].number, tiles[t].isDouble, tiles[t].isJocker), s.fits[t]);
        }
    }
}

// --- Rolling ---------------------------------------------------------------------------------------

TEST_F(DiceTableModelTest, RollAfterCleanUpFillsEverySlot) {
    Lay({1, J + 2, 3, 4, 5, 6});
    table.SelectElement(0);
    // Marks all slots as used and removes the joker and selected flags, so the following roll has
    // six dice to replace.
    table.CleenUpTable();
    for (const auto& d : table.diceList) {
        EXPECT_TRUE(d.isConsumed);
        EXPECT_FALSE(d.isJocker);
        EXPECT_FALSE(d.isSelected);
    }
    EXPECT_EQ(Faces(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));  // faces stay, slots are empty

    random->Push({6, 5, 4, 3, 2, 1});
    table.GenerateNewTable();
    // The three values are the lowest face, the highest face and the number of dice: one request
    // covers the whole roll.
    EXPECT_EQ(random->listCalls, (std::vector<StageTest::FakeRandom::ListCall>{{1, 6, 6}}));
    EXPECT_EQ(Faces(), (std::vector<int32_t>{6, 5, 4, 3, 2, 1}));
    EXPECT_TRUE(table.IsFullTable());
    EXPECT_TRUE(SelectedIndexes().empty());
}

// Dice 0 and 2 are used up, so the roll asks for two faces and puts them in slot order: 4 goes to
// slot 0 and 1 to slot 2. The joker in slot 3 is still free and keeps both its face and its flag.
TEST_F(DiceTableModelTest, RollRefillsOnlyUsedDice) {
    Lay({3, 5, 3, J + 1, 2, 6});
    table.SelectElement(0);
    table.SelectElement(2);
    table.ConsumeElement();
    table.SelectElement(4);  // a free selected die keeps its selection over a roll

    random->Push({4, 1});
    changes = 0;
    table.GenerateNewTable();
    EXPECT_EQ(random->listCalls.back(), (StageTest::FakeRandom::ListCall{1, 6, 2}));
    EXPECT_EQ(Faces(), (std::vector<int32_t>{4, 5, 1, 1, 2, 6}));
    EXPECT_TRUE(table.diceList[3].isJocker);
    // The mark left from consumption must go with the refill, or the new die would count as
    // selected at once.
    EXPECT_FALSE(table.diceList[0].isSelected);
    EXPECT_EQ(SelectedIndexes(), (std::vector<int32_t>{4}));
    EXPECT_TRUE(table.IsFullTable());
    EXPECT_EQ(changes, 1);
}

TEST_F(DiceTableModelTest, RollOnAFullTableChangesNoDie) {
    Lay({1, 2, 3, 4, 5, 6});
    const auto before = table.diceList;
    table.GenerateNewTable();
    EXPECT_EQ(table.diceList, before);
    // The generator is still asked, with a count of 0, so it has to accept an empty request.
    EXPECT_EQ(random->listCalls.back(), (StageTest::FakeRandom::ListCall{1, 6, 0}));
}

TEST_F(DiceTableModelTest, RollUsesTheConfiguredFaceRange) {
    table.minDiceConfig = 2;
    table.maxDiceConfig = 4;
    random->Push({2, 3, 4, 2, 3, 4});
    table.GenerateNewTable();
    // The bounds come from the table's two settings at the time of the roll, and all six slots are
    // empty in a new table.
    EXPECT_EQ(random->listCalls.back(), (StageTest::FakeRandom::ListCall{2, 4, 6}));
}

// --- Consumption and added dice --------------------------------------------------------------------

TEST_F(DiceTableModelTest, ConsumeUsesUpOnlyTheSelection) {
    Lay({2, 2, 5, 1, 4, 6});
    table.SelectElement(0);
    table.SelectElement(1);
    // Removes the sounds of the two selections. Consuming the pair then gives one sound and one
    // notification, not one per die.
    sound->Clear();
    changes = 0;
    table.ConsumeElement();
    EXPECT_EQ(sound->Count("SFX_CONSUME_DICE"), 1);
    EXPECT_EQ(changes, 1);
    std::vector<bool> consumed;
    for (const auto& d : table.diceList) consumed.push_back(d.isConsumed);
    EXPECT_EQ(consumed, (std::vector<bool>{true, true, false, false, false, false}));
    EXPECT_FALSE(table.IsFullTable());
}

TEST_F(DiceTableModelTest, AddDiceFillsTheFirstEmptySlot) {
    Lay({1, 2, 3, 4, 5, 6});
    table.diceList[2].isConsumed = true;
    // A used die can still carry its selected mark. It is set here to show that AddDice overwrites
    // the whole slot and does not just flip the consumed flag.
    table.diceList[2].isSelected = true;
    table.diceList[4].isConsumed = true;

    table.AddDice(6, true);
    // The fields are number, joker, selected and consumed. Slot 4 is empty too but stays so,
    // because one call fills one slot.
    EXPECT_EQ(table.diceList[2], (DiceInfo{6, true, false, false}));
    EXPECT_TRUE(table.diceList[4].isConsumed);

    table.AddDice(3, false);
    EXPECT_EQ(table.diceList[4], (DiceInfo{3, false, false, false}));

    // Without an empty slot the call leaves the dice alone and sends no notification, so observers
    // cannot tell that it happened.
    changes = 0;
    const auto full = table.diceList;
    table.AddDice(1, false);  // nothing is lost silently from the table: nothing is added at all
    EXPECT_EQ(table.diceList, full);
    EXPECT_EQ(changes, 0);
}

// Works on a used slot as well: the 4 in slot 3 is selected and consumed, and replacing it gives a
// free plain 5 with neither mark.
TEST_F(DiceTableModelTest, ReplaceDiceMakesTheDieFreeAndUnselected) {
    Lay({1, 2, 3, 4, 5, 6});
    table.SelectElement(3);
    table.ConsumeElement();
    table.ReplaceDice(3, 5);
    EXPECT_EQ(table.diceList[3], (DiceInfo{5, false, false, false}));
}

// --- Wiring ----------------------------------------------------------------------------------------

TEST_F(DiceTableModelTest, ChangesGoToTheInjectedSubjectOnly) {
    auto other = std::make_shared<Rx::Subject<Rx::Unit>>();
    int otherChanges = 0;
    subs.Add(other->Subscribe([&](const Rx::Unit&) { ++otherChanges; }));
    // A second injection takes the place of the first, so the fixture's counter stays at 0 while
    // the new one receives the change.
    table.Injection(other);
    changes = 0;
    table.CleenUpTable();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(otherChanges, 1);
    // A null subject is refused at the moment of wiring, not at the next notification.
    EXPECT_THROW(table.Injection(nullptr), std::logic_error);
}

// Uses no fixture, because its SetUp would replace the generator and inject a subject, and the
// defaults are what is checked here. Empty slots hold face -1 and are marked as consumed, so a
// first roll fills all six.
TEST(DiceTableModelDefaultsTest, StartsWithSixEmptySlotsAndFacesOneToSix) {
    Engine::Scene scene;
    auto& table = scene.CreateObject("DiceTable").AddComponent<DiceTableModel>();
    EXPECT_EQ(table.diceList, std::vector<DiceInfo>(6, DiceInfo{-1, false, false, true}));
    EXPECT_EQ(table.minDiceConfig, 1);
    EXPECT_EQ(table.maxDiceConfig, 6);
    EXPECT_NE(table.randomGenerator, nullptr);
    EXPECT_NO_THROW(table.CleenUpTable());  // a table not yet wired to the stage still works
}

}  // namespace
