/*
 * Checks how pictures named ahead of time get loaded, pooled and dropped, driven either by stories
 * run through the harness or directly through update_video_pool. A name that needs a load is
 * pending first and joins the pool during pump(), while a resource the cache still holds joins at
 * once. This is why the checks on pending names stand before pump() and the checks on pooled
 * resources after it. References held by a test matter too, since they keep a resource in the
 * cache.
 */
#include "VN/VideoPreloader.h"

#include "VNMediaHarness.h"
#include "engine/core/Console.h"
#include "engine/gfx/ImageTextures.h"
#include "engine/gfx/NullRenderer.h"
#include "engine/ui/Gui.h"
#include "engine/video/FrameSet.h"
#include "engine/video/VideoStream.h"

namespace {

class VideoPreloaderTest : public VNMediaHarness {};

TEST_F(VideoPreloaderTest, ListedPicturesLoadInTheBackgroundAndGoOnTheFirstLineThatDoesNotListThem) {
    int updates = 0;
    pool().video_pool_updated.connect([&](const VideoPreloader::Pool&) { ++updates; });
    write_story("walk",
                "@load_video bar\n@load_video sway\n$ red\nOne.\n@free_video bar\nTwo.\n@free_all\nThree.\n");
    ASSERT_TRUE(story->start_from_event_name("walk"));
    EXPECT_TRUE(pool().is_pending("bar"));
    EXPECT_TRUE(pool().get_pool().empty()) << "nothing waits for the loads";
    pump();
    // One signal for each picture that joined, bar and sway. The picture red is on screen by now
    // and is not counted in the pool.
    EXPECT_EQ(updates, 2);
    ASSERT_EQ(pool().get_pool().size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<eng::VideoStream>(pool().get_pool().at("bar")));
    auto frames = std::dynamic_pointer_cast<eng::FrameSet>(pool().get_pool().at("sway"));
    ASSERT_TRUE(frames) << "a frame set joins the pool once its frames are in";
    EXPECT_EQ(frames->get_animation("default")->frames.size(), 3u);
    EXPECT_EQ(pool().get_video("bar"), pool().get_pool().at("bar")) << "a pooled picture is not loaded again";

    // Capturing has to begin before the story moves on, because the free_video message is written
    // during that move.
    eng::ConsoleCapture console;
    story->forward_to_pause();
    EXPECT_EQ(pool().get_pool().count("bar"), 0u);
    EXPECT_EQ(pool().get_pool().count("sway"), 1u);
    EXPECT_TRUE(console.contains("free_video(bar)"));
    // Drops the test's own reference to sway. While it lived, the cache could serve the frame set
    // without a load, and sway would join at once instead of being pending below.
    frames.reset();
    story->forward_to_pause();
    EXPECT_TRUE(pool().get_pool().empty());
    EXPECT_TRUE(pool().is_pending("sway")) << "the line after free_all still lists it: it loads again";
}

TEST_F(VideoPreloaderTest, ThePicturesOfTheNextPictureLinesJoinAheadAndGoOnceBehind) {
    // The look-ahead covers two picture lines: at One it is red and green, at Two green and blue,
    // at Four nothing.
    write_story("ahead", "One.\n$ red\nTwo.\n$ green with fade\nThree.\n$ blue\nFour.\n");
    auto pooled = [this] {
        std::vector<std::string> names;
        // Names come in the pool's own iteration order, and the expected lists below are written
        // to match it.
        for (const auto& [name, resource] : pool().get_pool())
            names.push_back(name);
        return names;
    };
    ASSERT_TRUE(story->start_from_event_name("ahead"));
    EXPECT_TRUE(pool().is_pending("red"));
    EXPECT_TRUE(pool().is_pending("green"));
    EXPECT_FALSE(pool().is_pending("blue")) << "two picture lines ahead, no more";
    pump();
    EXPECT_EQ(pooled(), (std::vector<std::string>{"green", "red"}));

    story->forward_to_pause();
    EXPECT_EQ(to().get_cg_name(), "red") << "shown from the pool";
    pump();
    EXPECT_EQ(pooled(), (std::vector<std::string>{"blue", "green"})) << "red is behind: it goes";
    // Two more pauses take the story past green and blue. Green comes in with a fade, so the
    // transition is hurried to its end before the shown picture is checked.
    story->forward_to_pause();
    story->forward_to_pause();
    bg->speed_up_transition();
    EXPECT_EQ(to().get_cg_name(), "blue");
    EXPECT_TRUE(pooled().empty()) << "no picture line left ahead";
}

TEST_F(VideoPreloaderTest, APictureTheCacheStillHoldsJoinsAtOnceWithItsTexturesPrepared) {
    eng::NullRenderer renderer;
    eng::ImageTextures& textures = eng::Gui::of(&tree)->get_image_textures();
    textures.set_renderer(&renderer);
    // One name for each kind of resource: a still image, a frame set and a video stream.
    for (const char* name : {"red", "sway", "bar"}) {
        std::string message;
        // Something else still shows it: the resource cache serves it without a load.
        std::shared_ptr<eng::Resource> shown = cgs->load(name, message);
        ASSERT_TRUE(shown) << message;
        int updates = 0;
        eng::Connection c =
            pool().video_pool_updated.connect([&](const VideoPreloader::Pool&) { ++updates; });
        // There is no pump() after this call, so the checks below hold only if the picture joined
        // within the call itself.
        pool().update_video_pool({name});
        EXPECT_EQ(pool().get_pool().count(name), 1u) << name;
        EXPECT_FALSE(pool().is_pending(name)) << name;
        EXPECT_EQ(updates, 1) << name;
        // The handler refers to the counter of this round, which is gone in the next one, so it
        // must be disconnected here.
        c.disconnect();

        // Gathers the images whose textures should be ready: the still itself, the frames of the
        // default animation, or the first frame of the video.
        std::vector<std::shared_ptr<const eng::Image>> pictures;
        if (auto image = std::dynamic_pointer_cast<const eng::Image>(shown))
            pictures.push_back(image);
        else if (auto set = std::dynamic_pointer_cast<const eng::FrameSet>(shown))
            pictures = set->get_animation("default")->frames;
        else if (auto video = std::dynamic_pointer_cast<const eng::VideoStream>(shown))
            pictures.push_back(video->get_first_frame());
        EXPECT_GT(textures.get_prepared_count(), 0u) << name << ": uploaded over the next frames";
        tree.step(FRAME);
        textures.upload_prepared();
        for (const auto& p : pictures)
            EXPECT_TRUE(textures.has(*p)) << name;
        // Empties the pool so that the next name starts afresh.
        pool().free_all();
    }
}

TEST_F(VideoPreloaderTest, UnknownNamesLoadNothingAndAPendingLoadIsWithdrawnWhenItsNameGoes) {
    eng::ConsoleCapture console;
    pool().load_video("nowhere");
    EXPECT_FALSE(pool().is_pending("nowhere"));
    EXPECT_EQ(pool().get_video("nowhere"), nullptr);
    EXPECT_TRUE(console.contains("CG (nowhere) not found."));
    EXPECT_EQ(pool().get_video(""), nullptr);

    // The list is the whole set wanted, not an addition: leaving bar out of the next call
    // withdraws its load, while red stays pending.
    pool().update_video_pool({"bar", "red"});
    EXPECT_TRUE(pool().is_pending("bar"));
    pool().update_video_pool({"red"});
    EXPECT_FALSE(pool().is_pending("bar"));
    // The file must also leave the loader's queue, or it would still be read for nothing.
    EXPECT_FALSE(background->is_queued("assets/main/videos/bar.webm"));
    pump();
    EXPECT_EQ(pool().get_pool().count("bar"), 0u);
    EXPECT_EQ(pool().get_pool().count("red"), 1u);

    // A damaged file is told and not pooled.
    pool().update_video_pool({"red", "broken_film"});
    pump();
    EXPECT_EQ(pool().get_pool().count("broken_film"), 0u);
    // Looks for the name alone, so the wording of the error is free to change.
    bool told = false;
    for (const std::string& line : console.errors())
        told |= line.find("broken_film") != std::string::npos;
    EXPECT_TRUE(told);
}

} // namespace
