/*
 * Gathers stage records and turns them into rows per stage, per board and per campaign player,
 * checks those against fixed goals, and writes the results as CSV, JSON, Markdown and SVG. Add
 * only stores; the row functions go through all records again on every call, with StageRows
 * building on BoardRows and Goals on both. Rows come out of ordered maps, sorted by bot, world and
 * stage, and the search for the first weak stage and the chart lines rely on that order. Stages
 * count from 0 in memory and get 1 added wherever they are shown.
 */
#include "app/sim/SimulationReport.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <set>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace App {
namespace {

using Key = std::tuple<std::string, int32_t, int32_t>;
using BoardKey = std::tuple<std::string, int32_t, int32_t, int64_t>;

// Takes a fraction, so 0.953 becomes "95.3%". The goals compare the unrounded rate: 0.9496 is
// shown as "95.0%" and still misses a goal of 95%.
std::string Percent(double rate) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << rate * 100 << "%";
    return text.str();
}

// Replaces an existing file, and throws with the path when it cannot be opened, so callers need no
// check before writing. The directory has to exist already.
std::ofstream Open(const std::filesystem::path& file) {
    std::ofstream out(file);
    if (!out) throw std::runtime_error("cannot write " + file.string());
    return out;
}

// Fixed colours keep a bot recognisable across the charts. Bots with other names all share the
// grey.
const char* BotColour(const std::string& bot) {
    if (bot == "lookahead") return "#1b7f3b";
    if (bot == "greedy") return "#1f5fbf";
    if (bot == "random") return "#c0392b";
    return "#555555";
}

}  // namespace

void SimulationReport::Add(const StageRecord& record) { records.push_back(record); }

// One row for each board that a bot tried on a stage. Repeated records of the same board are what
// make its chance meaningful: 1 win in 5 tries gives 0.2. Campaign records are skipped because
// their board field means something else, as CampaignRows shows.
std::vector<SimulationReport::BoardRow> SimulationReport::BoardRows() const {
    std::map<BoardKey, BoardRow> rows;
    for (const StageRecord& r : records) {
        if (r.mode != "stage") continue;
        BoardRow& row = rows[{r.bot, r.world, r.stage, r.board}];
        row.bot = r.bot;
        row.world = r.world;
        row.stage = r.stage;
        row.board = r.board;
        ++row.tries;
        if (r.win) ++row.wins;
    }
    std::vector<BoardRow> out;
    for (auto& [key, row] : rows) {
        // tries is at least 1, since a row comes into being only together with its first record.
        row.chance = static_cast<double>(row.wins) / static_cast<double>(row.tries);
        out.push_back(row);
    }
    return out;
}

// Works in two passes: sums are first collected in the very fields that later hold the means, then
// divided once all records are in. Until that division the row's values are totals.
std::vector<SimulationReport::StageRow> SimulationReport::StageRows() const {
    std::map<Key, StageRow> rows;
    for (const StageRecord& r : records) {
        if (r.mode != "stage") continue;
        StageRow& row = rows[{r.bot, r.world, r.stage}];
        row.bot = r.bot;
        row.world = r.world;
        row.stage = r.stage;
        ++row.attempts;
        if (r.win) ++row.wins;
        row.level += r.level;
        row.hp += r.hp;
        row.attack += r.attack;
        row.villainHp += r.villainHp;
        row.villainAttack += r.villainAttack;
        row.villainCooltime += r.villainCooltime;
        row.attacks += r.attacks;
        row.coins += static_cast<double>(r.coins);
        row.diamonds += static_cast<double>(r.diamonds);
        row.stageCoins += r.stageCoins;
        // Stays a total; it is missing from the list of means below on purpose of the column,
        // which counts refusals over all attempts.
        row.refused += r.refused;
    }
    // Built from BoardRows, so a board counts once here however often it was tried.
    std::map<Key, std::pair<int64_t, int64_t>> boards;  // boards, locked out
    for (const BoardRow& b : BoardRows()) {
        auto& count = boards[{b.bot, b.world, b.stage}];
        ++count.first;
        // Strictly below the limit, so a board exactly at it is not locked out. Goals states this
        // limit in words as 20%, and that text has to follow if the constant changes.
        if (b.chance < kLockOutChance) ++count.second;
    }
    std::vector<StageRow> out;
    for (auto& [key, row] : rows) {
        const auto n = static_cast<double>(row.attempts);
        // A new averaged field needs both a sum in the loop above and an entry here; without the
        // entry it would be reported as a total.
        for (double* mean : {&row.level, &row.hp, &row.attack, &row.villainHp, &row.villainAttack,
                             &row.villainCooltime, &row.attacks, &row.coins, &row.diamonds, &row.stageCoins})
            *mean /= n;
        row.winRate = static_cast<double>(row.wins) / n;
        // Attempts per win: 10 attempts with 4 wins cost 2.5. Without a win the value is 0, which
        // means "never cleared" and not "free".
        row.heartsPerClear = row.wins > 0 ? n / static_cast<double>(row.wins) : 0;
        // Both maps use the same bot, world and stage key and read the same stage records, so the
        // entry is already there.
        const auto& count = boards[key];
        row.boards = count.first;
        row.lockedBoardShare = count.first > 0 ? static_cast<double>(count.second) / static_cast<double>(count.first) : 0;
        out.push_back(row);
    }
    return out;
}

