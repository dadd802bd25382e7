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
class FFEvent;
namespace eng {
class Image;
class Resource;
} // namespace eng

// The pool of pictures the story lists ahead of showing them (videos above all): loaded on the
// background loader, kept while the lines list them, freed on the first line that does not, and all of
// them when the VN screen is left. The pictures of the next picture lines (stills the story does not
// list) join it too, ahead of their lines, and go once they are behind. A frame set loads as its frames,
// which join it once all are in. A picture that joins has its textures prepared (a still, every frame of a
// frame set, a video's first frame), uploaded a share per frame, so that starting it later uploads nothing.
class VideoPreloader : public eng::Node, public StoryListener<VideoPreloader> {
    ENG_CLASS(VideoPreloader, eng::Node)
public:
    using Pool = std::map<std::string, std::shared_ptr<eng::Resource>>;
    // How far ahead of the line shown the picture lines are looked for, and how many of them.
    static constexpr int LOOK_AHEAD_NODES = 24;
    static constexpr int LOOK_AHEAD_PICTURES = 2;

    // Without a background loader, load_video loads nothing ahead and get_video loads on the spot.
    VideoPreloader(const CGLoader& cgs, BackgroundLoader* loader);
    static void bind_methods(eng::MethodTable& t);

    // Connects to the loader's notifications (nullptr: none).
    void set_loader(BackgroundLoader* loader);
    BackgroundLoader* get_loader() const { return loader_; }

    void load_video(const std::string& name);
    // The pictures an event shows up to its first dialog line (its opening picture above all), so that
    // starting it decodes nothing on the spot. They stay until the lines no longer list them; their
    // textures are made when first drawn, so a screen that waits with them holds no copy on the device.
    void load_opening(const FFEvent& event);
    // The pooled resource, else loaded now; nullptr with "CG (name) not found." for a name the
    // catalogue lacks, or with the file's fault for a damaged one.
    std::shared_ptr<eng::Resource> get_video(const std::string& name);
    void free_video(const std::string& name);
    void free_all();
    void update_video_pool(const std::vector<std::string>& names) override;
    void excute_story_node(const FFNode& node, bool obverse) override;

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
        bool textures = true;
    };

    // load_video, with the textures prepared on joining or not.
    void load(const std::string& name, bool textures);

    void on_resource_loaded(const std::string& path);
    void prepare_textures(const std::shared_ptr<eng::Resource>& resource);
    void cancel(const std::string& name);
    // Lets go of every picture neither the line lists nor a picture line ahead shows.
    void free_unneeded();
    std::string owner_of(const std::string& path) const;

    const CGLoader& cgs_;
    BackgroundLoader* loader_;
    eng::Connection loaded_;
    Pool pool_;
    std::vector<std::string> listed_;
    std::vector<std::string> ahead_;
    std::map<std::string, Pending> pending_;
    std::set<std::string> reported_missing_;
};
