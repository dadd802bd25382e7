/*
 * Builds a node subtree by handing the scene itself to its factory, which can then look up the
 * loaded files with get_file().
 */
#include "engine/res/PackedScene.h"

#include "engine/core/Console.h"
#include "engine/core/Node.h"

namespace eng {

PackedScene::PackedScene(std::string factory_name, Factory factory, std::vector<File> files)
    : factory_name_(std::move(factory_name)), factory_(std::move(factory)), files_(std::move(files)) {}

std::unique_ptr<Node> PackedScene::instantiate() const {
    std::unique_ptr<Node> node = factory_ ? factory_(*this) : nullptr;
    if (!node)
        Console::printf_error("[Resource] scene {} (factory \"{}\") made no node", get_path(), factory_name_);
    return node;
}

// Compares paths exactly, in list order, so the first of two equal paths wins.
std::shared_ptr<Resource> PackedScene::get_file(std::string_view path) const {
    for (const File& f : files_)
        if (f.path == path)
            return f.resource;
    return nullptr;
}

} // namespace eng
