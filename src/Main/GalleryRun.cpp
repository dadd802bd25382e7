/*
 * Sets up a scene tree, window, theme and main loop for the widget gallery without building the
 * game. If the window does not open, the constructor stops early, loop_ stays null and run returns
 * 1.
 */
#include "Main/GalleryRun.h"

#include "Main/WidgetGallery.h"
#include "StoryMachine/Story.h"
#include "engine/core/Console.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Renderer.h"
#include "engine/os/MainLoop.h"
#include "engine/os/SdlWindow.h"
#include "engine/ui/Gui.h"

GalleryRun::GalleryRun(const Game::Options& options)
    : input_(tree_), input_map_(eng::InputMap::with_defaults()) {
    eng::SdlWindow::Options window;
    window.title = "Lantrens — widget gallery";
    window.size = options.window_size.value_or(window.size);
    window_ = eng::SdlWindow::create(window);
    if (!window_) {
        eng::Console::printf_error("lantrens: the gallery's window could not be opened");
        return;
    }
    Game::load_ui_files(
        options.resource_root.empty() ? Story::default_resource_root() : options.resource_root, theme_);
    loop_ = std::make_unique<eng::MainLoop>(tree_, *window_, input_, &input_map_);
    eng::Renderer& renderer = window_->get_renderer();
    eng::Gui* gui = eng::Gui::of(&tree_);
    gui->set_theme(&theme_);
    gui->set_renderer(&renderer);
    gui->set_clipboard(&clipboard_);
    gui->set_viewport(renderer.get_visible_rect());
    window_->resized.connect(
        [this] { eng::Gui::of(&tree_)->set_viewport(window_->get_renderer().get_visible_rect()); });
    // Made last, when the interface already has its theme, renderer and viewport.
    auto* gallery = tree_.get_root()->create_child<WidgetGallery>(&renderer);
    gallery->show_overlays();
}

GalleryRun::~GalleryRun() {
    // The controls hold the renderer's textures: they go before it.
    while (!tree_.get_root()->get_children().empty())
        tree_.get_root()->remove_child(tree_.get_root()->get_children().back());
    // The loop was given references to the tree and the window, so it goes while both are still
    // there.
    loop_.reset();
}

std::shared_ptr<const eng::Image> GalleryRun::screen_picture() {
    // Null when the window never opened.
    return window_ ? window_->get_renderer().capture() : nullptr;
}

int GalleryRun::run() {
    if (!loop_)
        return 1;
    return loop_->run();
}
