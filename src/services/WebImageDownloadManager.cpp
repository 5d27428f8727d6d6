/*
 * Fetches pictures by URL, trying the nearest place first: memory, then the content folder for
 * "file:" URLs or the disk cache for others, then HTTP. Whatever is found is put in imageCache
 * under its URL before the success callback runs. Pictures from memory, content or disk are handed
 * over before Download returns, while an HTTP answer comes through the client's callback. A
 * "file:" URL never falls through to the disk cache or the network.
 */
#include "services/WebImageDownloadManager.h"

#include <fstream>
#include <iterator>
#include <utility>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/UserDataDir.h"
#include "platform/HttpClient.h"

namespace App {

namespace {

// FNV-1a: a stable file name for a URL that never carries the URL's own characters to the disk.
std::string FileNameOf(const std::string& url) {
    uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : url) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    static const char* digits = "0123456789abcdef";
    // Filled from the right, lowest four bits first: a hash ending in 0x2f puts 'f' at index 15
    // and '2' at index 14. High zeros stay, so the names have the same length.
    std::string name(16, '0');
    for (int i = 15; i >= 0; --i, hash >>= 4) name[i] = digits[hash & 0xf];
    return name + ".img";
}

// An empty file gives an empty string, not nullopt, so callers count it as read.
std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes beside the target and renames at the end, so a write cut short leaves only a ".part"
// file, a name DiskCacheFile never gives.
void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    if (!Engine::UserDataDir::Ensure(file.parent_path())) return;
    const auto temporary = file.string() + ".part";
    {
        // The inner block closes the stream, and so flushes it, before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out) {
            Engine::Log::Warning("[WebImageDownloadManager] cannot write " + temporary);
            return;
        }
    }
    std::error_code failed;
    std::filesystem::rename(temporary, file, failed);
    if (failed) Engine::Log::Warning("[WebImageDownloadManager] cannot write " + file.string());
}

}  // namespace

std::optional<std::filesystem::path> WebImageDownloadManager::DiskCacheFile(const std::string& url) const {
    if (!diskCacheDir) return std::nullopt;
    return *diskCacheDir / FileNameOf(url);
}

bool WebImageDownloadManager::IsFileUrl(const std::string& url) { return url.rfind("file:", 0) == 0; }

std::optional<std::filesystem::path> WebImageDownloadManager::LocalFile(const std::string& url) const {
    if (!fileRoot || !IsFileUrl(url)) return std::nullopt;
    std::string rest = url.substr(5);
    if (rest.rfind("//", 0) == 0) {
        // Only the local host: "file:///path" (or "file://localhost/path").
        rest = rest.substr(2);
        // Nine characters are dropped, not ten, to keep the slash: "localhost/a.png" becomes
        // "/a.png".
        if (rest.rfind("localhost/", 0) == 0) rest = rest.substr(9);
        if (rest.empty() || rest[0] != '/') return std::nullopt;
    }
    // Escapes and queries are not decoded here, so such URLs are refused.
    if (rest.empty() || rest.find('%') != std::string::npos || rest.find('?') != std::string::npos) return std::nullopt;
    std::error_code failed;
    const std::filesystem::path root = std::filesystem::weakly_canonical(*fileRoot, failed);
    if (failed) return std::nullopt;
    const std::filesystem::path asked(rest);
    // weakly_canonical accepts a path that does not exist; a missing file passes here and fails
    // later in ReadFile.
    const std::filesystem::path file =
        std::filesystem::weakly_canonical(asked.is_absolute() ? asked : root / asked, failed);
    if (failed) return std::nullopt;
    // Inside the root, component by component: "../" and symbolic links out of it are refused.
    auto r = root.begin();
    auto f = file.begin();
    // With the root /game/content, /game/content/a.png passes, while /game/content2/a.png fails at
    // "content2", where a plain text prefix would match.
    for (; r != root.end(); ++r, ++f)
        if (f == file.end() || *r != *f) return std::nullopt;
    // The root itself is a folder, not a picture.
    if (f == file.end()) return std::nullopt;
    return file;
}

void WebImageDownloadManager::Download(const std::string& url, std::function<void(const WebImage&)> successCallback,
                                       std::function<void(const std::string&)> failCallback) {
    // Copies the URL and the callback, since the HTTP answer may need them after Download has
    // returned.
    const auto fail = [failCallback, url](const std::string& error) {
        Engine::Log::Warning("[WebImageDownloadManager] " + url + ": " + error);
        if (failCallback) failCallback(error);
    };
    if (auto cached = imageCache.find(url); cached != imageCache.end()) {
        if (successCallback) successCallback(cached->second);
        return;
    }
    if (IsFileUrl(url)) {
        // Pictures of the bundled content: read from the content folder, never from anywhere else.
        const auto file = LocalFile(url);
        if (!file) {
            fail("not a picture of the game's content");
            return;
        }
        auto bytes = ReadFile(*file);
        if (!bytes) {
            fail("cannot read " + file->string());
            return;
        }
        auto image = std::make_shared<const std::string>(std::move(*bytes));
        imageCache[url] = image;
        if (successCallback) successCallback(image);
        return;
    }
    if (auto file = DiskCacheFile(url)) {
        if (auto bytes = ReadFile(*file)) {
            auto image = std::make_shared<const std::string>(std::move(*bytes));
            imageCache[url] = image;
            if (successCallback) successCallback(image);
            return;
        }
    }
    auto* http = Engine::Scene::Current().services().Get<Platform::HttpClient>();
    if (!http) {
        fail("no HTTP client");
        return;
    }
    // An answer that arrives after the manager is gone is dropped.
    http->Get(url, [this, alive = std::weak_ptr<bool>(alive), url, successCallback, fail](const Platform::HttpResponse& response) {
        if (alive.expired()) return;
        if (response.IsNetworkError()) {
            fail(response.error);
            return;
        }
        if (!response.IsSuccess()) {
            fail("HTTP " + std::to_string(response.status));
            return;
        }
        auto image = std::make_shared<const std::string>(response.body);
        imageCache[url] = image;
        // A failed disk write is only logged; the caller still gets the picture from memory.
        if (auto file = DiskCacheFile(url)) WriteFile(*file, response.body);
        if (successCallback) successCallback(image);
    });
}

}  // namespace App
