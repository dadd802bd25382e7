#pragma once

#include "engine/ui/BoxContainer.h"

#include <memory>
#include <string>

namespace eng {
class Image;
class Label;
} // namespace eng
class PictureRect;

// One character in a save's details, named after the character: its small picture and its name. The
// details show it only for a save in which the character is known.
class SaveCharacterInfo : public eng::BoxContainer {
    ENG_CLASS(SaveCharacterInfo, eng::BoxContainer)
public:
    static constexpr double PICTURE_SIZE = 112;

    SaveCharacterInfo(const std::string& character, std::string picture_path);

    const std::string& get_picture_path() const { return picture_path_; }
    void set_picture(std::shared_ptr<const eng::Image> picture);
    PictureRect* get_picture() const { return picture_; }

private:
    std::string picture_path_;
    PictureRect* picture_;
    eng::Label* label_;
};
