/*
 * Turns a plan into a flat list of units, plays each unit on a headless game and returns the
 * records joined in list order. With one job everything happens in this process; with more, forked
 * children play fixed shares of the list and send records as text lines through pipes, which the
 * parent polls, cuts into lines and files by unit number. Every seed is derived from the plan's
 * seed and the unit's own fields, so a unit's seeds are the same whichever process plays it.
 */
#include "app/sim/SimulationRunner.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "app/HeadlessGame.h"
#include "app/sim/StageSimulator.h"
#include "core/UserState.h"

namespace App {
namespace {

// Called once per playing process, in a child only after the fork. The simulator is built on a
// reference to this game, so the caller keeps the pointer alive for as long as it plays.
std::unique_ptr<HeadlessGame> StartGame(const SimulationPlan& plan) {
    HeadlessGame::Setup setup;
    setup.options.seed = plan.seed;  // a seeded game: the device clock starts at the replay start
    setup.contentDir = plan.contentDir;
    setup.timeJumps = plan.timeJumps;
    auto game = std::make_unique<HeadlessGame>(std::move(setup));
    if (!game->LoadConfiguration()) throw std::runtime_error("the game configuration could not be loaded");
    return game;
}

}  // namespace

// Each step (odd multiplier, addition, xor with a right shift) is reversible modulo 2^64, so with
// a fixed first argument two different second arguments never give the same seed. The arguments
// are not interchangeable.
uint64_t SimulationRunner::Mix(uint64_t a, uint64_t b) {
    uint64_t z = a * 0x9E3779B97F4A7C15ull + b + 0x632BE59BD9B4E019ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// A unit's position in this list is its identity in the pipe protocol and in the merge, so the
// order must depend on the plan alone. The default plan gives 3 worlds x 40 stages x 3 bots x 50
// boards = 18000 units and no campaign ones.
std::vector<SimulationPlan::Unit> SimulationPlan::Units() const {
    std::vector<Unit> units;
    for (int32_t world : worlds)
        for (int32_t stage = firstStage; stage <= lastStage; ++stage)
            for (StageBot::Kind bot : bots)
                for (int32_t board = 0; board < boards; ++board) units.push_back({false, bot, world, stage, board});
    for (int32_t world : worlds)
        for (StageBot::Kind bot : bots)
            for (int32_t player = 0; player < campaignPlayers; ++player) units.push_back({true, bot, world, 0, player});
    return units;
}

std::vector<StageRecord> SimulationRunner::RunUnit(StageSimulator& simulator, const SimulationPlan& plan,
                                                   const SimulationPlan::Unit& unit) {
    std::vector<StageRecord> records;
    // The board depends on the world, the stage and its index, not on the bot: every bot meets the same
    // boards and the same dice draws.
    const uint64_t boardSeed =
        Mix(Mix(Mix(plan.seed, static_cast<uint64_t>(unit.world)), static_cast<uint64_t>(unit.stage) + 1000),
            static_cast<uint64_t>(unit.index) + (unit.campaign ? 1u << 30 : 0u));
    // The bot's own choices get a separate stream per kind, while the board seed stays shared. In
    // that board seed the campaign bit keeps player 3 at stage 0 (3 + 2^30) apart from board 3 of
    // the same stage.
    const uint64_t botSeed = Mix(boardSeed, static_cast<uint64_t>(unit.bot) + 77);
    if (!unit.campaign) {
        for (int32_t attempt = 0; attempt < plan.tries; ++attempt) {
            // Each try on the kept board, as after a defeat; a victory would have moved the world on.
            simulator.Prepare(unit.world, unit.stage, boardSeed);
            // A fresh bot per attempt, seeded by the attempt number, carries no random state over
            // from the tries before.
            StageBot bot(unit.bot, Mix(botSeed, static_cast<uint64_t>(attempt)));
            StageRecord record = simulator.Play(bot, unit.world, Mix(boardSeed, static_cast<uint64_t>(attempt) + 5000));
            record.mode = "stage";
            record.board = unit.index;
            record.attempt = attempt;
            records.push_back(record);
        }
        return records;
    }
    // A campaign player: from the world's first stage, retrying on the kept boards until a victory moves
    // the world on, until the stages wanted are cleared or the hearts budget is spent.
    simulator.Prepare(unit.world, 0, boardSeed);
    int32_t cleared = 0;
    // With the default limits, a player who wins every attempt stops after 20 records and one who
    // never wins stops after 120.
    for (int32_t attempt = 0; attempt < plan.campaignAttempts && cleared < plan.campaignTarget; ++attempt) {
        StageBot bot(unit.bot, Mix(botSeed, static_cast<uint64_t>(attempt)));
        StageRecord record = simulator.Play(bot, unit.world, Mix(boardSeed, static_cast<uint64_t>(attempt) + 5000));
        record.mode = "campaign";
        record.board = unit.index;
        record.attempt = attempt;
        if (record.win) ++cleared;
        records.push_back(record);
    }
    return records;
}

std::vector<StageRecord> SimulationRunner::Run(const SimulationPlan& plan, int32_t jobs, const Progress& progress) {
    const auto units = plan.Units();
    // One slot per unit: workers finish in any order, yet a unit's records come from one worker
    // over one pipe and so keep their attempt order.
    std::vector<std::vector<StageRecord>> results(units.size());
    size_t done = 0;
    if (jobs <= 1) {
        auto game = StartGame(plan);
        StageSimulator simulator(*game);
        // Setting the variable is enough, whatever its value; worker processes do not look at it.
        if (std::getenv("DICEWORLDS_SIM_TRACE")) simulator.trace = &std::cerr;
        for (size_t i = 0; i < units.size(); ++i) {
            results[i] = RunUnit(simulator, plan, units[i]);
            if (progress) progress(++done, units.size());
        }
    } else {
        // Workers take every jobs-th unit and write "<unit> <record>" lines, then "<unit> done".
        struct Worker {
            pid_t pid;
            int fd;
            std::string pending;
        };
        std::vector<Worker> workers;
        // fork copies unwritten buffers, and a child that flushed its copy would print the same
        // text again.
        std::cout.flush();
        std::cerr.flush();
        for (int32_t k = 0; k < jobs; ++k) {
            int pipeFds[2];
            if (pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
            const pid_t pid = fork();
            if (pid < 0) throw std::runtime_error("fork failed");
            if (pid == 0) {
                close(pipeFds[0]);
                FILE* out = fdopen(pipeFds[1], "w");
                int code = 0;
                try {
                    auto game = StartGame(plan);
                    StageSimulator simulator(*game);
                    // With 3 jobs, worker 1 plays units 1, 4, 7 and so on. A worker numbered past
                    // the end of the list plays nothing and exits with 0.
                    for (size_t i = static_cast<size_t>(k); i < units.size(); i += static_cast<size_t>(jobs)) {
                        for (const StageRecord& r : RunUnit(simulator, plan, units[i]))
                            std::fprintf(out, "%zu %s\n", i, r.ToLine().c_str());
                        std::fprintf(out, "%zu done\n", i);
                        // A stream on a pipe is fully buffered, so without this the parent would
                        // hear of finished units late.
                        std::fflush(out);
                    }
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "worker %d: %s\n", k, e.what());
                    code = 1;
                }
                std::fclose(out);
                std::fflush(stderr);
                // Leaves without running the exit handlers and static destructors inherited from
                // the parent. It does not flush stdio either, hence the explicit close and flush
                // just before.
                _exit(code);
            }
            // The parent sees end of file only once every copy of the write end is closed. Closing
            // it before the next fork also keeps later workers from inheriting one.
            close(pipeFds[1]);
            workers.push_back({pid, pipeFds[0], {}});
        }
        size_t open = workers.size();
        std::vector<pollfd> fds;
        while (open > 0) {
            fds.clear();
            for (const Worker& w : workers)
                if (w.fd >= 0) fds.push_back({w.fd, POLLIN, 0});
            if (poll(fds.data(), fds.size(), -1) < 0) {
                if (errno == EINTR) continue;
                throw std::runtime_error("poll failed");
            }
            for (Worker& w : workers) {
                if (w.fd < 0) continue;
                bool ready = false;
                // Matched by descriptor because finished workers are left out of fds, so positions
                // in the two lists differ. Any event counts, since a worker that hung up may
                // report no POLLIN and must still be read to its end.
                for (const pollfd& p : fds)
                    if (p.fd == w.fd && p.revents) ready = true;
                if (!ready) continue;
                char buffer[65536];
                const ssize_t n = read(w.fd, buffer, sizeof buffer);
                if (n <= 0) {
                    close(w.fd);
                    w.fd = -1;
                    --open;
                    continue;
                }
                w.pending.append(buffer, static_cast<size_t>(n));
                size_t end;
                // A read can stop in the middle of a line: "7 do" waits in pending until "ne" and
                // a newline arrive, and only then is "7 done" handled.
                while ((end = w.pending.find('\n')) != std::string::npos) {
                    const std::string line = w.pending.substr(0, end);
                    w.pending.erase(0, end + 1);
                    const size_t space = line.find(' ');
                    if (space == std::string::npos) continue;
                    const size_t unit = std::stoul(line.substr(0, space));
                    const std::string rest = line.substr(space + 1);
                    if (rest == "done") {
                        if (progress) progress(++done, units.size());
                    } else if (auto record = StageRecord::FromLine(rest); record && unit < results.size()) {
                        results[unit].push_back(*record);
                    }
                }
            }
        }
        bool failed = false;
        // Reaped only after all pipes are drained: a child blocked on a full pipe would never
        // exit, and waiting for it first would hang.
        for (const Worker& w : workers) {
            int status = 0;
            waitpid(w.pid, &status, 0);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failed = true;
        }
        if (failed || done != units.size()) throw std::runtime_error("a simulation worker failed");
    }
    std::vector<StageRecord> merged;
    for (auto& list : results) merged.insert(merged.end(), list.begin(), list.end());
    return merged;
}

}  // namespace App
