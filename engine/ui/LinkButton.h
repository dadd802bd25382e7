#pragma once

#include "engine/text/ShapedText.h"
#include "engine/ui/BaseButton.h"

namespace eng {

// An underlined text that acts as a button; its uri is what a screen opens when it is pressed.
class LinkButton : public BaseButton {
    ENG_CLASS(LinkButton, BaseButton)
public:
    LinkButton();
    explicit LinkButton(std::string name, std::string text = "", std::string uri = "");

    void set_text(std::string text);
    const std::string& get_text() const { return text_; }
    void set_uri(std::string uri) { uri_ = std::move(uri); }
    const std::string& get_uri() const { return uri_; }
    Vector2 get_minimum_size() const override;

protected:
    void on_draw(Canvas& canvas) override;

private:
    const TextLayout& layout() const;
    std::string text_;
    std::string uri_;
    mutable ShapedText shaped_;
};

} // namespace eng
