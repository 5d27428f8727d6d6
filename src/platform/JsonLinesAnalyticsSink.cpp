/*
 * Appends each event to a file as one line of JSON, together with the user properties held at that
 * moment. LogEvent builds the line, makes room through RotateIfFull, then opens, writes and closes
 * the file. One mutex covers the properties and the file work, so lines from several threads do
 * not mix.
 */
#include "platform/JsonLinesAnalyticsSink.h"

#include <fstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/UserDataDir.h"

namespace Platform {

namespace {

nlohmann::ordered_json ToJson(const AnalyticsValue& value) {
    return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
}

}  // namespace

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::filesystem::path file, uintmax_t maxFileBytes)
    : file(std::move(file)), maxFileBytes(maxFileBytes) {}

std::filesystem::path JsonLinesAnalyticsSink::RotatedFile() const {
    auto rotated = file;
    rotated += ".1";
    return rotated;
}

void JsonLinesAnalyticsSink::RotateIfFull(size_t nextLineBytes) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(file, error);
    // With a limit of 1000 and 900 bytes held, a line of 100 still fits and one of 101 rotates. An
    // empty file is never rotated, so a line longer than the limit is still written.
    if (error || size == 0 || size + nextLineBytes <= maxFileBytes) return;
    std::filesystem::rename(file, RotatedFile(), error);
    // If the old file cannot be moved aside it is deleted, giving up its events to keep the size
    // bounded.
    if (error) std::filesystem::remove(file, error);
}

void JsonLinesAnalyticsSink::SetUserProperty(const std::string& name, const std::string& value) {
    std::lock_guard lock(mutex);
    for (auto& [key, held] : userProperties) {
        if (key == name) {
            held = value;
            return;
        }
    }
    userProperties.emplace_back(name, value);
}

void JsonLinesAnalyticsSink::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    nlohmann::ordered_json line;
    line["event"] = name;
    line["parameters"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) line["parameters"][key] = ToJson(value);

    std::lock_guard lock(mutex);
    line["user_properties"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : userProperties) line["user_properties"][key] = value;

    // Invalid UTF-8 in a text is replaced rather than lost with the whole event.
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
    bool written = false;
    if (file.has_parent_path() ? Engine::UserDataDir::Ensure(file.parent_path()) : true) {
        RotateIfFull(text.size());
        std::ofstream out(file, std::ios::app | std::ios::binary);
        out << text;
        // Flushed before the stream is tested, since a failed write may show only when the buffer
        // is emptied.
        out.flush();
        written = static_cast<bool>(out);
    }
    if (!written && !warned) {
        warned = true;
        Engine::Log::Warning("[Analytics] cannot write " + file.string());
    }
}

}  // namespace Platform
