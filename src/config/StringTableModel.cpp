/*
 * Keeps the list of string tables, the name of the selected one and its texts, and serves texts by
 * key. UpdateTableList comes first: it fills the list and settles the selection, which
 * UpdateStringTable then resolves to a remote key whose text it fetches and parses.
 * ChangeStringTable moves the selection and runs the same load again. Both loads end by sending
 * the selected name to the subscribers, while GetString only reads the lookup map.
 */
#include "config/StringTableModel.h"

#include <algorithm>
#include <stdexcept>

#include "platform/RemoteConfigAccess.h"
#include "config/SettingsReader.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"

namespace App {
namespace {

StringTableModel& Model() {
    auto* model = StringTableModel::Instance();
    if (!model) throw std::logic_error("[StringTableModel] no instance in the running scene");
    return *model;
}

// Gives the first table of that name, or null. The pointer goes into stringTableNameMap and
// dangles once the list is replaced.
const StringStringPair* FindTable(const StringTableModel& model, const std::string& name) {
    auto it = std::find_if(model.stringTableNameMap.begin(), model.stringTableNameMap.end(),
                           [&](const StringStringPair& p) { return p.key == name; });
    return it == model.stringTableNameMap.end() ? nullptr : &*it;
}

}  // namespace

void StringTableModel::UpdateTableList() {
    UpdateTableList(Mirel_Utils::RemoteConfigAccess::GetValue(TABLE_LIST_KEY).StringValue());
}

void StringTableModel::UpdateTableList(const std::string& _json) {
    // The ordered type keeps the document's order, which decides the fallback table: for {"KR":
    // ..., "EN": ...} it is KR, whereas plain json would sort the names and put EN first.
    const nlohmann::ordered_json document = SettingsReader::Parse(TABLE_LIST_KEY, _json);
    const SettingsReader reader(TABLE_LIST_KEY, document);
    reader.ExpectObject();
    std::vector<StringStringPair> tables;
    for (const auto& [name, key] : document.items())
        tables.push_back({name, SettingsReader(TABLE_LIST_KEY, key, name).AsString()});

    StringTableModel& model = Model();
    model.stringTableNameMap = std::move(tables);
    const auto& preferences = model.gameObject().scene().preferences();
    // A remembered choice overrides the current selection only while the list still has it;
    // otherwise the selection goes on to the check below.
    if (preferences.HasKey(CHOSEN_TABLE_KEY)) {
        const std::string chosen = preferences.GetString(CHOSEN_TABLE_KEY);
        if (FindTable(model, chosen)) model.targetStringTableKey = chosen;
    }
    // With an empty list the old name stays selected, and UpdateStringTable then reports that no
    // table is listed.
    if (!FindTable(model, model.targetStringTableKey) && !model.stringTableNameMap.empty())
        model.targetStringTableKey = model.stringTableNameMap.front().key;
    model._subject.OnNext(model.targetStringTableKey);
}

void StringTableModel::UpdateStringTable() {
    StringTableModel& model = Model();
    const StringStringPair* selected = FindTable(model, model.targetStringTableKey);
    if (!selected) {
        const std::string why = model.stringTableNameMap.empty()
                                    ? "lists no table"
                                    : "has no table named \"" + model.targetStringTableKey + "\"";
        throw Mirel_Utils::RemoteConfigError(TABLE_LIST_KEY, std::string(TABLE_LIST_KEY) + ": " + why);
    }
    const std::string remoteKey = selected->value;
    const std::string text = Mirel_Utils::RemoteConfigAccess::GetValue(remoteKey).StringValue();
    // Checked before parsing so that the error names the remote key as having no value.
    if (text.empty()) throw Mirel_Utils::RemoteConfigError(remoteKey, remoteKey + ": has no value");
    UpdateStringTable(text);
}

void StringTableModel::UpdateStringTable(const std::string& _json) {
    StringTableModel& model = Model();
    const StringStringPair* selected = FindTable(model, model.targetStringTableKey);
    // The source only labels errors here, so a text passed in directly loads even when the
    // selected name is not in the list.
    const std::string source = selected ? selected->value : std::string("string table");

    // Everything is read before the loaded texts are touched, so a malformed table leaves them as they were.
    const nlohmann::ordered_json document = SettingsReader::Parse(source, _json);
    const SettingsReader reader(source, document);
    reader.ExpectObject();
    std::vector<StringStringPair> texts;
    std::unordered_map<std::string, std::string> lookup;
    texts.reserve(document.size());
    lookup.reserve(document.size());
    for (const auto& [key, value] : document.items()) {
        // A null text is listed in `table` as empty but left out of the lookup, which makes
        // GetString fall back to the key.
        if (value.is_null()) {
            texts.push_back({key, ""});
            continue;
        }
        std::string text = SettingsReader(source, value, key).AsString();
        texts.push_back({key, text});
        lookup.emplace(key, std::move(text));
    }

    model.table = std::move(texts);
    model._tableDict = std::move(lookup);
    // Sent after both containers are replaced, because subscribers fetch their texts again on this
    // signal.
    model._subject.OnNext(model.targetStringTableKey);
}

void StringTableModel::ChangeStringTable(const std::string& _key) {
    StringTableModel& model = Model();
    const std::string previous = model.targetStringTableKey;
    // An unknown name leaves the selection alone; the current table is then reloaded and no choice
    // is stored.
    if (FindTable(model, _key)) model.targetStringTableKey = _key;
    try {
        UpdateStringTable();
        // Stored only after the load succeeded, so a table that cannot be read is not remembered
        // for the next start.
        if (model.targetStringTableKey == _key) model.gameObject().scene().preferences().SetString(CHOSEN_TABLE_KEY, _key);
    } catch (const std::exception& e) {
        // A table that fails to read has not touched the texts, so restoring the name makes both
        // match again.
        model.targetStringTableKey = previous;
        Engine::Log::Error(std::string("[StringTableModel] cannot switch to \"") + _key + "\": " + e.what());
    }
}

std::string StringTableModel::SelectedTable() { return Model().targetStringTableKey; }

Rx::Observable<std::string> StringTableModel::AsObservable() { return Model()._subject.AsObservable(); }

// Unlike the other static functions, this one does not throw without an instance but returns the
// key.
std::string StringTableModel::GetString(const std::string& key) {
    const StringTableModel* model = Instance();
    if (!model) return key;
    auto it = model->_tableDict.find(key);
    return it == model->_tableDict.end() ? key : it->second;
}

}  // namespace App
