/*
 * Turns elapsed time into the index of the picture to show. set_frames and play choose the
 * animation and put the clock back to zero, on_internal_process advances it, and get_frame and
 * get_texture read the result. animation_ points into the set that frames_ keeps alive, so
 * replacing frames_ must replace animation_ too.
 */
#include "engine/video/FramePlayer.h"

#include "engine/core/Console.h"
#include "engine/gfx/ImageTextures.h"

#include <cmath>

namespace eng {

FramePlayer::FramePlayer(std::string name) : Node(std::move(name)) {
    set_process_internal(true);
}

void FramePlayer::set_frames(std::shared_ptr<const FrameSet> frames) {
    frames_ = std::move(frames);
    playing_ = false;
    time_ = 0.0;
    index_ = 0;
    animation_name_ = FrameSet::DEFAULT_ANIMATION;
    animation_ = frames_ ? frames_->get_animation(animation_name_) : nullptr;
}

// A failed call changes nothing: what played before plays on.
bool FramePlayer::play(const std::string& animation) {
    const FrameSet::Animation* a = frames_ ? frames_->get_animation(animation) : nullptr;
    if (!a || a->frames.empty()) {
        Console::printf_error("[FramePlayer] {}: no animation {}", get_name(), animation);
        return false;
    }
    animation_ = a;
    animation_name_ = animation;
    time_ = 0.0;
    index_ = 0;
    playing_ = true;
    return true;
}

std::shared_ptr<const Image> FramePlayer::get_frame() const {
    if (!animation_ || animation_->frames.empty())
        return nullptr;
    return animation_->frames[static_cast<size_t>(index_)];
}

TextureRef FramePlayer::get_texture() {
    return textures_ ? textures_->get(get_frame()) : nullptr;
}

void FramePlayer::on_internal_process(double delta) {
    if (!playing_ || !animation_ || animation_->frames.empty())
        return;
    time_ += delta;
    const auto count = static_cast<long long>(animation_->frames.size());
    // Computed from the whole time, so a long delta skips frames: at 12 fps, 0.25 s gives step 3.
    // The 1e-9 lets a sum of deltas that falls a hair short of a boundary count as having reached
    // it.
    const auto step = static_cast<long long>(std::floor(time_ * animation_->fps + 1e-9));
    if (animation_->loop) {
        index_ = static_cast<int>(step % count);
        // Kept within one round so the clock stays exact however long it plays.
        time_ = std::fmod(time_, static_cast<double>(count) / animation_->fps);
    } else if (step >= count) {
        index_ = static_cast<int>(count - 1);
        // Cleared before the signal, so a handler that calls play() stays playing.
        playing_ = false;
        animation_finished.emit();
    } else {
        index_ = static_cast<int>(step);
    }
}

} // namespace eng
