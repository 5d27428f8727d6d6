#pragma once
// What a headless run leaves in its data folder (saved documents, analytics lines, the accounts file,
// the preferences), read back so that two runs can be compared field by field.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/JsonLinesAnalyticsSink.h"
#include "platform/LocalAuthService.h"
#include "platform/SqliteDocumentDatabase.h"
#include "platform/TempDirectory.h"

namespace ScenarioTest {

// Everything a run leaves in its data folder, in a form two runs can be compared by.
struct DataFolder {
    std::vector<std::string> documents;  // "collection/id body", in key order
    std::vector<std::string> analytics;  // the lines of the analytics file
    std::string accounts;
    std::string preferences;

    static DataFolder Read(const std::filesystem::path& folder) {
        DataFolder data;
        sqlite3* connection = nullptr;
        const auto file = folder / Platform::SqliteDocumentDatabase::FILE_NAME;
        if (sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* rows = nullptr;
            if (sqlite3_prepare_v2(connection, "SELECT collection, id, body FROM documents ORDER BY collection, id", -1,
                                   &rows, nullptr) == SQLITE_OK) {
                while (sqlite3_step(rows) == SQLITE_ROW) {
                    std::string row;
                    for (int column = 0; column < 3; ++column)
                        row += std::string(column == 1 ? "/" : column == 2 ? " " : "") +
                               reinterpret_cast<const char*>(sqlite3_column_text(rows, column));
                    data.documents.push_back(row);
                }
            }
            sqlite3_finalize(rows);
        }
        sqlite3_close(connection);
        std::ifstream lines(folder / Platform::JsonLinesAnalyticsSink::DEFAULT_FILE_NAME);
        for (std::string line; std::getline(lines, line);) data.analytics.push_back(line);
        data.accounts = TempDirectory::ReadBytes(folder / Platform::LocalAuthService::FILE_NAME);
        data.preferences = TempDirectory::ReadBytes(folder / "preferences.json");
        return data;
    }
};

inline void ExpectSame(const DataFolder& a, const DataFolder& b) {
    EXPECT_FALSE(a.documents.empty()) << "the run saved nothing";
    EXPECT_FALSE(a.analytics.empty()) << "the run logged no analytics";
    EXPECT_EQ(a.documents, b.documents);
    EXPECT_EQ(a.analytics, b.analytics);
    EXPECT_EQ(a.accounts, b.accounts);
    EXPECT_EQ(a.preferences, b.preferences);
}

}  // namespace ScenarioTest
