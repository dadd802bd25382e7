/*
 * Builds one page that shows the interface controls in three columns, for English, simplified and
 * traditional Chinese, with pictures painted in code instead of loaded from files. The constructor
 * makes the whole tree and keeps pointers to the option button, the composing field and the
 * dialog. show_overlays later uses them to open the list and the dialog and to start a
 * composition. Without a renderer the picture helpers return nullptr and the page is built all the
 * same.
 */
#include "Main/WidgetGallery.h"

#include "engine/core/SceneTree.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Renderer.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CenterContainer.h"
#include "engine/ui/CheckButton.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/ConfirmationDialog.h"
#include "engine/ui/FlowContainer.h"
#include "engine/ui/GridContainer.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Label.h"
#include "engine/ui/LineEdit.h"
#include "engine/ui/LinkButton.h"
#include "engine/ui/MarginContainer.h"
#include "engine/ui/NinePatchRect.h"
#include "engine/ui/OptionButton.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/PopupMenu.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextureButton.h"
#include "engine/ui/TextureRect.h"

#include <cmath>

namespace {

using eng::Color;
using eng::Control;
using eng::Image;

// Holds opening and closing marks, such as 「 」 and （ ）, so wrapping can be judged by where they
// fall. The adjacent literals join into one paragraph without a line break.
const char* const SIMPLIFIED =
    "灯笼在港口的风里轻轻摇晃，老街的石阶被雨洗得发亮。她停下脚步，回头说：「我们明天再来吧！"
    "」远处的雾笛响了三声（像是在回答），俱乐部的门还锁着。谁会先到呢？";
const char* const TRADITIONAL =
    "燈籠在港口的風裡輕輕搖晃，老街的石階被雨洗得發亮。她停下腳步，回頭說：「我們明天再來吧！"
    "」遠處的霧笛響了三聲（像是在回答），俱樂部的門還鎖著。誰會先到呢？";

Image::Pixel pixel(Color c) {
    auto byte = [](double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// A night sky over the harbour with one lantern glowing: the picture of the texture controls.
eng::TextureRef lantern_picture(eng::Renderer* renderer, int w, int h) {
    if (!renderer)
        return nullptr;
    Image image(w, h);
    const Color top{0.06, 0.10, 0.18, 1}, bottom{0.18, 0.29, 0.45, 1}, amber{1.0, 0.81, 0.45, 1};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Color c = top.lerp(bottom, double(y) / h);
            // The glow's centre and reach scale with the picture: at 320 by 180 the centre is
            // (198.4, 75.6) and the radius 81 pixels.
            const double dx = x - w * 0.62, dy = y - h * 0.42;
            const double d = std::sqrt(dx * dx + dy * dy) / (h * 0.45);
            // The power makes the glow fall off quickly: the centre would be full amber, but
            // half-way out 0.5 to the power 2.2 leaves about 22 percent.
            if (d < 1)
                c = c.lerp(amber, std::pow(1 - d, 2.2));
            // The bottom fifth is darkened after the glow is mixed in, so the glow is dimmed there
            // too; at 180 high this is rows 145 to 179.
            if (y > h * 0.8)
                c = c.lerp(Color{0.05, 0.08, 0.14, 1}, 0.7);
            image.set_pixel(x, y, pixel(c));
        }
    }
    return renderer->create_texture(image);
}

// A frame with an amber edge and rounded corners, for the nine-patch panel.
eng::TextureRef frame_picture(eng::Renderer* renderer) {
    if (!renderer)
        return nullptr;
    const int n = 48;
    Image image(n, n, {0, 0, 0, 0});
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // The nearest point of the inner square from 12 to 35. The distance to it runs
            // straight at the sides and radially in the corners, which rounds them: pixel (0, 0)
            // is 16.97 away and stays clear.
            const double cx = std::clamp(double(x), 12.0, n - 13.0),
                         cy = std::clamp(double(y), 12.0, n - 13.0);
            const double d = std::hypot(x - cx, y - cy);
            if (d > 12)
                continue;
            // Distances over 8 and up to 12 form the edge: at x 24, rows 0 to 3 are amber and row
            // 4, at exactly 8, is the fill.
            image.set_pixel(x, y, d > 8 ? pixel({0.96, 0.64, 0.25, 1}) : pixel({0.08, 0.15, 0.29, 0.9}));
        }
    }
    return renderer->create_texture(image);
}

eng::TextureRef disc_picture(eng::Renderer* renderer, Color color) {
    if (!renderer)
        return nullptr;
    const int n = 96;
    Image image(n, n, {0, 0, 0, 0});
    // The half-pixel shift puts the centre at 47.5, between the two middle pixels, so the disc is
    // symmetric. A radius of 46 leaves two clear pixels at each side, and within 12 of the centre
    // the colour is mixed half with white.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (const double d = std::hypot(x - n / 2.0 + 0.5, y - n / 2.0 + 0.5); d < n / 2.0 - 2)
                image.set_pixel(x, y, pixel(color.lerp(Color{1, 1, 1, 1}, d < 12 ? 0.5 : 0.0)));
    return renderer->create_texture(image);
}

