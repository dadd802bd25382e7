#pragma once

#include "engine/core/Variant.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Text with markup: [b] [i] [u] [color=#rrggbb] [url] or [url=target] [center] [font_size=N], and [lb] [rb]
// for literal brackets. A tag that is unknown, malformed or closes nothing stays as text.
class RichText {
public:
    struct Span {
        std::string text;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool center = false;
        bool has_color = false;
        Color color;
        // 0: the label's own size.
        int font_size = 0;
        // Index into get_urls(); -1 outside links.
        int url = -1;
    };

    RichText() = default;
    static RichText parse(std::string_view markup);
    static RichText plain(std::string_view text);

    const std::vector<Span>& get_spans() const { return spans_; }
    // Each link's target: the tag's argument, or its text for a bare [url].
    const std::vector<std::string>& get_urls() const { return urls_; }
    std::string get_plain_text() const;
    // Links without a colour of their own take this one.
    void set_link_color(Color color);
    // Characters (code points) of the text without the markup.
    int get_char_count() const { return char_count_; }

private:
    std::vector<Span> spans_;
    std::vector<std::string> urls_;
    int char_count_ = 0;
};

} // namespace eng
