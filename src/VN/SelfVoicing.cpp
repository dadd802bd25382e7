/*
 * Turns story lines, menus, prompts and focus changes into speech. Everything goes through speak,
 * which does nothing unless voicing is on, a service is open and there is text. Its interrupt flag
 * sets the order: a new line, menu or prompt cuts off what is being said, while the parts that
 * belong to it and the focused button follow after.
 */
#include "VN/SelfVoicing.h"

#include "StoryMachine/Story.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/io/NamedFormat.h"
#include "engine/io/TranslationServer.h"
#include "engine/os/SpeechDispatcher.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gui.h"

SelfVoicing::SelfVoicing() : eng::Node("SelfVoicing") {
    // Only stored here; the service is not opened until set_enabled(true) calls it, so set_opener
    // can replace it before that.
    opener_ = [](std::string& error) -> std::unique_ptr<eng::Speech> {
        return eng::SpeechDispatcher::open("lantrens", error);
    };
}

// Defined here because the header only declares eng::Speech, and destroying the unique_ptr needs
// the complete type.
SelfVoicing::~SelfVoicing() = default;

void SelfVoicing::on_enter_tree() {
    add_to_group(Story::LISTENER_GROUP);
    if (eng::Gui* gui = eng::Gui::of(get_tree()))
        connect(gui->focus_changed, [this](eng::Control* control) { say_focused(control); });
}

std::string SelfVoicing::tr(const std::string& key) const {
    const eng::Gui* gui = is_inside_tree() ? eng::Gui::of(get_tree()) : nullptr;
    const eng::TranslationServer* translations = gui ? gui->get_translations() : nullptr;
    // Without a Gui or its translations, the key itself is returned and would be spoken.
    return translations ? translations->tr(key) : key;
}

std::string SelfVoicing::locale() const {
    const eng::Gui* gui = is_inside_tree() ? eng::Gui::of(get_tree()) : nullptr;
    const eng::TranslationServer* translations = gui ? gui->get_translations() : nullptr;
    return translations ? translations->get_locale() : std::string();
}

void SelfVoicing::set_enabled(bool enabled) {
    if (enabled == enabled_)
        return;
    if (!enabled) {
        // Spoken before enabled_ is cleared, since speak is silent afterwards. The service stays
        // open for the next time voicing is turned on.
        speak(tr(OFF_KEY), true);
        enabled_ = false;
        return;
    }
    enabled_ = true;
    // After a failed opening speech_ is still null, so turning voicing on again retries, while
    // reported_ keeps the console message to one.
    if (!speech_ && opener_) {
        std::string error;
        speech_ = opener_(error);
        if (!speech_ && !reported_) {
            reported_ = true;
            eng::Console::printf_error("[SelfVoicing] no speech service ({}); self-voicing stays silent.",
                                       error);
        }
    }
    speak(tr(ON_KEY), true);
}

void SelfVoicing::speak(const std::string& text, bool interrupt) {
    if (!enabled_ || !speech_ || text.empty())
        return;
    if (interrupt)
        speech_->cancel();
    // Set before each utterance, so a language switched during play applies from the next one;
    // with no known locale the service keeps its language.
    if (const std::string now = locale(); !now.empty())
        speech_->set_language(now);
    speech_->say(text);
}

void SelfVoicing::dialog(const Speaker&, const std::string& name, const std::string& message) {
    // Markup is not read out; escaped brackets are the player's own text and are.
    const std::string text = eng::RichText::parse(message).get_plain_text();
    // A line with a speaker is read as "Guide: Hello", one without as "Hello".
    speak(name.empty() ? text : name + ": " + text, true);
}

void SelfVoicing::choice(const std::vector<std::string>& messages) {
    // Options are numbered from 1 for the listener. Only the first one interrupts; if the others
    // did too, each would cut off the one before it and just the last would be heard.
    for (size_t i = 0; i < messages.size(); ++i)
        speak(eng::NamedFormat::format_named(
                  tr(OPTION_KEY),
                  eng::Dictionary{{"index", static_cast<int64_t>(i + 1)}, {"text", messages[i]}}),
              i == 0);
}

void SelfVoicing::say_focused(const eng::Control* control) {
    const auto* button = dynamic_cast<const eng::Button*>(control);
    // Also covers a null control, for which the cast gives null.
    if (!button)
        return;
    // Does not interrupt: a new menu gives its first button the focus, which would otherwise cut
    // off the reading of the options.
    speak(button->is_auto_translate() ? tr(button->get_text()) : button->get_text(), false);
}

void SelfVoicing::say_prompt(const std::string& title_key, const std::string& question) {
    // The title cuts off earlier speech, and the question follows it with its markup removed.
    speak(tr(title_key), true);
    speak(eng::RichText::parse(question).get_plain_text(), false);
}
