#include "engine/ui/Canvas.h"

#include "engine/text/TextLayout.h"

namespace eng {

void Canvas::text(const TextLayout& layout, Vector2 at, Color c, int visible_chars) {
    layout.draw(list_, text_, {at.x + origin_.x, at.y + origin_.y}, visible_chars, c, modulate_);
}

} // namespace eng
