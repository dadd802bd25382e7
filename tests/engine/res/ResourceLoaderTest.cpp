/*
 * Runs ResourceLoader on a small tree of real files: path resolving, the fallback root, the cache,
 * loading in stages, picture decoding and scenes. The fixture gives each test a fresh folder and
 * loader with one picture decoder and one scene factory, "VN". Interactive loads are driven by
 * poll, where OK means that stages remain, ERR_FILE_EOF means finished, and another value is the
 * failure. A finished resource is shared through the cache only while something still holds it.
 */
#include "engine/res/ResourceLoader.h"
#include "engine/core/Console.h"
#include "engine/core/Node.h"
#include "engine/io/Files.h"
#include "engine/res/BytesResource.h"
#include "engine/res/FileResourceLoader.h"
#include "engine/res/PackedScene.h"
#include "engine/res/TextResource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

using namespace eng;

namespace {

// Pictures for the tests: "W H" then W*H pixels of one byte each (grey), widened to RGBA.
Error decode_grey(std::string_view bytes, Image& out, std::string& message) {
    // The pixel bytes after the line break must match the size exactly. For "2 1\n\x10\x20" the
    // break is at 3 and the length is 6, so 6 - 3 - 1 = 2 bytes remain for 2 * 1 pixels. The
    // header is copied into a std::string because sscanf needs a terminating zero, which a
    // string_view does not promise.
    size_t nl = bytes.find('\n');
    int w = 0, h = 0;
    if (nl == std::string_view::npos ||
        std::sscanf(std::string(bytes.substr(0, nl)).c_str(), "%d %d", &w, &h) != 2 || w < 0 || h < 0 ||
        bytes.size() - nl - 1 != static_cast<size_t>(w * h)) {
        // Names no file; the loader puts the file name in front.
        message = "not a grey picture";
        return ERR_FILE_CORRUPT;
    }
    // A byte 0x10 becomes 0x10, 0x10, 0x10, 255: the same grey three times, fully opaque.
    std::vector<uint8_t> px;
    for (unsigned char c : bytes.substr(nl + 1))
        px.insert(px.end(), {c, c, c, 255});
    out.set_data(w, h, std::move(px));
    return OK;
}

struct ResourceLoaderFixture : ::testing::Test {
    std::string root;
    std::unique_ptr<ResourceLoader> loader;

