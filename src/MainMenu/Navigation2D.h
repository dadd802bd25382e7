#pragma once

#include "engine/ui/Control.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class Image;
}
class MaskButton;
class Navigation;
class PictureRect;

// The picture menu: the pre-rendered picture of all buttons in the current language, with an invisible
// mask button over each navigation button. A lit mask (pointer over it, or the focus on it) shows that
// button's hover picture in place of the picture of all buttons. The pictures are read when the mode is
// shown and when the language changes; only the lit button's hover picture is kept beside them.
class Navigation2D : public eng::Control {
    ENG_CLASS(Navigation2D, eng::Control)
public:
    static constexpr const char* PICTURE_DIR = "res://src/MainMenu/PreRender/";

    explicit Navigation2D(Navigation& navigation);

    // src/MainMenu/PreRender/<name>-<locale>.png, or the English one when the language has none.
    static std::string picture_path(const std::string& name, const std::string& locale);
    void set_locale(const std::string& locale);
    const std::string& get_locale() const { return locale_; }
    // The picture shown: "Buttons" or the lit button's name.
    const std::string& get_shown() const { return shown_; }
    const std::shared_ptr<const eng::Image>& get_picture() const;
    std::vector<MaskButton*> get_masks() const { return masks_; }
    MaskButton* get_mask(const std::string& name) const;
    // The navigation's enabled states, taken again.
    void sync();
    void focus_first();

protected:
    void on_visibility_changed() override;

private:
    void show_picture(const std::string& name);
    static std::shared_ptr<const eng::Image> load(const std::string& path);

    Navigation& navigation_;
    PictureRect* picture_;
    eng::Control* masks_root_;
    std::vector<MaskButton*> masks_;
    std::string locale_;
    std::string shown_;
    std::string loaded_path_;
    std::shared_ptr<const eng::Image> buttons_picture_;
    std::string buttons_path_;
};
