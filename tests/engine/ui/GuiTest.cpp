#include "UiFixture.h"
#include "engine/gfx/NullRenderer.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasLayer.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/ComposedControl.h"
#include "engine/ui/ConfirmationDialog.h"
#include "engine/ui/Label.h"
#include "engine/ui/Popup.h"

#include <cmath>
#include <functional>

using eng::Control;
using eng::InputEvent;

namespace {

// Writes down every event that reaches it, and handles those it is told to.
class Probe : public Control {
public:
    Probe(std::string name, std::vector<std::string>& log, bool handle = false)
        : Control(std::move(name)), log_(log), handle_(handle) {}

protected:
    void on_gui_input(InputEvent& e) override {
        log_.push_back(get_name());
        if (handle_)
            e.set_handled();
    }

private:
    std::vector<std::string>& log_;
    bool handle_;
};

class TreeNode : public eng::Node {
public:
    TreeNode(std::vector<std::string>& log) : Node("TreeNode"), log_(log) {
        set_process_input(true);
        set_process_unhandled_input(true);
    }

protected:
    void on_input(InputEvent&) override { log_.push_back("input"); }
    void on_unhandled_input(InputEvent&) override { log_.push_back("unhandled"); }

private:
    std::vector<std::string>& log_;
};

class GuiTest : public UiFixture {
protected:
    std::vector<std::string> log;
};

} // namespace

TEST_F(GuiTest, EventsGoToNodesThenFocusThenPointerThenUnhandled) {
    add<TreeNode>(log);
    auto* focused = add<Probe>("Focused", log);
    focused->set_focus_mode(Control::FocusMode::ALL);
    focused->grab_focus();
    action("ui_accept");
    EXPECT_EQ(log,
              (std::vector<std::string>{"input", "Focused", "unhandled", "input", "Focused", "unhandled"}));

    log.clear();
    auto* back = add<Probe>("Back", log);
    place(back, {{0, 0}, {400, 400}});
    auto* front = back->create_child<Probe>("Front", log);
    place(front, {{0, 0}, {100, 100}});
    struct Case {
        Control::MouseFilter filter;
        std::vector<std::string> reached;
    } cases[] = {
        // The top control stops the event: the tree's unhandled input never sees it.
        {Control::MouseFilter::STOP, {"input", "Front"}},
        // Passing on: its parent gets it too, then the tree.
        {Control::MouseFilter::PASS, {"input", "Front", "Back"}},
        // Ignoring: it is not under the pointer at all.
        {Control::MouseFilter::IGNORE, {"input", "Back"}},
    };
    for (const Case& c : cases) {
        log.clear();
        front->set_mouse_filter(c.filter);
        back->set_mouse_filter(Control::MouseFilter::PASS);
        InputEvent e(InputEvent::Kind::MOUSE_BUTTON);
        e.set_button(InputEvent::LEFT);
        e.set_position({50, 50});
        send(e);
        std::vector<std::string> want = c.reached;
        if (c.filter != Control::MouseFilter::STOP)
            want.push_back("unhandled");
        EXPECT_EQ(log, want) << static_cast<int>(c.filter);
        mouse({50, 50}, false);
    }
    // Outside every control the tree has it.
    log.clear();
    mouse({1000, 1000}, true);
    EXPECT_EQ(log, (std::vector<std::string>{"input", "unhandled"}));
}

TEST_F(GuiTest, LayersAndZOrderDecideWhatIsOnTop) {
    auto* overlay_layer = add<eng::CanvasLayer>("Overlay", 2);
    auto* overlay = overlay_layer->create_child<Probe>("Overlay", log, true);
    place(overlay, {{0, 0}, {100, 100}});
    // Later in the tree but on the screens' layer: under the overlay.
    auto* screen = add<Probe>("Screen", log, true);
    place(screen, {{0, 0}, {100, 100}});
    EXPECT_EQ(gui->control_at({50, 50}), overlay);
    gui->draw();
    overlay_layer->set_visible(false);
    EXPECT_EQ(gui->control_at({50, 50}), screen);

    auto* a = screen->create_child<Probe>("A", log, true);
    auto* b = screen->create_child<Probe>("B", log, true);
    place(a, {{0, 0}, {50, 50}});
    place(b, {{0, 0}, {50, 50}});
    EXPECT_EQ(gui->control_at({10, 10}), b);
    a->set_z_index(1);
    EXPECT_EQ(gui->control_at({10, 10}), a);
    a->hide();
    EXPECT_EQ(gui->control_at({10, 10}), b);
}

