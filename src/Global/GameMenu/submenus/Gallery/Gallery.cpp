/*
 * Builds the gallery page from the simulation's events and routes what the player presses. Once
 * on_ready has run build, buttons_ owns an EventButton for each listed event, and filter hands the
 * grid a list of plain pointers into it. A press in the grid comes back through button_pressed to
 * pick, which goes by the current mode to open_album or replay. The enabled states are read from
 * the persistent store in build and again in refresh, which runs when the page is shown again or
 * when all albums are unlocked.
 */
#include "Global/GameMenu/submenus/Gallery/Gallery.h"

#include "Global/GameMenu/submenus/Gallery/Album.h"
#include "Global/GameMenu/submenus/Gallery/EventButton.h"
#include "Global/GameMenu/submenus/Gallery/EventGrid.h"
#include "Global/GameSettings/GameSettings.h"
#include "Global/Notifier/Notifier.h"
#include "Global/Persistent/Persistent.h"
#include "Global/ScreenHost.h"
#include "SimLogic/Characters/Character.h"
#include "SimLogic/Characters/Characters.h"
#include "SimLogic/ConditionParser/ConditionParser.h"
#include "SimLogic/ConditionParser/Results.h"
#include "SimLogic/Events/Event.h"
#include "SimLogic/Events/Events.h"
#include "SimLogic/Events/RewardInfo.h"
#include "SimLogic/SimGame/Sim.h"
#include "VN/CGLoader.h"
#include "engine/core/Console.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/ImageTextures.h"
#include "engine/io/TranslationServer.h"
#include "engine/res/ResourceLoader.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonGroup.h"
#include "engine/ui/Gui.h"

#include <algorithm>

namespace {

// The filter buttons' small portraits.
constexpr int ICON_WIDTH = 40;
constexpr int ICON_HEIGHT = 50;

} // namespace

// Only the frame is made here: the bar, the mode buttons and an empty grid. The filters and event
// buttons wait for build, which on_ready calls.
Gallery::Gallery(const ScreenContext& context) : Control("Gallery"), context_(context) {
    set_anchors_and_offsets_preset(Preset::FULL_RECT);
    auto* column = create_child<eng::BoxContainer>("Column", true);
    column->set_anchors_and_offsets_preset(Preset::FULL_RECT);
    auto* bar = column->create_child<eng::BoxContainer>("Bar", false);
    filters_ = bar->create_child<eng::BoxContainer>("Filters", false);
    filters_->set_h_size_flags(SIZE_EXPAND_FILL);
    auto* modes = bar->create_child<eng::BoxContainer>("Modes", false);
    auto group = std::make_shared<eng::ButtonGroup>();
    auto mode_button = [&](const char* name, const char* text, int value) {
        auto* button = modes->create_child<eng::Button>(name, text);
        button->set_auto_translate(true);
        button->set_toggle_mode(true);
        button->set_button_group(group);
        button->set_focus_mode(FocusMode::ALL);
        connect(button->pressed, [this, value] { set_mode(value); });
        return button;
    };
    album_mode_ = mode_button("Album", "Gallery-Album", MODE_ALBUM);
    replay_mode_ = mode_button("Replay", "Gallery-Replay", MODE_REPLAY);
    // Matches the initial value of mode by hand; no signal is sent, so set_mode does not run.
    album_mode_->set_pressed_no_signal(true);
    auto* posters = modes->create_child<eng::Button>("Posters", "Gallery-Posters");
    posters->set_auto_translate(true);
    posters->set_focus_mode(FocusMode::ALL);
    connect(posters->pressed, [this] { posters_requested.emit(); });
    back_ = modes->create_child<eng::Button>("Back", "Gallery-Back");
    back_->set_auto_translate(true);
    back_->set_focus_mode(FocusMode::ALL);
    connect(back_->pressed, [this] { closed.emit(); });
    grid_ = column->create_child<EventGrid>();
    grid_->set_v_size_flags(SIZE_EXPAND_FILL);
    connect(grid_->button_pressed, [this](EventButton* button) { pick(*button); });
}

Gallery::~Gallery() = default;

void Gallery::on_ready() {
    build();
    if (context_.sim)
        connect(context_.sim->reward().all_albums_unlocked, [this] { refresh(); });
    play_opening();
}