// One row per simulated player. In campaign mode the board field carries the player's number, and
// each win counts as one stage cleared. The result depends on a player's wins not repeating a
// stage.
std::vector<SimulationReport::CampaignRow> SimulationReport::CampaignRows() const {
    std::map<std::tuple<std::string, int32_t, int64_t>, CampaignRow> rows;
    for (const StageRecord& r : records) {
        if (r.mode != "campaign") continue;
        CampaignRow& row = rows[{r.bot, r.world, r.board}];
        row.bot = r.bot;
        row.world = r.world;
        row.player = r.board;
        ++row.attempts;
        if (r.win) ++row.stagesCleared;
    }
    std::vector<CampaignRow> out;
    for (auto& [key, row] : rows) {
        // Again 0 stands for no clear at all, not for a cheap one.
        row.heartsPerClear = row.stagesCleared > 0 ? static_cast<double>(row.attempts) / row.stagesCleared : 0;
        out.push_back(row);
    }
    return out;
}

// Each goal comes out with its measured text and a verdict, and missing data always counts as not
// met, so a partial simulation cannot pass by accident.
std::vector<SimulationReport::Goal> SimulationReport::Goals() const {
    const auto rows = StageRows();
    // Looks up a win rate with the stage counted from 0. The empty result keeps "not simulated"
    // apart from a rate of 0.
    const auto rate = [&](const std::string& bot, int32_t world, int32_t stage) -> std::optional<double> {
        for (const StageRow& row : rows)
            if (row.bot == bot && row.world == world && row.stage == stage) return row.winRate;
        return std::nullopt;
    };
    std::vector<Goal> goals;
    // For goals measured by a single rate. The callers test the optional before reading it, and
    // the value is tested again here so that "no data" is never paired with a met goal.
    const auto add = [&](std::string measure, std::string goal, std::optional<double> value, bool met) {
        goals.push_back({std::move(measure), std::move(goal), value ? Percent(*value) : "no data", value && met});
    };
    const auto s1 = rate("greedy", 0, 0);
    add("greedy bot, world 0 stage 1", ">= 95%", s1, s1 && *s1 >= 0.95);
    // Stage index 9 is stage 10 for the reader. Both ends of the range count as met.
    const auto s10 = rate("greedy", 0, 9);
    add("greedy bot, world 0 stage 10", "75-85%", s10, s10 && *s10 >= 0.75 && *s10 <= 0.85);

    // First stage (shown number) below 50%, among the stages simulated in order.
    std::optional<int32_t> firstBelow;
    // Tells the two empty cases apart: greedy rows exist but none falls below half, or there are
    // no greedy rows at all.
    bool anyGreedy = false;
    // Rows are sorted by stage, so the first hit is the lowest one and the loop can stop. Index 19
    // is reported as 20 and meets the goal.
    for (const StageRow& row : rows)
        if (row.bot == "greedy" && row.world == 0) {
            anyGreedy = true;
            if (row.winRate < 0.5) {
                firstBelow = row.stage + 1;
                break;
            }
        }
    goals.push_back({"greedy bot, world 0: first stage below 50%", "18-22",
                     firstBelow ? std::to_string(*firstBelow) : (anyGreedy ? "none simulated" : "no data"),
                     firstBelow && *firstBelow >= 18 && *firstBelow <= 22});

    // Skill: look-ahead minus random over stages 5 to 30, the curve players climb (past the wall both
    // bots lose alike).
    for (int32_t world = 0; world < 3; ++world) {
        std::optional<double> least;
        int32_t at = 0;
        for (const StageRow& row : rows) {
            // Indexes 4 to 29 are the shown stages 5 to 30.
            if (row.bot != "lookahead" || row.world != world || row.stage < 4 || row.stage >= 30) continue;
            const auto other = rate("random", world, row.stage);
            // A stage counts only when both bots played it; otherwise there is no gap to measure.
            if (!other) continue;
            const double gap = row.winRate - *other;
            // Keeps the smallest gap, so the goal holds only if all compared stages reach it.
            // Rates of 0.70 and 0.45 give 25.0 points. On a tie the earlier stage is named.
            if (!least || gap < *least) {
                least = gap;
                at = row.stage + 1;
            }
        }
        std::ostringstream measured;
        if (least)
            measured << std::fixed << std::setprecision(1) << *least * 100 << " points (least, at stage " << at << ")";
        goals.push_back({"look-ahead minus random, world " + std::to_string(world) + ", stages 5-30", ">= 20 points",
                         least ? measured.str() : "no data", least && *least >= 0.2});
    }

    // Lock-out boards: greedy win chance under 20% on boards of stages up to 30.
    int64_t boards = 0, locked = 0;
    for (const BoardRow& b : BoardRows())
        if (b.bot == "greedy" && b.stage < 30) {
            ++boards;
            if (b.chance < kLockOutChance) ++locked;
        }
    // Without boards the share stays empty, which avoids dividing by zero and reports "no data".
    // One locked board in 200 is 0.5% and passes; 2 in 200 is exactly 1% and does not.
    const std::optional<double> share =
        boards ? std::optional<double>(static_cast<double>(locked) / static_cast<double>(boards)) : std::nullopt;
    add("boards with < 20% greedy win chance, stages <= 30", "< 1%", share, share && *share < 0.01);

    // Compares the start of a world with stage 10 of the world before, in both directions, so a
    // start that is much easier fails as well as one that is much harder.
    for (int32_t world = 1; world < 3; ++world) {
        const auto first = rate("greedy", world, 0);
        const auto before = rate("greedy", world - 1, 9);
        std::optional<double> gap;
        if (first && before) gap = std::fabs(*first - *before);
        std::ostringstream measured;
        if (first && before)
            measured << Percent(*first) << " vs " << Percent(*before);
        else
            measured << "no data";
        goals.push_back({"world " + std::to_string(world) + " stage 1 vs world " + std::to_string(world - 1) +
                             " stage 10 (greedy)",
                         "within 5 points", measured.str(), gap && *gap <= 0.05});
    }
    return goals;
}

