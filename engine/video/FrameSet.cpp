/*
 * Builds a frame set from a folder of numbered pictures and looks its animations up by name.
 * load_folder works in stages: it lists and sorts the files, checks the optional settings against
 * them, then decodes each picture in order. The set is made only after all of that succeeded, so a
 * caller gets a complete set or nullptr with a message.
 */
#include "engine/video/FrameSet.h"

#include "engine/io/Files.h"
#include "engine/io/IniFile.h"
#include "engine/res/ResourceLoader.h"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>

namespace eng {

namespace {

// The number a frame's file name gives, or -1 for a file that is no frame.
long long frame_number(const std::string& file) {
    const std::string stem = Files::base_name(file);
    // At most 12 digits, so std::stoll cannot overflow a long long. Leading zeros do not count:
    // "0001.png" and "1.png" both give 1.
    if (stem.empty() || stem.size() > 12 || Files::extension(file).empty() ||
        !std::all_of(stem.begin(), stem.end(), [](unsigned char c) { return std::isdigit(c); }))
        return -1;
    return std::stoll(stem);
}

} // namespace

std::shared_ptr<FrameSet> FrameSet::load_folder(const std::string& dir, ResourceLoader& loader,
                                                std::string& message) {
    std::vector<std::string> files, dirs;
    if (Error e = Files::list_dir(dir, files, dirs); e != OK) {
        message = fmt::format("{}: cannot list the folder ({})", dir, error_name(e));
        return nullptr;
    }
    std::vector<std::pair<long long, std::string>> numbered;
    for (const std::string& f : files)
        if (long long n = frame_number(f); n >= 0)
            numbered.emplace_back(n, f);
    // Sorts by number first, so 10 comes after 9 and equal numbers end up side by side for the
    // check below. Gaps are allowed: 1, 2 and 5 make three frames.
    std::sort(numbered.begin(), numbered.end());
    for (size_t i = 1; i < numbered.size(); ++i)
        if (numbered[i].first == numbered[i - 1].first) {
            // With "01.png" and "1.png" in the folder, the message names "1.png" and says that
            // frame 1 is also "01.png".
            message = fmt::format("{}/{}: frame {} is also {}", dir, numbered[i].second, numbered[i].first,
                                  numbered[i - 1].second);
            return nullptr;
        }
    if (numbered.empty()) {
        message = dir + ": no numbered pictures";
        return nullptr;
    }

    Animation animation;
    const std::string settings_path = dir + "/" + SETTINGS_FILE;
    if (Files::exists(settings_path)) {
        IniFile settings;
        if (settings.load(settings_path) != OK) {
            message = settings.get_error_message().empty() ? settings_path + ": cannot read"
                                                           : settings.get_error_message();
            return nullptr;
        }
        const Variant rate = settings.get_value(SETTINGS_SECTION, "rate", DEFAULT_FPS);
        const Variant loop = settings.get_value(SETTINGS_SECTION, "loop", true);
        // The number of pictures found is the default, so a settings file without a count passes
        // the check below.
        const Variant count =
            settings.get_value(SETTINGS_SECTION, "count", static_cast<int64_t>(numbered.size()));
        // Written as !(rate > 0) so that NaN is refused as well, since it fails every comparison.
        // FramePlayer divides by this rate.
        if (!rate.is_number() || !(rate.as_real() > 0.0) || rate.as_real() > 1000.0) {
            message = settings_path + ": [frames] rate must be a number above 0 and at most 1000";
            return nullptr;
        }
        if (!loop.is_bool()) {
            message = settings_path + ": [frames] loop must be true or false";
            return nullptr;
        }
        if (!count.is_int() || count.as_int() != static_cast<int64_t>(numbered.size())) {
            message = fmt::format("{}: [frames] count must be the number of pictures, {}", settings_path,
                                  numbered.size());
            return nullptr;
        }
        animation.fps = rate.as_real();
        animation.loop = loop.as_bool();
    }
    size_t total = 0;
    for (const auto& [n, f] : numbered) {
        const std::string path = dir + "/" + f;
        ResourceLoader::Result r = loader.load_result(path);
        auto image = std::dynamic_pointer_cast<const Image>(r.resource);
        // The cast gives null both for a failed load and for a resource of another kind. The
        // loader's own message is used only when it reported an error.
        if (!image || image->is_empty()) {
            message = r.error != OK ? r.message : path + ": not a picture";
            return nullptr;
        }
        // Counts decoded bytes, not file sizes. A 1920x1080 RGBA frame takes 8294400 bytes, so 32
        // of them fit in 256 MB and the 33rd ends the load.
        total += image->get_data().size();
        if (total > MAX_BYTES) {
            message = fmt::format("{}: the frames decode to more than {} MB together", dir, MAX_BYTES >> 20);
            return nullptr;
        }
        animation.frames.push_back(std::move(image));
    }
    auto set = std::make_shared<FrameSet>();
    set->set_animation(DEFAULT_ANIMATION, std::move(animation));
    return set;
}

void FrameSet::set_animation(const std::string& name, Animation animation) {
    animations_.insert_or_assign(name, std::move(animation));
}

// The pointer leads into the map and stays valid while other names are added; setting the same
// name again changes the animation behind it.
const FrameSet::Animation* FrameSet::get_animation(std::string_view name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : &it->second;
}

// In alphabetical order, as the map keeps its keys.
std::vector<std::string> FrameSet::get_animation_names() const {
    std::vector<std::string> out;
    for (const auto& [name, _] : animations_)
        out.push_back(name);
    return out;
}

} // namespace eng
