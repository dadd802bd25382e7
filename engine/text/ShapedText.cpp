/*
 * Lays a text out on demand: setters only mark it dirty, and get() parses and lays it out again
 * when something changed, else returns the kept layout.
 */
#include "engine/text/ShapedText.h"

#include "engine/text/RichText.h"
#include "engine/text/TextServer.h"

namespace eng {

void ShapedText::set_text(const std::string& text, bool rich) {
    if (text == text_ && rich == rich_)
        return;
    text_ = text;
    rich_ = rich;
    dirty_ = true;
}

const TextLayout& ShapedText::get() {
    TextServer& server = TextServer::get();
    // Compared at each call, so a change of the server's locale is noticed without any setter
    // being called.
    const std::string& language = language_.empty() ? server.get_locale() : language_;
    if (params_.language != language) {
        params_.language = language;
        dirty_ = true;
    }
    if (!dirty_)
        return layout_;
    RichText text = rich_ ? RichText::parse(text_) : RichText::plain(text_);
    if (rich_)
        text.set_link_color(link_color_);
    layout_ = server.layout(text, params_);
    dirty_ = false;
    return layout_;
}

} // namespace eng
