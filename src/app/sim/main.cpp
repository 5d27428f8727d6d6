// diceworlds-sim: the balance simulator. Plays many seeded stages per world and stage with chosen bots
// through the game's own rules on every core, and writes the merged results, the goals of the difficulty
// curve and charts. See content/BALANCE.md for the runs behind the shipped numbers.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include <CLI/CLI.hpp>

#include "app/sim/SimulationReport.h"
#include "app/sim/SimulationRunner.h"
#include "engine/Log.h"
#include "platform/ReplayTimeZone.h"

namespace {

// Empty parts are dropped, so "0,,2" and "0,2," both give 0 and 2, and an empty text gives an
// empty list. Spaces are kept as part of a name.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');)
        if (!part.empty()) parts.push_back(part);
    return parts;
}

}  // namespace

// Options are read into the plan and checked first, then the runner plays the plan and the report
// is filled from its records. The exit code is 2 for a bot, stage or count refused by the checks
// here and 1 when the run or the writing of its results throws.
int main(int argc, char** argv) {
    App::SimulationPlan plan;
    std::string bots = "random,greedy,lookahead", worlds = "0,1,2", stages = "1-40", out = "sim-out", content;
    // hardware_concurrency may return 0 when the number of cores is unknown; the maximum keeps at
    // least one worker.
    int32_t jobs = static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
    bool quiet = false, raw = false;
    CLI::App cli{"Dice Worlds balance simulator: plays seeded stages with bots through the game's rules"};
    cli.add_option("--bots", bots, "Bots, comma separated: random, greedy, lookahead (autoplayer = lookahead)");
    cli.add_option("--worlds", worlds, "Worlds, 0-based, comma separated");
    cli.add_option("--stages", stages, "Stages as shown to players, FIRST-LAST (a player starts there on a prepared save)");
    cli.add_option("--boards", plan.boards, "Generated boards per bot, world and stage");
    cli.add_option("--tries", plan.tries, "Attempts on each board (its win chance)");
    cli.add_option("--campaign", plan.campaignPlayers, "Campaign players per bot and world (0: none)");
    cli.add_option("--campaign-attempts", plan.campaignAttempts, "Hearts a campaign player spends at most");
    cli.add_option("--campaign-target", plan.campaignTarget, "Stages a campaign player wants to clear");
    cli.add_option("--seed", plan.seed, "Base seed: the same seed gives the same results");
    cli.add_option("--jobs,-j", jobs, "Worker processes (default: every core)");
    cli.add_option("--content", content, "Content folder (default: the bundled content)");
    cli.add_option("--out,-o", out, "Folder for the CSV, JSON and SVG files");
    cli.add_flag("--quiet,-q", quiet, "No progress line");
    cli.add_flag("--records", raw, "Also write every attempt to records.csv");
    bool everyFrame = false;
    cli.add_flag("--every-frame", everyFrame, "Step every frame instead of passing over quiet ones (the same results, slower)");
    // The macro returns from main by itself on a parse error or a help request, so the code below
    // sees parsed options only.
    CLI11_PARSE(cli, argc, argv);
    // Every attempt is a seeded replay: the same results on any machine, whatever its time zone.
    Platform::ReplayTimeZone::Pin();

    // Cleared so that the plan holds just the bots named in the option, in that order, whatever it
    // started with.
    plan.bots.clear();
    for (const std::string& name : Split(bots)) {
        const auto kind = App::StageBot::Parse(name);
        if (!kind) {
            std::cerr << "--bots: unknown bot \"" << name << "\"\n";
            return 2;
        }
        plan.bots.push_back(*kind);
    }
    plan.worlds.clear();
    for (const std::string& w : Split(worlds)) plan.worlds.push_back(std::stoi(w));
    const auto dash = stages.find('-');
    try {
        // Stages are typed from 1 but counted from 0 in the plan: "1-40" becomes 0 to 39. Without
        // a dash, substr takes the whole text and the range is one stage, so "7" gives 6 and 6. A
        // missing number, as in "5-", makes stoi throw and ends in the message below.
        plan.firstStage = std::stoi(stages.substr(0, dash)) - 1;
        plan.lastStage = dash == std::string::npos ? plan.firstStage : std::stoi(stages.substr(dash + 1)) - 1;
    } catch (const std::exception&) {
        std::cerr << "--stages: expected FIRST-LAST, for instance 1-40\n";
        return 2;
    }
    // A typed stage 0 has become -1 by now and is refused here, as is a reversed range such as
    // 9-3. Zero boards are accepted, while at least one try is required.
    if (plan.firstStage < 0 || plan.lastStage < plan.firstStage || plan.boards < 0 || plan.tries < 1) {
        std::cerr << "--stages, --boards or --tries out of range\n";
        return 2;
    }
    plan.contentDir = content;
    plan.timeJumps = !everyFrame;
    // The game's warnings would drown the progress line; errors still show.
    Engine::Log::SetEchoLevel(Engine::LogLevel::ERROR);

    // The steady clock is not moved by changes of the system time, so the elapsed seconds cannot
    // jump or turn negative.
    const auto started = std::chrono::steady_clock::now();
    const bool tty = isatty(STDERR_FILENO);
    const auto progress = [&](size_t done, size_t total) {
        if (quiet) return;
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // Assumes the remaining units take as long as the finished ones: 10 of 40 done in 30 s
        // leaves 30 * 30 / 10 = 90 s. Before the first unit is done there is nothing to divide by,
        // and 0 is shown.
        const double left = done > 0 ? seconds * static_cast<double>(total - done) / static_cast<double>(done) : 0;
        // A terminal gets every update on one line, rewritten through the carriage return, with
        // spaces at the end to cover a longer text before it. Elsewhere about twenty lines are
        // printed: with 200 units, one every 10. The maximum avoids a remainder by zero when there
        // are fewer than 20 units.
        if (tty || done == total || done % std::max<size_t>(1, total / 20) == 0)
            std::fprintf(stderr, "%s%zu/%zu units, %.0f s, about %.0f s left%s", tty ? "\r" : "", done, total, seconds,
                         left, tty ? "   " : "\n");
    };
    try {
        const auto records = App::SimulationRunner::Run(plan, jobs, progress);
        // Leaves the rewritten progress line, so the summary starts on a line of its own.
        if (tty && !quiet) std::fprintf(stderr, "\n");
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        App::SimulationReport report;
        for (const auto& r : records) report.Add(r);
        report.Write(out);
        if (raw) report.WriteRecords(std::filesystem::path(out) / "records.csv");
        // The rate is per worker, so runs with different job counts can be compared: 400 records
        // in 50 s on 8 workers give 1.
        std::cout << records.size() << " stages in " << seconds << " s on " << jobs << " workers: "
                  << static_cast<double>(records.size()) / seconds / jobs << " stages/s per worker\n";
        std::cout << App::SimulationReport::GoalTable(report.Goals());
        std::cout << "Results in " << out << "/ (stages.csv, boards.csv, campaign.csv, summary.json, goals.md, *.svg)\n";
    } catch (const std::exception& e) {
        std::cerr << "\nThe simulation stopped: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
