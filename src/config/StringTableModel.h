#pragma once
// The localised texts: the list of string tables ("STRING_TABLE_FIELD", table name -> remote key), the
// selected table and its texts. A key the table lacks, or maps to null, shows as the key itself. The
// selection is not stored: each start takes the scene's table name when the list has it, else the
// first table of the list, unless the player chose a language before: that choice is kept in the
// device preferences and taken at every start while the list has its table.

#include <string>
#include <unordered_map>
#include <vector>

#include "config/StringStringPair.h"
#include "engine/SceneSingleton.h"
#include "rx/Observable.h"
#include "rx/Subject.h"

namespace App {

class StringTableModel : public SceneSingleton<StringTableModel> {
public:
    static constexpr const char* TABLE_LIST_KEY = "STRING_TABLE_FIELD";
    // The device preference holding the table the player chose last.
    static constexpr const char* CHOSEN_TABLE_KEY = "CHOSEN_STRING_TABLE";

    std::vector<StringStringPair> stringTableNameMap;
    std::string targetStringTableKey;
    std::vector<StringStringPair> table;

    // --- Loading (throw RemoteConfigError naming the malformed value; what was loaded stays) ---
    static void UpdateTableList();
    static void UpdateTableList(const std::string& _json);
    static void UpdateStringTable();
    static void UpdateStringTable(const std::string& _json);

    // --- Language ---
    // Selects the table if the list has it and reloads the selected one, remembering the choice for the
    // next start; a table that fails to load is logged and the previous selection and texts stay.
    static void ChangeStringTable(const std::string& _key);
    static std::string SelectedTable();
    // The selected table's name, once per load.
    static Rx::Observable<std::string> AsObservable();

    // --- Texts ---
    static std::string GetString(const std::string& key);

private:
    std::unordered_map<std::string, std::string> _tableDict;
    Rx::Subject<std::string> _subject;
};

}  // namespace App
