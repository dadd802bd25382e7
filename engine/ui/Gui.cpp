/*
 * Runs the controls of one scene tree as a user interface: it finds the outermost controls, lays
 * them out, records them into one draw list a layer number, and routes input to them. Changes only
 * set flags; update_layout and draw do the work later, rebuilding roots first, then layout, then
 * the lists that are out of date. Playing the lists on a renderer is a separate step. Pointer
 * events go by hit testing, capture and bubbling, other events to the focused control first and
 * then to navigation and the open popups. Both routes share the roots, the popup stack and the
 * focus, hover and capture references.
 */
#include "engine/ui/Gui.h"

#include "engine/gfx/ComposedPicture.h"
#include "engine/input/InputEvent.h"
#include "engine/io/TranslationServer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasLayer.h"
#include "engine/ui/Control.h"
#include "engine/ui/Popup.h"
#include "engine/ui/Theme.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

namespace {

// Whether the reference points at the control or something below it. The test climbs the tree, so
// it has to run while the subtree is still linked together; an empty reference is under nothing.
bool is_under(const ObjectRef& ref, const Control* control) {
    const auto* c = static_cast<const Control*>(ref.get());
    return c && (c == control || control->is_ancestor_of(c));
}

} // namespace

// What is kept for one layer number between frames. dirty asks for the list to be recorded again,
// composed_dirty only for the picture made from the list, so an effect can change without drawing
// the controls anew.
struct Gui::Layer {
    int number = 0;
    DrawList list;
    bool dirty = true;
    // Composed layers: the list drawn into a target, and what the effect made of it, made again only
    // when the list or the effect changed.
    bool composed_dirty = true;
    ComposedPicture picture;
};

// Finds the tree's Gui, or makes one and installs it as the input layer on the first call. The
// tree owns it; the plain pointer is taken before the move because the unique_ptr is empty
// afterwards.
Gui* Gui::of(SceneTree* tree) {
    if (!tree)
        return nullptr;
    if (auto* gui = dynamic_cast<Gui*>(tree->get_input_layer()))
        return gui;
    auto gui = std::make_unique<Gui>(tree);
    Gui* raw = gui.get();
    tree->set_input_layer(std::move(gui));
    return raw;
}

Gui::Gui(SceneTree* tree) : tree_(tree) {}
Gui::~Gui() = default;

void Gui::set_viewport(const Rect2& viewport) {
    viewport_ = viewport;
    queue_layout();
    queue_redraw();
}

void Gui::set_theme(Theme* theme) {
    theme_ = theme;
    queue_layout();
}

void Gui::set_translations(const TranslationServer* translations) {
    translations_ = translations;
    queue_layout();
}

// Without a theme of its own the Gui answers with the default one, so callers need no null check.
const Theme& Gui::get_theme() const {
    return theme_ ? *theme_ : Theme::get_default();
}

void Gui::set_renderer(Renderer* renderer) {
    text_cache_.set_renderer(renderer);
    image_textures_.set_renderer(renderer);
    queue_redraw();
}

// Must agree with rebuild_roots, since the number is used to find the list that a control was
// recorded into. A popup under a control in canvas layer 5 gives 5 + 1000 = 1005.
int Gui::layer_of(const Control* control) {
    // As the roots are found: the nearest canvas layer above the outermost control, and popups above
    // their layer.
    const CanvasLayer* layer = nullptr;
    int above = 0;
    bool top_level_seen = false;
    for (const Node* n = control; n; n = n->get_parent()) {
        if (const auto* c = dynamic_cast<const Control*>(n)) {
            // Another control further up means that a canvas layer found so far sits inside a
            // control. Such layers do not count: rebuild_roots does not look at canvas layers
            // below a control.
            layer = nullptr;
            // The top-level control nearest to the start decides, because it is the root the
            // control draws with; those further up are roots of their own.
            if (!top_level_seen && c->is_top_level()) {
                top_level_seen = true;
                above = dynamic_cast<const Popup*>(c) ? 1000 : 0;
            }
        } else if (const auto* l = dynamic_cast<const CanvasLayer*>(n); l && !layer) {
            layer = l;
        }
    }
    return (layer ? layer->get_layer() : 0) + above;
}

Gui::Layer* Gui::find_layer(int number) {
    for (const std::unique_ptr<Layer>& l : layers_)
        if (l->number == number)
            return l.get();
    return nullptr;
}

