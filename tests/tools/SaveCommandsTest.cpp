/*
 * Runs the tool's "save dump" on save files written to a temporary folder and checks its exit
 * status and the JSON it prints.
 */
#include "../support/RunTool.h"
#include "../support/TempUserDirs.h"
#include "engine/io/Files.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace eng;

TEST(SaveCommands, DumpGivesTheSectionsInOrderWithTypedValues) {
    TempUserDirs dirs;
    const std::string path = dirs.root() + "/Save1.lntsav";
    ASSERT_EQ(Files::write_atomic(path, "[meta]\n\nname=\"Save1\"\nversion=100\n\n[Story]\n\n"
                                        "current_node_path=NodePath(\"a/b\")\n\n[AP]\n\nmax_ap=3\nratio=0.5\n"
                                        "seen=[true, \"x\"]\n"),
              OK);
    ToolResult r = run_tool(std::string(LANTRENS_TOOL) + " save dump " + path);
    ASSERT_EQ(r.status, 0);
    // ordered_json keeps the keys as printed; plain json would sort them to AP, Story, meta, and
    // the order check below would fail.
    auto j = nlohmann::ordered_json::parse(r.out);
    std::vector<std::string> sections;
    for (auto& [k, v] : j.items())
        sections.push_back(k);
    EXPECT_EQ(sections, (std::vector<std::string>{"meta", "Story", "AP"}));
    EXPECT_EQ(j["meta"]["version"].get<int>(), 100);
    EXPECT_EQ(j["Story"]["current_node_path"].get<std::string>(), "a/b");
    EXPECT_EQ(j["AP"]["ratio"].get<double>(), 0.5);
    EXPECT_EQ(j["AP"]["seen"], nlohmann::ordered_json::parse("[true, \"x\"]"));

    const std::string broken = dirs.root() + "/Broken.lntsav";
    ASSERT_EQ(Files::write_atomic(broken, "[meta]\n\nname=\"cut"), OK);
    for (const std::string& file : {broken, dirs.root() + "/Missing.lntsav"}) {
        // Standard error is joined to r.out here, as the next checks need the message: rfind from
        // position 0 matches only if the output begins with the file's path.
        r = run_tool(std::string(LANTRENS_TOOL) + " save dump " + file + " 2>&1");
        EXPECT_EQ(r.status, 1) << file;
        EXPECT_EQ(r.out.rfind(file + ":", 0), 0u) << r.out;
    }
}
