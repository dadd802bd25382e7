/*
 * Builds a start screen in code and paints the night scene behind it. The constructor lays out a
 * title column with three buttons and wires their presses to the context's screen host or to the
 * scene tree. Once ready, the screen decides whether Continue shows and gives New Game the focus.
 * Painting uses nothing from the buttons, only the control's current size.
 */
#include "MainMenu/MainMenuPlaceholder.h"

#include "Global/SaveManager/SaveManager.h"
#include "Global/ScreenHost.h"
#include "engine/core/SceneTree.h"
#include "engine/io/Files.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelContainer.h"

namespace {

constexpr eng::Color NIGHT_TOP{0.035, 0.06, 0.11, 1};
constexpr eng::Color NIGHT_BOTTOM{0.09, 0.14, 0.24, 1};
constexpr eng::Color LANTERN{1.0, 0.81, 0.45, 1};
// Design pixels, on the 8 px grid.
constexpr double LEFT_MARGIN = 192;
constexpr double BUTTON_WIDTH = 560;
constexpr int GLOW_RINGS = 32;
constexpr double GLOW_RADIUS = 360;
constexpr eng::Color HARBOUR{0.02, 0.035, 0.065, 1};

} // namespace

MainMenuPlaceholder::MainMenuPlaceholder(const ScreenContext& context)
    : ScreenContent("MainMenu"), context_(context) {
    // Hidden because the column below brings its own, larger heading.
    get_title()->hide();
    auto* column = create_child<eng::BoxContainer>("Column", true);
    // Both vertical anchors sit at the middle and the column grows both ways from there, so it
    // stays centred whatever its content's height.
    column->set_anchor(TOP, 0.5);
    column->set_anchor(BOTTOM, 0.5);
    column->set_offset(LEFT, LEFT_MARGIN);
    column->set_grow_direction(GrowDirection::END, GrowDirection::BOTH);
    auto* title = column->create_child<eng::Label>("Title", "Lantrens");
    title->set_theme_type_variation("Heading");
    title->set_font_size(112);
    auto* subtitle = column->create_child<eng::Label>("Subtitle", "a harbour city of lanterns");
    subtitle->set_theme_type_variation("Caption");
    subtitle->set_auto_translate(true);
    subtitle->set_font_size(40);
    auto* panel = column->create_child<eng::PanelContainer>("Panel");
    panel->set_h_size_flags(SIZE_SHRINK_BEGIN);
    auto* buttons = panel->create_child<eng::BoxContainer>("Buttons", true);
    auto button = [buttons](const char* name, const char* text) {
        auto* b = buttons->create_child<eng::Button>(name, text);
        b->set_custom_minimum_size({BUTTON_WIDTH, 0});
        b->set_focus_mode(FocusMode::ALL);
        b->set_auto_translate(true);
        return b;
    };
    new_game_ = button("NewGame", "New Game");
    continue_ = button("Continue", "Continue");
    quit_ = button("Quit", "Quit");
    // The host is checked at the press, so a menu built without one still works and the press does
    // nothing.
    connect(new_game_->pressed, [this] {
        if (context_.main)
            context_.main->new_game();
    });
    connect(continue_->pressed, [this] {
        if (context_.main)
            context_.main->continue_game();
    });
    connect(quit_->pressed, [this] {
        if (is_inside_tree())
            get_tree()->quit();
    });
}

void MainMenuPlaceholder::on_ready() {
    const Save* save = context_.save;
    // A path alone does not prove that the save is still on disk, hence the file check.
    continue_->set_visible(save && !save->latest_save_path.empty() &&
                           eng::Files::exists(save->latest_save_path));
    new_game_->grab_focus();
}

void MainMenuPlaceholder::on_draw(eng::Canvas& canvas) {
    // A night sky darkening upwards, and one lantern glowing low on the right.
    const eng::Vector2 size = get_size();
    canvas.gradient({{0, 0}, size}, NIGHT_TOP, NIGHT_BOTTOM);
    // Thin layers of light, each a little smaller and adding a little, so the glow fades smoothly.
    const eng::Vector2 lantern{size.x * 0.72, size.y * 0.5};
    // Drawn from the largest ring to the smallest, so the alphas add up towards the centre. Ring
    // 32 has radius 360 and alpha 0.004, ring 16 has 180 and 0.0215, and ring 1 has 11.25 and
    // about 0.038.
    for (int ring = GLOW_RINGS; ring >= 1; --ring) {
        const double t = double(ring) / GLOW_RINGS;
        const double r = GLOW_RADIUS * t;
        eng::StyleBox glow;
        glow.bg = {LANTERN.r, LANTERN.g, LANTERN.b, 0.035 * (1 - t) + 0.004};
        // A corner radius of half the side turns the square box into a circle.
        glow.corner_radius = r;
        canvas.style_box({{lantern.x - r, lantern.y - r}, {2 * r, 2 * r}}, glow);
    }
    eng::StyleBox flame;
    flame.bg = LANTERN;
    flame.corner_radius = 24;
    canvas.style_box({{lantern.x - 24, lantern.y - 32}, {48, 64}}, flame);
    // The quay below, with the lantern's light on the water.
    canvas.fill_rect({{0, size.y * 0.78}, {size.x, size.y * 0.22}}, HARBOUR);
    // Widths run 160, 138, 116, 94, 72, 50 while the alpha falls from 0.35 to 0.10. An index of 7
    // would bring the alpha to zero and 8 a negative width, so more strokes need smaller steps.
    for (int i = 0; i < 6; ++i) {
        const double w = 160.0 - 22 * i;
        canvas.fill_rect({{lantern.x - w / 2, size.y * 0.8 + 28.0 * i}, {w, 8}},
                         {LANTERN.r, LANTERN.g, LANTERN.b, 0.35 - 0.05 * i});
    }
}