// Builds a Markdown table. Cells are written as they are, so a measure or goal text must not
// contain a vertical bar, which would split the cell.
std::string SimulationReport::GoalTable(const std::vector<Goal>& goals) {
    std::ostringstream table;
    table << "| measure | goal | measured | met |\n|---|---|---|---|\n";
    for (const Goal& g : goals)
        table << "| " << g.measure << " | " << g.goal << " | " << g.measured << " | " << (g.met ? "yes" : "no") << " |\n";
    return table.str();
}

// Writes the raw records in the order they were added. Write does not call it, so the caller asks
// for this file separately.
void SimulationReport::WriteRecords(const std::filesystem::path& file) const {
    auto out = Open(file);
    // The column names must stay in the order in which StageRecord::ToLine writes its fields.
    out << "mode,bot,world,stage,board,attempt,win,level,hp,attack,villain_hp,villain_attack,villain_cooltime,attacks,"
           "coins,diamonds,stage_coins,placements,rolls,refused,world_board,villain_buff\n";
    for (const StageRecord& r : records) {
        // Works on a copy so that the stage can be raised to its shown number while the stored
        // record keeps counting from 0.
        StageRecord shown = r;
        ++shown.stage;
        out << shown.ToLine() << '\n';
    }
}

// Computes all tables before the first file is opened, then writes them one after another. A file
// that cannot be opened throws, and the files already written stay in the directory.
void SimulationReport::Write(const std::filesystem::path& dir) const {
    std::filesystem::create_directories(dir);
    const auto stages = StageRows();
    const auto boards = BoardRows();
    const auto campaign = CampaignRows();
    const auto goals = Goals();
    {
        auto out = Open(dir / "stages.csv");
        out << "bot,world,stage,attempts,wins,win_rate,level,hp,attack,villain_hp,villain_attack,villain_cooltime,"
               "attacks,coins,diamonds,stage_coins,hearts_per_clear,boards,locked_board_share,refused\n";
        // The four decimals apply to the floating-point columns; counts are still printed as whole
        // numbers. The blocks around the files close each stream before the next one is opened.
        out << std::fixed << std::setprecision(4);
        for (const StageRow& r : stages)
            out << r.bot << ',' << r.world << ',' << r.stage + 1 << ',' << r.attempts << ',' << r.wins << ',' << r.winRate
                << ',' << r.level << ',' << r.hp << ',' << r.attack << ',' << r.villainHp << ',' << r.villainAttack << ','
                << r.villainCooltime << ',' << r.attacks << ',' << r.coins << ',' << r.diamonds << ',' << r.stageCoins
                << ',' << r.heartsPerClear << ',' << r.boards << ',' << r.lockedBoardShare << ',' << r.refused << '\n';
    }
    {
        auto out = Open(dir / "boards.csv");
        out << "bot,world,stage,board,tries,wins,chance\n" << std::fixed << std::setprecision(4);
        for (const BoardRow& b : boards)
            out << b.bot << ',' << b.world << ',' << b.stage + 1 << ',' << b.board << ',' << b.tries << ',' << b.wins
                << ',' << b.chance << '\n';
    }
    {
        auto out = Open(dir / "campaign.csv");
        out << "bot,world,player,attempts,stages_cleared,hearts_per_clear\n" << std::fixed << std::setprecision(4);
        for (const CampaignRow& c : campaign)
            out << c.bot << ',' << c.world << ',' << c.player << ',' << c.attempts << ',' << c.stagesCleared << ','
                << c.heartsPerClear << '\n';
    }
    {
        nlohmann::json summary;
        // Set explicitly so that a report without records holds an empty list and not null.
        summary["stages"] = nlohmann::json::array();
        for (const StageRow& r : stages)
            summary["stages"].push_back({{"bot", r.bot}, {"world", r.world}, {"stage", r.stage + 1},
                                         {"attempts", r.attempts}, {"win_rate", r.winRate}, {"level", r.level},
                                         {"hp", r.hp}, {"attack", r.attack}, {"villain_hp", r.villainHp},
                                         {"villain_attack", r.villainAttack}, {"villain_cooltime", r.villainCooltime},
                                         {"attacks", r.attacks}, {"coins", r.coins}, {"diamonds", r.diamonds},
                                         {"stage_coins", r.stageCoins}, {"hearts_per_clear", r.heartsPerClear},
                                         {"boards", r.boards}, {"locked_board_share", r.lockedBoardShare}});
        summary["campaign"] = nlohmann::json::array();
        // Groups the players by bot and world. The pointers refer to the campaign vector above,
        // which is not changed again.
        std::map<std::pair<std::string, int32_t>, std::vector<const CampaignRow*>> players;
        for (const CampaignRow& c : campaign) players[{c.bot, c.world}].push_back(&c);
        for (const auto& [key, list] : players) {
            // Hearts per clear are taken from the totals, not averaged over players. Two players
            // with 10 attempts each, one clearing 5 stages and the other none, give 20 / 5 = 4,
            // and the player without a clear still adds to the cost.
            double cleared = 0, attempts = 0;
            for (const auto* c : list) {
                cleared += c->stagesCleared;
                attempts += static_cast<double>(c->attempts);
            }
            summary["campaign"].push_back({{"bot", key.first}, {"world", key.second},
                                           {"players", list.size()},
                                           {"mean_stages_cleared", cleared / static_cast<double>(list.size())},
                                           {"hearts_per_clear", cleared > 0 ? attempts / cleared : 0.0}});
        }
        summary["goals"] = nlohmann::json::array();
        for (const Goal& g : goals)
            summary["goals"].push_back({{"measure", g.measure}, {"goal", g.goal}, {"measured", g.measured}, {"met", g.met}});
        // The stream is a temporary, so the file is closed at the end of this statement. The same
        // holds for the Markdown and chart files below.
        Open(dir / "summary.json") << summary.dump(2) << '\n';
    }
    Open(dir / "goals.md") << GoalTable(goals);

    // Win rate per stage, one chart per world, one line per bot.
    std::set<int32_t> worlds;
    std::set<std::string> bots;
    // Shared by all worlds, so their charts have the same horizontal scale and can be laid side by
    // side.
    int32_t lastStage = 1;
    for (const StageRow& r : stages) {
        worlds.insert(r.world);
        bots.insert(r.bot);
        lastStage = std::max(lastStage, r.stage + 1);
    }
    for (int32_t world : worlds) {
        const double W = 720, H = 420, left = 60, right = 130, top = 40, bottom = 50;
        const double pw = W - left - right, ph = H - top - bottom;
        // Maps shown stage numbers onto the plot, which is 530 wide: of 30 stages, 1 lands at 60
        // and 30 at 590. With a single stage the guard avoids dividing by zero and puts it at the
        // left edge.
        const auto x = [&](double stage) { return left + (lastStage > 1 ? (stage - 1) / (lastStage - 1) : 0) * pw; };
        // SVG counts y downwards, so the rate is turned over: 1 lies at 40, 0.5 at 205 and 0 at
        // 370.
        const auto y = [&](double rate) { return top + (1 - rate) * ph; };
        std::ostringstream svg;
        svg << std::fixed << std::setprecision(1);
        svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << W << "\" height=\"" << H
            << "\" font-family=\"sans-serif\" font-size=\"12\">\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
        svg << "<text x=\"" << left << "\" y=\"24\" font-size=\"16\">World " << world
            << ": win rate per stage</text>\n";
        for (int pct = 0; pct <= 100; pct += 20) {
            svg << "<line x1=\"" << left << "\" x2=\"" << left + pw << "\" y1=\"" << y(pct / 100.0) << "\" y2=\""
                << y(pct / 100.0) << "\" stroke=\"#ddd\"/>";
            svg << "<text x=\"" << left - 8 << "\" y=\"" << y(pct / 100.0) + 4 << "\" text-anchor=\"end\">" << pct
                << "%</text>\n";
        }
        const int32_t tick = lastStage > 20 ? 5 : 1;
        // With more than 20 stages the labels run 1, 5, 10, 15: the first step is one shorter, so
        // that the rest fall on multiples of five.
        for (int32_t s = 1; s <= lastStage; s += (s == 1 && tick > 1 ? tick - 1 : tick))
            svg << "<text x=\"" << x(s) << "\" y=\"" << top + ph + 18 << "\" text-anchor=\"middle\">" << s << "</text>";
        svg << "<text x=\"" << left + pw / 2 << "\" y=\"" << H - 10 << "\" text-anchor=\"middle\">stage</text>\n";
        svg << "<line x1=\"" << left << "\" x2=\"" << left + pw << "\" y1=\"" << y(0.5) << "\" y2=\"" << y(0.5)
            << "\" stroke=\"#999\" stroke-dasharray=\"4 4\"/>\n";
        int legend = 0;
        // Bots from all worlds are listed, so the legend keeps its order on each chart; a bot
        // without rows in this world gets an empty line.
        for (const std::string& bot : bots) {
            std::ostringstream points;
            points << std::fixed << std::setprecision(1);
            // The rows are sorted by stage, so the points already run from left to right.
            for (const StageRow& r : stages)
                if (r.world == world && r.bot == bot) points << x(r.stage + 1) << ',' << y(r.winRate) << ' ';
            svg << "<polyline fill=\"none\" stroke-width=\"2\" stroke=\"" << BotColour(bot) << "\" points=\""
                << points.str() << "\"/>\n";
            const double ly = top + 20 + 20 * legend++;
            svg << "<line x1=\"" << left + pw + 15 << "\" x2=\"" << left + pw + 40 << "\" y1=\"" << ly << "\" y2=\"" << ly
                << "\" stroke-width=\"3\" stroke=\"" << BotColour(bot) << "\"/><text x=\"" << left + pw + 45
                << "\" y=\"" << ly + 4 << "\">" << bot << "</text>\n";
        }
        svg << "</svg>\n";
        Open(dir / ("winrate_world" + std::to_string(world) + ".svg")) << svg.str();
    }

    // Distribution of the boards' win chances (stages up to 30), one bar group per bot.
    {
        const int bins = 10;
        std::map<std::string, std::vector<int64_t>> histogram;
        std::map<std::string, int64_t> totals;
        for (const BoardRow& b : boards) {
            if (b.stage >= 30) continue;
            auto& bars = histogram[b.bot];
            // Makes ten zeroed bars when the bot is first seen and changes nothing after that.
            bars.resize(bins, 0);
            // A chance of 0.25 goes into bar 2. A chance of 1 would give index 10, so it is held
            // to 9, and the last bar covers 90% up to and including 100%.
            ++bars[std::min(bins - 1, static_cast<int>(b.chance * bins))];
            ++totals[b.bot];
        }
        const double W = 720, H = 420, left = 60, top = 40, bottom = 50, right = 130;
        const double pw = W - left - right, ph = H - top - bottom;
        std::ostringstream svg;
        svg << std::fixed << std::setprecision(1);
        svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << W << "\" height=\"" << H
            << "\" font-family=\"sans-serif\" font-size=\"12\">\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
        svg << "<text x=\"" << left << "\" y=\"24\" font-size=\"16\">Boards by win chance (stages 1-30, share of boards)</text>\n";
        // The tallest share sets the vertical scale. Starting at 0.01 keeps the division below
        // away from zero when there are no bars.
        double most = 0.01;
        for (const auto& [bot, bars] : histogram)
            for (int64_t n : bars) most = std::max(most, static_cast<double>(n) / static_cast<double>(totals[bot]));
        const double groupWidth = pw / bins;
        // One extra bar's width per group is left as space, half of it on either side. With three
        // bots a group of 53 has bars of 13.25, from 6.6 to 46.4.
        const double barWidth = groupWidth / (static_cast<double>(histogram.size()) + 1);
        int k = 0;
        for (const auto& [bot, bars] : histogram) {
            for (int i = 0; i < bins; ++i) {
                // Divided by the bot's own number of boards, so bots with different amounts of
                // data can be compared.
                const double share = static_cast<double>(bars[i]) / static_cast<double>(totals[bot]);
                const double h = share / most * ph;
                // A rectangle grows downwards from its y, so it starts h above the base line; the
                // tallest bar fills the whole height.
                svg << "<rect x=\"" << left + i * groupWidth + (k + 0.5) * barWidth << "\" y=\"" << top + ph - h
                    << "\" width=\"" << barWidth << "\" height=\"" << h << "\" fill=\"" << BotColour(bot) << "\"/>";
            }
            const double ly = top + 20 + 20 * k;
            svg << "<rect x=\"" << left + pw + 15 << "\" y=\"" << ly - 6 << "\" width=\"20\" height=\"10\" fill=\""
                << BotColour(bot) << "\"/><text x=\"" << left + pw + 40 << "\" y=\"" << ly + 4 << "\">" << bot
                << "</text>\n";
            ++k;
        }
        // Runs to bins inclusive, because the labels mark the edges of the groups and ten groups
        // have eleven edges.
        for (int i = 0; i <= bins; ++i)
            svg << "<text x=\"" << left + i * groupWidth << "\" y=\"" << top + ph + 18 << "\" text-anchor=\"middle\">"
                << i * 10 << "%</text>";
        // Two groups in is 20%, the lock-out limit as Goals words it. The position is fixed and
        // does not follow kLockOutChance.
        svg << "<line x1=\"" << left + 2 * groupWidth << "\" x2=\"" << left + 2 * groupWidth << "\" y1=\"" << top
            << "\" y2=\"" << top + ph << "\" stroke=\"#999\" stroke-dasharray=\"4 4\"/>";
        svg << "<text x=\"" << left + pw / 2 << "\" y=\"" << H - 10 << "\" text-anchor=\"middle\">win chance of the board</text>\n";
        // Labels the top of the scale with the tallest share. The precision drops to whole percent
        // just before the last number, so the coordinates above keep their decimal.
        svg << "<text x=\"" << left - 8 << "\" y=\"" << top + 4 << "\" text-anchor=\"end\">" << std::setprecision(0)
            << most * 100 << "%</text>\n</svg>\n";
        Open(dir / "board_chances.svg") << svg.str();
    }
}

}  // namespace App
