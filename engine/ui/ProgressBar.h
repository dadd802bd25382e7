#pragma once

#include "engine/text/ShapedText.h"
#include "engine/ui/Range.h"

namespace eng {

// A bar filled to its value, with the percentage written on it unless that is turned off.
class ProgressBar : public Range {
    ENG_CLASS(ProgressBar, Range)
public:
    ProgressBar();
    explicit ProgressBar(std::string name);

    void set_show_percentage(bool show);
    Vector2 get_minimum_size() const override;

protected:
    void on_draw(Canvas& canvas) override;

private:
    const TextLayout& percentage() const;
    bool show_percentage_ = true;
    mutable ShapedText shaped_;
};

} // namespace eng
