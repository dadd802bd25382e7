/*
 * Checks the Album, which gathers the pictures, videos and frame sets that an event's story shows
 * and lets the player leaf through them. The fixture writes a resource root to disk, has
 * FileLoader catalogue it and builds a CGLoader on top. album_of then parses a story text into an
 * FFEvent and fills and opens an Album with it. The tests compare the gathered names, the kind of
 * each entry and the way the index, the indicator text and the thumbnails move together.
 */
#include "Global/GameMenu/submenus/Gallery/Album.h"

#include "Data/FileLoader/FileLoader.h"
#include "Global/GameMenu/submenus/Gallery/CGList.h"
#include "StoryMachine/FFEvent.h"
#include "StoryMachine/FFParser.h"
#include "VN/CGLoader.h"
#include "engine/core/SceneTree.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/res/ResourceLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gui.h"
#include "engine/ui/TextureButton.h"
#include "support/TempUserDirs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A resource root of small pictures: ev_1 and ev_2, another event's other, the frame set ev_sway
// (catalogued by its first frame, its folder with frames.ini beside the images) and the video
// ev_film.webm; an event's story shows them.
class AlbumFixture : public ::testing::Test {
protected:
    void SetUp() override {
        gui->set_viewport({{0, 0}, {2560, 1440}});
        root = dirs.root() + "/res";
        for (const char* name : {"ev_1", "ev_2", "other", "ev_sway"})
            png("assets/main/images/" + std::string(name) + ".png");
        for (int i = 1; i <= 2; ++i)
            png("assets/main/frames/ev_sway/" + std::to_string(i) + ".png");
        write("assets/main/frames/ev_sway/frames.ini", "[frames]\nrate=6.0\nloop=true\n");
        std::filesystem::create_directories(root + "/assets/main/videos");
        std::filesystem::copy_file(std::string(LANTRENS_TEST_FIXTURES) +
                                       "/engine/video/fixtures/moving_bar.webm",
                                   root + "/assets/main/videos/ev_film.webm");
        // The files have to be on disk before the catalogue reads the root, and CGLoader comes
        // last because it is built from both the catalogue and the loader.
        ASSERT_TRUE(catalogue.update(root));
        loader = std::make_unique<eng::ResourceLoader>(root);
        eng::ImageCodec::register_decoders(*loader);
        cgs = std::make_unique<CGLoader>(catalogue, *loader);
    }
    void write(const std::string& relative, const std::string& bytes) {
        const std::string path = root + "/" + relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // Binary mode keeps the PNG bytes unchanged. The stream is a temporary, so the file is
        // closed and complete when the statement ends.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    void png(const std::string& relative) {
        write(relative, eng::Image(32, 18, {90, 60, 30, 255}).encode_png());
    }
    Album* album_of(const std::string& name, const std::string& story) {
        FFParseResult parsed = FFParser().to_event(story, name + ".flfl");
        EXPECT_TRUE(parsed.event);
        // The event moves into the fixture because fill() gets a plain pointer to it, and a local
        // would be gone once this method returns.
        event = std::move(parsed.event);
        event->init();
        auto* album = tree.get_root()->create_child<Album>(nullptr, *cgs);
        album->fill(name, event.get());
        album->open();
        tree.step(0.1);
        return album;
    }
    std::vector<std::string> names(const Album& album) const {
        std::vector<std::string> out;
        for (const auto& [name, path] : album.cg_set)
            out.push_back(name);
        return out;
    }

    // The order of these members matters, since they are destroyed from last to first: the tree
    // goes with its albums before the event, the CGLoader, the loader and the catalogue that the
    // albums were built on.
    TempUserDirs dirs;
    std::string root;
    FileLoader catalogue;
    std::unique_ptr<eng::ResourceLoader> loader;
    std::unique_ptr<CGLoader> cgs;
    std::unique_ptr<FFEvent> event;
    eng::SceneTree tree;
    eng::Gui* gui = eng::Gui::of(&tree);
};

// Covers the cases that gathering has to sort out: a name without the event's prefix, ev_1 shown
// twice, once with a fade, a video, a frame set, black, and ev_missing, which is in no folder.
// ev_2 is on disk but not in the story, so it must not turn up.
constexpr const char* EV =
    "$ other\nA line.\n$ ev_1 with fade\nA line.\n$ ev_film\nA line.\n$ ev_sway\nA line.\n"
    "$ black\nA line.\n$ ev_1\nAgain.\n$ ev_missing\nA line.\n";

} // namespace

TEST_F(AlbumFixture, AnEventShowsThePicturesNamedAfterItElseAllOfThemInOrderOfFirstUse) {
    // For the event ev, the name other drops out, the second ev_1 adds nothing, and ev_missing is
    // left out because it is not in the catalogue.
    EXPECT_EQ(names(*album_of("ev", EV)), (std::vector<std::string>{"ev_1", "ev_film", "ev_sway"}));
    // None named after it: every catalogued picture but black, once each.
    EXPECT_EQ(names(*album_of("plain", EV)),
              (std::vector<std::string>{"other", "ev_1", "ev_film", "ev_sway"}));
    Album* empty = album_of("quiet", "Only words.\n");
    EXPECT_TRUE(empty->cg_set.empty());
    EXPECT_EQ(empty->get_indicator_text(), "0/0");
    // With no entries there is no index to move to, so next() has to leave the album as it is.
    empty->next();
    EXPECT_EQ(empty->get_indicator_text(), "0/0");
}

// Our videos are webm and our frame sets frames.ini folders: what an entry is comes from the catalogue.
TEST_F(AlbumFixture, VideosAndFrameSetsAreToldByTheCatalogueNotByAnExtension) {
    Album* album = album_of("ev", EV);
    // In the order of cg_set: ev_1, ev_film, ev_sway.
    const std::vector<Album::Kind> kinds{Album::Kind::PICTURE, Album::Kind::VIDEO, Album::Kind::FRAMES};
    for (int i = 0; i < 3; ++i) {
        album->show_entry(i);
        EXPECT_EQ(album->get_shown_kind(), kinds[static_cast<size_t>(i)])
            << album->cg_set[static_cast<size_t>(i)].first;
    }
    // kind_of takes a name, so it can be asked about one that is not an entry of this album; a
    // name that is not catalogued gives NONE.
    EXPECT_EQ(album->kind_of("ev_missing"), Album::Kind::NONE);
}

TEST_F(AlbumFixture, NextAndPreviousStopAtTheEndsAndTheStripFollows) {
    Album* album = album_of("ev", EV);
    EXPECT_EQ(album->get_indicator_text(), "1/3");
    album->previous();
    EXPECT_EQ(album->get_indicator_text(), "1/3");
    // Five calls on three entries: the index reaches the third after two, and the other three
    // calls neither wrap round nor run past the end.
    for (int i = 0; i < 5; ++i)
        album->next();
    EXPECT_EQ(album->get_indicator_text(), "3/3");
    EXPECT_TRUE(album->get_next_button()->is_disabled());
    EXPECT_TRUE(album->get_cg_list()->get_button(2)->has_focus()) << "the entry's thumbnail takes the focus";
    // Focusing a thumbnail shows its entry.
    album->get_cg_list()->select(0);
    EXPECT_EQ(album->cg_index, 0);
    // The video's thumbnail is a plate; the pictures' are loaded.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(album->get_cg_list()->has_picture(i)) << i;
    // Close frees it.
    album->get_close_button()->pressed.emit();
    tree.step(0.1);
    EXPECT_EQ(tree.get_root()->get_node("Album"), nullptr);
}
