#pragma once

#include "engine/core/Node.h"
#include "engine/core/Signal.h"
#include "engine/core/Variant.h"
#include "engine/gfx/Rect2.h"
#include "engine/gfx/Transform2D.h"
#include "engine/ui/StyleBox.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Canvas;
class ShapedText;
class TextLayout;
class Gui;
class InputEvent;
class Theme;

// A node with a rectangle in its parent control's space. Outside a container the rectangle follows the
// anchors (fractions of the parent's size) and the offsets from them; inside one the container places it
// by its minimum size and size flags. Layout runs on demand when something marked it dirty; each frame
// the visible controls draw into their layer's list. Beside the rectangle a control has a transform
// (offset, scale, rotation about a pivot) that moves what it and its children draw and where they are
// hit, without a new layout: animations move that. Controls keep their state and signals without a
// window: input arrives through the tree's input layer (Gui).
class Control : public Node {
    ENG_CLASS(Control, Node)
public:
    enum Side { LEFT = 0, TOP = 1, RIGHT = 2, BOTTOM = 3 };
    enum class MouseFilter { STOP, PASS, IGNORE };
    enum class FocusMode { NONE, CLICK, ALL };
    enum SizeFlags : int {
        SIZE_SHRINK_BEGIN = 0,
        SIZE_FILL = 1,
        SIZE_EXPAND = 2,
        SIZE_EXPAND_FILL = 3,
        SIZE_SHRINK_CENTER = 4,
        SIZE_SHRINK_END = 8
    };
    enum class Preset {
        TOP_LEFT,
        TOP_RIGHT,
        BOTTOM_LEFT,
        BOTTOM_RIGHT,
        CENTER,
        TOP_WIDE,
        BOTTOM_WIDE,
        LEFT_WIDE,
        RIGHT_WIDE,
        FULL_RECT
    };
    enum class GrowDirection { BEGIN, END, BOTH };

    Control();
    explicit Control(std::string name);
    ~Control() override;
    static void bind_methods(MethodTable& t);

    // --- Geometry ---
    Vector2 get_position() const { return rect_.position; }
    Vector2 get_size() const { return rect_.size; }
    Rect2 get_rect() const { return rect_; }
    // Where the control's top-left corner is drawn, in the layer's space (design coordinates).
    Vector2 get_global_position() const;
    // The box around the control as drawn (its rectangle, through every transform above it).
    Rect2 get_global_rect() const;
    // Moves or resizes by changing the offsets, so the next layout keeps it.
    void set_position(Vector2 position);
    void set_size(Vector2 size);
    void set_anchor(Side side, double anchor);
    double get_anchor(Side side) const { return anchors_[side]; }
    void set_offset(Side side, double offset);
    double get_offset(Side side) const { return offsets_[side]; }
    // Anchors of the preset, and offsets that place the control there with its current size (margin
    // inside the edges).
    void set_anchors_and_offsets_preset(Preset preset, double margin = 0);
    void set_grow_direction(GrowDirection h, GrowDirection v);

    void set_custom_minimum_size(Vector2 size);
    Vector2 get_custom_minimum_size() const { return custom_minimum_size_; }
    // The control's own minimum (its text, its children for containers).
    virtual Vector2 get_minimum_size() const { return {}; }
    Vector2 get_combined_minimum_size() const;
    void set_h_size_flags(int flags);
    void set_v_size_flags(int flags);
    int get_h_size_flags() const { return h_flags_; }
    int get_v_size_flags() const { return v_flags_; }
    void set_stretch_ratio(double ratio);
    double get_stretch_ratio() const { return stretch_ratio_; }
    // A top-level control (popups) is placed and drawn in the screen's space above the others.
    void set_top_level(bool top_level);
    bool is_top_level() const { return top_level_; }

    // --- Transform (drawing and hits only; the layout does not see it) ---
    // A move on top of the layout's place.
    void set_transform_offset(Vector2 offset);
    Vector2 get_transform_offset() const { return transform_offset_; }
    void set_transform_scale(Vector2 scale);
    Vector2 get_transform_scale() const { return transform_scale_; }
    // Radians, clockwise on the screen.
    void set_rotation(double radians);
    double get_rotation() const { return rotation_; }
    // The point, in the control's space, that scale and rotation keep in place.
    void set_pivot_offset(Vector2 pivot);
    Vector2 get_pivot_offset() const { return pivot_; }
    // From the control's space to its parent control's (or, top-level, the screen's).
    Transform2D get_local_transform() const;
    // From the control's space to its layer's.
    Transform2D get_global_transform() const;

    // --- Look ---
    void set_visible(bool visible);
    bool is_visible() const { return visible_; }
    bool is_visible_in_tree() const;
    void show() { set_visible(true); }
    void hide() { set_visible(false); }
    // Multiplies the control's colours and its children's.
    void set_modulate(Color c);
    Color get_modulate() const { return modulate_; }
    // Multiplies the control's own colours only.
    void set_self_modulate(Color c);
    Color get_self_modulate() const { return self_modulate_; }
    // Siblings draw in z order (ties in child order) and are hit tested in reverse.
    void set_z_index(int z);
    int get_z_index() const { return z_index_; }
    void set_clip_contents(bool clip);
    bool is_clipping_contents() const { return clip_contents_; }

