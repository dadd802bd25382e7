#pragma once

#include "engine/core/ObjectRef.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Signal.h"
#include "engine/gfx/DrawList.h"
#include "engine/gfx/ImageTextures.h"
#include "engine/gfx/Rect2.h"
#include "engine/text/RunTextureCache.h"
#include "engine/ui/MemoryClipboard.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class BlurChain;
class CanvasLayer;
class Clipboard;
class Control;
class Pixelator;
class Popup;
class Renderer;
class Theme;
class TranslationServer;

// The controls of one scene tree: their layout, one draw list per canvas layer, focus, hover and popups,
// and the input layer between the nodes' on_input and on_unhandled_input. A frame builds again only the
// lists of layers whose controls changed and replays the others; a frame in which nothing changed
// leaves the last picture standing (has_new_picture is false). An event goes to the focused
// control (keys, actions, text), then to the controls under the pointer from the top down (pointer
// events, bubbling up from a control that lets them pass), then, unhandled, on to the tree.
class Gui : public SceneTree::InputLayer {
public:
    // The tree's Gui, installed as its input layer on first use.
    static Gui* of(SceneTree* tree);
    explicit Gui(SceneTree* tree);
    ~Gui() override;

    // The area the root controls fill, in design coordinates.
    void set_viewport(const Rect2& viewport);
    Rect2 get_viewport() const { return viewport_; }
    void set_theme(Theme* theme);
    const Theme& get_theme() const;
    // Text runs and pictures become textures of this renderer; without one, text is laid out but not
    // drawn.
    void set_renderer(Renderer* renderer);
    RunTextureCache& get_text_cache() { return text_cache_; }
    // The pictures' textures; pictures prepared ahead are uploaded a share per frame, by draw.
    ImageTextures& get_image_textures() { return image_textures_; }
    // The window sets the system clipboard; until then a memory clipboard serves.
    void set_clipboard(Clipboard* clipboard) { clipboard_ = clipboard ? clipboard : &memory_clipboard_; }
    Clipboard& get_clipboard() const { return *clipboard_; }
    // What auto-translated controls look their keys up in; none: they show the keys.
    void set_translations(const TranslationServer* translations);
    const TranslationServer* get_translations() const { return translations_; }

    void input(InputEvent& event) override;

    // The interface's sounds (a button's hover and press, named by the theme) go to this player, which
    // plays them on the game's sound bus; none set: silent.
    void set_sound_player(std::function<void(const std::string&)> player) {
        sound_player_ = std::move(player);
    }
    // Plays the control's theme sound (hover_sound, press_sound) when the theme names one.
    void play_theme_sound(const Control& control, std::string_view item) const;

    // What draw gives: the layers' lists, played in order (composed layers through their effect).
    class Frame {
    public:
        explicit Frame(Gui& gui) : gui_(gui) {}
        void play(Renderer& renderer) const;
        // Every layer's commands in drawing order, copied (for tests and tools).
        const std::vector<DrawList::Command>& get_commands() const;

    private:
        Gui& gui_;
        mutable std::vector<DrawList::Command> flat_;
    };

    // Uploads the frame's share of prepared pictures, lays out what is dirty and builds the lists of the
    // layers that changed; a frame that changes nothing builds nothing.
    const Frame& draw();
    // Plays every layer into the renderer's screen frame and takes the picture as shown.
    void play(Renderer& renderer);
    // Something changed since the last play: the window must draw and present again.
    bool has_new_picture() const { return new_picture_; }
    // Frames that built at least one list, and lists built, so far (an unchanged frame builds none).
    uint64_t get_draw_count() const { return draw_count_; }
    uint64_t get_list_build_count() const { return list_builds_; }
    uint64_t get_layout_count() const { return layout_count_; }
    // Every layer draws again.
    void queue_redraw() { redraw_all_ = redraw_ = true; }
    // The layer of the control draws again.
    void queue_redraw(const Control* control);
    // A control whose rectangle the pass changes asks for its own layer's redraw.
    void queue_layout() { layout_dirty_ = redraw_ = true; }
    void queue_roots() {
        roots_dirty_ = layout_dirty_ = true;
        queue_redraw();
    }
    // Only a live value of the lists changed (an animated item): the frame is played again, no list
    // built.
    void queue_replay() {
        replay_only_ = replay_only_ || !new_picture_;
        new_picture_ = true;
    }
    // Whether the new picture differs from the last only in animated items, and where they are (the
    // window then draws that area alone); nullopt when the whole picture must be drawn.
    std::optional<Rect2> get_replay_area() const;
    // A composed layer's effect changed: its picture is made again from its list.
    void queue_composition(int layer);
    void update_layout();
    // The layer's number (popups above their layer) of a control.
    static int layer_of(const Control* control);
    // A screen point in the space of a layer's controls: itself, or through a layer's projected quad
    // (nullopt when the point misses the quad).
    std::optional<Vector2> to_layer_space(int layer, Vector2 point) const;
    // A screen point in the space a control's events carry: through its layer and every subtree on a
    // projected quad around it (nullopt when one misses).
    std::optional<Vector2> to_control_space(const Control* control, Vector2 point) const;

