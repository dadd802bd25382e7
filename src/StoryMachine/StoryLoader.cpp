/*
 * Loads story trees from disk, from either the stored form or script text, and shares them through
 * a cache that the whole process uses. Loading looks in the cache, then reads, decodes or
 * compiles, inits the tree and publishes it as const. Reloading skips the lookup, gathers errors
 * for the caller instead of printing them, and replaces the cached tree. Saving encodes a tree and
 * swaps it into place through a temporary file.
 */
#include "StoryMachine/StoryLoader.h"

#include "StoryMachine/FFDialog.h"
#include "StoryMachine/FFEvent.h"
#include "StoryMachine/FFParser.h"
#include "StoryMachine/FFStoredForm.h"
#include "StoryMachine/FFText.h"

#include "engine/core/Console.h"
#include "engine/io/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <unistd.h>

namespace {

// Maps the joined file path to its inited tree; the mutex guards the map, not the trees. Paths are
// compared as text, so two spellings of one file get two entries.
struct Cache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const FFEvent>, std::less<>> trees;
};

Cache& cache() {
    static Cache c;
    return c;
}

} // namespace

// Adds a slash only when the root lacks one: "res" and "res/" with "stories/a.flfl" both give
// "res/stories/a.flfl".
std::string StoryLoader::get_file_path(const std::string& resource_root, const std::string& story_path) {
    if (resource_root.empty())
        return story_path;
    return resource_root.back() == '/' ? resource_root + story_path : resource_root + "/" + story_path;
}

bool StoryLoader::exists(const std::string& resource_root, const std::string& story_path) {
    std::error_code ec;
    // With the error code overload a failed lookup gives false instead of throwing, and so does a
    // directory.
    return std::filesystem::is_regular_file(get_file_path(resource_root, story_path), ec);
}

std::shared_ptr<const FFEvent> StoryLoader::load(const std::string& resource_root,
                                                 const std::string& story_path) {
    std::string file = get_file_path(resource_root, story_path);
    Cache& c = cache();
    {
        // The lock ends with this block, so reading and parsing a file does not hold up other
        // threads.
        std::lock_guard lock(c.mutex);
        if (auto it = c.trees.find(file); it != c.trees.end())
            return it->second;
    }
    // A failure is not cached, so the next call tries the file again.
    std::unique_ptr<FFEvent> tree = load_file(file);
    if (tree == nullptr)
        return nullptr;
    // Init needs a mutable tree, so it has to happen before the tree is shared as const.
    tree->init();
    std::shared_ptr<const FFEvent> shared = std::move(tree);
    std::lock_guard lock(c.mutex);
    // Another thread may have loaded it meanwhile: everyone shares the first one.
    return c.trees.try_emplace(file, std::move(shared)).first->second;
}

bool StoryLoader::read_text(const std::string& file, std::string& out, std::string& error) {
    const eng::Error err = eng::Files::read_all(file, out, MAX_TEXT_BYTES);
    if (err != eng::OK)
        error = eng::Files::read_error_text(err, MAX_TEXT_BYTES);
    return err == eng::OK;
}

std::unique_ptr<FFEvent> StoryLoader::load_file(const std::string& file) {
    std::string data, error;
    if (!read_text(file, data, error)) {
        eng::Console::printf_error("[Story] cannot read {}: {}", file, error);
        return nullptr;
    }
    return decoded(std::move(data), file);
}

// Copies the bytes, because decoding takes over a string of its own.
std::unique_ptr<FFEvent> StoryLoader::load_bytes(std::string_view data, const std::string& name) {
    return decoded(std::string(data), name);
}

// Empty data counts as a prefix of the magic, so it goes to the decoder and not to the parser.
std::unique_ptr<FFEvent> StoryLoader::decoded(std::string&& data, const std::string& name) {
    // A source folder plays without a build: its scripts are compiled here, in memory.
    // (A stored tree cut off inside its magic is still a damaged tree, not a script.)
    if (!FFStoredForm::has_magic(data) && !FFStoredForm::MAGIC.starts_with(data))
        return compiled(data, name);
    std::string error;
    std::unique_ptr<FFEvent> tree = FFStoredForm::decode(std::move(data), error);
    if (tree == nullptr)
        eng::Console::printf_error("[Story] {} is not a readable story tree: {}", name, error);
    return tree;
}

