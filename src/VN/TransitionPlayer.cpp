/*
 * Draws the change from one picture holder to another. play() sets the name, length and position
 * and announces the start, on_internal_process() advances the position, and finish() clears the
 * state and announces the end. on_draw() keeps no progress of its own: it works out each frame
 * from the eased position, and when nothing plays it shows the target picture alone. Both holders
 * are kept by reference, so they must outlive the player.
 */
#include "VN/TransitionPlayer.h"

#include "StoryMachine/Story.h"
#include "VN/CGRect.h"
#include "engine/core/Console.h"
#include "engine/core/Easing.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Renderer.h"
#include "engine/text/RunTextureCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gui.h"

#include <algorithm>
#include <cmath>

using eng::Canvas;
using eng::Color;
using eng::Rect2;

namespace {

// The name is matched again in on_draw(), where an entry without a branch of its own is drawn as a
// crossfade.
struct Transition {
    const char* name;
    double seconds;
};
constexpr Transition TRANSITIONS[] = {
    {TransitionPlayer::DEFAULT, 0.5},
    {"fade", 1.5},
    {"dissolve", 1.0},
    {"slide", 1.0},
    {"wipe", 1.0},
    {"pixelate", 1.2},
};
// A share of the width: on a screen 1000 wide the soft edge is 60 wide, made of twelve strips of
// 5.
constexpr double WIPE_EDGE = 0.06;
constexpr int WIPE_EDGE_STRIPS = 12;

// Every `step`-th pixel of the picture: one texel per block, so the blocks show the picture's colours.
std::shared_ptr<eng::Image> point_sample(const eng::Image& image, int columns) {
    // Keeps the picture's proportions, with at least one row: 64 columns of a 1920 by 1080 picture
    // give 36 rows.
    const int rows = std::max(1, columns * image.get_height() / std::max(1, image.get_width()));
    auto out = std::make_shared<eng::Image>(columns, rows);
    // Samples the middle of each block, not its corner. With 64 columns over 1920 pixels a block
    // is 30 wide, and the first two samples are at x = 15 and 45.
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            out->set_pixel(x, y,
                           image.get_pixel((2 * x + 1) * image.get_width() / (2 * columns),
                                           (2 * y + 1) * image.get_height() / (2 * rows)));
    return out;
}

// Half the size, each texel the mean of four.
std::shared_ptr<eng::Image> halve(const eng::Image& image) {
    // Never goes below 1, so a small picture can be halved repeatedly. An odd size drops its last
    // column or row: 5 becomes 2.
    const int w = std::max(1, image.get_width() / 2), h = std::max(1, image.get_height() / 2);
    auto out = std::make_shared<eng::Image>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    // The clamp matters when a side is just 1 long, where the same pixel is then
                    // read twice.
                    const eng::Image::Pixel p = image.get_pixel(std::min(2 * x + dx, image.get_width() - 1),
                                                                std::min(2 * y + dy, image.get_height() - 1));
                    sum[0] += p.r, sum[1] += p.g, sum[2] += p.b, sum[3] += p.a;
                }
            out->set_pixel(x, y,
                           {static_cast<uint8_t>(sum[0] / 4), static_cast<uint8_t>(sum[1] / 4),
                            static_cast<uint8_t>(sum[2] / 4), static_cast<uint8_t>(sum[3] / 4)});
        }
    return out;
}

} // namespace

TransitionPlayer::TransitionPlayer(CGRect& from, CGRect& to)
    : eng::Control("TransitionPlayer"), from_(from), to_(to) {
    set_mouse_filter(MouseFilter::IGNORE);
    set_anchors_and_offsets_preset(Preset::FULL_RECT);
    set_process_internal(true);
}

void TransitionPlayer::on_enter_tree() {
    eng::Control::on_enter_tree();
    add_to_group(Story::LISTENER_GROUP);
}

// Matches the whole name exactly, with no prefixes.
bool TransitionPlayer::has_transition(std::string_view name) {
    return std::any_of(std::begin(TRANSITIONS), std::end(TRANSITIONS),
                       [name](const Transition& t) { return name == t.name; });
}

