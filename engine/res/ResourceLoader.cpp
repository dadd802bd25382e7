/*
 * Turns a path into a cache key and a file, picks an opener by the file's extension, and runs the
 * opened loader to its end or hands it to the caller to poll. load() and load_result() ask the
 * cache first, while load_interactive() goes straight to the file and leaves it to the last poll()
 * to share a live copy. The mutex covers the roots and the format table only; files are opened and
 * read without it, so a load may start further loads, as scenes do.
 */
#include "engine/res/ResourceLoader.h"

#include "engine/core/Console.h"
#include "engine/io/Files.h"
#include "engine/res/BytesResource.h"
#include "engine/res/FileResourceLoader.h"
#include "engine/res/SceneLoader.h"
#include "engine/res/TextResource.h"

#include <algorithm>
#include <cctype>

namespace eng {

namespace {

constexpr std::string_view RES_SCHEME = "res://";

std::string lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for most negative values,
    // which a plain char above 127 may become.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Joins the segments of a path without empty and "." ones; false on "..".
bool normalize(std::string_view path, std::string& out) {
    // "a//./b/" gives "a/b". An empty path, or one of nothing but slashes and single dots such as
    // "/./", leaves out empty and is refused.
    out.clear();
    size_t pos = 0;
    while (pos <= path.size()) {
        size_t end = path.find('/', pos);
        if (end == std::string_view::npos)
            end = path.size();
        std::string_view seg = path.substr(pos, end - pos);
        if (seg == "..")
            return false;
        if (!seg.empty() && seg != ".") {
            if (!out.empty())
                out += '/';
            out += seg;
        }
        pos = end + 1;
    }
    return !out.empty();
}

// Wraps a content-to-resource function as an opener. make is kept by value because the opener
// outlives this call.
ResourceLoader::FormatLoader file_format(FileResourceLoader::Make make) {
    return [make = std::move(make)](const std::string& file, Error& err, std::string& message) {
        auto loader = FileResourceLoader::open(file, make, err);
        if (!loader)
            message = file + ": cannot open (" + error_name(err) + ")";
        return std::unique_ptr<ResourceInteractiveLoader>(std::move(loader));
    };
}

Error make_bytes(std::string&& bytes, std::shared_ptr<Resource>& out, std::string&) {
    out = std::make_shared<BytesResource>(std::move(bytes));
    return OK;
}

Error make_text(std::string&& bytes, std::shared_ptr<Resource>& out, std::string&) {
    out = std::make_shared<TextResource>(std::move(bytes));
    return OK;
}

} // namespace

ResourceLoader::ResourceLoader(std::string root) : root_(std::move(root)) {
    for (const char* ext : {"txt", "json", "yaml", "yml", "po", "ini", "cfg", "csv", "md", "flfl"})
        add_text_extension(ext);
    // The scene opener keeps this, since a scene loads its needed files through the same loader
    // and shares its cache; the object must therefore stay where it was built.
    add_format_loader("scene", [this](const std::string& file, Error& err, std::string& message) {
        return std::unique_ptr<ResourceInteractiveLoader>(SceneLoader::open(*this, file, err, message));
    });
}

ResourceLoader& ResourceLoader::global() {
    static ResourceLoader loader;
    return loader;
}

void ResourceLoader::set_root(std::string root) {
    std::lock_guard guard(mutex_);
    root_ = std::move(root);
}

std::string ResourceLoader::get_root() const {
    std::lock_guard guard(mutex_);
    return root_;
}

void ResourceLoader::set_fallback_root(std::string root) {
    std::lock_guard guard(mutex_);
    fallback_root_ = std::move(root);
}

std::string ResourceLoader::get_fallback_root() const {
    std::lock_guard guard(mutex_);
    return fallback_root_;
}

Error ResourceLoader::resolve(std::string_view path, std::string& key, std::string& file) const {
    std::string rel;
    if (path.starts_with('/')) {
        if (!normalize(path, rel))
            return ERR_FILE_BAD_PATH;
        key = file = "/" + rel;
        return OK;
    }
    if (path.starts_with(RES_SCHEME))
        path.remove_prefix(RES_SCHEME.size());
    else if (path.find("://") != std::string_view::npos)
        return ERR_FILE_BAD_PATH;
    if (!normalize(path, rel))
        return ERR_FILE_BAD_PATH;
    key = std::string(RES_SCHEME) + rel;
    // get_root() and get_fallback_root() each lock mutex_, which is not recursive, so resolve()
    // must not be called with it held.
    file = Files::join(get_root(), rel);
    // The key stays the same whichever folder supplies the file. When neither has it, file keeps
    // the place under the root, so a later open error names that one.
    if (const std::string fallback = get_fallback_root(); !fallback.empty() && !Files::exists(file)) {
        std::string other = Files::join(fallback, rel);
        if (Files::exists(other))
            file = std::move(other);
    }
    return OK;
}

bool ResourceLoader::exists(std::string_view path) const {
    std::string key, file;
    return resolve(path, key, file) == OK && Files::exists(file) && !Files::is_dir(file);
}

std::shared_ptr<Resource> ResourceLoader::load(std::string_view path) {
    Result r = load_result(path);
    if (!r.resource)
        Console::printf_error("[Resource] {}", r.message);
    return r.resource;
}

ResourceLoader::Result ResourceLoader::load_result(std::string_view path) {
    Result r;
    if (std::shared_ptr<Resource> cached = get_cached(path)) {
        r.resource = std::move(cached);
        return r;
    }
    std::shared_ptr<ResourceInteractiveLoader> loader = load_interactive(path, &r.error, &r.message);
    if (!loader)
        return r;
    Error e;
    while ((e = loader->poll()) == OK) {
    }
    if (e != ERR_FILE_EOF) {
        r.error = e;
        r.message = loader->get_error_message();
        return r;
    }
    r.resource = loader->get_resource();
    return r;
}

std::shared_ptr<ResourceInteractiveLoader> ResourceLoader::load_interactive(std::string_view path, Error* err,
                                                                            std::string* message) {
    Error e = OK;
    std::string why;
    std::string key, file;
    std::unique_ptr<ResourceInteractiveLoader> loader;
    e = resolve(path, key, file);
    if (e != OK)
        why = std::string(path) + ": not a resource path";
    else
        loader = format_for(file)(file, e, why);
    if (loader) {
        // Openers are given only the file, so key and cache are filled in here, before the first
        // poll(), whose last stage needs both.
        loader->path_ = key;
        loader->cache_ = &cache_;
    } else if (e == OK) {
        // An opener that returned nothing without setting a code still has to count as a failure.
        e = FAILED;
    }
    if (err)
        *err = e;
    if (message)
        *message = std::move(why);
    return loader;
}

std::shared_ptr<Resource> ResourceLoader::get_cached(std::string_view path) const {
    std::string key, file;
    if (resolve(path, key, file) != OK)
        return nullptr;
    return cache_.get(key);
}

void ResourceLoader::add_format_loader(const std::string& extension, FormatLoader loader) {
    std::lock_guard guard(mutex_);
    // A later registration replaces the earlier one, so a built-in kind such as "txt" can be
    // overridden.
    formats_.insert_or_assign(lower(extension), std::move(loader));
}

void ResourceLoader::add_text_extension(const std::string& extension) {
    add_format_loader(extension, file_format(make_text));
}

void ResourceLoader::add_image_decoder(const std::string& extension, Image::Decoder decoder) {
    add_format_loader(extension, file_format([decoder = std::move(decoder)](std::string&& bytes,
                                                                            std::shared_ptr<Resource>& out,
                                                                            std::string& message) {
                          auto image = std::make_shared<Image>();
                          Error e = decoder(bytes, *image, message);
                          // On failure the half-filled image is dropped and out stays untouched.
                          if (e != OK)
                              return e;
                          out = std::move(image);
                          return OK;
                      }));
}

void ResourceLoader::add_file_format(const std::string& extension, FileResourceLoader::Make make) {
    add_format_loader(extension, file_format(std::move(make)));
}

ResourceLoader::FormatLoader ResourceLoader::format_for(const std::string& file) const {
    std::string ext = lower(Files::extension(file));
    std::lock_guard guard(mutex_);
    auto it = formats_.find(ext);
    // The opener is returned as a copy, so it runs after the lock is released and a concurrent
    // add_format_loader() cannot pull it away.
    if (it != formats_.end())
        return it->second;
    return file_format(make_bytes);
}

} // namespace eng
