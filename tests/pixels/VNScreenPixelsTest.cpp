/*
 * Plays a short script through the story and its screen and checks drawn frames at chosen moments:
 * the first line, the name popup, a transition and the choice menu. The script is parsed into an
 * event that the story runs, while the screen, which was given that story, shows it. The test
 * moves on by forward() and by stepping time in sixtieths of a second, so each check depends on
 * all the calls before it. Text is checked by counting bright pixels in a region, not by comparing
 * whole pictures.
 */
#include "MainGame/Tools/ChangeNamePopup.h"
#include "StoryMachine/FFEvent.h"
#include "StoryMachine/FFParser.h"
#include "StoryMachine/Story.h"
#include "VN/ChoiceButton.h"
#include "VN/ChoiceMenu.h"
#include "VN/Textbox.h"
#include "VN/VNScreen.h"
#include "engine/core/SceneTree.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/SoftwareRenderer.h"
#include "engine/io/TranslationServer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gui.h"
#include "engine/ui/LineEdit.h"
#include "engine/ui/Theme.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

using Pixel = eng::Image::Pixel;

// The opening's first scenes on the screen, drawn by the software renderer at 1280x720 (half the design
// size: design (x, y) is pixel (x/2, y/2)).
class VNScreenPixels : public ::testing::Test {
protected:
    // The theme, renderer and locale are in place before the story and screen are created, and the
    // story comes first because the screen's context points to it.
    void SetUp() override {
        renderer = eng::SoftwareRenderer::create(1280, 720);
        ASSERT_TRUE(renderer);
        theme.load(std::string(LANTRENS_SOURCE_DIR) + "/content/theme.yaml");
        gui = eng::Gui::of(&tree);
        gui->set_theme(&theme);
        gui->set_renderer(renderer.get());
        translations.set_locale("en_US", false);
        story = tree.get_root()->create_child<Story>();
        story->set_translation_server(&translations);
        vn = tree.get_root()->create_child<VNScreen>(ScreenContext{.story = story});
        vn->open();
    }
    // The screen leaves the tree while the story it uses still exists, and only then does the gui
    // let go of the renderer.
    void TearDown() override {
        tree.get_root()->remove_child(vn);
        gui->set_renderer(nullptr);
    }

    void play(const std::string& text) {
        FFParser parser;
        // The shared pointer takes over the event that the parser's result gives up with
        // release().
        std::shared_ptr<FFEvent> event(parser.to_event(text, "ec_1.flfl").event.release());
        ASSERT_TRUE(event);
        ASSERT_TRUE(story->start_from_event(event, true));
    }
    void advance(double seconds) {
        // Half a second is 30 steps; the small margin keeps rounding error from adding a 31st. The
        // layout is updated after each step so that positions read from controls match the next
        // frame.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) {
            tree.step(1.0 / 60);
            gui->update_layout();
        }
    }
    // Draws the current state without stepping time, so taking a picture does not move the story
    // on.
    std::shared_ptr<eng::Image> frame(const std::string& name) {
        renderer->begin_frame({0, 0, 0, 1});
        gui->draw().play(*renderer);
        renderer->end_frame();
        std::shared_ptr<eng::Image> image = renderer->capture();
        std::filesystem::create_directories(LANTRENS_PICTURES_DIR);
        image->save_png(std::string(LANTRENS_PICTURES_DIR) + "/" + name + ".png");
        return image;
    }
    // How many pixels of the region (output pixels) are bright like text (all channels above 200).
    static int bright(const eng::Image& image, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Pixel p = image.get_pixel(x, y);
                // Blue passes from 181, below the limit for red and green, so a slightly warm
                // white counts as text too.
                n += p.r > 200 && p.g > 200 && p.b > 180;
            }
        return n;
    }
    static bool bluish(Pixel p) { return p.b > p.r && p.b > 40; }

    std::unique_ptr<eng::SoftwareRenderer> renderer;
    eng::Theme theme;
    eng::TranslationServer translations;
    // Declared after the renderer, theme and translations, so it is destroyed before them.
    eng::SceneTree tree;
    eng::Gui* gui = nullptr;
    Story* story = nullptr;
    VNScreen* vn = nullptr;
};

// The test's calls follow this order: a line, the name request, a second transition, Rosa's line
// and three choices. A step added here needs a matching call there.
constexpr const char* OPENING =
    "$ black with fade\n"
    "Ferryman: Lantrens, end of the line. Mind your step, the tide is low tonight.\n"
    "@mc_name_input\n@name_input mc\n"
    "$ black with dissolve\n"
    "Rosa: Where do you want to start, {MC}?\n"
    "+! Look at the stage\n\tBoards.\n\t<-\n"
    "+! Check the ledger\n\tDebts.\n\t<-\n"
    "+! Open the back window\n\tSalt air.\n\t<-\n"
    "Done.\n";

} // namespace

TEST_F(VNScreenPixels, FirstLineTransitionPopupAndMenu) {
    play(OPENING);
    advance(2.5);
    auto first = frame("vn_first_line");
    // The box fills the bottom 420 design pixels: blue, with the speaker's name and the line in light text.
    EXPECT_TRUE(bluish(first->get_pixel(640, 650)));
    // The box begins at design row 1440 - 420 = 1020, output row 510, so this region lies wholly
    // inside it.
    EXPECT_GT(bright(*first, 40, 560, 1240, 640), 400) << "the line's text";
    EXPECT_GT(bright(*first, 40, 500, 400, 540), 50) << "the speaker's name";
    EXPECT_EQ(bright(*first, 40, 40, 1240, 200), 0) << "nothing but sky above";

    vn->forward();
    advance(0.3);
    auto popup = frame("vn_name_popup");
    EXPECT_GT(bright(*popup, 340, 250, 940, 470), 100) << "the field's caret and Confirm in the middle";
    ChangeNamePopup* p = vn->get_name_popup();
    ASSERT_NE(p, nullptr);
    p->get_field()->set_text("Lin 林");
    p->confirm();
    advance(0.5);
    vn->forward();
    advance(1);
    vn->forward();
    advance(0.5);
    auto during = frame("vn_transition");
    // No step has run since the picture was taken, so this confirms that the frame shows a
    // transition under way.
    EXPECT_TRUE(vn->is_transitioning());
    const Pixel mid = during->get_pixel(640, 100);
    EXPECT_LT(mid.r + mid.g + mid.b, 60) << "the dissolve goes through black";

    // Leaves time for the dissolve to end before the story is moved on to the choices.
    advance(2);
    vn->forward();
    advance(1.2);
    auto menu = frame("vn_menu");
    ASSERT_EQ(vn->get_choice_menu()->get_buttons().size(), 3u);
    for (ChoiceButton* b : vn->get_choice_menu()->get_buttons()) {
        const eng::Rect2 r = b->get_button()->get_global_rect();
        // Button rectangles are in design pixels and the picture is half that size: a centre at
        // design (1280, 600) is pixel (640, 300), and the region searched runs from 490 to 790 and
        // from 280 to 320.
        const int x = static_cast<int>(r.position.x + r.size.x / 2) / 2;
        const int y = static_cast<int>(r.position.y + r.size.y / 2) / 2;
        EXPECT_GT(bright(*menu, x - 150, y - 20, x + 150, y + 20), 50) << b->get_text();
    }
}
