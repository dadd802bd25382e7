/*
 * Carries the reading of a save file from a worker to the main thread. start_reading shares a
 * Pending with a job, the job fills it and sets ready, and poll() moves the summary over, parses
 * the text and logs a picture error. The summary inside Pending belongs to the job until ready is
 * set.
 */
#include "Global/SaveManager/FileSystemView/SavedGameButton.h"

#include "Global/background_loading/background_loader.h"
#include "engine/core/Console.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/io/Files.h"
#include "engine/io/IniFile.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

constexpr double ANIMATION_SECONDS = 0.35;

} // namespace

SavedGameButton::Summary SavedGameButton::read_summary(const std::string& fn) {
    Summary summary;
    // The save's text is read here and parsed on the main thread (where its faults are told).
    if (eng::Files::read_all(fn, summary.text) != eng::OK)
        summary.text.clear();
    const std::string picture_path = fn + ".png";
    if (!eng::Files::exists(picture_path))
        return summary;
    std::string bytes;
    auto image = std::make_shared<eng::Image>();
    std::string message;
    eng::Error err = eng::Files::read_all(picture_path, bytes);
    if (err == eng::OK)
        err = eng::ImageCodec::decode(bytes, *image, message);
    // A bad picture only leaves an error message; whether the save is damaged is decided in poll()
    // from its text alone.
    if (err != eng::OK)
        summary.error =
            fmt::format("Load saved game screenshot {} failed with {}.", picture_path, static_cast<int>(err));
    else
        summary.picture = std::move(image);
    return summary;
}

void SavedGameButton::start_reading(BackgroundLoader* loader) {
    if (read_ || pending_)
        return;
    pending_ = std::make_shared<Pending>();
    // The job captures the path and the shared Pending instead of this, so it may outlive the
    // button. A use count of 1 then means that only the job still holds the Pending.
    auto job = [pending = pending_, fn = fn_] {
        // The browser dropped the button (its file changed or went) before its turn came.
        if (pending.use_count() > 1)
            pending->summary = read_summary(fn);
        // This release store pairs with the acquire load in poll(): once ready is seen as true,
        // the whole summary is visible too.
        pending->ready.store(true, std::memory_order_release);
    };
    if (loader)
        loader->queue_job(std::move(job));
    else
        job();
}

bool SavedGameButton::poll() {
    if (read_ || !pending_ || !pending_->ready.load(std::memory_order_acquire))
        return false;
    summary_ = std::move(pending_->summary);
    pending_.reset();
    read_ = true;
    if (!summary_.error.empty())
        eng::Console::print_error(summary_.error);
    eng::IniFile file;
    summary_.damaged =
        summary_.text.empty() || file.parse(summary_.text, fn_) != eng::OK || file.get_sections().empty();
    summary_.name = summary_.damaged ? std::string() : file.get_value("meta", "name").as_string();
    summary_.text.clear();
    return true;
}

void SavedGameButton::drop_picture() {
    if (!read_ || !summary_.picture)
        return;
    summary_.picture.reset();
    // poll() already reset pending_ when it set read_, so clearing read_ is enough for
    // start_reading to begin again.
    read_ = false;
    named_ = true;
}

void SavedGameButton::play_animation(const std::string& name, double start) {
    animation_start_ = start;
    light_ = name == "open_light";
}

double SavedGameButton::get_reveal(double now) const {
    // A negative start means that no animation was played, and the card is fully shown.
    if (animation_start_ < 0)
        return 1;
    // With a start of 2.0, the time 2.07 gives 0.07 / 0.35 = 0.2. Before the start it clamps to 0,
    // which keeps later cards invisible until their turn.
    return std::clamp((now - animation_start_) / ANIMATION_SECONDS, 0.0, 1.0);
}
