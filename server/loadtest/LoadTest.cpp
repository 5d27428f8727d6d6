// diceworlds-loadtest: simulated players playing stages through a diceworlds-server.
//
//   diceworlds-loadtest --url http://127.0.0.1:8480 [--players 200] [--seconds 20] [--stages N]
//                       [--rate 30] [--run NAME] [--grace-seconds 30]
//
// Each player signs in, writes its inventory and first board, then plays stages: every stage spends a
// heart, rolls and places dice on the board, scores and collects, each step one field update (PATCH)
// with its own write id, at most --rate updates a second per player (a player who taps quickly; 0 for no
// pause at all). A write without an answer (the server gone, a 5xx) is sent again with the same
// id until answered, so a server killed and restarted mid-run must apply each write exactly once. At the
// end each player reads its documents back and compares them with its own record of what it wrote.
// Bounded: a player stops after --stages stages or --seconds, whichever comes first, and gives up
// resending --grace-seconds after that. Prints one summary line (JSON) and exits 0 only when every
// player's documents are as written and every write was answered.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace {

using Clock = std::chrono::steady_clock;
using Json = nlohmann::ordered_json;

struct Options {
    std::string url = "http://127.0.0.1:8480";
    int players = 200;
    double seconds = 20;
    long stages = 1000000;
    double graceSeconds = 30;
    double rate = 30;
    std::string run;
};

struct Totals {
    std::mutex mutex;
    std::vector<double> latencies;
    long updates = 0;
    long resent = 0;
    long duplicates = 0;
    long mismatched = 0;
    long unanswered = 0;
    long failedPlayers = 0;
};

class Player {
public:
    Player(const Options& options, int index, Totals& totals)
        : options(options), totals(totals), client(options.url), id(options.run + "-p" + std::to_string(index)),
          random(static_cast<unsigned>(index) * 7919u + 17u) {
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);
        client.set_connection_timeout(2, 0);
        client.set_read_timeout(5, 0);
        client.set_write_timeout(5, 0);
    }

    // Signs in and writes the first documents; false when that failed (already counted).
    bool Prepare(Clock::time_point giveUp) {
        this->giveUp = giveUp;
        if (!SignIn()) return Fail("sign-in failed"), false;
        inventory = {{"heart", 5}, {"credit", 0}, {"clearedStage", 0}, {"nextHeartTimeStamp", -1}};
        board = {{"worldSkilIndex", 0}, {"score", 0}, {"tiles", Json::array({0, 0, 0, 0, 0, 0, 0, 0, 0})}};
        if (!Write("PUT", "userInventory/" + id, inventory)) return Fail("unanswered"), false;
        if (!Write("PUT", "userData/" + id + "/boardData/0", board)) return Fail("unanswered"), false;
        return true;
    }

    // Plays stages until the end, then checks the documents.
    void Play(Clock::time_point end) {
        latencies.clear();
        updates = 0;
        nextWrite = Clock::now();
        for (long stage = 0; stage < options.stages && Clock::now() < end; ++stage) {
            if (!PlayStage()) return Fail("unanswered");
        }
        finished = Clock::now();
        Check();
    }

    Clock::time_point Finished() const { return finished; }
    void SetGiveUp(Clock::time_point when) { giveUp = when; }

