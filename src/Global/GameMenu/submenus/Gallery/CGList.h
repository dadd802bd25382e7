#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/Control.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class Image;
class ResourceLoader;
class TextureButton;
} // namespace eng

// The album's strip of thumbnails, one button per entry, scrolling across. Thumbnails load lazily:
// those from the first in view (the scroll position over STEP, whole) to LOADED_AHEAD after it. A
// thumbnail is the picture's small copy made with the resources (assets/<set>/covers/<name>.png) when
// there is one, else the picture averaged down; a video shows a plate of its own. Focusing a thumbnail
// selects its entry.
class CGList : public eng::Control {
    ENG_CLASS(CGList, eng::Control)
public:
    static constexpr double THUMB_WIDTH = 240;
    static constexpr double THUMB_HEIGHT = 135;
    static constexpr double STEP = 250;
    static constexpr int LOADED_AHEAD = 13;
    static constexpr double SCROLL_BAR = 12;
    static constexpr double TOUCH_SCROLL_BAR = 36;
    static constexpr double TOUCH_THUMB_WIDTH = 480;
    static constexpr double TOUCH_THUMB_HEIGHT = 270;

    // Thumbnails are read through the loader.
    explicit CGList(eng::ResourceLoader& loader, bool touch_screen = false);

    // A thumbnail for the entry; is_video gives it the video plate instead of a picture.
    void add_cg(const std::string& name, const std::string& path, bool is_video = false);
    void clear();
    void update_visible_btns();
    // Gives the thumbnail the focus and brings it into view.
    void select(int index);
    void set_scroll(double x);
    double get_scroll() const { return scroll_; }
    double get_max_scroll() const;

    int get_count() const { return static_cast<int>(entries_.size()); }
    eng::TextureButton* get_button(int index) const;
    const std::string& get_path(int index) const { return entries_[static_cast<size_t>(index)].path; }
    // Whether the thumbnail's picture is loaded (and from which file).
    bool has_picture(int index) const;
    const std::string& get_loaded_path(int index) const {
        return entries_[static_cast<size_t>(index)].loaded;
    }

    eng::Vector2 get_minimum_size() const override;

    // The entry of the thumbnail that took the focus: its position and its path.
    eng::Signal<int, std::string> cg_selected;

protected:
    void on_gui_input(eng::InputEvent& event) override;
    void on_draw_over(eng::Canvas& canvas) override;
    void on_layout() override;

private:
    struct Entry {
        std::string name;
        std::string path;
        bool is_video = false;
        eng::TextureButton* button = nullptr;
        std::shared_ptr<const eng::Image> picture;
        std::string loaded;
    };

    double step() const;
    double thumb_width() const;
    double thumb_height() const;
    double bar_height() const { return touch_screen_ ? TOUCH_SCROLL_BAR : SCROLL_BAR; }
    void load(Entry& entry);
    void place_buttons();

    eng::ResourceLoader& loader_;
    bool touch_screen_;
    std::vector<Entry> entries_;
    double scroll_ = 0;
    bool pressing_ = false;
};
