// The game's language reaches its text: Chinese without a language of its own is drawn by the face of
// the game's Chinese, Simplified or Traditional.
#include "engine/text/TextServer.h"
#include "support/StartedGame.h"
#include "support/TempUserDirs.h"

#include <gtest/gtest.h>

TEST(GameLanguage, ChineseTakesTheFaceOfTheGamesLanguage) {
    TempUserDirs dirs;
    std::vector<std::string> errors;
    const std::unique_ptr<Game> game = started_game(errors);
    ASSERT_TRUE(game) << (errors.empty() ? "" : errors.front());
    eng::TextServer& text = eng::TextServer::get();
    const eng::FontSet& fonts = text.get_font_set();
    // 骨 is drawn differently in the two faces, so each locale puts its own face first.
    ASSERT_NE(fonts.face_for(U'骨', -1, "zh_CN"), fonts.face_for(U'骨', -1, "zh_TW"));
    for (const char* locale : {"zh_TW", "zh_CN", "zh_TW"}) {
        // The game ships both Chinese catalogues; each locale's text takes its own face.
        game->get_translations().set_locale(locale);
        const eng::TextLayout layout = text.layout("骨", {});
        ASSERT_FALSE(layout.get_lines().empty());
        EXPECT_EQ(layout.get_lines()[0].runs.at(0).face, fonts.face_for(U'骨', -1, locale)) << locale;
    }
}
