/*
 * Runs saving and loading against temporary user folders, a store and a scene tree whose members
 * write down what they are given. Signals and members append to one shared event list, so a test
 * can compare the exact order of announcements, resets and deserializations. Building and writing
 * a save also add to that list, which is why tests clear it just before the step they check.
 * Broken, foreign or edited saves are written as raw text and then loaded. What counts afterwards
 * is the event list, the console, the files on disk and the path of the latest save.
 */
#include "Global/SaveManager/SaveManager.h"

#include "../../support/TempUserDirs.h"
#include "Global/Persistent/Persistent.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/io/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <regex>
#include <sys/resource.h>

using namespace eng;
namespace fs = std::filesystem;

namespace {

using Events = std::vector<std::string>;

// A member of "serializable" that gives a fixed dictionary and writes down what it is given.
class Member : public Node {
    ENG_CLASS(Member, Node)
public:
    // The event list is borrowed from the fixture and shared by its members, so the node must not
    // free it.
    Member(std::string name, Dictionary data, Events* events)
        : Node(std::move(name)), data(std::move(data)), events_(events) {}
    // Save cannot know this test type, so these bound names are its way to the four methods. A
    // renamed binding would cut the member off even though the C++ method still exists.
    static void bind_methods(MethodTable& t) {
        t.bind<&Member::serialize>("serialize");
        t.bind<&Member::deserialize>("deserialize");
        t.bind<&Member::check_deserialize>("check_deserialize");
        t.bind<&Member::reset>("reset");
    }
    Dictionary serialize() { return data; }
    // The entry holds the node's name and not its path, so two nodes called Club leave the same
    // text in the list.
    void deserialize(const Dictionary& d) {
        events_->push_back("deserialize " + get_name());
        received.push_back(d);
    }
    // An empty answer lets the load go on. Any other text refuses it and has the form of a key, a
    // colon and the reason, which the load then puts into its own message.
    std::string check_deserialize(const Dictionary&) { return refusal; }
    void reset() { events_->push_back("reset " + get_name()); }
    Dictionary data;
    std::vector<Dictionary> received;
    // What check_deserialize answers.
    std::string refusal;

private:
    Events* events_;
};

std::string read(const std::string& path) {
    std::string out;
    Files::read_all(path, out);
    return out;
}

// The class under test is Save; this is the fixture around it. The order of the fields matters:
// dirs comes first, so the temporary folders are in place before the store and Save look for them.
// Destruction runs the other way, so the tree with its Save node goes before the store whose raw
// pointer Save was given.
class SaveManager : public ::testing::Test {
protected:
    // The signals are connected after Save has been built, so nothing its constructor does shows
    // up in events. Signals that carry a text, such as load_refused or save_failed, do not fit
    // watch and are connected by the tests that need them.
    void SetUp() override {
        store = std::make_unique<Persistent>();
        save = tree.get_root()->create_child<Save>(store.get());
        watch(save->creating_save, "creating_save");
        watch(save->saved, "saved");
        watch(save->changed, "changed");
        watch(save->save_renamed, "save_renamed");
        watch(save->deleted, "deleted");
        watch(save->loading, "loading");
        watch(save->loaded, "loaded");
    }
    // The name is captured by value because the parameter is gone by the time the signal is
    // emitted.
    void watch(Signal<>& s, std::string name) {
        s.connect([this, name] { events.push_back(name); });
    }
    // With serializable false the node stands in the tree but outside the group, which shows that
    // being in the tree is not enough to be saved.
    Member* member(Node* parent, std::string name, Dictionary data, bool serializable = true) {
        Member* m = parent->create_child<Member>(std::move(name), std::move(data), &events);
        if (serializable)
            m->add_to_group(Save::SERIALIZABLE_GROUP);
        return m;
    }
    std::string slot(int n) const { return Save::get_save_dir() + "/" + Save::slot_file_name(n); }
    // Writes a save of the current tree into slot n.
    void write_slot(int n) {
        IniFile s = save->new_save();
        ASSERT_EQ(save->save(slot(n), nullptr, s), OK);
    }

    TempUserDirs dirs;
    std::unique_ptr<Persistent> store;
    SceneTree tree;
    Save* save = nullptr;
    Events events;
};

} // namespace