const Gui::Layer* Gui::find_layer(int number) const {
    return const_cast<Gui*>(this)->find_layer(number);
}

// Marks only the control's layer, so that the other lists are kept. Nothing needs marking when
// every list will be rebuilt anyway, and rebuilding the roots leads to that too. A layer number
// without a list falls back to redrawing everything.
void Gui::queue_redraw(const Control* control) {
    redraw_ = true;
    if (redraw_all_ || roots_dirty_)
        return;
    if (Layer* l = find_layer(layer_of(control)))
        l->dirty = true;
    else
        redraw_all_ = true;
}

// For a change of the effect alone: the list stays as recorded and only its picture is made again.
// Clearing replay_only_ makes get_replay_area report no partial area.
void Gui::queue_composition(int layer) {
    if (Layer* l = find_layer(layer))
        l->composed_dirty = true;
    new_picture_ = true;
    replay_only_ = false;
}

// The first root in the layer whose canvas layer has an effect decides for the whole list, because
// canvas layers with the same number share one list. Top-level controls found below a control are
// stored without a canvas layer and so bring no effect.
const CanvasLayer* Gui::effect_of(const Layer& layer) const {
    for (const Root& r : roots_)
        if (r.layer == layer.number)
            if (const auto* c = static_cast<const CanvasLayer*>(r.canvas_layer.get());
                c && c->get_effect() != CanvasLayer::Effect::NONE)
                return c;
    return nullptr;
}

// Turns a screen point into the flat space the layer's controls were laid out in. Only a quad
// effect moves it: with a viewport at (0, 0) of 1920 by 1080, a hit at (0.5, 0.25) of the quad
// becomes (960, 270). A point off the quad gives nullopt.
std::optional<Vector2> Gui::to_layer_space(int layer, Vector2 point) const {
    const Layer* l = find_layer(layer);
    const CanvasLayer* fx = l ? effect_of(*l) : nullptr;
    if (!fx || fx->get_effect() != CanvasLayer::Effect::QUAD)
        return point;
    const std::optional<Vector2> uv = fx->get_quad().hit(point);
    if (!uv)
        return std::nullopt;
    return viewport_.position + *uv * viewport_.size;
}

// The result is still in the layer's space, flattened for this control, and not relative to the
// control's own corner. It is nullopt as soon as the layer or one projected control around it is
// missed.
std::optional<Vector2> Gui::to_control_space(const Control* control, Vector2 point) const {
    std::optional<Vector2> at = to_layer_space(layer_of(control), point);
    // Through every projected subtree around the control, the outermost first.
    std::vector<const Control*> around;
    for (const Control* c = control; c;) {
        around.push_back(c);
        // A top-level control is placed in the screen's space, so projections above it do not
        // apply.
        if (c->is_top_level())
            break;
        c = dynamic_cast<const Control*>(c->get_parent());
    }
    for (auto it = around.rbegin(); it != around.rend() && at; ++it)
        at = (*it)->unproject(*at, (*it)->get_global_transform());
    return at;
}

// --- Roots, layout and drawing ---

