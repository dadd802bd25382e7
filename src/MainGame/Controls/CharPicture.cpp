/*
 * Loads a picture by name through the shared CGLoader and returns null, with a console line, when
 * that fails.
 */
#include "MainGame/Controls/CharPicture.h"

#include "VN/CGLoader.h"
#include "engine/core/Console.h"
#include "engine/gfx/Image.h"

std::shared_ptr<const eng::Image> CharPicture::load(const std::string& name) {
    if (name.empty())
        return nullptr;
    std::string message;
    auto picture = std::dynamic_pointer_cast<const eng::Image>(CGLoader::global().load(name, message));
    // The cast also gives null for a resource that is not an image; without a loader message the
    // text is made from the name.
    if (!picture)
        eng::Console::printf_error("[CharPicture] {}", message.empty() ? name + ": not a picture" : message);
    return picture;
}