std::vector<std::string_view> TransitionPlayer::get_names() {
    std::vector<std::string_view> names;
    for (const Transition& t : TRANSITIONS)
        names.emplace_back(t.name);
    return names;
}

// An unknown name gives 0, which eased() treats as already complete.
double TransitionPlayer::get_length(std::string_view name) {
    for (const Transition& t : TRANSITIONS)
        if (name == t.name)
            return t.seconds;
    return 0.0;
}

void TransitionPlayer::queue_transition(std::string_view, std::string_view, std::string_view) {
    speed_ = 1.0;
}

void TransitionPlayer::play(const std::string& name) {
    std::string played = name;
    if (!has_transition(name)) {
        // Each unknown name is reported once, however often it is played.
        if (std::find(reported_unknown_.begin(), reported_unknown_.end(), name) == reported_unknown_.end()) {
            reported_unknown_.push_back(name);
            eng::Console::printf_error("[Transition] no transition \"{}\"; playing \"default\".", name);
        }
        played = DEFAULT;
    }
    // Ends the running transition first, so listeners hear its finish before the start of the new
    // one.
    if (is_playing())
        finish();
    current_ = played;
    position_ = 0.0;
    length_ = get_length(played);
    pixel_from_ = {};
    pixel_to_ = {};
    queue_redraw();
    // Sent last, when the state is complete. It carries the name actually played, so an unknown
    // name is announced as "default".
    transition_started.emit(current_);
}

void TransitionPlayer::speed_up_transition() {
    if (is_playing())
        finish();
}

void TransitionPlayer::finish() {
    // The name is taken out and the state cleared before the signal goes out, so a listener can
    // call play() from its handler without having the new state wiped.
    const std::string name = std::move(current_);
    current_.clear();
    position_ = 0.0;
    pixel_from_ = {};
    pixel_to_ = {};
    queue_redraw();
    transition_finished.emit(name);
}

void TransitionPlayer::on_internal_process(double delta) {
    if (is_playing()) {
        position_ += delta * speed_;
        if (position_ >= length_)
            finish();
        else
            queue_redraw();
    } else if (to_.is_animating()) {
        // With no transition running, a redraw is needed only while the target picture is itself
        // animated.
        queue_redraw();
    }
}

double TransitionPlayer::eased() const {
    const double t = length_ > 0.0 ? std::clamp(position_ / length_, 0.0, 1.0) : 1.0;
    return eng::Easing::ease(eng::Easing::Trans::SINE, eng::Easing::Ease::IN_OUT, t);
}

// A holder without a texture draws nothing, which leaves whatever is beneath it in view.
void TransitionPlayer::draw_picture(Canvas& canvas, CGRect& holder, const Rect2& dst, double alpha) {
    if (alpha <= 0.0)
        return;
    if (eng::TextureRef texture = holder.get_texture())
        canvas.texture(std::move(texture), dst, {1, 1, 1, alpha});
}

// A level below 0 asks for the full picture, which is also what is drawn when there is no image or
// renderer to build the blocks from.
void TransitionPlayer::draw_pixelated(Canvas& canvas, CGRect& holder, Pixelated& cache, int level,
                                      double alpha) {
    const Rect2 all{{0, 0}, get_size()};
    std::shared_ptr<const eng::Image> image = holder.get_image();
    eng::Gui* gui = get_gui();
    eng::Renderer* renderer = gui ? gui->get_text_cache().get_renderer() : nullptr;
    if (level < 0 || !image || image->is_empty() || !renderer) {
        draw_picture(canvas, holder, all, alpha);
        return;
    }
    // The levels are built once per source image and reused on later frames. If the holder changes
    // its image, they are built anew.
    if (cache.source != image) {
        cache = {};
        cache.source = image;
        std::shared_ptr<eng::Image> small = point_sample(*image, PIXEL_FINEST_COLUMNS);
        for (int i = 0; i < PIXEL_LEVELS; ++i) {
            cache.levels[static_cast<size_t>(i)] = renderer->create_texture(*small);
            // Nearest filtering keeps each enlarged texel a hard-edged block instead of blurring
            // it into its neighbours.
            if (cache.levels[static_cast<size_t>(i)])
                cache.levels[static_cast<size_t>(i)]->set_filter(eng::Texture::Filter::NEAREST);
            small = halve(*small);
        }
    }
    const eng::TextureRef& texture = cache.levels[static_cast<size_t>(std::min(level, PIXEL_LEVELS - 1))];
    if (texture)
        canvas.texture(texture, all, {1, 1, 1, alpha});
}

