/*
 * Holds one picture at a time, a still image or a frame set, and hands it out as an image or a
 * texture. show_cg keeps the resource and its name, then show_still_or_frames sorts the resource
 * by type into image_ or the frame player and clears the other one. The getters rely on that split
 * to know which of the two is showing.
 */
#include "VN/CGRect.h"

#include "engine/gfx/Image.h"
#include "engine/gfx/ImageTextures.h"
#include "engine/ui/Gui.h"
#include "engine/video/FramePlayer.h"
#include "engine/video/FrameSet.h"

CGRect::CGRect(std::string name) : eng::Control(std::move(name)) {
    set_mouse_filter(MouseFilter::IGNORE);
    frames_ = create_child<eng::FramePlayer>("Frames");
}

void CGRect::show_cg(std::shared_ptr<eng::Resource> cg, const std::string& name) {
    cg_ = std::move(cg);
    cg_name_ = name;
    show_still_or_frames(cg_);
}

// A resource that is neither type, null included, fails both casts and leaves the picture as it
// was.
void CGRect::show_still_or_frames(const std::shared_ptr<eng::Resource>& cg) {
    if (auto image = std::dynamic_pointer_cast<const eng::Image>(cg)) {
        // get_texture asks the frame player first, so a frame set left in it would hide the new
        // image.
        frames_->set_frames(nullptr);
        image_ = std::move(image);
    } else if (auto set = std::dynamic_pointer_cast<const eng::FrameSet>(cg)) {
        // get_image prefers image_, so an old still image would otherwise be returned in place of
        // the set's first frame.
        image_.reset();
        frames_->set_frames(set);
        frames_->play();
    }
    queue_redraw();
}

void CGRect::forget() {
    cg_.reset();
    cg_name_.clear();
    image_.reset();
    frames_->set_frames(nullptr);
    queue_redraw();
}

std::shared_ptr<const eng::Image> CGRect::get_image() const {
    if (image_)
        return image_;
    if (const auto& set = frames_->get_frames())
        if (const auto* animation = set->get_animation(eng::FrameSet::DEFAULT_ANIMATION))
            if (!animation->frames.empty())
                return animation->frames.front();
    return nullptr;
}

eng::ImageTextures* CGRect::textures() const {
    eng::Gui* gui = get_gui();
    return gui ? &gui->get_image_textures() : nullptr;
}

eng::TextureRef CGRect::get_texture() {
    eng::ImageTextures* t = textures();
    if (frames_->get_frames()) {
        // The Gui's textures are looked up for each request because the holder may enter or leave
        // a tree between two draws.
        frames_->set_textures(t);
        return frames_->get_texture();
    }
    return t ? t->get(image_) : nullptr;
}

bool CGRect::is_animating() const {
    return frames_->is_playing();
}
