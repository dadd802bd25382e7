#pragma once

#include "engine/ui/Button.h"

#include <memory>

namespace eng {
class Tween;
}

// An entry of the toolbox menu. Entries arrive one after another: open() hides the entry (by its
// opacity, so the menu keeps its size), shows it after index x 0.05 s and slides it in from a third of
// its width to the left over 0.3 s (circular, fast start, slow end); close() slides it back out the
// same way.
class MapButtonMenuButtonMobile : public eng::Button {
    ENG_CLASS(MapButtonMenuButtonMobile, eng::Button)
public:
    static constexpr double STAGGER = 0.05;
    static constexpr double SLIDE_TIME = 0.3;
    static constexpr double SLIDE_SHARE = 0.33;

    MapButtonMenuButtonMobile(std::string name, std::string text, int index);

    int get_menu_index() const { return index_; }
    void open();
    void close();

private:
    void slide(double from, double to, bool reveal);
    double width() const;

    int index_;
    std::shared_ptr<eng::Tween> tween_;
};
