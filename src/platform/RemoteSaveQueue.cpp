/*
 * Keeps writes waiting to be sent in a SQLite file, together with the time each path last changed
 * and one secret per player. Append adds a write at the end; a sender takes Oldest, and then calls
 * Remove with its sequence to reach the next one. Open has to succeed first: until then the
 * methods find no connection and answer as an empty queue would. Each method prepares its own
 * statement and finalises it before returning, so nothing is left open when the destructor closes
 * the connection.
 */
#include "platform/RemoteSaveQueue.h"

#include <random>
#include <system_error>

#include <sqlite3.h>

namespace Platform {

namespace {

// Run at every open, hence IF NOT EXISTS; the synchronous setting belongs to the connection and
// has to be set again each time. AUTOINCREMENT keeps SQLite from reusing the sequence of a deleted
// row, so a late Remove cannot hit a newer write. The index serves the lookups by path.
constexpr const char* SCHEMA =
    "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
    "CREATE TABLE IF NOT EXISTS pending (sequence INTEGER PRIMARY KEY AUTOINCREMENT, write_id TEXT NOT NULL,"
    " method TEXT NOT NULL, path TEXT NOT NULL, body TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS pending_path ON pending (path);"
    "CREATE TABLE IF NOT EXISTS changed (path TEXT PRIMARY KEY, at_millis INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS accounts (player TEXT PRIMARY KEY, secret TEXT NOT NULL);";

// A prepared statement, finalised when it goes out of scope.
class Statement {
public:
    // A failed prepare leaves the statement null. Binding to null only returns an error and
    // finalising it does nothing, so the failure shows as false from Row or Done.
    Statement(sqlite3* connection, const char* sql) { sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr); }
    ~Statement() { sqlite3_finalize(statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the string need not outlive this call.
        // Parameter indexes start at 1, while the column numbers below start at 0.
        sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int index, int64_t value) {
        sqlite3_bind_int64(statement, index, value);
        return *this;
    }
    bool Row() { return statement != nullptr && sqlite3_step(statement) == SQLITE_ROW; }
    bool Done() { return statement != nullptr && sqlite3_step(statement) == SQLITE_DONE; }
    // Valid only after Row has returned true. The bytes are counted after the text is fetched,
    // since fetching may convert the value; the explicit length keeps any embedded zero bytes.
    // NULL reads as an empty string.
    std::string Text(int column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return text == nullptr ? std::string()
                               : std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
    }
    int64_t Integer(int column) { return sqlite3_column_int64(statement, column); }

private:
    sqlite3_stmt* statement = nullptr;
};

}  // namespace

RemoteSaveQueue::~RemoteSaveQueue() {
    if (connection != nullptr) sqlite3_close(connection);
}

std::optional<std::string> RemoteSaveQueue::Open(const std::filesystem::path& directory) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    const auto file = directory / FILE_NAME;
    if (sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
        sqlite3_exec(connection, SCHEMA, nullptr, nullptr, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails, so it has to be closed
        // here, and its message copied before that. Resetting the pointer keeps the other methods
        // and the destructor off the closed handle.
        std::string reason = connection == nullptr ? "out of memory" : sqlite3_errmsg(connection);
        sqlite3_close(connection);
        connection = nullptr;
        return "cannot open " + file.string() + ": " + reason;
    }
    // Waits up to 2 seconds for a lock held by another connection before a statement fails as
    // busy.
    sqlite3_busy_timeout(connection, 2000);
    // It holds the players' sign-in secrets: for this user's eyes only.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, error);
    return std::nullopt;
}

// The write and its change time go in as one transaction, so neither is stored without the other.
// The entry's own sequence is ignored, as the table assigns it.
bool RemoteSaveQueue::Append(const Entry& entry, int64_t changedAtMillis) {
    if (connection == nullptr) return false;
    sqlite3_exec(connection, "BEGIN", nullptr, nullptr, nullptr);
    bool ok = Statement(connection, "INSERT INTO pending (write_id, method, path, body) VALUES (?1, ?2, ?3, ?4)")
                  .Bind(1, entry.writeId)
                  .Bind(2, entry.method)
                  .Bind(3, entry.path)
                  .Bind(4, entry.body)
                  .Done();
    // The time only moves forward: with 500 stored, an append at 400 leaves 500. The && skips this
    // statement once the first has failed.
    ok = ok && Statement(connection, "INSERT INTO changed (path, at_millis) VALUES (?1, ?2) ON CONFLICT (path) DO "
                                     "UPDATE SET at_millis = max(at_millis, excluded.at_millis)")
                   .Bind(1, entry.path)
                   .Bind(2, changedAtMillis)
                   .Done();
    sqlite3_exec(connection, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
    return ok;
}

// Leaves the row in place, so the same entry, with the same write id, comes back until Remove is
// called, also after a restart.
std::optional<RemoteSaveQueue::Entry> RemoteSaveQueue::Oldest() {
    if (connection == nullptr) return std::nullopt;
    Statement select(connection, "SELECT sequence, write_id, method, path, body FROM pending ORDER BY sequence LIMIT 1");
    if (!select.Row()) return std::nullopt;
    return Entry{select.Integer(0), select.Text(1), select.Text(2), select.Text(3), select.Text(4)};
}

void RemoteSaveQueue::Remove(int64_t sequence) {
    if (connection == nullptr) return;
    Statement(connection, "DELETE FROM pending WHERE sequence = ?1").Bind(1, sequence).Done();
}

bool RemoteSaveQueue::HasPending(const std::string& path) {
    if (connection == nullptr) return false;
    return Statement(connection, "SELECT 1 FROM pending WHERE path = ?1 LIMIT 1").Bind(1, path).Row();
}

std::vector<std::string> RemoteSaveQueue::PendingPaths() {
    std::vector<std::string> paths;
    if (connection == nullptr) return paths;
    Statement select(connection, "SELECT DISTINCT path FROM pending");
    while (select.Row()) paths.push_back(select.Text(0));
    return paths;
}

int64_t RemoteSaveQueue::PendingCount() {
    if (connection == nullptr) return 0;
    Statement count(connection, "SELECT count(*) FROM pending");
    return count.Row() ? count.Integer(0) : 0;
}

// 0 stands for a path with no recorded change. The time outlives the pending write, as Remove does
// not touch this table.
int64_t RemoteSaveQueue::ChangedAt(const std::string& path) {
    if (connection == nullptr) return 0;
    Statement select(connection, "SELECT at_millis FROM changed WHERE path = ?1");
    return select.Bind(1, path).Row() ? select.Integer(0) : 0;
}

// Unlike Append, this overwrites the time even with an earlier one: 400 replaces 500.
void RemoteSaveQueue::SetChangedAt(const std::string& path, int64_t millis) {
    if (connection == nullptr) return;
    Statement(connection, "INSERT INTO changed (path, at_millis) VALUES (?1, ?2) ON CONFLICT (path) DO UPDATE SET "
                          "at_millis = excluded.at_millis")
        .Bind(1, path)
        .Bind(2, millis)
        .Done();
}

// The first call for a player creates and stores the secret; later calls find that row and return
// the same text.
std::string RemoteSaveQueue::SecretOf(const std::string& player) {
    if (connection != nullptr) {
        Statement select(connection, "SELECT secret FROM accounts WHERE player = ?1");
        if (select.Bind(1, player).Row()) return select.Text(0);
    }
    std::random_device device;
    static const char* digits = "0123456789abcdef";
    std::string secret;
    // 48 hexadecimal digits of 4 bits each make 192 bits. 16 divides the usual 32-bit range of
    // random_device evenly, so the remainder favours no digit.
    for (int i = 0; i < 48; ++i) secret += digits[device() % 16];
    if (connection != nullptr)
        Statement(connection, "INSERT INTO accounts (player, secret) VALUES (?1, ?2)").Bind(1, player).Bind(2, secret).Done();
    return secret;
}

}  // namespace Platform
