#include "engine/Preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/JsonNumber.h"
#include "engine/UserDataDir.h"

namespace Engine {

Preferences::Preferences(std::filesystem::path path) : file(std::move(path)) {
    std::error_code ec;
    // Returning here leaves writable true, so the first change creates the file.
    if (!std::filesystem::exists(*file, ec)) return;
    std::ifstream in(*file);
    try {
        auto doc = nlohmann::json::parse(in);
        for (auto& [key, value] : doc.items()) {
            // A value that is neither accepted as an int32_t nor a string is not kept, so the next
            // Save writes the file without it.
            if (auto number = JsonNumber::Read<int32_t>(value)) values[key] = *number;
            else if (value.is_string()) values[key] = value.get<std::string>();
        }
    } catch (const std::exception& e) {
        writable = false;
        Log::Error("[Preferences] " + file->string() + " is not readable (" + e.what() +
                   "); settings start from their defaults and the file is left as it is");
    }
}

int32_t Preferences::GetInt(const std::string& key, int32_t defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    // No conversion between types: a key stored as the string "5" gives defaultValue here,
    // although HasKey says true.
    if (auto v = std::get_if<int32_t>(&it->second)) return *v;
    return defaultValue;
}

uint64_t Preferences::NextStamp() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

void Preferences::SetInt(const std::string& key, int32_t value) {
    values[key] = value;
    Changed();
    Save();
}

void Preferences::SetIntWrittenLater(const std::string& key, int32_t value) {
    values[key] = value;
    Changed();
    unwritten = true;
}

void Preferences::Flush() {
    if (unwritten) Save();
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if (auto v = std::get_if<std::string>(&it->second)) return *v;
    return defaultValue;
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    values[key] = value;
    Changed();
    Save();
}

bool Preferences::HasKey(const std::string& key) const { return values.count(key) > 0; }

void Preferences::DeleteKey(const std::string& key) {
    if (!values.erase(key)) return;
    Changed();
    Save();
}

void Preferences::Save() const {
    if (!file || !writable) return;
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [key, value] : values) std::visit([&doc, &name = key](auto& v) { doc[name] = v; }, value);
    std::string text = doc.dump(2);
    // A value set again to what it was leaves the file as it is.
    if (lastText && text == *lastText) {
        unwritten = false;
        return;
    }
    auto temp = *file;
    temp += ".tmp";
    // The new text replaces the file only once every byte of it is on the disk: a full disk or a failed
    // write leaves the last good file as it was, and the next change tries again. The rename is not
    // waited for: after a crash of the system the file is the old one or the new one, whole either way.
    if (auto failure = WriteDurably(temp, text)) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        Log::Error("[Preferences] cannot write " + temp.string() + ": " + *failure + "; " + file->string() +
                   " is kept as it was");
        return;
    }
    std::error_code ec;
    std::filesystem::rename(temp, *file, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        Log::Error("[Preferences] cannot replace " + file->string() + ": " + ec.message());
        return;
    }
    lastText = std::move(text);
    unwritten = false;
}

std::optional<std::string> Preferences::WriteDurably(const std::filesystem::path& path, const std::string& text) {
    constexpr int FLAGS = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
    int fd = ::open(path.c_str(), FLAGS, 0644);
    // The folder is made on the first write.
    if (fd < 0 && errno == ENOENT) {
        if (!UserDataDir::Ensure(path.parent_path())) return std::string("its folder cannot be made");
        fd = ::open(path.c_str(), FLAGS, 0644);
    }
    if (fd < 0) return std::string(std::strerror(errno));
    std::optional<std::string> failure;
    for (size_t written = 0; written < text.size() && !failure;) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) failure = n < 0 ? std::strerror(errno) : "nothing could be written";
        else written += static_cast<size_t>(n);
    }
    if (!failure && ::fsync(fd) != 0) failure = std::strerror(errno);
    if (::close(fd) != 0 && !failure) failure = std::strerror(errno);
    return failure;
}

}  // namespace Engine
