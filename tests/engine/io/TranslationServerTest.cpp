/*
 * Tests how TranslationServer combines several PO catalogues into one lookup. A key is tried in
 * the current locale, then in its bare language, then in the fallback locale and its language, and
 * finally returned as it is. Other tests cover adding and removing catalogues, plural lookups, the
 * locale_changed signal and loading folders. The chain tests share a fixture with one English and
 * two Chinese catalogues.
 */
#include "engine/io/TranslationServer.h"
#include "engine/core/Console.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace eng;

namespace {

// Builds a loaded catalogue whose header carries the locale, since the server refuses one without
// it. The check is an EXPECT because ASSERT macros return without a value and cannot be used in a
// function that returns one.
std::shared_ptr<PoCatalogue> catalogue(std::string_view locale, std::string_view body) {
    auto c = std::make_shared<PoCatalogue>();
    std::string text =
        "msgid \"\"\nmsgstr \"Language: " + std::string(locale) + "\\n\"\n\n" + std::string(body);
    EXPECT_EQ(c->parse(text, std::string(locale) + ".po"), OK) << c->error_text();
    return c;
}

// Neither text is escaped, so callers must not pass bare quotes or backslashes.
std::string entry(std::string_view id, std::string_view str) {
    return "msgid \"" + std::string(id) + "\"\nmsgstr \"" + std::string(str) + "\"\n\n";
}

class TranslationServerChain : public ::testing::Test {
protected:
    // Runs before each test on a new server, so changes made by one test do not reach the next. No
    // fallback is set here; English answers through the server's default.
    void SetUp() override {
        server.add_catalogue(catalogue(
            "en_US", entry("greeting", "Hello") + entry("only_en", "English only") + entry("exit", "Exit")));
        server.add_catalogue(catalogue("zh", entry("greeting", "你好(zh)") + entry("only_zh", "仅中文")));
        server.add_catalogue(catalogue("zh-CN", entry("greeting", "你好") + entry("exit", "退出")));
        server.set_locale("zh_CN");
    }
    TranslationServer server;
};

} // namespace

TEST_F(TranslationServerChain, LooksUpCurrentThenLanguageThenFallbackThenKey) {
    EXPECT_EQ(server.tr("greeting"), "你好");
    EXPECT_EQ(server.tr("only_zh"), "仅中文");
    EXPECT_EQ(server.tr("only_en"), "English only");
    EXPECT_EQ(server.tr("MC:name"), "MC:name");
    // translate reports a miss as null, while tr hides it by returning the key.
    EXPECT_EQ(server.translate("MC:name"), nullptr);

    server.set_locale("zh_TW"); // no catalogue of its own: the language catalogue serves
    EXPECT_EQ(server.tr("greeting"), "你好(zh)");
    // The zh catalogue has no exit, and zh_CN is a sibling that is not consulted, so the English
    // fallback answers.
    EXPECT_EQ(server.tr("exit"), "Exit");

    server.set_fallback_locale("zh-CN");
    server.set_locale("fr_FR");
    EXPECT_EQ(server.tr("exit"), "退出");
    // With the fallback moved to zh_CN, English is no longer in the chain and the key comes back.
    EXPECT_EQ(server.tr("only_en"), "only_en");
    EXPECT_EQ(server.tr("only_zh"), "仅中文"); // the fallback's language too
}

TEST_F(TranslationServerChain, CataloguesAddedLaterOverrideAndRemovingRestores) {
    auto extra = catalogue("zh_CN", entry("greeting", "您好") + entry("MC:name", "小任"));
    ASSERT_TRUE(server.add_catalogue(extra));
    EXPECT_EQ(server.tr("greeting"), "您好");
    EXPECT_EQ(server.tr("MC:name"), "小任");
    EXPECT_EQ(server.tr("exit"), "退出"); // keys the newer one lacks still come from the older one
    // Two catalogues now serve zh_CN, but the locale is listed once.
    EXPECT_EQ(server.get_loaded_locales(), (StringArray{"en_US", "zh", "zh_CN"}));

    // Removal goes by the catalogue object and leaves the older one for the same locale in place.
    // A second removal finds nothing and returns false.
    EXPECT_TRUE(server.remove_catalogue(extra));
    EXPECT_FALSE(server.remove_catalogue(extra));
    EXPECT_EQ(server.tr("greeting"), "你好");
    EXPECT_EQ(server.tr("MC:name"), "MC:name");
}

TEST_F(TranslationServerChain, RefusesCataloguesThatCannotServe) {
    ConsoleCapture capture;
    auto unloaded = std::make_shared<PoCatalogue>();
    EXPECT_FALSE(server.add_catalogue(unloaded));
    EXPECT_FALSE(server.add_catalogue(nullptr));
    auto no_locale = std::make_shared<PoCatalogue>();
    // The entry parses well but has no header, so the catalogue is loaded and still has no locale
    // to be filed under.
    ASSERT_EQ(no_locale->parse(entry("a", "b"), "anon.po"), OK);
    EXPECT_FALSE(server.add_catalogue(no_locale));
    EXPECT_TRUE(capture.contains("[Translation] catalogue anon.po has no locale"));
    EXPECT_EQ(server.get_loaded_locales().size(), 3u);
}

