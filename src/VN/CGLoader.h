#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

class FileLoader;
namespace eng {
class FrameSet;
class Image;
class Resource;
class ResourceLoader;
} // namespace eng

// Turns catalogued picture names into resources: a still image, a video stream, or a frame set. The
// catalogue lists no frame sets, so a set is catalogued by its first frame as a still of its name, and
// a folder frames/<name> with a frames.ini beside the set's images folder makes it a frame set.
class CGLoader {
public:
    static constexpr const char* FRAMES_FILE = "frames.ini";

    CGLoader(const FileLoader& catalogue, eng::ResourceLoader& loader);

    // The game's: the catalogue of the global resource loader's root and its fallback root, read again
    // when either changes or after rescan_global() (the made media changed).
    static const CGLoader& global();
    static void rescan_global();

    bool has(const std::string& name) const;
    // The catalogued file as a resource path ("" when the name is not catalogued).
    std::string get_path(const std::string& name) const;
    // The frame-set folder the name stands for, as a resource path; "" for other pictures.
    std::string get_frames_dir(const std::string& name) const;
    // The files of a frame-set folder in frame order, as resource paths.
    std::vector<std::string> get_frame_files(const std::string& frames_dir) const;

    // Loaded now; nullptr and a message ("file: why") when the name is missing or the file is damaged.
    std::shared_ptr<eng::Resource> load(const std::string& name, std::string& message) const;
    // A frame set of the folder's pictures with the rate and loop of its frames.ini; nullptr and
    // "file:line: why" when the settings are bad. A count that differs from the pictures is told in the
    // message, and the pictures found are used.
    std::shared_ptr<eng::FrameSet> make_frame_set(const std::string& frames_dir,
                                                  std::vector<std::shared_ptr<const eng::Image>> frames,
                                                  std::string& message) const;

    eng::ResourceLoader& get_loader() const { return loader_; }
    const FileLoader& get_catalogue() const { return catalogue_; }

private:
    struct FrameSettings {
        double fps = 0;
        bool loop = true;
        // -1 when frames.ini gives no count.
        int64_t count = -1;
    };

    std::string absolute(const std::string& path) const;
    // The rate, loop and count of the folder's frames.ini; false and "file:line: why" when bad.
    bool read_frame_settings(const std::string& frames_dir, FrameSettings& out, std::string& message) const;

    const FileLoader& catalogue_;
    eng::ResourceLoader& loader_;
    // Frame-set folders that failed, with their message; loads may come from the loader's thread.
    mutable std::mutex failed_lock_;
    mutable std::unordered_map<std::string, std::string> failed_sets_;
};
