#pragma once

#include "engine/core/Error.h"
#include "engine/gfx/Image.h"
#include "engine/res/FileResourceLoader.h"
#include "engine/res/ResourceCache.h"
#include "engine/res/ResourceInteractiveLoader.h"
#include "engine/res/SceneRegistry.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

// Loads resources by path, whole (load) or stage by stage (load_interactive), and keeps the live ones in
// its cache. Paths: "res://scenes/vn.scene" or "scenes/vn.scene" (both under the resource root, and one
// cache entry), or an absolute file path. Loaders are chosen by file extension: "scene" gives a
// PackedScene, text kinds a TextResource, extensions with an image decoder an Image, anything else a
// BytesResource. Every member may be used from any thread; the loader must outlive the interactive
// loaders it opened.
class ResourceLoader {
public:
    // Opens an incremental loader for a file; nullptr with err and message when it cannot.
    using FormatLoader = std::function<std::unique_ptr<ResourceInteractiveLoader>(
        const std::string& file, Error& err, std::string& message)>;
    struct Result {
        std::shared_ptr<Resource> resource;
        Error error = OK;
        std::string message; // "file: why" when the load failed
    };

    explicit ResourceLoader(std::string root = ".");
    ResourceLoader(const ResourceLoader&) = delete;
    ResourceLoader& operator=(const ResourceLoader&) = delete;

    // The game's loader (its root is set at start-up).
    static ResourceLoader& global();

    void set_root(std::string root);
    std::string get_root() const;
    // A second folder laid out like the root: a resource path the root lacks is looked up there (the
    // media made from a source folder's own sources). Empty for none.
    void set_fallback_root(std::string root);
    std::string get_fallback_root() const;

    // The cache key and the file of a path; ERR_FILE_BAD_PATH for an empty path, another scheme, or a
    // resource path that climbs out of the root with "..".
    Error resolve(std::string_view path, std::string& key, std::string& file) const;
    bool exists(std::string_view path) const;

    // The whole resource, from the cache when it is alive there; nullptr and a console line on failure.
    std::shared_ptr<Resource> load(std::string_view path);
    template <class T>
    std::shared_ptr<T> load_as(std::string_view path) {
        return std::dynamic_pointer_cast<T>(load(path));
    }
    // The same without a console line, for callers that report failures themselves (and other threads).
    Result load_result(std::string_view path);
    // A loader for the file (it does not look at the cache); nullptr when the file cannot be opened. Writes
    // nothing to the console: the error and message tell the caller why.
    std::shared_ptr<ResourceInteractiveLoader> load_interactive(std::string_view path, Error* err = nullptr,
                                                                std::string* message = nullptr);

    std::shared_ptr<Resource> get_cached(std::string_view path) const;
    bool is_cached(std::string_view path) const { return get_cached(path) != nullptr; }
    ResourceCache& get_cache() { return cache_; }

    // Extensions are taken without the dot, in any case.
    void add_format_loader(const std::string& extension, FormatLoader loader);
    void add_text_extension(const std::string& extension);
    void add_image_decoder(const std::string& extension, Image::Decoder decoder);
    // Files of the extension are read in chunks, then made into a resource from their whole content.
    void add_file_format(const std::string& extension, FileResourceLoader::Make make);
    SceneRegistry& get_scene_registry() { return scenes_; }

private:
    FormatLoader format_for(const std::string& file) const;

    mutable std::mutex mutex_; // guards root_, fallback_root_ and formats_
    std::string root_;
    std::string fallback_root_;
    std::unordered_map<std::string, FormatLoader> formats_;
    ResourceCache cache_;
    SceneRegistry scenes_;
};

} // namespace eng