void Gui::rebuild_roots() {
    roots_.clear();
    int order = 0;
    struct Walk {
        Gui& gui;
        int& order;
        // Walks down until it meets a control, carrying the nearest canvas layer's number and
        // whether all canvas layers on the way are visible.
        void visit(Node* n, int layer, bool layer_visible, CanvasLayer* canvas) {
            if (auto* l = dynamic_cast<CanvasLayer*>(n)) {
                layer = l->get_layer();
                layer_visible = layer_visible && l->is_visible();
                canvas = l;
            }
            if (auto* c = dynamic_cast<Control*>(n)) {
                if (layer_visible)
                    gui.roots_.push_back({ObjectRef(c), c, layer, order++, ObjectRef(canvas)});
                // Top-level controls below a control draw on their own, after the rest.
                visit_top_levels(c, layer, layer_visible);
                // Controls further down are not roots of their own: they are reached through this
                // one, except the top-level ones collected above.
                return;
            }
            for (Node* child : n->get_children())
                visit(child, layer, layer_visible, canvas);
        }
        // Passes on the plain layer number and not the raised one, so a popup nested in a popup
        // also lands at layer + 1000 and not at + 2000. layer_of counts the same way.
        void visit_top_levels(Node* n, int layer, bool layer_visible) {
            for (Node* child : n->get_children()) {
                if (auto* c = dynamic_cast<Control*>(child); c && c->is_top_level() && layer_visible)
                    gui.roots_.push_back(
                        {ObjectRef(c), c, layer + (dynamic_cast<Popup*>(c) ? 1000 : 0), order++, {}});
                visit_top_levels(child, layer, layer_visible);
            }
        }
    };
    Walk{*this, order}.visit(tree_->get_root(), 0, true, nullptr);
    // Stable, so roots equal in layer and z index stay in tree order and the later one draws on
    // top. control_at walks the same order backwards.
    std::stable_sort(roots_.begin(), roots_.end(), [](const Root& a, const Root& b) {
        if (a.layer != b.layer)
            return a.layer < b.layer;
        return a.control->get_z_index() < b.control->get_z_index();
    });
    // One list a layer number, in drawing order; a layer's list (and its targets) outlive the roots.
    std::vector<std::unique_ptr<Layer>> layers;
    for (const Root& r : roots_) {
        // Roots are sorted by layer, so those with the same number are neighbours and looking at
        // the last entry is enough.
        if (!layers.empty() && layers.back()->number == r.layer)
            continue;
        // Entries already moved out leave null pointers behind in layers_, hence the check before
        // reading the number.
        auto it = std::find_if(layers_.begin(), layers_.end(),
                               [&](const std::unique_ptr<Layer>& l) { return l && l->number == r.layer; });
        if (it != layers_.end()) {
            layers.push_back(std::move(*it));
        } else {
            layers.push_back(std::make_unique<Layer>());
            layers.back()->number = r.layer;
        }
    }
    // Layers that no root uses any more are destroyed here, with their lists and pictures.
    layers_ = std::move(layers);
    roots_dirty_ = false;
    redraw_all_ = redraw_ = true;
    groups_version_ = tree_->get_groups_version();
}

// Brings roots and rectangles up to date. Drawing, hit testing, focus search and input all call it
// first, and it does little when nothing changed. Roots come before the layout because the passes
// walk them.
void Gui::update_layout() {
    if (roots_dirty_ || groups_version_ != tree_->get_groups_version())
        rebuild_roots();
    // Versions are compared here so that edits inside the theme are noticed too, not just a switch
    // to another theme.
    if (theme_version_ != get_theme().get_version()) {
        theme_version_ = get_theme().get_version();
        layout_dirty_ = true;
        queue_redraw();
    }
    // Another language: translated texts and the text server's faces change sizes.
    if (translations_ && translations_stamp_ != translations_->get_stamp()) {
        translations_stamp_ = translations_->get_stamp();
        layout_dirty_ = true;
        queue_redraw();
    }
    // A pass may change minimum sizes (text wrapped to a new width); a few passes settle it.
    for (int pass = 0; pass < 4 && layout_dirty_; ++pass) {
        // Cleared before the pass, so that a size change during it asks for another one, as a flow
        // container does when its wrapped height changes. If the fourth pass still leaves the flag
        // set, the next call carries on.
        layout_dirty_ = false;
        ++layout_count_;
        for (const Root& r : roots_) {
            // The plain control pointer in a root may be used only while its reference is alive.
            if (!r.ref.is_alive())
                continue;
            r.control->apply_anchors(viewport_.size);
            r.control->layout_children();
        }
    }
    // Focus and caret moves all ask for a redraw.
    if (redraw_)
        update_text_input();
}

// Records the lists that need it and returns the frame that plays them. It can be called every
// frame: without a redraw request the lists stay untouched. prune_popups has to come before the
// search for the modal popup, which reads the references without a null check.
const Gui::Frame& Gui::draw() {
    image_textures_.upload_prepared();
    update_layout();
    if (!redraw_)
        return frame_;
    redraw_ = false;
    prune_popups();
    const Popup* top_modal = nullptr;
    for (auto it = popups_.rbegin(); it != popups_.rend() && !top_modal; ++it)
        if (auto* p = static_cast<Popup*>(it->get()); p->is_modal())
            top_modal = p;
    bool built = false;
    for (const std::unique_ptr<Layer>& l : layers_) {
        // A layer that is not marked keeps its recorded commands and is simply replayed.
        if (!redraw_all_ && !l->dirty)
            continue;
        build_list(*l, top_modal);
        built = true;
    }
    redraw_all_ = false;
    if (built) {
        ++draw_count_;
        // Stays set until play has put the picture on a renderer.
        new_picture_ = true;
        replay_only_ = false;
    }
    return frame_;
}