TEST_F(SaveManager, FirstSaveInAnEmptyFolderIsSave1WithItsPicture) {
    EXPECT_EQ(Save::get_save_dir(), dirs.game_dir() + "/Interlude1/Saves");
    EXPECT_EQ(Save::get_qsave_dir(), dirs.game_dir() + "/Interlude1/QuickSaves");
    EXPECT_EQ(Save::get_autosave_dir(), dirs.game_dir() + "/Interlude1/AutoSaves");
    member(tree.get_root(), "Main", {{"current_screen", "Map"}});

    const std::string path = save->new_save_path(Save::get_save_dir());
    EXPECT_EQ(path, slot(1));
    IniFile built = save->new_save();
    // A save that has just been built has a general name. Writing it gives it the name of its
    // file, so the same save reads Save1 further down.
    EXPECT_EQ(built.get_value("meta", "name"), Variant("New Save"));
    EXPECT_EQ(built.get_section_keys("meta"),
              (std::vector<std::string>{"name", "unix_time", "datetime_string", "version"}));
    EXPECT_EQ(built.get_value("meta", "version"), Variant(100));
    // The readable date must come from the stored unix_time itself and not from a second look at
    // the clock, or the two could differ by a second.
    EXPECT_EQ(built.get_value("meta", "datetime_string").as_string(),
              Save::datetime_string(built.get_value("meta", "unix_time").as_int()));
    EXPECT_TRUE(std::regex_match(built.get_value("meta", "datetime_string").as_string(),
                                 std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")));

    // new_save has already announced creating_save; clearing the list leaves only what save()
    // emits.
    events.clear();
    // The picture already has the stored size, so the file beside the save can be compared byte
    // for byte with this picture's own PNG.
    Image picture(Save::PICTURE_WIDTH, Save::PICTURE_HEIGHT, {10, 20, 30, 255});
    ASSERT_EQ(save->save(path, &picture, built), OK);
    EXPECT_EQ(events, (Events{"saved", "changed"}));
    EXPECT_EQ(read(path + ".png"), picture.encode_png());
    EXPECT_EQ(save->get_save(path).get_value("meta", "name"), Variant("Save1"));
    EXPECT_EQ(save->get_save(path).get_value("Main", "current_screen"), Variant("Map"));
    EXPECT_EQ(save->saves, (std::vector<std::string>{path}));
    EXPECT_EQ(save->latest_save_path, path);
    // This is a separate Persistent, so finding the path here shows that it was written out and
    // not just kept in the memory of store.
    EXPECT_EQ(Persistent().get_value("SaveManager", "latest_save_path", ""), Variant(path));
    EXPECT_EQ(Save(store.get()).latest_save_path, path) << "read from the store at start";
}

TEST_F(SaveManager, SlotChoiceReusesGapsAmongKnownSaves) {
    struct Case {
        std::vector<int> known;
        int expected;
    };
    // None of these slots is written to disk, so the taken numbers come from the list of known
    // saves. The lowest free number wins: with 1 and 3 known it is 2, with only 2 known it is 1,
    // and without a gap it is the one after the last. Reporting 1 twice does not push the result
    // for 1, 1, 2 beyond 3.
    for (const Case& c : std::vector<Case>{{{}, 1}, {{1, 3}, 2}, {{1, 2, 3}, 4}, {{2}, 1}, {{1, 1, 2}, 3}}) {
        save->saves.clear();
        for (int n : c.known)
            save->report_save(slot(n));
        EXPECT_EQ(save->new_save_path(Save::get_save_dir()), slot(c.expected)) << c.expected;
    }
    save->saves.clear();
    save->report_save(slot(1));
    save->report_save(slot(1));
    EXPECT_EQ(save->saves.size(), 1u) << "duplicates are never added";
}

TEST_F(SaveManager, DeletingASlotMakesItTheNextOne) {
    for (int n : {1, 2, 3})
        write_slot(n);
    // write_slot passes no picture, so one is put beside slot 2 by hand.
    Image picture(4, 4);
    ASSERT_EQ(picture.save_png(slot(2) + ".png"), OK);
    events.clear();
    EXPECT_EQ(save->delete_save(slot(2)), OK);
    EXPECT_EQ(events, (Events{"deleted", "changed"}));
    EXPECT_FALSE(Files::exists(slot(2)));
    EXPECT_TRUE(Files::exists(slot(2) + ".png")) << "the picture stays until the slot is written again";
    // Slots 1 and 3 are still known, which makes 2 the lowest free number again. The picture left
    // behind does not keep the slot taken.
    EXPECT_EQ(save->new_save_path(Save::get_save_dir()), slot(2));

    events.clear();
    EXPECT_EQ(save->delete_save(slot(2)), ERR_FILE_NOT_FOUND) << "a failed removal is still reported";
    EXPECT_EQ(events, (Events{"deleted", "changed"}));
}

TEST_F(SaveManager, SectionsFollowTheObjectTreeAndSharedNamesShareOneSection) {
    Node* sim = tree.get_root()->create_child<Node>("Sim");
    Member* story = member(tree.get_root(), "Story", {{"current_event_path", ""}});
    // Join order differs from tree order on purpose.
    Member* club_manager = member(sim, "Club", {{"club_name", "Lantern"}, {"fame", 3}});
    Member* main = member(tree.get_root(), "Main", {{"current_screen", "VN"}});
    // Main joined the group after Story and Club, but as the first child of the root it must get
    // the first section after meta. The order of joining has no say.
    tree.get_root()->move_child(main, 0);
    // Gives nothing to save itself, yet its child is still found and saved, since the walk goes on
    // below such a member.
    Member* locations = member(sim, "Locations", {});
    // Sections go by node name and not by path, so this second Club adds its keys after those of
    // the first one, which comes earlier in the tree.
    Member* club_location = member(locations, "Club", {{"visit_count", 2}, {"visit_cound_today", 1}});
    member(sim, "NotSaved", {{"x", 1}}, false);

    IniFile built = save->new_save();
    EXPECT_EQ(events.front(), "creating_save") << "before any member is asked";
    EXPECT_EQ(built.get_sections(), (std::vector<std::string>{"meta", "Main", "Club", "Story"}));
    EXPECT_EQ(built.get_section_keys("Club"),
              (std::vector<std::string>{"club_name", "fame", "visit_count", "visit_cound_today"}));
    EXPECT_FALSE(built.has_section("Locations")) << "an empty dictionary gives no section";
    ASSERT_EQ(save->save(slot(1), nullptr, built), OK);

    events.clear();
    save->load_save(slot(1));
    // Club appears twice because both nodes of that name are called, each at its own place in the
    // tree.
    EXPECT_EQ(events, (Events{"loading", "deserialize Main", "deserialize Club", "deserialize Club",
                              "deserialize Story", "loaded"}));
    const Dictionary whole_club{
        {"club_name", "Lantern"}, {"fame", 3}, {"visit_count", 2}, {"visit_cound_today", 1}};
    ASSERT_EQ(club_manager->received.size(), 1u);
    EXPECT_EQ(club_manager->received[0], whole_club) << "each sharer gets the whole section";
    EXPECT_EQ(club_location->received[0], whole_club);
    EXPECT_EQ(story->received[0], (Dictionary{{"current_event_path", ""}}));
    EXPECT_TRUE(locations->received.empty()) << "a member without a section keeps its state";
    EXPECT_EQ(main->received[0], (Dictionary{{"current_screen", "VN"}}));
}

TEST_F(SaveManager, UnknownSectionsAndOtherVersionsLoadWhatTheyCan) {
    Member* main = member(tree.get_root(), "Main", {});
    Member* time = member(tree.get_root(), "Time", {});
    Files::make_dirs(Save::get_save_dir());
    // The text has neither the format line nor the digest that the game writes, and it still loads
    // without a question to the player. No member is called Ghost, so that section is passed over.
    ASSERT_EQ(Files::write_atomic(slot(7), "[meta]\n\nname=\"Old\"\nversion=400\n\n[Ghost]\n\nboo=1\n\n"
                                           "[Main]\n\ncurrent_screen=\"Map\"\nretired_key=[1, 2]\n"),
              OK);
    save->load_save(slot(7));
    EXPECT_EQ(events, (Events{"loading", "deserialize Main", "loaded"}));
    EXPECT_EQ(main->received[0].get("current_screen"), Variant("Map"));
    EXPECT_TRUE(time->received.empty());
    EXPECT_EQ(save->latest_save_path, slot(7));
}

TEST_F(SaveManager, FilesThatAreNotSavesAreRefusedAndNotRecorded) {
    Member* main =
        member(tree.get_root(), "Main", {{"current_screen", "Map"}, {"long", std::string(200, 'x')}});
    write_slot(1);
    const std::string good = read(slot(1));
    const std::string latest = save->latest_save_path;
    // Holds the very bytes of a good save, so its place is the only thing that can get it refused.
    const std::string outside = dirs.root() + "/Elsewhere.lntsav";
    ASSERT_EQ(Files::write_atomic(outside, good), OK);
    struct Case {
        const char* what;
        std::string path;
        // Serves only as a flag. When it is not null, content is written to path first; when it is
        // null, the path is loaded as it stands, be it missing, a folder or a file elsewhere.
        const char* bytes;
        std::string content;
    };
    const std::string path = Save::get_save_dir() + "/Case.lntsav";
    // The garbage contains a zero byte, so its length of 11 is passed along. Without it the string
    // would end after the first four bytes.
    const std::vector<Case> cases{
        {"truncated inside a value", path, "", good.substr(0, good.size() - 40)},
        {"garbage", path, "", std::string("\x89PNG\0\xff[[[=\n", 11)},
        {"empty", path, "", ""},
        {"no meta", path, "", "[Main]\n\ncurrent_screen=\"VN\"\n"},
        {"missing", path, nullptr, {}},
        {"a folder", Save::get_save_dir() + "/Folder.lntsav", nullptr, {}},
        {"a good save outside the save folders", outside, nullptr, {}},
        {"not a save at all", "/etc/passwd", nullptr, {}},
    };
    Files::make_dirs(Save::get_save_dir() + "/Folder.lntsav");
    std::vector<std::string> refusals;
    save->load_refused.connect([&refusals](const std::string& why) { refusals.push_back(why); });
    // Both signals fill one list. Each case must give exactly one message, and which of the two
    // signals brings it is left open here.
    save->load_damaged.connect([&refusals](const std::string& why) { refusals.push_back(why); });
    for (const Case& c : cases) {
        // Takes away what the case before wrote. The missing case uses the same path and would
        // otherwise find the file without a meta section.
        Files::remove(path);
        if (c.bytes) {
            ASSERT_EQ(Files::write_atomic(path, c.content), OK);
        }
        ConsoleCapture console;
        events.clear();
        refusals.clear();
        main->received.clear();
        EXPECT_FALSE(save->load_save(c.path)) << c.what;
        EXPECT_TRUE(events.empty()) << c.what << ": not even loading, so the story keeps its line";
        EXPECT_TRUE(main->received.empty()) << c.what;
        EXPECT_EQ(save->latest_save_path, latest) << c.what << ": Continue must not find it again";
        EXPECT_EQ(store->get_value("SaveManager", "latest_save_path", ""), Variant(latest)) << c.what;
        ASSERT_EQ(refusals.size(), 1u) << c.what;
        // The message has to name the path, and the same text must reach the console, so a
        // player's report can be matched with the log.
        EXPECT_NE(refusals[0].find(c.path), std::string::npos) << refusals[0];
        EXPECT_TRUE(console.contains(refusals[0])) << c.what;
    }
}

TEST_F(SaveManager, ASaveThatCannotBeAppliedChangesNothing) {
    Member* main = member(tree.get_root(), "Main", {{"current_screen", "Map"}});
    // What a member serializes now sets the kind expected of each key in a file: funds a whole
    // number, ratio a real, who a text.
    Member* funds = member(tree.get_root(), "Funds", {{"funds", 6000}, {"ratio", 0.5}, {"who", "%A"}});
    Member* story = member(tree.get_root(), "Story", {{"current_event_path", ""}});
    Files::make_dirs(Save::get_save_dir());
    struct Case {
        const char* what;
        std::string funds;
        std::string refusal;
        // Where and what the console line tells.
        const char* names;
    };
    const std::vector<Case> cases{
        {"a text for a number", "funds=\"lots\"\n", "",
         ":11: section [Funds], key funds: int expected, not lots"},
        {"a list for a number", "funds=[1, 2]\n", "", ":11: section [Funds], key funds: int expected"},
        {"a number for a text", "funds=1\nwho=3\n", "",
         ":12: section [Funds], key who: string expected, not 3"},
        {"a member refuses", "funds=1\n", "current_event_path: the story gone is missing",
         ":15: section [Story], key current_event_path: the story gone is missing"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Files::write_atomic(slot(1), "[meta]\n\nversion=100\n\n[Main]\n\ncurrent_screen=\"VN\"\n\n"
                                               "[Funds]\n\n" +
                                                   c.funds + "\n[Story]\n\ncurrent_event_path=\"gone\"\n"),
                  OK);
        story->refusal = c.refusal;
        events.clear();
        ConsoleCapture console;
        EXPECT_FALSE(save->load_save(slot(1))) << c.what;
        EXPECT_TRUE(events.empty()) << c.what;
        // Main's section is sound and comes first, so its empty list shows that the whole save is
        // checked before the first member is given anything. Checking and applying member by
        // member would leave a half-loaded game here.
        EXPECT_TRUE(main->received.empty() && funds->received.empty()) << c.what;
        EXPECT_TRUE(console.contains(slot(1) + c.names)) << c.what;
    }
    // Whole numbers stand for reals, node paths for texts.
    ASSERT_EQ(
        Files::write_atomic(slot(1), "[meta]\n\nversion=100\n\n[Funds]\n\nratio=2\nwho=NodePath(\"%B\")\n"),
        OK);
    story->refusal.clear();
    events.clear();
    EXPECT_TRUE(save->load_save(slot(1)));
    // Main and Story have no section in this file and are in no reset group, so they are not
    // touched.
    EXPECT_EQ(events, (Events{"loading", "deserialize Funds", "loaded"}));
}

// The resets must all come before the first deserialize, or a later reset would wipe out values
// that the save has just brought back.
TEST_F(SaveManager, LoadingResetsTheNewGameMembersFirst) {
    Member* funds = member(tree.get_root(), "Funds", {{"funds", 6000}});
    funds->add_to_group(Save::RESET_GROUP);
    Member* kept = member(tree.get_root(), "Kept", {{"x", 1}});
    kept->add_to_group(Save::RESET_GROUP);
    member(tree.get_root(), "Main", {{"current_screen", "Map"}});
    Files::make_dirs(Save::get_save_dir());
    // A key the member does not know, such as retired, is let through in a file without a format
    // line. In a sealed save an unknown key counts as damage.
    ASSERT_EQ(Files::write_atomic(slot(1), "[meta]\n\nversion=100\n\n[Main]\n\ncurrent_screen=\"VN\"\n\n"
                                           "[Funds]\n\nretired=1\n"),
              OK);
    EXPECT_TRUE(save->load_save(slot(1)));
    // Funds' missing key, and Kept's missing section, take what a new game gives.
    EXPECT_EQ(events, (Events{"loading", "reset Funds", "reset Kept", "deserialize Funds", "deserialize Main",
                              "loaded"}));
}

TEST_F(SaveManager, ASaveFromANewerVersionLoadsWithAWarning) {
    member(tree.get_root(), "Main", {{"current_screen", "Map"}});
    Files::make_dirs(Save::get_save_dir());
    // The game's own version is 100, so 101 is the nearest one that counts as newer.
    ASSERT_EQ(Files::write_atomic(slot(1), "[meta]\n\nversion=101\n\n[Main]\n\ncurrent_screen=\"VN\"\n"), OK);
    std::vector<std::string> warnings;
    save->load_warned.connect([&warnings](const std::string& w) { warnings.push_back(w); });
    ConsoleCapture console;
    EXPECT_TRUE(save->load_save(slot(1)));
    EXPECT_EQ(events, (Events{"loading", "deserialize Main", "loaded"}));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(console.contains(slot(1) + " comes from a newer version of the game (101, this is 100)"));
    // A version that is no whole number warns too.
    for (const char* version : {"\"2.0\"", "100.5"}) {
        ASSERT_EQ(Files::write_atomic(slot(1), std::string("[meta]\n\nversion=") + version +
                                                   "\n\n[Main]\n\ncurrent_screen=\"VN\"\n"),
                  OK);
        warnings.clear();
        EXPECT_TRUE(save->load_save(slot(1))) << version;
        ASSERT_EQ(warnings.size(), 1u) << version;
        EXPECT_NE(warnings[0].find("states no version this game knows"), std::string::npos) << warnings[0];
    }

    warnings.clear();
    write_slot(2);
    EXPECT_TRUE(save->load_save(slot(2)));
    EXPECT_TRUE(warnings.empty()) << "this version's own save";
}

TEST_F(SaveManager, TempFilesOfAKilledSaveAreRemovedAtStart) {
    // pid 999999999 is above any kernel's pid_max: that writer is gone.
    const std::vector<std::pair<std::string, bool>> files{
        {Save::get_save_dir() + "/.Save1.lntsav.tmp999999999_123_0", false},
        {Save::get_save_dir() + "/.Save1.lntsav.png.tmp999999999_123_1", false},
        {Save::get_qsave_dir() + "/.QuickSave1.lntsav.tmp999999999_7_2", false},
        {Save::get_save_dir() + "/.Save2.lntsav.tmp" + std::to_string(::getpid()) + "_9_0", true},
        {Save::get_save_dir() + "/.notes.txt.tmp999999999_123_0", true},
        {Save::get_save_dir() + "/.Save3.lntsav.tmp", true},
        {Save::get_save_dir() + "/Save1.lntsav", true},
    };
    for (const auto& [path, kept] : files) {
        Files::make_dirs(Files::parent_dir(path));
        ASSERT_EQ(Files::write_atomic(path, "x"), OK);
    }
    ConsoleCapture console;
    // The cleanup happens in the constructor. The fixture's Save was built before these files
    // existed, so a second one has to be started.
    Save started(store.get());
    for (const auto& [path, kept] : files)
        EXPECT_EQ(Files::exists(path), kept) << path;
}

TEST_F(SaveManager, AFailedWriteKeepsTheOldSaveAndEmitsNothing) {
    Member* main = member(tree.get_root(), "Main", {{"current_screen", "Map"}});
    write_slot(1);
    const std::string before = read(slot(1));
    const std::string latest = save->latest_save_path;
    // Emptied so that a failed save which still reported its slot would be noticed below.
    save->saves.clear();

    // A full disk: writes beyond a few bytes fail with EFBIG.
    main->data.set("current_screen", std::string(4096, 'v'));
    // Built before the limit is lowered, so that the write alone runs into it. The text of 4096
    // characters is far beyond the 512 bytes allowed.
    IniFile bigger = save->new_save();
    events.clear();
    {
        ConsoleCapture console;
        // Writing past the file size limit raises SIGXFSZ, which ends the process by default. With
        // the signal ignored, the write returns an error that save() can handle.
        auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit old_limit{};
        getrlimit(RLIMIT_FSIZE, &old_limit);
        rlimit small = old_limit;
        // Only the soft limit is lowered. An ordinary process cannot raise its hard limit again,
        // so lowering that one would make the way back impossible.
        small.rlim_cur = 512;
        setrlimit(RLIMIT_FSIZE, &small);
        Error err = save->save(slot(1), nullptr, bigger);
        // The limit holds for the whole process, so it is lifted before the first check, whose
        // output may itself go to a file.
        setrlimit(RLIMIT_FSIZE, &old_limit);
        std::signal(SIGXFSZ, old_handler);
        EXPECT_NE(err, OK);
        EXPECT_TRUE(console.contains("saving to " + slot(1) + " failed with " + std::to_string(err)));
    }
    EXPECT_TRUE(events.empty());
    // The old bytes must be intact, which rules out opening the save itself for writing before the
    // new content is complete.
    EXPECT_EQ(read(slot(1)), before);
    EXPECT_TRUE(save->saves.empty());
    EXPECT_EQ(save->latest_save_path, latest);

    // A folder in the way of the file; the failure is told (the game shows it), also for a quick save.
    std::vector<std::string> failures;
    // Connected only after the failure above, so the counts below start from zero.
    save->save_failed.connect([&failures](const std::string& why) { failures.push_back(why); });
    Files::make_dirs(slot(5));
    IniFile s = save->new_save();
    events.clear();
    EXPECT_NE(save->save(slot(5), nullptr, s), OK);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(Files::is_dir(slot(5)));
    EXPECT_EQ(failures.size(), 1u);
    // This is the name the first quick save takes. The folder has to make it fail, not send it on
    // to the next number.
    Files::make_dirs(Save::get_qsave_dir() + "/QuickSave1.lntsav");
    EXPECT_NE(save->quick_save(), OK);
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_NE(failures[1].find("QuickSave"), std::string::npos) << failures[1];
}

TEST_F(SaveManager, PathsOutsideTheSaveFoldersAreRefused) {
    const std::string outside = dirs.root() + "/outside";
    Files::make_dirs(outside);
    Files::make_dirs(Save::get_save_dir());
    // A path through this link looks as if it stayed in the save folder but ends outside, so
    // comparing the text of paths would not be enough.
    fs::create_directory_symlink(outside, Save::get_save_dir() + "/link");
    ASSERT_EQ(Files::write_atomic(outside + "/x.lntsav", "[meta]\n\nname=\"Victim\"\n"), OK);
    ASSERT_EQ(Files::write_atomic(Save::get_save_dir() + "/notes.txt", "keep"), OK);

    // Each entry breaks one rule. The first steps climb out with .., the relative and absolute
    // paths start elsewhere, and the link leads out. Then come names without the right ending, a
    // name with nothing before the ending, one whose dot is missing, and a folder that is only the
    // parent of the save folders. The first one, for instance, goes up from Saves and Interlude1
    // and would land in the game folder.
    const std::vector<std::string> refused{
        Save::get_save_dir() + "/../../x.lntsav",
        Save::get_save_dir() + "/../../../outside/x.lntsav",
        "../../x.lntsav",
        outside + "/x.lntsav",
        "/tmp/x.lntsav",
        Save::get_save_dir() + "/link/x.lntsav",
        Save::get_save_dir() + "/notes.txt",
        Save::get_save_dir() + "/Save1.lntsav.png",
        Save::get_save_dir() + "/.lntsav",
        Save::get_save_dir() + "/Save1lntsav",
        dirs.game_dir() + "/Interlude1/Save1.lntsav",
    };
    for (const std::string& path : refused) {
        ConsoleCapture console;
        events.clear();
        IniFile s = save->new_save();
        EXPECT_EQ(save->save(path, nullptr, s), ERR_FILE_BAD_PATH) << path;
        EXPECT_EQ(save->delete_save(path), ERR_FILE_BAD_PATH) << path;
        // The name differs from the one in the outside file, so a rename that got through would
        // show in the bytes compared after the loop.
        save->rename_save(path, "Overwritten");
        // The one event comes from new_save. A refused path gives neither deleted nor changed,
        // unlike the removal of a slot whose file is already gone.
        EXPECT_EQ(events, (Events{"creating_save"})) << path;
        EXPECT_TRUE(console.contains("[Save] refused")) << path;
    }
    EXPECT_EQ(read(outside + "/x.lntsav"), "[meta]\n\nname=\"Victim\"\n");
    EXPECT_EQ(read(Save::get_save_dir() + "/notes.txt"), "keep");
    EXPECT_TRUE(save->saves.empty());

    for (const std::string& dir : {Save::get_save_dir(), Save::get_qsave_dir(), Save::get_autosave_dir()}) {
        // The check accepts a file that does not exist yet, a name with a space and a ./ step that
        // stays inside the folder.
        EXPECT_EQ(Save::check_writable_path(dir + "/Any name.lntsav"), OK) << dir;
        EXPECT_EQ(Save::check_writable_path(dir + "/./Save2.lntsav"), OK) << dir;
    }
}

TEST_F(SaveManager, RenameWritesOnlyARealChange) {
    write_slot(1);
    const std::string before = read(slot(1));
    // rename_save returns the name that holds afterwards. An empty name and the present one both
    // give back Save1, and neither touches the file or makes listeners refresh.
    for (const std::string& name : {std::string(), std::string("Save1")}) {
        events.clear();
        EXPECT_EQ(save->rename_save(slot(1), name), "Save1") << name;
        EXPECT_TRUE(events.empty()) << name;
        EXPECT_EQ(read(slot(1)), before) << name;
    }
    EXPECT_EQ(save->rename_save(slot(1), "Before the storm"), "Before the storm");
    EXPECT_EQ(events, (Events{"save_renamed", "changed"}));
    EXPECT_EQ(save->get_save(slot(1)).get_value("meta", "name"), Variant("Before the storm"));

    events.clear();
    EXPECT_EQ(save->rename_save(slot(4), "Ghost"), "Ghost")
        << "a missing file: the new name, nothing written";
    EXPECT_FALSE(Files::exists(slot(4)));
    EXPECT_TRUE(events.empty());
}

TEST_F(SaveManager, LoadLatestFollowsTheLatestPath) {
    save->load_latest();
    EXPECT_TRUE(events.empty()) << "no latest save: nothing happens";
    member(tree.get_root(), "Main", {{"current_screen", "Map"}});
    // Writing a slot also makes it the latest save, so load_latest then has something to follow.
    write_slot(2);
    events.clear();
    save->load_latest();
    EXPECT_EQ(events, (Events{"loading", "deserialize Main", "loaded"}));
}

TEST_F(SaveManager, OnlyOneDroppedSaveFileIsLoaded) {
    // The tree has no members here, so a load that succeeds gives loading and loaded with nothing
    // in between.
    write_slot(1);
    struct Case {
        std::vector<std::string> files;
        bool loads;
    };
    // The number of files counts as well as their kind: the same good save given twice is not
    // loaded, although one of it would be.
    const std::vector<Case> cases{
        {{slot(1), slot(1)}, false},
        {{Save::get_save_dir() + "/notes.txt"}, false},
        {{""}, false},
        {{}, false},
        {{slot(1)}, true},
    };
    for (const Case& c : cases) {
        events.clear();
        save->on_files_dropped(c.files);
        EXPECT_EQ(events == (Events{"loading", "loaded"}), c.loads) << c.files.size();
        // The comparison above would also be satisfied by some other list of events, so a drop
        // that must not load is checked for complete silence too.
        if (!c.loads) {
            EXPECT_TRUE(events.empty());
        }
    }
}

TEST_F(SaveManager, GainingTheFocusAnnouncesAChange) {
    save->on_window_focus_in();
    EXPECT_EQ(events, (Events{"changed"}));
}

TEST_F(SaveManager, QuickSavesTakeTheFirstFreeFileAndStayOutOfTheStore) {
    member(tree.get_root(), "Main", {{"current_screen", "VN"}});
    // The provider hands out 8 by 8 pixels, while the file on disk must have the size the browser
    // shows, so the scaling lies with Save.
    save->set_screen_picture_provider([] {
        return std::make_shared<const Image>(8, 8, Image::Pixel{1, 2, 3, 255});
    });
    // The answer tells whether the action was consumed, not whether it achieved anything. An
    // action that is none of Save's business is left to others.
    EXPECT_FALSE(save->handle_action("ui_accept"));
    EXPECT_TRUE(save->handle_action("quick_load")) << "nothing to load, still consumed";
    EXPECT_TRUE(events.empty());

    const std::string q = Save::get_qsave_dir() + "/QuickSave";
    EXPECT_TRUE(save->handle_action("quick_save"));
    EXPECT_TRUE(save->handle_action("quick_save"));
    EXPECT_TRUE(Files::exists(q + "1.lntsav"));
    std::string png;
    ASSERT_EQ(Files::read_all(q + "1.lntsav.png", png), OK);
    Image picture;
    std::string why;
    ASSERT_EQ(ImageCodec::decode(png, picture, why), OK) << why;
    EXPECT_EQ(picture.get_width(), Save::PICTURE_WIDTH) << "scaled to the browser's size";
    EXPECT_EQ(picture.get_height(), Save::PICTURE_HEIGHT);
    EXPECT_EQ(save->get_save(q + "2.lntsav").get_value("meta", "name"), Variant("QuickSave2"));
    EXPECT_EQ(save->latest_save_path, q + "2.lntsav");
    // Saving to a slot also puts the path into the store, from which the next start reads it. A
    // quick save moves only the member, so its path lasts until the game ends.
    EXPECT_EQ(store->get_value("SaveManager", "latest_save_path", ""), Variant("")) << "memory only";
    EXPECT_EQ(std::count(events.begin(), events.end(), "saved"), 2);

    // The file goes away without delete_save being told, and its number is still found free, so
    // the choice has to look at the disk.
    Files::remove(q + "1.lntsav");
    save->quick_save();
    EXPECT_TRUE(Files::exists(q + "1.lntsav")) << "the gap is filled";

    // The newest by modification time is loaded, whatever its number.
    const auto now = fs::file_time_type::clock::now();
    // QuickSave1 was written last and is the latest path at this point. With the times set by hand
    // QuickSave2 is one hour newer, so loading it shows that the file times decide.
    fs::last_write_time(q + "1.lntsav", now - std::chrono::hours(2));
    fs::last_write_time(q + "2.lntsav", now - std::chrono::hours(1));
    events.clear();
    EXPECT_TRUE(save->handle_action("quick_load"));
    EXPECT_EQ(events, (Events{"loading", "deserialize Main", "loaded"}));
    EXPECT_EQ(save->latest_save_path, q + "2.lntsav");
}

TEST_F(SaveManager, FixUpHooksSeeTheSaveAroundDeserialization) {
    Member* main = member(tree.get_root(), "Main", {{"current_screen", "Map"}});
    write_slot(1);
    // The hook gets the parsed save by reference, and members receive what it leaves there: the
    // file says Map, Main is given VN. Changing a value here does not count as a change made
    // outside the game, so the load goes on without asking.
    save->fix_before_deserialize = [&](IniFile& s) {
        events.push_back("before");
        s.set_value("Main", "current_screen", "VN");
    };
    save->fix_after_deserialize = [&](const IniFile&) { events.push_back("after"); };
    events.clear();
    save->load_save(slot(1));
    // The fix-up comes before the checks, and these before anything changes.
    EXPECT_EQ(events, (Events{"before", "loading", "deserialize Main", "after", "loaded"}));
    EXPECT_EQ(main->received[0].get("current_screen"), Variant("VN"));
}

TEST_F(SaveManager, ASealedSaveTellsDamageFromAChangeMadeOutsideTheGame) {
    Member* main = member(tree.get_root(), "Main", {{"current_screen", "Map"}});
    Member* funds = member(tree.get_root(), "Funds", {{"funds", 6000}, {"who", "%A"}});
    write_slot(1);
    const std::string good = read(slot(1));
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the text begins with these lines.
    EXPECT_EQ(good.rfind("[meta]\n\nformat=2\n", 0), 0u) << "the format comes first";
    // Replaces the first occurrence in a copy, so good stays whole for the next case. If the text
    // to replace is not there, the test fails instead of quietly trying an unchanged save.
    auto edited = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    struct Case {
        const char* what;
        std::string text;
        // What the console tells; empty for a change the player may accept.
        const char* damage;
    };
    // The first six cases break the form of the save, with a section or key too many or too few or
    // a value of another kind, and are told as damage with the reason. In the last two the form is
    // whole and only the digest disagrees with the content, so the player is asked. With funds
    // renamed to fund, one key is unknown and another missing, and the unknown one is named.
    const Case cases[] = {
        {"cut before its digest", good.substr(0, good.find("\n[digest]") + 1), "its digest is missing"},
        {"a section gone", edited("[Funds]\n\nfunds=6000\nwho=\"%A\"\n", ""),
         "its section [Funds] is missing"},
        {"a section added", edited("[Funds]", "[Ghost]\n\nboo=1\n\n[Funds]"), "unknown section [Ghost]"},
        {"a key renamed", edited("funds=6000", "fund=6000"), "holds an unknown key fund"},
        {"a key removed", edited("who=\"%A\"\n", ""), "lacks its key who"},
        {"a value of the wrong kind", edited("funds=6000", "funds=\"6000\""), "int expected"},
        {"a digit changed", edited("funds=6000", "funds=6001"), ""},
        {"the digest changed", edited("blake2b=\"", "blake2b=\"0"), ""},
    };
    std::vector<std::string> damaged, asked;
    save->load_damaged.connect([&damaged](const std::string& why) { damaged.push_back(why); });
    save->load_needs_confirmation.connect(
        [&asked](const std::string& path, const std::string&) { asked.push_back(path); });
    for (const Case& c : cases) {
        // Written straight to slot 2, so slot 1 remains the latest save and a refused load has a
        // path to leave alone.
        ASSERT_EQ(Files::write_atomic(slot(2), c.text), OK);
        events.clear();
        damaged.clear();
        asked.clear();
        ConsoleCapture console;
        EXPECT_FALSE(save->load_save(slot(2))) << c.what;
        EXPECT_TRUE(events.empty()) << c.what;
        EXPECT_EQ(save->latest_save_path, slot(1)) << c.what;
        // The first character of an empty text is zero, so this picks the expected signal. One of
        // the two must come once and the other not at all.
        EXPECT_EQ(damaged.size(), *c.damage ? 1u : 0u) << c.what;
        EXPECT_EQ(asked.size(), *c.damage ? 0u : 1u) << c.what;
        if (*c.damage) {
            EXPECT_TRUE(console.contains(c.damage)) << c.what;
            // Nor is a damaged save sealed again by a new name.
            EXPECT_EQ(save->rename_save(slot(2), "Renamed"), "Save1") << c.what;
            EXPECT_EQ(read(slot(2)), c.text) << c.what;
        }
    }
    // Once the player agrees, the changed save loads.
    ASSERT_EQ(Files::write_atomic(slot(2), edited("funds=6000", "funds=6001")), OK);
    main->received.clear();
    // load_save would only ask again for this file. This call takes the player's consent as given,
    // hands on the edited 6001 and makes slot 2 the latest save.
    EXPECT_TRUE(save->load_changed_save(slot(2)));
    ASSERT_EQ(funds->received.size(), 1u);
    EXPECT_EQ(funds->received[0].get("funds"), Variant(6001));
    EXPECT_EQ(save->latest_save_path, slot(2));
}
