#pragma once

#include "Data/FileLoader/FileLoader.h"
#include "Global/AudioManager/Audio.h"
#include "Global/background_loading/background_loader.h"
#include "StoryMachine/FFParser.h"
#include "StoryMachine/Story.h"
#include "StoryMachine/StoryLoader.h"
#include "VN/BG.h"
#include "VN/CGLoader.h"
#include "VN/CGRectTo.h"
#include "VN/TransitionPlayer.h"
#include "VN/VideoPreloader.h"
#include "engine/audio/AudioSample.h"
#include "engine/audio/SongPlayer.h"
#include "engine/core/SceneTree.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/io/TranslationServer.h"
#include "engine/res/ResourceLoader.h"
#include "support/TempUserDirs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// The pictures and sound side of the VN screen without the screen: a story runner, the background
// with its holders, transition player and pool, the music service and a background loader stepped by
// hand, over a resource root of small made-up pictures, a video, a frame set and damaged files.
class VNMediaHarness : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60.0;

    void SetUp() override {
        root = dirs.root() + "/res";
        picture("red", {200, 40, 40, 255});
        picture("green", {40, 200, 40, 255});
        picture("blue", {40, 40, 200, 255});
        // The frame set: catalogued by its first frame, the folder beside the images.
        picture("sway", {10, 10, 10, 255});
        for (int i = 1; i <= 3; ++i)
            write_png("assets/main/frames/sway/" + std::to_string(i) + ".png",
                      {static_cast<uint8_t>(60 * i), 0, 0, 255});
        write_file("assets/main/frames/sway/frames.ini", "[frames]\n\ncount=3\nrate=6.0\nloop=true\n");
        std::filesystem::create_directories(root + "/assets/main/videos");
        std::filesystem::copy_file(std::string(LANTRENS_TEST_FIXTURES) +
                                       "/engine/video/fixtures/moving_bar.webm",
                                   root + "/assets/main/videos/bar.webm");
        write_file("assets/main/images/broken.png", "\x89PNG\r\n\x1a\nnot a picture at all");
        write_file("assets/main/videos/broken_film.webm", "this is no video");
        ASSERT_TRUE(catalogue.update(root));

        loader = std::make_unique<eng::ResourceLoader>(root);
        eng::ImageCodec::register_decoders(*loader);
        cgs = std::make_unique<CGLoader>(catalogue, *loader);

        translations.set_locale("en_US", false);
        story = tree.get_root()->create_child<Story>();
        story->set_resource_root(root);
        story->set_translation_server(&translations);
        background = tree.get_root()->add_child(
            std::make_unique<BackgroundLoader>(*loader, BackgroundLoader::Mode::MANUAL));
        bg = tree.get_root()->add_child(std::make_unique<BG>(*cgs, background));
        audio = tree.get_root()->create_child<Audio>();
        player().transition_started.connect([this](const std::string& name) { started.push_back(name); });
        player().transition_finished.connect([this](const std::string& name) { finished.push_back(name); });
    }
    void TearDown() override { StoryLoader::clear_cache(); }

    void write_file(const std::string& relative, const std::string& bytes) {
        const std::string path = root + "/" + relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    void write_png(const std::string& relative, eng::Image::Pixel colour) {
        write_file(relative, eng::Image(32, 18, colour).encode_png());
    }
    void picture(const std::string& name, eng::Image::Pixel colour) {
        write_png("assets/main/images/" + name + ".png", colour);
    }
    void write_story(const std::string& name, const std::string& text, const std::string& locale = "en_US") {
        const std::string relative = "stories/" + locale + "/Episode/" + name + ".flfl";
        FFParseResult result = FFParser().to_event(text, relative);
        ASSERT_TRUE(result.event) << relative;
        std::string error;
        ASSERT_TRUE(StoryLoader::save_file(*result.event, root + "/" + relative, error)) << error;
        StoryLoader::clear_cache();
    }
    // Songs of a moment's silence, so that the music service knows their names.
    void add_songs(std::initializer_list<const char*> names) {
        for (const char* song : names)
            audio->get_song_player().add_song(
                song, {std::make_shared<eng::AudioSample>(std::vector<int16_t>(96, 0), 48000, 2)});
    }
    // Frames until the background loader has nothing left to do.
    void pump() {
        for (int i = 0; i < 200 && background->get_queue_size() > 0; ++i) {
            tree.step(FRAME);
            background->run_worker_step();
        }
        tree.step(FRAME);
    }
    void run(double seconds) {
        for (double t = 0; t < seconds; t += FRAME)
            tree.step(FRAME);
    }

    TransitionPlayer& player() const { return bg->get_transition_player(); }
    VideoPreloader& pool() const { return bg->get_video_preloader(); }
    CGRectTo& to() const { return bg->get_to(); }

    TempUserDirs dirs;
    std::string root;
    FileLoader catalogue;
    std::unique_ptr<eng::ResourceLoader> loader;
    std::unique_ptr<CGLoader> cgs;
    eng::TranslationServer translations;
    eng::SceneTree tree;
    Story* story = nullptr;
    BackgroundLoader* background = nullptr;
    BG* bg = nullptr;
    Audio* audio = nullptr;
    std::vector<std::string> started, finished;
};
