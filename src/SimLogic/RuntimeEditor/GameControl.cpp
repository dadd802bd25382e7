/*
 * Builds a debug panel out of nested controls and wires its buttons to the simulation and the
 * story. Story signals, passing time, the group refresh and the command buttons do not touch the
 * texts themselves: they set changed_, and on_process() calls refresh() on a later frame once the
 * panel is visible. Several changes in one frame therefore cost one rebuild, and changes made
 * while hidden wait until the panel is opened. The event list is the exception, since typing or
 * toggling a filter re-filters its rows at once.
 */
#include "SimLogic/RuntimeEditor/GameControl.h"

#include "Data/FileLoader/FileLoader.h"
#include "SimLogic/Characters/Character.h"
#include "SimLogic/Characters/Faction.h"
#include "SimLogic/Club/AP.h"
#include "SimLogic/Club/Club.h"
#include "SimLogic/Club/ClubUpgrade.h"
#include "SimLogic/Club/ClubUpgrades.h"
#include "SimLogic/Club/Funds.h"
#include "SimLogic/Club/MC.h"
#include "SimLogic/ConditionParser/Results.h"
#include "SimLogic/Events/Event.h"
#include "SimLogic/Events/Events.h"
#include "SimLogic/RuntimeEditor/DetectMissingImage.h"
#include "SimLogic/RuntimeEditor/EventControl.h"
#include "SimLogic/RuntimeEditor/NodeBox.h"
#include "SimLogic/SimGame/Sim.h"
#include "SimLogic/Time/GTime.h"
#include "SimLogic/Time/Time.h"
#include "StoryMachine/FFEvent.h"
#include "StoryMachine/Story.h"
#include "engine/core/Random.h"
#include "engine/core/SceneTree.h"
#include "engine/input/InputEvent.h"
#include "engine/io/NamedFormat.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckButton.h"
#include "engine/ui/FlowContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/LineEdit.h"
#include "engine/ui/PanelContainer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace {

constexpr double WIDTH = 1100;
constexpr double MARGIN = 32;

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

} // namespace

