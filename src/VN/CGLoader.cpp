/*
 * Looks up a picture name in the catalogue and turns it into a resource. Loading first asks
 * whether the name stands for a folder of numbered pictures; if so, the folder's settings are
 * checked, its pictures decoded in number order and joined into one animation, otherwise the
 * catalogued file itself goes to the resource loader. Failed folders are remembered under a lock,
 * while the shared instance rereads its catalogue when the loader's roots change.
 */
#include "VN/CGLoader.h"

#include "Data/FileLoader/FileLoader.h"
#include "engine/gfx/Image.h"
#include "engine/io/Files.h"
#include "engine/io/IniFile.h"
#include "engine/res/ResourceLoader.h"
#include "engine/video/FrameSet.h"
#include "engine/video/VideoStream.h"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>

using eng::Files;

// Both arguments are kept as references, so the catalogue and the loader must outlive this object.
CGLoader::CGLoader(const FileLoader& catalogue, eng::ResourceLoader& loader)
    : catalogue_(catalogue), loader_(loader) {
    eng::VideoStream::register_formats(loader_);
}

namespace {

// The folders the game's catalogue was read from; emptied to have it read again.
std::string& scanned_folders() {
    static std::string folders;
    return folders;
}

} // namespace

// The returned reference stays the same across rereads, because the catalogue behind it is
// refilled in place. The remembered key is both roots joined by a line break, so a change to
// either one differs from it and starts a reread.
const CGLoader& CGLoader::global() {
    static FileLoader catalogue;
    static const CGLoader cgs(catalogue, eng::ResourceLoader::global());
    const eng::ResourceLoader& loader = eng::ResourceLoader::global();
    const std::string root = loader.get_root(), fallback = loader.get_fallback_root();
    if (const std::string now = root + '\n' + fallback; now != scanned_folders()) {
        scanned_folders() = now;
        catalogue.load_or_scan(root);
        // A source folder's made media: names the folder has itself stay its own.
        if (!fallback.empty())
            catalogue.add_folder(fallback);
    }
    return cgs;
}

// Nothing is read here. The key built in global() holds at least its line break, so it never
// equals the emptied string and the next call there reads the folders again.
void CGLoader::rescan_global() {
    scanned_folders().clear();
}

bool CGLoader::has(const std::string& name) const {
    return catalogue_.has_cg(name);
}

std::string CGLoader::get_path(const std::string& name) const {
    return catalogue_.get_cg(name);
}

// An unresolved path still yields a name under the root, so the caller's own existence check or
// read fails on it.
std::string CGLoader::absolute(const std::string& path) const {
    std::string key, file;
    return loader_.resolve(path, key, file) == eng::OK ? file : Files::join(loader_.get_root(), path);
}

std::string CGLoader::get_frames_dir(const std::string& name) const {
    // assets/<set>/images/.../<name>.png stands for assets/<set>/frames/<name>
    const std::string path = get_path(name);
    // For the name "rain" catalogued as assets/a/images/sky/rain.png, the cut before "/images/"
    // leaves assets/a, and the result is assets/a/frames/rain.
    const size_t images = path.find("/images/");
    if (path.empty() || images == std::string::npos || Files::extension(path) != "png")
        return "";
    const std::string dir = path.substr(0, images) + "/frames/" + name;
    return Files::exists(absolute(Files::join(dir, FRAMES_FILE))) ? dir : "";
}

std::vector<std::string> CGLoader::get_frame_files(const std::string& frames_dir) const {
    std::vector<std::string> files, dirs;
    std::vector<std::pair<long long, std::string>> numbered;
    if (Files::list_dir(absolute(frames_dir), files, dirs) == eng::OK)
        for (const std::string& file : files) {
            // At most 12 digits fit a long long, so std::stoll cannot throw out of range; other
            // names are skipped.
            const std::string stem = Files::base_name(file);
            if (Files::extension(file) == "png" && !stem.empty() && stem.size() <= 12 &&
                std::all_of(stem.begin(), stem.end(), [](unsigned char c) { return std::isdigit(c); }))
                numbered.emplace_back(std::stoll(stem), Files::join(frames_dir, file));
        }
    // Sorting by value puts 2.png before 10.png, which text order would reverse. Equal values such
    // as 1 and 01 fall back to their paths.
    std::sort(numbered.begin(), numbered.end());
    std::vector<std::string> out;
    for (auto& entry : numbered)
        out.push_back(std::move(entry.second));
    return out;
}