private:
    bool SignIn() {
        Json body = {{"player", id}, {"secret", "load-test-secret-" + id}};
        while (Clock::now() < giveUp) {
            auto answer = client.Post("/v1/signin", body.dump(), "application/json");
            if (answer && answer->status == 200) {
                token = Json::parse(answer->body)["token"].get<std::string>();
                headers = {{"Authorization", "Bearer " + token}};
                return true;
            }
            if (answer && answer->status < 500) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    // One stage: a heart spent, three dice placed, the score and the credit, the stage cleared.
    bool PlayStage() {
        auto set = [&](Json& record, const std::string& path, const std::string& field, Json value) {
            record[field] = value;
            return Write("PATCH", path, {{field, std::move(value)}});
        };
        const std::string inventoryPath = "userInventory/" + id;
        const std::string boardPath = "userData/" + id + "/boardData/0";
        if (!set(inventory, inventoryPath, "heart", std::max<int64_t>(0, inventory["heart"].get<int64_t>() - 1)))
            return false;
        Json tiles = board["tiles"];
        for (int die = 0; die < 3; ++die) {
            tiles[random() % 9] = static_cast<int>(random() % 6) + 1;
            if (!set(board, boardPath, "tiles", tiles)) return false;
        }
        const int64_t gained = static_cast<int64_t>(random() % 50);
        if (!set(board, boardPath, "score", board["score"].get<int64_t>() + gained)) return false;
        if (!set(inventory, inventoryPath, "credit", inventory["credit"].get<int64_t>() + gained)) return false;
        if (!set(inventory, inventoryPath, "clearedStage", inventory["clearedStage"].get<int64_t>() + 1)) return false;
        return true;
    }

    // Sends one write until it is answered; the same id every time.
    bool Write(const std::string& method, const std::string& path, const Json& fields) {
        if (options.rate > 0) {
            // Paced on a fixed schedule: a slow answer makes the next write go at once, not a burst later.
            const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / options.rate));
            nextWrite = std::max(nextWrite + step, Clock::now() - step);
            std::this_thread::sleep_until(nextWrite);
        }
        const Json body = {{"writeId", id + "-w" + std::to_string(++writeCount)}, {"fields", fields}};
        const std::string text = body.dump();
        bool first = true;
        while (Clock::now() < giveUp) {
            if (!first) {
                ++resent;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            first = false;
            auto start = Clock::now();
            auto answer = method == "PUT" ? client.Put(("/v1/documents/" + path).c_str(), headers, text, "application/json")
                                          : client.Patch(("/v1/documents/" + path).c_str(), headers, text,
                                                         "application/json");
            if (!answer || answer->status >= 500) continue;
            double millis = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            if (answer->status != 200) {
                std::fprintf(stderr, "%s %s refused: %d %s\n", method.c_str(), path.c_str(), answer->status,
                             answer->body.c_str());
                return false;
            }
            if (Json::parse(answer->body).value("duplicate", false)) ++duplicates;
            latencies.push_back(millis);
            if (method == "PATCH") ++updates;
            return true;
        }
        return false;
    }

    void Check() {
        auto same = [&](const std::string& path, const Json& expected) {
            while (Clock::now() < giveUp) {
                auto answer = client.Get(("/v1/documents/" + path).c_str(), headers);
                if (!answer || answer->status >= 500) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                    continue;
                }
                auto read = Json::parse(answer->body, nullptr, false);
                return answer->status == 200 && read.is_object() && read.value("exists", false) &&
                       read["fields"] == expected;
            }
            return false;
        };
        bool ok = same("userInventory/" + id, inventory) && same("userData/" + id + "/boardData/0", board);
        std::lock_guard lock(totals.mutex);
        if (!ok) {
            ++totals.mismatched;
            std::fprintf(stderr, "player %s: the documents read back differ from what it wrote\n", id.c_str());
        }
        Add();
    }

    void Fail(const char* why) {
        std::lock_guard lock(totals.mutex);
        std::fprintf(stderr, "player %s: %s\n", id.c_str(), why);
        ++totals.failedPlayers;
        ++totals.unanswered;
        Add();
    }

    // Under the totals' lock.
    void Add() {
        totals.latencies.insert(totals.latencies.end(), latencies.begin(), latencies.end());
        totals.updates += updates;
        totals.resent += resent;
        totals.duplicates += duplicates;
    }

    const Options& options;
    Totals& totals;
    httplib::Client client;
    std::string id;
    std::mt19937 random;
    std::string token;
    httplib::Headers headers;
    Clock::time_point giveUp;
    Clock::time_point nextWrite = Clock::now();
    Clock::time_point finished;
    Json inventory;
    Json board;
    long writeCount = 0;
    std::vector<double> latencies;
    long updates = 0;
    long resent = 0;
    long duplicates = 0;
};