    void SetUp() override {
        // mkdtemp writes the chosen name over the XXXXXX, so it needs a string it may change.
        std::string pattern = (std::filesystem::temp_directory_path() / "lantrens-res-XXXXXX").string();
        root = mkdtemp(pattern.data());
        loader = std::make_unique<ResourceLoader>(root);
        // The decoder is chosen by file extension, and "broken.PIC" further down shows that case
        // does not matter.
        loader->add_image_decoder("pic", decode_grey);
        // The factory names its child after the number of files the scene holds, so a test can
        // read that count from the node tree. The last argument lists files the factory itself
        // needs; they are loaded along with those named in the scene file.
        loader->get_scene_registry().add("VN",
                                         [](const PackedScene& scene) {
                                             auto node = std::make_unique<Node>("VN");
                                             node->create_child<Node>(
                                                 std::to_string(scene.get_files().size()));
                                             return node;
                                         },
                                         {"images/bg.pic"});
        write("images/bg.pic", "2 1\n\x10\x20");
        write("stories/a.txt", "hello");
        // Names only the story. The picture comes in through the factory.
        write("scenes/vn.scene", "[scene]\n\nfactory=\"VN\"\nfiles=PackedStringArray(\"stories/a.txt\")\n");
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // Makes missing parent folders first, so tests can write to any relative path. As in any
    // helper, a failed ASSERT returns from here and does not stop the test.
    void write(const std::string& rel, std::string_view data) {
        std::string file = root + "/" + rel;
        ASSERT_EQ(Files::make_dirs(Files::parent_dir(file)), OK);
        ASSERT_EQ(Files::write_atomic(file, data), OK);
    }
};

} // namespace

TEST_F(ResourceLoaderFixture, ResolvesResourcePathsUnderTheRoot) {
    struct Case {
        const char* path;
        Error err;
        // The normalised path that names the resource, compared only where resolving succeeds.
        const char* key;
    } cases[] = {
        {"res://scenes/vn.scene", OK, "res://scenes/vn.scene"},
        {"scenes/vn.scene", OK, "res://scenes/vn.scene"},
        {"res://scenes//./vn.scene", OK, "res://scenes/vn.scene"},
        {"/tmp//x/./y.txt", OK, "/tmp/x/y.txt"},
        {"", ERR_FILE_BAD_PATH, ""},
        {"res://", ERR_FILE_BAD_PATH, ""},
        {"res://../secret.txt", ERR_FILE_BAD_PATH, ""},
        {"scenes/../../x", ERR_FILE_BAD_PATH, ""},
        {"user://save.txt", ERR_FILE_BAD_PATH, ""},
    };
    for (const Case& c : cases) {
        std::string key, file;
        EXPECT_EQ(loader->resolve(c.path, key, file), c.err) << c.path;
        if (c.err == OK) {
            EXPECT_EQ(key, c.key) << c.path;
        }
    }
    std::string key, file;
    loader->resolve("stories/a.txt", key, file);
    EXPECT_EQ(file, root + "/stories/a.txt");
    EXPECT_TRUE(loader->exists("res://stories/a.txt"));
    // A folder does not count as an existing resource.
    EXPECT_FALSE(loader->exists("stories"));
    EXPECT_FALSE(loader->exists("stories/none.txt"));
}

// A fallback root serves what the root lacks (a source folder's made media), never what it has, and a
// path climbing out of the root climbs out of neither.
TEST_F(ResourceLoaderFixture, AFallbackRootServesOnlyWhatTheRootLacks) {
    // Lies inside the root, so TearDown removes it too.
    const std::string fallback = root + "/made";
    write("made/stories/a.txt", "made");
    write("made/audio/song.ogg", "made");
    loader->set_fallback_root(fallback);
    const struct {
        const char* path;
        std::string file;
    } cases[] = {
        {"stories/a.txt", root + "/stories/a.txt"},
        {"res://audio/song.ogg", fallback + "/audio/song.ogg"},
        {"audio/none.ogg", root + "/audio/none.ogg"},
    };
    // The last case shows that OK from resolve does not mean the file is there: when neither root
    // has it, the path under the main root is returned.
    for (const auto& c : cases) {
        std::string key, file;
        ASSERT_EQ(loader->resolve(c.path, key, file), OK) << c.path;
        EXPECT_EQ(file, c.file) << c.path;
    }
    std::string key, file;
    // Seen from the fallback root, "../made" leads back into that same folder, where the song does
    // exist. The path must therefore be refused before the fallback is tried.
    EXPECT_EQ(loader->resolve("../made/audio/song.ogg", key, file), ERR_FILE_BAD_PATH);
    EXPECT_TRUE(loader->exists("audio/song.ogg"));
}

TEST_F(ResourceLoaderFixture, CacheServesLiveResourcesOnlyAndBothSpellingsShareOne) {
    std::shared_ptr<TextResource> a = loader->load_as<TextResource>("stories/a.txt");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->get_text(), "hello");
    EXPECT_EQ(a->get_path(), "res://stories/a.txt");
    EXPECT_TRUE(loader->is_cached("res://stories/a.txt"));
    // Compares pointers: both spellings must give the very same object, not an equal copy.
    EXPECT_EQ(loader->load("res://stories/a.txt"), a);

    // A file changed on disk is read again once nobody holds the old resource.
    write("stories/a.txt", "changed");
    // The old text is right here, because a still holds the resource and the cache hands it out
    // without looking at the disk.
    EXPECT_EQ(loader->load_as<TextResource>("stories/a.txt")->get_text(), "hello");
    // Drops the last owner. The temporary pointers from the lines above are already gone, so the
    // cache entry is no longer live.
    a.reset();
    EXPECT_FALSE(loader->is_cached("stories/a.txt"));
    EXPECT_EQ(loader->load_as<TextResource>("stories/a.txt")->get_text(), "changed");
}

TEST_F(ResourceLoaderFixture, RacingLoadsOfOnePathShareTheResource) {
    std::shared_ptr<Resource> results[4];
    std::vector<std::thread> threads;
    // Each thread writes only its own slot, and the slots are read after the joins, so the array
    // needs no lock.
    for (auto& r : results)
        threads.emplace_back([&] { r = loader->load("images/bg.pic"); });
    for (auto& t : threads)
        t.join();
    for (auto& r : results)
        EXPECT_EQ(r, results[0]);
    // The results are still held here, so a second copy made by a losing thread and left in the
    // cache would be counted.
    EXPECT_EQ(loader->get_cache().live_count(), 1u);
}