    // The theme's type this control reads its items from; a variation names a type of the theme file.
    // Items are looked up once per theme change and kept by the control: a draw looks nothing up.
    void set_theme_type_variation(std::string_view type);
    const std::string& get_theme_type() const;
    const Theme& get_theme() const;
    Color get_theme_color(std::string_view name) const;
    double get_theme_constant(std::string_view name) const;
    int get_theme_font_size() const;
    const StyleBox& get_theme_stylebox(std::string_view name) const;

    // --- Input and focus ---
    void set_mouse_filter(MouseFilter filter) { mouse_filter_ = filter; }
    MouseFilter get_mouse_filter() const { return mouse_filter_; }
    void set_focus_mode(FocusMode mode);
    FocusMode get_focus_mode() const { return focus_mode_; }
    // Whether focus may land here now (visible, enabled).
    virtual bool can_take_focus() const;
    void grab_focus();
    void release_focus();
    bool has_focus() const;
    bool is_hovered() const { return hovered_; }
    // Whether the point (in the control's space) hits it.
    virtual bool has_point(Vector2 local) const;
    // Where a pointer point of the parent's drawing space meets what this control shows of itself and
    // its children, in that same space as if drawn flat (global: the control's own transform into it).
    // Itself for a control drawn in place; through a projected picture (ComposedControl on a quad)
    // otherwise, nullopt when it misses.
    virtual std::optional<Vector2> unproject(Vector2 point, const Transform2D& /*global*/) const {
        return point;
    }
    // A control that takes typed text, focused, gives its caret (in the tree's space): the window's
    // text input, and the IME's candidate window, follow it.
    virtual std::optional<Rect2> get_text_input_caret() const { return std::nullopt; }

    // A control whose text is a key of the translations shows it in the game's language (its own
    // text, from get_text, stays the key). Off by default: story text comes translated already.
    void set_auto_translate(bool enabled);
    bool is_auto_translate() const { return auto_translate_; }

    // --- Drawing and layout ---
    // Its layer draws again (the others replay their lists).
    void queue_redraw();
    // The minimum size may have changed: lay the screen out again.
    void update_minimum_size();
    Gui* get_gui() const;

    // Called by the layout pass: the rectangle from the anchors and offsets within the parent's size.
    void apply_anchors(Vector2 parent_size);
    // Called by containers and the layout pass.
    void set_rect_from_layout(const Rect2& rect);
    void layout_children();
    // Draws the control and its visible children.
    void draw_tree(Canvas& parent);

    Signal<> resized;
    Signal<> mouse_entered;
    Signal<> mouse_exited;
    Signal<> focus_entered;
    Signal<> focus_exited;
    Signal<> visibility_changed;
    Signal<> minimum_size_changed;
    Signal<InputEvent&> gui_input;

protected:
    friend class Gui;
    // An event for this control; positions of pointer events are in its space (event_position).
    virtual void on_gui_input(InputEvent& /*event*/) {}
    // Draws the control itself in its own space.
    virtual void on_draw(Canvas& /*canvas*/) {}
    // Draws over the children (scroll bars).
    virtual void on_draw_over(Canvas& /*canvas*/) {}
    // Draws the visible children in z order, within the clip when the control clips them.
    virtual void draw_children(Canvas& canvas);
    // After the control's rectangle is set; containers place their children here.
    virtual void on_layout();
    virtual void on_focus_changed(bool /*focused*/) {}
    virtual void on_hover_changed(bool /*hovered*/) {}
    virtual void on_visibility_changed() {}
    void on_enter_tree() override;
    void on_exit_tree() override;
    // The pointer's position in this control's space.
    Vector2 event_position(const InputEvent& event) const;
    // The text in the control's theme font size, laid out again only when it or the theme changed.
    const TextLayout& shape_text(ShapedText& shaped, std::string_view text) const;
    // Changes whenever the control's theme does.
    uint64_t get_theme_revision() const;
    // The text as shown: translated while auto_translate is on; kept until the text or the
    // translations change.
    const std::string& shown_text(const std::string& text) const;

private:
    struct ThemeCache;
    ThemeCache& theme_cache() const;
    void set_hovered(bool hovered);
    void notify_focus(bool focused);

    Rect2 rect_;
    Vector2 transform_offset_;
    Vector2 transform_scale_{1, 1};
    double rotation_ = 0;
    Vector2 pivot_;
    double anchors_[4] = {0, 0, 0, 0};
    double offsets_[4] = {0, 0, 0, 0};
    GrowDirection h_grow_ = GrowDirection::END;
    GrowDirection v_grow_ = GrowDirection::END;
    Vector2 custom_minimum_size_;
    int h_flags_ = SIZE_FILL;
    int v_flags_ = SIZE_FILL;
    double stretch_ratio_ = 1.0;
    Color modulate_{1, 1, 1, 1};
    Color self_modulate_{1, 1, 1, 1};
    int z_index_ = 0;
    bool visible_ = true;
    bool auto_translate_ = false;
    mutable std::string translated_key_;
    mutable std::string translated_;
    mutable uint64_t translated_stamp_ = 0;
    bool clip_contents_ = false;
    bool top_level_ = false;
    bool hovered_ = false;
    MouseFilter mouse_filter_ = MouseFilter::STOP;
    FocusMode focus_mode_ = FocusMode::NONE;
    std::string theme_variation_;
    mutable std::unique_ptr<ThemeCache> theme_cache_;
};

} // namespace eng
