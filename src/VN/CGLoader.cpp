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

CGLoader::CGLoader(const FileLoader& catalogue, eng::ResourceLoader& loader)
    : catalogue_(catalogue), loader_(loader) {
    eng::VideoStream::register_formats(loader_);
}

const CGLoader& CGLoader::global() {
    static FileLoader catalogue;
    static std::string root;
    static const CGLoader cgs(catalogue, eng::ResourceLoader::global());
    if (const std::string now = eng::ResourceLoader::global().get_root(); now != root) {
        root = now;
        catalogue.load_or_scan(root);
    }
    return cgs;
}

bool CGLoader::has(const std::string& name) const {
    return catalogue_.has_cg(name);
}

std::string CGLoader::get_path(const std::string& name) const {
    return catalogue_.get_cg(name);
}

std::string CGLoader::absolute(const std::string& path) const {
    return Files::join(loader_.get_root(), path);
}

std::string CGLoader::get_frames_dir(const std::string& name) const {
    // assets/<set>/images/.../<name>.png stands for assets/<set>/frames/<name>
    const std::string path = get_path(name);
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
            const std::string stem = Files::base_name(file);
            if (Files::extension(file) == "png" && !stem.empty() && stem.size() <= 12 &&
                std::all_of(stem.begin(), stem.end(), [](unsigned char c) { return std::isdigit(c); }))
                numbered.emplace_back(std::stoll(stem), Files::join(frames_dir, file));
        }
    std::sort(numbered.begin(), numbered.end());
    std::vector<std::string> out;
    for (auto& entry : numbered)
        out.push_back(std::move(entry.second));
    return out;
}

std::shared_ptr<eng::FrameSet> CGLoader::make_frame_set(const std::string& frames_dir,
                                                        std::vector<std::shared_ptr<const eng::Image>> frames,
                                                        std::string& message) const {
    const std::string ini_path = Files::join(frames_dir, FRAMES_FILE);
    eng::IniFile ini;
    if (ini.load(absolute(ini_path)) != eng::OK) {
        message = ini.get_error_message().empty() ? ini_path + ": cannot read" : ini.get_error_message();
        return nullptr;
    }
    const eng::Variant rate = ini.get_value("frames", "rate", eng::FrameSet::DEFAULT_FPS);
    const eng::Variant loop = ini.get_value("frames", "loop", true);
    const eng::Variant count = ini.get_value("frames", "count", static_cast<int64_t>(frames.size()));
    if (!rate.is_number() || !(rate.as_real() > 0.0) || rate.as_real() > 1000.0 || !loop.is_bool() ||
        !count.is_int()) {
        message = ini_path + ": [frames] needs a rate above 0 and at most 1000, a whole count and loop true "
                             "or false";
        return nullptr;
    }
    if (frames.empty()) {
        message = frames_dir + ": no numbered pictures";
        return nullptr;
    }
    if (count.as_int() != static_cast<int64_t>(frames.size()))
        message =
            fmt::format("{}: counts {} frames, the folder has {}", ini_path, count.as_int(), frames.size());
    eng::FrameSet::Animation animation;
    animation.frames = std::move(frames);
    animation.fps = rate.as_real();
    animation.loop = loop.as_bool();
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
        std::vector<std::shared_ptr<const eng::Image>> frames;
        for (const std::string& file : get_frame_files(dir)) {
            eng::ResourceLoader::Result r = loader_.load_result(file);
            auto image = std::dynamic_pointer_cast<eng::Image>(r.resource);
            if (!image) {
                message = r.message.empty() ? file + ": not a picture" : r.message;
                return nullptr;
            }
            frames.push_back(std::move(image));
        }
        return make_frame_set(dir, std::move(frames), message);
    }
    eng::ResourceLoader::Result r = loader_.load_result(path);
    if (!r.resource)
        message = r.message.empty() ? path + ": cannot be loaded" : r.message;
    return r.resource;
}
