/*
 * Turns a translation key and a locale into displayed text: each setter stores its value and then
 * runs read(), which loads the catalogue and sets the label's text. When the node becomes ready it
 * takes the translation server's locale first, then subscribes to the settings' locale_changed, so
 * a later switch reads the text again.
 */
#include "Global/RichTextLabelTr.h"

#include "Global/GameSettings/GameSettings.h"
#include "engine/io/PoCatalogue.h"
#include "engine/io/TranslationServer.h"
#include "engine/res/ResourceLoader.h"
#include "engine/ui/Gui.h"

RichTextLabelTr::RichTextLabelTr(std::string name, std::string translation_key, GameSettings* settings)
    : RichTextLabel(std::move(name)), translation_key_(std::move(translation_key)), settings_(settings) {}

void RichTextLabelTr::on_ready() {
    if (const eng::TranslationServer* translations = get_gui() ? get_gui()->get_translations() : nullptr)
        locale_ = translations->get_locale();
    read();
    if (settings_)
        if (eng::Signal<eng::Variant>* locale = settings_->get_signal("locale_changed"))
            connect(*locale, [this](const eng::Variant& v) { set_locale(v.as_string()); });
}

void RichTextLabelTr::set_locale(std::string locale) {
    locale_ = std::move(locale);
    read();
}

void RichTextLabelTr::set_translation_key(std::string key) {
    translation_key_ = std::move(key);
    read();
}

void RichTextLabelTr::read() {
    eng::PoCatalogue catalogue;
    const std::string path = eng::ResourceLoader::global().get_root() + "/localization/" + locale_ + ".po";
    // A catalogue that fails to load and a key without a message both leave text null, and the
    // label then shows the key itself.
    const std::string* text =
        catalogue.load(path) == eng::OK ? catalogue.translate(translation_key_) : nullptr;
    set_text(text ? *text : translation_key_);
}
