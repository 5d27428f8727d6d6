/*
 * Maps HTTP requests onto the player accounts, the token signer, the pooled document stores and
 * the watched configuration. The constructor builds those parts and registers the routes; Bind
 * must succeed before Run, which blocks until Stop. A sign-in yields a signed token, and a
 * document request must prove its player with that token before a store is borrowed for it. Two
 * thread-local values carry the start time and the player id to the log line, which works because
 * httplib runs a request's hooks and its handler on one thread.
 */
#include "GameServer.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <utility>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "PlayerAccounts.h"
#include "ServerLog.h"
#include "StorePool.h"
#include "TokenSigner.h"
#include "WatchedConfigFile.h"
#include "platform/Document.h"
#include "platform/DocumentPath.h"
#include "platform/PostgresDocumentWrite.h"

namespace DiceServer {

namespace {

// Longest a request waits for a pooled store. After that the caller answers 503 rather than hold
// its thread any longer.
constexpr std::chrono::milliseconds STORE_WAIT{3000};

// Reset by the pre-routing handler: a pool thread serves many requests in turn, and the log line
// would otherwise show the player of an earlier one.
thread_local std::chrono::steady_clock::time_point requestStart;
thread_local std::string requestPlayer;

// ordered_json sends the fields in the order they are written. dump() throws on a string that is
// not valid UTF-8, which the exception handler turns into a 500.
void Answer(httplib::Response& response, int status, const nlohmann::ordered_json& body) {
    response.status = status;
    response.set_content(body.dump(), "application/json");
}

void Refuse(httplib::Response& response, int status, const std::string& why) {
    Answer(response, status, {{"error", why}});
}

// Compares in lower case, so "A.PNG" and "a.png" get the same type. The cast to unsigned char
// matters because tolower is undefined for negative values.
std::string ContentType(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".png") return "image/png";
    if (extension == ".jpg" || extension == ".jpeg") return "image/jpeg";
    if (extension == ".webp") return "image/webp";
    if (extension == ".gif") return "image/gif";
    return "application/octet-stream";
}

// A missing document gives {}, so "fields" is still an object; only "exists" tells it from a
// document without fields.
Platform::Document FieldsOf(const Platform::DocumentSnapshot& snapshot) {
    return snapshot.Exists() ? snapshot.Data() : Platform::Document::object();
}

}  // namespace

GameServer::GameServer(ServerSettings givenSettings, std::function<int64_t()> clock)
    : settings(std::move(givenSettings)), now(std::move(clock)) {
    // An empty std::function tests false and would throw when called, so the system clock in whole
    // Unix seconds takes its place.
    if (!now) {
        now = [] {
            return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        };
    }
    http = std::make_unique<httplib::Server>();
    signer = std::make_unique<TokenSigner>(settings.signingKey);
    stores = std::make_unique<StorePool>(settings.databaseUrl, settings.connections);
    accounts = std::make_unique<PlayerAccounts>(settings.databaseUrl);
    config = std::make_unique<WatchedConfigFile>(settings.configFile,
                                                 std::chrono::milliseconds(settings.configCheckMillis));
    Routes();
}

// Defined here, where the types the header only declares are complete; unique_ptr needs that to
// delete them.
GameServer::~GameServer() = default;

std::optional<std::string> GameServer::Bind() {
    if (settings.port == 0) {
        // Returns the port the system chose, or a negative number on failure. It is kept so that
        // Port() reports the real one and not 0.
        port = http->bind_to_any_port(settings.host);
        if (port <= 0) return "cannot listen on " + settings.host;
    } else {
        if (!http->bind_to_port(settings.host, settings.port))
            return "cannot listen on " + settings.host + ":" + std::to_string(settings.port);
        port = settings.port;
    }
    ServerLog::Line("listening on http://" + settings.host + ":" + std::to_string(port));
    return std::nullopt;
}

void GameServer::Run() {
    // Needs a successful Bind first, and holds the calling thread until the server stops, so Stop
    // has to come from another thread.
    http->listen_after_bind();
}

void GameServer::Stop() {
    http->stop();
}

