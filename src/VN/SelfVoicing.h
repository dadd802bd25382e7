#pragma once

#include "StoryMachine/StoryListener.h"
#include "engine/core/Node.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Control;
class Speech;
} // namespace eng

// Reads the VN screen aloud for players who cannot read it: each line with its speaker, the options of
// a menu, and the control that takes the focus. The speech service is opened when self-voicing is
// turned on; when it cannot be had, the game says so once on the console and stays silent.
class SelfVoicing : public eng::Node, public StoryListener<SelfVoicing> {
    ENG_CLASS(SelfVoicing, eng::Node)
public:
    // Opens the speech service; nullptr with the reason in error when it cannot.
    using Opener = std::function<std::unique_ptr<eng::Speech>(std::string& error)>;
    // Translation keys of what it says itself; the option's takes {index} and {text}.
    static constexpr const char* OPTION_KEY = "SelfVoicing-option";
    static constexpr const char* ON_KEY = "SelfVoicing-on";
    static constexpr const char* OFF_KEY = "SelfVoicing-off";

    SelfVoicing();
    ~SelfVoicing() override;

    // speech-dispatcher at first.
    void set_opener(Opener opener) { opener_ = std::move(opener); }
    void set_enabled(bool enabled);
    bool is_enabled() const { return enabled_; }
    // Whether a speech service speaks (false when it could not be opened).
    bool has_speech() const { return speech_ != nullptr; }

    void dialog(const Speaker& speaker, const std::string& name, const std::string& message) override;
    void choice(const std::vector<std::string>& messages) override;
    // Says the control's text when it is a button (after what is being said).
    void say_focused(const eng::Control* control);
    // A name prompt: its title (a translation key) and the line that asked.
    void say_prompt(const std::string& title_key, const std::string& question);

protected:
    void on_enter_tree() override;

private:
    // interrupt: what is being said stops first (a new line or menu).
    void speak(const std::string& text, bool interrupt);
    std::string tr(const std::string& key) const;
    std::string locale() const;

    Opener opener_;
    std::unique_ptr<eng::Speech> speech_;
    bool enabled_ = false;
    bool reported_ = false;
};
