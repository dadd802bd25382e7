/*
 * Creates the menu's button column from the BUTTONS table and turns presses into game actions. A
 * press is first announced by name through button_pressed and then handed to act, which deals with
 * the names that start, continue or quit a game. Continue's enabled state comes from reading the
 * latest save's header; it is worked out when the node is ready and again on each of the save
 * manager's three signals, and states_changed then tells listeners to take the states again.
 */
#include "MainMenu/Navigation.h"

#include "Global/GameMenu/ButtonHighlighter.h"
#include "Global/SaveManager/SaveManager.h"
#include "Global/ScreenHost.h"
#include "engine/core/SceneTree.h"
#include "engine/io/Files.h"
#include "engine/io/IniFile.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

#include <fstream>

namespace {

// The header is the file's first section; no save's [meta] is longer than this.
constexpr std::streamsize HEADER_BYTES = 16 * 1024;
constexpr double PANEL_MARGIN = 48;
constexpr eng::Color PANEL{0.059, 0.102, 0.18, 0.85};
constexpr eng::Color AMBER{0.957, 0.639, 0.251, 1};

} // namespace

Navigation::Navigation(const ScreenContext& context) : Control("Navigation"), context_(context) {
    set_anchors_and_offsets_preset(Preset::FULL_RECT);
    set_mouse_filter(MouseFilter::IGNORE);
    highlighter_ = create_child<ButtonHighlighter>();
    highlighter_->set_anchors_and_offsets_preset(Preset::FULL_RECT);
    highlighter_->set_mouse_filter(MouseFilter::IGNORE);
    buttons_ = create_child<eng::BoxContainer>("Buttons", true);
    buttons_->set_mouse_filter(MouseFilter::IGNORE);
    buttons_->set_position({BUTTON_X, FIRST_Y});
    // Seven steps of 120 less the gap of 24 after the last button make 816, so the column spans
    // 540 to 1356.
    buttons_->set_size({BUTTON_WIDTH, BUTTON_STEP * BUTTONS.size() - (BUTTON_STEP - BUTTON_HEIGHT)});
    buttons_->set_theme_type_variation("MainMenuButtons");
    for (const Entry& entry : BUTTONS) {
        auto* button = buttons_->create_child<eng::Button>(entry.name, entry.text);
        button->set_custom_minimum_size({BUTTON_WIDTH, BUTTON_HEIGHT});
        button->set_focus_mode(FocusMode::ALL);
        button->set_auto_translate(true);
        button->set_theme_type_variation("MainMenuButton");
        // The closure keeps its own string. Listeners hear the name before act runs, since the
        // action may leave the menu.
        const std::string name = entry.name;
        connect(button->pressed, [this, name] {
            button_pressed.emit(name);
            act(name);
        });
    }
    std::vector<eng::BaseButton*> watched;
    for (eng::Node* child : buttons_->get_children())
        if (auto* button = dynamic_cast<eng::BaseButton*>(child))
            watched.push_back(button);
    highlighter_->watch(watched);
}

void Navigation::on_ready() {
    // Hover highlighting has no use where there is no pointer to hover with.
    if (context_.main && context_.main->is_touch_screen())
        highlighter_->hide();
    update_continue();
    if (context_.save)
        for (eng::Signal<>* signal :
             {&context_.save->saved, &context_.save->changed, &context_.save->deleted})
            connect(*signal, [this] { update_continue(); });
}

eng::Button* Navigation::get_button(const std::string& name) const {
    return buttons_->get_node_as<eng::Button>(name);
}

// Follows the order of the children, which is the order of BUTTONS. With every button disabled the
// focus stays where it was.
void Navigation::focus_first() {
    for (eng::Node* child : buttons_->get_children())
        if (auto* button = dynamic_cast<eng::Button*>(child); button && !button->is_disabled()) {
            button->grab_focus();
            return;
        }
}

bool Navigation::can_continue(const Save* save) {
    if (!save || save->latest_save_path.empty())
        return false;
    std::ifstream in(save->latest_save_path, std::ios::binary);
    if (!in)
        return false;
    // Reads at most HEADER_BYTES, so the cost does not grow with the save. The search starts at 1
    // to pass over a section mark at the very start, and the cut keeps the line break: a mark
    // found at 300 leaves 301 bytes. A shorter file with a single section is parsed whole, but a
    // full buffer without a second section is refused, as its header may be cut off.
    std::string head(static_cast<size_t>(HEADER_BYTES), '\0');
    in.read(head.data(), HEADER_BYTES);
    head.resize(static_cast<size_t>(in.gcount()));
    // Only the first section: the rest of the file is the load's to check.
    if (const size_t next = head.find("\n[", 1); next != std::string::npos)
        head.resize(next + 1);
    else if (in.gcount() == HEADER_BYTES)
        return false;
    eng::IniFile header;
    return header.parse(head, save->latest_save_path) == eng::OK && header.has_section("meta");
}

// The signal goes out even when the state stayed the same, so listeners must accept repeated
// calls.
void Navigation::update_continue() {
    if (eng::Button* button = get_button("Continue"))
        button->set_disabled(!can_continue(context_.save));
    states_changed.emit();
}

// LoadGame, Settings and About match no branch and are left to the listeners of button_pressed.
// Continue is checked again here because the file may have vanished since the button was enabled.
void Navigation::act(const std::string& name) {
    ScreenHost* host = context_.main;
    if (name == "NewGame" && host)
        host->new_game();
    else if (name == "City" && host)
        host->new_city_game();
    else if (name == "Continue" && host && can_continue(context_.save))
        host->continue_game();
    else if (name == "Quit" && is_inside_tree())
        get_tree()->quit();
}

void Navigation::on_draw(eng::Canvas& canvas) {
    // The floating panel behind the buttons (the quad shows it; the picture menu hides this control).
    const eng::Rect2 r = buttons_->get_rect();
    eng::StyleBox panel;
    panel.bg = PANEL;
    panel.border = AMBER;
    panel.border_width = 2;
    panel.corner_radius = 12;
    canvas.style_box({r.position - eng::Vector2{PANEL_MARGIN, PANEL_MARGIN},
                      r.size + eng::Vector2{2 * PANEL_MARGIN, 2 * PANEL_MARGIN}},
                     panel);
}