TEST_F(GuiTest, ModulateIsInheritedAndSelfModulateIsNot) {
    auto* parent = add<eng::ColorRect>("Parent", eng::Color{1, 1, 1, 1});
    place(parent, {{0, 0}, {100, 100}});
    auto* child = parent->create_child<eng::ColorRect>("Child", eng::Color{0, 1, 0, 1});
    place(child, {{10, 10}, {20, 20}});
    parent->set_modulate({1, 1, 1, 0.5});
    parent->set_self_modulate({1, 0, 0, 1});
    const auto& cmds = gui->draw().get_commands();
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].color, (eng::Color{1, 0, 0, 0.5}));
    EXPECT_EQ(cmds[1].color, (eng::Color{0, 1, 0, 0.5}));
    // The child is drawn in the screen's space.
    EXPECT_EQ(cmds[1].rect.position, (eng::Vector2{10, 10}));
}

TEST_F(GuiTest, AFrameThatChangesNothingBuildsNothing) {
    auto* label = add<eng::Label>("Label", "Lantrens 灯笼");
    place(label, {{100, 100}, {400, 60}});
    gui->draw();
    const uint64_t draws = gui->get_draw_count(), layouts = gui->get_layout_count();
    for (int i = 0; i < 10; ++i) {
        tree.step(1.0 / 60);
        gui->draw();
    }
    EXPECT_EQ(gui->get_draw_count(), draws);
    EXPECT_EQ(gui->get_layout_count(), layouts);
    label->set_visible_characters(3);
    gui->draw();
    EXPECT_EQ(gui->get_draw_count(), draws + 1);
    EXPECT_EQ(gui->get_layout_count(), layouts);
    label->set_text("新的文字 and more");
    gui->draw();
    EXPECT_GT(gui->get_layout_count(), layouts);
}

TEST_F(GuiTest, HiddenOrRemovedControlsLoseFocusAndHover) {
    auto* button = add<eng::Button>("B", "Go");
    place(button, {{0, 0}, {200, 80}});
    move(center(button));
    button->grab_focus();
    EXPECT_TRUE(button->is_hovered());
    EXPECT_EQ(gui->get_hovered(), button);
    button->hide();
    EXPECT_EQ(gui->get_focus_owner(), nullptr);
    EXPECT_FALSE(button->is_hovered());
    button->show();
    button->grab_focus();
    tree.get_root()->remove_child(button);
    EXPECT_EQ(gui->get_focus_owner(), nullptr);
}

TEST_F(GuiTest, PopupsTakeThePointerAndCloseOnAClickOutside) {
    auto* under = add<Probe>("Under", log, true);
    place(under, {{0, 0}, {2560, 1440}});
    auto* popup = add<eng::Popup>("Popup");
    int hidden = 0;
    popup->popup_hide.connect([&] { ++hidden; });
    popup->popup({{100, 100}, {300, 200}});
    EXPECT_TRUE(popup->is_open());
    EXPECT_EQ(gui->get_top_popup(), popup);
    mouse({1000, 1000}, true);
    EXPECT_FALSE(popup->is_open());
    EXPECT_EQ(hidden, 1);
    // The click that closed it reached nothing below.
    EXPECT_TRUE(log.empty());
    mouse({1000, 1000}, false);
}

TEST_F(GuiTest, ModalDialogConfirmsCancelsAndGivesTheFocusBack) {
    auto* opener = add<eng::Button>("Open", "Open");
    place(opener, {{0, 0}, {200, 80}});
    opener->grab_focus();
    auto* dialog = add<eng::ConfirmationDialog>("Dialog");
    dialog->set_title("Quit?");
    dialog->set_text("Unsaved progress is lost.");
    int confirmed = 0, canceled = 0;
    dialog->confirmed.connect([&] { ++confirmed; });
    dialog->canceled.connect([&] { ++canceled; });

    dialog->popup_centered();
    EXPECT_EQ(gui->get_focus_owner(), dialog->get_ok_button());
    // Outside a modal dialog clicks do nothing, and keys do not leave it.
    click({5, 5});
    EXPECT_TRUE(dialog->is_open());
    action("ui_focus_next");
    EXPECT_EQ(gui->get_focus_owner(), dialog->get_cancel_button());
    action("ui_accept");
    EXPECT_EQ(canceled, 1);
    EXPECT_FALSE(dialog->is_open());
    EXPECT_EQ(gui->get_focus_owner(), opener);

    dialog->popup_centered();
    action("ui_cancel");
    EXPECT_EQ(canceled, 2);
    dialog->popup_centered();
    click(center(dialog->get_ok_button()));
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(canceled, 2);
}

