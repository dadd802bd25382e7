/*
 * Base behaviour for game screens: each starts hidden, finds its Main and the audio node through
 * the tree at the moment of the call, and can build a scene from a path.
 */
#include "Main/Screen.h"

#include "Global/background_loading/background_loader.h"
#include "Main/Main.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/res/PackedScene.h"
#include "engine/res/ResourceLoader.h"

// Every screen on the bottom layer: the game menu, the splash and the fade come after them in the tree
// and draw above.
Screen::Screen(std::string name) : CanvasLayer(std::move(name), 0) {
    set_visible(false);
}

void Screen::bind_methods(eng::MethodTable& t) {
    t.bind<&Screen::instance>("instance");
    t.bind<&Screen::_entering>("_entering");
    t.bind<&Screen::_entered>("_entered");
    t.bind<&Screen::_exiting>("_exiting");
    t.bind<&Screen::_exited>("_exited");
    t.bind<&Screen::_reentering>("_reentering");
    t.bind<&Screen::_reentered>("_reentered");
}

// Null without a parent or when the direct parent is not a Main; a screen nested deeper gets null
// too.
Main* Screen::get_main() const {
    return dynamic_cast<Main*>(get_parent());
}

void Screen::change_song_to(const std::string& song) const {
    // Outside the tree there is no root to search, so the request is dropped, not kept for later.
    if (!is_inside_tree())
        return;
    if (eng::Node* audio = get_tree()->get_root()->get_node("Audio"))
        audio->call("change_song_to", {song});
}

// The node near only gives access to the tree; the new node is not attached to it, and the caller
// owns it.
std::unique_ptr<eng::Node> Screen::instantiate_scene(const eng::Node& near, const std::string& path) {
    std::shared_ptr<eng::PackedScene> scene;
    auto* loader = near.is_inside_tree()
                       ? near.get_tree()->get_root()->get_node_as<BackgroundLoader>("BackgroundLoader")
                       : nullptr;
    // The global loader serves only when no BackgroundLoader was found; a null scene from the
    // background loader is not tried again there.
    if (loader)
        scene = loader->get_resource_as<eng::PackedScene>(path);
    else
        scene = eng::ResourceLoader::global().load_as<eng::PackedScene>(path);
    if (!scene) {
        eng::Console::printf_error("[Screen] no scene at {}", path);
        return nullptr;
    }
    return scene->instantiate();
}