// The box around the live items of all layers drawn directly, for when replaying them is the only
// change. nullopt means that there is no such area: no new picture, a change beyond the replay, or
// no live items.
std::optional<Rect2> Gui::get_replay_area() const {
    if (!new_picture_ || !replay_only_)
        return std::nullopt;
    Rect2 area;
    for (const std::unique_ptr<Layer>& l : layers_) {
        const Rect2 live = l->list.get_live_bounds();
        if (live.is_empty())
            continue;
        // A composed layer shows its picture as it was composed: its items are not played again.
        if (effect_of(*l))
            continue;
        // An empty area stands for none found yet, so the first box is taken as it is instead of
        // being joined with the origin.
        if (area.is_empty()) {
            area = live;
            continue;
        }
        // Joins the boxes by their outer edges: spans 10 to 50 and 40 to 90 become 10 to 90, and
        // the padding below makes that 6 to 94.
        const double left = std::min(area.left(), live.left()), top = std::min(area.top(), live.top());
        area = {{left, top},
                {std::max(area.right(), live.right()) - left, std::max(area.bottom(), live.bottom()) - top}};
    }
    if (area.is_empty())
        return std::nullopt;
    // Edges blended over neighbouring pixels.
    constexpr double PAD = 4;
    return Rect2{{area.left() - PAD, area.top() - PAD}, {area.size.x + 2 * PAD, area.size.y + 2 * PAD}};
}

void Gui::build_list(Layer& layer, const Popup* top_modal) {
    layer.dirty = false;
    // A new list makes the composed picture stale as well.
    layer.composed_dirty = true;
    ++list_builds_;
    layer.list.clear();
    layer.list.set_bounds(viewport_);
    for (const Root& r : roots_) {
        if (r.layer != layer.number || !r.ref.is_alive() || !r.control->is_visible())
            continue;
        // Recorded just before the topmost modal popup, so the dimming covers what was drawn
        // earlier and not the popup. Only one popup is compared, so stacked modal popups dim the
        // screen once.
        if (r.control == top_modal)
            layer.list.fill_rect(viewport_, get_theme().get_color("ConfirmationDialog", "dim_color"));
        Canvas canvas(layer.list, &text_cache_, viewport_.position, {1, 1, 1, 1});
        r.control->draw_tree(canvas);
    }
}

// Plays the recorded lists in layer order; it neither lays out nor records, so draw has to come
// first.
void Gui::play(Renderer& renderer) {
    // Composed subtrees make their pictures first, outside the screen's frame and its clips.
    const Vector2 out = renderer.get_output_size();
    // Output pixels for each design unit: 3840 pixels across a viewport 1920 wide give 2.
    const Vector2 scale{out.x / viewport_.size.x, out.y / viewport_.size.y};
    for (const std::unique_ptr<Layer>& l : layers_)
        if (l->list.prepare_surfaces(renderer, scale))
            l->composed_dirty = true;
    for (const std::unique_ptr<Layer>& l : layers_) {
        if (const CanvasLayer* fx = effect_of(*l))
            compose(renderer, *l, *fx);
        else
            l->list.play(renderer);
    }
    new_picture_ = false;
    replay_only_ = false;
}

