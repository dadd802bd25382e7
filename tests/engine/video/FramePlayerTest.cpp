/*
 * Loads folders of numbered pictures as frame sets and plays them on a scene tree's clock. Small
 * made-up picture files, one byte each, go through a decoder registered for their extension, so
 * the grey level read back tells which frame is showing. Time moves only when a test steps the
 * tree, which makes each frame change exact and repeatable. The folder tests check the optional
 * settings file and the message given for each way a folder can be wrong.
 */
#include "engine/video/FramePlayer.h"

#include "VideoTestRenderer.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/gfx/ImageTextures.h"
#include "engine/io/Files.h"
#include "engine/res/ResourceLoader.h"
#include "engine/video/FrameSet.h"
#include "support/TempUserDirs.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

// Test pictures: one byte, the grey level of a 1x1 picture.
Error decode_level(std::string_view bytes, Image& out, std::string& message) {
    // Any other length is refused, which also gives the tests a picture file that fails to decode.
    if (bytes.size() != 1) {
        message = "not a level";
        return ERR_FILE_CORRUPT;
    }
    // char may be signed, so without the cast a level above 127 would turn negative. Byte 0x14
    // becomes the opaque pixel (20, 20, 20).
    const auto v = static_cast<uint8_t>(bytes[0]);
    return out.set_data(1, 1, {v, v, v, 255}) ? OK : ERR_INVALID_DATA;
}

class FrameSetTest : public ::testing::Test {
protected:
    // Must come before any folder is loaded: the decoder is what makes a .lvl file a picture.
    void SetUp() override { loader.add_image_decoder("lvl", decode_level); }

    // A folder with the given files (name and content); its path.
    std::string folder(const std::vector<std::pair<std::string, std::string>>& files) {
        // A new folder on each call (set0, set1 and so on), so the files of one case cannot leak
        // into the next.
        const std::string dir = dirs.root() + "/set" + std::to_string(folders_++);
        // EXPECT, not ASSERT, because a function that returns a value cannot use ASSERT.
        EXPECT_EQ(Files::make_dirs(dir), OK);
        for (const auto& [name, content] : files)
            EXPECT_EQ(Files::write_atomic(dir + "/" + name, content), OK);
        return dir;
    }
    static int level(const std::shared_ptr<const Image>& image) {
        // -1 lies outside the range of a byte, so a missing picture cannot pass for a black one.
        return image ? image->get_pixel(0, 0).r : -1;
    }

    TempUserDirs dirs;
    ResourceLoader loader{"/"};
    SceneTree tree;

private:
    int folders_ = 0;
};

TEST_F(FrameSetTest, NumberedPicturesPlayAtTheirRateOnTheTreeClock) {
    // Levels 10, 20 and 30. Sorted as text, 10 would come before 2; the frames must follow the
    // numbers instead. The text file is ignored because its name is not a number.
    const std::string dir = folder({{"1.lvl", "\x0a"},
                                    {"2.lvl", "\x14"},
                                    {"10.lvl", "\x1e"},
                                    {"frames.ini", "[frames]\n\ncount=3\nrate=4.0\nloop=true\n"},
                                    {"notes.txt", "not a frame"}});
    std::string message;
    auto set = FrameSet::load_folder(dir, loader, message);
    ASSERT_TRUE(set) << message;
    const FrameSet::Animation* a = set->get_animation("default");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->frames.size(), 3u);
    EXPECT_EQ(a->fps, 4.0);

    auto* player = tree.get_root()->create_child<FramePlayer>();
    VideoTestRenderer renderer;
    ImageTextures textures(&renderer);
    player->set_textures(&textures);
    player->set_frames(set);
    // The first frame is there as soon as the set is given, before anything plays.
    EXPECT_EQ(level(player->get_frame()), 10);
    ASSERT_TRUE(player->play());
    // Four frames a second: 0.25 s each, in number order (10 after 2), round and round.
    const int want[] = {10, 20, 30, 10, 20, 30, 10};
    for (int expected : want) {
        EXPECT_EQ(level(player->get_frame()), expected) << "at " << tree.get_time();
        ASSERT_TRUE(player->get_texture());
        // Two steps make one frame's time, so a frame must survive the first and change on the
        // second. 0.125 is exact in binary, so the clock gathers no rounding error at the frame
        // edges.
        tree.step(0.125);
        tree.step(0.125);
    }
    // Seven frames were shown but only three pictures exist, so a texture is made once for each
    // picture and reused as the loop comes round.
    EXPECT_EQ(renderer.textures_made, 3);
    // After 1.75 s the eighth frame shows, which is 20 again. Without the pause, half a second
    // more would move on two frames, to 10.
    tree.set_pause(true);
    tree.step(0.5);
    EXPECT_EQ(level(player->get_frame()), 20);

    ConsoleCapture console;
    // The folder gives just the default animation; asking for another fails and says so on the
    // console.
    EXPECT_FALSE(player->play("walk"));
    EXPECT_TRUE(console.contains("no animation walk"));
}