std::unique_ptr<FFEvent> StoryLoader::compiled(const std::string& text, const std::string& name) {
    FFParser parser;
    FFParseResult result = parser.to_event(text, name);
    for (const auto& e : result.errors)
        eng::Console::printf_error("[Story] {}:{}: {}", name, e.ln, e.msg);
    // One parse error rejects the whole script, even if the parser produced an event.
    if (!result.errors.empty() || result.event == nullptr)
        return nullptr;
    // Only compiled scripts take this step; a tree from the stored form is returned as decoded.
    resolve_escapes(*result.event);
    return std::move(result.event);
}

// Writes a complete temporary file first and then renames it over the target, so a failed write
// leaves the previous file as it was.
bool StoryLoader::save_file(const FFEvent& root, const std::string& file, std::string& error) {
    namespace fs = std::filesystem;
    // The result is not checked: if the folder could not be made, opening the temporary file below
    // fails and reports it.
    std::error_code ec;
    fs::path target(file);
    if (target.has_parent_path())
        fs::create_directories(target.parent_path(), ec);
    std::string data = FFStoredForm::encode(root);
    // It lies beside the target so that the rename stays within one file system, and the process
    // id keeps two processes apart: "a.flfl" saved by process 41 goes through "a.flfl.tmp41".
    std::string temp = file + ".tmp" + std::to_string(::getpid());
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (f == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    // The call stands left of "&& ok" so that flush and close run even after a failed write; the
    // other order would leave the file open.
    ok = std::fflush(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (ok && std::rename(temp.c_str(), file.c_str()) != 0)
        ok = false;
    if (!ok) {
        error = std::strerror(errno);
        std::remove(temp.c_str());
    }
    return ok;
}

// Visits nested events with an explicit list instead of recursion, so deep nesting does not use up
// the stack.
void StoryLoader::resolve_escapes(FFEvent& root) {
    std::vector<FFEvent*> todo{&root};
    while (!todo.empty()) {
        FFEvent* event = todo.back();
        todo.pop_back();
        for (auto& line : event->lines) {
            if (line->kind() != FFNode::Kind::DIALOG)
                continue;
            auto& dialog = static_cast<FFDialog&>(*line);
            // Messages without a backslash keep their string. The others get their unescaped text
            // stored in the root's arena, for dialogs of nested events too, because the result of
            // json_unescape is a temporary.
            if (dialog.message.find('\\') != std::string::npos)
                dialog.message =
                    FFString::borrow(root.get_arena().store(FFText::json_unescape(dialog.message)));
        }
        for (auto& child : event->events)
            todo.push_back(child.get());
    }
}

std::shared_ptr<const FFEvent> StoryLoader::reload(const std::string& resource_root,
                                                   const std::string& story_path,
                                                   std::vector<FFParseResult::Error>& errors) {
    const std::string file = get_file_path(resource_root, story_path);
    std::string data, error;
    if (!exists(resource_root, story_path)) {
        std::lock_guard lock(cache().mutex);
        cache().trees.erase(file);
        errors.push_back({0, "the story file is gone"});
        return nullptr;
    }
    if (!read_text(file, data, error)) {
        errors.push_back({0, "cannot be read: " + error});
        return nullptr;
    }
    std::unique_ptr<FFEvent> tree;
    if (!FFStoredForm::has_magic(data) && !FFStoredForm::MAGIC.starts_with(data)) {
        FFParser parser;
        FFParseResult result = parser.to_event(data, file);
        errors.insert(errors.end(), result.errors.begin(), result.errors.end());
        if (!result.errors.empty() || result.event == nullptr)
            return nullptr;
        resolve_escapes(*result.event);
        tree = std::move(result.event);
    } else {
        tree = FFStoredForm::decode(std::move(data), error);
        if (tree == nullptr) {
            errors.push_back({0, "not a readable story tree: " + error});
            return nullptr;
        }
    }
    tree->init();
    std::shared_ptr<const FFEvent> shared = std::move(tree);
    std::lock_guard lock(cache().mutex);
    // Replaces the entry, unlike load, which keeps the first. Whoever still holds the old tree
    // keeps it alive through their shared pointer.
    cache().trees.insert_or_assign(file, shared);
    return shared;
}

// Only the cache's own references go; trees in use live on, and the next load of a path reads its
// file again.
void StoryLoader::clear_cache() {
    std::lock_guard lock(cache().mutex);
    cache().trees.clear();
}