// Shows a layer through its effect: the list is rendered into a picture of the output's size only
// when something changed, and the picture is then shown every time.
void Gui::compose(Renderer& renderer, Layer& layer, const CanvasLayer& fx) {
    const Vector2 out = renderer.get_output_size();
    // At least one pixel each way, so an output of size zero still gives a valid target size.
    const int w = std::max(1, static_cast<int>(std::lround(out.x)));
    const int h = std::max(1, static_cast<int>(std::lround(out.y)));
    if (layer.composed_dirty || layer.picture.needs_render(renderer, w, h)) {
        layer.composed_dirty = false;
        // The translation applies first, then the scale, so the viewport's corner lands on the
        // target's origin. For a viewport at (100, 0) of 1280 by 720 and an output of 2560 by
        // 1440, the point (150, 20) becomes (100, 40).
        const Transform2D to_target = Transform2D::scaling({w / viewport_.size.x, h / viewport_.size.y}) *
                                      Transform2D::translation(-viewport_.position);
        // When the picture cannot be made the layer is played plainly, without its effect, and the
        // mark is set again so that the next play retries.
        if (!layer.picture.render(renderer, layer.list, w, h, to_target, fx.get_look())) {
            layer.composed_dirty = true;
            layer.list.play(renderer);
            return;
        }
    }
    const Vector2 corners[4] = {viewport_.position,
                                {viewport_.right(), viewport_.top()},
                                {viewport_.right(), viewport_.bottom()},
                                {viewport_.left(), viewport_.bottom()}};
    layer.picture.show(renderer, corners, fx.get_look(), {1, 1, 1, 1});
}

void Gui::Frame::play(Renderer& renderer) const {
    gui_.play(renderer);
}

// Joins the layers' commands into one vector that each call refills, so the returned reference
// shows the earlier result only until the next call.
const std::vector<DrawList::Command>& Gui::Frame::get_commands() const {
    flat_.clear();
    for (const std::unique_ptr<Layer>& l : gui_.layers_)
        flat_.insert(flat_.end(), l->list.get_commands().begin(), l->list.get_commands().end());
    return flat_;
}

// Tells listeners where typed text goes, only when that changes. The caret is moved by the
// viewport's position. Without a caret the rectangle is the default one, so two such results in a
// row compare equal and emit nothing.
void Gui::update_text_input() {
    const Control* focus = get_focus_owner();
    const std::optional<Rect2> caret =
        focus && focus->is_visible_in_tree() ? focus->get_text_input_caret() : std::nullopt;
    const Rect2 at =
        caret ? Rect2{{caret->position.x + viewport_.position.x, caret->position.y + viewport_.position.y},
                      caret->size}
              : Rect2{};
    if (caret.has_value() == text_input_ && at == text_caret_)
        return;
    text_input_ = caret.has_value();
    text_caret_ = at;
    text_input_changed.emit(text_input_, text_caret_);
}

void Gui::play_theme_sound(const Control& control, std::string_view item) const {
    if (!sound_player_)
        return;
    if (const std::string& sound = get_theme().get_sound(control.get_theme_type(), item); !sound.empty())
        sound_player_(sound);
}

// --- Focus ---

Control* Gui::get_focus_owner() const {
    return static_cast<Control*>(focus_.get());
}

Control* Gui::get_hovered() const {
    return static_cast<Control*>(hovered_.get());
}

// The reference changes before anyone is told, so a handler that asks for the focus owner already
// gets the new one. The old control hears first, then the new one, then focus_changed, which
// carries null when focus is dropped.
void Gui::set_focus(Control* control) {
    Control* old = get_focus_owner();
    if (old == control)
        return;
    focus_ = ObjectRef(control);
    if (old)
        old->notify_focus(false);
    if (control)
        control->notify_focus(true);
    // Makes the next draw reach update_text_input even if no control asks to be drawn again; no
    // list is marked here.
    redraw_ = true;
    focus_changed.emit(control);
}

void Gui::set_hovered(Control* control) {
    Control* old = get_hovered();
    if (old == control)
        return;
    hovered_ = ObjectRef(control);
    if (old)
        old->set_hovered(false);
    if (control)
        control->set_hovered(true);
}

// A null scope contains every control.
bool Gui::is_inside(const Control* c, const Control* scope) const {
    return !scope || c == scope || scope->is_ancestor_of(c);
}

// Parents come before their children and siblings in child order, which is the order of
// ui_focus_next. A hidden control takes its whole subtree out, and top-level children are left to
// their own roots.
void Gui::collect_focusable(Control* c, std::vector<Control*>& out) {
    if (!c->is_visible())
        return;
    if (c->get_focus_mode() == Control::FocusMode::ALL && c->can_take_focus())
        out.push_back(c);
    for (Node* n : c->get_children())
        if (auto* child = dynamic_cast<Control*>(n); child && !child->is_top_level())
            collect_focusable(child, out);
}

