#pragma once

#include <memory>
#include <string>

namespace eng {
class Image;
}

// A character's catalogued picture (avatar, chibi, stand) by name; null for no name, and a console
// line for a name that does not load.
class CharPicture {
public:
    static std::shared_ptr<const eng::Image> load(const std::string& name);
};
