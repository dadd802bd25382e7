/*
 * Fills its area with one dark blue, centres its text over it as a heading and keeps an open flag.
 * open and close only set the flag and send a signal; neither changes visibility.
 */
#include "Global/ScreenContent.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"

namespace {

// The night blue under every placeholder screen.
constexpr eng::Color BACKDROP{0.035, 0.06, 0.11, 1};

} // namespace

ScreenContent::ScreenContent(std::string text) : Control(text), text_(std::move(text)) {
    set_anchors_and_offsets_preset(Preset::FULL_RECT);
    set_mouse_filter(MouseFilter::IGNORE);
    // The parameter text has been moved from by now, so the label must take text_.
    title_ = create_child<eng::Label>("Title", text_);
    title_->set_theme_type_variation("Heading");
    title_->set_anchors_and_offsets_preset(Preset::FULL_RECT);
    title_->set_horizontal_alignment(eng::Label::HAlign::CENTER);
    title_->set_vertical_alignment(eng::Label::VAlign::CENTER);
    title_->set_mouse_filter(MouseFilter::IGNORE);
}

void ScreenContent::bind_methods(eng::MethodTable& t) {
    t.bind_property("text", &ScreenContent::get_text);
    t.bind<&ScreenContent::open>("open");
    t.bind<&ScreenContent::close>("close");
    t.bind<&ScreenContent::is_open>("is_open");
}

void ScreenContent::open() {
    // Set ahead of the signal, so a listener already finds is_open() true.
    open_ = true;
    opened.emit();
}

void ScreenContent::close() {
    open_ = false;
    closed.emit();
}

void ScreenContent::on_draw(eng::Canvas& canvas) {
    canvas.fill_rect({{0, 0}, get_size()}, BACKDROP);
}
