#pragma once

#include "engine/ui/CanvasLayer.h"

#include <string>
#include <vector>

class Notifier;

namespace eng {
class Control;
}

// The notifier's messages on screen, over every screen: one themed panel a message, stacked in the top
// right corner, newest last, as long as the notifier holds them (a story that could not start, a save
// whose line moved). Hidden while there is none.
class NoticeLayer : public eng::CanvasLayer {
    ENG_CLASS(NoticeLayer, eng::CanvasLayer)
public:
    // Above the screens and the game menu, below the authors' error overlay.
    static constexpr int LAYER = 110;

    explicit NoticeLayer(Notifier& notifier);

    // The texts shown, oldest first.
    std::vector<std::string> get_shown() const;

private:
    void refresh();

    Notifier& notifier_;
    eng::Control* column_;
};