void GameServer::Routes() {
    const size_t threads = settings.threads;
    // httplib takes ownership of the raw pointer. A kept-alive connection holds its pool thread
    // until it closes, so this number also bounds how many connections are served at once.
    http->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    http->set_payload_max_length(settings.maxBodyBytes);
    // An answer goes out as soon as it is written, not after the client's delayed acknowledgement.
    http->set_tcp_nodelay(true);
    http->set_keep_alive_max_count(100000);
    // In seconds. An idle connection still occupies a thread, and this gives the thread back after
    // five of them.
    http->set_keep_alive_timeout(5);
    http->set_read_timeout(10);
    http->set_write_timeout(10);

    http->set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        requestStart = std::chrono::steady_clock::now();
        requestPlayer.clear();
        // Unhandled lets routing go on; Handled would end the request here.
        return httplib::Server::HandlerResponse::Unhandled;
    });
    http->set_logger([](const httplib::Request& request, const httplib::Response& response) {
        double millis =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - requestStart).count();
        char took[32];
        std::snprintf(took, sizeof took, "%.1fms", millis);
        // Gives lines such as "GET /v1/time 200 0.3ms". The player part appears once a handler has
        // set requestPlayer, so a request refused for its token has none.
        ServerLog::Line(request.method + " " + request.path + " " + std::to_string(response.status) + " " + took +
                        (requestPlayer.empty() ? "" : " player=" + requestPlayer));
    });
    http->set_error_handler([](const httplib::Request&, httplib::Response& response) {
        // httplib calls this for error statuses set by the handlers too. Their answer already has
        // a body, which must not be replaced.
        if (!response.body.empty()) return;
        if (response.status == 413) {
            Refuse(response, 413, "the request body is over the limit");
        } else if (response.status == 404) {
            Refuse(response, 404, "no such endpoint");
        }
    });
    // Catches whatever a handler throws. The client gets a fixed text, without the exception's own
    // message.
    http->set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        Refuse(response, 500, "the request could not be carried out");
    });

    http->Get("/health", [this](const httplib::Request&, httplib::Response& response) { Health(response); });
    http->Get("/v1/time", [this](const httplib::Request&, httplib::Response& response) {
        Answer(response, 200, {{"timestamp", now()}});
    });
    http->Get("/v1/config", [this](const httplib::Request&, httplib::Response& response) {
        auto current = config->Current();
        if (!current) return Refuse(response, 503, "no configuration has been loaded yet");
        // The text goes out as it was loaded, without a parse. No status is set, and httplib then
        // sends 200.
        response.set_content(*current, "application/json");
    });
    // [\s\S]+ also matches slashes and line breaks, which "." would not all do, so an odd name
    // reaches the check in Picture and gets its 400 there.
    http->Get(R"(/v1/pictures/([\s\S]+))",
              [this](const httplib::Request& request, httplib::Response& response) { Picture(request, response); });
    http->Post("/v1/signin",
               [this](const httplib::Request& request, httplib::Response& response) { SignIn(request, response); });
    auto documents = [this](const httplib::Request& request, httplib::Response& response) {
        Documents(request, response);
    };
    http->Get(R"(/v1/documents/([\s\S]+))", documents);
    http->Put(R"(/v1/documents/([\s\S]+))", documents);
    http->Patch(R"(/v1/documents/([\s\S]+))", documents);
}

void GameServer::Health(httplib::Response& response) {
    // Uses the same pool as the document requests, so a pool still empty after STORE_WAIT answers
    // 503 just as a failed ping does.
    auto store = stores->Borrow(STORE_WAIT);
    if (!store || !store->Ping()) return Answer(response, 503, {{"status", "database unreachable"}});
    Answer(response, 200, {{"status", "ok"}});
}

void GameServer::Picture(const httplib::Request& request, httplib::Response& response) {
    // The route's pattern needs at least one character, so name.front() below has something to
    // read.
    const std::string name = request.matches[1];
    // One plain file name of the folder: no separator, no "..", no hidden file.
    if (Platform::DocumentPath::CheckSegment(name) || name.front() == '.' || name.find('\\') != std::string::npos)
        return Refuse(response, 400, "not a picture name");
    std::error_code error;
    // canonical resolves links and fails on a path that does not exist. Both sides must be
    // resolved for the parent comparison below to hold when the folder itself is reached through a
    // link.
    const auto folder = std::filesystem::canonical(settings.picturesFolder, error);
    if (error) return Refuse(response, 404, "no such picture");
    // With the folder /srv/pics, a link a.png that points to /data/b.png resolves to the parent
    // /data and is answered 404.
    const auto file = std::filesystem::canonical(folder / name, error);
    // A link out of the folder is not one of its pictures.
    if (error || file.parent_path() != folder || !std::filesystem::is_regular_file(file, error))
        return Refuse(response, 404, "no such picture");
    std::ifstream in(file, std::ios::binary);
    // Holds the whole file in memory for the answer. The content type then comes from the resolved
    // file's extension, not from the requested name.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    response.set_content(bytes, ContentType(file).c_str());
}

void GameServer::SignIn(const httplib::Request& request, httplib::Response& response) {
    // With exceptions off, malformed JSON gives a discarded value. That is not an object, so it
    // falls into the same 400 as a missing field.
    auto body = nlohmann::json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.contains("player") || !body["player"].is_string() || !body.contains("secret") ||
        !body["secret"].is_string())
        return Refuse(response, 400, "a sign-in takes {\"player\": id, \"secret\": text}");
    const std::string player = body["player"];
    // The id later has to match a path segment in Documents, so it must pass the segment check; a
    // returned value is the reason it does not.
    if (auto reason = Platform::DocumentPath::CheckSegment(player))
        return Refuse(response, 400, "the player id " + *reason);
    const std::string secret = body["secret"];
    // PlayerAccounts would report a bad length as WRONG_SECRET, hence a 401. Testing it here gives
    // a 400 that names the limits.
    if (secret.size() < PlayerAccounts::MIN_SECRET_BYTES || secret.size() > PlayerAccounts::MAX_SECRET_BYTES)
        return Refuse(response, 400,
                      "the secret must be " + std::to_string(PlayerAccounts::MIN_SECRET_BYTES) + " to " +
                          std::to_string(PlayerAccounts::MAX_SECRET_BYTES) + " bytes");
    // Set before the secret is checked, so failed sign-ins are logged with the id they tried.
    requestPlayer = player;
    switch (accounts->SignIn(player, secret)) {
        case PlayerAccounts::Outcome::UNAVAILABLE:
            return Refuse(response, 503, "the account database is unreachable");
        case PlayerAccounts::Outcome::WRONG_SECRET:
            return Refuse(response, 401, "wrong player or secret");
        case PlayerAccounts::Outcome::SIGNED_IN:
        case PlayerAccounts::Outcome::REGISTERED:
            break;
    }
    // With a clock at 1000 and 86400 token seconds this is 87400. The same number is signed into
    // the token and told to the client.
    const int64_t expiresAt = now() + settings.tokenSeconds;
    Answer(response, 200, {{"token", signer->Issue(player, expiresAt)}, {"expiresAt", expiresAt}});
}

