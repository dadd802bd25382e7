#include "Main/VNContent.h"

#include "Data/FileLoader/FileLoader.h"
#include "Main/GameMenu.h"
#include "Main/Main.h"
#include "Main/ScreenTransitions.h"
#include "StoryMachine/FFNode.h"
#include "StoryMachine/Story.h"
#include "engine/core/Console.h"
#include "engine/core/Easing.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/PropertyTweener.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Tween.h"
#include "engine/gfx/TextureCache.h"
#include "engine/input/InputEvent.h"
#include "engine/io/Files.h"
#include "engine/res/ResourceLoader.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CenterContainer.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/TextureRect.h"

namespace {

// Design pixels, on the 8 px grid.
constexpr double MARGIN = 64;
constexpr double TEXTBOX_HEIGHT = 352;
constexpr double OPTION_WIDTH = 1200;

} // namespace

VNContent::VNContent() : ScreenContent("VN") {
    get_title()->hide();
    set_mouse_filter(MouseFilter::STOP);
    set_process_unhandled_input(true);

    pictures_ = create_child<eng::Control>("Pictures");
    pictures_->set_anchors_and_offsets_preset(Preset::FULL_RECT);
    pictures_->set_mouse_filter(MouseFilter::IGNORE);

    auto* box = create_child<eng::PanelContainer>("Textbox");
    box->set_anchor(LEFT, 0);
    box->set_anchor(RIGHT, 1);
    box->set_anchor(TOP, 1);
    box->set_anchor(BOTTOM, 1);
    box->set_offset(LEFT, MARGIN);
    box->set_offset(RIGHT, -MARGIN);
    box->set_offset(TOP, -MARGIN - TEXTBOX_HEIGHT);
    box->set_offset(BOTTOM, -MARGIN);
    box->set_mouse_filter(MouseFilter::PASS);
    auto* lines = box->create_child<eng::BoxContainer>("Lines", true);
    lines->set_mouse_filter(MouseFilter::PASS);
    speaker_label_ = lines->create_child<eng::Label>("Speaker");
    speaker_label_->set_theme_type_variation("Heading");
    speaker_label_->set_font_size(40);
    speaker_label_->set_mouse_filter(MouseFilter::IGNORE);
    message_label_ = lines->create_child<eng::Label>("Message");
    message_label_->set_autowrap(true);
    message_label_->set_font_size(40);
    message_label_->set_mouse_filter(MouseFilter::IGNORE);

    auto* center = create_child<eng::CenterContainer>("Choices");
    center->set_anchors_and_offsets_preset(Preset::FULL_RECT);
    center->set_offset(BOTTOM, -MARGIN - TEXTBOX_HEIGHT);
    center->set_mouse_filter(MouseFilter::PASS);
    options_ = center->create_child<eng::BoxContainer>("Options", true);
    options_->set_mouse_filter(MouseFilter::PASS);
}

VNContent::~VNContent() = default;

void VNContent::on_enter_tree() {
    ScreenContent::on_enter_tree();
    add_to_group(Story::LISTENER_GROUP);
}

eng::TextureRef VNContent::load_picture(const std::string& name) {
    eng::Gui* gui = get_gui();
    eng::Renderer* renderer = gui ? gui->get_text_cache().get_renderer() : nullptr;
    if (!renderer)
        return nullptr;
    eng::ResourceLoader& loader = eng::ResourceLoader::global();
    if (!catalogue_) {
        catalogue_ = std::make_unique<FileLoader>();
        if (catalogue_->load(eng::Files::join(loader.get_root(), FileLoader::FILE_NAME)) != eng::OK)
            eng::Console::printf_error("[VN] no picture catalogue under {}", loader.get_root());
    }
    if (!textures_)
        textures_ = std::make_unique<eng::TextureCache>(*renderer, loader);
    const std::string path = catalogue_->get_cg(name);
    if (path.empty()) {
        eng::Console::printf_error("[VN] no picture \"{}\" in the catalogue", name);
        return nullptr;
    }
    return textures_->get("res://" + path);
}