double Percentile(std::vector<double>& values, double fraction) {
    if (values.empty()) return 0;
    size_t at = std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())));
    std::nth_element(values.begin(), values.begin() + static_cast<long>(at), values.end());
    return values[at];
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    options.run = "load" + std::to_string(std::random_device{}() % 1000000);
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string name = argv[i];
        std::string value = argv[i + 1];
        if (name == "--url") options.url = value;
        else if (name == "--players") options.players = std::clamp(std::atoi(value.c_str()), 1, 2000);
        else if (name == "--seconds") options.seconds = std::clamp(std::atof(value.c_str()), 0.1, 600.0);
        else if (name == "--stages") options.stages = std::max(1L, std::atol(value.c_str()));
        else if (name == "--grace-seconds") options.graceSeconds = std::clamp(std::atof(value.c_str()), 1.0, 600.0);
        else if (name == "--run") options.run = value;
        else if (name == "--rate") options.rate = std::clamp(std::atof(value.c_str()), 0.0, 10000.0);
        else {
            std::fprintf(stderr, "unknown option %s\n", name.c_str());
            return 2;
        }
    }
    Totals totals;
    std::vector<std::unique_ptr<Player>> players;
    for (int i = 0; i < options.players; ++i) players.push_back(std::make_unique<Player>(options, i, totals));
    // Everyone signs in and writes their first documents; then all play at once, and only that part is
    // measured (a sustained rate, not the sign-ins' key stretching).
    const auto seconds = [](double value) {
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(value));
    };
    const auto prepareEnd = Clock::now() + seconds(options.graceSeconds);
    std::vector<char> prepared(players.size(), 0);
    {
        std::vector<std::thread> threads;
        for (size_t i = 0; i < players.size(); ++i)
            threads.emplace_back([&, i] { prepared[i] = players[i]->Prepare(prepareEnd); });
        for (auto& thread : threads) thread.join();
    }
    const auto start = Clock::now();
    const auto end = start + seconds(options.seconds);
    const auto giveUp = end + seconds(options.graceSeconds);
    {
        std::vector<std::thread> threads;
        for (size_t i = 0; i < players.size(); ++i) {
            if (!prepared[i]) continue;
            threads.emplace_back([&, i] {
                players[i]->SetGiveUp(giveUp);
                players[i]->Play(end);
            });
        }
        for (auto& thread : threads) thread.join();
    }
    Clock::time_point lastDone = start;
    for (size_t i = 0; i < players.size(); ++i)
        if (prepared[i]) lastDone = std::max(lastDone, players[i]->Finished());
    const double elapsed = std::chrono::duration<double>(lastDone - start).count();
    std::lock_guard lock(totals.mutex);
    Json summary = {{"players", options.players},
                    {"seconds", elapsed},
                    {"fieldUpdates", totals.updates},
                    {"fieldUpdatesPerSecond", elapsed > 0 ? static_cast<double>(totals.updates) / elapsed : 0.0},
                    {"writes", static_cast<long>(totals.latencies.size())},
                    {"p50ms", Percentile(totals.latencies, 0.50)},
                    {"p99ms", Percentile(totals.latencies, 0.99)},
                    {"maxms", totals.latencies.empty() ? 0.0 : *std::max_element(totals.latencies.begin(), totals.latencies.end())},
                    {"resent", totals.resent},
                    {"duplicatesAnswered", totals.duplicates},
                    {"playersFailed", totals.failedPlayers},
                    {"playersMismatched", totals.mismatched}};
    std::printf("%s\n", summary.dump().c_str());
    return totals.mismatched == 0 && totals.failedPlayers == 0 ? 0 : 1;
}
