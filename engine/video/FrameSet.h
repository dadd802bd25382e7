#pragma once

#include "engine/gfx/Image.h"
#include "engine/res/Resource.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class ResourceLoader;

// Named animations of pictures, each with its rate and whether it loops. A frame set on disk is a
// folder of numbered pictures ("1.png", "2.png" ... or "0001.png" ...; shown in number order) that make
// its animation "default", with an optional "frames.ini" beside them (count, when given, must match):
//     [frames]
//     count=12
//     rate=12.0
//     loop=true
class FrameSet : public Resource {
public:
    static constexpr const char* DEFAULT_ANIMATION = "default";
    static constexpr const char* SETTINGS_FILE = "frames.ini";
    static constexpr const char* SETTINGS_SECTION = "frames";
    static constexpr double DEFAULT_FPS = 12.0;
    // All frames of a set together, decoded (each frame also within the pictures' own limit).
    static constexpr size_t MAX_BYTES = size_t(256) << 20;

    struct Animation {
        std::vector<std::shared_ptr<const Image>> frames;
        double fps = DEFAULT_FPS;
        bool loop = true;
    };

    const char* get_resource_type() const override { return "FrameSet"; }

    // nullptr and "file[:line]: why" when the folder holds no numbered picture, a picture does not
    // decode (through the loader's picture decoders) or the settings are bad.
    static std::shared_ptr<FrameSet> load_folder(const std::string& dir, ResourceLoader& loader,
                                                 std::string& message);

    void set_animation(const std::string& name, Animation animation);
    // nullptr when there is none of that name.
    const Animation* get_animation(std::string_view name) const;
    std::vector<std::string> get_animation_names() const;

private:
    std::map<std::string, Animation, std::less<>> animations_;
};

} // namespace eng
