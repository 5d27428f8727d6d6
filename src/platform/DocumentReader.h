#pragma once
// Typed reads of the fields of one map (a document, or a map inside it). A field that is absent reads as
// nullopt and is no error; a field of another type also reads as nullopt and is recorded, so a loader
// can apply what it found and fail the read when HasError(), instead of an exception from deep inside.
// Integers read as doubles where a double is asked for; doubles never read as integers.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Document.h"

namespace Platform {

class DocumentReader {
public:
    // Reads from a copy of the given map, so a reader may outlive the snapshot it came from. A value that
    // is not a map is recorded as an error and every field of it reads as absent.
    explicit DocumentReader(const Document& map);

    // --- Single values ---
    bool Has(std::string_view field) const;
    std::optional<int32_t> Int32(std::string_view field);
    std::optional<int64_t> Int64(std::string_view field);
    std::optional<double> Double(std::string_view field);
    std::optional<bool> Bool(std::string_view field);
    std::optional<std::string> String(std::string_view field);

    // --- Lists and maps (one wrong element makes the whole field a mismatch) ---
    std::optional<std::vector<int32_t>> Int32List(std::string_view field);
    std::optional<std::vector<int64_t>> Int64List(std::string_view field);
    std::optional<std::vector<bool>> BoolList(std::string_view field);
    std::optional<std::vector<std::string>> StringList(std::string_view field);
    // Each element a map, such as the tile maps of a board document.
    std::optional<std::vector<Document>> MapList(std::string_view field);
    std::optional<std::map<std::string, double>> DoubleMap(std::string_view field);
    std::optional<std::map<std::string, int64_t>> Int64Map(std::string_view field);
    std::optional<Document> Map(std::string_view field);
    std::optional<Document> List(std::string_view field);

    // --- Mismatches met so far ---
    bool HasError() const { return !errors.empty(); }
    const std::vector<std::string>& Errors() const { return errors; }
    // Every mismatch, joined with "; ".
    std::string Error() const;

private:
    const Document* Find(std::string_view field) const;
    void Mismatch(std::string_view field, const Document& value, std::string_view expected);

    Document map;
    std::vector<std::string> errors;
};

}  // namespace Platform