// Children are created in the order they are used: the filter set on events_ runs immediately and
// reads search_ and hide_seen_, and add_command() puts its buttons into commands_. No event rows
// exist yet, because the box makes them on entering the tree.
GameControl::GameControl(Services services)
    : eng::CanvasLayer("GameControl", LAYER), services_(std::move(services)) {
    auto* panel = create_child<eng::PanelContainer>("Panel");
    panel->set_theme_type_variation("PanelContainer");
    // Down the left side of the screen, full height.
    panel->set_anchor(eng::Control::BOTTOM, 1);
    panel->set_offset(eng::Control::LEFT, MARGIN);
    panel->set_offset(eng::Control::RIGHT, MARGIN + WIDTH);
    panel->set_offset(eng::Control::TOP, MARGIN);
    panel->set_offset(eng::Control::BOTTOM, -MARGIN);
    panel->set_mouse_filter(eng::Control::MouseFilter::STOP);
    panel_ = panel;
    auto* column = panel->create_child<eng::BoxContainer>("Column", true);
    auto* title = column->create_child<eng::Label>("Title", "GameControl");
    title->set_theme_type_variation("Heading");

    auto* top = column->create_child<eng::BoxContainer>("Top", false);
    mc_info_ = top->create_child<eng::Label>("MCInfo");
    mc_info_->set_h_size_flags(eng::Control::SIZE_EXPAND_FILL);
    time_ = top->create_child<eng::Label>("TimeControl");
    time_->set_font_size(24);
    time_->set_h_size_flags(eng::Control::SIZE_EXPAND_FILL);

    auto* row = column->create_child<eng::BoxContainer>("Story", false);
    pass_time_ = row->create_child<eng::Button>("PassTime", "Pass Time");
    pass_time_->pressed.connect([this] {
        Time& time = services_.sim.time();
        // Night is the last step before a new day, so new_day() replaces pass_time(1) there.
        // refresh() labels the button by the same test, and the two must stay in step.
        if (GTime::dayperiod(time.time) == GTime::NIGHT)
            time.new_day();
        else
            time.pass_time(1);
        changed_ = true;
    });
    current_event_ = row->create_child<eng::Label>("CurrentEventControl", "None");
    current_event_->set_autowrap(true);
    current_event_->set_h_size_flags(eng::Control::SIZE_EXPAND_FILL);
    end_event_ = row->create_child<eng::Button>("EndEvent", "EndEvent");
    // changed_ is not set here; the event_ended handler connected in on_enter_tree() sets it when
    // the story reports the end.
    end_event_->pressed.connect([this] { services_.story.end(); });
    queue_ = column->create_child<eng::Label>("EventQueue");
    queue_->set_theme_type_variation("Caption");

    auto* filters = column->create_child<eng::BoxContainer>("Filters", false);
    search_ = filters->create_child<eng::LineEdit>("Search");
    search_->set_placeholder("Search");
    search_->set_h_size_flags(eng::Control::SIZE_EXPAND_FILL);
    search_->text_changed.connect([this](const std::string&) { events_->filter(); });
    hide_seen_ = filters->create_child<eng::CheckButton>("HideSeen");
    hide_seen_->set_text("HideSeen");
    hide_seen_->toggled.connect([this](bool) { events_->filter(); });
    events_ =
        column->create_child<NodeBox>("EventDebug", [this](eng::Node& node) -> std::unique_ptr<NodeControl> {
            // A group member that is not an Event yields nullptr, which NodeBox::build() skips, so
            // each row of this box is an EventControl bound to an Event. The static casts in the
            // filter below and in get_shown_events() depend on that.
            auto* event = dynamic_cast<Event*>(&node);
            return event ? std::make_unique<EventControl>(*event, services_.sim) : nullptr;
        });
    events_->set_filter([this](const NodeControl& control) {
        const auto& event = static_cast<const Event&>(control.get_bound());
        // Both sides are lowered, so "D13" finds "d13_1". An empty search text is found at
        // position 0 and keeps each row. With HideSeen pressed, a seen event is dropped even when
        // its name matches.
        return lower(event.get_name()).find(lower(search_->get_text())) != std::string::npos &&
               !(hide_seen_->is_pressed() && event.seen);
    });

    commands_ = column->create_child<eng::FlowContainer>("Commands");
    add_command("RandomNotification",
                [this] { services_.message(std::to_string(eng::Random::global().randf()), false); });
    add_command("SameNotification", [this] { services_.message("Same Message.", false); });
    add_command("PersistentNotification", [this] { services_.message("Persistent Message.", true); });
    add_command("Msg", [this] {
        std::string text;
        // Twenty copies of three letters and the full stop make one unbroken 61-character message.
        for (int i = 0; i < 20; ++i)
            text += "Msg";
        services_.message(text + ".", true);
    });
    // The captured pointer refers to a string literal, so it stays valid after the loop ends. The
    // node is looked up at each press, and a missing one makes the press do nothing.
    for (const char* event : {"d13_1", "club_up_2"})
        add_command(event, [this, event] {
            if (auto* e = services_.sim.get_node_as<Event>(std::string("%") + event))
                e->start(false);
        });
    for (const char* upgrade : {"AdvisoursDuty", "UnlockSupport"})
        add_command(std::string_view(upgrade) == "AdvisoursDuty" ? "UnlockMission" : "UnlockSupport",
                    [this, upgrade] {
                        auto* u = services_.sim.get_node_as<ClubUpgrade>(std::string("%") + upgrade);
                        if (!u)
                            return;
                        // The price is credited before unlock() runs, so the command does not
                        // depend on the player having saved up for it.
                        services_.sim.funds().add_funds(u->price);
                        services_.sim.club_upgrades().unlock(u);
                    });
    add_command("UnlockGalleryPartially", [this] { set_all_seen(true, 0.3); });
    add_command("UnlockGalleryFully", [this] { set_all_seen(true, 1.0); });
    add_command("LockGallery", [this] { set_all_seen(false, 1.0); });
    add_command("PopulateCharacters", [this] { populate_characters(); });
    add_command("ReloadMainGame", [] {});
    add_command("DetectMissingImage", [this] { detect_missing_images(); });
    missing_images_ = column->create_child<eng::Label>("MissingImages");
    missing_images_->set_autowrap(true);
    missing_images_->set_font_size(24);
    missing_images_->set_visible(false);
    video_pool_ = column->create_child<eng::Label>("VideoPool");
    video_pool_->set_theme_type_variation("Caption");
    video_pool_->set_autowrap(true);
    video_pool_->set_visible(false);
    // The panel starts hidden. changed_ starts true, so the texts are filled in the first time it
    // is shown.
    set_visible(false);
}

