/*
 * Checks that a credits file becomes a list of works plus error strings, that a work's licence
 * text leads to the right link, and that the about screen acts on the same data. The loader tests
 * compare names and messages exactly, and one test holds the shipped credits against the score and
 * audio folders. For the screen, a fixture puts an Audio node and an AboutMenu under one scene
 * tree and swaps the opening of links for a recorder. Its tests emit button signals, then read
 * back the current song or the recorded links.
 */
#include "Data/Credits/Component.h"
#include "Data/Credits/CreditsFile.h"
#include "Global/AudioManager/Audio.h"
#include "Global/GameMenu/submenus/AboutMenu.h"
#include "engine/audio/AudioSample.h"
#include "engine/audio/SongPlayer.h"
#include "engine/core/SceneTree.h"
#include "engine/io/Files.h"
#include "engine/ui/LinkButton.h"
#include "support/TempUserDirs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

// Writes to one fixed name, so a second call in the same test replaces the earlier file and
// returns the same path. The check is an EXPECT because gtest's ASSERT macros cannot be used in a
// function that returns a value.
std::string write(const TempUserDirs& dirs, const std::string& text) {
    const std::string path = dirs.root() + "/credits.yaml";
    EXPECT_EQ(eng::Files::write_atomic(path, text), eng::OK);
    return path;
}

} // namespace

// Each fault is told at its work's line and leaves that work out; the sound ones around it stay.
TEST(CreditsFile, EveryFaultIsToldAtItsLineAndTheSoundWorksStay) {
    TempUserDirs dirs;
    const std::string path =
        write(dirs, R"yaml(- {name: a, title: A, type: Music, author: Me, license: Own work}
- {name: b, title: B, type: Code, author: X, license: MIT License, source_page: "file:///etc/passwd"}
- {name: c, title: C, type: Code, author: X, license: zlib, author_page: "javascript:alert(1)"}
- {name: d, title: D, type: Poem, author: X, license: Own work}
- {name: e, type: Sound, author: X, license: Own work}
- {name: a, title: A again, type: Sound, author: X, license: Own work}
- {name: f, title: F, type: Sound, author: X, license: Own work, colour: red}
- {name: g, title: G, type: Sound, author: X, license: "CC BY 4.0", source_page: "https://example.org/g"}
)yaml");
    const CreditsFile::Result result = CreditsFile::load(path);
    std::vector<std::string> names;
    for (const Component::Data& work : result.works)
        names.push_back(work.name);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "g"}));
    // Vectors are compared in order, so the errors must come in line order as well as match word
    // for word.
    const std::vector<std::string> expected{
        path + ":2: source_page must be an http or https link, not 'file:///etc/passwd'",
        path + ":3: author_page must be an http or https link, not 'javascript:alert(1)'",
        path + ":4: type 'Poem' is none of Music, Sound, Picture, SoundFont, Font, Code",
        path + ":5: a work needs its name, title, author and license",
        path + ":6: the name 'a' is credited twice",
        path + ":7: unknown field 'colour'"};
    EXPECT_EQ(result.errors, expected);
    EXPECT_EQ(CreditsFile::load(write(dirs, "name: a\n")).errors,
              std::vector<std::string>{path + ":1: the credits are a list of works"});
    // A file that does not exist gives an empty list of works.
    EXPECT_EQ(CreditsFile::load(dirs.root() + "/none.yaml").works.size(), 0u);
}

TEST(Component, TheLicenceLinkOfEachKindOfLicence) {
    struct Case {
        const char* license;
        const char* link;
    };
    // For the CC licences the terms and the version become part of the address in lower case: "CC
    // BY-NC-SA 3.0" ends in by-nc-sa/3.0/.
    for (const Case& c : std::vector<Case>{
             {"CC BY 4.0", "https://creativecommons.org/licenses/by/4.0/"},
             {"CC BY-ND 3.0", "https://creativecommons.org/licenses/by-nd/3.0/"},
             {"CC BY-NC-SA 3.0", "https://creativecommons.org/licenses/by-nc-sa/3.0/"},
             {"PIXABAY LICENSE CERTIFICATE", "https://pixabay.com/service/license-summary/"},
             {"See Source Page", "https://example.org/source"},
             {"MIT License", "https://example.org/licence"},
             {"zlib", "https://example.org/licence"},
             {"Own work", ""},
         }) {
        // The author, source and licence pages all differ, so the result shows which field was
        // picked. "Own work" must give an empty link even though a licence page is filled in here.
        Component::Data work{"w",
                             "W",
                             "Code",
                             "X",
                             "https://example.org/author",
                             "https://example.org/source",
                             c.license,
                             "https://example.org/licence",
                             ""};
        EXPECT_EQ(Component::license_link(work), c.link) << c.license;
    }
}