TEST_F(FrameSetTest, AnAnimationThatDoesNotLoopStopsOnItsLastFrame) {
    std::string message;
    auto set = FrameSet::load_folder(
        folder(
            {{"001.lvl", "\x01"}, {"002.lvl", "\x02"}, {"frames.ini", "[frames]\n\nrate=10\nloop=false\n"}}),
        loader, message);
    ASSERT_TRUE(set) << message;
    auto* player = tree.get_root()->create_child<FramePlayer>();
    int finished = 0;
    player->animation_finished.connect([&] { ++finished; });
    player->set_frames(set);
    player->play();
    // At 10 frames a second this is halfway through the second and last frame.
    tree.step(0.15);
    EXPECT_EQ(level(player->get_frame()), 2);
    EXPECT_EQ(finished, 0);
    // 0.25 s in all is past the end at 0.2 s, so it finishes now: the last frame gets its full
    // time first.
    tree.step(0.1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(player->is_playing());
    // Long after the end the last frame stays up and the signal does not come again.
    tree.step(1.0);
    EXPECT_EQ(level(player->get_frame()), 2);
    EXPECT_EQ(finished, 1);
}

// Reads only a PNG's size (no picture decoder lives in the engine yet): enough to read the shipped set.
Error png_size_only(std::string_view bytes, Image& out, std::string& message) {
    // A PNG starts with 8 signature bytes, of which the second to fourth spell PNG. Then come the
    // first chunk's length and type, so the width is at byte 16, the height at 20, and 24 bytes
    // are needed.
    if (bytes.size() < 24 || bytes.substr(1, 3) != "PNG") {
        message = "not a PNG";
        return ERR_FILE_CORRUPT;
    }
    // PNG numbers have the high byte first: 0, 0, 10, 0 is 10 * 256 = 2560. The cast to an
    // unsigned byte keeps values of 128 and more from spreading their sign over the others.
    const auto be32 = [&](size_t at) {
        return static_cast<int>(
            static_cast<uint8_t>(bytes[at]) << 24 | static_cast<uint8_t>(bytes[at + 1]) << 16 |
            static_cast<uint8_t>(bytes[at + 2]) << 8 | static_cast<uint8_t>(bytes[at + 3]));
    };
    const int w = be32(16), h = be32(20);
    // The pixels are all zero, as only the size is of interest. Casting the width first makes the
    // product a size_t, not an int.
    return out.set_data(w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * Image::BYTES_PER_PIXEL))
               ? OK
               : ERR_INVALID_DATA;
}

TEST_F(FrameSetTest, TheShippedFrameSetReads) {
    loader.add_image_decoder("png", png_size_only);
    std::string message;
    // Read from the resources themselves, so a changed picture count, rate or size there must be
    // matched in the numbers below.
    auto set = FrameSet::load_folder(std::string(LANTRENS_RESOURCE_ROOT) + "/assets/main/frames/lantern_sway",
                                     loader, message);
    ASSERT_TRUE(set) << message;
    const FrameSet::Animation* a = set->get_animation(FrameSet::DEFAULT_ANIMATION);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->frames.size(), 12u);
    EXPECT_EQ(a->fps, 12.0);
    EXPECT_TRUE(a->loop);
    EXPECT_EQ(a->frames[0]->get_width(), 2560);
}

TEST_F(FrameSetTest, BadFoldersAreRefusedWithTheFileAndWhy) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> files;
        std::string message; // after the folder's path
    };
    // A message goes on with a colon where the folder as a whole is at fault, and with a slash and
    // a name where one file is. The last case ends after the line number, 3, as the blank line
    // counts, and leaves the wording after it open.
    const Case cases[] = {
        {{{"a.lvl", "\x01"}}, ": no numbered pictures"},
        {{{"1.lvl", "\x01"}, {"01.lvl", "\x02"}}, "/1.lvl: frame 1 is also 01.lvl"},
        {{{"1.lvl", "too long"}}, "/1.lvl: not a level"},
        {{{"1.txt", "text"}}, "/1.txt: not a picture"},
        {{{"1.lvl", "\x01"}, {"frames.ini", "[frames]\n\nrate=0\n"}},
         "/frames.ini: [frames] rate must be a number above 0 and at most 1000"},
        {{{"1.lvl", "\x01"}, {"frames.ini", "[frames]\n\nloop=\"yes\"\n"}},
         "/frames.ini: [frames] loop must be true or false"},
        {{{"1.lvl", "\x01"}, {"frames.ini", "[frames]\n\ncount=2\n"}},
         "/frames.ini: [frames] count must be the number of pictures, 1"},
        {{{"1.lvl", "\x01"}, {"frames.ini", "[frames]\n\nrate=\n"}}, "/frames.ini:3: "},
    };
    for (const Case& c : cases) {
        const std::string dir = folder(c.files);
        std::string message;
        EXPECT_FALSE(FrameSet::load_folder(dir, loader, message));
        // rfind from position 0 tests for a prefix, so a message may say more than the case lists.
        EXPECT_EQ(message.rfind(dir + c.message, 0), 0u) << message;
    }
    std::string message;
    EXPECT_FALSE(FrameSet::load_folder(dirs.root() + "/missing", loader, message));
    // A folder that cannot be listed has its own message, different from one that holds no
    // pictures.
    EXPECT_NE(message.find("/missing: cannot list the folder"), std::string::npos);
}

} // namespace