// Settles token, path and ownership before it borrows a store, so requests refused for those never
// take a connection. The lease lasts until the function returns.
void GameServer::Documents(const httplib::Request& request, httplib::Response& response) {
    // Empty when the header is missing. The prefix comparison then fails, player stays unset and
    // the answer is 401.
    const std::string authorization = request.get_header_value("Authorization");
    const std::string bearer = "Bearer ";
    std::optional<std::string> player;
    if (authorization.compare(0, bearer.size(), bearer) == 0)
        player = signer->Verify(authorization.substr(bearer.size()), now());
    if (!player) return Refuse(response, 401, "sign in first: the token is missing, forged or expired");
    requestPlayer = *player;

    const auto path = Platform::DocumentPath::Parse(std::string(request.matches[1]));
    if (!path.IsValid()) return Refuse(response, 400, path.Error());
    // A player's documents all sit under a top collection's entry named by their id.
    if (path.Segments().size() < 2 || path.Segments()[1] != *player)
        return Refuse(response, 403, "the path \"" + path.ToString() + "\" is not this player's");

    auto store = stores->Borrow(STORE_WAIT);
    if (!store) return Refuse(response, 503, "the server is busy");

    if (request.method == "GET") {
        if (path.IsCollection()) {
            auto read = store->ReadCollection(path);
            if (!read.status.ok) return Refuse(response, 503, read.status.error);
            auto list = nlohmann::ordered_json::array();
            // documents and updatedAtMillis run in parallel: entry i of one belongs to entry i of
            // the other.
            for (size_t i = 0; i < read.documents.size(); ++i)
                list.push_back({{"id", read.documents[i].Id()},
                                {"fields", read.documents[i].Data()},
                                {"updatedAt", read.updatedAtMillis[i]}});
            return Answer(response, 200, {{"documents", std::move(list)}});
        }
        auto read = store->ReadDocument(path);
        if (!read.status.ok) return Refuse(response, 503, read.status.error);
        // A document that does not exist is still a 200, with "exists" false; 404 is kept for
        // updates.
        return Answer(response, 200,
                      {{"exists", read.snapshot.Exists()},
                       {"fields", FieldsOf(read.snapshot)},
                       {"updatedAt", read.updatedAtMillis}});
    }

    if (!path.IsDocument()) return Refuse(response, 400, "\"" + path.ToString() + "\" names a collection");
    auto body = Platform::Document::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.contains("writeId") || !body["writeId"].is_string() || !body.contains("fields") ||
        !body["fields"].is_object())
        return Refuse(response, 400, "a write takes {\"writeId\": text, \"fields\": {...}}");
    Platform::PostgresDocumentWrite write;
    write.path = path;
    // Moves only "fields" out of body; "writeId" and "createIfMissing" are still read from it
    // below.
    write.fields = std::move(body["fields"]);
    if (request.method == "PUT") {
        write.kind = Platform::PostgresDocumentWrite::Kind::REPLACE;
    } else {
        write.kind = Platform::PostgresDocumentWrite::Kind::UPDATE;
        // Left out, it means FAIL, so a PATCH creates a document only when the client asks for it.
        const auto create = body.find("createIfMissing");
        if (create != body.end() && !create->is_boolean())
            return Refuse(response, 400, "createIfMissing is true or false");
        write.whenMissing = create != body.end() && create->get<bool>() ? Platform::MissingDocument::CREATE
                                                                          : Platform::MissingDocument::FAIL;
    }
    auto outcome = store->ApplyOnce(*player, body["writeId"].get<std::string>(), write);
    // Missing and refused are tested before status.ok. The other way round, such a write with a
    // failed status would answer 503 instead of 404 or 400.
    if (outcome.missing) return Refuse(response, 404, outcome.status.error);
    if (outcome.refused) return Refuse(response, 400, outcome.status.error);
    if (!outcome.status.ok) return Refuse(response, 503, outcome.status.error);
    // A duplicate is a 200 as well, so a client that lost the first answer can resend and see that
    // the write is in place.
    Answer(response, 200, {{"applied", !outcome.duplicate}, {"duplicate", outcome.duplicate}});
}

}  // namespace DiceServer