GameControl::~GameControl() = default;

// The bound name matches the group joined in on_enter_tree(), so a call by that name to the
// group's members can reach this panel.
void GameControl::bind_methods(eng::MethodTable& t) {
    t.bind<&GameControl::update_with_sim>("update_with_sim");
}

// Adds a button whose node name is also its label, which is how get_button() finds it. The action
// is wrapped so that changed_ is set after it has run; a new command need not do so itself. The
// button takes no keyboard focus.
eng::Button* GameControl::add_command(const char* name, std::function<void()> action) {
    auto* button = commands_->create_child<eng::Button>(name, name);
    button->set_theme_type_variation("DebugButton");
    button->set_focus_mode(eng::Control::FocusMode::NONE);
    button->pressed.connect([this, action = std::move(action)] {
        action();
        changed_ = true;
    });
    return button;
}

// Looks among the commands first, then in the story row: "PassTime" becomes
// "Column/Story/PassTime". That path repeats the node names given in the constructor, so renaming
// "Column" or "Story" there breaks this lookup.
eng::Button* GameControl::get_button(const std::string& name) const {
    if (auto* command = commands_->get_node_as<eng::Button>(name))
        return command;
    return panel_->get_node_as<eng::Button>("Column/Story/" + name);
}

// Writes through the set_seen service by event name and leaves the Event nodes alone; without a
// tree or that service it does nothing. Each event gets its own draw: with chance 0.3 a draw of
// 0.75 passes and 0.6 does not, so about a third are marked, a different set each time. A chance
// of 1.0 skips the draw and covers each event.
void GameControl::set_all_seen(bool seen, double chance) {
    eng::SceneTree* tree = get_tree();
    if (!tree || !services_.set_seen)
        return;
    for (Event* event : tree->get_nodes_in_group_as<Event>("Event"))
        // A chance below one marks only some (a random real above 1 - chance).
        if (chance >= 1.0 || eng::Random::global().randf() > 1.0 - chance)
            services_.set_seen(event->get_name(), seen);
}

void GameControl::on_enter_tree() {
    eng::CanvasLayer::on_enter_tree();
    add_to_group("update_with_sim");
    set_process(true);
    set_process_input(true);
    Story& story = services_.story;
    // Only the name is kept, not the event pointer; refresh() uses it to find the Event node. A
    // null event leaves the name empty.
    connect(story.event_starting, [this](const FFEvent* event) {
        playing_ = event ? event->name.str() : std::string();
        changed_ = true;
    });
    connect(story.event_ended, [this](const FFEvent*) {
        playing_.clear();
        changed_ = true;
    });
    connect(services_.sim.time().time_passed, [this](int64_t) { changed_ = true; });
}

// Toggles the panel and marks it changed, so opening it shows current values. Marking the input as
// handled tells the rest of the input chain that the key was used; other input is left untouched.
void GameControl::on_input(eng::InputEvent& event) {
    if (!event.is_action_pressed("open_debugger"))
        return;
    set_visible(!is_visible());
    changed_ = true;
    event.set_handled();
}

// Runs while the panel is hidden too, so the pool is picked up as soon as it exists. A pending
// change stays pending until the panel is visible.
void GameControl::on_process(double) {
    // The visual novel's screen is made after the panel; its pool is shown from then on.
    if (!video_pool_watched_)
        watch_video_pool();
    if (changed_ && is_visible())
        refresh();
}

void GameControl::populate_characters() {
    eng::SceneTree* tree = get_tree();
    if (!tree)
        return;
    Sim& sim = services_.sim;
    // Nothing in the city makes a character known: each romanceable one goes to a random faction, and
    // the first three join the club and its squad, all through the result functions.
    const std::vector<Faction*> factions = tree->get_nodes_in_group_as<Faction>("Faction");
    const std::vector<Character*> characters = tree->get_nodes_in_group_as<Character>("Character");
    for (const Character* character : characters)
        if (character->romanceable && !factions.empty()) {
            // The emptiness test above matters here: an index can only be picked from a list of at
            // least one faction.
            const Faction* faction = factions[static_cast<size_t>(
                eng::Random::global().pick_index(static_cast<int64_t>(factions.size())))];
            Results::change_character_faction(sim, "%" + character->get_name(), "%" + faction->get_name());
        }
    // These are the first three of the group whether romanceable or not, and fewer when the group
    // is smaller. Joining the club comes before joining its squad.
    for (size_t i = 0; i < characters.size() && i < 3; ++i) {
        Results::character_join_club(sim, "%" + characters[i]->get_name());
        Results::character_join_club_squad(sim, "%" + characters[i]->get_name());
    }
}

