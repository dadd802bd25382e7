// The debug panel's missing-picture check over a small resource root: a catalogued picture with its
// file, one whose file is gone, one the catalogue lacks, a branch's picture, a mission's story left out.
#include "SimLogic/RuntimeEditor/DetectMissingImage.h"
#include "Data/FileLoader/FileLoader.h"
#include "StoryMachine/FFEvent.h"
#include "StoryMachine/FFParser.h"
#include "support/TempUserDirs.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>

namespace {

std::shared_ptr<const FFEvent> story(const std::string& name, const std::string& text) {
    FFParser parser;
    std::shared_ptr<FFEvent> root =
        parser.to_event("title: t\n" + text, "stories/en_US/Episode/" + name + ".flfl").event;
    if (root)
        root->init();
    return root;
}

class DetectMissingImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dirs_.root() + "/assets/main/images");
        std::ofstream(dirs_.root() + "/assets/main/images/harbour.png") << "png";
        catalogue_.cgs = {{"harbour", "assets/main/images/harbour.png"},
                          {"rooftop", "assets/main/images/rooftop.png"}};
        stories_["d1"] = story("d1", "$ harbour\nMia: Here.\n+ Look up\n\t$ rooftop\n\tMia: Up.\n+ Stay\n\t"
                                     "$ market fade\n\tMia: Down.\n$ black\n");
        stories_["d2"] = story("d2", "$ harbour\n$ rooftop\nMia: Again.\n");
        stories_["mission_1"] = story("mission_1", "$ vault\nMia: Quiet.\n");
    }
    DetectMissingImage::Result run(const std::vector<std::string>& events) {
        return DetectMissingImage::run(
            events,
            [this](const std::string& name) {
                auto it = stories_.find(name);
                return it == stories_.end() ? nullptr : it->second;
            },
            catalogue_, dirs_.root());
    }

    TempUserDirs dirs_;
    FileLoader catalogue_;
    std::map<std::string, std::shared_ptr<const FFEvent>> stories_;
};

TEST_F(DetectMissingImageTest, TellsMissingFilesAndNamesTheCatalogueLacksEachOnce) {
    const DetectMissingImage::Result result = run({"d1", "d2", "mission_1", "no_story"});
    // A branch's picture counts; "black" is built in; the mission's vault is not looked at.
    EXPECT_EQ(result.missing, std::vector<std::string>{"rooftop"});
    EXPECT_EQ(result.not_catalogued, std::vector<std::string>{"market"});
    EXPECT_FALSE(result.clean());
    EXPECT_EQ(result.text(), "Missing images:\nrooftop\n\nMissing from CG List:\nmarket");
}

TEST_F(DetectMissingImageTest, SaysSoWhenNothingIsMissing) {
    std::ofstream(dirs_.root() + "/assets/main/images/rooftop.png") << "png";
    const DetectMissingImage::Result all_there = run({"d2"});
    EXPECT_TRUE(all_there.clean());
    EXPECT_EQ(all_there.text(), "No missing images.");
    // Every file there, a name off the list still told.
    EXPECT_EQ(run({"d1"}).text(), "No missing images.\n\nMissing from CG List:\nmarket");
}

} // namespace