    // --- Focus and pointer ---
    Control* get_focus_owner() const;
    void set_focus(Control* control);
    Control* get_hovered() const;
    // The top control under the point that takes the pointer; nullptr when none.
    Control* control_at(Vector2 point);
    // Moves the focus as a "ui_*" navigation action asks; false when it cannot move.
    bool navigate(std::string_view action);
    // The controls that can take focus now, in drawing order (within the top popup when one is open).
    std::vector<Control*> get_focusable_controls();

    // --- Popups: drawn above everything, the top one gets the pointer and the keys first ---
    void open_popup(Popup* popup);
    void close_popup(Popup* popup);
    Popup* get_top_popup() const;

    void control_entered(Control* control);
    void control_exiting(Control* control);
    void control_hidden(Control* control);

    Signal<Control*> focus_changed;
    // Whether a focused control takes typed text, and its caret in design coordinates; emitted when
    // either changes, as the frame is laid out.
    Signal<bool, Rect2> text_input_changed;

private:
    struct Root {
        ObjectRef ref;
        Control* control;
        int layer;
        int order;
        ObjectRef canvas_layer;
    };
    struct Layer;
    void rebuild_roots();
    Layer* find_layer(int number);
    const Layer* find_layer(int number) const;
    const CanvasLayer* effect_of(const Layer& layer) const;
    void build_list(Layer& layer, const Popup* top_modal);
    void compose(Renderer& renderer, Layer& layer, const CanvasLayer& effect);
    Control* find_at(Control* c, Vector2 point, const Transform2D& parent);
    void set_hovered(Control* control);
    void dispatch_pointer(InputEvent& event);
    Control* bubble(Control* target, InputEvent& event);
    bool is_inside(const Control* c, const Control* scope) const;
    void collect_focusable(Control* c, std::vector<Control*>& out);
    void prune_popups();
    void update_text_input();

    SceneTree* tree_;
    Rect2 viewport_{{0, 0}, {2560, 1440}};
    Theme* theme_ = nullptr;
    RunTextureCache text_cache_;
    ImageTextures image_textures_;
    MemoryClipboard memory_clipboard_;
    Clipboard* clipboard_ = &memory_clipboard_;
    const TranslationServer* translations_ = nullptr;
    uint64_t translations_stamp_ = 0;
    std::function<void(const std::string&)> sound_player_;
    std::vector<std::unique_ptr<Layer>> layers_;
    Frame frame_{*this};
    std::vector<Root> roots_;
    std::vector<ObjectRef> popups_;
    ObjectRef focus_;
    ObjectRef hovered_;
    ObjectRef capture_;
    uint64_t draw_count_ = 0;
    uint64_t list_builds_ = 0;
    uint64_t layout_count_ = 0;
    uint64_t groups_version_ = ~0ULL;
    uint64_t theme_version_ = 0;
    // Some layer, or every layer, must build its list again.
    bool redraw_ = true;
    bool redraw_all_ = true;
    bool new_picture_ = true;
    bool replay_only_ = false;
    bool layout_dirty_ = true;
    bool roots_dirty_ = true;
    bool text_input_ = false;
    Rect2 text_caret_;
};

} // namespace eng
