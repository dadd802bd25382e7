#include "MainMenu/Splash.h"

#include "engine/core/Easing.h"
#include "engine/core/PropertyTweener.h"
#include "engine/core/SceneTree.h"
#include "engine/core/SceneTreeTimer.h"
#include "engine/core/Tween.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CenterContainer.h"
#include "engine/ui/Label.h"

namespace {

constexpr eng::Color NIGHT{0.035, 0.06, 0.11, 1};

} // namespace

Splash::Splash() : Control("Splash") {
    set_anchors_and_offsets_preset(Preset::FULL_RECT);
    // It covers the main menu while it loads: nothing under it takes the pointer.
    set_mouse_filter(MouseFilter::STOP);
    auto* center = create_child<eng::CenterContainer>("Center");
    center->set_anchors_and_offsets_preset(Preset::FULL_RECT);
    center->set_mouse_filter(MouseFilter::IGNORE);
    auto* column = center->create_child<eng::BoxContainer>("Column", true);
    auto* title = column->create_child<eng::Label>("Title", TEXT);
    title->set_theme_type_variation("Heading");
    title->set_font_size(128);
    title->set_horizontal_alignment(eng::Label::HAlign::CENTER);
    auto* subtitle = column->create_child<eng::Label>("Subtitle", SUBTITLE);
    subtitle->set_theme_type_variation("Caption");
    subtitle->set_auto_translate(true);
    subtitle->set_font_size(40);
    subtitle->set_horizontal_alignment(eng::Label::HAlign::CENTER);
    column->set_modulate({1, 1, 1, 0});
}

void Splash::bind_methods(eng::MethodTable& t) {
    t.bind<&Splash::show_text>("show_text");
}

void Splash::show_text() {
    if (showing_ || !is_inside_tree())
        return;
    showing_ = true;
    if (auto* column = get_node("Center/Column")) {
        std::shared_ptr<eng::Tween> tween = create_tween();
        tween->tween_property(column, "modulate", eng::Color{1, 1, 1, 1}, FADE_IN_TIME)
            .set_trans(eng::Easing::Trans::CUBIC)
            .set_ease(eng::Easing::Ease::OUT);
    }
    // Paused with the game, so an unfocused window keeps the splash up.
    connect(
        get_tree()->create_timer(SHOW_TIME, false)->timeout, [this] { close(); }, true);
}

void Splash::on_draw(eng::Canvas& canvas) {
    canvas.fill_rect({{0, 0}, get_size()}, NIGHT);
}

void Splash::close() {
    showing_ = false;
    closing.emit();
    queue_free();
}
