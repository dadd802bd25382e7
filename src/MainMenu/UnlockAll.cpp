/*
 * Runs a dialog that opens the whole gallery and can undo it. unlock writes the names of the
 * events seen so far to the store before it changes anything, and restore reads that list back and
 * then erases it. The stored section doubles as the flag for an unlock that can be undone, and it
 * decides whether the Restore button shows.
 */
#include "MainMenu/UnlockAll.h"

#include "Global/Persistent/Persistent.h"
#include "SimLogic/Events/Event.h"
#include "SimLogic/Events/Events.h"
#include "SimLogic/Events/RewardInfo.h"
#include "SimLogic/SimGame/Sim.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

#include <algorithm>

namespace {

constexpr double WIDTH = 1200;

} // namespace

UnlockAll::UnlockAll(Sim* sim, Persistent* store) : Popup("UnlockAll"), sim_(sim), store_(store) {
    hide();
    set_modal(true);
    set_theme_type_variation("MenuPopup");
    auto* column = create_child<eng::BoxContainer>("Column", true);
    column->set_custom_minimum_size({WIDTH, 0});
    question_ = column->create_child<eng::Label>("Question", QUESTION);
    question_->set_auto_translate(true);
    question_->set_autowrap(true);
    auto* buttons = column->create_child<eng::BoxContainer>("Buttons", false);
    buttons->set_alignment(eng::BoxContainer::Alignment::CENTER);
    unlock_ = buttons->create_child<eng::Button>("Unlock", "Unlock All");
    restore_ = buttons->create_child<eng::Button>("Restore", "Restore My Record");
    cancel_ = buttons->create_child<eng::Button>("Cancel", "Cancel");
    for (eng::Button* b : {unlock_, restore_, cancel_}) {
        b->set_auto_translate(true);
        b->set_focus_mode(FocusMode::ALL);
    }
    connect(unlock_->pressed, [this] {
        unlock();
        close();
    });
    connect(restore_->pressed, [this] {
        restore();
        close();
    });
    connect(cancel_->pressed, [this] { close(); });
}

void UnlockAll::ask() {
    update_buttons();
    popup_centered();
    // Cancel has the focus, so an accept key pressed at once changes nothing.
    cancel_->grab_focus();
}

bool UnlockAll::has_kept_record() const {
    // A missing store counts as no record, which keeps Restore hidden.
    return store_ && store_->has_section(SECTION);
}

void UnlockAll::update_buttons() {
    restore_->set_visible(has_kept_record());
}

void UnlockAll::unlock() {
    if (!sim_)
        return;
    // Without a store the unlock still goes ahead, but nothing is kept.
    if (store_ && !has_kept_record()) {
        eng::StringArray seen;
        for (Event* e : sim_->event().get_all_children())
            if (sim_->persistent_get && sim_->persistent_get(e->get_name(), "seen", false).as_bool(false))
                seen.push_back(e->get_name());
        store_->set_value(SECTION, KEY, seen);
    }
    sim_->reward().unlock_all_albums();
    update_buttons();
}

void UnlockAll::restore() {
    if (!sim_ || !store_ || !has_kept_record())
        return;
    const eng::StringArray seen = store_->get_value(SECTION, KEY, eng::StringArray{}).as_string_array();
    if (sim_->persistent_set)
        for (Event* e : sim_->event().get_all_children())
            if (std::find(seen.begin(), seen.end(), e->get_name()) == seen.end())
                sim_->persistent_set(e->get_name(), "seen", false);
    // With the section gone, the next unlock keeps a fresh record.
    store_->erase_section(SECTION);
    // The gallery shows the record as it is now.
    sim_->reward().all_albums_unlocked.emit();
    update_buttons();
}
