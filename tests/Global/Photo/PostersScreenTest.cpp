/*
 * Checks the poster screen against a small catalogue of real image files and a store in a
 * temporary folder. The fixture writes the images, scans them into the catalogue and builds the
 * loaders on top, and a test then opens the screen and works its buttons. What the screen does is
 * read back from the host, which records the posters set, and from the store, which outlives the
 * screen.
 */
#include "Global/Photo/PostersScreen.h"

#include "Data/FileLoader/FileLoader.h"
#include "Global/Persistent/Persistent.h"
#include "Global/Photo/PosterButton.h"
#include "Global/Photo/PosterCollection.h"
#include "Global/ScreenHost.h"
#include "VN/CGLoader.h"
#include "engine/core/Random.h"
#include "engine/core/SceneTree.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/res/ResourceLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckButton.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Popup.h"
#include "support/IdleHost.h"
#include "support/TempUserDirs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

// Records the paths it is given and reports success, so a test can see both which poster was set
// and that none was.
class PosterHost : public IdleHost {
public:
    bool set_poster(const std::string& path) override {
        posters.push_back(path);
        return true;
    }
    std::vector<std::string> posters;
};

// Three posters in a resource root of their own, the store in a fresh folder.
class PostersFixture : public ::testing::Test {
protected:
    void SetUp() override {
        gui->set_viewport({{0, 0}, {2560, 1440}});
        root = dirs.root() + "/res";
        for (const char* name : {"dawn", "dusk", "night"}) {
            const std::string path = root + "/assets/main/posters/" + name + ".png";
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            // The files have to be complete before the catalogue scans the folder below, and the
            // stream, being a temporary, is closed at the end of this statement.
            std::ofstream(path, std::ios::binary) << eng::Image(64, 36, {30, 40, 90, 255}).encode_png();
        }
        ASSERT_TRUE(catalogue.update(root));
        loader = std::make_unique<eng::ResourceLoader>(root);
        eng::ImageCodec::register_decoders(*loader);
        cgs = std::make_unique<CGLoader>(catalogue, *loader);
        store = tree.get_root()->create_child<Persistent>(dirs.game_dir() + "/Persistent");
    }
    PostersScreen* open() {
        auto* screen = tree.get_root()->create_child<PostersScreen>(
            ScreenContext{.main = &host, .persistent = store}, cgs.get());
        // Runs one frame, so that the tests look at a screen that has already been stepped.
        tree.step(0.1);
        return screen;
    }

    TempUserDirs dirs;
    std::string root;
    FileLoader catalogue;
    std::unique_ptr<eng::ResourceLoader> loader;
    std::unique_ptr<CGLoader> cgs;
    eng::SceneTree tree;
    // Needs the tree, which must therefore be declared above it.
    eng::Gui* gui = eng::Gui::of(&tree);
    Persistent* store = nullptr;
    PosterHost host;
};

} // namespace

TEST_F(PostersFixture, TheSelectedPosterIsFramedAndSetAsTheMenusPoster) {
    PostersScreen* screen = open();
    ASSERT_EQ(screen->get_buttons().size(), 3u);
    EXPECT_EQ(screen->get_selected(), 0) << "the first is selected at once";
    screen->get_buttons()[2]->grab_focus();
    EXPECT_EQ(screen->get_selected(), 2);
    // Exactly one button keeps the frame: focusing the third must also take it from the first,
    // which was selected on opening.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(screen->get_buttons()[i]->is_perma_focused(), i == 2) << i;
    screen->get_set_button()->pressed.emit();
    // Index 2 is night, the last of dawn, dusk and night. The host receives the path relative to
    // the resource root.
    EXPECT_EQ(host.posters, std::vector<std::string>{"assets/main/posters/night.png"});
    screen->get_view_button()->pressed.emit();
    EXPECT_TRUE(screen->get_fullscreen()->is_open());
}

// While the player asks for a random poster, no poster can be set, whichever is selected, also when
// the screen is made again in a later run.
TEST_F(PostersFixture, TheRandomToggleIsStoredAndKeepsSetAsPosterDisabled) {
    PostersScreen* screen = open();
    EXPECT_FALSE(screen->get_set_button()->is_disabled());
    screen->get_random_toggle()->set_pressed(true);
    EXPECT_TRUE(store->get_value(PostersScreen::SECTION, PostersScreen::RANDOM_KEY, false).truthy());
    // Selecting a poster normally leaves it ready to be set, so each selection is tried to show
    // that it does not enable the button again.
    for (int i : {0, 1, 2}) {
        screen->get_buttons()[static_cast<size_t>(i)]->grab_focus();
        EXPECT_TRUE(screen->get_set_button()->is_disabled()) << i;
    }
    // Called directly, past the disabled button: the method itself has to refuse as well.
    screen->set_as_poster();
    EXPECT_TRUE(host.posters.empty());
    // The returned owner is dropped here, which destroys the screen. The store stays in the tree,
    // so the new screen can know the setting only from there.
    tree.get_root()->remove_child(screen);
    PostersScreen* again = open();
    EXPECT_TRUE(again->get_set_button()->is_disabled());
    EXPECT_TRUE(again->get_random_toggle()->is_pressed());
    again->get_random_toggle()->set_pressed(false);
    EXPECT_FALSE(again->get_set_button()->is_disabled());
}

TEST_F(PostersFixture, ARandomPosterIsOneOfTheCataloguesAndNoneWithoutPosters) {
    const PosterCollection posters(catalogue);
    // The fixed seed makes the draws repeatable. Sixty draws from three posters are enough for
    // each to turn up, and the set drops the repeats.
    eng::Random random(7);
    std::set<std::string> drawn;
    for (int i = 0; i < 60; ++i)
        drawn.insert(posters.pick_random(random)->tex);
    EXPECT_EQ(drawn, (std::set<std::string>{"assets/main/posters/dawn.png", "assets/main/posters/dusk.png",
                                            "assets/main/posters/night.png"}));
    // An empty catalogue gives null instead of a poster, so a caller has to check the result
    // before using it.
    EXPECT_EQ(PosterCollection(FileLoader()).pick_random(random), nullptr);
}
