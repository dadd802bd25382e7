/*
 * Keeps pictures loaded ahead of the moment the story shows them. A request becomes an entry in
 * pending_ and its files go to the background loader; the loader's signal brings each one back to
 * on_resource_loaded, which moves a completed name from pending_ to pool_ and announces the pool.
 * Two lists say what is wanted, listed_ from the current line and ahead_ from the nodes to come.
 * Whenever the story replaces one of them, the new names are requested first and then the names in
 * neither list are freed.
 */
#include "VN/VideoPreloader.h"

#include "Global/background_loading/background_loader.h"
#include "StoryMachine/FFCG.h"
#include "StoryMachine/FFEvent.h"
#include "StoryMachine/Story.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/ImageTextures.h"
#include "engine/io/Files.h"
#include "engine/ui/Gui.h"
#include "engine/video/FrameSet.h"
#include "engine/video/VideoStream.h"

#include <algorithm>

using eng::Console;

// The catalogue is held by reference and must outlive this node.
VideoPreloader::VideoPreloader(const CGLoader& cgs, BackgroundLoader* loader)
    : eng::Node("VideoPreloader"), cgs_(cgs), loader_(nullptr) {
    set_loader(loader);
}

// Pending entries wait for the former loader's signal, which no longer arrives once disconnected,
// so they are dropped and must be requested again. Pooled pictures stay.
void VideoPreloader::set_loader(BackgroundLoader* loader) {
    loaded_.disconnect();
    pending_.clear();
    loader_ = loader;
    if (loader_)
        loaded_ =
            connect(loader_->resource_loaded, [this](const std::string& path) { on_resource_loaded(path); });
}

void VideoPreloader::bind_methods(eng::MethodTable& t) {
    t.bind<&VideoPreloader::load_video>("load_video");
    t.bind<&VideoPreloader::free_video>("free_video");
    t.bind<&VideoPreloader::free_all>("free_all");
}

void VideoPreloader::on_enter_tree() {
    add_to_group(Story::LISTENER_GROUP);
}

void VideoPreloader::load_video(const std::string& name) {
    load(name, true);
}

// A name already pooled or pending is left as it is, so repeated requests cost little. The first
// request's choice about textures therefore stands: load_video after load_opening does not prepare
// them.
void VideoPreloader::load(const std::string& name, bool textures) {
    if (!cgs_.has(name) || !loader_ || pool_.count(name) || pending_.count(name))
        return;
    Pending pending;
    pending.textures = textures;
    pending.frames_dir = cgs_.get_frames_dir(name);
    pending.files = pending.frames_dir.empty() ? std::vector<std::string>{cgs_.get_path(name)}
                                               : cgs_.get_frame_files(pending.frames_dir);
    // Pending before queued: a file the resource cache still holds is announced at once, inside
    // queue_resource, and must find its owner.
    const std::vector<std::string> files = pending.files;
    pending_.emplace(name, std::move(pending));
    // Queueing a file can end the whole load, erasing its entry, so the loop runs over its own
    // copy of the list and looks the name up each time. If the first of three frames fails at
    // once, cancel removes the name and the other two are never queued.
    for (const std::string& file : files) {
        if (!pending_.count(name))
            return;
        loader_->queue_resource(file);
    }
}

void VideoPreloader::load_opening(const FFEvent& event) {
    // An event opens with a few commands before its first line; a stray long run of them is not walked.
    constexpr int MOST_NODES = 64;
    int walked = 0;
    for (const FFNode* node = event.next; node && walked < MOST_NODES; node = node->next, ++walked) {
        if (const auto* line = dynamic_cast<const FFLine*>(node)) {
            if (!line->current_cg.empty())
                load(line->current_cg.str(), false);
            for (const std::string& name : line->videos_to_load)
                load(name, false);
        }
        if (node->kind() == FFNode::Kind::CG)
            load(static_cast<const FFCG*>(node)->cg_name.str(), false);
        // The test comes after the loads, so the first dialog line's own pictures are still
        // requested.
        if (node->kind() == FFNode::Kind::DIALOG)
            break;
    }
}

std::string VideoPreloader::owner_of(const std::string& path) const {
    for (const auto& [name, pending] : pending_)
        if (std::find(pending.files.begin(), pending.files.end(), path) != pending.files.end())
            return name;
    return "";
}

void VideoPreloader::on_resource_loaded(const std::string& path) {
    // A path without an owner belongs to no load waiting here, for instance one that was
    // cancelled, and is ignored.
    const std::string name = owner_of(path);
    if (name.empty())
        return;
    auto it = pending_.find(name);
    Pending& pending = it->second;
    std::shared_ptr<eng::Resource> resource = loader_->get_resource(path);
    if (!pending.frames_dir.empty()) {
        auto image = std::dynamic_pointer_cast<const eng::Image>(resource);
        if (!image) {
            Console::printf_error("[VideoPreloader] {}: the frame of {} could not be loaded.", path, name);
            cancel(name);
            return;
        }
        pending.frames[path] = std::move(image);
        // With three frames, the first two arrivals return here and the third goes on to build the
        // set.
        if (pending.frames.size() < pending.files.size())
            return;
        // Frames are stored by path as they arrive; walking the file list puts them back in
        // playing order.
        std::vector<std::shared_ptr<const eng::Image>> frames;
        for (const std::string& file : pending.files)
            frames.push_back(pending.frames[file]);
        std::string message;
        resource = cgs_.make_frame_set(pending.frames_dir, std::move(frames), message);
        if (!message.empty())
            Console::printf_error("[VideoPreloader] {}", message);
    }
    // The flag is copied out because the erase below destroys the entry that pending refers to.
    const bool textures = pending.textures;
    pending_.erase(it);
    if (!resource) {
        Console::printf_error("[VideoPreloader] {} could not be loaded; {} is not pooled.", path, name);
        return;
    }
    if (textures)
        prepare_textures(resource);
    pool_[name] = std::move(resource);
    video_pool_updated.emit(pool_);
}

