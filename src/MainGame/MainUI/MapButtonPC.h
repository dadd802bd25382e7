#pragma once

#include "engine/text/ShapedText.h"
#include "engine/ui/BaseButton.h"

#include <memory>
#include <string>

namespace eng {
class Image;
}

// A HUD button: its icon, tinted, above its label on a gradient background. The background's colours
// take the hue and saturation of bg_color and keep their own brightness and opacity, so one look serves
// buttons of every colour.
class MapButtonPC : public eng::BaseButton {
    ENG_CLASS(MapButtonPC, eng::BaseButton)
public:
    static constexpr double ICON_SIZE = 80;
    static constexpr double PADDING = 16;

    explicit MapButtonPC(std::string name = "MapButtonPC");

    void set_texture(std::shared_ptr<const eng::Image> texture);
    const std::shared_ptr<const eng::Image>& get_texture() const { return texture_; }
    void set_icon_modulate(eng::Color color);
    eng::Color get_icon_modulate() const { return icon_modulate_; }
    // A translation key: shown in the game's language.
    void set_label_text(std::string text);
    const std::string& get_label_text() const { return label_text_; }
    void set_bg_color(eng::Color color);
    eng::Color get_bg_color() const { return bg_color_; }
    // The background's two colours as drawn (top, bottom).
    std::pair<eng::Color, eng::Color> get_gradient() const;

    eng::Vector2 get_minimum_size() const override;

    // A colour given the hue and saturation of `tint`, keeping its own brightness and opacity.
    static eng::Color recolor(eng::Color color, eng::Color tint);

protected:
    void on_draw(eng::Canvas& canvas) override;
    void on_hover_changed(bool hovered) override;

private:
    std::shared_ptr<const eng::Image> texture_;
    eng::Color icon_modulate_{1, 1, 1, 1};
    std::string label_text_;
    eng::Color bg_color_{0.18, 0.29, 0.45, 1};
    mutable eng::ShapedText shaped_;
};
