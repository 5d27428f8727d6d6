#include "platform/JsonLinesAnalyticsSink.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

JsonLinesAnalyticsSink::~JsonLinesAnalyticsSink() { CloseFile(); }

void JsonLinesAnalyticsSink::CloseFile() {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

bool JsonLinesAnalyticsSink::AppendLine(const std::string& text) {
    // The file stays open between events; it is opened again when it was moved, removed or replaced
    // meanwhile, so that every line lands in the file of that name.
    struct stat named {};
    bool present = ::stat(file.c_str(), &named) == 0;
    if (fd >= 0 && (!present || named.st_dev != openDevice || named.st_ino != openInode)) CloseFile();
    if (present && named.st_size > 0 && static_cast<uintmax_t>(named.st_size) + text.size() > maxFileBytes) {
        CloseFile();
        std::error_code error;
        std::filesystem::rename(file, RotatedFile(), error);
        if (error) std::filesystem::remove(file, error);
    }
    if (fd < 0) {
        if (file.has_parent_path() && !Engine::UserDataDir::Ensure(file.parent_path())) return false;
        fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) return false;
        struct stat opened {};
        if (::fstat(fd, &opened) != 0) {
            CloseFile();
            return false;
        }
        openDevice = opened.st_dev;
        openInode = opened.st_ino;
    }
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            CloseFile();
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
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
    const bool written = AppendLine(text);
    if (!written && !warned) {
        warned = true;
        Engine::Log::Warning("[Analytics] cannot write " + file.string());
    }
}

}  // namespace Platform
