/*
 * Keeps the dice in diceList, where each slot carries its own consumed and selected flags; no
 * separate selection is stored, so questions about it scan those flags afresh. A roll or AddDice
 * fills consumed slots, SelectElement sets the marks, the fit test compares the marked dice with a
 * tile, and ConsumeElement turns them back into empty slots. Mutators report through the shared
 * Subject once the flags are settled, so observers read a finished table.
 */
#include "stage/model/DiceTableModel.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/model/RandomGenerateService.h"
#include "core/model/SoundCue.h"
#include "engine/TextFormat.h"

namespace App {

namespace {

void PlaySfx(const std::string& key) { SoundCue::Play(key); }

}  // namespace

// The table starts with a subject of its own, so changes can be announced before Injection swaps
// in a shared one.
DiceTableModel::DiceTableModel()
    : randomGenerator(std::make_shared<Service::RandomGenerateService>()),
      Subject(std::make_shared<ChangeSubject>()) {}

void DiceTableModel::CleenUpTable() {
    for (auto& dice : diceList) {
        dice.isConsumed = true;
        dice.isJocker = false;
        dice.isSelected = false;
    }
    NotifyChange();
}

void DiceTableModel::Injection(ChangeSubjectPtr _subject) {
    // Checked before the assignment, so a failed injection leaves the current subject in place.
    if (!_subject) throw std::logic_error("[DiceTableModel] Injection of a null change subject");
    Subject = std::move(_subject);
}

void DiceTableModel::GenerateNewTable() {
    // Only as many faces are drawn as there are empty slots: with slots 1 and 4 used up, two are
    // drawn, the first for slot 1 and the second for slot 4.
    const auto used = std::count_if(diceList.begin(), diceList.end(), [](const DiceInfo& d) { return d.isConsumed; });
    const std::vector<int32_t> faces =
        randomGenerator->GetRandomList(minDiceConfig, maxDiceConfig, static_cast<int32_t>(used));
    size_t next = 0;
    for (auto& dice : diceList) {
        // The size test also stops the refill if the service returns fewer faces than asked; the
        // remaining slots stay empty.
        if (!dice.isConsumed || next >= faces.size()) continue;
        dice.number = faces[next++];
        dice.isConsumed = false;
        dice.isJocker = false;
        dice.isSelected = false;
    }
    NotifyChange();
}

void DiceTableModel::AddDice(int32_t _value, bool _isJocker) {
    auto slot = std::find_if(diceList.begin(), diceList.end(), [](const DiceInfo& d) { return d.isConsumed; });
    if (slot == diceList.end()) return;
    slot->number = _value;
    slot->isJocker = _isJocker;
    slot->isConsumed = false;
    slot->isSelected = false;
    NotifyChange();
}

// Works on a free die as well as an empty slot, and takes the die out of the selection.
void DiceTableModel::ReplaceDice(int32_t _index, int32_t _value) {
    CheckIndex(_index);
    auto& dice = diceList[static_cast<size_t>(_index)];
    dice.number = _value;
    dice.isConsumed = false;
    dice.isSelected = false;
    NotifyChange();
}

bool DiceTableModel::IsFullTable() const {
    return std::none_of(diceList.begin(), diceList.end(), [](const DiceInfo& d) { return d.isConsumed; });
}

void DiceTableModel::SelectElement(int32_t _index) {
    CheckIndex(_index);
    auto& dice = diceList[static_cast<size_t>(_index)];
    if (dice.isSelected) {
        dice.isSelected = false;
        NotifyChange();
        return;
    }
    const auto selection = GetSelectedDiceInfo();
    // With a 3 selected, clicking a 5 leaves only the 5, while clicking another 3 makes a pair.
    // Clearing has to come before the mark below, which it would otherwise wipe out.
    if (dice.isJocker || (!selection.empty() && selection.front().number != dice.number)) {
        ClearSelection();
    } else if (selection.size() >= 2) {
        // A pair is the largest selection; a third die of the face is refused without a sound.
        NotifyChange();
        return;
    }
    dice.isSelected = true;
    PlaySfx("SFX_DICE_FOCUS");
    NotifyChange();
}

// First means table order, not click order: with slots 3 and then 0 clicked as a pair, slot 0 is
// returned.
std::optional<DiceInfo> DiceTableModel::GetFocusedDiceInfo() const {
    const auto selection = GetSelectedDiceInfo();
    if (selection.empty()) return std::nullopt;
    return selection.front();
}

bool DiceTableModel::IsSelected() const { return SelectedCount() > 0; }

bool DiceTableModel::IsMultipleSelected() const { return SelectedCount() > 1; }

DiceSelection DiceTableModel::GetSelectedDiceInfo() const {
    DiceSelection selection;
    for (const auto& dice : diceList)
        if (!dice.isConsumed && dice.isSelected) selection.push_back(dice);
    return selection;
}

bool DiceTableModel::IsConsumable(int32_t _number, bool _isDouble, bool _isJocker) const {
    // Read straight off the table: every fit test of every tile asks this.
    return IsConsumable(ReadSelection(), _number, _isDouble, _isJocker);
}

// The result points into diceList, so it must be used before the table changes. Comparing each die
// with the first one is enough to know whether all share a face.
DiceTableModel::SelectionRead DiceTableModel::ReadSelection() const {
    SelectionRead read;
    for (const auto& dice : diceList) {
        if (dice.isConsumed || !dice.isSelected) continue;
        if (!read.first) read.first = &dice;
        else if (dice.number != read.first->number) read.oneFace = false;
        ++read.selected;
    }
    return read;
}

bool DiceTableModel::IsConsumable(const SelectionRead& _selection, int32_t _number, bool _isDouble, bool _isJocker) {
    if (!_selection.first) return false;
    const bool ledByJocker = _selection.first->isJocker;
    // A selection led by a joker fits every tile, doubles included; mixed faces without that lead
    // fit none, not even a joker tile.
    if (!_selection.oneFace || ledByJocker) return ledByJocker;
    // A pair of 4s fits a double 4 but not a single 4, and one 4 the reverse. A joker tile takes
    // either through the last return.
    if ((_selection.selected == 2) == _isDouble && _number == _selection.first->number) return true;
    return _isJocker;
}

int32_t DiceTableModel::SelectedCount() const {
    int32_t selected = 0;
    for (const auto& dice : diceList) selected += !dice.isConsumed && dice.isSelected;
    return selected;
}

void DiceTableModel::ConsumeElement() {
    PlaySfx("SFX_CONSUME_DICE");
    // The selected mark stays set, which is why the selection scans also test isConsumed;
    // refilling the slot clears it.
    for (auto& dice : diceList)
        if (!dice.isConsumed && dice.isSelected) dice.isConsumed = true;
    NotifyChange();
}

void DiceTableModel::NotifyChange() const {
    if (Subject) Subject->OnNext(Rx::Unit{});
}

void DiceTableModel::ClearSelection() {
    // Every free die drops out of the selection; an empty slot's mark means nothing until it is refilled.
    for (auto& dice : diceList) dice.isSelected = dice.isConsumed;
}

void DiceTableModel::CheckIndex(int32_t _index) const {
    // Callers check before touching a die, so a bad index throws with the table unchanged.
    if (_index < 0 || static_cast<size_t>(_index) >= diceList.size())
        throw std::out_of_range(
            Engine::TextFormat::Format("[DiceTableModel] dice index {0} outside the table of {1}", _index, diceList.size()));
}

}  // namespace App