TEST_F(TranslationServerChain, HasTranslationLooksOnlyAtTheLocaleAndItsLanguage) {
    EXPECT_TRUE(server.has_translation("greeting"));
    EXPECT_TRUE(server.has_translation("only_zh"));
    // tr would return the English text here, but has_translation ignores the fallback, so callers
    // can tell a real translation from a borrowed one.
    EXPECT_FALSE(server.has_translation("only_en"));
    EXPECT_TRUE(server.has_translation("only_en", "en-US"));
    EXPECT_TRUE(server.has_translation("only_zh", "zh_TW"));
    EXPECT_FALSE(server.has_translation("greeting", "de_DE"));
}

TEST(TranslationServer, PluralsFallThroughToTheKeys) {
    TranslationServer server;
    // This catalogue declares no Plural-Forms, so the default rule applies and only forms 0 and 1
    // can be selected, though three are given.
    server.add_catalogue(catalogue("ru", R"po(msgid "%d file"
msgid_plural "%d files"
msgstr[0] "%d файл"
msgstr[1] "%d файла"
msgstr[2] "%d файлов"
)po"));
    auto pl = std::make_shared<PoCatalogue>();
    ASSERT_EQ(
        pl->parse("msgid \"\"\nmsgstr \"Language: pl\\nPlural-Forms: nplurals=3; plural=(n==1 ? 0 : "
                  "n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);\\n\"\n\n"
                  "msgid \"%d file\"\nmsgid_plural \"%d files\"\nmsgstr[0] \"%d plik\"\nmsgstr[1] \"\"\n",
                  "pl.po"),
        OK);
    server.add_catalogue(pl);
    server.set_fallback_locale("ru");
    server.set_locale("pl");
    EXPECT_EQ(server.tr_n("%d file", "%d files", 1), "%d plik");
    // Polish has no text for form 1; the Russian fallback answers with its own rule (default n != 1).
    EXPECT_EQ(server.tr_n("%d file", "%d files", 3), "%d файла");
    // No catalogue knows this message, so the keys themselves are chosen by n != 1: the singular
    // for 1 and the plural for 0.
    EXPECT_EQ(server.tr_n("%d dog", "%d dogs", 1), "%d dog");
    EXPECT_EQ(server.tr_n("%d dog", "%d dogs", 0), "%d dogs");
}

TEST(TranslationServer, LocaleChangedIsEmittedOncePerActualChange) {
    TranslationServer server;
    std::vector<std::string> seen;
    server.locale_changed.connect([&](const std::string& locale) { seen.push_back(locale); });
    EXPECT_EQ(server.get_locale(), "en_US");
    // Names are normalised before they are compared, so en-US equals the starting en_US and
    // nothing is emitted.
    server.set_locale("en-US"); // the same locale after normalising
    server.set_locale("zh-CN");
    server.set_locale("zh_CN");
    server.set_locale("zh_TW", false); // the debug key's quiet switch
    // The quiet switch did change the locale to zh_TW, so going back to en_US is a real change and
    // is emitted.
    server.set_locale("en_US");
    EXPECT_EQ(seen, (std::vector<std::string>{"zh_CN", "en_US"}));
    EXPECT_EQ(server.get_locale(), "en_US");
}

TEST(TranslationServer, LoadsAFolderAndKeepsTheGoodFiles) {
    TranslationServer server;
    ConsoleCapture capture;
    const std::string dir = std::string(LANTRENS_TEST_FIXTURES) + "/engine/io/fixtures/localization";
    // A broken file makes the result an error but does not stop the loading, so the return value
    // alone does not mean that nothing was loaded.
    EXPECT_EQ(server.load_folder(dir), ERR_PARSE_ERROR); // broken.po
    EXPECT_TRUE(capture.contains("broken.po:4: unterminated string"));
    EXPECT_EQ(server.get_loaded_locales(), (StringArray{"de_DE", "fr_FR"}));
    server.set_locale("de_DE");
    EXPECT_EQ(server.tr("Quit"), "Beenden");
    server.set_locale("fr_FR");
    EXPECT_EQ(server.tr("Continue"), "Continuer");

    EXPECT_EQ(server.load_folder(dir + "/absent"), ERR_FILE_NOT_FOUND);
    EXPECT_TRUE(capture.contains("[Translation] cannot read the folder"));
}

// Reads the game's own catalogues, so editing or removing one of the texts named here fails this
// test.
TEST(TranslationServer, TheGameCataloguesLoad) {
    TranslationServer server;
    const std::string dir = std::string(LANTRENS_TEST_FIXTURES) + "/../content/localization";
    ASSERT_EQ(server.load_folder(dir), OK);
    EXPECT_EQ(server.get_loaded_locales(), (StringArray{"en_US", "zh_CN", "zh_TW"}));
    // No locale has been set yet, so the default en_US answers.
    EXPECT_EQ(server.tr("MC:name"), "Ren");
    server.set_locale("zh_CN");
    EXPECT_EQ(server.tr("MC:name"), "任");
    // Only the first element is written as std::pair; it fixes the element type for the braced
    // ones after it.
    for (auto [key, text] : {std::pair{"New Game", "新游戏"},
                             {"Continue", "继续"},
                             {"Load", "读取"},
                             {"Settings", "设置"},
                             {"Quit", "退出"}})
        EXPECT_EQ(server.tr(key), text);
    server.set_locale("zh_TW");
    for (auto [key, text] : {std::pair{"New Game", "新遊戲"}, {"Settings", "設定"}, {"Rosa:name", "羅莎"}})
        EXPECT_EQ(server.tr(key), text);
}
