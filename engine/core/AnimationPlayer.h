#pragma once

#include "engine/core/Node.h"
#include "engine/core/Signal.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Animation;

// Plays named animations on the tree clock. Track paths are relative to the root node (by default the
// player's parent, ".."); property tracks set a property by name, method tracks call a method by name
// when the playhead passes a key, playing forwards or backwards.
class AnimationPlayer : public Node {
    ENG_CLASS(AnimationPlayer, Node)
public:
    AnimationPlayer();
    explicit AnimationPlayer(std::string name);
    ~AnimationPlayer() override;

    static void bind_methods(MethodTable& t);

    // Adds or replaces an animation; false for an empty name or a null animation.
    bool add_animation(std::string name, std::shared_ptr<Animation> animation);
    void remove_animation(std::string_view name);
    bool has_animation(std::string_view name) const;
    std::shared_ptr<Animation> get_animation(std::string_view name) const;
    std::vector<std::string> get_animation_list() const;

    void set_root_node(std::string path) { root_path_ = std::move(path); }
    const std::string& get_root_node() const { return root_path_; }
    // Played when the player becomes ready.
    void set_autoplay(std::string name) { autoplay_ = std::move(name); }

    // Plays the animation (the assigned one when the name is empty). A paused animation resumes where it
    // stopped; the one playing keeps playing (with the new speed). Negative speeds play backwards;
    // from_end starts at the end.
    void play(std::string_view name = "", double custom_speed = 1.0, bool from_end = false);
    void play_backwards(std::string_view name = "") { play(name, -1.0, true); }
    // Plays after the current animation finishes (at once when nothing plays).
    void queue(std::string_view name);
    void clear_queue() { queue_.clear(); }
    std::vector<std::string> get_queue() const { return {queue_.begin(), queue_.end()}; }
    // Stops and forgets the queue; unless keep_state, goes back to the start and shows it.
    void stop(bool keep_state = false);
    void pause();
    // Moves the playhead without calling method keys; update shows the new position at once.
    void seek(double time, bool update = false);

    bool is_playing() const { return playing_; }
    // The playing animation's name; empty when nothing plays.
    std::string get_current_animation() const { return playing_ ? assigned_ : std::string(); }
    // The last animation played, paused or stopped.
    const std::string& get_assigned_animation() const { return assigned_; }
    double get_current_animation_position() const { return position_; }
    double get_current_animation_length() const;
    void set_speed_scale(double scale) { speed_scale_ = scale; }
    double get_speed_scale() const { return speed_scale_; }

    Signal<std::string> animation_started;
    Signal<std::string> animation_finished;
    Signal<std::string, std::string> animation_changed;

protected:
    void on_ready() override;
    void on_internal_process(double delta) override;

private:
    void advance(double delta);
    void apply_properties(double time);
    // Calls the method keys passed between two times, in the order the playhead meets them.
    void fire_methods(double from, double to, bool include_from, bool include_to);
    void check_tracks() const;
    Node* root_node() const;

    std::map<std::string, std::shared_ptr<Animation>, std::less<>> animations_;
    std::deque<std::string> queue_;
    std::string assigned_;
    std::shared_ptr<Animation> current_;
    std::string root_path_ = "..";
    std::string autoplay_;
    double position_ = 0.0;
    double custom_speed_ = 1.0;
    double speed_scale_ = 1.0;
    bool playing_ = false;
    // The key at the playhead is still due (the playhead was placed there, not moved past it).
    bool fresh_ = true;
};

} // namespace eng
