/*
 * Asks a callback for the window's picture and saves it as a PNG with a random number in its name,
 * either on the screenshot action or by a direct call to take. Each failing step prints a line and
 * returns an error.
 */
#include "Main/Screenshooter.h"

#include "engine/core/Console.h"
#include "engine/core/Random.h"
#include "engine/gfx/Image.h"
#include "engine/input/InputEvent.h"
#include "engine/io/Files.h"
#include "engine/io/UserDirs.h"

#include <chrono>
#include <fmt/format.h>

Screenshooter::Screenshooter(Picture picture) : Node("screenshooter"), picture_(std::move(picture)) {
    set_process_unhandled_input(true);
}

std::string Screenshooter::get_dir() {
    return eng::Files::join(eng::UserDirs::game_dir(), "Screenshots");
}

eng::Error Screenshooter::take(std::string* written) {
    std::shared_ptr<const eng::Image> image = picture_ ? picture_() : nullptr;
    if (!image || image->is_empty()) {
        eng::Console::print_error("[Screenshot] nothing is shown to take");
        return eng::ERR_UNAVAILABLE;
    }
    const std::string dir = get_dir();
    if (eng::Error err = eng::Files::make_dirs(dir); err != eng::OK) {
        eng::Console::printf_error("[Screenshot] cannot create {} ({})", dir, eng::error_name(err));
        return err;
    }
    // Its own generator, re-seeded each time, so the game's random source is left alone.
    eng::Random random(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    // Keeps the low 31 bits, so the number in the name runs from 0 to 2147483647.
    const uint32_t number = random.randi() & 0x7fffffffu;
    const std::string path = eng::Files::join(dir, fmt::format("screenshot_{}.png", number));
    if (eng::Error err = image->save_png(path); err != eng::OK) {
        eng::Console::printf_error("[Screenshot] writing {} failed ({})", path, eng::error_name(err));
        return err;
    }
    // Reached only after a successful save, so a failure leaves the last path and the caller's
    // string as they were.
    last_path_ = path;
    if (written)
        *written = path;
    return eng::OK;
}

void Screenshooter::on_unhandled_input(eng::InputEvent& event) {
    if (!event.is_action_pressed("screenshot"))
        return;
    take();
    // The press is consumed even when take fails.
    event.set_handled();
}
