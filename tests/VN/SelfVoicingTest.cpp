#include "VN/SelfVoicing.h"

#include "MainGame/Tools/ChangeNamePopup.h"
#include "VNFixture.h"
#include "engine/core/Console.h"
#include "engine/io/PoCatalogue.h"
#include "engine/os/Speech.h"
#include "engine/ui/LineEdit.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Stands in for speech-dispatcher: what would be said, in order, with "(cancel)" where it is cut short.
class RecordingSpeech : public eng::Speech {
public:
    explicit RecordingSpeech(std::shared_ptr<Strings> said) : said_(std::move(said)) {}
    void say(const std::string& text) override { said_->push_back(text); }
    void cancel() override { said_->push_back("(cancel)"); }
    void set_language(const std::string&) override {}

private:
    std::shared_ptr<Strings> said_;
};

class SelfVoicingTest : public VNFixture {
protected:
    void SetUp() override {
        VNFixture::SetUp();
        auto catalogue = std::make_shared<eng::PoCatalogue>();
        ASSERT_EQ(catalogue->parse("msgid \"\"\nmsgstr \"Language: en_US\\n\"\n\n"
                                   "msgid \"SelfVoicing-on\"\nmsgstr \"Self-voicing on\"\n\n"
                                   "msgid \"SelfVoicing-off\"\nmsgstr \"Self-voicing off\"\n\n"
                                   "msgid \"SelfVoicing-option\"\nmsgstr \"Option {index}: {text}\"\n\n"
                                   "msgid \"Enter MC Name\"\nmsgstr \"What is your name?\"\n",
                                   "en_US.po"),
                  eng::OK);
        translations.add_catalogue(catalogue);
        eng::Gui::of(&tree)->set_translations(&translations);
        voice()->set_opener([said = said](std::string&) { return std::make_unique<RecordingSpeech>(said); });
    }
    SelfVoicing* voice() const { return vn->get_self_voicing(); }
    Strings take() {
        Strings out = *said;
        said->clear();
        return out;
    }
    std::shared_ptr<Strings> said = std::make_shared<Strings>();
};

TEST_F(SelfVoicingTest, OffByDefaultThenTheKeyTurnsItOnAndItReadsLinesMenusPromptsAndTheFocus) {
    play("Night falls.\nRosa: Hi, [b]you[/b].\n@mc_name_input\n@name_input mc\n+ Stay\n\tA.\n+ Go\n\tB.\n");
    advance(1);
    EXPECT_TRUE(take().empty()) << "off by default";
    press("toggle_self_voicing");
    press("toggle_self_voicing", false);
    EXPECT_EQ(take(), (Strings{"(cancel)", "Self-voicing on"}));

    vn->forward();
    EXPECT_EQ(take(), (Strings{"(cancel)", "Rosa: Hi, you."})) << "the speaker, then the line without markup";
    advance(1);
    vn->forward();
    EXPECT_EQ(take(), (Strings{"(cancel)", "What is your name?", "Hi, you."}))
        << "the prompt and its question";
    ChangeNamePopup* popup = vn->get_name_popup();
    ASSERT_NE(popup, nullptr);
    popup->get_field()->set_text("Ada");
    popup->confirm();
    advance(1);
    vn->forward();
    advance(1);
    vn->forward();
    advance(1);
    const Strings menu = take();
    ASSERT_GE(menu.size(), 4u);
    EXPECT_EQ(Strings(menu.begin(), menu.begin() + 3),
              (Strings{"(cancel)", "Option 1: Stay", "Option 2: Go"}))
        << "each option, the first cutting short what was said";
    EXPECT_EQ(menu.back(), "Stay") << "then the focused option";

    press("toggle_self_voicing");
    EXPECT_EQ(take(), (Strings{"(cancel)", "Self-voicing off"}));
    vn->forward();
    EXPECT_TRUE(take().empty());
}

TEST_F(SelfVoicingTest, WithoutTheServiceItSaysSoOnceAndStaysSilent) {
    eng::ConsoleCapture console;
    voice()->set_opener([](std::string& error) -> std::unique_ptr<eng::Speech> {
        error = "no socket";
        return nullptr;
    });
    play("Night falls.\nMore night.\n");
    for (int i = 0; i < 2; ++i) {
        voice()->set_enabled(true);
        voice()->set_enabled(false);
    }
    voice()->set_enabled(true);
    vn->forward();
    EXPECT_FALSE(voice()->has_speech());
    int told = 0;
    for (const std::string& line : console.errors())
        told += line == "[SelfVoicing] no speech service (no socket); self-voicing stays silent.";
    EXPECT_EQ(told, 1);
}

} // namespace