TEST_F(GuiTest, NodesKeepTheirInputWithoutAnyControl) {
    add<TreeNode>(log);
    action("ui_accept");
    InputEvent e(InputEvent::Kind::MOUSE_BUTTON);
    send(e);
    EXPECT_EQ(log,
              (std::vector<std::string>{"input", "unhandled", "input", "unhandled", "input", "unhandled"}));
}

// A turned, scaled or moved control is hit where it is drawn and sees the pointer in its own space; a
// clip under a scaled parent cuts the hits where it cuts the drawing.
TEST_F(GuiTest, PointerGoesThroughTransformsAndNestedClips) {
    auto* frame = add<Control>("Frame");
    place(frame, {{100, 100}, {400, 400}});
    frame->set_transform_scale({2, 2});
    frame->set_clip_contents(true);
    auto* inner = frame->create_child<Control>("Inner");
    place(inner, {{50, 50}, {100, 100}});
    inner->set_clip_contents(true);
    auto* wide = inner->create_child<Probe>("Wide", log);
    place(wide, {{0, 40}, {300, 20}});
    auto* turned = add<Probe>("Turned", log);
    place(turned, {{1200, 100}, {200, 40}});
    turned->set_pivot_offset({100, 20});
    turned->set_rotation(M_PI / 2);
    const struct {
        eng::Vector2 at;
        Control* hit;
        const char* why;
    } cases[] = {
        // Frame at 100 scaled by 2: inner spans 200..400, wide's band is y 280..320 there.
        {{300, 300}, wide, "inside both clips"},
        {{390, 300}, wide, "the scaled band's far end, inside the inner clip"},
        {{420, 300}, frame, "the band runs on but the inner clip ends at 400"},
        {{300, 250}, inner, "above the band, inside inner"},
        {{950, 300}, nullptr, "past the scaled frame (100 + 800)"},
        // The bar of 200x40 turned about its centre (1300, 120) stands 40 wide and 200 tall.
        {{1300, 30}, turned, "the turned bar's top end"},
        {{1300, 210}, turned, "its bottom end"},
        {{1210, 120}, nullptr, "where the unturned bar would be"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gui->control_at(c.at), c.hit) << c.why;

    // Positions arrive in the control's own space, through the inverse.
    std::vector<eng::Vector2> seen;
    wide->gui_input.connect([&](InputEvent& e) { seen.push_back(e.get_position()); });
    mouse({300, 300}, true);
    mouse({300, 300}, false);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0], (eng::Vector2{300, 300})) << "the event keeps its screen position for the signal";
    EXPECT_NEAR(wide->get_global_transform().inverse().apply(seen[0]).x, 50, 1e-9);
    EXPECT_NEAR(wide->get_global_transform().inverse().apply(seen[0]).y, 10, 1e-9);
    const eng::Rect2 drawn = turned->get_global_rect();
    EXPECT_NEAR(drawn.size.x, 40, 1e-9);
    EXPECT_NEAR(drawn.size.y, 200, 1e-9);
}

// A layer on a projected quad: its button is pressed where the quad shows it, with the position mapped
// into the layer's space, and a point off the quad reaches nothing on that layer.
TEST_F(GuiTest, PointerGoesThroughTheProjectedQuadOntoItsLayer) {
    auto* layer = add<eng::CanvasLayer>("Menu3D", 1);
    layer->set_effect(eng::CanvasLayer::Effect::QUAD);
    eng::ProjectedQuad& quad = layer->get_quad();
    quad.set_size({1.6, 0.9});
    quad.set_position({0.2, 0, 2.2});
    quad.set_rotation({0.1, -0.5, 0.05});
    layer->quad_changed();
    auto* button = layer->create_child<eng::Button>("Play", "Play");
    place(button, {{1000, 600}, {560, 240}});
    int presses = 0;
    button->pressed.connect([&] { ++presses; });
    eng::Vector2 local;
    button->gui_input.connect(
        [&](InputEvent& e) { local = button->get_global_transform().inverse().apply(e.get_position()); });

    // The button's centre in the layer is (1280, 720), at uv (0.5, 0.5); a quarter across its width.
    auto on_screen = [&](eng::Vector2 layer_point) {
        return *quad.project(quad.surface_point(layer_point.x / 2560, layer_point.y / 1440));
    };
    const eng::Vector2 at = on_screen({1140, 720});
    EXPECT_NE(at, (eng::Vector2{1140, 720})) << "the quad moves the button away from its flat place";
    EXPECT_EQ(gui->control_at(at), button);
    EXPECT_EQ(gui->control_at({1140, 720}), nullptr) << "nothing of the layer stays at its flat place";
    click(at);
    EXPECT_EQ(presses, 1);
    EXPECT_NEAR(local.x, 140, 0.5);
    EXPECT_NEAR(local.y, 120, 0.5);
    EXPECT_EQ(gui->control_at({5, 5}), nullptr) << "off the quad";
}

