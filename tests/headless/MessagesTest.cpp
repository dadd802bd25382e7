// The simulation's messages on screen in the whole game: each notification text lands in the
// notifier's column in the game's language and slides in above the screens, also while the game is
// frozen (the game menu freezes it).
#include "Global/GameMenu/GameMenu.h"
#include "Global/Notifier/MessagePanel.h"
#include "Global/Notifier/NoticeLayer.h"
#include "Global/Notifier/Notifier.h"
#include "Main/Game.h"
#include "SimLogic/ConditionParser/ConditionParser.h"
#include "SimLogic/ConditionParser/FuncCall.h"
#include "SimLogic/ConditionParser/Results.h"
#include "engine/core/SceneTree.h"
#include "engine/io/NamedFormat.h"
#include "engine/io/TranslationServer.h"
#include "engine/ui/CanvasLayer.h"
#include "support/StartedGame.h"
#include "support/TempUserDirs.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Each test starts a whole game on temporary user directories and steps it by hand at 60 frames a
// second, so game time passes only through advance. One test parses result calls, runs them on the
// game's simulation and expects the translated texts among those the notice layer shows. The other
// pauses the scene tree and posts a message straight to the notifier, then checks where its panel
// came to rest and on which layer.
class MessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::string> errors;
        game = started_game(errors);
        ASSERT_TRUE(game) << (errors.empty() ? "" : errors.front());
        advance(2);
    }
    void advance(double seconds) {
        // The small slack absorbs rounding in the summed sixtieths: without it, a sum ending just
        // short of the target would run one frame too many.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60)
            game->frame(1.0 / 60);
    }
    // A result call as an event's results run it.
    void run(const std::string& call) {
        // A failed assertion here returns from this helper only; the calling test carries on.
        ConditionParser::Result parsed = ConditionParser().parse_code_and_validate(call, Results::instance());
        ASSERT_TRUE(parsed.errors.empty()) << parsed.errors;
        for (const FuncCall& c : parsed.conditions)
            c.run(*game->get_sim());
    }
    std::string tr(const std::string& key, const eng::Dictionary& values = {}) {
        return eng::NamedFormat::format_named(game->get_translations().tr(key), values);
    }
    std::vector<std::string> shown() const { return game->get_notice_layer()->get_shown(); }

    // Declared before the game so that it is destroyed after it.
    TempUserDirs dirs;
    std::unique_ptr<Game> game;
};

} // namespace

TEST_F(MessagesTest, EveryNotificationTextReachesTheColumnInTheGamesLanguage) {
    for (const char* locale : {"en_US", "zh_CN"}) {
        SCOPED_TRACE(locale);
        game->get_translations().set_locale(locale);
        const std::string a = tr("A:name");
        struct Case {
            std::string call;
            std::vector<std::string> told;
        };
        // Built anew for each locale, because tr resolves its text at once in the current one. The
        // sign picks the message and the text carries the bare amount: -30 expects funds_consumed
        // with 30. The two renaming texts are the same in both locales.
        const std::vector<Case> cases = {
            {"consume_ap", {tr("ap_consumed:msg", {{"value", "1"}})}},
            {"add_funds 50", {tr("funds_gained:msg", {{"value", "50"}})}},
            {"add_funds -30", {tr("funds_consumed:msg", {{"value", "30"}})}},
            {"add_club_fame 3", {tr("fame_gained:msg", {{"value", "3"}})}},
            {"set_club_fame_level 2", {tr("club_leveled_up:msg")}},
            {"change_club_name Lights", {"Club name changed to Lights"}},
            {"change_mc_name Rin", {"MC name changed to Rin"}},
            {"add_inti A 2",
             {tr("character_property_changed:msg",
                 {{"character", a}, {"var_name", tr("inti:name")}, {"value", "2"}})}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.call);
            run(c.call);
            for (const std::string& text : c.told)
                EXPECT_NE(std::find(shown().begin(), shown().end(), text), shown().end()) << text;
        }
        // They all go in time.
        advance(MessagePanel::LIFETIME + 1);
        // An empty column also keeps the passes apart: a renaming text left from the first locale
        // would match in the second.
        EXPECT_TRUE(shown().empty());
    }
}

TEST_F(MessagesTest, AMessageSlidesInAboveEveryScreenEvenWhileTheGameIsFrozen) {
    // As the game menu freezes it.
    game->get_tree().set_pause(true);
    game->get_notifier()->new_message("Saved");
    MessagePanel* panel = game->get_notifier()->get_panel("Saved");
    ASSERT_NE(panel, nullptr);
    advance(MessagePanel::SLIDE_TIME + 0.1);
    EXPECT_DOUBLE_EQ(panel->get_offset_x(), 0.0) << "it slid in while the game is frozen";
    // Strictly greater, as an equal layer would not prove the message is above the menu.
    EXPECT_GT(game->get_notifier()->get_layer()->get_layer(), GameMenu::LAYER);
    EXPECT_EQ(shown(), std::vector<std::string>{"Saved"});
}
