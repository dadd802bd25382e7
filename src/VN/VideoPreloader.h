#pragma once

#include "StoryMachine/StoryListener.h"
#include "VN/CGLoader.h"
#include "engine/core/Node.h"
#include "engine/core/Signal.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class BackgroundLoader;
namespace eng {
class Image;
class Resource;
} // namespace eng

// The pool of pictures the story lists ahead of showing them (videos above all): loaded on the
// background loader, kept while the lines list them, freed on the first line that does not, and all of
// them when the VN screen is left. A frame set loads as its frames, which join it once all are in. A
// picture that joins has its textures prepared (a still, every frame of a frame set, a video's first
// frame), uploaded a share per frame, so that starting it later uploads nothing.
class VideoPreloader : public eng::Node, public StoryListener<VideoPreloader> {
    ENG_CLASS(VideoPreloader, eng::Node)
public:
    using Pool = std::map<std::string, std::shared_ptr<eng::Resource>>;

    // Without a background loader, load_video loads nothing ahead and get_video loads on the spot.
    VideoPreloader(const CGLoader& cgs, BackgroundLoader* loader);
    static void bind_methods(eng::MethodTable& t);

    // Connects to the loader's notifications (nullptr: none).
    void set_loader(BackgroundLoader* loader);
    BackgroundLoader* get_loader() const { return loader_; }

    void load_video(const std::string& name);
    // The pooled resource, else loaded now; nullptr with "CG (name) not found." for a name the
    // catalogue lacks, or with the file's fault for a damaged one.
    std::shared_ptr<eng::Resource> get_video(const std::string& name);
    void free_video(const std::string& name);
    void free_all();
    void update_video_pool(const std::vector<std::string>& names) override;

    const Pool& get_pool() const { return pool_; }
    bool is_pending(const std::string& name) const { return pending_.count(name) != 0; }
    const CGLoader& get_cg_loader() const { return cgs_; }

    eng::Signal<const Pool&> video_pool_updated;

protected:
    void on_enter_tree() override;

private:
    // A load in the background: the files of one name (one, or a frame set's frames).
    struct Pending {
        std::vector<std::string> files;
        std::string frames_dir;
        std::map<std::string, std::shared_ptr<const eng::Image>> frames;
    };

    void on_resource_loaded(const std::string& path);
    void prepare_textures(const std::shared_ptr<eng::Resource>& resource);
    void cancel(const std::string& name);
    std::string owner_of(const std::string& path) const;

    const CGLoader& cgs_;
    BackgroundLoader* loader_;
    eng::Connection loaded_;
    Pool pool_;
    std::map<std::string, Pending> pending_;
    std::set<std::string> reported_missing_;
};
