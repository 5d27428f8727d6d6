#pragma once
// The saved documents in a PostgreSQL database, over one connection, carried out on the calling thread.
// PostgresDocumentDatabase runs one on its worker thread for the game's interface; the server holds a
// pool of them, one per request under way.
//
// A document is one row keyed by (collection path, id) whose body is a JSONB object holding each
// top-level field as its exact JSON text, with the fields' order beside it. JSONB on its own would sort
// keys and fold numbers ("-0.0" becomes 0.0, "1e+18" an integer); kept as text, a document reads back
// exactly as written, as from the SQLite form. A field update is one statement (body || new fields), never
// read, merged and written back here. Every statement is prepared and takes its values bound.
// Paths and fields pass the same checks as in the other forms before any statement runs.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/DocumentPath.h"
#include "platform/DocumentSnapshot.h"
#include "platform/DocumentStatus.h"
#include "platform/PostgresDocumentWrite.h"

namespace Platform {

class PostgresDocumentStore {
public:
    // Write ids longer than this are refused, as are empty ones.
    static constexpr size_t MAX_WRITE_ID_BYTES = 128;

    struct Read {
        DocumentStatus status;
        DocumentSnapshot snapshot;
        // When the row was last written, in Unix milliseconds; 0 when there is none.
        int64_t updatedAtMillis = 0;
    };
    struct CollectionRead {
        DocumentStatus status;
        std::vector<DocumentSnapshot> documents;
        // When each document was last written, in Unix milliseconds, in the same order.
        std::vector<int64_t> updatedAtMillis;
    };
    struct WriteOnce {
        DocumentStatus status;
        // The write id had been applied before: nothing was written this time.
        bool duplicate = false;
        // Failed for what was sent (its path, fields or id), so sending it again fails the same way.
        bool refused = false;
        // Failed because the update's document does not exist.
        bool missing = false;
    };

    // url: a libpq connection string or URI ("postgresql://user@127.0.0.1:5432/db"). Nothing connects
    // before the first operation.
    explicit PostgresDocumentStore(std::string url);
    ~PostgresDocumentStore();
    PostgresDocumentStore(const PostgresDocumentStore&) = delete;
    PostgresDocumentStore& operator=(const PostgresDocumentStore&) = delete;

    // --- Connection ---
    // Connects when not connected (again after a lost connection) and creates the tables when absent.
    // nullopt on success, else why not.
    std::optional<std::string> Connect();
    // A round trip to the server (SELECT 1).
    bool Ping();

    // --- Reads ---
    Read ReadDocument(const DocumentPath& path);
    CollectionRead ReadCollection(const DocumentPath& path);

    // --- Writes ---
    // Carries the writes out in order in one transaction; each gets its own status. A write refused by
    // its checks, or an update of a missing document with FAIL, writes nothing and takes no other down.
    std::vector<DocumentStatus> Apply(const std::vector<const PostgresDocumentWrite*>& writes);
    // A write sent with an id by a writer (a player): applied at most once. The id is stored by the same
    // statement (so in the same transaction) as the write, so a resend after a lost answer (or a crash of
    // the server) finds it and changes nothing. A refused write stores no id: resending it is refused again.
    WriteOnce ApplyOnce(const std::string& writer, const std::string& writeId, const PostgresDocumentWrite& write);

private:
    struct Connection;

    // The check a write passes before any statement: nullopt when it may be carried out.
    static std::optional<std::string> Refusal(const PostgresDocumentWrite& write);

    std::string url;
    std::unique_ptr<Connection> connection;
};

}  // namespace Platform
