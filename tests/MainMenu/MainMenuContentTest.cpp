/*
 * Runs a table of addresses through both the link check and the call that opens links, with the
 * opener replaced by a recorder, so the two are held to the same answer and a refused address must
 * not reach the opener.
 */
#include "MainMenu/MainMenuContent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(MainMenuContent, OnlyPlainHttpAndHttpsLinksAreOpened) {
    struct Case {
        std::string url;
        bool opened;
    };
    // The scheme's case does not matter, but something has to follow it, and a space or a newline
    // in the address is enough to refuse it.
    const std::vector<Case> cases = {
        {MainMenuContent::CHAT_URL, true},
        {MainMenuContent::SUPPORTER_URL, true},
        {"HTTP://lantrens.example/", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"mailto:someone@example.org", false},
        {"--help", false},
        {"javascript:alert(1)", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--new-window", false},
        {"", false},
    };
    MainMenuContent menu{ScreenContext{}};
    std::vector<std::string> opened;
    menu.open_link = [&](const std::string& url) {
        opened.push_back(url);
        return eng::OK;
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        EXPECT_EQ(MainMenuContent::is_safe_link(c.url), c.opened) << c.url;
        EXPECT_EQ(menu.open_url(c.url) == eng::OK, c.opened) << c.url;
        if (c.opened)
            expected.push_back(c.url);
    }
    EXPECT_EQ(opened, expected);
}
