#pragma once

#include "engine/gfx/ComposedPicture.h"
#include "engine/ui/Control.h"

#include <cstdint>
#include <memory>

namespace eng {

// A control whose children are drawn into a picture of their own and shown through an effect: the map
// blurred under its panels, a locked gallery cover pixelated, a page tinted, a whole menu on the projected
// quad of the 3D main menu. The picture has the control's size (the children are clipped to it) and is
// made again only when what the children draw changes, so a panel moving above a blurred map costs no
// blur. The pointer reaches the children where they show: in place for BLUR, PIXELATE and TINT, through
// the quad's ray hit for QUAD (mouse and touch; focus, keys and the gamepad work as ever). With the
// effect NONE (the default) the children draw as any control's do.
//
//   auto* map = screen->create_child<eng::ComposedControl>("Map");
//   map->set_anchors_preset(eng::Control::Preset::FULL_RECT);
//   map->set_effect(eng::ComposedControl::Effect::BLUR);  // under a panel; NONE when it closes
//   cover->set_effect(eng::ComposedControl::Effect::PIXELATE);
//   cover->set_pixel_size(24);
//   menu->set_effect(eng::ComposedControl::Effect::QUAD);
//   menu->get_quad().set_rotation({0.1, -0.4, 0});  // world units: ProjectedQuad
//   menu->quad_changed();
//
// The quad lies in the coordinates of the layer the control draws in (design coordinates). Animated items
// inside (live alpha) show as they were when the picture was made. A whole layer: CanvasLayer's effect.
class ComposedControl : public Control {
    ENG_CLASS(ComposedControl, Control)
public:
    using Effect = ComposedPicture::Effect;

    ComposedControl();
    explicit ComposedControl(std::string name);
    static void bind_methods(MethodTable& t);

    void set_effect(Effect effect);
    Effect get_effect() const { return surface_->look.get_effect(); }
    // BLUR: how many times the picture is halved (1..BlurChain::MAX_LEVELS).
    void set_blur_levels(int levels);
    int get_blur_levels() const { return surface_->look.get_blur_levels(); }
    // PIXELATE: the side of a cell in output pixels.
    void set_pixel_size(int size);
    int get_pixel_size() const { return surface_->look.get_pixel_size(); }
    // Multiplies the shown picture (every effect; the whole of TINT).
    void set_tint(Color tint);
    Color get_tint() const { return surface_->look.get_tint(); }
    // QUAD: where the picture floats; change it through here, then call quad_changed.
    ProjectedQuad& get_quad() { return surface_->look.get_quad(); }
    const ProjectedQuad& get_quad() const { return surface_->look.get_quad(); }
    void quad_changed();
    // How many times the children's picture was made so far (tests and benchmarks).
    uint64_t get_render_count() const { return surface_->renders; }

    std::optional<Vector2> unproject(Vector2 point, const Transform2D& global) const override;

protected:
    void draw_children(Canvas& canvas) override;

private:
    std::shared_ptr<ComposedSurface> surface_ = std::make_shared<ComposedSurface>();
    // The children drawn again, compared with the picture's content.
    DrawList recording_;
};

} // namespace eng