std::vector<Control*> Gui::get_focusable_controls() {
    update_layout();
    prune_popups();
    std::vector<Control*> out;
    // While a popup is open, modal or not, only its controls can be reached by navigation.
    if (Popup* top = get_top_popup()) {
        collect_focusable(top, out);
        return out;
    }
    for (const Root& r : roots_)
        if (r.ref.is_alive() && !dynamic_cast<Popup*>(r.control) && r.control->is_visible_in_tree())
            collect_focusable(r.control, out);
    return out;
}

// Moves the focus and returns whether it moved to a choice; false leaves the event for others.
// Next and previous go round the list, while directions compare the centres of the boxes as drawn.
bool Gui::navigate(std::string_view action) {
    std::vector<Control*> all = get_focusable_controls();
    if (all.empty())
        return false;
    Control* from = get_focus_owner();
    auto at = std::find(all.begin(), all.end(), from);
    if (!from || at == all.end()) {
        // Without a usable starting point, going backwards enters at the end of the list and going
        // forwards at its beginning.
        set_focus(action == "ui_focus_prev" || action == "ui_up" || action == "ui_left" ? all.back()
                                                                                        : all.front());
        return true;
    }
    if (action == "ui_focus_next" || action == "ui_focus_prev") {
        const auto n = static_cast<std::ptrdiff_t>(all.size());
        std::ptrdiff_t i = at - all.begin();
        // Adding n - 1 instead of subtracting 1 keeps the remainder from going negative: at index
        // 0 of 3 the previous one is (0 + 2) % 3 = 2.
        i = action == "ui_focus_next" ? (i + 1) % n : (i + n - 1) % n;
        set_focus(all[static_cast<size_t>(i)]);
        return true;
    }
    const double dx = action == "ui_left" ? -1 : action == "ui_right" ? 1 : 0;
    const double dy = action == "ui_up" ? -1 : action == "ui_down" ? 1 : 0;
    if (dx == 0 && dy == 0)
        return false;
    const Rect2 fr = from->get_global_rect();
    const Vector2 fc{fr.position.x + fr.size.x / 2, fr.position.y + fr.size.y / 2};
    Control* best = nullptr;
    double best_score = std::numeric_limits<double>::max();
    for (Control* c : all) {
        if (c == from)
            continue;
        const Rect2 r = c->get_global_rect();
        const Vector2 cc{r.position.x + r.size.x / 2, r.position.y + r.size.y / 2};
        const double along = (cc.x - fc.x) * dx + (cc.y - fc.y) * dy;
        // Controls behind the starting point, or level with it, are no candidates.
        if (along <= 1e-6)
            continue;
        // Distance sideways counts double, which favours controls straight ahead. Going right, one
        // at (100, 0) from the centre scores 100 and a nearer one at (40, 40) scores 40 + 80 =
        // 120, so the first wins. On a tie the earlier in the list stays.
        const double across = std::abs((cc.x - fc.x) * dy) + std::abs((cc.y - fc.y) * dx);
        const double score = along + across * 2;
        if (score < best_score) {
            best_score = score;
            best = c;
        }
    }
    if (!best)
        return false;
    set_focus(best);
    return true;
}

// --- Popups ---

void Gui::prune_popups() {
    std::erase_if(popups_, [](const ObjectRef& r) {
        auto* p = static_cast<Popup*>(r.get());
        return !p || !p->is_visible_in_tree();
    });
}

// popups_ is kept in opening order, the last one on top. Removing the popup before adding it moves
// one that is already open to the top without a duplicate.
void Gui::open_popup(Popup* popup) {
    std::erase_if(popups_, [&](const ObjectRef& r) { return r.raw() == popup; });
    popups_.emplace_back(popup);
    queue_roots();
}

void Gui::close_popup(Popup* popup) {
    std::erase_if(popups_, [&](const ObjectRef& r) { return r.raw() == popup; });
    // Focus inside the popup is given up, or keys would keep going to a control that is closing.
    if (Control* f = get_focus_owner(); f && is_inside(f, popup))
        set_focus(nullptr);
    queue_roots();
}

// Checks each popup again, since one may have been hidden since the last prune_popups.
Popup* Gui::get_top_popup() const {
    for (auto it = popups_.rbegin(); it != popups_.rend(); ++it)
        if (auto* p = static_cast<Popup*>(it->get()); p && p->is_visible_in_tree())
            return p;
    return nullptr;
}

// --- Input ---

