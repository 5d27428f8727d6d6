/*
 * Drives a real game server through an HTTP client and checks what it answers and what it stores.
 * The fixture writes a configuration, a picture and a file outside the pictures folder, then runs
 * the server on its own thread and points the client at it. Tests sign in for a token, send
 * document requests with it and read the result back the same way. The server takes its time from
 * the fixture's counter, so expiry is tested without waiting; the configuration test does wait in
 * real time for the file watcher.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "GameServer.h"
#include "PostgresTestDatabase.h"
#include "TempDirectory.h"
#include "TokenSigner.h"

namespace {

using Json = nlohmann::ordered_json;

// At 43 bytes it is above TokenSigner::MIN_KEY_BYTES (32). The refusal test signs with it as well,
// to make a token that is wrong in nothing but its expiry.
const std::string KEY = "test-signing-key-0123456789abcdef0123456789";
const std::string SECRET = "a-secret-of-the-player-1";

// A server on a free loopback port, over a schema of its own, with a clock the test moves.
class GameServerTest : public testing::Test {
protected:
    void SetUp() override {
        // Skipping returns from SetUp() at once and the test body does not run, but TearDown()
        // still does, with no server and no thread.
        if (!postgres.Available()) GTEST_SKIP() << postgres.SkipReason();
        std::filesystem::create_directories(folder.Path() / "pictures");
        TempDirectory::WriteBytes(ConfigFile(), R"({"heart_max": 5, "stage_list": [1, 2]})");
        TempDirectory::WriteBytes(folder.Path() / "pictures" / "banner.png", "\x89PNG picture bytes");
        TempDirectory::WriteBytes(folder.Path() / "secret.txt", "outside the pictures folder");
        DiceServer::ServerSettings settings;
        // Port 0 lets the system pick a free port, so the client can be made only after Bind(),
        // when Port() knows the number.
        settings.port = 0;
        settings.databaseUrl = postgres.Url();
        settings.signingKey = KEY;
        settings.configFile = ConfigFile();
        settings.picturesFolder = folder.Path() / "pictures";
        settings.tokenSeconds = 600;
        settings.maxBodyBytes = 4096;
        settings.threads = 8;
        settings.connections = 2;
        settings.configCheckMillis = 50;
        server = std::make_unique<DiceServer::GameServer>(settings, [this] { return now.load(); });
        auto bound = server->Bind();
        // Bind() gives back an error text, or nothing on success. Leaving here on failure means
        // the thread is never started, which TearDown() allows for.
        ASSERT_FALSE(bound) << *bound;
        serving = std::thread([this] { server->Run(); });
        client = std::make_unique<httplib::Client>("127.0.0.1", server->Port());
        client->set_read_timeout(10, 0);
    }
    void TearDown() override {
        // Stop() makes Run() return, so the join below can end. The join cannot be left out:
        // destroying a std::thread that is still joinable terminates the program.
        if (server) server->Stop();
        if (serving.joinable()) serving.join();
    }

    std::filesystem::path ConfigFile() const { return folder.Path() / "remote_config.json"; }

    // Gives back the token, or an empty string when there is no answer or the status is not 200.
    // It asserts nothing itself, so a test can expect a refusal by checking for the empty string.
    std::string SignIn(const std::string& player, const std::string& secret = SECRET) {
        auto answer = client->Post("/v1/signin", Json({{"player", player}, {"secret", secret}}).dump(),
                                   "application/json");
        if (!answer || answer->status != 200) return "";
        return Json::parse(answer->body)["token"];
    }

    // An empty token leaves the Authorization header out altogether, and a method other than GET
    // or PUT goes out as PATCH. The path is appended as given, so the refusal cases can pass "..",
    // empty segments and percent escapes through it.
    httplib::Result Send(const std::string& method, const std::string& path, const std::string& token,
                         const std::string& body = "") {
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        const std::string target = "/v1/documents/" + path;
        if (method == "GET") return client->Get(target.c_str(), headers);
        if (method == "PUT") return client->Put(target.c_str(), headers, body, "application/json");
        return client->Patch(target.c_str(), headers, body, "application/json");
    }

    // The write id is what the server knows a resent write by, so a test that means a new write
    // must pass an id this player has not used for an applied one.
    static std::string WriteBody(const std::string& writeId, const Json& fields) {
        return Json({{"writeId", writeId}, {"fields", fields}}).dump();
    }

    // What the owner reads at a path: the document's fields, or null when there is none.
    Json Fields(const std::string& token, const std::string& path) {
        auto answer = Send("GET", path, token);
        // A failed read gives a string and not null, so a test that expects null for a missing
        // document cannot pass just because the read was refused.
        if (!answer || answer->status != 200) return "unreadable";
        auto read = Json::parse(answer->body);
        return read["exists"].get<bool>() ? read["fields"] : Json();
    }

    // Members are destroyed in reverse order: the server goes before the clock it calls, the
    // database it uses and the folder it reads from.
    TempDirectory folder;
    PostgresTestDatabase postgres;
    // Atomic because the server's threads read it while a test moves it.
    std::atomic<int64_t> now{1'800'000'000};
    std::unique_ptr<DiceServer::GameServer> server;
    std::thread serving;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(GameServerTest, APlayerWritesAndReadsTheirOwnDocuments) {
    const std::string token = SignIn("uid-1");
    ASSERT_FALSE(token.empty());
    auto put = Send("PUT", "userInventory/uid-1", token, WriteBody("w1", {{"heart", 5}, {"credit", 1.5}}));
    ASSERT_TRUE(put);
    EXPECT_EQ(put->status, 200) << put->body;
    auto patch = Send("PATCH", "userInventory/uid-1", token, WriteBody("w2", {{"heart", 4}, {"gems", 0}}));
    ASSERT_TRUE(patch);
    EXPECT_EQ(patch->status, 200) << patch->body;
    // The patch replaced heart, added gems at the end and left credit alone. The comparison is on
    // text, so the order of the fields counts too.
    EXPECT_EQ(Fields(token, "userInventory/uid-1").dump(), R"({"heart":4,"credit":1.5,"gems":0})");

    auto missing = Send("PATCH", "userData/uid-1/boardData/0", token, WriteBody("w3", {{"score", 1}}));
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404) << "an update of a missing document fails unless asked to create it";
    // Uses w3 again on purpose: had the refused patch recorded its id, this one would count as a
    // resend. A resend is answered with 200 as well, so it is the listing below that shows the
    // document was really created.
    auto created = Send("PATCH", "userData/uid-1/boardData/0", token,
                        Json({{"writeId", "w3"}, {"fields", {{"score", 1}}}, {"createIfMissing", true}}).dump());
    ASSERT_TRUE(created);
    EXPECT_EQ(created->status, 200) << "the refused write left no id behind: " << created->body;

    // A path of three segments names a collection; two or four segments name a document.
    auto boards = Send("GET", "userData/uid-1/boardData", token);
    ASSERT_TRUE(boards);
    EXPECT_EQ(boards->status, 200);
    auto listed = Json::parse(boards->body)["documents"];
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]["id"], "0");
    EXPECT_EQ(listed[0]["fields"].dump(), R"({"score":1})");
    EXPECT_GT(listed[0]["updatedAt"].get<int64_t>(), 0);
}

TEST_F(GameServerTest, AResentWriteIsAppliedOnce) {
    const std::string token = SignIn("uid-1");
    ASSERT_EQ(Send("PUT", "userInventory/uid-1", token, WriteBody("w1", {{"heart", 5}}))->status, 200);
    ASSERT_EQ(Send("PATCH", "userInventory/uid-1", token, WriteBody("w2", {{"heart", 4}}))->status, 200);
    // With w3 applied, heart is 3. Applying w2 a second time would put it back to 4, which the
    // read at the end of this step would show.
    ASSERT_EQ(Send("PATCH", "userInventory/uid-1", token, WriteBody("w3", {{"heart", 3}}))->status, 200);
    // The answer to w2 was lost, so the client sends it again after w3 was applied.
    auto resent = Send("PATCH", "userInventory/uid-1", token, WriteBody("w2", {{"heart", 4}}));
    ASSERT_TRUE(resent);
    EXPECT_EQ(resent->status, 200);
    EXPECT_EQ(resent->body, R"({"applied":false,"duplicate":true})");
    EXPECT_EQ(Fields(token, "userInventory/uid-1").dump(), R"({"heart":3})") << "w2 did not undo w3";

    // Ids are the writer's own: another player's w2 is a write of its own.
    const std::string other = SignIn("uid-2");
    auto theirs = Send("PUT", "userInventory/uid-2", other, WriteBody("w2", {{"heart", 1}}));
    EXPECT_EQ(Json::parse(theirs->body)["applied"], true);
}

TEST_F(GameServerTest, EveryRefusedRequestWritesNothing) {
    const std::string token = SignIn("uid-1");
    const std::string victim = SignIn("uid-2");
    ASSERT_FALSE(token.empty());
    ASSERT_EQ(Send("PUT", "userInventory/uid-2", victim, WriteBody("v1", {{"heart", 5}}))->status, 200);

    DiceServer::TokenSigner otherKey("another-key-that-is-not-the-server-one-000");
    // The expiry lies 600 seconds ahead, so the signing key is the one thing wrong with this
    // token.
    const std::string forged = otherKey.Issue("uid-1", now + 600);
    std::string tampered = token;
    // The first dot is at index 2, after "v1", so this flips a bit in the second character of the
    // encoded player. For uid-1 that part starts with "dWlk"; W becomes V and the name decodes to
    // uYd-1.
    tampered[tampered.find('.') + 2] ^= 1;  // the player's name changed, the signature left
    const std::string expired = DiceServer::TokenSigner(KEY).Issue("uid-1", now - 1);
    const std::string body = WriteBody("x1", {{"heart", 99}});
    // 8000 letters in one field take the body well over the 4096 bytes set as maxBodyBytes.
    const std::string oversized = WriteBody("x2", {{"blob", std::string(8000, 'a')}});

    struct Case {
        const char* name;
        std::string method;
        std::string path;
        std::string token;
        std::string body;
        int status;
    };
    // The statuses follow the kind of refusal: 401 without a valid token, 403 for a valid token on
    // a path that is not the player's, 400 for a malformed path or body, 413 for a body over the
    // limit. The order matters to nobody, since no row is meant to leave anything behind.
    const Case cases[] = {
        {"no token", "PUT", "userInventory/uid-1", "", body, 401},
        {"token signed with another key", "PUT", "userInventory/uid-1", forged, body, 401},
        {"token with another player's name", "PUT", "userInventory/uid-1", tampered, body, 401},
        {"expired token replayed", "PUT", "userInventory/uid-1", expired, body, 401},
        {"not a token", "PUT", "userInventory/uid-1", "v1.x.y.z", body, 401},
        {"another player's document", "PUT", "userInventory/uid-2", token, body, 403},
        {"another player's read", "GET", "userInventory/uid-2", token, "", 403},
        {"every player's collection", "GET", "userInventory", token, "", 403},
        {"climbing out of the own path", "PUT", "userData/uid-1/../../userInventory/uid-2", token, body, 400},
        {"encoded climb", "PUT", "userData/uid-1/%2E%2E/uid-2", token, body, 400},
        {"encoded slash in an id", "PUT", "userInventory/uid-1%2F..%2Fuid-2", token, body, 400},
        {"empty segment", "PUT", "userInventory//uid-2", token, body, 400},
        {"control character", "PUT", "userInventory/uid-1%0A", token, body, 400},
        {"oversized body", "PUT", "userInventory/uid-1", token, oversized, 413},
        {"body that is not a write", "PUT", "userInventory/uid-1", token, R"({"heart": 99})", 400},
        {"fields that are not a map", "PUT", "userInventory/uid-1", token, R"({"writeId":"x3","fields":[1]})", 400},
        {"empty write id", "PATCH", "userInventory/uid-1", token, WriteBody("", {{"heart", 99}}), 400},
        {"write to a collection", "PUT", "userData/uid-1/boardData", token, body, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto answer = Send(c.method, c.path, c.token, c.body);
        ASSERT_TRUE(answer) << httplib::to_string(answer.error());
        EXPECT_EQ(answer->status, c.status) << answer->body;
    }
    // Nothing valid was ever written for uid-1, so a single row let through would leave a document
    // here. A failed read would give a string and fail this check too.
    EXPECT_TRUE(Fields(token, "userInventory/uid-1").is_null()) << "nothing reached the player's own document";
    EXPECT_EQ(Fields(victim, "userInventory/uid-2").dump(), R"({"heart":5})") << "the other player's is untouched";
}

TEST_F(GameServerTest, SqlInFieldNamesAndValuesIsStoredAsPlainData) {
    const std::string token = SignIn("uid-1");
    // Quotes, comment marks, placeholders and operators stand in the names as well as in the
    // values, since both come from the client.
    const Json fields = {{"heart'); DROP TABLE documents; --", "x"},
                         {"a\" = 1 OR \"b", "'; DELETE FROM applied_writes; --"},
                         {"$1", "?"},
                         {"body || '{}'", Json::array({"') --", 1})}};
    auto put = Send("PUT", "userInventory/uid-1", token, WriteBody("w1'; --", fields));
    ASSERT_TRUE(put);
    EXPECT_EQ(put->status, 200) << put->body;
    auto patch = Send("PATCH", "userInventory/uid-1", token, WriteBody("w2", {{"$1", "changed"}}));
    EXPECT_EQ(patch->status, 200);
    Json expected = fields;
    // Assigning to an existing key of an ordered_json keeps its place, so the expected text has
    // the same field order as the patched document.
    expected["$1"] = "changed";
    EXPECT_EQ(Fields(token, "userInventory/uid-1").dump(), expected.dump());
    // The quoted id has to match itself exactly to be found. If this put were applied again, "$1"
    // would go back to "?" and the last check of the test would fail.
    auto resent = Send("PUT", "userInventory/uid-1", token, WriteBody("w1'; --", fields));
    EXPECT_EQ(Json::parse(resent->body)["duplicate"], true) << "the write ids are intact";

    // The collection name carries the SQL here. The path still has two segments and ends in the
    // player's own id, so it is accepted as an ordinary document.
    const std::string odd = "userInventory'); DROP TABLE documents; --/uid-1";
    ASSERT_EQ(Send("PUT", odd, token, WriteBody("w3", {{"heart", 1}}))->status, 200);
    EXPECT_EQ(Fields(token, odd).dump(), R"({"heart":1})");
    EXPECT_EQ(Fields(token, "userInventory/uid-1").dump(), expected.dump()) << "the table is still there";
}

TEST_F(GameServerTest, SignInNeedsTheSecretTheIdWasFirstSeenWith) {
    // The first sign-in ties the id to the secret, and the second shows that the same secret goes
    // on working.
    EXPECT_FALSE(SignIn("uid-1").empty());
    EXPECT_FALSE(SignIn("uid-1").empty());
    EXPECT_TRUE(SignIn("uid-1", "somebody-else-guessing").empty());
    EXPECT_TRUE(SignIn("uid-1", "short").empty());
    // The secret is the one that worked above, so what is refused is the player id with its slash
    // and dots. That is a malformed request, 400.
    auto bad = client->Post("/v1/signin", R"({"player": "../uid-2", "secret": "a-secret-of-the-player-1"})",
                            "application/json");
    EXPECT_EQ(bad->status, 400);
}

TEST_F(GameServerTest, ATokenEndsWhenItExpires) {
    const std::string token = SignIn("uid-1");
    // No document was written, yet the status is 200: a read of a missing document succeeds and
    // says so in "exists".
    ASSERT_EQ(Send("GET", "userInventory/uid-1", token)->status, 200);
    // One second past the 600 of tokenSeconds.
    now += 601;
    EXPECT_EQ(Send("GET", "userInventory/uid-1", token)->status, 401);
}

TEST_F(GameServerTest, ServesTheClockAndTheWatchedConfiguration) {
    auto time = client->Get("/v1/time");
    ASSERT_TRUE(time);
    EXPECT_EQ(time->body, R"({"timestamp":1800000000})");

    // The file has spaces after its colons and commas and the answer has none: what is served is
    // the parsed object written out again, with its key order kept.
    EXPECT_EQ(client->Get("/v1/config")->body, R"({"heart_max":5,"stage_list":[1,2]})");
    // Polls for up to 5 seconds (200 tries, 25 ms apart), while the watcher looks at the file
    // every 50 ms.
    auto waitFor = [&](const std::string& expected) {
        for (int i = 0; i < 200; ++i) {
            if (client->Get("/v1/config")->body == expected) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return false;
    };
    TempDirectory::WriteBytes(ConfigFile(), R"({"heart_max": 6})");
    EXPECT_TRUE(waitFor(R"({"heart_max":6})")) << "a changed file is served again";
    // The text stops after the comma with the object still open, so it does not parse. It is 16
    // bytes long like the one before it, so the write time is what marks it as changed.
    TempDirectory::WriteBytes(ConfigFile(), R"({"heart_max": 7,)");
    TempDirectory::WriteBytes(folder.Path() / "marker", "");
    // Nothing visible happens when a change is refused, so there is no answer to poll for. 300 ms
    // gives the watcher time for several looks at 50 ms each.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(client->Get("/v1/config")->body, R"({"heart_max":6})") << "broken JSON keeps the last good one";
    TempDirectory::WriteBytes(ConfigFile(), R"({"heart_max": 8, "x": 1})");
    EXPECT_TRUE(waitFor(R"({"heart_max":8,"x":1})"));

    auto health = client->Get("/health");
    EXPECT_EQ(health->status, 200);
}

TEST_F(GameServerTest, PicturesComeOnlyFromTheirFolder) {
    auto picture = client->Get("/v1/pictures/banner.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
    EXPECT_EQ(picture->body, "\x89PNG picture bytes");
    EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");

    // The link has an acceptable name and lies inside the folder, so the name alone does not show
    // that it leads out.
    std::filesystem::create_symlink(folder.Path() / "secret.txt", folder.Path() / "pictures" / "link.png");
    for (const char* path : {"/v1/pictures/../secret.txt", "/v1/pictures/..%2Fsecret.txt",
                             "/v1/pictures/%2E%2E%2Fsecret.txt", "/v1/pictures/link.png", "/v1/pictures/missing.png",
                             "/v1/pictures/.hidden", "/v1/pictures/..", "/v1/pictures/sub%00.png"}) {
        SCOPED_TRACE(path);
        auto answer = client->Get(path);
        ASSERT_TRUE(answer);
        // The exact status is left open; what counts is that no request succeeds and that no error
        // body carries the outside file's text.
        EXPECT_NE(answer->status, 200);
        EXPECT_EQ(answer->body.find("outside the pictures folder"), std::string::npos);
    }
}

}  // namespace