// Visibility can change before on_ready has run; built_ keeps such a change from refreshing and
// animating a grid that has no buttons yet.
void Gallery::on_visibility_changed() {
    if (is_visible() && built_) {
        refresh();
        play_opening();
    }
}

// Without a persistent store, or without an entry for the event, the answer is false and the
// button stays disabled.
bool Gallery::seen(const std::string& event_name) const {
    return context_.persistent && context_.persistent->get_value(event_name, "seen", false).truthy();
}

// The new button joins the group of the first child of filters_, so that the filters exclude each
// other. The first button made finds only itself there and gets no group, so build must give it
// one before adding the next. The name is both node name and filter value, which lets filter find
// the button to press.
eng::Button* Gallery::add_filter_button(const std::string& name, const std::string& text) {
    auto* button = filters_->create_child<eng::Button>(name, text);
    button->set_auto_translate(true);
    button->set_toggle_mode(true);
    button->set_focus_mode(FocusMode::ALL);
    if (!filters_->get_children().empty())
        if (auto* first = dynamic_cast<eng::Button*>(filters_->get_children().front());
            first && first != button)
            button->set_button_group(first->get_button_group());
    connect(button->pressed, [this, name] { filter(name); });
    return button;
}

void Gallery::build() {
    if (built_)
        return;
    built_ = true;
    eng::Button* all = add_filter_button("All", "Gallery-All");
    all->set_button_group(std::make_shared<eng::ButtonGroup>());
    all->set_pressed_no_signal(true);
    Sim* sim = context_.sim;
    std::vector<Character*> shown_characters;
    if (sim) {
        for (Event* event : sim->event().get_all_children()) {
            if (!event->should_show_in_gallery)
                continue;
            auto button =
                std::make_unique<EventButton>(*event, event->cover_in_gallery, event->involvers_paths);
            button->set_enabled(seen(event->get_name()));
            // A leading % is cut off before the lookup: "%Name" is searched as "Name". A character
            // is collected once however many events involve it, and only if it is romanceable and
            // names a chibi picture, which becomes the icon of its filter button.
            for (const std::string& path : event->involvers_paths) {
                auto* character = dynamic_cast<Character*>(
                    sim->find_sim_node(path.starts_with('%') ? std::string_view(path).substr(1) : path));
                if (character && character->romanceable && !character->chibi.empty() &&
                    std::find(shown_characters.begin(), shown_characters.end(), character) ==
                        shown_characters.end())
                    shown_characters.push_back(character);
            }
            buttons_.push_back(std::move(button));
        }
        // In the order the characters stand in the city, as their buttons always are.
        for (Character* character : sim->character().get_romanceable_characters()) {
            if (std::find(shown_characters.begin(), shown_characters.end(), character) ==
                shown_characters.end())
                continue;
            eng::Button* button = add_filter_button(character->get_name(), character->get_name() + ":name");
            const CGLoader& cgs = cgs_ ? *cgs_ : CGLoader::global();
            auto picture = eng::ResourceLoader::global().load_as<eng::Image>(cgs.get_path(character->chibi));
            eng::Gui* gui = get_gui();
            // A picture that does not load, or a page without a Gui, leaves the filter button with
            // its text alone.
            if (picture && gui) {
                std::shared_ptr<const eng::Image> icon = picture->resized_lanczos(ICON_WIDTH, ICON_HEIGHT);
                button->set_icon(gui->get_image_textures().get(icon));
                icons_.push_back(std::move(icon));
            }
        }
    }
    add_filter_button("Other", "Gallery-Other");
    // filter_ may have been set before build, when there was nothing to show; applying it again
    // fills the grid and presses the matching filter button.
    filter(filter_);
}

EventButton* Gallery::find_button(const std::string& event_name) const {
    for (const auto& button : buttons_)
        if (button->get_name() == event_name)
            return button.get();
    return nullptr;
}

eng::Button* Gallery::get_filter_button(const std::string& name) const {
    return filters_->get_node_as<eng::Button>(name);
}

void Gallery::filter(const std::string& character) {
    filter_ = character;
    std::vector<EventButton*> shown;
    for (const auto& button : buttons_) {
        // "Other" takes only events with no involved paths at all. An event whose paths lead to
        // characters without a filter button is not among them, though "All" still shows it.
        const bool keep = character == "All"     ? true
                          : character == "Other" ? button->get_involvers_paths().empty()
                                                 : button->involves(character);
        if (keep)
            shown.push_back(button.get());
    }
    // Keeps the bar in step when filter is called from code. Sending no signal matters, as the
    // button's pressed handler calls filter again. A name without a button still filters the grid.
    if (eng::Button* pressed = get_filter_button(character))
        pressed->set_pressed_no_signal(true);
    grid_->set_buttons(std::move(shown));
}