eng::Label* label(Control* parent, const std::string& text, const char* variation = "") {
    auto* l = parent->create_child<eng::Label>("Label", text);
    l->set_theme_type_variation(variation);
    return l;
}

eng::BoxContainer* row(Control* parent) {
    return parent->create_child<eng::BoxContainer>("Row", false);
}

} // namespace

WidgetGallery::WidgetGallery(eng::Renderer* renderer) : Control("WidgetGallery") {
    set_anchors_and_offsets_preset(Preset::FULL_RECT);
    set_mouse_filter(MouseFilter::IGNORE);
    auto* background = create_child<eng::ColorRect>("Background", Color{0.06, 0.10, 0.18, 1});
    background->set_anchors_and_offsets_preset(Preset::FULL_RECT);
    auto* page = create_child<eng::BoxContainer>("Page", true);
    page->set_anchors_and_offsets_preset(Preset::FULL_RECT, 48);
    label(page, "Lantrens — the engine's controls · 控件一览 · 控制項一覽", "Heading");
    auto* columns = page->create_child<eng::BoxContainer>("Columns", false);
    columns->set_v_size_flags(SIZE_EXPAND_FILL);
    // The index picks both the panel's name and its builder, so a change to the columns must touch
    // both choices; any index past 1 is Traditional.
    for (int i = 0; i < 3; ++i) {
        auto* panel = columns->create_child<eng::PanelContainer>(i == 0   ? "English"
                                                                 : i == 1 ? "Simplified"
                                                                          : "Traditional");
        panel->set_h_size_flags(SIZE_EXPAND_FILL);
        auto* column = panel->create_child<eng::BoxContainer>("Items", true);
        if (i == 0)
            build_controls(column, renderer);
        else if (i == 1)
            build_simplified(column);
        else
            build_traditional(column);
    }
    dialog_ = create_child<eng::ConfirmationDialog>("QuitDialog");
    dialog_->set_title("離開遊戲？ Quit the game?");
    dialog_->set_text("未儲存的進度將會遺失。Unsaved progress is lost.");
    dialog_->get_ok_button()->set_text("確定 OK");
    dialog_->get_cancel_button()->set_text("取消 Cancel");
}

void WidgetGallery::build_controls(Control* column, eng::Renderer* renderer) {
    label(column, "English: every control", "Heading");
    auto* buttons = row(column);
    buttons->create_child<eng::Button>("Play", "New Game");
    auto* toggle = buttons->create_child<eng::Button>("Toggle", "Toggle (on)");
    // Toggle mode comes first, so the pressed state is set on a button that can hold it.
    toggle->set_toggle_mode(true);
    toggle->set_pressed(true);
    buttons->create_child<eng::Button>("Disabled", "Disabled")->set_disabled(true);

    auto* checks = row(column);
    checks->create_child<eng::CheckButton>("Music", "Music")->set_pressed(true);
    checks->create_child<eng::CheckButton>("Motion", "Reduced motion");

    auto* links = row(column);
    links->create_child<eng::LinkButton>("Link", "lantrens.example", "https://lantrens.example");
    option_ = links->create_child<eng::OptionButton>("Language");
    for (const char* item : {"English", "简体中文", "繁體中文"})
        option_->add_item(item);

    column->create_child<eng::LineEdit>("Name")->set_placeholder("Your name (max 12)");
    composing_ = column->create_child<eng::LineEdit>("Composing");
    // The preset text takes 4 of the 12 characters, which leaves room for the 3 that show_overlays
    // composes.
    composing_->set_max_length(12);
    composing_->set_text("Mia ");

    auto* volume = row(column);
    label(volume, "Volume");
    auto* slider = volume->create_child<eng::Slider>("Slider", false);
    slider->set_h_size_flags(SIZE_EXPAND_FILL);
    slider->set_v_size_flags(SIZE_SHRINK_CENTER);
    slider->set_value(70);
    auto* progress = column->create_child<eng::ProgressBar>("Progress");
    progress->set_value(45);

    auto* pictures = row(column);
    auto* scaled = pictures->create_child<eng::TextureRect>("Scaled", lantern_picture(renderer, 320, 180));
    scaled->set_expand(true);
    scaled->set_custom_minimum_size({200, 150});
    auto* kept = pictures->create_child<eng::TextureRect>("Kept", lantern_picture(renderer, 320, 180));
    kept->set_expand(true);
    // At its minimum of 150 by 150, the 320 by 180 picture keeps its shape and is drawn about 84
    // high, with some 33 pixels free above and below.
    kept->set_stretch_mode(eng::TextureRect::Stretch::KEEP_ASPECT_CENTERED);
    kept->set_custom_minimum_size({150, 150});
    auto* icon = pictures->create_child<eng::TextureButton>("Icon");
    icon->set_texture(eng::TextureButton::State::NORMAL, disc_picture(renderer, {0.96, 0.64, 0.25, 1}));
    icon->set_texture(eng::TextureButton::State::HOVER, disc_picture(renderer, {1.0, 0.81, 0.45, 1}));
    icon->set_v_size_flags(SIZE_SHRINK_CENTER);
    auto* frame = pictures->create_child<eng::NinePatchRect>("Frame", frame_picture(renderer));
    // The 16-pixel margins hold the whole 12-pixel corner curve, so stretching the middle does not
    // bend it.
    frame->set_patch_margins(16, 16, 16, 16);
    frame->set_custom_minimum_size({220, 150});
    auto* inside = frame->create_child<eng::CenterContainer>("Inside");
    inside->set_anchors_and_offsets_preset(Preset::FULL_RECT);
    label(inside, "Nine-patch", "Caption");

    label(column, "Colour rects in a flow container:", "Caption");
    auto* swatches = column->create_child<eng::FlowContainer>("Palette");
    for (const char* html : {"#0f1a2e", "#1d2f4f", "#2e4a73", "#f4a340", "#ffcf73", "#ff8a3d", "#7a3b2e",
                             "#a8643f", "#cfd8e3", "#f7f1e6"}) {
        Color c;
        Color::from_html(html, c);
        swatches->create_child<eng::ColorRect>("Swatch", c)->set_custom_minimum_size({64, 64});
    }
}