void VNContent::queue_transition(std::string_view, std::string_view cg_name, std::string_view) {
    picture_ = std::string(cg_name);
    eng::TextureRef texture = picture_.empty() ? nullptr : load_picture(picture_);
    // The pictures before the new one go once it covers them.
    std::vector<eng::ObjectRef> old;
    for (eng::Node* n : pictures_->get_children())
        old.emplace_back(n);
    auto clear_old = [old] {
        for (const eng::ObjectRef& ref : old)
            if (auto* n = dynamic_cast<eng::Node*>(ref.get()))
                n->queue_free();
    };
    if (!texture || !is_inside_tree()) {
        clear_old();
        return;
    }
    auto* rect = pictures_->create_child<eng::TextureRect>("Picture", texture);
    rect->set_anchors_and_offsets_preset(Preset::FULL_RECT);
    rect->set_stretch_mode(eng::TextureRect::Stretch::KEEP_ASPECT_COVERED);
    rect->set_mouse_filter(MouseFilter::IGNORE);
    rect->set_modulate({1, 1, 1, 0});
    std::shared_ptr<eng::Tween> tween = rect->create_tween();
    tween->tween_property(rect, "modulate", eng::Color{1, 1, 1, 1}, PICTURE_FADE_TIME)
        .set_trans(eng::Easing::Trans::CUBIC)
        .set_ease(eng::Easing::Ease::OUT);
    tween->tween_callback(clear_old);
}

void VNContent::dialog(const Speaker&, const std::string& name, const std::string& message) {
    speaker_name_ = name;
    message_ = message;
    speaker_label_->set_text(speaker_name_);
    speaker_label_->set_visible(!speaker_name_.empty());
    message_label_->set_text(message_);
}

void VNContent::choice(const std::vector<std::string>& messages) {
    menu_ = messages;
    show_menu();
}

void VNContent::excute_story_node(const FFNode& node, bool) {
    // A menu stays over the line before it; any other node takes it away.
    if (node.kind() != FFNode::Kind::CHOICE && !menu_.empty()) {
        menu_.clear();
        show_menu();
    }
}

void VNContent::show_menu() {
    // A button may be the one whose press got here: the old ones go at the end of the frame.
    for (eng::Node* old : options_->get_children())
        old->queue_free();
    eng::Button* first = nullptr;
    for (size_t i = 0; i < menu_.size(); ++i) {
        auto* option = options_->create_child<eng::Button>("Option" + std::to_string(i + 1), menu_[i]);
        option->set_custom_minimum_size({OPTION_WIDTH, 0});
        option->set_focus_mode(FocusMode::ALL);
        const int index = static_cast<int>(i);
        option->connect(option->pressed, [this, index] {
            if (Story* story = get_story(); story && takes_input())
                story->select_choice_item_index(index);
        });
        if (!first)
            first = option;
    }
    if (first && first->is_inside_tree())
        first->grab_focus();
}

Main* VNContent::get_main_node() const {
    return is_inside_tree() ? get_tree()->get_root()->get_node_as<Main>("Main") : nullptr;
}

Story* VNContent::get_story() const {
    return is_inside_tree() ? get_tree()->get_root()->get_node_as<Story>("Story") : nullptr;
}

bool VNContent::takes_input() const {
    Main* main = get_main_node();
    if (!main || !is_open() || !is_visible_in_tree() || main->get_transitions().is_playing())
        return false;
    eng::Node* menu = main->game_menu->get_menu();
    return !menu || !menu->get("visible").as_bool();
}

bool VNContent::handle(eng::InputEvent& event) {
    if (!takes_input())
        return false;
    if (event.is_action_pressed("ui_cancel")) {
        get_main_node()->toggle_game_menu();
        return true;
    }
    Story* story = get_story();
    if (!story)
        return false;
    if (event.is_action_pressed("rollback")) {
        story->rollback_to_pause();
        return true;
    }
    if (event.is_action_pressed("left_click") || event.is_action_pressed("forward")) {
        // A menu waits for its option.
        if (menu_.empty())
            story->forward_to_pause();
        return true;
    }
    return false;
}

void VNContent::on_gui_input(eng::InputEvent& event) {
    if (handle(event))
        event.set_handled();
}

void VNContent::on_unhandled_input(eng::InputEvent& event) {
    if (!event.is_handled() && handle(event))
        event.set_handled();
}
