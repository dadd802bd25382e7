/*
 * Mirrors one Location as a column of a slots panel, an episode button and a name button. The
 * location's signals drive small handlers that each update one part, and full_refresh runs the
 * state handlers by hand for what was true before a signal could tell. Badges match slots by
 * index: filling sets a picture, clearing drops it, and on_slots_filled then decides from the
 * pictures which badges show. Presses go the other way, to the slot's event, the panel callback or
 * the episode.
 */
#include "MainGame/LocationControl/LocationBaseControl.h"

#include "MainGame/LocationControl/Badge/Badge.h"
#include "MainGame/LocationControl/Badge/BadgePictures.h"
#include "SimLogic/Events/Event.h"
#include "SimLogic/Locations/Location.h"
#include "SimLogic/SimGame/Sim.h"
#include "engine/core/Console.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelContainer.h"

namespace {

constexpr double DESIGN_WIDTH = 2560;
constexpr double DESIGN_HEIGHT = 1440;

} // namespace

LocationBaseControl::LocationBaseControl(Location& location, Sim& sim, OpenPanel open_panel)
    : BoxContainer(location.get_name(), true), location_(&location), sim_(sim),
      open_panel_(std::move(open_panel)) {
    set_alignment(Alignment::END);
    // The containers ignore the pointer, so the space around the buttons and badges does not catch
    // it.
    set_mouse_filter(MouseFilter::IGNORE);
    // Badges or the episode above, the name at the point.
    slots_panel_ = create_child<eng::PanelContainer>("SlotsPanel");
    slots_panel_->set_theme_type_variation("MapSlotsPanel");
    slots_panel_->set_h_size_flags(SIZE_SHRINK_CENTER);
    slots_panel_->set_mouse_filter(MouseFilter::IGNORE);
    slots_ = slots_panel_->create_child<eng::BoxContainer>("Slots", false);
    slots_->set_mouse_filter(MouseFilter::IGNORE);
    // One badge for each entry of slots_setup, made once here, so a badge's position in badges_ is
    // its slot's index. The lambda copies i, which keeps that index for later presses.
    for (size_t i = 0; i < location.slots_setup.size(); ++i) {
        Badge* b = slots_->create_child<Badge>("Badge" + std::to_string(i));
        badges_.push_back(b);
        connect(b->pressed, [this, i] { press_slot(static_cast<int64_t>(i)); });
    }
    episode_button_ = create_child<eng::Button>("EpisodeButton");
    episode_button_->set_theme_type_variation("MapEpisodeButton");
    episode_button_->set_h_size_flags(SIZE_SHRINK_CENTER);
    episode_button_->set_focus_mode(FocusMode::ALL);
    episode_button_->set_auto_translate(true);
    connect(episode_button_->pressed, [this] { press_episode(); });
    name_button_ = create_child<eng::Button>("NameButton");
    name_button_->set_theme_type_variation("MapNameButton");
    name_button_->set_h_size_flags(SIZE_SHRINK_CENTER);
    name_button_->set_focus_mode(FocusMode::ALL);
    name_button_->set_auto_translate(true);
    // Calls the virtual method at press time, so a derived class's override runs although this is
    // the base constructor.
    connect(name_button_->pressed, [this] { on_name_pressed(); });
    set_name_text(location.trname());

    connect(location.visibility_changed, [this](bool v) { on_visibility_changed(v); });
    connect(location.enterability_changed, [this](bool e) { on_enterability_changed(e); });
    connect(location.episode_changed, [this](Event* e) { on_episode_changed(e); });
    connect(location.slot_filled, [this](int64_t i, Event* e) { on_slot_filled(i, e); });
    connect(location.slot_culled, [this](int64_t i) { on_slot_culled(i); });
    connect(location.slots_cleared, [this] { on_slots_cleared(); });
    connect(location.slots_filled, [this] { on_slots_filled(); });
    // Comes last because the handlers use the buttons, the panel and the badges made above.
    full_refresh();
}

void LocationBaseControl::place_at(eng::Vector2 point) {
    set_anchor(LEFT, point.x / DESIGN_WIDTH);
    set_anchor(RIGHT, point.x / DESIGN_WIDTH);
    set_anchor(TOP, point.y / DESIGN_HEIGHT);
    set_anchor(BOTTOM, point.y / DESIGN_HEIGHT);
    set_grow_direction(GrowDirection::BOTH, GrowDirection::BEGIN);
}

