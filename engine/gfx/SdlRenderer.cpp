/*
 * Draws through SDL into an off-screen frame of the output's size, which end_frame copies to the
 * output and presents. begin_frame or begin_partial_frame makes that frame the target and resets
 * the blend mode; draws then convert design coordinates with to_output, unless a render target is
 * set, whose pixels they use directly. target_, partial_ and blend_ are the state that targets,
 * clips and draws share, and has_frame_ tells whether frame_ has been finished at least once since
 * it was made. Textures carry a token of their renderer, which own() checks before they are used.
 */
#include "engine/gfx/SdlRenderer.h"

#include "engine/core/Console.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/SdlTexture.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace eng {

namespace {

Uint8 channel(double v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
}

SDL_Color sdl_color(Color c) {
    return SDL_Color{channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

SDL_BlendMode sdl_blend(Renderer::BlendMode mode) {
    switch (mode) {
    case Renderer::BlendMode::ADD:
        return SDL_BLENDMODE_ADD;
    case Renderer::BlendMode::MULTIPLY:
        return SDL_BLENDMODE_MUL;
    case Renderer::BlendMode::NONE:
        return SDL_BLENDMODE_NONE;
    case Renderer::BlendMode::BLEND:
        break;
    }
    return SDL_BLENDMODE_BLEND;
}

// Rounds the edges rather than the size, so rectangles that share an edge still share it in whole
// pixels: left 10.4 and width 5.2 give edges 10 and 16, a width of 6, where rounding the width
// alone would give 5. An inverted rectangle comes out with size 0.
SDL_Rect whole_pixels(const Rect2& r) {
    const int l = static_cast<int>(std::lround(r.left())), t = static_cast<int>(std::lround(r.top()));
    const int ri = static_cast<int>(std::lround(r.right())), b = static_cast<int>(std::lround(r.bottom()));
    return SDL_Rect{l, t, std::max(0, ri - l), std::max(0, b - t)};
}

// Gives the index SDL_CreateRenderer expects for the driver of that name, or -1 when SDL lists
// none.
int find_driver(const char* name) {
    const int count = SDL_GetNumRenderDrivers();
    for (int i = 0; i < count; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0)
            return i;
    }
    return -1;
}

} // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::create_for_window(SDL_Window* window, bool vsync) {
    const Uint32 wanted = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    const Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer = nullptr;
    if (const int gl = find_driver("opengl"); gl >= 0)
        renderer = SDL_CreateRenderer(window, gl, wanted | sync);
    // A missing OpenGL driver and a failed creation both end here. Index -1 lets SDL pick the
    // first driver that fits, and the flags no longer ask for acceleration or render targets.
    if (!renderer) {
        Console::printf("[Renderer] no OpenGL renderer ({}); trying the others", SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, sync);
    }
    if (!renderer) {
        Console::printf_error("[Renderer] SDL has no renderer for the window: {}", SDL_GetError());
        return nullptr;
    }
    // The constructor is protected, so make_unique cannot reach it.
    std::unique_ptr<SdlRenderer> out(new SdlRenderer(renderer));
    int w = 0, h = 0;
    // Asked in pixels, which on a high-DPI display can exceed the window's own size.
    SDL_GetRendererOutputSize(renderer, &w, &h);
    out->set_output_size({static_cast<double>(w), static_cast<double>(h)});
    return out;
}

// The char behind alive_ carries no meaning; its shared ownership is what counts, as the token
// that textures hold weakly and own() compares.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer), alive_(std::make_shared<char>(0)) {
    if (!renderer_)
        return;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        name_ = info.name;
        // One limit serves for both sides of a texture, so it has to be the smaller of the two.
        max_texture_size_ = std::min(info.max_texture_width, info.max_texture_height);
    }
    // Software renderers report no limit.
    if (max_texture_size_ <= 0)
        max_texture_size_ = 16384;
}

