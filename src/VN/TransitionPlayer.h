#pragma once

#include "StoryMachine/StoryListener.h"
#include "engine/core/Signal.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/Control.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CGRect;
namespace eng {
class Image;
}

// Plays the named transitions between the background's two holders and draws them: the picture "To"
// alone when nothing plays. "default" is a short dissolve; "fade" goes through black, "dissolve"
// crossfades, "slide" pushes the new picture in from the right, "wipe" uncovers it from the left and
// "pixelate" breaks the old picture into blocks that settle into the new one. An unknown name plays
// "default" and says so once.
class TransitionPlayer : public eng::Control, public StoryListener<TransitionPlayer> {
    ENG_CLASS(TransitionPlayer, eng::Control)
public:
    static constexpr const char* DEFAULT = "default";
    // Pixelation levels: the old picture coarsens through them, the new one sharpens back.
    static constexpr int PIXEL_LEVELS = 4;
    static constexpr int PIXEL_FINEST_COLUMNS = 160;

    TransitionPlayer(CGRect& from, CGRect& to);

    static bool has_transition(std::string_view name);
    // Every transition a picture line may name.
    static std::vector<std::string_view> get_names();
    static double get_length(std::string_view name);

    // Resets the playback speed to normal.
    void queue_transition(std::string_view from, std::string_view to, std::string_view transition) override;
    // Plays the named transition from the start (an unknown name plays "default").
    void play(const std::string& name);
    // Moves a playing transition on by the time it has left, so its end shows at once.
    void speed_up_transition();
    bool is_playing() const { return !current_.empty(); }
    // The transition playing, "" when none.
    const std::string& get_current_transition() const { return current_; }
    // Seconds into the playing transition.
    double get_position() const { return position_; }
    double get_speed_scale() const { return speed_; }
    void set_speed_scale(double speed) { speed_ = speed; }

    eng::Signal<std::string> transition_started;
    eng::Signal<std::string> transition_finished;

protected:
    void on_enter_tree() override;
    void on_internal_process(double delta) override;
    void on_draw(eng::Canvas& canvas) override;

private:
    struct Pixelated {
        std::shared_ptr<const eng::Image> source;
        std::array<eng::TextureRef, PIXEL_LEVELS> levels;
    };

    void finish();
    void draw_picture(eng::Canvas& canvas, CGRect& holder, const eng::Rect2& dst, double alpha);
    void draw_pixelated(eng::Canvas& canvas, CGRect& holder, Pixelated& cache, int level, double alpha);
    double eased() const;

    CGRect& from_;
    CGRect& to_;
    std::string current_;
    double position_ = 0.0;
    double length_ = 0.0;
    double speed_ = 1.0;
    std::vector<std::string> reported_unknown_;
    Pixelated pixel_from_;
    Pixelated pixel_to_;
};
