#pragma once

#include "Global/ScreenContext.h"
#include "engine/ui/PanelContainer.h"

namespace eng {
class BoxContainer;
class Label;
} // namespace eng

// The action points ("AP" in the HUD): one lit lantern per point left, then one unlit per point spent,
// and the label "AP left/max". A HUD variant may go without the row or the label; the panel then
// updates the other. Refreshed with the action points, at creation and on re-entering the tree.
class APPanel : public eng::PanelContainer {
    ENG_CLASS(APPanel, eng::PanelContainer)
public:
    static constexpr double MARK_SIZE = 64;

    APPanel(const ScreenContext& context, bool with_row = true, bool with_label = true);
    static void bind_methods(eng::MethodTable& t);

    void update_with_ap();
    void refresh();

    // The marks in order: "APRect" for a point left, "NoAPRect" for one spent.
    eng::BoxContainer* get_row() const { return row_; }
    eng::Label* get_label() const { return label_; }

protected:
    void on_enter_tree() override;

private:
    ScreenContext context_;
    eng::BoxContainer* row_ = nullptr;
    eng::Label* label_ = nullptr;
};
