/*
 * Shows the menu as one full picture and swaps it as masks become lit. Each mask reports pointer
 * and focus changes, which lead to show_picture with the name of the picture wanted. That needs a
 * locale, so nothing is shown before set_locale has been given one. Visibility governs memory:
 * hiding drops the pictures, and showing loads them again after the masks have taken the buttons'
 * states.
 */
#include "MainMenu/Navigation2D.h"

#include "Global/GameMenu/PictureRect.h"
#include "MainMenu/MaskButton.h"
#include "MainMenu/Navigation.h"
#include "engine/gfx/Image.h"
#include "engine/res/ResourceLoader.h"
#include "engine/ui/Button.h"

Navigation2D::Navigation2D(Navigation& navigation) : Control("Navigation2D"), navigation_(navigation) {
    set_anchors_and_offsets_preset(Preset::FULL_RECT);
    set_mouse_filter(MouseFilter::IGNORE);
    picture_ = create_child<PictureRect>("Picture");
    picture_->set_anchors_and_offsets_preset(Preset::FULL_RECT);
    picture_->set_mouse_filter(MouseFilter::IGNORE);
    masks_root_ = create_child<eng::Control>("MaskButtons");
    masks_root_->set_anchors_and_offsets_preset(Preset::FULL_RECT);
    masks_root_->set_mouse_filter(MouseFilter::IGNORE);
    double y = Navigation::FIRST_Y;
    for (const Navigation::Entry& entry : Navigation::BUTTONS) {
        eng::Button* target = navigation.get_button(entry.name);
        if (!target)
            continue;
        auto* mask = masks_root_->add_child(std::make_unique<MaskButton>(*target));
        mask->set_position({Navigation::BUTTON_X, y});
        mask->set_size({Navigation::BUTTON_WIDTH, Navigation::BUTTON_HEIGHT});
        // The masks must land on the buttons drawn in the picture: the first at 540, the second at
        // 660, the seventh at 1260.
        y += Navigation::BUTTON_STEP;
        // Looks at all masks instead of the one that signalled, since pointer and focus can light
        // two at once; the later in the list wins. With the focus on NewGame and the pointer over
        // Settings, Settings shows, and NewGame returns when the pointer leaves.
        auto relight = [this] {
            std::string lit = "Buttons";
            for (MaskButton* m : masks_)
                if (m->is_lit())
                    lit = m->get_name();
            show_picture(lit);
        };
        connect(mask->mouse_entered, relight);
        connect(mask->mouse_exited, relight);
        connect(mask->focus_entered, relight);
        connect(mask->focus_exited, relight);
        masks_.push_back(mask);
    }
    connect(navigation.states_changed, [this] { sync(); });
}

std::string Navigation2D::picture_path(const std::string& name, const std::string& locale) {
    const std::string path = std::string(PICTURE_DIR) + name + "-" + locale + ".png";
    if (eng::ResourceLoader::global().exists(path))
        return path;
    // Returned without a check of its own.
    return std::string(PICTURE_DIR) + name + "-en_US.png";
}

std::shared_ptr<const eng::Image> Navigation2D::load(const std::string& path) {
    // A resource of another type gives nullptr here.
    return std::dynamic_pointer_cast<const eng::Image>(eng::ResourceLoader::global().load(path));
}

void Navigation2D::set_locale(const std::string& locale) {
    if (locale == locale_)
        return;
    locale_ = locale;
    // While hidden only the locale is stored, and the next showing loads by it. While visible,
    // shown_ is cleared first, because show_picture ignores a name already shown; the lit button
    // thus stays lit in the new language.
    if (is_visible_in_tree()) {
        const std::string lit = shown_.empty() ? "Buttons" : shown_;
        shown_.clear();
        show_picture(lit);
    }
}

const std::shared_ptr<const eng::Image>& Navigation2D::get_picture() const {
    return picture_->get_picture();
}

MaskButton* Navigation2D::get_mask(const std::string& name) const {
    for (MaskButton* mask : masks_)
        if (mask->get_name() == name)
            return mask;
    return nullptr;
}

void Navigation2D::sync() {
    for (MaskButton* mask : masks_)
        mask->sync();
}

void Navigation2D::focus_first() {
    for (MaskButton* mask : masks_)
        if (!mask->is_disabled()) {
            mask->grab_focus();
            return;
        }
}

void Navigation2D::on_visibility_changed() {
    if (is_visible_in_tree()) {
        sync();
        // Cleared so that the call below is not taken for a repeat.
        shown_.clear();
        show_picture("Buttons");
    } else {
        // Hidden, the pictures go: the 3D menu does not pay for them.
        picture_->set_picture(nullptr);
        // The path goes with the picture: left behind, it would make show_picture take the
        // released picture for a loaded one.
        buttons_picture_.reset();
        buttons_path_.clear();
        shown_.clear();
    }
}

void Navigation2D::show_picture(const std::string& name) {
    if (name == shown_ || locale_.empty())
        return;
    shown_ = name;
    const std::string buttons = picture_path("Buttons", locale_);
    // Compared by path, not locale, so two languages that both fall back to English share one
    // load. A hover picture is not cached and is loaded at each change.
    if (buttons != buttons_path_) {
        buttons_path_ = buttons;
        buttons_picture_ = load(buttons);
    }
    picture_->set_picture(name == "Buttons" ? buttons_picture_ : load(picture_path(name, locale_)));
}