// Each layer builds its list alone: a change on one layer leaves the other's list as it was, a frame
// with no change builds nothing and has no new picture, and a live value is played again unbuilt.
TEST_F(GuiTest, LayersBuildTheirListsAlone) {
    auto* screen = add<eng::ColorRect>("Screen", eng::Color{0, 0, 1, 1});
    place(screen, {{0, 0}, {200, 200}});
    auto* overlay =
        add<eng::CanvasLayer>("Overlay", 2)->create_child<eng::ColorRect>("Badge", eng::Color{1, 0, 0, 1});
    place(overlay, {{10, 10}, {20, 20}});
    gui->draw();
    const uint64_t builds = gui->get_list_build_count();
    gui->draw();
    EXPECT_EQ(gui->get_list_build_count(), builds);

    overlay->set_color({0, 1, 0, 1});
    const auto& cmds = gui->draw().get_commands();
    EXPECT_EQ(gui->get_list_build_count(), builds + 1) << "the overlay's list only";
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].color, (eng::Color{0, 0, 1, 1}));
    EXPECT_EQ(cmds[1].color, (eng::Color{0, 1, 0, 1}));

    eng::NullRenderer renderer;
    gui->play(renderer);
    EXPECT_FALSE(gui->has_new_picture());
    tree.step(1.0 / 60);
    gui->draw();
    EXPECT_FALSE(gui->has_new_picture()) << "nothing changed: nothing to present";
    screen->set_transform_offset({5, 0});
    gui->draw();
    EXPECT_TRUE(gui->has_new_picture());
    EXPECT_EQ(gui->get_list_build_count(), builds + 2);
    gui->play(renderer);
    gui->queue_replay();
    gui->draw();
    EXPECT_TRUE(gui->has_new_picture());
    EXPECT_EQ(gui->get_list_build_count(), builds + 2) << "a replay builds no list";
}

// A subtree on a projected quad, inside a scaled and clipping frame: its button is hit where the quad
// shows it (its flat place is empty), the event carries the flat position, and a blurred subtree beside
// it is hit in place.
TEST_F(GuiTest, PointerGoesThroughAProjectedSubtree) {
    auto* frame = add<Control>("Frame");
    place(frame, {{0, 0}, {1600, 900}});
    frame->set_transform_scale({1.6, 1.6});
    frame->set_clip_contents(true);
    auto* menu = frame->create_child<eng::ComposedControl>("Menu");
    place(menu, {{100, 50}, {1000, 600}});
    menu->set_effect(eng::ComposedControl::Effect::QUAD);
    eng::ProjectedQuad& quad = menu->get_quad();
    quad.set_size({1.6, 0.9});
    quad.set_position({0.1, 0, 2.2});
    quad.set_rotation({0.1, -0.5, 0.05});
    menu->quad_changed();
    auto* button = menu->create_child<eng::Button>("Play", "Play");
    place(button, {{400, 250}, {400, 200}});
    auto* map = frame->create_child<eng::ComposedControl>("Map");
    place(map, {{1200, 0}, {400, 400}});
    map->set_effect(eng::ComposedControl::Effect::BLUR);
    auto* pin = map->create_child<Probe>("Pin", log);
    place(pin, {{100, 100}, {50, 50}});
    int presses = 0;
    button->pressed.connect([&] { ++presses; });
    eng::Vector2 local;
    button->gui_input.connect(
        [&](InputEvent& e) { local = button->get_global_transform().inverse().apply(e.get_position()); });

    // A point of the menu's picture (its own space) on the screen.
    auto on_screen = [&](eng::Vector2 in_menu) {
        return *quad.project(quad.surface_point(in_menu.x / 1000, in_menu.y / 600));
    };
    const eng::Vector2 at = on_screen({500, 350});
    const eng::Rect2 flat = button->get_global_rect();
    const eng::Vector2 moved = at - (flat.position + flat.size / 2);
    EXPECT_GT(std::hypot(moved.x, moved.y), 50) << "the quad moves the button away";
    EXPECT_EQ(gui->control_at(at), button);
    EXPECT_NE(gui->control_at(flat.position + flat.size / 2), button) << "its flat place is empty";
    EXPECT_EQ(gui->control_at({2, 2}), frame) << "off the quad, inside the frame";
    click(at);
    EXPECT_EQ(presses, 1);
    EXPECT_NEAR(local.x, 100, 0.5);
    EXPECT_NEAR(local.y, 100, 0.5);
    // The blurred map: 1200 + 125 scaled by 1.6.
    EXPECT_EQ(gui->control_at({2120, 200}), pin);
}

