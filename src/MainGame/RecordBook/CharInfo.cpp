/*
 * Shows one character's record: a heading, a table of translated facts, three value bars and a
 * jail note. The constructor builds the rows from FIELDS and remembers each value label with its
 * property, so set_character() can refill them in one loop. Nothing follows the character
 * afterwards; a change appears only when set_character() is called again.
 */
#include "MainGame/RecordBook/CharInfo.h"

#include "MainGame/Controls/CharProperty.h"
#include "SimLogic/Characters/Character.h"
#include "SimLogic/Characters/Jail.h"
#include "SimLogic/SimGame/Sim.h"
#include "engine/io/NamedFormat.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichTextLabel.h"

#include <algorithm>

namespace {

// Field, the property its text comes from, and the caption's key.
constexpr const char* FIELDS[][3] = {{"Age", "age", "RecordBook-Age"},
                                     {"Race", "race", "RecordBook-Race"},
                                     {"Indentity", "identities", "RecordBook-Identity"},
                                     {"Abilities", "skills", "RecordBook-Abilities"},
                                     {"Favorites", "favs", "RecordBook-Favorites"},
                                     {"Description", "desc", "RecordBook-Description"}};

constexpr const char* TITLE_FONT = "res://src/MainGame/RecordBook/TitleFont";

// Compares addresses, so it finds this very character and not one with equal data.
bool holds(const std::vector<Character*>& list, const Character& c) {
    return std::find(list.begin(), list.end(), &c) != list.end();
}

} // namespace

CharInfo::CharInfo(Sim& sim) : BoxContainer("CharInfo", true), sim_(sim) {
    set_theme_type_variation("BoxContainer");
    name_title_ = create_child<eng::RichTextLabel>("NameTitle");
    name_title_->set_theme_type_variation("Heading");
    // The first entry names both the row and its value label, and is also what field() looks up. A
    // further fact needs only another line in FIELDS.
    for (const auto& [name, property, caption] : FIELDS) {
        auto* row = create_child<eng::BoxContainer>(std::string(name) + "Row", false);
        row->set_theme_type_variation("BoxContainer");
        auto* key = row->create_child<eng::Label>("Caption", caption);
        key->set_auto_translate(true);
        key->set_theme_type_variation("PlanRoot");
        key->set_custom_minimum_size({220, 0});
        auto* value = row->create_child<eng::Label>(name);
        value->set_theme_type_variation("PlanStep");
        value->set_autowrap(true);
        value->set_h_size_flags(SIZE_EXPAND_FILL);
        fields_.push_back({name, property, value});
    }
    // The order inti, subm, hare must match the flags in set_character(), which are paired with
    // these by index.
    values_ = {create_child<CharProperty>("Inti", "inti", "IntiBar"),
               create_child<CharProperty>("Subm", "subm", "SubmBar"),
               create_child<CharProperty>("Hare", "hare", "HareBar")};
    jail_ = create_child<eng::Label>("Jail", "RecordBook-InJail");
    jail_->set_auto_translate(true);
    jail_->set_theme_type_variation("PlanRoot");
}

const std::string& CharInfo::field(std::string_view name) const {
    // The result is a reference, so an unknown name needs an empty string that outlives the call.
    // Names must match the spelling in FIELDS exactly.
    static const std::string none;
    for (const Field& f : fields_)
        if (f.name == name)
            return f.value->get_text();
    return none;
}

void CharInfo::set_character(const Character& character) {
    const std::string name = sim_.tr(character.trname());
    const std::string title_key = character.get_tr_property("title");
    // A translation equal to its key is taken as missing. The heading is then the name alone;
    // otherwise the "name_and_title" pattern is filled with name, title and font.
    if (const std::string title = sim_.tr(title_key); title != title_key)
        name_title_->set_text(eng::NamedFormat::format_named(
            sim_.tr("name_and_title"), {{"name", name}, {"title", title}, {"title_font", TITLE_FONT}}));
    else
        name_title_->set_text(name);
    for (const Field& f : fields_) {
        // The stored property gives the key: the "Abilities" row asks for "skills", and the
        // translation of the returned key becomes its text.
        const std::string key = character.get_tr_property(f.property);
        const std::string text = sim_.tr(key);
        // A fact the catalogue does not hold stays unsaid rather than showing its key.
        f.value->set_text(text == key ? "—" : text);
    }
    const bool used[] = {character.use_inti, character.use_subm, character.use_hare};
    for (size_t i = 0; i < values_.size(); ++i) {
        // A bar the character does not use is hidden and not updated, so it may still hold the
        // previous character's value.
        values_[i]->set_visible(used[i]);
        if (used[i])
            values_[i]->set_character(sim_, character);
    }
    // Being in either of the jail's two lists is enough to show the note, and it is hidden again
    // for a character in neither.
    jail_->set_visible(holds(sim_.jail().ip, character) || holds(sim_.jail().td, character));
}
