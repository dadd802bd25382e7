/*
 * Moves a playhead through the assigned animation and turns its movement into property writes and
 * method calls. Each processed frame goes to advance, which splits the step at loop edges, lets
 * fire_methods call the keys passed on the way, then has apply_properties write the values at the
 * final position. fresh_ carries over between frames whether a key exactly at the playhead is
 * still due. Calls, setters and signals may run code that changes this player, so advance checks
 * after them that it still exists and still has the same animation.
 */
#include "engine/core/AnimationPlayer.h"

#include "engine/core/Animation.h"
#include "engine/core/Console.h"

#include <algorithm>

namespace eng {

namespace {
// Wraps of a looping animation handled within one frame before the rest of the frame is dropped.
constexpr int MAX_WRAPS = 64;
} // namespace

AnimationPlayer::AnimationPlayer() : Node("AnimationPlayer") {
    set_process_internal(true);
}

AnimationPlayer::AnimationPlayer(std::string name) : Node(std::move(name)) {
    set_process_internal(true);
}

AnimationPlayer::~AnimationPlayer() = default;

void AnimationPlayer::bind_methods(MethodTable& t) {
    // Bound by hand so that trailing arguments may be left out: the defaults are the assigned
    // animation, speed 1.0 and not from the end.
    t.add("play", [](Object& self, const Array& args) {
        auto& p = static_cast<AnimationPlayer&>(self);
        p.play(args.size() > 0 ? args[0].as_string() : std::string(),
               args.size() > 1 ? args[1].as_real() : 1.0, args.size() > 2 && args[2].truthy());
        return Variant();
    });
    t.add("queue", [](Object& self, const Array& args) {
        static_cast<AnimationPlayer&>(self).queue(args.empty() ? std::string() : args[0].as_string());
        return Variant();
    });
    t.bind<&AnimationPlayer::stop>("stop");
    t.bind<&AnimationPlayer::pause>("pause");
    t.bind<&AnimationPlayer::seek>("seek");
    t.bind<&AnimationPlayer::is_playing>("is_playing");
    t.bind_property("speed_scale", &AnimationPlayer::get_speed_scale, &AnimationPlayer::set_speed_scale);
}

bool AnimationPlayer::add_animation(std::string name, std::shared_ptr<Animation> animation) {
    if (name.empty() || !animation) {
        Console::printf_error("[AnimationPlayer] '{}': an animation needs a name and data", get_name());
        return false;
    }
    // Replacing the animation in use leaves current_ on the old data until the next play, which
    // sees a different pointer and starts from the beginning instead of resuming.
    animations_.insert_or_assign(std::move(name), std::move(animation));
    return true;
}

void AnimationPlayer::remove_animation(std::string_view name) {
    auto it = animations_.find(name);
    if (it != animations_.end())
        animations_.erase(it);
}

bool AnimationPlayer::has_animation(std::string_view name) const {
    return animations_.find(name) != animations_.end();
}

std::shared_ptr<Animation> AnimationPlayer::get_animation(std::string_view name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second;
}

std::vector<std::string> AnimationPlayer::get_animation_list() const {
    std::vector<std::string> out;
    for (const auto& [name, anim] : animations_)
        out.push_back(name);
    return out;
}

double AnimationPlayer::get_current_animation_length() const {
    return current_ ? current_->get_length() : 0.0;
}

Node* AnimationPlayer::root_node() const {
    return get_node(root_path_);
}

void AnimationPlayer::play(std::string_view name, double custom_speed, bool from_end) {
    std::string n = name.empty() ? assigned_ : std::string(name);
    std::shared_ptr<Animation> anim = get_animation(n);
    if (!anim) {
        Console::printf_error("[AnimationPlayer] '{}': no animation named '{}'", get_name(), n);
        return;
    }
    // The same name is not enough to resume: the data behind it may have been replaced since.
    bool same = n == assigned_ && anim == current_;
    custom_speed_ = custom_speed;
    // Already playing: the new speed is taken over, while the position stays and animation_started
    // is not emitted again.
    if (same && playing_)
        return;
    double length = anim->get_length();
    // The sign of the product gives the direction, so two negative factors play forwards. Paused
    // at 0.4 of 1.0, the animation resumes in either direction; at 1.0 it resumes backwards but
    // restarts at 0.0 forwards.
    bool backwards = custom_speed_ * speed_scale_ < 0.0;
    bool resumable = same && !from_end && (backwards ? position_ > 0.0 : position_ < length);
    if (!resumable) {
        position_ = from_end ? length : 0.0;
        fresh_ = true;
    }
    assigned_ = n;
    current_ = std::move(anim);
    playing_ = true;
    // Reports tracks with missing targets but does not prevent playing, as nodes are looked up
    // again on use.
    check_tracks();
    animation_started.emit(n);
}

void AnimationPlayer::queue(std::string_view name) {
    if (!has_animation(name)) {
        Console::printf_error("[AnimationPlayer] '{}': cannot queue the missing animation '{}'", get_name(),
                              name);
        return;
    }
    // The queue moves on when an animation ends, so an entry behind a looping one of positive
    // length waits.
    if (!playing_)
        play(name);
    else
        queue_.emplace_back(name);
}

// assigned_ and current_ survive, so play with an empty name can start the same animation again.
// Going back to the start writes properties but calls no method keys.
void AnimationPlayer::stop(bool keep_state) {
    playing_ = false;
    queue_.clear();
    custom_speed_ = 1.0;
    if (!keep_state) {
        position_ = 0.0;
        fresh_ = true;
        if (current_)
            apply_properties(0.0);
    }
}

void AnimationPlayer::pause() {
    playing_ = false;
}

void AnimationPlayer::seek(double time, bool update) {
    if (!current_)
        return;
    position_ = std::clamp(time, 0.0, current_->get_length());
    // A method key exactly at the new position has not been passed yet, so the next advance calls
    // it.
    fresh_ = true;
    if (update)
        apply_properties(position_);
}

void AnimationPlayer::on_ready() {
    // Something that called play before the player became ready takes precedence over autoplay.
    if (!autoplay_.empty() && !playing_)
        play(autoplay_);
}

void AnimationPlayer::on_internal_process(double delta) {
    if (playing_ && can_process())
        advance(delta);
}

void AnimationPlayer::advance(double delta) {
    ObjectRef self(this);
    // Holds the animation for the whole step, as a called method may drop the player's own
    // references to it. Comparing it with current_ later also shows whether another animation was
    // started.
    std::shared_ptr<Animation> anim = current_;
    const double length = anim->get_length();
    double move = delta * speed_scale_ * custom_speed_;
    if (move == 0.0)
        return;
    const bool forward = move > 0.0;
    double remaining = std::abs(move);
    double pos = position_;
    bool ended = false;
    // Each pass covers the way to the next edge or the rest of the step. Looping with length 1.0,
    // a step of 0.25 from 0.9 fires keys from 0.9 up to but not including 1.0, wraps with 0.15
    // left, then fires those from 0.0 to 0.15 inclusive.
    for (int wraps = 0;; ++wraps) {
        double room = forward ? length - pos : pos;
        // Strictly less, so landing exactly on the edge already counts as an end or a wrap.
        if (remaining < room) {
            double to = forward ? pos + remaining : pos - remaining;
            fire_methods(pos, to, fresh_, true);
            pos = to;
            fresh_ = false;
            break;
        }
        double edge = forward ? length : 0.0;
        // A looping animation of zero length ends here too, since wrapping it would use up none of
        // the step.
        if (!anim->is_loop() || length <= 0.0) {
            fire_methods(pos, edge, fresh_, true);
            pos = edge;
            fresh_ = false;
            ended = true;
            break;
        }
        // Looping: the far edge is the same instant as the near one, whose keys fire after the wrap.
        fire_methods(pos, edge, fresh_, false);
        if (!self || current_ != anim)
            return;
        remaining -= room;
        pos = forward ? 0.0 : length;
        fresh_ = true;
        // Gives up the rest of a very long step. The next pass then moves by zero, calls the keys
        // at the edge just entered and leaves the loop.
        if (wraps >= MAX_WRAPS)
            remaining = 0.0;
    }
    if (!self || current_ != anim)
        return;
    position_ = pos;
    apply_properties(pos);
    if (!self || !ended || current_ != anim)
        return;
    // Cleared before the signal so that a handler can start something itself; playing_ being true
    // again afterwards leaves the queue untouched. The name is copied because such a play
    // overwrites assigned_.
    playing_ = false;
    std::string done = assigned_;
    animation_finished.emit(done);
    if (!self || playing_ || queue_.empty())
        return;
    // Taken off the queue before the signal, whose handlers may add to or clear it.
    std::string next = queue_.front();
    queue_.pop_front();
    animation_changed.emit(done, next);
    if (self)
        play(next);
}

void AnimationPlayer::apply_properties(double time) {
    Node* root = root_node();
    if (!root || !current_)
        return;
    // Keeps the tracks alive while setters run, even if one of them makes the player switch
    // animation.
    std::shared_ptr<Animation> anim = current_;
    for (int i = 0; i < anim->get_track_count(); ++i) {
        const Animation::Track* t = anim->get_track(i);
        if (t->type != Animation::TrackType::PROPERTY || t->keys.empty())
            continue;
        if (Node* target = root->get_node(t->node_path))
            target->set(t->property, anim->value_at(i, time));
    }
}

// Gathers the due keys first and calls them afterwards, in playhead order. Moving backwards swaps
// the ends together with their flags: from 0.8 to 0.5 with just include_to set, a key at 0.5 is
// due and one at 0.8 is not.
void AnimationPlayer::fire_methods(double from, double to, bool include_from, bool include_to) {
    if (!current_)
        return;
    std::shared_ptr<Animation> anim = current_;
    ObjectRef self(this);
    struct Due {
        double time;
        int track;
        size_t key;
    };
    std::vector<Due> due;
    const double lo = std::min(from, to), hi = std::max(from, to);
    const bool lo_in = from <= to ? include_from : include_to;
    const bool hi_in = from <= to ? include_to : include_from;
    for (int i = 0; i < anim->get_track_count(); ++i) {
        const Animation::Track* t = anim->get_track(i);
        if (t->type != Animation::TrackType::METHOD)
            continue;
        for (size_t k = 0; k < t->keys.size(); ++k) {
            double when = t->keys[k].time;
            bool after_lo = lo_in ? when >= lo : when > lo;
            bool before_hi = hi_in ? when <= hi : when < hi;
            if (after_lo && before_hi)
                due.push_back({when, i, k});
        }
    }
    if (due.empty())
        return;
    // The stable sort keeps keys of equal time in track order, in both directions.
    std::stable_sort(due.begin(), due.end(), [&](const Due& a, const Due& b) {
        return from <= to ? a.time < b.time : a.time > b.time;
    });
    for (const Due& d : due) {
        // Looked up anew for each key, because the previous call may have changed the tree.
        Node* root = root_node();
        const Animation::Track* t = anim->get_track(d.track);
        Node* target = root ? root->get_node(t->node_path) : nullptr;
        const Animation::MethodCall& call = t->keys[d.key].call;
        if (!target || !target->try_call(call.method, call.args))
            Console::printf_error("[AnimationPlayer] '{}': no method '{}' at '{}'", assigned_, call.method,
                                  t->node_path);
        // The remaining keys belong to an animation that is no longer current, or to a player that
        // is gone.
        if (!self || current_ != anim)
            return;
    }
}

void AnimationPlayer::check_tracks() const {
    Node* root = root_node();
    for (int i = 0; i < current_->get_track_count(); ++i) {
        const Animation::Track* t = current_->get_track(i);
        Node* target = root ? root->get_node(t->node_path) : nullptr;
        if (!target)
            Console::printf_error("[AnimationPlayer] '{}': track {}: no node at '{}'", assigned_, i,
                                  t->node_path);
        else if (t->type == Animation::TrackType::PROPERTY && !target->has_property(t->property))
            Console::printf_error("[AnimationPlayer] '{}': track {}: {} has no property '{}'", assigned_, i,
                                  target->get_class(), t->property);
    }
}

} // namespace eng
