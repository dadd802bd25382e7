/*
 * Follows records from the calls that make them, through the queue, to a file of one JSON object
 * per line. Writing waits for a tick of the scene tree after the write interval, or for flush(),
 * so tests step the tree before they read. Signals take another path: they are relayed to
 * listeners and leave no record.
 */
#include "Global/Log/Log.h"

#include "../../support/TempUserDirs.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

// Parses one record per line. A final newline adds no empty record, because the loop stops once
// start reaches the end. For a last line without one, end is npos and substr cuts the oversized
// length to what is left.
std::vector<Variant> read_records(const std::string& path) {
    std::string text;
    Files::read_all(path, text);
    std::vector<Variant> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        Variant v;
        EXPECT_EQ(Json::parse(text.substr(start, end - start), v), OK);
        out.push_back(v);
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return out;
}

struct LogFixture : ::testing::Test {
    // Declared first so that the folders exist before the Log is made and outlast it. The tree
    // owns the Log; the pointer is borrowed.
    TempUserDirs dirs;
    SceneTree tree;
    Log* log = tree.get_root()->add_child(std::make_unique<Log>());
};

} // namespace

TEST_F(LogFixture, RecordsBetweenTwoTicksAreTwoConsecutiveLinesWithTheSevenKeys) {
    log->set_screen_provider([] { return std::string("Map"); });
    EXPECT_TRUE(Files::is_dir(dirs.game_dir()));
    log->info(log, "Save", "saved slot 1");
    log->critial(nullptr, "Story", "no story");
    // Nothing reaches the disk until the interval has passed, so both records are written by the
    // same tick.
    EXPECT_FALSE(Files::exists(log->get_file_path()));
    tree.step(Log::WRITE_INTERVAL + 0.01);

    std::vector<Variant> records = read_records(log->get_file_path());
    ASSERT_EQ(records.size(), 2u);
    const Dictionary& first = records[0].dictionary();
    Array keys = first.keys();
    std::vector<std::string> names;
    for (const Variant& k : keys)
        names.push_back(k.as_string());
    // Compares the order of the keys as well as their names.
    EXPECT_EQ(names, (std::vector<std::string>{"datetime", "level", "system", "node_path", "statk", "msg",
                                               "current_screen"}));
    EXPECT_EQ(first.get("level"), Variant(Log::INFO));
    EXPECT_EQ(first.get("node_path"), Variant("/root/Log"));
    EXPECT_EQ(first.get("current_screen"), Variant("Map"));
    // The first stack entry must be the place that called info(), here in this test's source, and
    // not a place inside the logger.
    Dictionary caller = first.get("statk").array().at(0).dictionary();
    EXPECT_NE(caller.get("source").as_string().find("LogTest.cpp"), std::string::npos);
    EXPECT_GT(caller.get("line").as_int(), 0);
    EXPECT_EQ(records[1].dictionary().get("level"), Variant(Log::CRITICAL));
    EXPECT_EQ(records[1].dictionary().get("msg"), Variant("no story"));

    log->warning(nullptr, "Sim", "third");
    tree.step(Log::WRITE_INTERVAL + 0.01);
    EXPECT_EQ(read_records(log->get_file_path()).size(), 3u) << "later ticks append";
    EXPECT_EQ(log->get_items().size(), 3u);
}

TEST_F(LogFixture, FileNameIsTheStartTimeWithoutColons) {
    std::string name = Files::file_name(log->get_file_path());
    // The sample name gives just the length: ten characters of date, T, eight of time and the
    // extension, 23 in all. The T is therefore at index 10.
    EXPECT_EQ(name.size(), std::string("2024-05-01T21_07_33.log").size()) << name;
    EXPECT_EQ(name.find(':'), std::string::npos);
    EXPECT_EQ(name.substr(10, 1), "T");
}

TEST(Log, StopsTryingAfterNineFailedCreations) {
    TempUserDirs dirs;
    // A file in the way of the log folder: the log file can never be created.
    ASSERT_EQ(Files::write_atomic(dirs.root() + "/blocked", "x"), OK);
    SceneTree tree;
    Log* log = tree.get_root()->add_child(std::make_unique<Log>(dirs.root() + "/blocked/logs"));
    ConsoleCapture console;
    log->error(nullptr, "Test", "never written");
    // More flushes than allowed attempts, so the count shows that the log gave up and did not
    // merely run out of calls.
    for (int i = 0; i < 20; ++i)
        log->flush();
    EXPECT_EQ(log->get_retry_count(), Log::MAX_CREATE_ATTEMPTS);
    int creating = 0;
    // rfind with position 0 matches at the start of the line alone; the comparison adds 1 or 0.
    for (const std::string& line : console.errors())
        creating += line.rfind("Creating log failed with", 0) == 0;
    EXPECT_EQ(creating, 9);
    // The record that could not be written stays in the queue.
    EXPECT_EQ(log->get_queue_size(), 1u);
}

TEST_F(LogFixture, LogSignalRelaysWithoutARecord) {
    std::vector<std::string> seen;
    log->logged.connect([&](std::string module, std::string signal, Array args, Variant) {
        seen.push_back(module + "." + signal + "/" + std::to_string(args.size()));
    });
    log->log_signal("Sim", "ap_exhausted", {1, 2});
    EXPECT_EQ(seen, std::vector<std::string>{"Sim.ap_exhausted/2"});
    EXPECT_TRUE(log->get_items().empty());
}
