#pragma once
// Downloads the pictures that in-app messages show, keeping each by its URL in memory and, when a
// cache folder is set, on disk, so a picture is fetched once. Failures reach the fail callback and the
// log, never the player.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/SceneSingleton.h"

namespace App {

// The encoded bytes of a downloaded picture, shared by every user of the cache.
using WebImage = std::shared_ptr<const std::string>;

class WebImageDownloadManager : public SceneSingleton<WebImageDownloadManager> {
public:
    std::map<std::string, WebImage> imageCache;
    // Where pictures are also kept between runs (a folder of the user data folder); none: memory only.
    std::optional<std::filesystem::path> diskCacheDir;

    // --- Downloads ---
    // From the cache when it holds the URL, else through the scene's HTTP client. Callbacks may be
    // empty; they run on the main thread.
    void Download(const std::string& url, std::function<void(const WebImage&)> successCallback,
                  std::function<void(const std::string&)> failCallback);

    // --- Disk cache ---
    // The file a URL's picture is kept in; none without a cache folder.
    std::optional<std::filesystem::path> DiskCacheFile(const std::string& url) const;

private:
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace App
