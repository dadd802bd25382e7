/*
 * Decodes short videos and checks frames, times and messages against a clip whose content is known
 * by formula. A fixture file serves the basic tests; a command-line tool makes clips in other
 * codecs, containers and sizes in a temporary folder. The usual path is open() with shared bytes,
 * then next_frame() until it stops returning OK. A true end gives ERR_FILE_EOF and an empty
 * message, while any other stop has to explain itself, so the tests look at both. VideoStream is
 * tested last, by itself and through the resource loader.
 */
#include "engine/video/VideoDecoder.h"

#include "engine/gfx/Image.h"
#include "engine/io/Files.h"
#include "engine/res/ResourceLoader.h"
#include "engine/video/VideoStream.h"
#include "support/RunTool.h"
#include "support/TempUserDirs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

using namespace eng;

namespace {

const std::string VIDEO = std::string(LANTRENS_TEST_FIXTURES) + "/engine/video/fixtures/moving_bar.webm";

std::shared_ptr<const std::string> video_bytes() {
    std::string bytes;
    EXPECT_EQ(Files::read_all(VIDEO, bytes), OK);
    // Shared and constant, the form open() takes, so several holders can use the same bytes
    // without a copy.
    return std::make_shared<const std::string>(std::move(bytes));
}

// Frame n of the test video is a flat (40 + 4n, 60, 120) with a white bar at x = 16 + 6n, low down.
void expect_frame(const Image& image, int n) {
    // An ASSERT here leaves only this helper; the calling test goes on with its next statement.
    ASSERT_EQ(image.get_width(), 320);
    ASSERT_EQ(image.get_height(), 180);
    // Left of the bar's first position, so this pixel is always background.
    const Image::Pixel p = image.get_pixel(4, 4);
    // The codecs are lossy and the colours go through YUV, hence the margin of 12. Red changes by
    // only 4 a frame, so the bar's position is needed as a second sign of the right frame.
    EXPECT_NEAR(p.r, 40 + 4 * n, 12) << "frame " << n;
    EXPECT_NEAR(p.g, 60, 12) << "frame " << n;
    EXPECT_NEAR(p.b, 120, 12) << "frame " << n;
    // Frame 12 has its bar at 16 + 72 = 88 and is read 8 px inside it, at 96. The last frame, 47,
    // is read at 306, still inside the 320 px width. Background green is 60, so above 200 can only
    // be the bar.
    EXPECT_GT(image.get_pixel(16 + 6 * n + 8, 160).g, 200) << "frame " << n;
}

TEST(VideoDecoder, DecodesEveryFrameOfTheTestVideoAndRewinds) {
    VideoDecoder decoder;
    std::string message;
    ASSERT_EQ(decoder.open(video_bytes(), "moving_bar.webm", message), OK) << message;
    EXPECT_EQ(decoder.get_width(), 320);
    EXPECT_EQ(decoder.get_height(), 180);
    EXPECT_DOUBLE_EQ(decoder.get_frame_rate(), 24.0);
    EXPECT_NEAR(decoder.get_duration(), 2.0, 0.05);
    EXPECT_EQ(decoder.get_codec_name(), "vp8");
    Image image;
    double time = -1.0;
    // 24 frames a second for 2 seconds.
    for (int n = 0; n < 48; ++n) {
        ASSERT_EQ(decoder.next_frame(image, time, message), OK) << message;
        // The file's timestamps may be rounded to milliseconds: frame 1 is due at 0.04167 s and
        // may be stored as 0.042.
        EXPECT_NEAR(time, n / 24.0, 0.002);
        expect_frame(image, n);
    }
    EXPECT_EQ(decoder.next_frame(image, time, message), ERR_FILE_EOF);
    // Reaching the end is no error, so there is nothing to say.
    EXPECT_EQ(message, "");
    // Works after the end has been reached, and the next frame is the first again, at time 0.
    ASSERT_EQ(decoder.rewind(message), OK);
    ASSERT_EQ(decoder.next_frame(image, time, message), OK);
    EXPECT_EQ(time, 0.0);
    expect_frame(image, 0);
}

TEST(VideoDecoder, TheoraH264AndVp9DecodeLikeVp8) {
    TempUserDirs dirs;
    // The encoder's name goes to the tool; the codec name expected back is a different one, such
    // as h264 for libx264.
    struct Case {
        const char* encoder;
        const char* container;
        const char* file;
        const char* decoder;
    };
    const Case cases[] = {
        {"libtheora", "ogg", "bar.ogv", "theora"},
        {"libx264", "mp4", "bar.mp4", "h264"},
        {"libvpx-vp9", "webm", "bar.webm", "vp9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encoder);
        const std::string path = dirs.root() + "/" + c.file;
        // A failed tool stops the test here, so a missing clip is not mistaken for a decoder
        // fault. The quotes keep a path with spaces in one piece.
        ASSERT_EQ(run_tool(std::string(LANTRENS_MAKE_TEST_VIDEO) + " '" + path + "' " + c.encoder + " " +
                           c.container)
                      .status,
                  0);
        std::string message;
        auto stream = VideoStream::load(path, message);
        ASSERT_TRUE(stream) << message;
        EXPECT_EQ(stream->get_codec_name(), c.decoder);
        VideoDecoder decoder;
        // The stream's own bytes are handed on, so the file is not read a second time.
        ASSERT_EQ(decoder.open(stream->get_bytes(), c.file, message), OK) << message;
        Image image;
        double time = 0.0;
        int n = 0;
        Error e;
        while ((e = decoder.next_frame(image, time, message)) == OK) {
            EXPECT_NEAR(time, n / 24.0, 0.002);
            // Each frame's time is checked, but the pixels only of frames 0, 12, 24 and 36.
            if (n % 12 == 0)
                expect_frame(image, n);
            ++n;
        }
        EXPECT_EQ(e, ERR_FILE_EOF);
        EXPECT_EQ(n, 48);
        EXPECT_EQ(message, "");
    }
}

// Found by a review: frames 1 pixel wide made libswscale write past a buffer of w*h*4 bytes.
TEST(VideoDecoder, NarrowAndOddFramesConvertInsideTheirBuffer) {
    TempUserDirs dirs;
    // All widths are odd. VP8 stores colour at half resolution, rounded up, so a 3x5 picture has
    // 2x3 colour samples while its RGBA buffer is just 60 bytes.
    for (const char* size : {"1x180", "3x5", "17x9"}) {
        SCOPED_TRACE(size);
        const std::string path = dirs.root() + "/narrow.webm";
        ASSERT_EQ(
            run_tool(std::string(LANTRENS_MAKE_TEST_VIDEO) + " '" + path + "' libvpx webm " + size).status,
            0);
        std::string bytes;
        ASSERT_EQ(Files::read_all(path, bytes), OK);
        VideoDecoder decoder;
        std::string message;
        ASSERT_EQ(decoder.open(std::make_shared<const std::string>(bytes), "narrow.webm", message), OK)
            << message;
        int w = 0, h = 0;
        // The expected size is read back from the text given to the tool: "17x9" gives 17 and 9.
        ASSERT_EQ(std::sscanf(size, "%dx%d", &w, &h), 2);
        Image image;
        double time = 0.0;
        int n = 0;
        for (; decoder.next_frame(image, time, message) == OK; ++n) {
            ASSERT_EQ(image.get_width(), w);
            ASSERT_EQ(image.get_height(), h);
            // Blue is 120 in each frame of the clip, so no frame number is needed. The margin is
            // wider than in expect_frame().
            EXPECT_NEAR(image.get_pixel(0, 0).b, 120, 16) << "frame " << n;
        }
        EXPECT_EQ(n, 48) << message;
    }
}

// The decoder's own frames are counted while it holds them: a limit just above what the test video
// keeps decodes it whole (each frame given back is counted off); below, the stream is refused with the
// reason once a frame would pass it.
TEST(VideoDecoder, HoldsTheDecodersFramesToTheirMemoryLimit) {
    const struct {
        size_t limit;
        int frames;
        const char* message;
    } cases[] = {
        {VideoDecoder::FRAME_MEMORY_LIMIT, 48, ""},
        {size_t(1) << 20, 48, ""},
        {size_t(200) << 10, 1, "moving_bar.webm: its frames need more than 200 KB of memory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        VideoDecoder decoder;
        // Set before open(), so it covers the first frame the decoder allocates.
        decoder.set_frame_memory_limit(c.limit);
        std::string message;
        // Opening succeeds under the small limit too: the refusal comes from next_frame().
        ASSERT_EQ(decoder.open(video_bytes(), "moving_bar.webm", message), OK) << message;
        Image image;
        double time = 0.0;
        int n = 0;
        Error err;
        while ((err = decoder.next_frame(image, time, message)) == OK)
            ++n;
        EXPECT_EQ(n, c.frames);
        // Passing the limit ends the stream as a failure, not as an early end of the video.
        EXPECT_EQ(err, c.frames == 48 ? ERR_FILE_EOF : ERR_FILE_CORRUPT);
        EXPECT_EQ(message, c.message);
    }
}

// Only the containers and codecs of the game's videos are read; FFmpeg's others are never tried.
TEST(VideoDecoder, RefusesContainersAndCodecsTheGameDoesNotUse) {
    TempUserDirs dirs;
    const struct {
        const char* encoder;
        const char* format;
        const char* file;
        const char* message;
    } cases[] = {
        {"mpeg4", "avi", "clip.avi", "clip.avi: not a video container"},
        {"ffv1", "matroska", "clip.mkv", "clip.mkv: a ffv1 video: only VP8, VP9, Theora and H.264 play"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = dirs.root() + "/" + c.file;
        ASSERT_EQ(
            run_tool(std::string(LANTRENS_MAKE_TEST_VIDEO) + " '" + path + "' " + c.encoder + " " + c.format)
                .status,
            0);
        std::string bytes;
        ASSERT_EQ(Files::read_all(path, bytes), OK);
        VideoDecoder decoder;
        std::string message;
        EXPECT_EQ(decoder.open(std::make_shared<const std::string>(bytes), c.file, message),
                  ERR_FILE_UNRECOGNIZED);
        // Only the start of the message is compared, so more detail may follow.
        EXPECT_EQ(message.substr(0, std::string(c.message).size()), c.message);
    }
}

TEST(VideoDecoder, TheShippedVideoDecodesWhole) {
    std::string message;
    auto stream = VideoStream::load(
        std::string(LANTRENS_RESOURCE_ROOT) + "/assets/main/videos/lantern_rise.webm", message);
    ASSERT_TRUE(stream) << message;
    VideoDecoder decoder;
    ASSERT_EQ(decoder.open(stream->get_bytes(), "lantern_rise.webm", message), OK) << message;
    Image image;
    double time = 0.0;
    int frames = 0;
    // The loop stops on a failure as well as at the end; the empty message below is what tells the
    // two apart.
    while (decoder.next_frame(image, time, message) == OK)
        ++frames;
    EXPECT_EQ(message, "");
    EXPECT_EQ(frames, 96);
    // The call that met the end left the picture as it was, so this is the size of the last frame.
    EXPECT_EQ(image.get_width(), 640);
    EXPECT_EQ(image.get_height(), 360);
}

TEST(VideoDecoder, DamagedAndTruncatedDataEndsWithAMessage) {
    const auto whole = video_bytes();
    struct Case {
        const char* what;
        std::string bytes;
    };
    // A copy, since the shared bytes are constant.
    std::string flipped = *whole;
    // Inverts every seventh byte of the middle third, so the header survives and the damage falls
    // among the frames.
    for (size_t i = flipped.size() / 3; i < flipped.size() * 2 / 3; i += 7)
        flipped[i] = static_cast<char>(~flipped[i]);
    const Case cases[] = {
        {"nothing", ""},
        {"not a video", std::string(4000, 'x')},
        {"the header only", whole->substr(0, 300)},
        {"cut at a third", whole->substr(0, whole->size() / 3)},
        {"cut a byte short", whole->substr(0, whole->size() - 1)},
        {"scrambled in the middle", flipped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VideoDecoder decoder;
        std::string message;
        // Refusing at once is a valid outcome for any of these, provided the message starts with
        // the name given to open().
        if (decoder.open(std::make_shared<const std::string>(c.bytes), "cut.webm", message) != OK) {
            EXPECT_EQ(message.rfind("cut.webm: ", 0), 0u) << message;
            continue;
        }
        Image image;
        double time = 0.0;
        int frames = 0;
        Error e;
        // The limit of 100 keeps a decoder that never ends from hanging the test; the result is
        // then still OK, which the check below refuses.
        while ((e = decoder.next_frame(image, time, message)) == OK && frames < 100)
            ++frames;
        // Damage may lose frames but must not add to the 48 the clip has.
        EXPECT_LE(frames, 48);
        EXPECT_NE(e, OK);
        // Whatever could not be shown is said.
        if (frames < 48 || e != ERR_FILE_EOF) {
            EXPECT_EQ(message.rfind("cut.webm: ", 0), 0u) << message;
        }
    }
}

TEST(VideoStream, ProbesTheFileAndRefusesWhatIsNoVideo) {
    std::string message;
    auto stream = VideoStream::load(VIDEO, message);
    ASSERT_TRUE(stream) << message;
    EXPECT_EQ(stream->get_width(), 320);
    EXPECT_NEAR(stream->get_duration(), 2.0, 0.05);
    // Loading already decodes one picture, so it can be shown before any decoder is opened for
    // playing.
    ASSERT_TRUE(stream->get_first_frame());
    expect_frame(*stream->get_first_frame(), 0);

    // Through the resource loader (and so its loading thread), in stages.
    ResourceLoader loader("/");
    // The loader takes a video for a VideoStream only once the formats are registered, so this
    // comes before the load.
    VideoStream::register_formats(loader);
    const ResourceLoader::Result loaded = loader.load_result(VIDEO);
    auto through_loader = std::dynamic_pointer_cast<VideoStream>(loaded.resource);
    ASSERT_TRUE(through_loader) << loaded.message;
    EXPECT_EQ(through_loader->get_codec_name(), "vp8");
    EXPECT_EQ(through_loader->get_name(), through_loader->get_path());
    TempUserDirs dirs;
    // The extension is right and the content is not, so the refusal has to come from reading the
    // bytes.
    const std::string bad = dirs.root() + "/broken.webm";
    ASSERT_EQ(Files::write_atomic(bad, "no video"), OK);
    const ResourceLoader::Result refused = loader.load_result(bad);
    EXPECT_FALSE(refused.resource);
    EXPECT_EQ(refused.message.rfind(bad + ": not a video container", 0), 0u) << refused.message;

    // The same message string serves each failing call, so a call must replace the old text and
    // not add to it: each prefix is tested at position 0.
    EXPECT_FALSE(VideoStream::load("/no/such/video.webm", message));
    EXPECT_EQ(message.rfind("/no/such/video.webm: cannot read", 0), 0u) << message;
    // Bytes from memory have no path, so the name passed with them is what the message shows.
    EXPECT_FALSE(VideoStream::from_bytes("plain text, no video", "notes.webm", message));
    EXPECT_EQ(message.rfind("notes.webm: not a video container", 0), 0u) << message;
}

} // namespace
