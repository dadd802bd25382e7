/*
 * Turns an event into a picture by its type: a portrait found by character, or a named icon with a
 * drawn disc as its stand-by. Both lookups share one map, where the prefixes "icon:" and
 * "portrait:" keep equal names apart. An entry is filled on first use and handed out as a shared
 * pointer afterwards. A missing icon is settled by the drawn disc, while a missing portrait stays
 * null and is looked up again on the next request.
 */
#include "MainGame/LocationControl/Badge/BadgePictures.h"

#include "SimLogic/Characters/Character.h"
#include "SimLogic/Events/Event.h"
#include "VN/CGLoader.h"
#include "engine/gfx/Image.h"
#include "engine/io/Files.h"
#include "engine/res/ResourceLoader.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int MARK_SIDE = 96;

// A filled disc with a lighter ring: the kind's colour until its icon is drawn.
std::shared_ptr<const eng::Image> plain_mark(uint32_t rgb) {
    auto image = std::make_shared<eng::Image>(MARK_SIDE, MARK_SIDE, eng::Image::Pixel{0, 0, 0, 0});
    // Each cast keeps the low byte: 0x5fa87a gives r 0x5f, g 0xa8 and b 0x7a.
    const auto r = static_cast<uint8_t>(rgb >> 16), g = static_cast<uint8_t>(rgb >> 8),
               b = static_cast<uint8_t>(rgb);
    // With a side of 96 this is 47.5, between the two middle pixels; it serves as both centre and
    // radius.
    const double c = (MARK_SIDE - 1) / 2.0;
    for (int y = 0; y < MARK_SIDE; ++y)
        for (int x = 0; x < MARK_SIDE; ++x) {
            const double d = std::hypot(x - c, y - c);
            // Pixels outside the disc keep the transparent fill.
            if (d > c)
                continue;
            const bool ring = d > c - 8;
            // Softens the last pixel of the edge: d = 47 gives 0.5, so an alpha of 127, while
            // anything a pixel or more inside is opaque.
            const double alpha = std::clamp(c - d, 0.0, 1.0);
            image->set_pixel(x, y,
                             {static_cast<uint8_t>(ring ? 255 : r), static_cast<uint8_t>(ring ? 236 : g),
                              static_cast<uint8_t>(ring ? 200 : b), static_cast<uint8_t>(255 * alpha)});
        }
    return image;
}

} // namespace

BadgePictures& BadgePictures::global() {
    static BadgePictures pictures;
    return pictures;
}

std::shared_ptr<const eng::Image> BadgePictures::icon(const std::string& name, uint32_t fallback_rgb) {
    // A reference into the map, so assigning to slot fills the cache.
    auto& slot = cache_["icon:" + name];
    if (slot)
        return slot;
    eng::ResourceLoader& loader = eng::ResourceLoader::global();
    const std::string path = eng::Files::join(ICON_DIR, name + ".png");
    if (eng::Files::exists(eng::Files::join(loader.get_root(), path)))
        slot = loader.load_as<eng::Image>(path);
    // Also covers a load that returned null. The mark is cached under the name, so the colour of
    // the first call holds for later ones.
    if (!slot)
        slot = plain_mark(fallback_rgb);
    return slot;
}

std::shared_ptr<const eng::Image> BadgePictures::portrait(const std::string& name) {
    auto& slot = cache_["portrait:" + name];
    if (!slot && !name.empty()) {
        const std::string path = CGLoader::global().get_path(name);
        if (!path.empty())
            slot = eng::ResourceLoader::global().load_as<eng::Image>(path);
    }
    return slot;
}

std::shared_ptr<const eng::Image> BadgePictures::picture_for(const Event& event) {
    switch (event.type) {
    case Event::PLAYLET:
        // The first involved character may be null, so it is tested before its chibi is read.
        return event.involvers.empty() || !event.involvers.front() ? nullptr
                                                                   : portrait(event.involvers.front()->chibi);
    case Event::SCAV:
        return icon("scav", 0x5fa87a);
    // The icon names do not follow the kinds: "mission2" is the mission's and "mission" the
    // support's.
    case Event::MISSION:
        return icon("mission2", 0xc0503a);
    case Event::SUPPORT:
        return icon("mission", 0x4f7fc0);
    default:
        return nullptr;
    }
}
