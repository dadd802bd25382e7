/*
 * Stores keys per track in time order and evaluates property tracks at a given time. Both
 * key-inserting methods check the track's index and type, then go through insert_key, whose
 * ordering the binary search in value_at depends on.
 */
#include "engine/core/Animation.h"

#include "engine/core/Console.h"
#include "engine/core/VariantMath.h"

#include <algorithm>

namespace eng {

int Animation::add_property_track(std::string node_path, std::string property, Interpolation interpolation) {
    Track t;
    t.type = TrackType::PROPERTY;
    t.node_path = std::move(node_path);
    t.property = std::move(property);
    t.interpolation = interpolation;
    tracks_.push_back(std::move(t));
    return get_track_count() - 1;
}

int Animation::add_method_track(std::string node_path) {
    Track t;
    t.type = TrackType::METHOD;
    t.node_path = std::move(node_path);
    tracks_.push_back(std::move(t));
    return get_track_count() - 1;
}

const Animation::Track* Animation::get_track(int track) const {
    return track >= 0 && track < get_track_count() ? &tracks_[track] : nullptr;
}

// Finds the first key not earlier than the time and reuses it on an exact match, so a track never
// gets two keys at one time and value_at never divides by zero. The reference lasts until the next
// insertion into the same track, which may move the keys.
Animation::Key& Animation::insert_key(Track& t, double time) {
    auto it = std::lower_bound(t.keys.begin(), t.keys.end(), time,
                               [](const Key& k, double when) { return k.time < when; });
    if (it != t.keys.end() && it->time == time)
        return *it;
    Key k;
    k.time = time;
    return *t.keys.insert(it, std::move(k));
}

bool Animation::track_insert_key(int track, double time, Variant value) {
    // get_track does the bounds check, so it must come before the tracks_ access.
    if (!get_track(track) || tracks_[track].type != TrackType::PROPERTY) {
        Console::printf_error("[Animation] track {} is not a property track", track);
        return false;
    }
    insert_key(tracks_[track], time).value = std::move(value);
    return true;
}

bool Animation::method_track_insert_key(int track, double time, std::string method, Array args) {
    if (!get_track(track) || tracks_[track].type != TrackType::METHOD) {
        Console::printf_error("[Animation] track {} is not a method track", track);
        return false;
    }
    insert_key(tracks_[track], time).call = MethodCall{std::move(method), std::move(args)};
    return true;
}

void Animation::track_set_interpolation(int track, Interpolation interpolation) {
    if (get_track(track))
        tracks_[track].interpolation = interpolation;
}

Variant Animation::value_at(int track, double time) const {
    const Track* t = get_track(track);
    if (!t || t->keys.empty())
        return {};
    const std::vector<Key>& keys = t->keys;
    // Finds the first key strictly later than the time, so at a key's exact time that key is
    // already the left one. With keys at 1.0 and 3.0, time 2.5 gives the weight (2.5 - 1.0) / (3.0
    // - 1.0) = 0.75.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](double when, const Key& k) { return when < k.time; });
    if (next == keys.begin())
        return keys.front().value;
    if (next == keys.end())
        return keys.back().value;
    const Key& a = *(next - 1);
    if (t->interpolation == Interpolation::DISCRETE)
        return a.value;
    const Key& b = *next;
    return VariantMath::lerp(a.value, b.value, (time - a.time) / (b.time - a.time));
}

} // namespace eng
