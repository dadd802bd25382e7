/*
 * Answers questions about a finished layout and draws it, without changing it. Points and caret
 * indices are looked up through the lines, then their runs, then each run's caret offsets; drawing
 * takes the same path and uses those offsets to cut a run short while text is being revealed. A
 * newline counts among its line's characters but belongs to no run, which is why line ends are
 * handled apart.
 */
#include "engine/text/TextLayout.h"

#include "engine/gfx/DrawList.h"
#include "engine/text/RunTextureCache.h"

#include <algorithm>

namespace eng {

namespace {

// A tie goes to the earlier caret: with offsets 0, 10 and 20, a point 15 from the run's start
// gives 1.
int nearest_caret(const TextLayout::Run& run, double x) {
    int best = 0;
    for (int i = 1; i <= run.char_count; ++i)
        if (std::abs(run.x + run.carets[i] - x) < std::abs(run.x + run.carets[best] - x))
            best = i;
    return best;
}

} // namespace

int TextLayout::char_at(Vector2 p) const {
    if (lines_.empty())
        return 0;
    // The first line whose bottom is below the point is taken, so a point above the text lands on
    // the first line and one under it on the last.
    const Line* line = &lines_.back();
    for (const Line& l : lines_) {
        if (p.y < l.y + l.height) {
            line = &l;
            break;
        }
    }
    if (line->runs.empty())
        return line->first_char;
    for (const Run& r : line->runs)
        if (p.x < r.x + r.width())
            return r.first_char + nearest_caret(r, p.x);
    const Run& last = line->runs.back();
    int index = last.first_char + last.char_count;
    // The caret after a line's last character sits before the break, not on the next line.
    if (line != &lines_.back() && index > line->first_char && index == line->first_char + line->char_count)
        --index;
    return index;
}

int TextLayout::url_at(Vector2 p) const {
    for (const Line& l : lines_) {
        if (p.y < l.y || p.y >= l.y + l.height)
            continue;
        for (const Run& r : l.runs)
            if (r.url >= 0 && p.x >= r.x && p.x < r.x + r.width())
                return r.url;
    }
    return -1;
}

Rect2 TextLayout::caret_rect(int index) const {
    for (const Line& l : lines_) {
        for (const Run& r : l.runs)
            if (index >= r.first_char && index < r.first_char + r.char_count)
                return {{r.x + r.carets[index - r.first_char], l.y}, {1, l.height}};
        // An index found in no run is this line's newline or lies past the end of the text; both
        // put the caret at the line's right end.
        if (&l == &lines_.back() || index < l.first_char + l.char_count) {
            const double x = l.runs.empty() ? 0 : l.runs.back().x + l.runs.back().width();
            return {{x, l.y}, {1, l.height}};
        }
    }
    return {{0, 0}, {1, 0}};
}

void TextLayout::draw(DrawList& list, RunTextureCache* cache, Vector2 origin, int visible_chars,
                      Color default_color, Color modulate) const {
    const int limit = visible_chars < 0 ? char_count_ : std::min(visible_chars, char_count_);
    // Only the lines that can show are drawn, so a long text costs what is seen of it. A line is given
    // a line's height of room above and below, for runs of other sizes and their underlines.
    const Rect2 seen = list.get_visible_rect();
    auto shows = [&](const Line& l) { return origin.y + l.y + 2 * l.height > seen.top(); };
    for (auto it =
             std::partition_point(lines_.begin(), lines_.end(), [&](const Line& l) { return !shows(l); });
         it != lines_.end(); ++it) {
        const Line& l = *it;
        if ((l.first_char >= limit && l.char_count > 0) || origin.y + l.y - l.height >= seen.bottom())
            return;
        for (const Run& r : l.runs) {
            if (r.first_char >= limit)
                return;
            // With a limit of 13, a run of 8 characters starting at 10 shows 3 and is carets[3]
            // wide. The whole run's texture is still fetched and just the part copied is narrowed,
            // so a reveal needs no new textures.
            const int shown = std::min(r.char_count, limit - r.first_char);
            const double w = r.carets[shown];
            const Color color = (r.has_color ? r.color : default_color) * modulate;
            // Runs of different sizes share a baseline: on a line with ascent 40, a run with
            // ascent 25 starts 15 lower.
            const Vector2 at{origin.x + r.x, origin.y + l.y + l.ascent - r.ascent};
            if (TextureRef tex = cache ? cache->get(r) : nullptr) {
                const double sw = std::min<double>(w, tex->get_width());
                if (sw > 0)
                    list.texture(tex, {at, {sw, static_cast<double>(tex->get_height())}}, color,
                                 {{0, 0}, {sw, static_cast<double>(tex->get_height())}});
            }
            if (r.underline && w > 0) {
                // Size 32 gives a thickness of 2; sizes under 16 stay at 1.
                const double thickness = std::max(1.0, r.size / 16.0);
                list.fill_rect({{at.x, origin.y + l.y + l.ascent + r.size * 0.1}, {w, thickness}}, color);
            }
        }
    }
}

} // namespace eng