void LocationBaseControl::set_name_text(const std::string& text) {
    name_button_->set_text(text);
}

void LocationBaseControl::on_enter_tree() {
    BoxContainer::on_enter_tree();
    full_refresh();
}

void LocationBaseControl::full_refresh() {
    on_visibility_changed(location_->visible);
    on_enterability_changed(location_->enterable);
    on_episode_changed(location_->episode);
    on_slots_filled();
}

void LocationBaseControl::on_visibility_changed(bool visible) {
    set_visible(visible);
}

void LocationBaseControl::on_enterability_changed(bool enterable) {
    name_button_->set_disabled(!enterable);
}

// Exactly one of the episode button and the slots panel is visible afterwards. The badges keep
// their own state while the panel is hidden.
void LocationBaseControl::on_episode_changed(Event* episode) {
    episode_button_->set_visible(episode != nullptr);
    slots_panel_->set_visible(episode == nullptr);
    if (episode)
        episode_button_->set_text(episode->trname());
}

// Gives nullptr for an index outside the badges, which the slot handlers take as nothing to do.
Badge* LocationBaseControl::badge(int64_t index) const {
    return index >= 0 && index < static_cast<int64_t>(badges_.size()) ? badges_[static_cast<size_t>(index)]
                                                                      : nullptr;
}

void LocationBaseControl::on_slot_filled(int64_t index, Event* event) {
    Badge* b = badge(index);
    if (!b)
        return;
    b->play_filled();
    // The picture also marks the slot as occupied for on_slots_filled; a kind without a picture
    // leaves its badge hidden there.
    if (event)
        b->set_tex(BadgePictures::global().picture_for(*event));
}

// Unlike clearing, this leaves the picture in place, so the badge still counts as occupied in
// on_slots_filled.
void LocationBaseControl::on_slot_culled(int64_t index) {
    if (Badge* b = badge(index))
        b->play_culled();
}

void LocationBaseControl::on_slots_cleared() {
    for (Badge* b : badges_) {
        b->play_cleared();
        b->set_tex(nullptr);
    }
}

// Shows the badges that have a picture, then hides random ones until MAX_SHOWN_BADGES remain. Each
// call starts from all pictured badges again, so a repeat may choose others.
void LocationBaseControl::on_slots_filled() {
    std::vector<Badge*> shown;
    for (Badge* b : badges_) {
        b->set_visible(b->get_tex() != nullptr);
        if (b->get_tex())
            shown.push_back(b);
    }
    // Beyond the limit, random ones step back; a hidden badge cannot be pressed.
    size_t count = shown.size();
    // count is the number of badges still visible. With five pictured badges two get hidden; a
    // pick that is already hidden changes nothing and is drawn again. The loop ends because a
    // count above the limit means a visible badge is left to hit.
    while (count > MAX_SHOWN_BADGES) {
        Badge* b =
            badges_[static_cast<size_t>(sim_.random().pick_index(static_cast<int64_t>(badges_.size())))];
        if (!b->is_visible())
            continue;
        b->set_visible(false);
        --count;
    }
}

void LocationBaseControl::press_slot(int64_t index) {
    // The slot is read at the press rather than when the badge was wired, so it is the event there
    // now.
    const std::vector<Event*>& slots = location_->slots;
    Event* event = index >= 0 && index < static_cast<int64_t>(slots.size())
                       ? slots[static_cast<size_t>(index)]
                       : nullptr;
    if (!event) {
        eng::Console::printf_error("tried pressed, but {} control's slot {} has no event", get_name(), index);
        return;
    }
    // These two kinds return here even when no open_panel_ was given, so a press alone does not
    // start them.
    if (event->type == Event::MISSION || event->type == Event::SUPPORT) {
        // Its panel chooses the team or shows the support; the panel starts it.
        if (open_panel_)
            open_panel_(*event);
        return;
    }
    event->start();
}

void LocationBaseControl::press_episode() {
    if (Event* episode = location_->episode)
        episode->start();
}
