/*
 * Converts board kinds to template names and back. The reverse lookup runs through ToString, so
 * the names are written in one place.
 */
#include "worldboards/WorldBoardKind.h"

namespace App {

std::string ToString(WorldBoardKind kind) {
    switch (kind) {
        case WorldBoardKind::PENGUIN_FRIENDS: return "PenguinFriends";
        case WorldBoardKind::PYRAMID: return "Pyramid";
        case WorldBoardKind::IGLOO: return "Igloo";
        case WorldBoardKind::SMELT_DICE: return "SmeltDice";
        case WorldBoardKind::DWARF_FACTORY: return "DwarfFactory";
        case WorldBoardKind::MAGMA_ALTAR: return "MagmaAltar";
        case WorldBoardKind::SCALES_OF_JUSTICE: return "ScalesOfJustice";
        case WorldBoardKind::JUSTICE_BALANCE: return "JusticeBalance";
        case WorldBoardKind::SYNTHESIZE_DICE: return "SynthesizeDice";
        case WorldBoardKind::DESERT_TRIDENT: return "DesertTrident";
        case WorldBoardKind::MYSTERY_POND: return "MysteryPond";
    }
    // A value outside the enum becomes its number, such as "42".
    return std::to_string(static_cast<int32_t>(kind));
}

// Matches exactly, so "penguinfriends" gives nullopt. A new kind needs both a case above and an
// entry in ALL_WORLD_BOARD_KINDS to be found.
std::optional<WorldBoardKind> WorldBoardKindFromString(const std::string& name) {
    for (WorldBoardKind kind : ALL_WORLD_BOARD_KINDS)
        if (ToString(kind) == name) return kind;
    return std::nullopt;
}

}  // namespace App
