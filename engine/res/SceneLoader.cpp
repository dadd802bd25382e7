/*
 * Reads a scene file in one go, checks its [scene] section against the registry of factories, and
 * then loads the needed files one per stage through the resource loader. The loaded files are held
 * by strong references until the last stage moves them, with the factory, into the PackedScene.
 * One file that fails ends the whole load with that file's error.
 */
#include "engine/res/SceneLoader.h"

#include "engine/io/Files.h"
#include "engine/io/IniFile.h"
#include "engine/res/ResourceLoader.h"

#include <algorithm>

namespace eng {

std::unique_ptr<SceneLoader> SceneLoader::open(ResourceLoader& loader, const std::string& file, Error& err,
                                               std::string& message) {
    std::string text;
    err = Files::read_all(file, text, MAX_SCENE_FILE);
    if (err != OK) {
        message = file + ": cannot read (" + error_name(err) + ")";
        return nullptr;
    }
    IniFile ini;
    err = ini.parse(text, file);
    if (err != OK) {
        message = ini.get_error_message();
        return nullptr;
    }
    auto refuse = [&](const std::string& why) -> std::unique_ptr<SceneLoader> {
        err = ERR_INVALID_DATA;
        message = file + ": " + why;
        return nullptr;
    };
    Variant factory = ini.get_value("scene", "factory");
    if (!factory.is_string() || factory.as_string().empty())
        return refuse("[scene] needs factory=\"Name\"");
    Variant listed = ini.get_value("scene", "files", StringArray{});
    if (!listed.is_string_array())
        return refuse("files must be a PackedStringArray(...)");
    std::optional<SceneRegistry::Entry> entry = loader.get_scene_registry().find(factory.as_string());
    if (!entry)
        return refuse("unknown scene factory \"" + factory.as_string() + "\"");

    StringArray paths = entry->files;
    for (std::string& p : listed.as_string_array())
        if (std::find(paths.begin(), paths.end(), p) == paths.end())
            paths.push_back(std::move(p));
    err = OK;
    return std::unique_ptr<SceneLoader>(
        new SceneLoader(loader, file, factory.as_string(), std::move(*entry), std::move(paths)));
}

// Three files make four stages, the last one building the scene. The base class is initialized
// first, so it reads the size before paths_ takes the vector over.
SceneLoader::SceneLoader(ResourceLoader& loader, std::string file, std::string factory_name,
                         SceneRegistry::Entry entry, StringArray files)
    : ResourceInteractiveLoader(static_cast<int>(files.size()) + 1), loader_(loader), file_(std::move(file)),
      factory_name_(std::move(factory_name)), entry_(std::move(entry)), paths_(std::move(files)) {}

Error SceneLoader::load_stage(int stage, std::string& message) {
    if (stage < static_cast<int>(paths_.size())) {
        const std::string& path = paths_[stage];
        ResourceLoader::Result r = loader_.load_result(path);
        if (!r.resource) {
            message = file_ + ": needed file " + path + " did not load: " + r.message;
            return r.error;
        }
        files_.push_back({path, std::move(r.resource)});
        return OK;
    }
    // Moves factory and files out of the members, so it can run only once; poll() sees to that by
    // ending after the last stage.
    scene_ = std::make_shared<PackedScene>(factory_name_, std::move(entry_.factory), std::move(files_));
    return OK;
}

} // namespace eng
