#pragma once
// The device's small key-value store (the settings toggles, the tutorial flag, message counters). Kept
// as one JSON file in the user data directory; each change is written through at once, atomically:
// a change that cannot be written (a full disk) leaves the last good file in place and is written with the next one.
// The new text is on the disk before it replaces the old, so even a crash of the system leaves one of
// the two whole; as with the saves, such a crash may cost the last change, never the file.
// Without a file path (tests) it lives in memory only. Loading never writes.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace Engine {

class Preferences {
public:
    Preferences() = default;
    ~Preferences() { Flush(); }
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;
    // Reads the file if it exists; a missing file is an empty store, an unreadable one is logged and
    // left untouched (the store starts empty and will not overwrite it).
    explicit Preferences(std::filesystem::path file);

    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
    void SetInt(const std::string& key, int32_t value);
    // For a value the game can work out again from the saves (the leaderboards' best scores): kept at
    // once and written with the next change that is written through, by Flush, or when the store closes,
    // so setting it waits for no disk.
    void SetIntWrittenLater(const std::string& key, int32_t value);
    // Writes what SetIntWrittenLater left waiting (when the game is paused or quits).
    void Flush();
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    // A number that changes with every change of this store and is never that of another store: what
    // is read from the store every frame is read again only when it differs.
    uint64_t Stamp() const { return stamp; }

private:
    void Save() const;
    // Writes, flushes and syncs the whole text to path; the reason when any step failed.
    static std::optional<std::string> WriteDurably(const std::filesystem::path& path, const std::string& text);

    std::optional<std::filesystem::path> file;
    bool writable = true;
    // The text the file was last given; nullopt until this store has written it.
    mutable std::optional<std::string> lastText;
    // A change set to be written later and not written yet (or whose write failed).
    mutable bool unwritten = false;
    std::map<std::string, std::variant<int32_t, std::string>> values;
    static uint64_t NextStamp();
    void Changed() { stamp = NextStamp(); }
    uint64_t stamp = NextStamp();
};

}  // namespace Engine