// Gathers the names of the events in the tree and hands them to the checker with a lookup into the
// story and a catalogue of the resource root. The catalogue is a local, loaded again at each
// press. The result label stays hidden until the first check.
void GameControl::detect_missing_images() {
    eng::SceneTree* tree = get_tree();
    if (!tree)
        return;
    std::vector<std::string> events;
    for (const Event* event : tree->get_nodes_in_group_as<Event>("Event"))
        events.push_back(event->get_name());
    const Story& story = services_.story;
    FileLoader catalogue;
    catalogue.load_or_scan(story.get_resource_root());
    const DetectMissingImage::Result result = DetectMissingImage::run(
        events, [&story](const std::string& name) { return story.get_event(name); }, catalogue,
        story.get_resource_root());
    missing_images_->set_text(result.text());
    missing_images_->set_modulate(result.clean() ? EventControl::HOLDS : EventControl::FAILS);
    missing_images_->set_visible(true);
}

// Called each frame until a pool is found; an unset service counts as no pool yet. The flag is set
// only after that, so the signal is connected once. The pool is also shown straight away, since
// the signal reports only later updates.
void GameControl::watch_video_pool() {
    VideoPreloader* pool = services_.video_pool ? services_.video_pool() : nullptr;
    if (!pool)
        return;
    video_pool_watched_ = true;
    connect(pool->video_pool_updated,
            [this](const VideoPreloader::Pool& videos) { show_video_pool(videos); });
    show_video_pool(pool->get_pool());
}

// Lists the keys of the pool, not the resources: two entries a and b give "Video pool: a, b", and
// an empty pool gives "Video pool: none".
void GameControl::show_video_pool(const VideoPreloader::Pool& videos) {
    std::string names;
    for (const auto& [name, resource] : videos)
        names += (names.empty() ? "" : ", ") + name;
    video_pool_->set_text("Video pool: " + (names.empty() ? std::string("none") : names));
    video_pool_->set_visible(true);
}

std::vector<EventControl*> GameControl::get_shown_events() const {
    std::vector<EventControl*> out;
    for (NodeControl* control : events_->get_shown())
        out.push_back(static_cast<EventControl*>(control));
    return out;
}

// "EventCount" is answered by the event box, which owns that label. The other names are compared
// with the label node names set in the constructor; an unknown name returns an empty string.
std::string GameControl::get_text(const std::string& control) const {
    if (control == "EventCount")
        return events_->get_count_text();
    for (const eng::Label* label : {mc_info_, time_, current_event_, queue_, missing_images_, video_pool_})
        if (label->get_name() == control)
            return label->get_text();
    return {};
}

void GameControl::refresh() {
    // Cleared before anything is read, so a change reported during the rebuild is kept for the
    // next frame and not lost.
    changed_ = false;
    Sim& sim = services_.sim;
    mc_info_->set_text(fmt::format("MC Name: {}\nClub Name: {}\nFunds: ${}\nAP: {} / {}", sim.mc().mc_name,
                                   sim.club().club_name, sim.funds().funds, sim.ap().ap, sim.ap().max_ap));
    time_->set_text(eng::NamedFormat::format_named(TIME_TEXT, sim.time().get_time_dict()));
    const bool playing = services_.story.is_running();
    pass_time_->set_text(GTime::dayperiod(sim.time().time) == GTime::NIGHT ? "New Day" : "Pass Time");
    // The two buttons are never enabled together: time can be passed only when no event is
    // running, and EndEvent works only while one is.
    pass_time_->set_disabled(playing);
    end_event_->set_disabled(!playing);
    if (!playing) {
        current_event_->set_text("None");
    } else {
        // An event that the story plays but that has no Event node in the simulation is shown by
        // its bare name.
        const auto* event = sim.get_node_as<Event>("%" + playing_);
        current_event_->set_text(event ? event->to_string() : playing_);
    }
    std::string queue;
    for (const Event* event : sim.event().auto_event_queue)
        queue += (queue.empty() ? "" : ", ") + event->get_name();
    queue_->set_text(queue);
    // Rows are read again and then filtered, so an event that has become seen disappears here when
    // HideSeen is pressed.
    events_->refresh();
}
