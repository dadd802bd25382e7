#pragma once

#include "Global/ScreenContext.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/PanelContainer.h"

namespace eng {
class Label;
class ProgressBar;
} // namespace eng

// The club's fame: "fame/base", "Lvl.level" and a bar from 0 to the base. Fully transparent until the
// story enables fame (it keeps its place meanwhile). Refreshed with the club and the events, once on
// the frame after it enters the tree, and whenever it becomes visible.
class Fame : public eng::PanelContainer {
    ENG_CLASS(Fame, eng::PanelContainer)
public:
    explicit Fame(const ScreenContext& context);
    static void bind_methods(eng::MethodTable& t);

    void update_with_club();
    void update_with_events();
    void refresh();

    eng::Label* get_value_label() const { return value_; }
    eng::Label* get_level_label() const { return level_; }
    eng::ProgressBar* get_bar() const { return bar_; }

protected:
    void on_ready() override;
    void on_visibility_changed() override;

private:
    ScreenContext context_;
    eng::Label* value_;
    eng::Label* level_;
    eng::ProgressBar* bar_;
};
