#pragma once

#include "engine/gfx/Texture.h"

#include <memory>

struct SDL_Texture;

namespace eng {

// A texture of an SDL renderer. The renderer frees its textures when it goes, so each texture holds a
// token of its renderer's life and frees itself only while the renderer lives.
class SdlTexture final : public Texture {
public:
    SdlTexture(SDL_Texture* texture, int width, int height, bool render_target, std::weak_ptr<void> owner);
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    SDL_Texture* get_sdl() const { return texture_; }
    // True when the texture was made by the renderer holding that token.
    bool belongs_to(const std::shared_ptr<void>& owner) const {
        return !owner_.owner_before(owner) && !owner.owner_before(owner_);
    }
    void set_filter(Filter filter) override;

private:
    SDL_Texture* texture_;
    std::weak_ptr<void> owner_;
};

} // namespace eng
