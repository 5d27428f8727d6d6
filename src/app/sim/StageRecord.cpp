/*
 * Turns a record into one comma-separated line of 22 cells and back. The order of the cells is the
 * whole format: there is no header and no escaping, so ToLine, FromLine and the cell count have to
 * change together. A line that cannot be read gives an empty optional instead of an exception.
 */
#include "app/sim/StageRecord.h"

#include <cstdio>
#include <sstream>
#include <vector>

namespace App {

std::string StageRecord::ToLine() const {
    std::ostringstream line;
    line << mode << ',' << bot << ',' << world << ',' << stage << ',' << board << ',' << attempt << ',' << (win ? 1 : 0)
         << ',' << level << ',' << hp << ',' << attack << ',' << villainHp << ',' << villainAttack << ',';
    char cooltime[32];
    // Four decimals are kept: 1.23456 comes back as 1.2346, and such a record no longer equals the
    // one written.
    std::snprintf(cooltime, sizeof cooltime, "%.4f", villainCooltime);
    line << cooltime << ',' << attacks << ',' << coins << ',' << diamonds << ',' << stageCoins << ',' << placements
         << ',' << rolls << ',' << refused << ',' << (worldBoard.empty() ? "-" : worldBoard) << ',' << villainBuff;
    return line.str();
}

std::optional<StageRecord> StageRecord::FromLine(const std::string& text) {
    std::vector<std::string> cells;
    std::stringstream in(text);
    for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
    // A comma inside a text field would add a cell, so that line is refused here, before any cell
    // is indexed.
    if (cells.size() != 22) return std::nullopt;
    try {
        StageRecord r;
        size_t i = 0;
        r.mode = cells[i++];
        r.bot = cells[i++];
        r.world = std::stoi(cells[i++]);
        r.stage = std::stoi(cells[i++]);
        r.board = std::stoll(cells[i++]);
        r.attempt = std::stoll(cells[i++]);
        r.win = cells[i++] == "1";
        r.level = std::stoi(cells[i++]);
        r.hp = std::stoi(cells[i++]);
        r.attack = std::stoi(cells[i++]);
        r.villainHp = std::stoi(cells[i++]);
        r.villainAttack = std::stoi(cells[i++]);
        r.villainCooltime = std::stod(cells[i++]);
        r.attacks = std::stoi(cells[i++]);
        r.coins = std::stoll(cells[i++]);
        r.diamonds = std::stoll(cells[i++]);
        r.stageCoins = std::stoi(cells[i++]);
        r.placements = std::stoi(cells[i++]);
        r.rolls = std::stoi(cells[i++]);
        r.refused = std::stoi(cells[i++]);
        // Undoes the dash that ToLine writes for an empty name.
        r.worldBoard = cells[i] == "-" ? "" : cells[i];
        ++i;
        r.villainBuff = std::stoi(cells[i++]);
        return r;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace App