SdlRenderer::~SdlRenderer() {
    destroy();
}

// The order matters: frame_ goes while the token still lives, so it destroys its SDL texture
// itself. Then the token expires, and textures held elsewhere leave theirs to SDL_DestroyRenderer.
// Nulling renderer_ lets the base destructor call this again after a derived one has.
void SdlRenderer::destroy() {
    frame_.reset();
    alive_.reset();
    target_ = nullptr;
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

// Every texture of this class is made here. The size is checked against the limit first; access
// then decides the kind, and only SDL_TEXTUREACCESS_TARGET sets the render target flag that
// set_target asks for. The texture receives alive_ as its weak token.
TextureRef SdlRenderer::make_texture(int width, int height, int access, const char* what) {
    if (!renderer_)
        return nullptr;
    if (width <= 0 || height <= 0 || width > max_texture_size_ || height > max_texture_size_) {
        Console::printf_error("[Renderer] cannot make a {} of {}x{} (the limit is {})", what, width, height,
                              max_texture_size_);
        return nullptr;
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, access, width, height);
    if (!t) {
        Console::printf_error("[Renderer] cannot make a {} of {}x{}: {}", what, width, height,
                              SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return std::make_shared<SdlTexture>(t, width, height, access == SDL_TEXTUREACCESS_TARGET, alive_);
}

TextureRef SdlRenderer::create_texture(const Image& image) {
    TextureRef t = create_blank_texture(image.get_width(), image.get_height());
    // A failed upload drops the new texture, so the caller never gets one with undefined pixels.
    if (t && !update_texture(*t, image))
        return nullptr;
    return t;
}

TextureRef SdlRenderer::create_blank_texture(int width, int height) {
    return make_texture(width, height, SDL_TEXTUREACCESS_STATIC, "texture");
}

TextureRef SdlRenderer::create_streaming_texture(int width, int height) {
    return make_texture(width, height, SDL_TEXTUREACCESS_STREAMING, "streaming texture");
}

bool SdlRenderer::update_texture(Texture& texture, const Image& image) {
    return update_texture_rows(texture, image, 0, image.get_height());
}

// The image must have the whole texture's size even when just a band of it is sent. Render targets
// are refused, as their pixels come from drawing.
bool SdlRenderer::update_texture_rows(Texture& texture, const Image& image, int first, int count) {
    const SdlTexture* t = own(texture);
    if (!t || texture.is_render_target() || image.get_width() != texture.get_width() ||
        image.get_height() != texture.get_height() || first < 0 || count <= 0 ||
        first + count > image.get_height())
        return false;
    const int pitch = image.get_width() * Image::BYTES_PER_PIXEL;
    const SDL_Rect rows{0, first, image.get_width(), count};
    // With 4 bytes a pixel, an image 100 wide has a pitch of 400, so first = 20 starts at byte
    // 8000. The cast comes before the multiplication so that the offset of a large picture does
    // not overflow an int.
    if (SDL_UpdateTexture(t->get_sdl(), &rows, image.get_data().data() + static_cast<size_t>(first) * pitch,
                          pitch) != 0) {
        Console::printf_error("[Renderer] updating a texture failed: {}", SDL_GetError());
        return false;
    }
    // Reached only after a successful upload, so a failed one does not make caches discard their
    // pictures.
    texture.touch();
    return true;
}

// SDL leaves a new target's pixels undefined, so it is bound and cleared to transparent here, and
// the target bound before is put back.
TextureRef SdlRenderer::create_render_target(int width, int height) {
    TextureRef t = make_texture(width, height, SDL_TEXTUREACCESS_TARGET, "render target");
    if (!t)
        return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, static_cast<SdlTexture&>(*t).get_sdl());
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderTarget(renderer_, previous);
    return t;
}

// The cast rules out textures of other kinds of renderer; the token tells two SdlRenderers apart.
const SdlTexture* SdlRenderer::own(const Texture& texture) const {
    const auto* t = dynamic_cast<const SdlTexture*>(&texture);
    if (!t || !t->belongs_to(alive_)) {
        Console::print_error("[Renderer] a texture of another renderer was given");
        return nullptr;
    }
    return t;
}

// Keeps frame_ matched to output_size_. A new frame holds no picture yet, so has_frame_ goes
// false, which makes begin_partial_frame refuse and capture return nullptr until end_frame. When
// this returns false, begin_frame goes on with the output itself as target.
bool SdlRenderer::ensure_frame() {
    const int w = static_cast<int>(output_size_.x), h = static_cast<int>(output_size_.y);
    if (frame_ && frame_->get_width() == w && frame_->get_height() == h)
        return true;
    // A minimised window has nothing to draw into; it says nothing every frame.
    if (w <= 0 || h <= 0) {
        frame_.reset();
        has_frame_ = false;
        return false;
    }
    // The old frame is released first, so that two of full size are not held at once.
    frame_.reset();
    frame_ = make_texture(w, h, SDL_TEXTUREACCESS_TARGET, "frame");
    has_frame_ = false;
    return frame_ != nullptr;
}

// Points SDL at target_, else at the frame, else at the output itself. It also resets the clip:
// one set earlier does not outlive a change of target, and the screen's frame gets back the
// partial area if there is one.
void SdlRenderer::apply_target() {
    Texture* t = target_ ? target_ : frame_.get();
    SDL_SetRenderTarget(renderer_, t ? static_cast<SdlTexture*>(t)->get_sdl() : nullptr);
    const SDL_Rect partial = partial_ ? whole_pixels(*partial_) : SDL_Rect{};
    SDL_RenderSetClipRect(renderer_, partial_ && !target_ ? &partial : nullptr);
}

void SdlRenderer::begin_frame(Color clear_color) {
    if (!renderer_)
        return;
    // Must come before apply_target, which would otherwise choose the old render target over the
    // frame.
    target_ = nullptr;
    ensure_frame();
    apply_target();
    const SDL_Color c = sdl_color(clear_color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    // The mode the last frame ended with must not leak into this one.
    set_blend_mode(BlendMode::BLEND);
}

// Refuses unless a finished frame of the present output size exists, so after a resize the caller
// has to draw a whole frame. Otherwise the old picture stays in frame_, and the area, in whole
// pixels, becomes partial_, which bounds the screen's clips until end_frame.
bool SdlRenderer::begin_partial_frame(const Rect2& area, Color clear) {
    if (!renderer_ || !has_frame_ || !frame_ || frame_->get_width() != static_cast<int>(output_size_.x) ||
        frame_->get_height() != static_cast<int>(output_size_.y))
        return false;
    // to_output reads target_: were it still set, the area would be taken as pixels instead of
    // design coordinates.
    target_ = nullptr;
    apply_target();
    SDL_Rect r = whole_pixels(to_output(area));
    // An area that rounds to nothing still starts a frame, with a clip outside it so that draws
    // change no pixel.
    if (r.w <= 0 || r.h <= 0)
        r = SDL_Rect{-2, -2, 1, 1};
    partial_ = Rect2{{static_cast<double>(r.x), static_cast<double>(r.y)},
                     {static_cast<double>(r.w), static_cast<double>(r.h)}};
    SDL_RenderSetClipRect(renderer_, &r);
    // SDL's clear ignores the clip: the area is filled instead.
    const SDL_Color c = sdl_color(clear);
    // Without blending, a translucent colour replaces the old pixels instead of mixing with them.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_, &r);
    set_blend_mode(BlendMode::BLEND);
    return true;
}

void SdlRenderer::end_frame() {
    if (!renderer_)
        return;
    partial_.reset();
    target_ = nullptr;
    // The copy below must go to the output, unclipped. Even after a partial frame the whole
    // picture is copied, since SDL does not promise that the output's buffer survives a present.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Copied without blending, so the frame's alpha does not mix it with what the output held.
    // With no frame, the draws went straight to the output and only need presenting.
    if (frame_) {
        SDL_Texture* f = static_cast<SdlTexture&>(*frame_).get_sdl();
        SDL_SetTextureBlendMode(f, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, f, nullptr, nullptr);
        SDL_SetTextureBlendMode(f, SDL_BLENDMODE_BLEND);
        has_frame_ = true;
    }
    SDL_RenderPresent(renderer_);
}

// A refused target leaves the current one in place. The pointer is kept without ownership, so the
// caller must keep the texture alive while it is the target.
void SdlRenderer::set_target(Texture* target) {
    if (target && (!target->is_render_target() || !own(*target))) {
        Console::print_error("[Renderer] only a render target of this renderer can be drawn into");
        return;
    }
    target_ = target;
    if (renderer_)
        apply_target();
}

void SdlRenderer::clear(Color color) {
    if (!renderer_)
        return;
    const SDL_Color c = sdl_color(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    if (!SDL_RenderIsClipEnabled(renderer_)) {
        SDL_RenderClear(renderer_);
        return;
    }
    // A clear ignores the clip in SDL: fill the clip instead, replacing what is there.
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, &clip);
    // fill_rect relies on the mode set in SDL rather than setting it, so the one blend_ records is
    // put back.
    SDL_SetRenderDrawBlendMode(renderer_, sdl_blend(blend_));
}

Vector2 SdlRenderer::to_output(Vector2 p) const {
    return target_ ? p : design_to_output(p);
}

Rect2 SdlRenderer::to_output(const Rect2& r) const {
    if (target_)
        return r;
    const Vector2 a = design_to_output(r.position);
    const Vector2 b = design_to_output({r.right(), r.bottom()});
    return Rect2{a, {b.x - a.x, b.y - a.y}};
}

void SdlRenderer::set_clip(const Rect2* clip) {
    if (!renderer_)
        return;
    // A partial frame's area bounds every clip of the screen's frame.
    const SDL_Rect partial = partial_ ? whole_pixels(*partial_) : SDL_Rect{};
    const SDL_Rect* bound = partial_ && !target_ ? &partial : nullptr;
    // During a partial frame, lifting the clip falls back to the frame's area, not to the whole
    // frame.
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, bound);
        return;
    }
    SDL_Rect r = whole_pixels(to_output(*clip));
    if (bound) {
        SDL_Rect cut;
        r = SDL_IntersectRect(&r, bound, &cut) ? cut : SDL_Rect{0, 0, 0, 0};
    }
    // An empty clip would lift the limit in SDL: keep one outside the target instead.
    if (r.w <= 0 || r.h <= 0)
        r = SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

// SDL keeps one mode for fills and another on each texture. The first is set now; blend_ is kept
// for the draws, which set it on their texture.
void SdlRenderer::set_blend_mode(BlendMode mode) {
    blend_ = mode;
    if (renderer_)
        SDL_SetRenderDrawBlendMode(renderer_, sdl_blend(mode));
}

// Clips are rounded to whole pixels, but drawn rectangles keep their fractions as floats.
void SdlRenderer::fill_rect(const Rect2& rect, Color color) {
    if (!renderer_ || rect.is_empty())
        return;
    const Rect2 r = to_output(rect);
    const SDL_FRect f{static_cast<float>(r.left()), static_cast<float>(r.top()), static_cast<float>(r.size.x),
                      static_cast<float>(r.size.y)};
    const SDL_Color c = sdl_color(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &f);
}

void SdlRenderer::draw_texture(const Texture& texture, const Rect2& src, const Rect2& dst, Color modulate) {
    const SdlTexture* t = renderer_ ? own(texture) : nullptr;
    if (!t || dst.is_empty() || src.is_empty())
        return;
    if (t == target_) {
        Console::print_error("[Renderer] a render target cannot be drawn into itself");
        return;
    }
    const Rect2 r = to_output(dst);
    // SDL_RenderCopyF takes its source in whole pixels: a span from 10.4 to 20.6 becomes 10 to 21.
    const SDL_Rect s = whole_pixels(src);
    const SDL_FRect d{static_cast<float>(r.left()), static_cast<float>(r.top()), static_cast<float>(r.size.x),
                      static_cast<float>(r.size.y)};
    const SDL_Color c = sdl_color(modulate);
    // Tint, alpha and blend mode stay on the SDL texture between draws, so they are set each time;
    // otherwise the last draw's would carry over.
    SDL_SetTextureColorMod(t->get_sdl(), c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t->get_sdl(), c.a);
    SDL_SetTextureBlendMode(t->get_sdl(), sdl_blend(blend_));
    SDL_RenderCopyF(renderer_, t->get_sdl(), &s, &d);
}

void SdlRenderer::draw_geometry(const Texture* texture, std::span<const Vertex> vertices,
                                std::span<const int> indices) {
    if (!renderer_ || vertices.empty() || indices.size() % 3 != 0)
        return;
    const SdlTexture* t = texture ? own(*texture) : nullptr;
    if (texture && !t)
        return;
    // Checked before anything is drawn, so one bad index drops the whole batch.
    for (int i : indices)
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) {
            Console::print_error("[Renderer] a triangle names a vertex that does not exist");
            return;
        }
    std::vector<SDL_Vertex> out;
    out.reserve(vertices.size());
    for (const Vertex& v : vertices) {
        const Vector2 p = to_output(v.position);
        out.push_back(SDL_Vertex{{static_cast<float>(p.x), static_cast<float>(p.y)},
                                 sdl_color(v.color),
                                 {static_cast<float>(v.uv.x), static_cast<float>(v.uv.y)}});
    }
    if (t) {
        // The vertices carry the colours, so a tint left by draw_texture is reset to white.
        SDL_SetTextureColorMod(t->get_sdl(), 255, 255, 255);
        SDL_SetTextureAlphaMod(t->get_sdl(), 255);
        SDL_SetTextureBlendMode(t->get_sdl(), sdl_blend(blend_));
    }
    // Without indices SDL takes the vertices in order, three to a triangle.
    SDL_RenderGeometry(renderer_, t ? t->get_sdl() : nullptr, out.data(), static_cast<int>(out.size()),
                       indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
}

// Stores the size only; the next begin_frame remakes the frame. Whole numbers let the size be
// compared exactly with the frame's integer one, and negative sizes become 0, which ensure_frame
// treats as nothing to draw into.
void SdlRenderer::set_output_size(Vector2 size) {
    output_size_ = {std::max(0.0, std::round(size.x)), std::max(0.0, std::round(size.y))};
}

std::shared_ptr<Image> SdlRenderer::capture() {
    if (!renderer_ || !frame_ || !has_frame_)
        return nullptr;
    const int w = frame_->get_width(), h = frame_->get_height();
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * Image::BYTES_PER_PIXEL);
    // SDL reads from the bound target, so the frame is bound for the read, and the previous target
    // is put back before the result is checked.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, static_cast<SdlTexture&>(*frame_).get_sdl());
    const int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                                        w * Image::BYTES_PER_PIXEL);
    SDL_SetRenderTarget(renderer_, previous);
    if (rc != 0) {
        Console::printf_error("[Renderer] reading the frame failed: {}", SDL_GetError());
        return nullptr;
    }
    // The shown picture is opaque whatever the frame's alpha.
    for (size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255;
    auto image = std::make_shared<Image>();
    image->set_data(w, h, std::move(pixels));
    return image;
}

bool SdlRenderer::set_vsync(bool vsync) {
    return renderer_ && SDL_RenderSetVSync(renderer_, vsync ? 1 : 0) == 0;
}

} // namespace eng
