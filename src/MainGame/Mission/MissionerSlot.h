#pragma once

#include "engine/ui/Button.h"

#include <memory>

class PictureRect;

namespace eng {
class Image;
}

// A team place: the avatar of the character in it, or an empty frame.
class MissionerSlot : public eng::Button {
    ENG_CLASS(MissionerSlot, eng::Button)
public:
    static constexpr double SIZE = 128;

    explicit MissionerSlot(std::string name = "MissionerSlot");

    void set_avatar(std::shared_ptr<const eng::Image> picture);
    bool is_empty() const;

private:
    PictureRect* avatar_;
};
