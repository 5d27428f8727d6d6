/*
 * Stores each document as one row and reports problems as statuses or reasons instead of letting
 * database exceptions out. Reads and writes first check their input, then call Connect, which
 * reuses the open link or makes a new one, and then run a statement prepared on that link. RowForm
 * and FromRow translate between a document and its two JSON columns. The link is shared by all
 * methods without a lock, so calls must not overlap. When an error leaves it closed, it is dropped
 * and the next Connect starts afresh.
 */
#include "platform/PostgresDocumentStore.h"

#include <exception>
#include <utility>

#include <nlohmann/json.hpp>
#include <pqxx/pqxx>

#include "engine/TextFormat.h"
#include "platform/DocumentCodec.h"

namespace Platform {

namespace {

// A read that did not happen, with what was read and why.
DocumentStatus ReadFailure(const std::string& where, const std::string& reason) {
    return DocumentStatus::Failure(Engine::TextFormat::Format("cannot read \"{0}\": {1}", where, reason));
}

// Made once per database, under a lock so that several connections starting at once do not race.
constexpr const char* CREATE_SCHEMA =
    "CREATE TABLE IF NOT EXISTS documents ("
    " collection text COLLATE \"C\" NOT NULL,"
    " id text COLLATE \"C\" NOT NULL,"
    " body jsonb NOT NULL,"
    " field_order jsonb NOT NULL,"
    " updated_at timestamptz NOT NULL DEFAULT now(),"
    " PRIMARY KEY (collection, id));"
    "CREATE TABLE IF NOT EXISTS applied_writes ("
    " writer text NOT NULL,"
    " write_id text NOT NULL,"
    " applied_at timestamptz NOT NULL DEFAULT now(),"
    " PRIMARY KEY (writer, write_id));";
// The key of the advisory lock taken in Connect. Processes sharing a database must use the same
// value, or they no longer wait for each other while creating the tables.
constexpr long long SCHEMA_LOCK = 0x4457444200000001LL;

// The field names of an update that the document does not hold yet, in the update's order.
constexpr const char* NEW_FIELDS =
    "COALESCE((SELECT jsonb_agg(n.f ORDER BY n.i) FROM jsonb_array_elements_text($4::jsonb) WITH ORDINALITY"
    " AS n(f, i) WHERE NOT documents.field_order ? n.f), '[]'::jsonb)";

// A statement's name and its SQL. The name must match the one given to exec_prepared or
// exec_prepared1, since nothing checks this before the call runs.
struct Statement {
    const char* name;
    std::string sql;
};

// Built once and prepared again on each new connection, because PostgreSQL keeps prepared
// statements per session. The || on body replaces whole top-level fields, and field_order gains
// just the new names: [a, b] updated with [b, c] becomes [a, b, c]. In the "once" statements the
// write looks at what claim returns, not at applied_writes, because parts of one statement do not
// see each other's changes in the tables.
const std::vector<Statement>& Statements() {
    static const std::vector<Statement> statements = {
        {"dw_select",
         "SELECT body, field_order, (extract(epoch FROM updated_at) * 1000)::bigint FROM documents"
         " WHERE collection = $1 AND id = $2"},
        {"dw_select_collection",
         "SELECT id, body, field_order, (extract(epoch FROM updated_at) * 1000)::bigint FROM documents"
         " WHERE collection = $1 ORDER BY id"},
        {"dw_replace",
         "INSERT INTO documents (collection, id, body, field_order) VALUES ($1, $2, $3::jsonb, $4::jsonb)"
         " ON CONFLICT (collection, id) DO UPDATE SET body = excluded.body,"
         " field_order = excluded.field_order, updated_at = now()"},
        {"dw_update",
         std::string("UPDATE documents SET body = body || $3::jsonb, field_order = field_order || ") + NEW_FIELDS +
             ", updated_at = now() WHERE collection = $1 AND id = $2"},
        {"dw_update_or_create",
         std::string("INSERT INTO documents (collection, id, body, field_order) VALUES ($1, $2, $3::jsonb, "
                     "$4::jsonb) ON CONFLICT (collection, id) DO UPDATE SET body = documents.body || "
                     "excluded.body, field_order = documents.field_order || ") +
             NEW_FIELDS + ", updated_at = now()"},
        // A write with an id, each in one statement (one round trip, its own transaction): the id is
        // claimed and the document written only when the claim took. Each answers (document found,
        // id claimed, rows written).
        {"dw_replace_once",
         "WITH claim AS (INSERT INTO applied_writes (writer, write_id) VALUES ($5, $6) ON CONFLICT DO NOTHING"
         " RETURNING 1),"
         " written AS (INSERT INTO documents (collection, id, body, field_order)"
         " SELECT $1, $2, $3::jsonb, $4::jsonb WHERE EXISTS (SELECT 1 FROM claim)"
         " ON CONFLICT (collection, id) DO UPDATE SET body = excluded.body, field_order = excluded.field_order,"
         " updated_at = now() RETURNING 1)"
         " SELECT 1, (SELECT count(*) FROM claim), (SELECT count(*) FROM written)"},
        {"dw_update_once",
         std::string("WITH target AS (SELECT 1 FROM documents WHERE collection = $1 AND id = $2),"
                     " claim AS (INSERT INTO applied_writes (writer, write_id) SELECT $5, $6"
                     " WHERE EXISTS (SELECT 1 FROM target) ON CONFLICT DO NOTHING RETURNING 1),"
                     " written AS (UPDATE documents SET body = body || $3::jsonb, field_order = field_order || ") +
             NEW_FIELDS +
             ", updated_at = now() WHERE collection = $1 AND id = $2 AND EXISTS (SELECT 1 FROM claim) RETURNING 1)"
             " SELECT (SELECT count(*) FROM target), (SELECT count(*) FROM claim), (SELECT count(*) FROM written)"},
        {"dw_update_or_create_once",
         std::string("WITH claim AS (INSERT INTO applied_writes (writer, write_id) VALUES ($5, $6)"
                     " ON CONFLICT DO NOTHING RETURNING 1),"
                     " written AS (INSERT INTO documents (collection, id, body, field_order)"
                     " SELECT $1, $2, $3::jsonb, $4::jsonb WHERE EXISTS (SELECT 1 FROM claim)"
                     " ON CONFLICT (collection, id) DO UPDATE SET body = documents.body || excluded.body,"
                     " field_order = documents.field_order || ") +
             NEW_FIELDS +
             ", updated_at = now() RETURNING 1)"
             " SELECT 1, (SELECT count(*) FROM claim), (SELECT count(*) FROM written)"},
    };
    return statements;
}

// The row's form of a document's fields: {name: exact JSON text} and the names in order.
std::pair<std::string, std::string> RowForm(const Document& fields) {
    nlohmann::json body = nlohmann::json::object();
    nlohmann::json order = nlohmann::json::array();
    for (const auto& [key, value] : fields.items()) {
        body[key] = value.dump();
        order.push_back(key);
    }
    return {body.dump(), order.dump()};
}

// The document a row holds, or nullopt when the row is not one this store wrote.
std::optional<Document> FromRow(const std::string& bodyText, const std::string& orderText) {
    // With exceptions turned off, text that does not parse gives a discarded value, which is
    // neither object nor array and so fails the test below.
    auto body = nlohmann::json::parse(bodyText, nullptr, false);
    auto order = nlohmann::json::parse(orderText, nullptr, false);
    if (!body.is_object() || !order.is_array()) return std::nullopt;
    // Put back together as the stored text of the other forms, so that it decodes by the same rules.
    std::string text = "{";
    for (const auto& name : order) {
        if (!name.is_string()) return std::nullopt;
        auto value = body.find(name.get<std::string>());
        if (value == body.end() || !value->is_string()) return std::nullopt;
        // A length above 1 means a field already follows the opening brace. An empty order adds
        // nothing and yields "{}".
        if (text.size() > 1) text += ',';
        text += name.dump();
        text += ':';
        text += value->get<std::string>();
    }
    text += '}';
    return DocumentCodec::Decode(text);
}

}  // namespace

// Holds the libpqxx link. It is defined here, so that users of the header do not depend on
// libpqxx.
struct PostgresDocumentStore::Connection {
    explicit Connection(const std::string& url) : link(url) {}
    pqxx::connection link;
};

PostgresDocumentStore::PostgresDocumentStore(std::string url) : url(std::move(url)) {}

// Defaulted here rather than in the header, because destroying the connection needs the complete
// Connection type.
PostgresDocumentStore::~PostgresDocumentStore() = default;

// Returns the reason for a failure and nullopt on success, so a true result means there is no
// connection. An open link is reused without asking the server; a link that broke unnoticed
// therefore shows up as an error of the next query, and the call after that reconnects.
std::optional<std::string> PostgresDocumentStore::Connect() {
    if (connection && connection->link.is_open()) return std::nullopt;
    connection.reset();
    try {
        // Kept in a local until the tables exist and every statement is prepared. If a step
        // throws, the half-prepared link is closed and connection stays empty, so later calls
        // never meet a link that lacks a statement.
        auto fresh = std::make_unique<Connection>(url);
        {
            pqxx::work work(fresh->link);
            // Held until the commit. CREATE TABLE IF NOT EXISTS can still fail when two sessions
            // run it at the same moment, so the second one waits here and then finds the tables in
            // place.
            work.exec_params("SELECT pg_advisory_xact_lock($1)", SCHEMA_LOCK);
            work.exec(CREATE_SCHEMA);
            work.commit();
        }
        for (const auto& statement : Statements()) fresh->link.prepare(statement.name, statement.sql);
        connection = std::move(fresh);
        return std::nullopt;
    } catch (const std::exception& e) {
        std::string reason = e.what();
        while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ')) reason.pop_back();
        return "cannot reach the document database: " + reason;
    }
}

// Makes the connection if there is none, then proves it with a round trip. Unlike the reads, it
// drops the link after any error, even if the link still counts as open.
bool PostgresDocumentStore::Ping() {
    if (Connect()) return false;
    try {
        pqxx::nontransaction work(connection->link);
        work.exec("SELECT 1");
        return true;
    } catch (const std::exception&) {
        connection.reset();
        return false;
    }
}

PostgresDocumentStore::Read PostgresDocumentStore::ReadDocument(const DocumentPath& path) {
    // The answer for a document that does not exist: status ok, a snapshot made from the path
    // alone, and time 0. A missing document is thus not an error, whereas a row that cannot be
    // decoded is one.
    Read read{DocumentStatus::Ok(), DocumentSnapshot(path), 0};
    if (auto refusal = DocumentCodec::CheckDocumentPath(path)) {
        read.status = DocumentStatus::Failure(*refusal);
        return read;
    }
    const std::string where = path.ToString();
    if (auto error = Connect()) {
        read.status = ReadFailure(where, *error);
        return read;
    }
    try {
        pqxx::read_transaction work(connection->link);
        pqxx::result rows = work.exec_prepared("dw_select", path.Parent().ToString(), path.Id());
        if (rows.empty()) return read;
        auto data = FromRow(rows[0][0].as<std::string>(), rows[0][1].as<std::string>());
        if (!data) {
            read.status = ReadFailure(where, "the stored document is unreadable");
            return read;
        }
        read.snapshot = DocumentSnapshot(path, std::move(*data));
        read.updatedAtMillis = rows[0][2].as<int64_t>();
    } catch (const std::exception& e) {
        // The transaction object is already gone here, since leaving the try block destroyed it,
        // so the link can be dropped. An error in the query alone leaves the link open, and it is
        // kept.
        if (!connection->link.is_open()) connection.reset();
        read.status = ReadFailure(where, e.what());
    }
    return read;
}

// All or nothing: one unreadable row, or an id that makes no valid path, fails the whole read and
// empties both lists, so a caller never takes part of a collection for all of it. Documents come
// in id order, compared by bytes because of the column's "C" collation.
PostgresDocumentStore::CollectionRead PostgresDocumentStore::ReadCollection(const DocumentPath& path) {
    CollectionRead read;
    if (auto refusal = DocumentCodec::CheckCollectionPath(path)) {
        read.status = DocumentStatus::Failure(*refusal);
        return read;
    }
    const std::string where = path.ToString();
    if (auto error = Connect()) {
        read.status = ReadFailure(where, *error);
        return read;
    }
    try {
        pqxx::read_transaction work(connection->link);
        pqxx::result rows = work.exec_prepared("dw_select_collection", where);
        for (const auto& row : rows) {
            std::string id = row[0].as<std::string>();
            auto data = FromRow(row[1].as<std::string>(), row[2].as<std::string>());
            DocumentPath child = path.Child(id);
            if (!data || !child.IsValid()) {
                read.documents.clear();
                read.updatedAtMillis.clear();
                read.status = DocumentStatus::Failure(Engine::TextFormat::Format(
                    "cannot read \"{0}\": the stored document \"{1}\" is unreadable", where, id));
                return read;
            }
            read.documents.emplace_back(std::move(child), std::move(*data));
            // Added together with the document, so that entry i of both lists belongs to the same
            // row.
            read.updatedAtMillis.push_back(row[3].as<int64_t>());
        }
    } catch (const std::exception& e) {
        if (!connection->link.is_open()) connection.reset();
        read.documents.clear();
        read.updatedAtMillis.clear();
        read.status = ReadFailure(where, e.what());
    }
    return read;
}

// Checks that need no connection; nullopt means the write may go ahead. Apply and ApplyOnce run it
// first, so RowForm and the SQL get checked fields, and a bad write cannot spoil the transaction
// it would have shared.
std::optional<std::string> PostgresDocumentStore::Refusal(const PostgresDocumentWrite& write) {
    if (auto refusal = DocumentCodec::CheckDocumentPath(write.path)) return refusal;
    const char* verb = write.kind == PostgresDocumentWrite::Kind::REPLACE ? "write" : "update";
    auto refuse = [&](const std::string& reason) {
        return Engine::TextFormat::Format("cannot {0} \"{1}\": {2}", verb, write.path.ToString(), reason);
    };
    if (auto refusal = DocumentCodec::CheckFields(write.fields)) return refuse(*refusal);
    // JSONB holds no NUL character in a key.
    for (const auto& [key, value] : write.fields.items()) {
        if (key.find('\0') != std::string::npos) return refuse("a field name holds a NUL character");
    }
    return std::nullopt;
}

namespace {

// Carries one checked write out inside a transaction. Failure with a status when nothing was written
// for a reason of the document (an update of a missing one); a storage error throws.
DocumentStatus Carry(pqxx::work& work, const PostgresDocumentWrite& write) {
    auto [body, order] = RowForm(write.fields);
    const std::string collection = write.path.Parent().ToString();
    const std::string id = write.path.Id();
    if (write.kind == PostgresDocumentWrite::Kind::REPLACE) {
        work.exec_prepared("dw_replace", collection, id, body, order);
        return DocumentStatus::Ok();
    }
    if (write.whenMissing == MissingDocument::CREATE) {
        work.exec_prepared("dw_update_or_create", collection, id, body, order);
        return DocumentStatus::Ok();
    }
    pqxx::result result = work.exec_prepared("dw_update", collection, id, body, order);
    // No matching row is not an SQL error, so the transaction stays usable: this write reports
    // failure while the others in it can still commit.
    if (result.affected_rows() == 0) {
        return DocumentStatus::Failure(Engine::TextFormat::Format("cannot update \"{0}\": there is no such document",
                                                                  write.path.ToString()));
    }
    return DocumentStatus::Ok();
}

// Removes the line break that libpq messages usually end with, so that the reason fits into a
// one-line status: "refused\n" becomes "refused".
std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

}  // namespace

// Answers by position: results[i] belongs to writes[i]. The accepted writes are first tried in one
// transaction; if that fails, they are repeated one by one in the same order, so later changes to
// a document still land on top of earlier ones. In that second round some writes can be committed
// while others fail.
std::vector<DocumentStatus> PostgresDocumentStore::Apply(const std::vector<const PostgresDocumentWrite*>& writes) {
    std::vector<DocumentStatus> results(writes.size());
    // Positions in writes, not copies. With writes 0, 1 and 2 and number 1 refused, this holds 0
    // and 2, and their outcomes still reach the right places.
    std::vector<size_t> toWrite;
    for (size_t i = 0; i < writes.size(); ++i) {
        if (auto refusal = Refusal(*writes[i])) {
            results[i] = DocumentStatus::Failure(*refusal);
        } else {
            toWrite.push_back(i);
        }
    }
    if (toWrite.empty()) return results;
    auto failEach = [&](const std::vector<size_t>& which, const std::string& reason) {
        for (size_t i : which) {
            results[i] = DocumentStatus::Failure(
                Engine::TextFormat::Format("cannot write \"{0}\": {1}", writes[i]->path.ToString(), reason));
        }
    };
    if (auto error = Connect()) {
        failEach(toWrite, *error);
        return results;
    }
    auto commit = [&](const std::vector<size_t>& which) -> std::optional<std::string> {
        try {
            pqxx::work work(connection->link);
            // These statuses are provisional until the commit succeeds. When anything throws, the
            // whole transaction is rolled back, so the caller must overwrite them, by failEach or
            // by another try.
            for (size_t i : which) results[i] = Carry(work, *writes[i]);
            work.commit();
            return std::nullopt;
        } catch (const std::exception& e) {
            if (!connection->link.is_open()) connection.reset();
            return Trimmed(e.what());
        }
    };
    auto failure = commit(toWrite);
    if (!failure) return results;
    // The transaction failed as a whole: each write alone, so that one the database refuses takes no
    // other down with it.
    if (toWrite.size() == 1 || !connection) {
        failEach(toWrite, *failure);
        return results;
    }
    for (size_t i : toWrite) {
        if (auto alone = commit({i})) failEach({i}, *alone);
        // Once the link is lost, the remaining writes fail without a reconnect. With positions 0,
        // 2 and 5 and the loss at 2, number 0 keeps its result, 2 reports its own error and 5
        // reports the lost connection.
        if (!connection) {
            std::vector<size_t> rest;
            for (size_t j : toWrite)
                if (j > i) rest.push_back(j);
            failEach(rest, "the connection to the document database was lost");
            break;
        }
    }
    return results;
}

// Applies a write at most once per pair of writer and writeId, so two writers may use the same id.
// The claim and the document change commit together: after an unclear failure the same call can be
// repeated, and it either writes now or reports a duplicate. A duplicate is recognised by its ids
// alone; its fields are not compared with the earlier ones. The refused flag separates rejected
// input from storage trouble, which leaves it unset.
PostgresDocumentStore::WriteOnce PostgresDocumentStore::ApplyOnce(const std::string& writer,
                                                                  const std::string& writeId,
                                                                  const PostgresDocumentWrite& write) {
    WriteOnce outcome;
    // NUL needs its own test, because it is valid UTF-8 but PostgreSQL text cannot hold it.
    if (writeId.empty() || writeId.size() > MAX_WRITE_ID_BYTES || !DocumentCodec::IsValidUtf8(writeId) ||
        writeId.find('\0') != std::string::npos) {
        outcome.status = DocumentStatus::Failure(
            Engine::TextFormat::Format("a write id must be 1 to {0} bytes of text", MAX_WRITE_ID_BYTES));
        outcome.refused = true;
        return outcome;
    }
    if (auto refusal = Refusal(write)) {
        outcome.status = DocumentStatus::Failure(*refusal);
        outcome.refused = true;
        return outcome;
    }
    const std::string where = write.path.ToString();
    if (auto error = Connect()) {
        outcome.status = DocumentStatus::Failure(Engine::TextFormat::Format("cannot write \"{0}\": {1}", where, *error));
        return outcome;
    }
    auto [body, order] = RowForm(write.fields);
    // whenMissing counts for updates alone; a replace creates the document in any case.
    const char* statement = write.kind == PostgresDocumentWrite::Kind::REPLACE ? "dw_replace_once"
                            : write.whenMissing == MissingDocument::CREATE     ? "dw_update_or_create_once"
                                                                               : "dw_update_once";
    try {
        // Runs without BEGIN and COMMIT, so the single statement is its own transaction and
        // commits when it succeeds.
        pqxx::nontransaction work(connection->link);
        // Throws unless exactly one row comes back, which the final SELECT of each of the three
        // statements provides.
        pqxx::row row = work.exec_prepared1(statement, write.path.Parent().ToString(), write.path.Id(), body, order,
                                            writer, writeId);
        // The row reads (0, 0, 0) for an update of a missing document, (1, 0, 0) for an id claimed
        // earlier and (1, 1, 1) for a write made now. The first column is a constant 1 in the
        // statements that can create the document, so they never end up here.
        if (row[0].as<int64_t>() == 0) {
            // An update of a missing document: refused, and no id was claimed, so a resend is refused again.
            outcome.status = DocumentStatus::Failure(
                Engine::TextFormat::Format("cannot update \"{0}\": there is no such document", where));
            outcome.refused = outcome.missing = true;
        } else if (row[1].as<int64_t>() == 0) {
            // Applied before; nothing changed now.
            outcome.duplicate = true;
        }
    } catch (const std::exception& e) {
        if (!connection->link.is_open()) connection.reset();
        outcome.status =
            DocumentStatus::Failure(Engine::TextFormat::Format("cannot write \"{0}\": {1}", where, Trimmed(e.what())));
    }
    return outcome;
}

}  // namespace Platform
