#pragma once
// The game's server. Without a token: GET /health, /v1/config (the watched configuration file),
// /v1/time ({"timestamp": seconds}) and /v1/pictures/NAME (a file of the pictures folder), and POST
// /v1/signin ({"player", "secret"} -> {"token", "expiresAt"}). With "Authorization: Bearer TOKEN": the
// documents under /v1/documents/PATH, where PATH's second segment must be the token's player:
//   GET    a document ({"exists", "fields", "updatedAt"}) or a collection ({"documents": [{"id", "fields"}]})
//   PUT    {"writeId", "fields"}                       replaces the document
//   PATCH  {"writeId", "fields", "createIfMissing"?}   sets the named fields
// A write is applied once per writeId; a resend answers {"applied": false, "duplicate": true}.
// 400 bad path or body, 401 no valid token, 403 another player's path, 404 update of a missing
// document, 413 body over the limit, 503 database unreachable. One log line per request.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ServerSettings.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace DiceServer {

class PlayerAccounts;
class StorePool;
class TokenSigner;
class WatchedConfigFile;

class GameServer {
public:
    // now: Unix seconds, for token ends and the time endpoint.
    explicit GameServer(ServerSettings settings, std::function<int64_t()> now = {});
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Takes the port (a settings port of 0 takes a free one). nullopt on success, else why not.
    std::optional<std::string> Bind();
    int Port() const { return port; }
    // Serves until Stop(); requests under way are finished first.
    void Run();
    void Stop();

private:
    void Routes();
    void SignIn(const httplib::Request& request, httplib::Response& response);
    void Documents(const httplib::Request& request, httplib::Response& response);
    void Picture(const httplib::Request& request, httplib::Response& response);
    void Health(httplib::Response& response);

    ServerSettings settings;
    std::function<int64_t()> now;
    std::unique_ptr<httplib::Server> http;
    std::unique_ptr<TokenSigner> signer;
    std::unique_ptr<StorePool> stores;
    std::unique_ptr<PlayerAccounts> accounts;
    std::unique_ptr<WatchedConfigFile> config;
    int port = 0;
};

}  // namespace DiceServer
