/*
 * Builds the debug row of one character and lets button presses raise three of its values. The
 * constructor creates the nodes under fixed names, and refresh and the getters find them again by
 * path, so names and paths must change together. A press goes through the Results functions and
 * then refresh, which reads the character anew. The portrait waits until the control enters the
 * tree, because its texture comes from the gui.
 */
#include "SimLogic/RuntimeEditor/CharacterControl.h"

#include "SimLogic/Characters/Character.h"
#include "SimLogic/Characters/Characters.h"
#include "SimLogic/Characters/Faction.h"
#include "SimLogic/ConditionParser/Results.h"
#include "SimLogic/SimGame/Sim.h"
#include "VN/CGLoader.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/ImageTextures.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureRect.h"

#include <fmt/format.h>

CharacterControl::CharacterControl(Character& character, Sim& sim)
    : NodeControl("CharacterControl", character), character_(character), sim_(sim) {
    auto* row = create_child<eng::BoxContainer>("Row", false);
    portrait_ = row->create_child<eng::TextureRect>("Portrait");
    portrait_->set_stretch_mode(eng::TextureRect::Stretch::KEEP_ASPECT_CENTERED);
    portrait_->set_expand(true);
    portrait_->set_custom_minimum_size({PORTRAIT_SIZE, PORTRAIT_SIZE});
    auto* column = row->create_child<eng::BoxContainer>("Column", true);
    column->set_h_size_flags(SIZE_EXPAND_FILL);
    name_ = column->create_child<eng::Label>("Name");
    values_ = column->create_child<eng::BoxContainer>("Values", false);
    // These rows must exist before the refresh below, which looks up their labels by path and uses
    // them without a null test.
    for (const char* field : {"inti", "subm", "hare"})
        add_row(field);
    refresh();
}

void CharacterControl::add_row(const char* field) {
    // The row takes the field's name, so "subm/Value" finds its label and "subm/Add" its button,
    // both starting from values_.
    auto* row = values_->create_child<eng::BoxContainer>(field, false);
    auto* value = row->create_child<eng::Label>("Value");
    value->set_font_size(24);
    auto* add = row->create_child<eng::Button>("Add", "+1");
    add->set_theme_type_variation("DebugButton");
    add->set_focus_mode(FocusMode::NONE);
    // The string copy belongs to the lambda, which outlives this call and so does not depend on
    // the caller's pointer.
    const std::string property = field;
    add->pressed.connect([this, property] {
        // The result functions take the character as a path, "%" and its name, rather than as a
        // reference.
        const std::string path = "%" + character_.get_name();
        if (property == "inti")
            Results::add_inti(sim_, path, 1);
        else if (property == "subm")
            Results::add_subm(sim_, path, 1);
        else
            Results::add_hare(sim_, path, 1);
        // The value is read back rather than counted up, since a cap may have left it unchanged.
        refresh();
    });
}

void CharacterControl::on_enter_tree() {
    NodeControl::on_enter_tree();
    eng::Gui* gui = get_gui();
    // Without a gui, an avatar name or a picture known to the loader, the portrait stays as it is
    // and nothing is loaded.
    if (!gui || character_.avatar.empty() || !CGLoader::global().has(character_.avatar))
        return;
    std::string message;
    auto image =
        std::dynamic_pointer_cast<const eng::Image>(CGLoader::global().load(character_.avatar, message));
    // A null result or an asset that is not an image fails the cast and leaves the portrait alone.
    if (image)
        portrait_->set_texture(gui->get_image_textures().get(image));
}

eng::Control* CharacterControl::get_row(const std::string& field) const {
    return values_->get_node_as<eng::Control>(field);
}

eng::Button* CharacterControl::get_add_button(const std::string& field) const {
    return values_->get_node_as<eng::Button>(field + "/Add");
}

std::string CharacterControl::get_text(const std::string& field) const {
    if (field == "Name")
        return name_->get_text();
    const auto* value = values_->get_node_as<eng::Label>(field + "/Value");
    // An unknown field gives an empty string.
    return value ? value->get_text() : std::string();
}

void CharacterControl::refresh() {
    std::string name = character_.get_name();
    if (character_.faction)
        name += " · " + character_.faction->get_name();
    name_->set_text(name);
    // A character without a colour of its own keeps the text colour.
    name_->set_modulate(character_.color == eng::Color{} ? eng::Color{1, 1, 1, 1} : character_.color);
    const int64_t base = sim_.character().inti_base;
    // Whole division: with a base of 20, an inti of 59 shows level 2. The test keeps a base of 0
    // from dividing and shows level 0 instead.
    const int64_t step = base > 0 ? character_.inti / base : 0;
    values_->get_node_as<eng::Label>("inti/Value")
        ->set_text(fmt::format("inti {} ( Lvl.{} )", character_.inti, step));
    values_->get_node_as<eng::Label>("subm/Value")->set_text(fmt::format("subm {}", character_.subm));
    values_->get_node_as<eng::Label>("hare/Value")->set_text(fmt::format("hare {}", character_.hare));
    // The label is filled in for every character; only the row's visibility depends on this flag,
    // so get_text also works on a hidden row.
    get_row("inti")->set_visible(character_.romanceable);
}
