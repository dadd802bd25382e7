/*
 * Lays thumbnail buttons side by side in a strip and shifts them by one scroll offset. A click
 * gives a button the focus, and the focus handler set up in add_cg scrolls the thumbnail into view
 * and emits cg_selected. Wheel, drag and focus go through set_scroll, which places the buttons
 * anew and loads the pictures near the view. Adding entries loads nothing, so update_visible_btns
 * has to be called once the strip is filled.
 */
#include "Global/GameMenu/submenus/Gallery/CGList.h"

#include "Global/Photo/Thumbnails.h"

#include "engine/gfx/Image.h"
#include "engine/gfx/ImageTextures.h"
#include "engine/input/InputEvent.h"
#include "engine/io/Files.h"
#include "engine/res/ResourceLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gui.h"
#include "engine/ui/TextureButton.h"
#include "engine/ui/Theme.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int THUMB_PIXELS_X = Thumbnails::WIDTH;
constexpr int THUMB_PIXELS_Y = Thumbnails::HEIGHT;

// A video's thumbnail: night blue with an amber play mark.
std::shared_ptr<const eng::Image> video_plate() {
    // Built on the first call and then shared, so the video entries hold one image between them.
    static const std::shared_ptr<const eng::Image> plate = [] {
        auto image =
            std::make_shared<eng::Image>(THUMB_PIXELS_X, THUMB_PIXELS_Y, eng::Image::Pixel{29, 47, 79, 255});
        const int cx = THUMB_PIXELS_X / 2, cy = THUMB_PIXELS_Y / 2, r = 30;
        // Fills a triangle pointing right. At the left edge, x = cx - 15, the test allows |y - cy|
        // * 3 <= 90, so 30 pixels up and down; at x = cx + 30 only the tip row is left.
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r / 2; x <= cx + r; ++x)
                if (std::abs(y - cy) * 3 <= (cx + r - x) * 2)
                    image->set_pixel(x, y, {244, 163, 64, 255});
        return image;
    }();
    return plate;
}

} // namespace

CGList::CGList(eng::ResourceLoader& loader, bool touch_screen)
    : Control("CGList"), loader_(loader), touch_screen_(touch_screen) {
    // Buttons scrolled out of view lie beyond the strip's own rectangle and would otherwise be
    // drawn there.
    set_clip_contents(true);
}

eng::Vector2 CGList::get_minimum_size() const {
    // The 16 is the 8 pixels place_buttons leaves above the thumbnails and 8 more before the bar:
    // 135 + 12 + 16 = 163 with a mouse, 270 + 36 + 16 = 322 on a touch screen.
    return {0, thumb_height() + bar_height() + 16};
}

double CGList::thumb_width() const {
    return touch_screen_ ? TOUCH_THUMB_WIDTH : THUMB_WIDTH;
}

double CGList::thumb_height() const {
    return touch_screen_ ? TOUCH_THUMB_HEIGHT : THUMB_HEIGHT;
}

double CGList::step() const {
    // The gap of 10 between thumbnails stays the same in both sizes, so a step is 250 with a mouse
    // and 480 + 10 = 490 on a touch screen.
    return thumb_width() + (STEP - THUMB_WIDTH);
}

void CGList::add_cg(const std::string& name, const std::string& path, bool is_video) {
    auto* button = create_child<eng::TextureButton>("Thumb" + std::to_string(entries_.size()));
    button->set_stretch(true);
    button->set_focus_mode(FocusMode::ALL);
    // The handler keeps this number for good. It stays right because entries are only appended, or
    // dropped together by clear.
    const int index = static_cast<int>(entries_.size());
    connect(button->pressed, [button] { button->grab_focus(); });
    connect(button->focus_entered, [this, index] {
        // Scrolls just far enough to show the whole thumbnail. In a view 1280 wide at scroll 0,
        // entry 6 spans 1500 to 1740, so the scroll becomes 1740 - 1280 = 460.
        const double left = index * step();
        if (left < scroll_)
            set_scroll(left);
        else if (left + thumb_width() > scroll_ + get_size().x)
            set_scroll(left + thumb_width() - get_size().x);
        queue_redraw();
        cg_selected.emit(index, get_path(index));
    });
    connect(button->focus_exited, [this] { queue_redraw(); });
    entries_.push_back({name, path, is_video, button, nullptr, {}});
    place_buttons();
}

void CGList::clear() {
    for (Entry& entry : entries_)
        remove_child(entry.button);
    entries_.clear();
    scroll_ = 0;
}