// Goes through all the buttons, not just the filtered ones, so a later change of filter shows the
// right states without another read.
void Gallery::refresh() {
    for (const auto& button : buttons_)
        button->set_enabled(seen(button->get_name()));
    grid_->buttons_changed();
}

// Any value other than MODE_REPLAY counts as album mode: 7 gives MODE_ALBUM. The button is pressed
// without a signal because its handler calls set_mode.
void Gallery::set_mode(int value) {
    mode = value == MODE_REPLAY ? MODE_REPLAY : MODE_ALBUM;
    (mode == MODE_REPLAY ? replay_mode_ : album_mode_)->set_pressed_no_signal(true);
}

void Gallery::play_opening() {
    grid_->scroll_to_start();
    const bool light = context_.settings && context_.settings->get_setting("ReduceAnimation").truthy();
    const std::vector<EventButton*>& shown = grid_->get_buttons();
    // Each button gets a start value 0.05 later than the one before it: 0 for the first, 0.1 for
    // the third, 0.6 for the thirteenth and last. Fewer shown buttons end the loop early.
    for (size_t i = 0; i < shown.size() && i < static_cast<size_t>(OPENING_BUTTONS); ++i)
        shown[i]->play_animation(light ? "open_light" : "open", OPENING_STEP * static_cast<double>(i));
    grid_->buttons_changed();
}

void Gallery::pick(EventButton& button) {
    if (!button.is_enabled())
        return;
    if (mode == MODE_ALBUM)
        open_album(button.get_name());
    else
        replay(button);
}

Album* Gallery::get_album() const {
    for (eng::Node* child : get_children())
        if (auto* album = dynamic_cast<Album*>(child))
            return album;
    return nullptr;
}

// Keeps at most one album open: get_album returns the first Album child, so an old one left in
// place would hide the new one from it. The prefix is set before open, so the album knows its
// event when it opens.
Album* Gallery::open_album(const std::string& event_name) {
    if (Album* old = get_album())
        remove_child(old);
    auto* album = create_child<Album>(context_.story, cgs_ ? *cgs_ : CGLoader::global(),
                                      context_.main && context_.main->is_touch_screen());
    album->set_prefix(event_name);
    album->open();
    return album;
}

// The reason goes to the console in full, while the player sees only the short message behind the
// key. Without translations the key itself is shown, and without a notifier the console line is
// all there is.
void Gallery::tell(const std::string& key, const std::string& why) {
    eng::Console::print_error("[Gallery] " + why);
    if (!context_.notifier)
        return;
    const eng::Gui* gui = get_gui();
    const eng::TranslationServer* translations = gui ? gui->get_translations() : nullptr;
    context_.notifier->new_message(translations ? translations->tr(key) : key);
}

void Gallery::replay(EventButton& button) {
    const Event& event = button.get_event();
    const std::string& name = event.get_name();
    // The setup is content: only result calls that check against the library run, never text as code.
    std::vector<FuncCall> setup;
    if (!event.pre_replay_code.empty()) {
        ConditionParser::Result parsed =
            ConditionParser().parse_code_and_validate(event.pre_replay_code, Results::instance());
        // One error refuses the whole setup before any of its calls has run, so a faulty setup is
        // never half applied.
        if (!parsed.errors.empty()) {
            tell("Gallery-ReplayRefused",
                 name + ": pre_replay_code does not check, no replay:\n" + parsed.errors);
            return;
        }
        setup = std::move(parsed.conditions);
    }
    // The simulation is needed only when there are calls to run; an event without setup code can
    // go on without one.
    if (!setup.empty() && !context_.sim) {
        tell("Gallery-ReplayRefused", name + ": no city to set up for the replay");
        return;
    }
    for (const FuncCall& call : setup)
        call.run(*context_.sim);
    // The setup has to run before this, so that the story starts in the prepared state.
    // replay_started is emitted only after a successful start, so a refusal leaves the surrounding
    // menu open.
    if (!context_.main || !context_.main->replay(name)) {
        tell("Gallery-ReplayRefused", name + ": its story could not be started");
        return;
    }
    replay_started.emit(name);
}
