/*
 * Builds the poster page once, in its constructor, and keeps its controls in step with the
 * selection and the random setting. A poster gaining focus calls select, which stores the index
 * and leaves the rest to update_buttons, where the disabled buttons, the toggle and the frames are
 * all set. The random setting has no copy here: is_random reads it from the persistent store each
 * time. The chosen poster's path goes to the main menu or is loaded as a full picture for the
 * popup.
 */
#include "Global/Photo/PostersScreen.h"

#include "Global/GameMenu/PictureRect.h"
#include "Global/Persistent/Persistent.h"
#include "Global/Photo/PosterButton.h"
#include "Global/Photo/PosterCollection.h"
#include "Global/ScreenHost.h"
#include "VN/CGLoader.h"
#include "engine/gfx/Image.h"
#include "engine/input/InputEvent.h"
#include "engine/res/ResourceLoader.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckButton.h"
#include "engine/ui/GridContainer.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Popup.h"
#include "engine/ui/ScrollContainer.h"

PostersScreen::PostersScreen(const ScreenContext& context, const CGLoader* cgs)
    : Control("PostersScreen"), context_(context) {
    set_anchors_and_offsets_preset(Preset::FULL_RECT);
    const CGLoader& pictures = cgs ? *cgs : CGLoader::global();
    auto* column = create_child<eng::BoxContainer>("Column", true);
    column->set_anchors_and_offsets_preset(Preset::FULL_RECT);
    auto* bar = column->create_child<eng::BoxContainer>("Bar", false);
    auto button = [bar](const char* name, const char* text) {
        auto* b = bar->create_child<eng::Button>(name, text);
        b->set_auto_translate(true);
        b->set_focus_mode(FocusMode::ALL);
        return b;
    };
    set_ = button("SetAsPoster", "Posters-SetAsPoster");
    view_ = button("ViewInFullscreen", "Posters-ViewInFullscreen");
    random_ = bar->create_child<eng::CheckButton>("RandomPoster", "Posters-RandomPoster");
    random_->set_auto_translate(true);
    random_->set_focus_mode(FocusMode::ALL);
    random_->set_h_size_flags(SIZE_EXPAND_FILL);
    eng::Button* all = button("All", "Gallery-All");
    back_ = button("Back", "Gallery-Back");
    connect(set_->pressed, [this] { set_as_poster(); });
    connect(view_->pressed, [this] { view_in_fullscreen(); });
    connect(random_->toggled, [this](bool on) { set_random(on); });
    connect(all->pressed, [this] {
        for (PosterButton* b : buttons_)
            b->show();
    });
    connect(back_->pressed, [this] {
        // The page is already hidden when the listeners of closed run.
        hide();
        closed.emit();
    });

    auto* scroll = column->create_child<eng::ScrollContainer>("Scroll");
    scroll->set_v_size_flags(SIZE_EXPAND_FILL);
    grid_ = scroll->create_child<eng::GridContainer>("Grid", COLUMNS);
    grid_->set_h_size_flags(SIZE_EXPAND_FILL);
    // The list lives only as long as the constructor; each button holds its own copy of its
    // poster.
    const PosterCollection posters(pictures.get_catalogue());
    for (const PosterCollection::Poster& poster : posters.get_posters()) {
        auto* b = grid_->create_child<PosterButton>(poster, pictures.get_loader());
        b->set_h_size_flags(SIZE_EXPAND_FILL);
        // The index is taken before the button is added, so it is the button's own place in
        // buttons_. Adding, removing or sorting buttons later would break the captured numbers.
        const int index = static_cast<int>(buttons_.size());
        connect(b->focus_entered, [this, index] { select(index); });
        // A press only moves the focus, and the focus selects, so mouse and keyboard take the same
        // path.
        connect(b->pressed, [b] { b->grab_focus(); });
        buttons_.push_back(b);
    }

    fullscreen_ = create_child<eng::Popup>("Fullscreen");
    fullscreen_->set_theme_type_variation("AlbumPanel");
    fullscreen_->set_modal(true);
    picture_ = fullscreen_->create_child<PictureRect>("Picture");
    // Clicks have to pass through the picture to reach the popup's handler, which closes it.
    picture_->set_mouse_filter(MouseFilter::IGNORE);
    connect(fullscreen_->gui_input, [this](eng::InputEvent& event) {
        if (event.get_kind() == eng::InputEvent::Kind::MOUSE_BUTTON &&
            event.get_button() == eng::InputEvent::LEFT && event.is_pressed()) {
            fullscreen_->close();
            event.set_handled();
        }
    });
    // The full picture is held only while it is shown.
    connect(fullscreen_->popup_hide, [this] { picture_->set_picture(nullptr); });
    // This comes last because update_buttons uses the buttons and the toggle created above.
    select(buttons_.empty() ? -1 : 0);
}

void PostersScreen::on_visibility_changed() {
    if (is_visible())
        select(selected_);
}

bool PostersScreen::is_random() const {
    return context_.persistent && context_.persistent->get_value(SECTION, RANDOM_KEY, false).truthy();
}

void PostersScreen::select(int index) {
    // Any index out of range means no selection: with five posters, both 5 and -3 become -1.
    selected_ = index >= 0 && index < static_cast<int>(buttons_.size()) ? index : -1;
    update_buttons();
}

void PostersScreen::update_buttons() {
    const bool random = is_random();
    // A random poster rules out a fixed one, while viewing needs only a selection.
    set_->set_disabled(random || selected_ < 0);
    view_->set_disabled(selected_ < 0);
    // With the signal, this would call set_random, which writes the store and comes back here.
    random_->set_pressed_no_signal(random);
    for (size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->set_perma_focused(static_cast<int>(i) == selected_);
}

void PostersScreen::set_as_poster() {
    // The method is public and can be called without the button, so it checks the button's
    // conditions itself.
    if (selected_ < 0 || is_random() || !context_.main)
        return;
    context_.main->set_poster(buttons_[static_cast<size_t>(selected_)]->get_tex());
}

void PostersScreen::view_in_fullscreen() {
    if (selected_ < 0)
        return;
    const std::string& tex = buttons_[static_cast<size_t>(selected_)]->get_tex();
    picture_->set_picture(eng::ResourceLoader::global().load_as<eng::Image>(tex));
    eng::Gui* gui = get_gui();
    // Without a Gui there is no viewport to ask, and a fixed size stands in.
    fullscreen_->popup(gui ? gui->get_viewport() : eng::Rect2{{0, 0}, {2560, 1440}});
}

void PostersScreen::set_random(bool random) {
    if (context_.persistent)
        context_.persistent->set_value(SECTION, RANDOM_KEY, random);
    // Without a store the setting is not kept anywhere, and this turns the toggle off again.
    update_buttons();
}