TEST_F(ResourceLoaderFixture, BigFilesLoadInChunkStages) {
    // Two full chunks and 5 bytes more, which makes three stages.
    std::string data(FileResourceLoader::CHUNK_SIZE * 2 + 5, 'x');
    // Marks the first byte of the second chunk, so chunks joined in the wrong order would show in
    // the comparison.
    data[FileResourceLoader::CHUNK_SIZE] = 'y';
    write("videos/intro.webm", data);
    auto il = loader->load_interactive("videos/intro.webm");
    ASSERT_TRUE(il);
    EXPECT_EQ(il->get_stage_count(), 3);
    EXPECT_EQ(il->poll(), OK);
    EXPECT_EQ(il->get_stage(), 1);
    // The resource is withheld until the last stage is done.
    EXPECT_EQ(il->get_resource(), nullptr);
    EXPECT_EQ(il->poll(), OK);
    EXPECT_EQ(il->poll(), ERR_FILE_EOF);
    // Polling after the end is allowed: it repeats the result and the stage count stays at 3.
    EXPECT_EQ(il->poll(), ERR_FILE_EOF);
    EXPECT_EQ(il->get_stage(), 3);
    auto bytes = std::dynamic_pointer_cast<BytesResource>(il->get_resource());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->get_data(), data);
    // A finished interactive load fills the cache like a whole one.
    EXPECT_EQ(loader->load("videos/intro.webm"), bytes);

    write("empty.bin", "");
    auto empty = loader->load_interactive("empty.bin");
    ASSERT_TRUE(empty);
    // An empty file still takes one stage, so a progress fraction does not divide by zero.
    EXPECT_EQ(empty->get_stage_count(), 1);
    EXPECT_EQ(empty->poll(), ERR_FILE_EOF);
}

TEST_F(ResourceLoaderFixture, PicturesAreDecodedWhenADecoderIsRegistered) {
    auto image = loader->load_as<Image>("images/bg.pic");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->get_width(), 2);
    EXPECT_EQ(image->get_height(), 1);
    // The two grey bytes of the file, each widened to four.
    EXPECT_EQ(image->get_data(), (std::vector<uint8_t>{0x10, 0x10, 0x10, 255, 0x20, 0x20, 0x20, 255}));

    // No decoder is registered for png here, so the file comes back as raw bytes, not as an error.
    write("images/raw.png", "\x89PNG");
    EXPECT_TRUE(loader->load_as<BytesResource>("images/raw.png"));

    // The header promises 9 pixels and 2 bytes follow.
    write("images/broken.PIC", "3 3\nab");
    ResourceLoader::Result r = loader->load_result("images/broken.PIC");
    EXPECT_EQ(r.resource, nullptr);
    EXPECT_EQ(r.error, ERR_FILE_CORRUPT);
    EXPECT_NE(r.message.find("broken.PIC: not a grey picture"), std::string::npos) << r.message;
}

TEST_F(ResourceLoaderFixture, MissingFilesGiveNoLoaderAndAConsoleLine) {
    Error err = OK;
    std::string message;
    // An interactive load that cannot start returns null and reports through the two optional
    // pointers; the next call leaves out the message.
    EXPECT_EQ(loader->load_interactive("stories/none.txt", &err, &message), nullptr);
    EXPECT_EQ(err, ERR_FILE_NOT_FOUND);
    EXPECT_NE(message.find("none.txt"), std::string::npos);
    EXPECT_EQ(loader->load_interactive("res://../x", &err), nullptr);
    EXPECT_EQ(err, ERR_FILE_BAD_PATH);

    ConsoleCapture capture;
    EXPECT_EQ(loader->load("stories/none.txt"), nullptr);
    // An ASSERT, because the next line reads the first entry. A plain load has no error arguments,
    // so the console line is how the reason gets out.
    ASSERT_EQ(capture.errors().size(), 1u);
    EXPECT_TRUE(capture.errors()[0].starts_with("[Resource] ")) << capture.errors()[0];
}