eng::TextureButton* CGList::get_button(int index) const {
    return index >= 0 && index < get_count() ? entries_[static_cast<size_t>(index)].button : nullptr;
}

bool CGList::has_picture(int index) const {
    return index >= 0 && index < get_count() && entries_[static_cast<size_t>(index)].picture != nullptr;
}

double CGList::get_max_scroll() const {
    // The last thumbnail has no gap after it, so one gap is taken off: 10 entries in a view 1280
    // wide give 2500 - 10 - 1280 = 1210. A strip shorter than the view gives 0, which also keeps
    // the clamp in set_scroll valid.
    return std::max(0.0, get_count() * step() - (step() - thumb_width()) - get_size().x);
}

void CGList::set_scroll(double x) {
    const double clamped = std::clamp(x, 0.0, get_max_scroll());
    if (clamped == scroll_)
        return;
    scroll_ = clamped;
    place_buttons();
    update_visible_btns();
}

void CGList::load(Entry& entry) {
    if (entry.is_video) {
        entry.picture = video_plate();
        entry.loaded = entry.path;
    } else {
        entry.picture = Thumbnails::load(loader_, entry.path, &entry.loaded);
    }
    if (eng::Gui* gui = get_gui(); gui && entry.picture)
        entry.button->set_texture(eng::TextureButton::State::NORMAL,
                                  gui->get_image_textures().get(entry.picture));
}

void CGList::update_visible_btns() {
    if (entries_.empty())
        return;
    // At scroll 460 and step 250 this is entry 1, partly in view, and loading runs on to entry 14
    // or the last one.
    const int first = static_cast<int>(scroll_) / static_cast<int>(step());
    const int last = std::min(first + LOADED_AHEAD, get_count() - 1);
    for (int i = std::max(0, first); i <= last; ++i) {
        Entry& entry = entries_[static_cast<size_t>(i)];
        // An entry without a picture is tried again on each call; one that has a picture is read
        // again only if it came from neither its path nor the small copy.
        if (!entry.picture ||
            (entry.loaded != entry.path && entry.loaded != Thumbnails::small_copy_of(entry.path)))
            load(entry);
    }
}

void CGList::select(int index) {
    if (eng::TextureButton* button = get_button(index))
        button->grab_focus();
}

void CGList::place_buttons() {
    for (size_t i = 0; i < entries_.size(); ++i) {
        eng::TextureButton* button = entries_[i].button;
        button->set_position({static_cast<double>(i) * step() - scroll_, 8});
        button->set_size({thumb_width(), thumb_height()});
    }
    queue_redraw();
}

void CGList::on_layout() {
    place_buttons();
}

void CGList::on_gui_input(eng::InputEvent& event) {
    using Kind = eng::InputEvent::Kind;
    switch (event.get_kind()) {
    case Kind::MOUSE_WHEEL:
        // One wheel unit moves one thumbnail; a positive value goes back towards the start.
        set_scroll(scroll_ - (event.get_wheel().y + event.get_wheel().x) * step());
        event.set_handled();
        break;
    case Kind::MOUSE_BUTTON:
    case Kind::TOUCH:
        pressing_ = event.is_pressed();
        event.set_handled();
        break;
    case Kind::MOUSE_MOTION:
    case Kind::TOUCH_DRAG:
        if (pressing_) {
            // Subtracting the movement makes the strip follow the pointer.
            set_scroll(scroll_ - event.get_relative().x);
            event.set_handled();
        }
        break;
    default:
        break;
    }
}

void CGList::on_draw_over(eng::Canvas& canvas) {
    const eng::Theme& theme = get_theme();
    for (const Entry& entry : entries_)
        if (entry.button->has_focus()) {
            eng::StyleBox frame = theme.get_stylebox("EventButton", "hover");
            // The frame is a copy of the theme's style, cleared inside so that the thumbnail shows
            // through.
            frame.bg = {0, 0, 0, 0};
            canvas.style_box(entry.button->get_rect(), frame);
        }
    // The bar: where the view lies along the strip.
    const double total = get_count() * step();
    if (total <= get_size().x)
        return;
    const double bar_top = get_size().y - bar_height();
    canvas.fill_rect({{0, bar_top}, {get_size().x, bar_height()}}, {0.06, 0.10, 0.18, 0.6});
    // The mark takes the share of the bar that the view takes of the strip: 1280 of 2500 gives
    // 1280 * 1280 / 2500, about 655 pixels.
    const double w = get_size().x * get_size().x / total;
    canvas.fill_rect({{scroll_ / total * get_size().x, bar_top}, {w, bar_height()}}, {0.96, 0.64, 0.25, 0.8});
}
