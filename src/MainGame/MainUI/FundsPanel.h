#pragma once

#include "Global/ScreenContext.h"
#include "engine/ui/PanelContainer.h"

namespace eng {
class Label;
}

// The funds ("Funds" in the HUD): "$" and the whole number, a minus after the dollar when in debt.
// Refreshed with the funds and at game start, at creation and on re-entering the tree.
class FundsPanel : public eng::PanelContainer {
    ENG_CLASS(FundsPanel, eng::PanelContainer)
public:
    explicit FundsPanel(const ScreenContext& context);
    static void bind_methods(eng::MethodTable& t);

    void update_with_funds();
    void update_on_start();
    void refresh();

    eng::Label* get_label() const { return label_; }

protected:
    void on_enter_tree() override;

private:
    ScreenContext context_;
    eng::Label* label_;
};
