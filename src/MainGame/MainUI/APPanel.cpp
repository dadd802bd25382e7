/*
 * Shows the action points as a row of pictures, a label, or both. The constructor builds just the
 * parts asked for and leaves the other pointer null, which refresh checks before touching each
 * part. The group call and entering the tree both end in refresh, which reads the points anew, so
 * the panel holds no count of its own.
 */
#include "MainGame/MainUI/APPanel.h"

#include "Global/GameMenu/PictureRect.h"
#include "MainGame/MainUI/HudIcons.h"
#include "SimLogic/Club/AP.h"
#include "SimLogic/SimGame/Sim.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Label.h"

#include <algorithm>
#include <fmt/format.h>

APPanel::APPanel(const ScreenContext& context, bool with_row, bool with_label)
    : PanelContainer("AP"), context_(context) {
    set_theme_type_variation("HudPanel");
    add_to_group("update_with_ap");
    set_mouse_filter(MouseFilter::IGNORE);
    auto* box = create_child<eng::BoxContainer>("Box", false);
    box->set_mouse_filter(MouseFilter::IGNORE);
    if (with_row) {
        row_ = box->create_child<eng::BoxContainer>("APRectContainer", false);
        row_->set_mouse_filter(MouseFilter::IGNORE);
    }
    if (with_label) {
        label_ = box->create_child<eng::Label>("APLabel");
        label_->set_theme_type_variation("HudValue");
        label_->set_v_size_flags(SIZE_SHRINK_CENTER);
        label_->set_mouse_filter(MouseFilter::IGNORE);
    }
}

void APPanel::bind_methods(eng::MethodTable& t) {
    t.bind<&APPanel::update_with_ap>("update_with_ap");
}

void APPanel::update_with_ap() {
    refresh();
}

void APPanel::on_enter_tree() {
    PanelContainer::on_enter_tree();
    refresh();
}

void APPanel::refresh() {
    // Without a simulation the panel stays as it was built.
    if (!context_.sim)
        return;
    const AP& ap = context_.sim->ap();
    const int64_t left = std::max<int64_t>(0, ap.ap);
    // With 2 of 3 points there are 2 lit marks and 1 unlit. With 5 of 3 there are 5 lit, and the
    // clamp keeps the unlit count at 0 instead of -2.
    const int64_t spent = std::max<int64_t>(0, ap.max_ap - ap.ap);
    if (row_) {
        // The marks are rebuilt from nothing, since both their number and their kinds may have
        // changed.
        while (!row_->get_children().empty())
            row_->remove_child(row_->get_children().back());
        auto add = [this](const char* name, const char* icon) {
            auto* mark = row_->create_child<PictureRect>(name);
            mark->set_custom_minimum_size({MARK_SIZE, MARK_SIZE});
            mark->set_picture(HudIcons::icon(icon));
        };
        for (int64_t i = 0; i < left; ++i)
            add("APRect", "ap");
        for (int64_t i = 0; i < spent; ++i)
            add("NoAPRect", "ap_empty");
    }
    // The label takes the unclamped values, so 5 of 3 points reads "AP 5/3".
    if (label_)
        label_->set_text(fmt::format("AP {}/{}", ap.ap, ap.max_ap));
}
