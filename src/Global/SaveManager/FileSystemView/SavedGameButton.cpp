#include "Global/SaveManager/FileSystemView/SavedGameButton.h"

#include "Global/SaveManager/SaveManager.h"
#include "engine/core/Console.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/io/Files.h"

#include <algorithm>
#include <chrono>

namespace {

constexpr double ANIMATION_SECONDS = 0.35;

} // namespace

SavedGameButton::Summary SavedGameButton::read_summary(const Save& save, const std::string& fn) {
    Summary summary;
    const eng::IniFile file = save.get_save(fn);
    summary.damaged = file.get_sections().empty();
    summary.name = file.get_value("meta", "name").as_string();
    const std::string picture_path = fn + ".png";
    if (!eng::Files::exists(picture_path))
        return summary;
    std::string bytes;
    auto image = std::make_shared<eng::Image>();
    std::string message;
    eng::Error err = eng::Files::read_all(picture_path, bytes);
    if (err == eng::OK)
        err = eng::ImageCodec::decode(bytes, *image, message);
    if (err != eng::OK)
        eng::Console::printf_error("Load saved game screenshot {} failed with {}.", picture_path,
                                   static_cast<int>(err));
    else
        summary.picture = std::move(image);
    return summary;
}

void SavedGameButton::start_reading(const Save& save) {
    if (read_ || reading_.valid())
        return;
    reading_ = std::async(std::launch::async, [&save, fn = fn_] { return read_summary(save, fn); });
}

bool SavedGameButton::poll() {
    if (read_ || !reading_.valid() || reading_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return false;
    summary_ = reading_.get();
    read_ = true;
    return true;
}

void SavedGameButton::play_animation(const std::string& name, double start) {
    animation_start_ = start;
    light_ = name == "open_light";
}

double SavedGameButton::get_reveal(double now) const {
    if (animation_start_ < 0)
        return 1;
    return std::clamp((now - animation_start_) / ANIMATION_SECONDS, 0.0, 1.0);
}