// A composed subtree makes its picture again only when what its children draw changes: not for a sibling
// on its layer, nor for its tint; a subtree inside it that changes makes both again. With no effect the
// children draw into the layer's list as any control's.
TEST_F(GuiTest, AComposedSubtreeIsMadeAgainOnlyWhenItsChildrenChange) {
    eng::NullRenderer renderer;
    auto* map = add<eng::ComposedControl>("Map");
    place(map, {{0, 0}, {1000, 800}});
    map->set_effect(eng::ComposedControl::Effect::BLUR);
    auto* street = map->create_child<eng::ColorRect>("Street", eng::Color{0.2, 0.3, 0.5, 1});
    place(street, {{0, 0}, {1000, 800}});
    auto* cover = map->create_child<eng::ComposedControl>("Cover");
    place(cover, {{100, 100}, {200, 200}});
    cover->set_effect(eng::ComposedControl::Effect::PIXELATE);
    auto* picture = cover->create_child<eng::ColorRect>("Picture", eng::Color{1, 0.8, 0.4, 1});
    place(picture, {{0, 0}, {200, 200}});
    auto* panel = add<eng::ColorRect>("Panel", eng::Color{0, 0, 0.3, 0.85});
    place(panel, {{600, 200}, {800, 600}});
    auto frame = [&] {
        tree.step(1.0 / 60);
        gui->draw();
        gui->play(renderer);
    };
    frame();
    ASSERT_EQ(map->get_render_count(), 1u);
    ASSERT_EQ(cover->get_render_count(), 1u);
    const uint64_t builds = gui->get_list_build_count();
    const struct {
        std::function<void()> change;
        uint64_t map_renders, cover_renders;
        const char* why;
    } steps[] = {
        {[&] {
             panel->set_transform_offset({40, 0});
         },
         1, 1, "the panel moves above the map"},
        {[&] {
             map->set_tint({0.8, 0.8, 0.8, 1});
         },
         1, 1, "the tint is applied as it is shown"},
        {[&] {
             street->set_color({0.3, 0.3, 0.5, 1});
         },
         2, 1, "the map's own street"},
        {[&] {
             picture->set_color({1, 0.6, 0.4, 1});
         },
         3, 2, "the cover inside the map"},
        {[&] {
             map->set_transform_offset({0, 10});
         },
         3, 2, "the whole map moves"},
    };
    for (const auto& s : steps) {
        s.change();
        frame();
        EXPECT_EQ(map->get_render_count(), s.map_renders) << s.why;
        EXPECT_EQ(cover->get_render_count(), s.cover_renders) << s.why;
    }
    EXPECT_GT(gui->get_list_build_count(), builds) << "the layer was built again each time";
    const auto surfaces = [&] {
        int n = 0;
        for (const eng::DrawList::Command& c : gui->draw().get_commands())
            n += c.op == eng::DrawList::Op::SURFACE;
        return n;
    };
    EXPECT_EQ(surfaces(), 1) << "the map's picture, the cover inside it";
    map->set_effect(eng::ComposedControl::Effect::NONE);
    cover->set_effect(eng::ComposedControl::Effect::NONE);
    EXPECT_EQ(surfaces(), 0);
    EXPECT_EQ(gui->draw().get_commands().size(), 3u) << "street, picture and panel drawn as they are";
}
