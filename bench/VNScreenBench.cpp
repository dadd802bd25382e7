// A whole visual-novel frame at 1600x900 with OpenGL (Mesa llvmpipe under the offscreen driver): the
// screen's tree step, its layout and draw list, and the renderer playing it, while a transition plays
// and a line is revealed (budget 8 ms). Every 60th frame starts the next picture change and line.
#include "StoryMachine/FFEvent.h"
#include "StoryMachine/FFParser.h"
#include "StoryMachine/Story.h"
#include "VN/VNScreen.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/gfx/Renderer.h"
#include "engine/io/TranslationServer.h"
#include "engine/os/SdlWindow.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Theme.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Builds fifty picture changes, each followed by one spoken line. The picture number alternates,
// so picture_0 comes with fade and picture_1 with dissolve. The last entry, i = 49, shows
// picture_1, so a restart at picture_0 is a change as well.
std::string scene() {
    std::string text;
    for (int i = 0; i < 50; ++i)
        text += "$ picture_" + std::to_string(i % 2) + " with " + (i % 2 ? "dissolve" : "fade") +
                "\nRosa: The lanterns along the quay come alight one by one, and the water below them "
                "turns to amber and gold while the ferry slows.\n";
    return text;
}

void BM_VNScreenFrameGL(benchmark::State& state) {
    // The last argument 0 keeps a driver already chosen in the environment. SDL reads the variable
    // when its video starts, so this must come before the window is created.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    eng::Console::set_quiet(true);
    eng::SdlWindow::Options options;
    options.size = {1600, 900};
    options.vsync = false;
    auto window = eng::SdlWindow::create(options);
    if (!window) {
        state.SkipWithError("no window under the offscreen driver");
        return;
    }
    eng::Renderer& renderer = window->get_renderer();
    eng::Theme theme;
    theme.load(std::string(LANTRENS_SOURCE_DIR) + "/content/theme.yaml");
    eng::TranslationServer translations;
    translations.set_locale("en_US", false);
    {
        // The tree has its own block, so it is gone before the theme, translations and window
        // whose addresses it was given.
        eng::SceneTree tree;
        eng::Gui* gui = eng::Gui::of(&tree);
        gui->set_theme(&theme);
        gui->set_renderer(&renderer);
        auto* story = tree.get_root()->create_child<Story>();
        story->set_translation_server(&translations);
        auto* vn = tree.get_root()->create_child<VNScreen>();
        vn->open();
        FFParser parser;
        // Shared ownership lets the same parsed event be started again below.
        std::shared_ptr<FFEvent> event(parser.to_event(scene(), "bench.flfl").event.release());
        story->start_from_event(event, true);
        int frame = 0;
        for (auto _ : state) {
            tree.step(1.0 / 60);
            renderer.begin_frame({0, 0, 0, 1});
            gui->draw().play(renderer);
            renderer.end_frame();
            // Sixty steps of 1/60 s put one second of tree time between two lines.
            if (++frame % 60 == 0) {
                vn->forward();
                // The scene is finite while the benchmark chooses its own number of iterations, so
                // a finished story begins again.
                if (!story->is_running())
                    story->start_from_event(event, true);
            }
        }
        tree.get_root()->remove_child(vn);
        gui->set_renderer(nullptr);
    }
}
// At 8 ms a frame, two seconds hold 250 frames and so four line changes.
BENCHMARK(BM_VNScreenFrameGL)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