Control* Gui::find_at(Control* c, Vector2 point, const Transform2D& parent) {
    if (!c->is_visible())
        return nullptr;
    // Through the control's transform: a turned or scaled control is hit where it is drawn.
    const Transform2D m = c->is_top_level() ? c->get_local_transform() : parent * c->get_local_transform();
    // A subtree shown on a projected quad is hit where the quad shows it, its children in their flat place.
    const std::optional<Vector2> flat = c->unproject(point, m);
    if (!flat)
        return nullptr;
    point = *flat;
    const Vector2 local = m.inverse().apply(point);
    const bool inside = c->has_point(local);
    // Only a clipping control cuts its children off at its own shape; otherwise a child that
    // sticks out can still be hit.
    if (c->is_clipping_contents() && !inside)
        return nullptr;
    std::vector<Control*> kids;
    for (Node* n : c->get_children())
        if (auto* child = dynamic_cast<Control*>(n); child && !child->is_top_level())
            kids.push_back(child);
    std::stable_sort(kids.begin(), kids.end(),
                     [](const Control* a, const Control* b) { return a->get_z_index() < b->get_z_index(); });
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (Control* hit = find_at(*it, point, m))
            return hit;
    // A control with IGNORE is never the hit itself, though its children, tried above, can be.
    return inside && c->get_mouse_filter() != Control::MouseFilter::IGNORE ? c : nullptr;
}

Control* Gui::control_at(Vector2 point) {
    update_layout();
    Popup* top = get_top_popup();
    const Transform2D screen = Transform2D::translation(viewport_.position);
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) {
        if (!it->ref.is_alive() || !it->control->is_visible_in_tree())
            continue;
        // Converted anew for each root, because layers may be projected differently; a point that
        // misses a layer's quad goes on to the roots behind it.
        const std::optional<Vector2> at = to_layer_space(it->layer, point);
        if (Control* hit = at ? find_at(it->control, *at, screen) : nullptr)
            return hit;
        // Nothing below a popup takes the pointer while it is open.
        if (it->control == top)
            return nullptr;
    }
    return nullptr;
}

// Offers the event to the target and then to its parents, at each one to the gui_input listeners
// before the control's own handler. Returns the control that took it, which dispatch_pointer
// captures on a press, or null. PASS lets an unused event go on, STOP ends it there, and IGNORE is
// skipped.
Control* Gui::bubble(Control* target, InputEvent& event) {
    for (Control* c = target; c;) {
        if (c->get_mouse_filter() != Control::MouseFilter::IGNORE) {
            ObjectRef alive(c);
            c->gui_input.emit(event);
            if (alive.is_alive() && !event.is_handled())
                c->on_gui_input(event);
            if (event.is_handled())
                return c;
            // The wheel goes on to the scroll containers around a control that does not use it.
            if (c->get_mouse_filter() == Control::MouseFilter::STOP &&
                event.get_kind() != InputEvent::Kind::MOUSE_WHEEL) {
                event.set_handled();
                return c;
            }
        }
        // Events do not leave a top-level control for the one that it hangs under.
        if (c->is_top_level())
            break;
        c = dynamic_cast<Control*>(c->get_parent());
    }
    return nullptr;
}

