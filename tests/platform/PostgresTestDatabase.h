#pragma once
// A schema of its own on the PostgreSQL server named by DICEWORLDS_PG_URL (a postgresql:// address), so
// that tests running at once never see each other's rows; dropped with everything in it at the end.
// Available() is false when the variable is unset: the caller then skips with SkipReason().

#include <atomic>
#include <cstdlib>
#include <random>
#include <exception>
#include <string>

#include <unistd.h>

#include <pqxx/pqxx>

class PostgresTestDatabase {
public:
    static constexpr const char* URL_VARIABLE = "DICEWORLDS_PG_URL";

    PostgresTestDatabase() {
        const char* base = std::getenv(URL_VARIABLE);
        if (base == nullptr || *base == '\0') return;
        baseUrl = base;
        static std::atomic<int> counter{0};
        schema = "dwtest_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + "_" +
                 std::to_string(std::random_device{}() % 1000000);
        try {
            pqxx::connection connection(baseUrl);
            pqxx::work work(connection);
            work.exec("CREATE SCHEMA " + work.quote_name(schema));
            work.commit();
        } catch (const std::exception& e) {
            unreachable = std::string("the PostgreSQL server of DICEWORLDS_PG_URL cannot be reached: ") + e.what();
            schema.clear();
            return;
        }
        url = baseUrl + (baseUrl.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" + schema;
    }
    ~PostgresTestDatabase() {
        if (schema.empty()) return;
        try {
            pqxx::connection connection(baseUrl);
            pqxx::work work(connection);
            work.exec("DROP SCHEMA " + work.quote_name(schema) + " CASCADE");
            work.commit();
        } catch (const std::exception&) {
        }
    }
    PostgresTestDatabase(const PostgresTestDatabase&) = delete;
    PostgresTestDatabase& operator=(const PostgresTestDatabase&) = delete;

    bool Available() const { return !url.empty(); }
    std::string SkipReason() const {
        if (!unreachable.empty()) return unreachable;
        return "no PostgreSQL server to test against: set DICEWORLDS_PG_URL (as .ci/run does)";
    }
    // The address whose connections work in this schema alone.
    const std::string& Url() const { return url; }
    const std::string& Schema() const { return schema; }

private:
    std::string baseUrl;
    std::string schema;
    std::string url;
    std::string unreachable;
};
