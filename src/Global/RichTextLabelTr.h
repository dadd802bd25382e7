#pragma once

#include "engine/ui/RichTextLabel.h"

#include <string>

class GameSettings;

// Rich text that is the message of a translation key in one language's catalogue
// (localization/<locale>.po under the resource root), following the game's language.
class RichTextLabelTr : public eng::RichTextLabel {
    ENG_CLASS(RichTextLabelTr, eng::RichTextLabel)
public:
    RichTextLabelTr(std::string name, std::string translation_key, GameSettings* settings = nullptr);

    void set_locale(std::string locale);
    const std::string& get_locale() const { return locale_; }
    void set_translation_key(std::string key);
    const std::string& get_translation_key() const { return translation_key_; }

protected:
    void on_ready() override;

private:
    void read();

    std::string locale_ = "en_US";
    std::string translation_key_;
    GameSettings* settings_;
};
