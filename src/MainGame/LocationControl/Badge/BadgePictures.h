#pragma once

#include <map>
#include <memory>
#include <string>

class Event;
namespace eng {
class Image;
}

// The picture a badge shows for its slot's event: a playlet the chibi portrait of its first involved
// character, a scav, mission or support its icon (src/Global/GUI/icon/*.png under the resource root,
// else a plain drawn mark of the kind's colour, so the map works before the icons exist), any other
// kind nothing. Pictures are loaded once and shared by every badge.
class BadgePictures {
public:
    static constexpr const char* ICON_DIR = "src/Global/GUI/icon";

    // nullptr for a kind without a picture or a playlet whose character has no chibi picture.
    std::shared_ptr<const eng::Image> picture_for(const Event& event);

    static BadgePictures& global();

private:
    std::shared_ptr<const eng::Image> icon(const std::string& name, uint32_t fallback_rgb);
    std::shared_ptr<const eng::Image> portrait(const std::string& name);

    std::map<std::string, std::shared_ptr<const eng::Image>> cache_;
};
