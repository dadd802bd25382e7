#pragma once

#include "Main/Game.h"
#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/input/InputMap.h"
#include "engine/os/SdlClipboard.h"
#include "engine/ui/Theme.h"

#include <memory>

namespace eng {
class Image;
class MainLoop;
class SdlWindow;
} // namespace eng

// lantrens --ui-gallery: the widget gallery alone in the game's window, with the game's fonts and theme.
class GalleryRun {
public:
    // Opens the window; is_open tells whether that worked (a console line says why not).
    explicit GalleryRun(const Game::Options& options);
    ~GalleryRun();
    GalleryRun(const GalleryRun&) = delete;
    GalleryRun& operator=(const GalleryRun&) = delete;

    bool is_open() const { return window_ != nullptr; }
    eng::SceneTree& get_tree() { return tree_; }
    // The last frame shown.
    std::shared_ptr<const eng::Image> screen_picture();
    // Frames in real time until the tree quits; its exit code.
    int run();

private:
    eng::SceneTree tree_;
    eng::Input input_;
    eng::InputMap input_map_;
    eng::Theme theme_;
    eng::SdlClipboard clipboard_;
    std::unique_ptr<eng::SdlWindow> window_;
    std::unique_ptr<eng::MainLoop> loop_;
};
