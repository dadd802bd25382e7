/*
 * Implements what controls have in common: a rectangle from anchors and offsets, a transform,
 * drawing, theme lookups, translated text, hover and focus. Setters store their value and queue
 * work on the tree's Gui; outside a tree there is none, and the value is just kept. Layout runs
 * from parent to child, each control placing its children before they place theirs, and drawing
 * passes matrix and modulation down through a Canvas. Transform offset, scale and rotation affect
 * drawing and pointer mapping but leave the layout rectangle alone.
 */
#include "engine/ui/Control.h"

#include "engine/core/SceneTree.h"
#include "engine/input/InputEvent.h"
#include "engine/io/TranslationServer.h"
#include "engine/text/ShapedText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasLayer.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Theme.h"

#include <algorithm>

namespace eng {

// Theme values looked up so far for this control, held in small lists that are searched in order.
// They hold good only while revision matches the theme's; theme_cache() does the check.
struct Control::ThemeCache {
    // All bits set marks a cache that must be filled again at the next lookup.
    uint64_t revision = ~0ULL;
    std::string type;
    std::vector<std::pair<std::string, Color>> colors;
    std::vector<std::pair<std::string, double>> constants;
    // Points at boxes the theme owns, so the entries must go when the theme changes.
    std::vector<std::pair<std::string, const StyleBox*>> styles;
};

Control::Control() = default;
Control::Control(std::string name) : Node(std::move(name)) {}
// Defined here because ThemeCache is a complete type only in this file, and destroying the cache
// needs that.
Control::~Control() = default;

void Control::bind_methods(MethodTable& t) {
    t.bind_property("position", &Control::get_position, &Control::set_position);
    t.bind_property("size", &Control::get_size, &Control::set_size);
    t.bind_property("modulate", &Control::get_modulate, &Control::set_modulate);
    t.bind_property("self_modulate", &Control::get_self_modulate, &Control::set_self_modulate);
    t.bind_property("visible", &Control::is_visible, &Control::set_visible);
    t.bind_property("z_index", &Control::get_z_index, &Control::set_z_index);
    t.bind_property("transform_offset", &Control::get_transform_offset, &Control::set_transform_offset);
    t.bind_property("transform_scale", &Control::get_transform_scale, &Control::set_transform_scale);
    t.bind_property("rotation", &Control::get_rotation, &Control::set_rotation);
    t.bind_property("pivot_offset", &Control::get_pivot_offset, &Control::set_pivot_offset);
    t.bind_property("custom_minimum_size", &Control::get_custom_minimum_size,
                    &Control::set_custom_minimum_size);
    t.bind<&Control::grab_focus>("grab_focus");
    t.bind<&Control::has_focus>("has_focus");
    t.bind<&Control::show>("show");
    t.bind<&Control::hide>("hide");
}

// Null outside the tree, so callers test the result before using it.
Gui* Control::get_gui() const {
    return is_inside_tree() ? Gui::of(get_tree()) : nullptr;
}

void Control::queue_redraw() {
    if (Gui* gui = get_gui())
        gui->queue_redraw(this);
}

void Control::update_minimum_size() {
    // Emitted even outside the tree, where no layout can be queued.
    minimum_size_changed.emit();
    if (Gui* gui = get_gui())
        gui->queue_layout();
}

// --- Geometry ---

Vector2 Control::get_global_position() const {
    return get_global_transform().get_origin();
}

Rect2 Control::get_global_rect() const {
    // Under a rotation this is the upright box around the turned control, which is larger than the
    // control itself.
    const Transform2D m = get_global_transform();
    return m.is_axis_aligned() ? m.map_axis_aligned({{0, 0}, rect_.size})
                               : m.map_bounds({{0, 0}, rect_.size});
}

Transform2D Control::get_local_transform() const {
    const Transform2D placed = Transform2D::translation(rect_.position + transform_offset_);
    if (rotation_ == 0 && transform_scale_ == Vector2{1, 1})
        return placed;
    // Read from right to left: the pivot goes to the origin, scale and rotation act there, then
    // the pivot goes back and the control is placed. With pivot (50, 50) and scale 2, the corner
    // (0, 0) goes to (-50, -50), then (-100, -100), then (-50, -50), while the pivot itself stays
    // put.
    return placed * Transform2D::translation(pivot_) * Transform2D::rotation(rotation_) *
           Transform2D::scaling(transform_scale_) * Transform2D::translation(-pivot_);
}

Transform2D Control::get_global_transform() const {
    const Transform2D local = get_local_transform();
    // A top-level control ignores its ancestors' transforms, as it does in draw_tree().
    if (top_level_)
        return local;
    // Plain nodes in between add nothing; the nearest control above brings in the rest of the
    // chain by recursion.
    for (const Node* n = get_parent(); n; n = n->get_parent())
        if (const auto* c = dynamic_cast<const Control*>(n))
            return c->get_global_transform() * local;
    // A root control is drawn where the screen's area begins.
    const Gui* gui = get_gui();
    return gui ? Transform2D::translation(gui->get_viewport().position) * local : local;
}

void Control::set_transform_offset(Vector2 offset) {
    if (offset == transform_offset_)
        return;
    transform_offset_ = offset;
    queue_redraw();
}

void Control::set_transform_scale(Vector2 scale) {
    if (scale == transform_scale_)
        return;
    transform_scale_ = scale;
    queue_redraw();
}

void Control::set_rotation(double radians) {
    if (radians == rotation_)
        return;
    rotation_ = radians;
    queue_redraw();
}

void Control::set_pivot_offset(Vector2 pivot) {
    if (pivot == pivot_)
        return;
    pivot_ = pivot;
    queue_redraw();
}

void Control::set_position(Vector2 position) {
    // Both offsets of an axis shift by the same amount, so the next layout finds the control at
    // the new position with its size and anchors unchanged.
    const double dx = position.x - rect_.position.x, dy = position.y - rect_.position.y;
    offsets_[LEFT] += dx;
    offsets_[RIGHT] += dx;
    offsets_[TOP] += dy;
    offsets_[BOTTOM] += dy;
    rect_.position = position;
    queue_redraw();
}

void Control::set_size(Vector2 size) {
    // The minimum is applied first so that the offsets record the size really used. With width
    // 100, minimum 40 and a request for 30, the right offset changes by -60.
    const Vector2 min = get_combined_minimum_size();
    size = {std::max(size.x, min.x), std::max(size.y, min.y)};
    // The differences need the old rect_, so this comes before set_rect_from_layout() replaces it.
    offsets_[RIGHT] += size.x - rect_.size.x;
    offsets_[BOTTOM] += size.y - rect_.size.y;
    set_rect_from_layout({rect_.position, size});
    if (Gui* gui = get_gui())
        gui->queue_layout();
}

void Control::set_anchor(Side side, double anchor) {
    anchors_[side] = anchor;
    if (Gui* gui = get_gui())
        gui->queue_layout();
}

void Control::set_offset(Side side, double offset) {
    offsets_[side] = offset;
    if (Gui* gui = get_gui())
        gui->queue_layout();
}

void Control::set_grow_direction(GrowDirection h, GrowDirection v) {
    h_grow_ = h;
    v_grow_ = v;
    if (Gui* gui = get_gui())
        gui->queue_layout();
}

// Sets anchors from the preset, then picks offsets that keep the margin and, on axes that don't
// stretch, the current size.
void Control::set_anchors_and_offsets_preset(Preset preset, double margin) {
    double a[4] = {0, 0, 0, 0};
    switch (preset) {
    case Preset::TOP_LEFT:
        break;
    case Preset::TOP_RIGHT:
        a[LEFT] = a[RIGHT] = 1;
        break;
    case Preset::BOTTOM_LEFT:
        a[TOP] = a[BOTTOM] = 1;
        break;
    case Preset::BOTTOM_RIGHT:
        a[LEFT] = a[RIGHT] = a[TOP] = a[BOTTOM] = 1;
        break;
    case Preset::CENTER:
        a[LEFT] = a[RIGHT] = a[TOP] = a[BOTTOM] = 0.5;
        break;
    case Preset::TOP_WIDE:
        a[RIGHT] = 1;
        break;
    case Preset::BOTTOM_WIDE:
        a[TOP] = a[BOTTOM] = a[RIGHT] = 1;
        break;
    case Preset::LEFT_WIDE:
        a[BOTTOM] = 1;
        break;
    case Preset::RIGHT_WIDE:
        a[LEFT] = a[RIGHT] = a[BOTTOM] = 1;
        break;
    case Preset::FULL_RECT:
        a[RIGHT] = a[BOTTOM] = 1;
        break;
    }
    const Vector2 size = rect_.size;
    for (int axis = 0; axis < 2; ++axis) {
        const int lo = axis == 0 ? LEFT : TOP, hi = axis == 0 ? RIGHT : BOTTOM;
        const double extent = axis == 0 ? size.x : size.y;
        anchors_[lo] = a[lo];
        anchors_[hi] = a[hi];
        // Differing anchors stretch the axis, with the margin kept at both ends. Equal ones keep
        // the extent: for extent 200 and margin 10, anchor 0 gives offsets 10 and 210, anchor 1
        // gives -210 and -10, and anchor 0.5 gives -100 and 100 without using the margin.
        if (a[lo] != a[hi]) {
            offsets_[lo] = margin;
            offsets_[hi] = -margin;
        } else if (a[lo] == 0) {
            offsets_[lo] = margin;
            offsets_[hi] = margin + extent;
        } else if (a[lo] == 1) {
            offsets_[lo] = -margin - extent;
            offsets_[hi] = -margin;
        } else {
            offsets_[lo] = -extent / 2;
            offsets_[hi] = extent / 2;
        }
    }
    // Growing both ways keeps a centred control centred when its minimum size exceeds its extent.
    // set_grow_direction() queues the layout itself, hence the else.
    if (preset == Preset::CENTER)
        set_grow_direction(GrowDirection::BOTH, GrowDirection::BOTH);
    else if (Gui* gui = get_gui())
        gui->queue_layout();
}

void Control::set_custom_minimum_size(Vector2 size) {
    if (size == custom_minimum_size_)
        return;
    custom_minimum_size_ = size;
    update_minimum_size();
}

// The custom minimum can only raise the control's own minimum, on each axis separately.
Vector2 Control::get_combined_minimum_size() const {
    const Vector2 own = get_minimum_size();
    return {std::max(own.x, custom_minimum_size_.x), std::max(own.y, custom_minimum_size_.y)};
}

void Control::set_h_size_flags(int flags) {
    h_flags_ = flags;
    update_minimum_size();
}

void Control::set_v_size_flags(int flags) {
    v_flags_ = flags;
    update_minimum_size();
}

void Control::set_stretch_ratio(double ratio) {
    stretch_ratio_ = ratio;
    update_minimum_size();
}

void Control::set_top_level(bool top_level) {
    if (top_level == top_level_)
        return;
    // A parent's layout and drawing skip top-level children, so the Gui has to work out its roots
    // again.
    top_level_ = top_level;
    if (Gui* gui = get_gui())
        gui->queue_roots();
}

// Turns anchors and offsets into a rectangle inside a parent of the given size, widening it where
// it falls short of the minimum size.
void Control::apply_anchors(Vector2 parent_size) {
    const Vector2 min = get_combined_minimum_size();
    double edges[4];
    // Relies on the sides alternating, with even indices horizontal. Anchor 1 with offset -20 in a
    // parent 300 wide puts the edge at 280.
    for (int s = 0; s < 4; ++s)
        edges[s] = anchors_[s] * (s % 2 == 0 ? parent_size.x : parent_size.y) + offsets_[s];
    for (int axis = 0; axis < 2; ++axis) {
        double& lo = edges[axis == 0 ? LEFT : TOP];
        double& hi = edges[axis == 0 ? RIGHT : BOTTOM];
        const double need = axis == 0 ? min.x : min.y;
        const GrowDirection grow = axis == 0 ? h_grow_ : v_grow_;
        // Also catches edges that have crossed. For edges 100 and 120 and a need of 60, END gives
        // 100 to 160, BEGIN 60 to 120, and otherwise both move, to 80 and 140.
        if (hi - lo < need) {
            if (grow == GrowDirection::END) {
                hi = lo + need;
            } else if (grow == GrowDirection::BEGIN) {
                lo = hi - need;
            } else {
                const double mid = (lo + hi) / 2;
                lo = mid - need / 2;
                hi = mid + need / 2;
            }
        }
    }
    set_rect_from_layout(
        {{edges[LEFT], edges[TOP]}, {edges[RIGHT] - edges[LEFT], edges[BOTTOM] - edges[TOP]}});
}

// An unchanged rectangle ends here, with no redraw and no signal. The sizes are compared before
// rect_ is overwritten, and resized is emitted after, so its handlers read the new size.
void Control::set_rect_from_layout(const Rect2& rect) {
    if (rect == rect_)
        return;
    const bool resized_now = rect.size != rect_.size;
    rect_ = rect;
    queue_redraw();
    if (resized_now)
        resized.emit();
}

void Control::on_layout() {
    for (Node* n : get_children())
        if (auto* c = dynamic_cast<Control*>(n); c && !c->is_top_level())
            c->apply_anchors(rect_.size);
}

void Control::layout_children() {
    // Children must have their rectangles before they lay out their own children against them.
    // Hidden children are included; top-level ones are not.
    on_layout();
    for (Node* n : get_children())
        if (auto* c = dynamic_cast<Control*>(n); c && !c->is_top_level())
            c->layout_children();
}

// --- Look ---

void Control::set_visible(bool visible) {
    if (visible == visible_)
        return;
    // Stored first, so the Gui, then the hook, then the signal's handlers all see the new state.
    visible_ = visible;
    if (Gui* gui = get_gui()) {
        gui->queue_redraw(this);
        gui->queue_layout();
        if (!visible)
            gui->control_hidden(this);
    }
    on_visibility_changed();
    visibility_changed.emit();
}

// False outside the tree. The walk checks canvas layers on the way up and hands over to the
// nearest control above, which checks the rest.
bool Control::is_visible_in_tree() const {
    if (!visible_ || !is_inside_tree())
        return false;
    for (const Node* n = get_parent(); n; n = n->get_parent()) {
        if (const auto* c = dynamic_cast<const Control*>(n))
            return c->is_visible_in_tree();
        if (const auto* layer = dynamic_cast<const CanvasLayer*>(n); layer && !layer->is_visible())
            return false;
    }
    return true;
}

void Control::set_modulate(Color c) {
    if (c == modulate_)
        return;
    modulate_ = c;
    queue_redraw();
}

void Control::set_self_modulate(Color c) {
    if (c == self_modulate_)
        return;
    self_modulate_ = c;
    queue_redraw();
}

void Control::set_z_index(int z) {
    if (z == z_index_)
        return;
    z_index_ = z;
    queue_redraw();
}

void Control::set_clip_contents(bool clip) {
    clip_contents_ = clip;
    queue_redraw();
}

// Draws the control, then its children, then on_draw_over() on top of them. Returning early when
// hidden leaves out the whole subtree.
void Control::draw_tree(Canvas& parent) {
    if (!visible_)
        return;
    const Transform2D local = get_local_transform();
    const Transform2D matrix = top_level_ ? local : parent.get_matrix() * local;
    // modulate_ reaches the children, self_modulate_ does not: with an alpha of 0.5 in each, the
    // control draws at 0.25 and its children inherit 0.5.
    const Color inherited = parent.get_modulate() * modulate_;
    Canvas own(parent.get_list(), parent.get_text_cache(), matrix, inherited * self_modulate_);
    on_draw(own);
    Canvas children(parent.get_list(), parent.get_text_cache(), matrix, inherited);
    draw_children(children);
    on_draw_over(own);
}

void Control::draw_children(Canvas& children) {
    // The pop below tests the same flag, so it must not change while the children draw, or pushes
    // and pops no longer pair up.
    if (clip_contents_)
        children.push_clip({{0, 0}, rect_.size});
    std::vector<Control*> order;
    for (Node* n : get_children())
        if (auto* c = dynamic_cast<Control*>(n); c && !c->is_top_level() && c->is_visible())
            order.push_back(c);
    // Stable, so siblings with equal z keep their tree order and later ones draw on top. The index
    // orders siblings only, not controls under different parents.
    std::stable_sort(order.begin(), order.end(),
                     [](const Control* a, const Control* b) { return a->z_index_ < b->z_index_; });
    for (Control* c : order)
        c->draw_tree(children);
    if (clip_contents_)
        children.pop_clip();
}

// --- Theme ---

void Control::set_theme_type_variation(std::string_view type) {
    theme_variation_ = std::string(type);
    // The theme's revision knows nothing of the variation, so without this the cache would keep
    // the old type and its values.
    if (theme_cache_)
        theme_cache_->revision = ~0ULL;
    update_minimum_size();
    queue_redraw();
}

// Creates the cache on first use and empties it when the theme's revision has moved on. The type
// is the variation if one is set, else the class name.
Control::ThemeCache& Control::theme_cache() const {
    if (!theme_cache_)
        theme_cache_ = std::make_unique<ThemeCache>();
    ThemeCache& cache = *theme_cache_;
    if (const uint64_t revision = get_theme_revision(); cache.revision != revision) {
        cache.revision = revision;
        cache.type = theme_variation_.empty() ? get_class() : theme_variation_;
        cache.colors.clear();
        cache.constants.clear();
        cache.styles.clear();
    }
    return cache;
}

const std::string& Control::get_theme_type() const {
    return theme_cache().type;
}

const Theme& Control::get_theme() const {
    Gui* gui = get_gui();
    return gui ? gui->get_theme() : Theme::get_default();
}

Color Control::get_theme_color(std::string_view name) const {
    ThemeCache& cache = theme_cache();
    for (const auto& [key, value] : cache.colors)
        if (key == name)
            return value;
    // Whatever the theme answers is remembered, so the theme is asked once for each name until the
    // cache is emptied.
    return cache.colors.emplace_back(std::string(name), get_theme().get_color(cache.type, name)).second;
}

double Control::get_theme_constant(std::string_view name) const {
    ThemeCache& cache = theme_cache();
    for (const auto& [key, value] : cache.constants)
        if (key == name)
            return value;
    return cache.constants.emplace_back(std::string(name), get_theme().get_constant(cache.type, name)).second;
}

int Control::get_theme_font_size() const {
    // The fraction is cut off, not rounded: 18.7 gives 18.
    return static_cast<int>(get_theme_constant("font_size"));
}

const StyleBox& Control::get_theme_stylebox(std::string_view name) const {
    ThemeCache& cache = theme_cache();
    for (const auto& [key, value] : cache.styles)
        if (key == name)
            return *value;
    // Only the address is stored, so the returned reference points into the theme and stays good
    // when the cache's vector grows.
    return *cache.styles.emplace_back(std::string(name), &get_theme().get_stylebox(cache.type, name)).second;
}

uint64_t Control::get_theme_revision() const {
    // Mixing in the theme's address lets a switch to another theme count as a change even when
    // both have the same version number.
    return get_theme().get_version() ^ (reinterpret_cast<uintptr_t>(&get_theme()) << 20);
}

void Control::set_auto_translate(bool enabled) {
    if (enabled == auto_translate_)
        return;
    auto_translate_ = enabled;
    // Resets the stamp that shown_text() compares with the translations' own.
    translated_stamp_ = 0;
    update_minimum_size();
    queue_redraw();
}

// Returns either the argument itself or the one remembered translation, so the reference lasts no
// longer than the caller's string or the next call with a different text.
const std::string& Control::shown_text(const std::string& text) const {
    const Gui* gui = get_gui();
    const TranslationServer* translations = gui ? gui->get_translations() : nullptr;
    if (!auto_translate_ || !translations)
        return text;
    // Translates again when the stamp moves, such as after a change in the translations, or when
    // the text differs from the last one asked for.
    if (translated_stamp_ != translations->get_stamp() || translated_key_ != text) {
        translated_key_ = text;
        translated_ = translations->tr(text);
        translated_stamp_ = translations->get_stamp();
    }
    return translated_;
}

const TextLayout& Control::shape_text(ShapedText& shaped, std::string_view text) const {
    // Revision, text and font size are all handed over before get(), so the layout matches the
    // current theme.
    shaped.set_revision(get_theme_revision());
    shaped.set_text(std::string(text));
    shaped.set_font_size(get_theme_font_size());
    return shaped.get();
}

// --- Input and focus ---

void Control::set_focus_mode(FocusMode mode) {
    focus_mode_ = mode;
    // A control that can't hold focus any more must give it up at once.
    if (mode == FocusMode::NONE)
        release_focus();
}

bool Control::can_take_focus() const {
    // Needs both a focus mode and visibility all the way up; grab_focus() looks at the mode alone.
    return focus_mode_ != FocusMode::NONE && is_visible_in_tree();
}

void Control::grab_focus() {
    if (Gui* gui = get_gui(); gui && focus_mode_ != FocusMode::NONE)
        gui->set_focus(this);
}

void Control::release_focus() {
    // Only the present owner clears the focus, so a call on another control leaves it where it is.
    if (Gui* gui = get_gui(); gui && gui->get_focus_owner() == this)
        gui->set_focus(nullptr);
}

bool Control::has_focus() const {
    Gui* gui = get_gui();
    return gui && gui->get_focus_owner() == this;
}

bool Control::has_point(Vector2 local) const {
    // Takes a point in the control's own space, so a rotated control is tested by its true shape
    // and not by its bounds.
    return Rect2{{0, 0}, rect_.size}.has_point(local);
}

Vector2 Control::event_position(const InputEvent& event) const {
    // The inverse takes the event from global coordinates into this control's, undoing rotation
    // and scale as well.
    return get_global_transform().inverse().apply(event.get_position());
}

void Control::set_hovered(bool hovered) {
    // Repeated values stop here, so mouse_entered and mouse_exited take turns.
    if (hovered == hovered_)
        return;
    hovered_ = hovered;
    on_hover_changed(hovered);
    queue_redraw();
    (hovered ? mouse_entered : mouse_exited).emit();
}

void Control::notify_focus(bool focused) {
    // Unlike set_hovered() this has no check for repeats: each call runs the hook, queues a redraw
    // and emits.
    on_focus_changed(focused);
    queue_redraw();
    (focused ? focus_entered : focus_exited).emit();
}

void Control::on_enter_tree() {
    Gui::of(get_tree())->control_entered(this);
}

void Control::on_exit_tree() {
    // Pairs with on_enter_tree(), and needs get_tree() to still give the tree being left.
    Gui::of(get_tree())->control_exiting(this);
}

} // namespace eng
