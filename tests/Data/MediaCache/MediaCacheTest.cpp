#include "Data/MediaCache/MediaCache.h"

#include "../../support/TempUserDirs.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/io/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using eng::Files;

namespace {

void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string svg(int w, int h, const char* colour) {
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(w) + "' height='" +
           std::to_string(h) + "'><rect width='100%' height='100%' fill='" + colour + "'/></svg>";
}

// A source folder with a picture of each kind, a four-note score and the build's own song scripts.
struct SourceFolder {
    explicit SourceFolder(const std::string& root) : content(fs::path(root) / "content") {
        write(content / "media/pictures/images/dot.svg", svg(8, 6, "#ff0000"));
        write(content / "media/pictures/portraits/face.svg", svg(4, 4, "#00ff00"));
        write(content / "media/pictures/posters/night.svg", svg(6, 4, "#0000ff"));
        write(content / "media/scores/tune.score",
              "tempo 120\nmeter 4/4\npart piano 0 melody volume 100\nchords A: C\nform A\n"
              "melody piano A: c5:1 e5:1 g5:1 c6:1\n");
        const fs::path tools = fs::path(LANTRENS_SOURCE_DIR) / "content/media/tools";
        fs::create_directories(content / "media/tools");
        for (const char* tool : {"score.py", "finish.py"})
            fs::copy_file(tools / tool, content / "media/tools" / tool);
    }
    fs::path content;
};

// The width, height and red of the top left pixel of a PNG file.
struct Picture {
    int width = 0, height = 0, red = -1;
};

Picture picture(const std::string& path) {
    std::string bytes;
    EXPECT_EQ(Files::read_all(path, bytes), eng::OK) << path;
    eng::Image image;
    std::string message;
    EXPECT_EQ(eng::ImageCodec::decode(bytes, image, message), eng::OK) << message;
    return {image.get_width(), image.get_height(), image.get_width() > 0 ? image.get_pixel(0, 0).r : -1};
}

// Keeps PATH and puts it back.
struct PathGuard {
    PathGuard() : saved(std::getenv("PATH") ? std::getenv("PATH") : "") {}
    ~PathGuard() { setenv("PATH", saved.c_str(), 1); }
    std::string saved;
};

} // namespace

// Each source is made once, where the build puts it, at the size its SVG declares; again only when it
// changes; what no source makes leaves; another copy of the same content makes nothing again.
TEST(MediaCache, MakesEachSourceOnceWhereTheBuildPutsItAndAgainWhenItChanges) {
    TempUserDirs dirs;
    SourceFolder source(dirs.root());
    const std::string cache = dirs.root() + "/cache";
    MediaCache media(source.content.string(), cache);
    MediaCache::Report first = media.update();
    EXPECT_EQ(first.made, 4);
    EXPECT_EQ(first.failed, 0) << (first.messages.empty() ? "" : first.messages.front());
    const fs::path root = media.get_root();
    const Picture dot = picture((root / "assets/main/images/dot.png").string());
    EXPECT_EQ(dot.width, 8);
    EXPECT_EQ(dot.height, 6);
    EXPECT_EQ(dot.red, 255);
    EXPECT_TRUE(fs::exists(root / "assets/main/images/portraits/face.png"));
    EXPECT_TRUE(fs::exists(root / "assets/main/posters/night.png"));
    EXPECT_GT(fs::file_size(root / "audio/tune.ogg"), 1000u);

    const MediaCache::Report second = media.update();
    EXPECT_EQ(second.made, 0);
    EXPECT_EQ(second.reused, 4);

    write(source.content / "media/pictures/images/dot.svg", svg(10, 5, "#0000ff"));
    fs::remove(source.content / "media/pictures/portraits/face.svg");
    const MediaCache::Report changed = media.update();
    EXPECT_EQ(changed.made, 1);
    EXPECT_EQ(changed.reused, 2);
    EXPECT_EQ(picture((root / "assets/main/images/dot.png").string()).width, 10);
    EXPECT_FALSE(fs::exists(root / "assets/main/images/portraits/face.png"));

    // The old picture's source back: it was kept under its digest, so nothing is made.
    write(source.content / "media/pictures/images/dot.svg", svg(8, 6, "#ff0000"));
    const fs::path copy = fs::path(dirs.root()) / "copy";
    fs::copy(source.content, copy, fs::copy_options::recursive);
    MediaCache other(copy.string(), cache);
    EXPECT_NE(other.get_root(), media.get_root());
    const MediaCache::Report copied = other.update();
    EXPECT_EQ(copied.made, 0);
    EXPECT_EQ(copied.failed, 0);
    EXPECT_EQ(picture(other.get_root() + "/assets/main/images/dot.png").width, 8);

    // The copy gone (a test's), its view leaves the cache with the next update; the made files stay.
    fs::remove_all(copy);
    media.update();
    EXPECT_FALSE(fs::exists(other.get_root()));
    EXPECT_TRUE(fs::exists(root / "assets/main/images/dot.png"));
}

