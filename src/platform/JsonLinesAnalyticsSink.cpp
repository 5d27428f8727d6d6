#include "platform/JsonLinesAnalyticsSink.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/UserDataDir.h"
#include "platform/DocumentCodec.h"

namespace Platform {

namespace {

using Json = nlohmann::ordered_json;

// Appends the text as a JSON string, written as the JSON library writes it (UTF-8 kept, quotes,
// backslashes and control characters escaped). Text that is not UTF-8 goes through the library, which
// replaces what is broken rather than lose the whole event.
void AppendString(std::string& out, const std::string& text) {
    if (!DocumentCodec::IsValidUtf8(text)) {
        out += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
        return;
    }
    out.push_back('"');
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\f': out += "\\f"; break;
            case '\r': out += "\\r"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    constexpr char HEX[] = "0123456789abcdef";
                    out += "\\u00";
                    out.push_back(HEX[(c >> 4) & 0xf]);
                    out.push_back(HEX[c & 0xf]);
                } else {
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
}

void AppendValue(std::string& out, const AnalyticsValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return AppendString(out, *text);
    if (const auto* whole = std::get_if<int64_t>(&value)) {
        out += std::to_string(*whole);
        return;
    }
    // The library's shortest form of a double (and null for what JSON cannot hold).
    out += Json(std::get<double>(value)).dump();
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
    // {"event":...,"parameters":{...},"user_properties":{...}} on one line, the parameters in their
    // order; a name given twice keeps its first place and its last value.
    std::string text = "{\"event\":";
    AppendString(text, name);
    text += ",\"parameters\":{";
    std::vector<size_t> shown;
    shown.reserve(parameters.size());
    for (size_t i = 0; i < parameters.size(); ++i) {
        auto same = std::find_if(shown.begin(), shown.end(),
                                 [&](size_t k) { return parameters[k].first == parameters[i].first; });
        if (same != shown.end()) *same = i;
        else shown.push_back(i);
    }
    for (size_t k = 0; k < shown.size(); ++k) {
        if (k > 0) text.push_back(',');
        AppendString(text, parameters[shown[k]].first);
        text.push_back(':');
        AppendValue(text, parameters[shown[k]].second);
    }
    text += "},\"user_properties\":{";

    std::lock_guard lock(mutex);
    for (size_t k = 0; k < userProperties.size(); ++k) {
        if (k > 0) text.push_back(',');
        AppendString(text, userProperties[k].first);
        text.push_back(':');
        AppendString(text, userProperties[k].second);
    }
    text += "}}\n";
    const bool written = AppendLine(text);
    if (!written && !warned) {
        warned = true;
        Engine::Log::Warning("[Analytics] cannot write " + file.string());
    }
}

}  // namespace Platform
