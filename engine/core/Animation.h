#pragma once

#include "engine/core/Variant.h"

#include <string>
#include <vector>

namespace eng {

// A named animation's data: a length, whether it loops, and tracks of timed keys. Property tracks set
// a property of a node; method tracks call methods by name when the playhead passes their keys.
class Animation {
public:
    enum class TrackType { PROPERTY, METHOD };
    enum class Interpolation { LINEAR, DISCRETE };

    struct MethodCall {
        std::string method;
        Array args;
    };
    struct Key {
        double time = 0.0;
        Variant value;   // property tracks
        MethodCall call; // method tracks
    };
    struct Track {
        TrackType type = TrackType::PROPERTY;
        std::string node_path; // relative to the player's root node
        std::string property;  // property tracks
        Interpolation interpolation = Interpolation::LINEAR;
        std::vector<Key> keys; // sorted by time
    };

    Animation() = default;
    explicit Animation(double length, bool loop = false) : length_(length), loop_(loop) {}

    void set_length(double length) { length_ = length < 0.0 ? 0.0 : length; }
    double get_length() const { return length_; }
    void set_loop(bool loop) { loop_ = loop; }
    bool is_loop() const { return loop_; }

    int add_property_track(std::string node_path, std::string property,
                           Interpolation interpolation = Interpolation::LINEAR);
    int add_method_track(std::string node_path);
    // Keys keep time order; a key at the time of an existing one replaces it. False for a bad track.
    bool track_insert_key(int track, double time, Variant value);
    bool method_track_insert_key(int track, double time, std::string method, Array args = {});
    void track_set_interpolation(int track, Interpolation interpolation);

    int get_track_count() const { return static_cast<int>(tracks_.size()); }
    // nullptr for a bad index.
    const Track* get_track(int track) const;

    // The value of a property track at a time: between keys interpolated (or held, when discrete),
    // before the first key the first value, after the last the last. Nil for a track without keys.
    Variant value_at(int track, double time) const;

private:
    Key& insert_key(Track& t, double time);

    double length_ = 1.0;
    bool loop_ = false;
    std::vector<Track> tracks_;
};

} // namespace eng
