/*
 * Turns marked-up or plain UTF-8 into a flat list of styled spans, so that later stages see text
 * and attributes but no tags. The parser walks the markup once and gathers bytes into a current
 * span. An accepted opening tag stores that span and pushes the state before it onto a stack; its
 * closing tag restores from there just the attributes it changed. Links go into a separate list,
 * which spans refer to by index.
 */
#include "engine/text/RichText.h"

#include "engine/core/Utf8.h"

#include <charconv>

namespace eng {

namespace {

enum class Tag { B, I, U, COLOR, URL, CENTER, FONT_SIZE };

// What a closing tag needs to undo its opening one: the span state as it was before and, for a
// link, its slot in the list of targets and whether that slot waits for the link's text.
struct Open {
    Tag tag;
    RichText::Span before;
    size_t url_start = 0;
    bool bare_url = false;
};

// Names match whole and in lower case, so [B] is text. When nothing matches, out is left unset and
// must not be read.
bool tag_of(std::string_view name, Tag& out) {
    static constexpr std::pair<std::string_view, Tag> TAGS[] = {{"b", Tag::B},
                                                                {"i", Tag::I},
                                                                {"u", Tag::U},
                                                                {"color", Tag::COLOR},
                                                                {"url", Tag::URL},
                                                                {"center", Tag::CENTER},
                                                                {"font_size", Tag::FONT_SIZE}};
    for (auto [n, t] : TAGS) {
        if (n == name) {
            out = t;
            return true;
        }
    }
    return false;
}

} // namespace

// Brackets stay as they stand, in one span with default attributes; empty text gives no span.
RichText RichText::plain(std::string_view text) {
    RichText r;
    if (!text.empty()) {
        Span span;
        span.text = Utf8::sanitize(text);
        r.spans_.push_back(std::move(span));
    }
    r.char_count_ = Utf8::count(text);
    return r;
}

RichText RichText::parse(std::string_view source) {
    // Bad bytes become U+FFFD once, here, so the layout and the fonts only ever see good UTF-8.
    const std::string clean = Utf8::sanitize(source);
    const std::string_view markup = clean;
    RichText r;
    Span current;
    std::vector<Open> stack;
    std::string url_text;
    // Stores the span being gathered and keeps its attributes for the next one; a span without
    // text is dropped. It must run while an open bare link is still on the stack, since that is
    // how the link's text is collected.
    auto flush = [&] {
        if (!current.text.empty()) {
            for (const Open& o : stack)
                if (o.tag == Tag::URL && o.bare_url)
                    url_text += current.text;
            Span s = current;
            r.spans_.push_back(std::move(s));
            current.text.clear();
        }
    };
    size_t i = 0;
    while (i < markup.size()) {
        const char c = markup[i];
        // A bracket with no ] after it is a plain character. Bytes can be copied one at a time
        // because an ASCII bracket does not occur inside a longer UTF-8 sequence.
        const size_t close = c == '[' ? markup.find(']', i) : std::string_view::npos;
        if (close == std::string_view::npos) {
            current.text += c;
            ++i;
            continue;
        }
        const std::string_view body = markup.substr(i + 1, close - i - 1);
        const bool closing = !body.empty() && body[0] == '/';
        const std::string_view inner = closing ? body.substr(1) : body;
        const size_t eq = inner.find('=');
        const std::string_view name = inner.substr(0, eq);
        const std::string_view arg = eq == std::string_view::npos ? std::string_view{} : inner.substr(eq + 1);
        Tag tag;
        bool taken = false;
        if (!closing && (body == "lb" || body == "rb")) {
            current.text += body == "lb" ? '[' : ']';
            taken = true;
        } else if (tag_of(name, tag)) {
            if (closing && eq == std::string_view::npos) {
                // The innermost open tag of this kind is closed, even when others were opened
                // after it: in [b][i]x[/b]y[/i], x is bold and italic and y only italic. If none
                // is open, taken stays false and the tag is kept as text.
                for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
                    if (it->tag != tag)
                        continue;
                    flush();
                    const Open open = *it;
                    stack.erase(std::next(it).base());
                    // Spans after the tag lose its effect only; tags opened inside stay open.
                    switch (tag) {
                    case Tag::B:
                        current.bold = open.before.bold;
                        break;
                    case Tag::I:
                        current.italic = open.before.italic;
                        break;
                    case Tag::U:
                        current.underline = open.before.underline;
                        break;
                    case Tag::CENTER:
                        current.center = open.before.center;
                        break;
                    case Tag::FONT_SIZE:
                        current.font_size = open.before.font_size;
                        break;
                    case Tag::COLOR:
                        current.has_color = open.before.has_color;
                        current.color = open.before.color;
                        break;
                    case Tag::URL:
                        current.url = open.before.url;
                        current.underline = open.before.underline;
                        if (open.bare_url)
                            r.urls_[open.url_start] = url_text;
                        break;
                    }
                    taken = true;
                    break;
                }
            } else if (!closing) {
                Open open{tag, current};
                // The change is built in a copy and takes hold once the tag is accepted, so a
                // malformed tag leaves the current span as it was.
                Span next = current;
                taken = true;
                switch (tag) {
                case Tag::B:
                    next.bold = eq == std::string_view::npos;
                    break;
                case Tag::I:
                    next.italic = eq == std::string_view::npos;
                    break;
                case Tag::U:
                    next.underline = eq == std::string_view::npos;
                    break;
                case Tag::CENTER:
                    next.center = eq == std::string_view::npos;
                    break;
                case Tag::COLOR:
                    next.has_color = Color::from_html(arg, next.color);
                    taken = next.has_color;
                    break;
                case Tag::FONT_SIZE: {
                    int size = 0;
                    auto [p, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), size);
                    // The whole argument must be a number from 1 to 1000: 24 passes, while 24px is
                    // not read to its end, and 0 and 1001 are out of range.
                    taken = ec == std::errc() && p == arg.data() + arg.size() && size > 0 && size <= 1000;
                    next.font_size = size;
                    break;
                }
                case Tag::URL:
                    // The slot is taken now, even for a bare link whose target is still empty, so
                    // that spans can carry its index before the text is known.
                    open.url_start = r.urls_.size();
                    open.bare_url = eq == std::string_view::npos;
                    r.urls_.emplace_back(arg);
                    next.url = static_cast<int>(open.url_start);
                    next.underline = true;
                    url_text.clear();
                    break;
                }
                // An argument on a tag that takes none, as in [b=1], makes it text.
                taken = taken && (tag == Tag::COLOR || tag == Tag::FONT_SIZE || tag == Tag::URL ||
                                  eq == std::string_view::npos);
                if (taken) {
                    // Text before the tag is stored with the old attributes. The link being opened
                    // is not on the stack yet, so that text stays out of its target.
                    flush();
                    stack.push_back(std::move(open));
                    next.text.clear();
                    current = std::move(next);
                } else if (tag == Tag::URL) {
                    r.urls_.pop_back();
                }
            }
        }
        if (taken) {
            i = close + 1;
        } else {
            // Just the bracket becomes text and the scan goes on right after it, so in [[b] the
            // first bracket stays and [b] is still read as a tag.
            current.text += c;
            ++i;
        }
    }
    // Tags left open hold to the end of the text, and a bare link left open gets the text gathered
    // so far as its target.
    flush();
    for (const Open& o : stack)
        if (o.tag == Tag::URL && o.bare_url)
            r.urls_[o.url_start] = url_text;
    for (const Span& s : r.spans_)
        r.char_count_ += Utf8::count(s.text);
    return r;
}

// The colour is stored in the span as if a tag had set it, so a second call no longer changes
// these spans; another link colour needs the text parsed again, as ShapedText does.
void RichText::set_link_color(Color color) {
    for (Span& s : spans_) {
        if (s.url >= 0 && !s.has_color) {
            s.has_color = true;
            s.color = color;
        }
    }
}

// Spans are joined with nothing between them, so a character has the same number here as across
// the spans; TextServer::layout counts on that for its line breaks.
std::string RichText::get_plain_text() const {
    std::string out;
    for (const Span& s : spans_)
        out += s.text;
    return out;
}

} // namespace eng