// A missing tool is told once, by name and package, with the files that wait for it; a source a tool
// fails on is told with the tool's words; the rest is made all the same.
TEST(MediaCache, TellsAMissingToolAndAFailingSourceAndMakesTheRest) {
    TempUserDirs dirs;
    SourceFolder source(dirs.root());
    write(source.content / "media/pictures/images/broken.svg", "<svg");
    const std::string cache = dirs.root() + "/cache";
    {
        PathGuard path;
        setenv("PATH", (dirs.root() + "/empty").c_str(), 1);
        const MediaCache::Report report = MediaCache(source.content.string(), cache).update();
        EXPECT_EQ(report.made, 0);
        EXPECT_EQ(report.failed, 5);
        ASSERT_EQ(report.messages.size(), 2u);
        EXPECT_EQ(report.messages[0],
                  "[Media] python3 is missing (Debian package python3): 1 file(s) cannot be "
                  "made from their sources, the first audio/tune.ogg");
        EXPECT_EQ(report.messages[1],
                  "[Media] rsvg-convert is missing (Debian package librsvg2-bin): 4 file(s) "
                  "cannot be made from their sources, the first assets/main/images/broken.png");
    }
    MediaCache media(source.content.string(), cache);
    const MediaCache::Report report = media.update();
    EXPECT_EQ(report.made, 4);
    EXPECT_EQ(report.failed, 1);
    ASSERT_EQ(report.messages.size(), 1u);
    EXPECT_EQ(report.messages[0].rfind(
                  "[Media] media/pictures/images/broken.svg: rsvg-convert failed (status 1)", 0),
              0u)
        << report.messages[0];
    EXPECT_FALSE(fs::exists(fs::path(media.get_root()) / "assets/main/images/broken.png"));
    EXPECT_TRUE(fs::exists(fs::path(media.get_root()) / "assets/main/images/dot.png"));
}

// The live reload asks for the media again when one of these changes, and only then.
TEST(MediaCache, KnowsItsSources) {
    for (const auto& [path, source] : std::initializer_list<std::pair<const char*, bool>>{
             {"media/pictures/images/bg.svg", true},
             {"media/scores/Map.score", true},
             {"media/tools/sounds.py", true},
             {"stories/en_US/Episode/ec_1.flfl", false},
             {"assets/main/images/test_red.png", false},
             {"media", false},
         })
        EXPECT_EQ(MediaCache::is_source(path), source) << path;
}

// The shipped content: every picture, song and sound the build makes, at the place the build puts it.
TEST(MediaCache, PlansWhatTheBuildMakesOfTheShippedContent) {
    const std::vector<std::string> outputs =
        MediaCache(std::string(LANTRENS_SOURCE_DIR) + "/content", "/nonexistent").get_outputs();
    for (const char* expected : {"assets/main/images/bg_harbour_day.png", "audio/Map.ogg", "audio/gulls.ogg",
                                 "audio/ui_hover.ogg", "audio/loops/lantern_chime/1.wav",
                                 "assets/main/videos/lantern_rise.webm", "assets/main/frames/lantern_sway"})
        EXPECT_NE(std::find(outputs.begin(), outputs.end(), expected), outputs.end()) << expected;
    std::string cmake;
    ASSERT_EQ(Files::read_all(std::string(LANTRENS_SOURCE_DIR) + "/cmake/Media.cmake", cmake), eng::OK);
    // Every sound the build synthesises is planned too.
    for (const std::string list : {"foreach(name gulls", "foreach(name ui_hover"}) {
        const size_t at = cmake.find(list);
        ASSERT_NE(at, std::string::npos) << list;
        std::istringstream names(cmake.substr(at + 13, cmake.find(')', at) - at - 13));
        for (std::string name; names >> name;)
            EXPECT_NE(std::find(outputs.begin(), outputs.end(), "audio/" + name + ".ogg"), outputs.end())
                << name;
    }
}