void WidgetGallery::build_simplified(Control* column) {
    label(column, "简体中文", "Heading");
    auto* text = column->create_child<eng::RichTextLabel>("Paragraph", SIMPLIFIED);
    text->set_language("zh_CN");
    // The caption says what the paragraph shows: closing marks do not start a line and opening
    // marks do not end one.
    label(column, "标点不在行首或行尾：，。」！？不起行，「（不落行。", "Caption")->set_language("zh_CN");
    auto* grid = column->create_child<eng::GridContainer>("Menu", 3);
    for (const char* name : {"新游戏", "继续", "读取", "设置", "关于", "退出"})
        grid->create_child<eng::Button>("Item", name)->set_h_size_flags(SIZE_EXPAND_FILL);
    label(column, "滚动容器：", "Caption");
    auto* scroll = column->create_child<eng::ScrollContainer>("Saves");
    scroll->set_custom_minimum_size({0, 360});
    auto* saves = scroll->create_child<eng::BoxContainer>("List", true);
    for (int i = 1; i <= 12; ++i)
        saves->create_child<eng::Button>("Save", "存档 " + std::to_string(i) + " · 第一周 星期一 上午");
    scroll->set_scroll({0, 100});
}

void WidgetGallery::build_traditional(Control* column) {
    label(column, "繁體中文", "Heading");
    auto* text = column->create_child<eng::RichTextLabel>("Paragraph", TRADITIONAL);
    text->set_language("zh_TW");
    auto* rich = column->create_child<eng::RichTextLabel>(
        "Markup", "[b]粗體 bold[/b]　[i]斜體 italic[/i]　[u]底線[/u]　[color=#ff8a3d]顏色[/color]　"
                  "[url=https://lantrens.example]連結 link[/url]　[font_size=48]大字[/font_size]\n"
                  "[center]置中的一行 · a centred line[/center]");
    rich->set_language("zh_TW");
    auto* reveal =
        column->create_child<eng::Label>("Reveal", "打字效果：逐字顯示這一行文字，已顯示十二個字。");
    reveal->set_language("zh_TW");
    reveal->set_autowrap(true);
    // The first 12 characters, the colon included, end at 行; the other 11 stay hidden.
    reveal->set_visible_characters(12);
    label(column, "visible_characters = 12", "Caption");
    auto* margin = column->create_child<eng::MarginContainer>("Margin");
    auto* panel = margin->create_child<eng::PanelContainer>("Card");
    auto* center = panel->create_child<eng::CenterContainer>("Center");
    center->set_custom_minimum_size({0, 120});
    label(center, "邊距與置中容器 · margin and centre")->set_language("zh_TW");
}

void WidgetGallery::show_overlays() {
    if (!is_inside_tree())
        return;
    eng::Gui* gui = get_gui();
    // The popup is placed from the option button's rectangle, which is only right after a layout
    // pass.
    gui->update_layout();
    option_->get_popup()->popup({{option_->get_global_rect().left(), option_->get_global_rect().bottom() + 4},
                                 option_->get_popup()->get_combined_minimum_size()});
    option_->get_popup()->set_current_index(1);
    // Set before opening, so the dialog does not claim input that the field below is to get.
    dialog_->set_modal(false);
    const eng::Vector2 min = dialog_->get_combined_minimum_size();
    const eng::Rect2 view = gui->get_viewport();
    // Puts the dialog 96 pixels from the left and the bottom: in a view at the origin and 1080
    // high, a dialog 200 high gets y 784.
    dialog_->popup({{view.position.x + 96, view.size.y - min.y - 96}, min});
    // Focus comes before the event, since composed text goes to the focused field.
    composing_->grab_focus();
    eng::InputEvent composing(eng::InputEvent::Kind::TEXT_EDITING);
    composing.set_text("lín");
    // The caret goes after the third character with nothing selected; 3 is the length in
    // characters, as lín takes 4 bytes in UTF-8.
    composing.set_edit_range(3, 0);
    get_tree()->push_input(composing);
}
