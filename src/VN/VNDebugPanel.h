#pragma once

#include "engine/ui/PanelContainer.h"

#include <string>

class Audio;
class BG;
class Story;

namespace eng {
class Button;
class Label;
} // namespace eng

// The VN screen's side panel of debug builds: what a story author needs while playing — the event and
// the node the runner stands on, the pictures of the two holders, the transition, the song and the
// sounds — with buttons that walk on to the next menu, step back to the last pause and show or hide
// the screen's diagnostic label. Its texts are rebuilt once after something changed, and only while the
// panel is shown.
class VNDebugPanel : public eng::PanelContainer {
    ENG_CLASS(VNDebugPanel, eng::PanelContainer)
public:
    // What it reports comes from the story runner and the music service (either may be missing).
    VNDebugPanel(BG& bg, eng::Control& diagnostics, Story* runner, Audio* music);

    // The texts as shown: "Event", "Node", "Pictures", "Transition", "Song", "Sounds".
    std::string get_field(const std::string& name) const;
    eng::Button* get_button(const std::string& name) const;
    // Text rebuilds so far.
    int get_refresh_count() const { return refreshes_; }

protected:
    void on_enter_tree() override;
    void on_process(double delta) override;
    void on_visibility_changed() override;

private:
    eng::Label* add_field(const char* name);
    eng::Label* value_label(const std::string& name) const;
    void mark_changed() { changed_ = true; }
    void refresh();
    void set_field(const char* name, const std::string& text);
    Story* story() const { return story_; }
    Audio* audio() const { return audio_; }

    BG& bg_;
    eng::Control& diagnostics_;
    Story* story_;
    Audio* audio_;
    eng::Control* fields_;
    eng::Control* buttons_;
    bool changed_ = true;
    int refreshes_ = 0;
};
