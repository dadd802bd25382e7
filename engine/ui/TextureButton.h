#pragma once

#include "engine/gfx/Texture.h"
#include "engine/ui/BaseButton.h"

namespace eng {

// A button drawn with a picture per state; states without one fall back to the normal picture.
class TextureButton : public BaseButton {
    ENG_CLASS(TextureButton, BaseButton)
public:
    enum class State { NORMAL, PRESSED, HOVER, DISABLED, FOCUSED };

    TextureButton();
    explicit TextureButton(std::string name);

    void set_texture(State state, TextureRef texture);
    // Stretched to the control's size instead of drawn at the picture's.
    void set_stretch(bool stretch);
    Vector2 get_minimum_size() const override;

protected:
    void on_draw(Canvas& canvas) override;

private:
    TextureRef textures_[5];
    bool stretch_ = false;
};

} // namespace eng