// Every song and sound the build makes is credited, with no fault in the file.
TEST(CreditsFile, TheShippedCreditsNameEverySongAndSound) {
    const CreditsFile::Result result =
        CreditsFile::load(std::string(LANTRENS_SOURCE_DIR) + "/content/" + CreditsFile::FILE_NAME);
    // gtest evaluates the streamed message just when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(result.errors.empty()) << result.errors.front();
    std::set<std::string> music, sounds;
    // Whatever is not of type Music lands in sounds, pictures and code included.
    for (const Component::Data& work : result.works)
        (work.type == "Music" ? music : sounds).insert(work.name);
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(LANTRENS_SOURCE_DIR) + "/content/media/scores"))
        EXPECT_TRUE(music.count(entry.path().stem().string())) << entry.path();
    // The iterator does not go down into subfolders. An .ogg whose stem is credited as music is
    // passed over, and the others need a credit among the sounds.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(LANTRENS_RESOURCE_ROOT) + "/audio"))
        if (entry.path().extension() == ".ogg" && !music.count(entry.path().stem().string())) {
            EXPECT_TRUE(sounds.count(entry.path().stem().string())) << entry.path();
        }
}

// The tree is declared after dirs and so is destroyed before the temporary folder goes. audio and
// about are plain pointers to nodes created under the tree's root, and the fixture does not delete
// them.
class AboutMenuFixture : public ::testing::Test {
protected:
    AboutMenuFixture() {
        audio = tree.get_root()->create_child<Audio>();
        // The samples are zeros, since the tests ask for the name of the current song and not for
        // what is heard. "theme" is also a credited work, while "lib" below has no song.
        for (const char* song : {"theme", "other"})
            audio->get_song_player().add_song(
                song, {std::make_shared<eng::AudioSample>(std::vector<int16_t>(96, 0), 48000, 2)});
        const std::string path =
            write(dirs, R"(- {name: theme, title: Theme, type: Music, author: Me, license: Own work}
- name: lib
  title: A library
  type: Code
  author: Someone
  author_page: "https://example.org/someone"
  source_page: "https://example.org/lib"
  license: See Source Page
)");
        about = tree.get_root()->create_child<AboutMenu>(ScreenContext{.audio = audio}, path);
        // Returning true reports the link as opened, so no browser is needed, and the order of the
        // addresses is kept.
        about->open_link = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        };
        // One frame runs before a test body starts.
        tree.step(0.1);
    }

    TempUserDirs dirs;
    eng::SceneTree tree;
    Audio* audio = nullptr;
    AboutMenu* about = nullptr;
    std::vector<std::string> opened;
};

TEST_F(AboutMenuFixture, ASongPlaysWhenPickedAndALibraryStopsIt) {
    ASSERT_EQ(about->get_components().size(), 2u);
    about->find_component("theme")->pressed.emit();
    EXPECT_EQ(audio->get_current_song(), "theme");
    EXPECT_EQ(about->get_title_button()->get_text(), "Theme");
    EXPECT_TRUE(about->get_license_button()->is_disabled()) << "our own work has no licence page";
    // No song was added under the name "lib", so picking it leaves the current song empty instead
    // of letting "theme" go on.
    about->find_component("lib")->pressed.emit();
    EXPECT_EQ(audio->get_current_song(), "");
}

TEST_F(AboutMenuFixture, TheLinksOpenTheSourceTheAuthorAndForSeeSourcePageTheSourceAgain) {
    // The three buttons take their links from the picked work, so the work has to be picked before
    // they are pressed.
    about->find_component("lib")->pressed.emit();
    for (eng::LinkButton* link :
         {about->get_title_button(), about->get_author_button(), about->get_license_button()})
        link->pressed.emit();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/lib", "https://example.org/someone",
                                                "https://example.org/lib"}));
}