TEST_F(ResourceLoaderFixture, SceneLoadsOneStagePerNeededFileThenReadiesTheFactory) {
    auto il = loader->load_interactive("res://scenes/vn.scene");
    ASSERT_TRUE(il);
    // The factory's own picture, the scene file's story, the factory.
    EXPECT_EQ(il->get_stage_count(), 3);
    // The factory's files come before those of the scene file. Checking the cache after each poll
    // shows that a stage loads one file and no more.
    EXPECT_EQ(il->poll(), OK);
    EXPECT_TRUE(loader->is_cached("images/bg.pic"));
    EXPECT_FALSE(loader->is_cached("stories/a.txt"));
    EXPECT_EQ(il->poll(), OK);
    EXPECT_TRUE(loader->is_cached("stories/a.txt"));
    // The last stage readies the factory and ends the load in the same call.
    EXPECT_EQ(il->poll(), ERR_FILE_EOF);

    auto scene = std::dynamic_pointer_cast<PackedScene>(il->get_resource());
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->get_factory_name(), "VN");
    EXPECT_EQ(scene->get_file_as<TextResource>("stories/a.txt")->get_text(), "hello");
    // Files needed by the factory can be fetched from the scene just like those it lists itself.
    EXPECT_TRUE(scene->get_file_as<Image>("images/bg.pic"));
    EXPECT_EQ(scene->get_file("other"), nullptr);
    std::unique_ptr<Node> node = scene->instantiate();
    ASSERT_TRUE(node);
    EXPECT_EQ(node->get_name(), "VN");
    // The child is named "2" for the two files, picture and story.
    EXPECT_TRUE(node->has_node("2"));
    // Each instance is a new subtree.
    EXPECT_NE(scene->instantiate(), nullptr);
}

TEST_F(ResourceLoaderFixture, BadSceneFilesAreRefusedWithFileAndReason) {
    struct Case {
        const char* text;
        Error err;
        const char* message;
    } cases[] = {
        {"[scene]\n\nfiles=PackedStringArray()\n", ERR_INVALID_DATA, "needs factory=\"Name\""},
        {"[scene]\n\nfactory=3\n", ERR_INVALID_DATA, "needs factory=\"Name\""},
        {"[scene]\n\nfactory=\"Nope\"\n", ERR_INVALID_DATA, "unknown scene factory \"Nope\""},
        {"[scene]\n\nfactory=\"VN\"\nfiles=\"a.txt\"\n", ERR_INVALID_DATA,
         "files must be a PackedStringArray"},
        {"[scene]\n\nfactory=\"VN\"\nfiles=PackedStringArray(\"a\"\n", ERR_PARSE_ERROR, "bad.scene:4"},
    };
    ConsoleCapture quiet;
    for (const Case& c : cases) {
        write("scenes/bad.scene", c.text);
        Error err = OK;
        std::string message;
        // Faults in the scene file itself show when the load is set up, before the first poll.
        EXPECT_EQ(loader->load_interactive("scenes/bad.scene", &err, &message), nullptr) << c.text;
        EXPECT_EQ(err, c.err) << c.text;
        EXPECT_NE(message.find("bad.scene"), std::string::npos) << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

TEST_F(ResourceLoaderFixture, SceneWithAMissingFileFailsAtThatStage) {
    write("scenes/hole.scene", "[scene]\n\nfactory=\"VN\"\nfiles=PackedStringArray(\"stories/gone.txt\")\n");
    // A missing needed file does not stop the load from starting. The first poll loads the
    // factory's picture, and the second one reaches the missing story and fails.
    auto il = loader->load_interactive("scenes/hole.scene");
    ASSERT_TRUE(il);
    EXPECT_EQ(il->poll(), OK);
    EXPECT_EQ(il->poll(), ERR_FILE_NOT_FOUND);
    // A failed load stays failed and gives the same error again.
    EXPECT_EQ(il->poll(), ERR_FILE_NOT_FOUND);
    EXPECT_EQ(il->get_resource(), nullptr);
    // The message names the scene as well as the file it lacks.
    EXPECT_NE(il->get_error_message().find("hole.scene: needed file stories/gone.txt"), std::string::npos)
        << il->get_error_message();
    // A scene that failed part way must not be handed out by a later load.
    EXPECT_FALSE(loader->is_cached("scenes/hole.scene"));
}
