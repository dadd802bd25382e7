#pragma once

#include "engine/res/PackedScene.h"
#include "engine/res/ResourceInteractiveLoader.h"
#include "engine/res/SceneRegistry.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class ResourceLoader;

// Loads a scene file ([scene] factory="VN", files=PackedStringArray(...)): one stage per needed file (the
// factory's own files, then the scene file's), each read whole through the resource loader, and a last
// stage that readies the factory.
class SceneLoader : public ResourceInteractiveLoader {
public:
    static constexpr size_t MAX_SCENE_FILE = size_t(1) << 20;

    // Reads and checks the scene file; nullptr with err and "file:line: message" when it cannot be used.
    static std::unique_ptr<SceneLoader> open(ResourceLoader& loader, const std::string& file, Error& err,
                                             std::string& message);

protected:
    Error load_stage(int stage, std::string& message) override;
    std::shared_ptr<Resource> take_resource() override { return std::move(scene_); }

private:
    SceneLoader(ResourceLoader& loader, std::string file, std::string factory_name,
                SceneRegistry::Entry entry, StringArray files);

    ResourceLoader& loader_;
    std::string file_;
    std::string factory_name_;
    SceneRegistry::Entry entry_;
    StringArray paths_;
    std::vector<PackedScene::File> files_;
    std::shared_ptr<PackedScene> scene_;
};

} // namespace eng