void TransitionPlayer::on_draw(Canvas& canvas) {
    const eng::Vector2 size = get_size();
    const Rect2 all{{0, 0}, size};
    // The black base shows wherever a picture is missing.
    canvas.fill_rect(all, {0, 0, 0, 1});
    if (!is_playing()) {
        draw_picture(canvas, to_, all, 1.0);
        return;
    }
    const double e = eased();
    // Black covers the old picture, then clears from the new one. Its alpha is 0.5 at e = 0.25, 1
    // at e = 0.5, where the pictures swap unseen, and 0.5 again at e = 0.75.
    if (current_ == "fade") {
        const bool first_half = e < 0.5;
        draw_picture(canvas, first_half ? from_ : to_, all, 1.0);
        canvas.fill_rect(all, {0, 0, 0, first_half ? 2.0 * e : 2.0 * (1.0 - e)});
    } else if (current_ == "slide") {
        // Both pictures move by the same distance, so the right side of the old one always meets
        // the left side of the new one.
        draw_picture(canvas, from_, {{-size.x * e, 0}, size}, 1.0);
        draw_picture(canvas, to_, {{size.x * (1.0 - e), 0}, size}, 1.0);
    } else if (current_ == "wipe") {
        draw_picture(canvas, from_, all, 1.0);
        // The picture is uncovered up to the edge, which is soft: strips fading out ahead of it.
        const double edge = WIPE_EDGE * size.x;
        // Runs past the width by one edge, so the soft band has left the screen at the end. For a
        // width of 1000, e = 0.5 gives a front of 530, with the new picture solid up to 470.
        const double front = e * (size.x + edge);
        eng::TextureRef texture = to_.get_texture();
        if (!texture)
            return;
        // Texels per screen unit across, used to cut from the texture the same part that is
        // covered on screen, so the picture stays still as it is uncovered.
        const double tw = texture->get_width() / size.x, th = texture->get_height();
        const double solid = std::clamp(front - edge, 0.0, size.x);
        if (solid > 0.0)
            canvas.texture(texture, {{0, 0}, {solid, size.y}}, {1, 1, 1, 1}, {{0, 0}, {solid * tw, th}});
        const double strip = edge / WIPE_EDGE_STRIPS;
        for (int i = 0; i < WIPE_EDGE_STRIPS; ++i) {
            const double x = front - edge + i * strip;
            // Strips partly outside the screen are clipped, and those wholly outside come out
            // empty and are skipped.
            const double x0 = std::max(x, 0.0), x1 = std::min(x + strip, size.x);
            if (x1 > x0)
                canvas.texture(texture, {{x0, 0}, {x1 - x0, size.y}},
                               {1, 1, 1, 1.0 - (i + 0.5) / WIPE_EDGE_STRIPS},
                               {{x0 * tw, 0}, {(x1 - x0) * tw, th}});
        }
    } else if (current_ == "pixelate") {
        // Full resolution, then each level coarser, then back on the new picture.
        const int steps = PIXEL_LEVELS + 1;
        // With four levels there are five steps: e = 0.05 gives -1, the full picture, and e = 0.25
        // gives level 1. At exactly e = 0.5 the second half comes out one past the coarsest level,
        // which draw_pixelated() clamps.
        if (e < 0.5)
            draw_pixelated(canvas, from_, pixel_from_, static_cast<int>(e * 2.0 * steps) - 1, 1.0);
        else
            draw_pixelated(canvas, to_, pixel_to_, static_cast<int>((1.0 - e) * 2.0 * steps) - 1, 1.0);
    } else {
        // "default" and "dissolve"
        draw_picture(canvas, from_, all, 1.0);
        // The old picture stays fully opaque beneath, so the black base does not darken the middle
        // of the blend.
        draw_picture(canvas, to_, all, e);
    }
}
