#pragma once

#include "engine/ui/Button.h"

#include <memory>

namespace eng {
class Image;
}

// A tab of the game menu drawn as clearer glass over the frozen game: behind its text the blurred
// picture of the game (back), and where the gliding highlight stands (x1 to x2, fractions of the visible
// width) a lantern glow with the text lit amber, cut at the highlight's edges, so a glide lights the
// tabs it passes as it goes. Without the effect (touch screens) it is a plain button.
class TabButton : public eng::Button {
    ENG_CLASS(TabButton, eng::Button)
public:
    static constexpr eng::Color LIT{1, 0.812, 0.451, 1};
    // How much of the blurred game shows through the tab.
    static constexpr double BACK_ALPHA = 0.3;

    TabButton(std::string name, std::string text);

    void set_back(std::shared_ptr<const eng::Image> back);
    const std::shared_ptr<const eng::Image>& get_back() const { return back_; }
    void set_edges(double x1, double x2);
    double get_x1() const { return x1_; }
    double get_x2() const { return x2_; }
    void set_effect_enabled(bool enabled);
    bool is_effect_enabled() const { return effect_; }
    // The highlight's part of the tab, in its own space (empty when the highlight is elsewhere).
    eng::Rect2 get_lit_rect() const;

protected:
    void on_draw(eng::Canvas& canvas) override;

private:
    std::shared_ptr<const eng::Image> back_;
    double x1_ = 0, x2_ = 0;
    bool effect_ = true;
};