// Outside the tree there is no Gui to reach, so the picture joins the pool without prepared
// textures.
void VideoPreloader::prepare_textures(const std::shared_ptr<eng::Resource>& resource) {
    if (!is_inside_tree())
        return;
    eng::ImageTextures& textures = eng::Gui::of(get_tree())->get_image_textures();
    if (auto set = std::dynamic_pointer_cast<const eng::FrameSet>(resource)) {
        for (const std::string& name : set->get_animation_names())
            for (const auto& frame : set->get_animation(name)->frames)
                textures.prepare(frame);
    } else if (auto video = std::dynamic_pointer_cast<const eng::VideoStream>(resource)) {
        textures.prepare(video->get_first_frame());
    } else {
        textures.prepare(std::dynamic_pointer_cast<const eng::Image>(resource));
    }
}

std::shared_ptr<eng::Resource> VideoPreloader::get_video(const std::string& name) {
    if (!cgs_.has(name)) {
        // Once per name: every line after a picture line carries its name again.
        if (!name.empty() && reported_missing_.insert(name).second)
            Console::printf_error("CG ({}) not found.", name);
        return nullptr;
    }
    if (auto it = pool_.find(name); it != pool_.end())
        return it->second;
    std::string message;
    // A picture loaded here is handed to the caller but not pooled, and a background load of the
    // same name carries on.
    std::shared_ptr<eng::Resource> resource = cgs_.load(name, message);
    if (!message.empty())
        Console::printf_error("[VideoPreloader] {}", message);
    return resource;
}

void VideoPreloader::cancel(const std::string& name) {
    auto it = pending_.find(name);
    if (it == pending_.end())
        return;
    // The files are cancelled before the erase, since their list lives in the entry.
    if (loader_)
        for (const std::string& file : it->second.files)
            loader_->cancel_resource(file);
    pending_.erase(it);
}

void VideoPreloader::free_video(const std::string& name) {
    if (auto it = pool_.find(name); it != pool_.end()) {
        Console::print("free_video(" + name + ")");
        pool_.erase(it);
        video_pool_updated.emit(pool_);
    }
    cancel(name);
}

void VideoPreloader::free_all() {
    Console::print("free all videos.");
    // Names are copied first because free_video erases from both maps, which would invalidate an
    // iterator or a key reference held during the loop.
    std::vector<std::string> names;
    for (const auto& entry : pool_)
        names.push_back(entry.first);
    for (const auto& entry : pending_)
        names.push_back(entry.first);
    for (const std::string& name : names)
        free_video(name);
    // Each list is otherwise replaced only by its own story callback, so leftover names would
    // still count as needed.
    listed_.clear();
    ahead_.clear();
}

void VideoPreloader::update_video_pool(const std::vector<std::string>& names) {
    listed_ = names;
    for (const std::string& name : names)
        load_video(name);
    free_unneeded();
}

// Looks along next whichever way the story moves. Nodes 0 to 23 are examined, the current one
// being 0, and the walk ends early at two pictures: with picture nodes at 0, 5 and 9, the one at 9
// waits until the story has passed node 0.
void VideoPreloader::excute_story_node(const FFNode& node, bool) {
    ahead_.clear();
    int walked = 0;
    // From the node itself: a picture line's own picture stays until the background has taken it.
    for (const FFNode* n = &node;
         n && walked < LOOK_AHEAD_NODES && static_cast<int>(ahead_.size()) < LOOK_AHEAD_PICTURES;
         n = n->next, ++walked)
        if (n->kind() == FFNode::Kind::CG)
            ahead_.push_back(static_cast<const FFCG*>(n)->cg_name.str());
    for (const std::string& name : ahead_)
        load_video(name);
    free_unneeded();
}

// Pending loads are checked as well as pooled pictures, so a picture no longer wanted is cancelled
// before it arrives.
void VideoPreloader::free_unneeded() {
    auto needed = [this](const std::string& name) {
        return std::find(listed_.begin(), listed_.end(), name) != listed_.end() ||
               std::find(ahead_.begin(), ahead_.end(), name) != ahead_.end();
    };
    std::vector<std::string> unneeded;
    for (const auto& entry : pool_)
        if (!needed(entry.first))
            unneeded.push_back(entry.first);
    for (const auto& entry : pending_)
        if (!needed(entry.first))
            unneeded.push_back(entry.first);
    for (const std::string& name : unneeded)
        free_video(name);
}
