#pragma once
// The row of six dice the player rolls, selects (one die, or a pair of one face) and places on board
// tiles. Shares the stage's change subject, so every change reaches the observers of InGameState.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/model/ChangeSubject.h"
#include "engine/Component.h"
#include "stage/model/DiceInfo.h"
#include "stage/model/DiceSelection.h"

namespace App::Service {
class IRandomGenerateService;
}

namespace App {

class DiceTableModel : public Engine::Component {
public:
    static constexpr int32_t TABLE_SIZE = 6;

    DiceTableModel();

    std::shared_ptr<Service::IRandomGenerateService> randomGenerator;
    ChangeSubjectPtr Subject;
    int32_t minDiceConfig = 1;  // inclusive range of rolled faces
    int32_t maxDiceConfig = 6;
    std::vector<DiceInfo> diceList = std::vector<DiceInfo>(TABLE_SIZE);

    // --- Preparation ---
    // Empties every slot (faces are kept); the table stays empty until the next roll.
    void CleenUpTable();
    // Replaces the change subject; throws std::logic_error on null.
    void Injection(ChangeSubjectPtr _subject);

    // --- Rolling ---
    // Refills every used die with a new face; free dice keep theirs.
    void GenerateNewTable();
    // Fills the first used die; does nothing on a full table.
    void AddDice(int32_t _value, bool _isJocker);
    // Throws std::out_of_range for an index outside the table.
    void ReplaceDice(int32_t _index, int32_t _value);
    bool IsFullTable() const;

    // --- Selection ---
    // A click on a die; throws std::out_of_range for an index outside the table.
    void SelectElement(int32_t _index);
    std::optional<DiceInfo> GetFocusedDiceInfo() const;
    bool IsSelected() const;
    bool IsMultipleSelected() const;
    // The free selected dice, in table order.
    DiceSelection GetSelectedDiceInfo() const;
    DiceSelection selectedDiceList() const { return GetSelectedDiceInfo(); }
    // How many free dice are selected.
    int32_t SelectedCount() const;
    // Whether the selection fits a tile of that face, double flag and joker flag.
    bool IsConsumable(int32_t _number, bool _isDouble, bool _isJocker) const;
    // The selection as the fit test reads it, read once for many tiles: its first free selected die,
    // how many there are and whether they show one face.
    struct SelectionRead {
        const DiceInfo* first = nullptr;
        size_t selected = 0;
        bool oneFace = true;
    };
    SelectionRead ReadSelection() const;
    static bool IsConsumable(const SelectionRead& _selection, int32_t _number, bool _isDouble, bool _isJocker);

    // --- Consumption ---
    // Uses up the selected dice.
    void ConsumeElement();

private:
    void NotifyChange() const;
    void ClearSelection();
    void CheckIndex(int32_t _index) const;
};

}  // namespace App
