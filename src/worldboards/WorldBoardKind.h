#pragma once
// The eleven kinds of world skill board, by the name a template gives ("PenguinFriends").

#include <cstdint>
#include <optional>
#include <string>

namespace App {

enum class WorldBoardKind : int32_t {
    PENGUIN_FRIENDS = 0,
    PYRAMID = 1,
    IGLOO = 2,
    SMELT_DICE = 3,
    DWARF_FACTORY = 4,
    MAGMA_ALTAR = 5,
    SCALES_OF_JUSTICE = 6,
    JUSTICE_BALANCE = 7,
    SYNTHESIZE_DICE = 8,
    DESERT_TRIDENT = 9,
    MYSTERY_POND = 10,
};

inline constexpr WorldBoardKind ALL_WORLD_BOARD_KINDS[] = {
    WorldBoardKind::PENGUIN_FRIENDS, WorldBoardKind::PYRAMID,           WorldBoardKind::IGLOO,
    WorldBoardKind::SMELT_DICE,      WorldBoardKind::DWARF_FACTORY,     WorldBoardKind::MAGMA_ALTAR,
    WorldBoardKind::SCALES_OF_JUSTICE, WorldBoardKind::JUSTICE_BALANCE, WorldBoardKind::SYNTHESIZE_DICE,
    WorldBoardKind::DESERT_TRIDENT,  WorldBoardKind::MYSTERY_POND};

// "PenguinFriends", "Pyramid", ... as templates name them.
std::string ToString(WorldBoardKind kind);
std::optional<WorldBoardKind> WorldBoardKindFromString(const std::string& name);

}  // namespace App
