#include "StoryMachine/FFNode.h"
#include "VNMediaHarness.h"

using Strings = std::vector<std::string>;

namespace {

// What a player sees and hears of a line: the picture, the song and the story's sounds.
struct Shown {
    std::string picture, song;
    Strings sounds;
    bool operator==(const Shown&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Shown& s) {
    os << s.picture << " | " << s.song << " |";
    for (const auto& name : s.sounds)
        os << " " << name;
    return os;
}

const char* HARBOUR = "$ red with fade\n@play_music song_a\n@play_sound rain\n@play_sound gulls\nOne.\n"
                      "@stop_sound\n$ green with dissolve\n@play_music song_b\nTwo.\n"
                      "+ Stay\n\tStaying.\n+ Go\n\tGoing.\n";

class MediaRestoreTest : public VNMediaHarness {
protected:
    void SetUp() override {
        VNMediaHarness::SetUp();
        add_songs({"song_a", "song_b"});
        write_story("harbour", HARBOUR);
        write_story("harbour", HARBOUR, "zh_CN");
    }
    Shown shown() const {
        bg->speed_up_transition();
        return {bg->get_to_name(), audio->get_current_song(), audio->get_current_sounds()};
    }
    const Shown first{"red", "song_a", {"rain", "gulls"}};
    const Shown second{"green", "song_b", {}};
};

TEST_F(MediaRestoreTest, ALineWithoutSoundsStopsThemAllAndRollbackBringsThemBack) {
    ASSERT_TRUE(story->start_from_event_name("harbour"));
    EXPECT_EQ(shown(), first);
    story->forward_to_pause();
    EXPECT_EQ(shown(), second);
    story->rollback_to_pause();
    EXPECT_EQ(shown(), first);
    story->forward_to_pause();
    EXPECT_EQ(shown(), second);
}

TEST_F(MediaRestoreTest, ASaveLoadedMidSceneShowsItsLinesPictureSongAndSounds) {
    ASSERT_TRUE(story->start_from_event_name("harbour"));
    const eng::Dictionary at_first = story->serialize();
    story->forward_to_pause();
    ASSERT_EQ(shown(), second);
    story->deserialize(at_first);
    EXPECT_EQ(shown(), first);
}

TEST_F(MediaRestoreTest, ALanguageSwitchOnAMenuKeepsItsPictureSongAndSounds) {
    ASSERT_TRUE(story->start_from_event_name("harbour"));
    story->forward_to_pause();
    story->forward_to_pause();
    ASSERT_EQ(story->get_current_node()->kind(), FFNode::Kind::CHOICE);
    started.clear();
    translations.set_locale("zh_CN");
    EXPECT_EQ(story->get_locale(), "zh_CN");
    EXPECT_EQ(shown(), second);
    EXPECT_TRUE(started.empty()) << "no transition replays for the same picture";
}

} // namespace