// Order matters here: hover is updated first, then a captured control takes its drag or release,
// then an open popup shuts out what lies outside it, and only then does the event bubble from the
// control hit.
void Gui::dispatch_pointer(InputEvent& event) {
    const InputEvent::Kind kind = event.get_kind();
    const bool button = kind == InputEvent::Kind::MOUSE_BUTTON || kind == InputEvent::Kind::TOUCH;
    const bool motion = kind == InputEvent::Kind::MOUSE_MOTION || kind == InputEvent::Kind::TOUCH_DRAG;
    auto* captured = static_cast<Control*>(capture_.get());
    Control* hit = control_at(event.get_position());
    if (motion || button)
        set_hovered(hit);
    // The controls see the pointer in their layer's space (through a projected quad); whatever handles
    // the event after them sees it on the screen again.
    const Vector2 screen = event.get_position();
    struct Restore {
        InputEvent& event;
        Vector2 at;
        ~Restore() { event.set_position(at); }
    } restore{event, screen};
    // The control that took the press gets the motion and the release wherever the pointer is now.
    // Another press meanwhile takes the usual way below.
    if (captured && (motion || (button && !event.is_pressed()))) {
        const std::optional<Vector2> at = to_control_space(captured, screen);
        // Dragged off a quad: the motion has no place on the layer; the release still ends the press.
        if (!at && motion)
            return;
        if (at)
            event.set_position(*at);
        ObjectRef keep(captured);
        captured->gui_input.emit(event);
        if (keep.is_alive() && !event.is_handled())
            captured->on_gui_input(event);
        event.set_handled();
        // Dropped only after the handlers ran, so the release itself still reaches the captured
        // control.
        if (button && !event.is_pressed())
            capture_.reset();
        return;
    }
    Popup* top = get_top_popup();
    if (top && (!hit || !is_inside(hit, top))) {
        // A press outside closes a popup that is not modal and is used up by that, so it does not
        // also click what lies below. Other pointer events outside such a popup stay unhandled,
        // while a modal one swallows them all.
        if (button && event.is_pressed()) {
            if (!top->is_modal())
                top->close();
            event.set_handled();
        } else if (top->is_modal()) {
            event.set_handled();
        }
        return;
    }
    if (!hit)
        return;
    if (const std::optional<Vector2> at = to_control_space(hit, screen))
        event.set_position(*at);
    Control* handler = bubble(hit, event);
    if (button && event.is_pressed() && handler) {
        // From here until the release the drag belongs to the control that handled the press,
        // which may be a parent of the one hit. Both CLICK and ALL let a press bring the focus.
        capture_ = ObjectRef(handler);
        if (handler->get_focus_mode() != Control::FocusMode::NONE && handler->can_take_focus())
            set_focus(handler);
    }
}

// Entry point for every event. The focused control comes first, so a text field can use the arrow
// keys before they move the focus; navigation and the popups get only what it left unhandled.
void Gui::input(InputEvent& event) {
    update_layout();
    prune_popups();
    if (event.is_pointer()) {
        dispatch_pointer(event);
        return;
    }
    if (Control* f = get_focus_owner(); f && f->is_visible_in_tree()) {
        ObjectRef keep(f);
        f->gui_input.emit(event);
        if (keep.is_alive() && !event.is_handled())
            f->on_gui_input(event);
    }
    if (event.is_handled())
        return;
    static constexpr std::string_view NAV[] = {"ui_focus_next", "ui_focus_prev", "ui_up",
                                               "ui_down",       "ui_left",       "ui_right"};
    for (std::string_view action : NAV) {
        // Echoes count as well, so holding a key keeps the focus moving.
        if (event.is_action_pressed(action) ||
            (event.is_echo() && event.is_pressed() && event.is_action(action))) {
            if (navigate(action))
                event.set_handled();
            // At most one action is tried for an event, even when navigate found nowhere to go.
            break;
        }
    }
    // Looked up after the handlers above, which may have opened or closed popups.
    Popup* top = get_top_popup();
    if (!event.is_handled() && top) {
        if (event.is_action_pressed("ui_cancel")) {
            top->cancel();
            event.set_handled();
        } else if (top->is_modal()) {
            // A modal popup uses up the remaining events, so none of them reach what is behind it.
            event.set_handled();
        }
    }
}

// --- Controls coming and going ---

void Gui::control_entered(Control* /*control*/) {
    queue_roots();
}

// Clears what refers to the leaving subtree. The focus goes through set_focus so that listeners
// hear of it, whereas the hover and the capture are dropped without telling the control.
void Gui::control_exiting(Control* control) {
    auto under = [&](const ObjectRef& r) { return is_under(r, control); };
    if (under(focus_))
        set_focus(nullptr);
    if (under(hovered_))
        hovered_.reset();
    if (under(capture_))
        capture_.reset();
    std::erase_if(popups_, [&](const ObjectRef& r) { return !r.is_alive() || under(r); });
    queue_roots();
}

// Unlike on leaving the tree, the hovered control is told that the pointer left, since it stays
// around and may be shown again. Roots stay as they are because build_list skips hidden ones, and
// prune_popups later drops popups hidden this way.
void Gui::control_hidden(Control* control) {
    auto under = [&](const ObjectRef& r) { return is_under(r, control); };
    if (under(focus_))
        set_focus(nullptr);
    if (under(hovered_))
        set_hovered(nullptr);
    if (under(capture_))
        capture_.reset();
}

} // namespace eng