bool CGLoader::read_frame_settings(const std::string& frames_dir, FrameSettings& out,
                                   std::string& message) const {
    const std::string ini_path = Files::join(frames_dir, FRAMES_FILE);
    eng::IniFile ini;
    if (ini.load(absolute(ini_path)) != eng::OK) {
        message = ini.get_error_message().empty() ? ini_path + ": cannot read" : ini.get_error_message();
        return false;
    }
    const eng::Variant rate = ini.get_value("frames", "rate", eng::FrameSet::DEFAULT_FPS);
    const eng::Variant loop = ini.get_value("frames", "loop", true);
    const eng::Variant count = ini.get_value("frames", "count", int64_t{-1});
    // Written as a negated comparison, the rate test also turns away NaN, which a plain "<= 0"
    // would let through.
    if (!rate.is_number() || !(rate.as_real() > 0.0) || rate.as_real() > 1000.0 || !loop.is_bool() ||
        !count.is_int()) {
        message = ini_path + ": [frames] needs a rate above 0 and at most 1000, a whole count and loop true "
                             "or false";
        return false;
    }
    out = {rate.as_real(), loop.as_bool(), count.as_int()};
    return true;
}

std::shared_ptr<eng::FrameSet> CGLoader::make_frame_set(const std::string& frames_dir,
                                                        std::vector<std::shared_ptr<const eng::Image>> frames,
                                                        std::string& message) const {
    FrameSettings settings;
    if (!read_frame_settings(frames_dir, settings, message))
        return nullptr;
    const std::string ini_path = Files::join(frames_dir, FRAMES_FILE);
    if (frames.empty()) {
        message = frames_dir + ": no numbered pictures";
        return nullptr;
    }
    // A mismatch fills the message yet still returns a set, so callers must judge success by the
    // pointer. A negative count skips the check.
    if (settings.count >= 0 && settings.count != static_cast<int64_t>(frames.size()))
        message =
            fmt::format("{}: counts {} frames, the folder has {}", ini_path, settings.count, frames.size());
    eng::FrameSet::Animation animation;
    animation.frames = std::move(frames);
    animation.fps = settings.fps;
    animation.loop = settings.loop;
    auto set = std::make_shared<eng::FrameSet>();
    set->set_animation(eng::FrameSet::DEFAULT_ANIMATION, std::move(animation));
    return set;
}

std::shared_ptr<eng::Resource> CGLoader::load(const std::string& name, std::string& message) const {
    const std::string path = get_path(name);
    if (path.empty()) {
        message = name + ": not in the catalogue";
        return nullptr;
    }
    if (const std::string dir = get_frames_dir(name); !dir.empty()) {
        // A set that failed fails again the same way: it is not decoded once more for every asker.
        const std::string key = absolute(dir);
        {
            // The lock covers just the lookup, not the decoding, so other loads need not wait. Two
            // threads may therefore decode the same bad folder at once; emplace then keeps the
            // first message.
            std::lock_guard<std::mutex> lock(failed_lock_);
            if (auto it = failed_sets_.find(key); it != failed_sets_.end()) {
                message = it->second;
                return nullptr;
            }
        }
        auto failed = [&](std::string why) -> std::shared_ptr<eng::Resource> {
            message = why;
            std::lock_guard<std::mutex> lock(failed_lock_);
            failed_sets_.emplace(key, std::move(why));
            return nullptr;
        };
        // The settings first: a bad frames.ini costs no decoding.
        FrameSettings settings;
        if (std::string why; !read_frame_settings(dir, settings, why))
            return failed(why);
        std::vector<std::shared_ptr<const eng::Image>> frames;
        size_t total = 0;
        for (const std::string& file : get_frame_files(dir)) {
            eng::ResourceLoader::Result r = loader_.load_result(file);
            auto image = std::dynamic_pointer_cast<eng::Image>(r.resource);
            if (!image)
                return failed(r.message.empty() ? file + ": not a picture" : r.message);
            // The sum is checked after each picture, so decoding stops at the first one that
            // passes the limit.
            total += image->get_data().size();
            if (total > eng::FrameSet::MAX_BYTES)
                return failed(fmt::format("{}: the frames decode to more than {} MB together", dir,
                                          eng::FrameSet::MAX_BYTES >> 20));
            frames.push_back(std::move(image));
        }
        auto set = make_frame_set(dir, std::move(frames), message);
        if (!set)
            return failed(message);
        return set;
    }
    // Failures of single files are not remembered, so each request tries the file again.
    eng::ResourceLoader::Result r = loader_.load_result(path);
    if (!r.resource)
        message = r.message.empty() ? path + ": cannot be loaded" : r.message;
    return r.resource;
}
