/*
 * Turns up and down presses on linked controls into focus moves between rows. link() drops the
 * former connections, copies the rows into a shared table of object references and connects one
 * handler per control, which knows its own row and column. A press that finds no target stays
 * unhandled.
 */
#include "Global/GameMenu/submenus/RowNavigation.h"

#include "engine/core/ObjectRef.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Control.h"

#include <algorithm>

RowNavigation::~RowNavigation() {
    for (eng::Connection& c : connections_)
        c.disconnect();
}

void RowNavigation::link(const std::vector<std::vector<eng::Control*>>& rows) {
    for (eng::Connection& c : connections_)
        c.disconnect();
    connections_.clear();
    std::vector<std::vector<eng::ObjectRef>> refs;
    for (const auto& row : rows)
        if (!row.empty())
            refs.emplace_back(row.begin(), row.end());
    // The handlers share ownership of this table, so it lasts as long as they do and needs neither
    // the caller's vectors nor this object.
    auto shared = std::make_shared<std::vector<std::vector<eng::ObjectRef>>>(std::move(refs));
    for (size_t r = 0; r < shared->size(); ++r)
        for (size_t col = 0; col < (*shared)[r].size(); ++col) {
            auto* control = static_cast<eng::Control*>((*shared)[r][col].get());
            connections_.push_back(control->gui_input.connect([shared, r, col](eng::InputEvent& event) {
                if (event.is_handled())
                    return;
                const int step = event.is_action_pressed("ui_down") ? 1
                                 : event.is_action_pressed("ui_up") ? -1
                                                                    : 0;
                if (step == 0)
                    return;
                // The next row whose control in the column (or its last one) can take the focus.
                for (long i = static_cast<long>(r) + step; i >= 0 && i < static_cast<long>(shared->size());
                     i += step) {
                    const auto& row = (*shared)[static_cast<size_t>(i)];
                    // A shorter row gives its last control: from column 2 into a row of two,
                    // min(2, 1) picks column 1. A control that is gone, hidden or unfocusable
                    // makes the search go on to the row beyond.
                    auto* to = static_cast<eng::Control*>(row[std::min(col, row.size() - 1)].get());
                    if (to && to->is_visible_in_tree() && to->can_take_focus()) {
                        to->grab_focus();
                        event.set_handled();
                        return;
                    }
                }
            }));
        }
}
