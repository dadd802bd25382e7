/*
 * Shows one save file at a time. select() remembers the path in fn, reads the file into fields_,
 * loads the picture beside it and has show_fields() fill the labels; rename() writes through the
 * save service, then reads the file back into the same labels. Character entries are made once by
 * set_characters() and merely shown or hidden per save, while their pictures can arrive later from
 * the background loader.
 */
#include "Global/GameMenu/submenus/SaveLoad/SaveInfo.h"

#include "Global/GameMenu/PictureRect.h"
#include "Global/GameMenu/submenus/SaveLoad/SaveCharacterInfo.h"
#include "Global/SaveManager/SaveManager.h"
#include "Global/background_loading/background_loader.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/io/Files.h"
#include "engine/io/IniFile.h"
#include "engine/io/TranslationServer.h"
#include "engine/res/ResourceLoader.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CenterContainer.h"
#include "engine/ui/FlowContainer.h"
#include "engine/ui/GridContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/LineEdit.h"

#include <filesystem>
#include <fmt/format.h>

namespace {

// Longer paths show their end: the file's name and its folders nearest to it.
constexpr size_t PATH_CHARACTERS = 64;
// The order must match the texts in show_fields(), which pairs them by index. Each name is also
// the node name of its value label and the end of its translation key.
constexpr const char* FIELDS[] = {"Filename", "SaveTime", "Time", "MCName", "ClubName", "CurrentEvent"};

// The default stands in for an absent key only; a key that is there but empty comes back as an
// empty string, which read_fields relies on for the current event.
std::string text_or(const eng::IniFile& save, const char* section, const char* key, const char* missing) {
    if (!save.has_section_key(section, key))
        return missing;
    return save.get_value(section, key).as_string();
}

// Game time as day and hour: the hours since the start.
std::string time_text(double time) {
    // The fraction is dropped and days count from 1: 49.5 gives 49 hours, so 49 / 24 + 1 = 3 and
    // 49 % 24 = 1, shown as "Day 3 01:00".
    const long hours = static_cast<long>(time);
    return fmt::format("Day {} {:02}:00", hours / 24 + 1, hours % 24);
}

} // namespace

SaveInfo::SaveInfo(Save& save) : Control("SaveInfo"), save_(save) {
    auto* column = create_child<eng::BoxContainer>("Column", true);
    column->set_anchors_and_offsets_preset(Preset::FULL_RECT);
    column_ = column;
    // This control's minimum size is the column's, so a change in the column has to be passed on
    // for the parent to lay it out again.
    connect(column->minimum_size_changed, [this] { update_minimum_size(); });
    // Centred at its own size: the column is wider than the picture.
    picture_ = column->create_child<eng::CenterContainer>("PictureBox")->create_child<PictureRect>("Picture");
    picture_->set_custom_minimum_size({Save::PICTURE_WIDTH * 2.0, Save::PICTURE_HEIGHT * 2.0});
    auto* name_row = column->create_child<eng::BoxContainer>("NameRow", false);
    name_ = name_row->create_child<eng::LineEdit>("SaveName");
    name_->set_custom_minimum_size({560, 0});
    name_->set_focus_mode(FocusMode::ALL);
    auto* rename_button = name_row->create_child<eng::Button>("Rename", "GameMenu-Rename");
    rename_button->set_auto_translate(true);
    rename_button->set_focus_mode(FocusMode::ALL);
    connect(rename_button->pressed, [this] { rename(); });
    connect(name_->text_submitted, [this](const std::string&) { rename(); });
    auto* table = column->create_child<eng::GridContainer>(2);
    table->set_name("Table");
    // Labels are added in pairs, caption then value, so the two columns hold one field per row.
    // The value label bears the bare field name, by which get_field finds it.
    for (const char* field : FIELDS) {
        auto* key =
            table->create_child<eng::Label>(std::string(field) + "Label", std::string("SaveInfo-") + field);
        key->set_auto_translate(true);
        key->set_theme_type_variation("Caption");
        table->create_child<eng::Label>(field);
    }
    character_row_ = column->create_child<eng::FlowContainer>("Characters");
}

void SaveInfo::set_characters(const std::vector<Character>& characters, BackgroundLoader* loader) {
    // queue_free puts the deletion off, so the list is cleared right away to keep the later loops
    // off entries that are going away.
    for (SaveCharacterInfo* entry : characters_)
        entry->queue_free();
    characters_.clear();
    for (const Character& c : characters) {
        auto* entry = character_row_->create_child<SaveCharacterInfo>(c.name, c.picture_path);
        // Hidden until select() finds a save that knows the character.
        entry->hide();
        characters_.push_back(entry);
        if (c.picture_path.empty())
            continue;
        // Without a loader the picture is read here, and the call blocks until it is there.
        if (!loader) {
            entry->set_picture(eng::ResourceLoader::global().load_as<eng::Image>(c.picture_path));
            continue;
        }
        loader->queue_resource(c.picture_path);
    }
    if (!loader)
        return;
    // Every entry that waits for this path takes the picture (two characters may share one).
    connect(loader->resource_loaded, [this, loader](const std::string& path) {
        std::shared_ptr<eng::Image> picture;
        for (SaveCharacterInfo* entry : characters_)
            if (entry->get_picture_path() == path && !entry->get_picture()->get_picture()) {
                // The loader is asked once, at the first entry that matches, and not at all for a
                // path no entry waits for. Entries that already have a picture are passed over.
                if (!picture)
                    picture = loader->get_resource_as<eng::Image>(path);
                entry->set_picture(picture);
            }
    });
}

eng::Vector2 SaveInfo::get_minimum_size() const {
    return column_->get_combined_minimum_size();
}

eng::Label* SaveInfo::get_field(const std::string& name) const {
    return get_node_as<eng::Label>("Column/Table/" + name);
}

SaveInfo::Fields SaveInfo::read_fields(const eng::IniFile& save) {
    Fields f;
    // A file that gave no section at all counts as damaged; one that merely lacks some keys gets
    // the default texts instead.
    f.damaged = save.get_sections().empty();
    f.save_name = text_or(save, "meta", "name", "No SaveName");
    f.save_time = text_or(save, "meta", "datetime_string", "No DateTime");
    f.time = save.get_value("Time", "time", 0.0).as_real();
    f.mc_name = text_or(save, "MC", "mc_name", "No MC Name");
    f.club_name = text_or(save, "Club", "club_name", "No Club Name");
    f.current_event = text_or(save, "Events", "current_event_path", "No Data");
    // An absent key stays "No Data", while a key with an empty value means that the save was made
    // outside an event.
    if (save.has_section_key("Events", "current_event_path") && f.current_event.empty())
        f.current_event = "Not in Event";
    return f;
}

void SaveInfo::select(const std::string& file) {
    // Outside the tree nothing changes: fn, the fields and the picture stay those of the last
    // selection.
    if (!is_inside_tree())
        return;
    fn = file;
    const eng::IniFile read = save_.get_save(file);
    fields_ = read_fields(read);
    // The entry's name is the section asked for "known"; a save without that section or key hides
    // the entry.
    for (SaveCharacterInfo* entry : characters_)
        entry->set_visible(read.get_value(entry->get_name(), "known", false).truthy());
    std::shared_ptr<eng::Image> picture;
    std::string bytes, message;
    // The picture's path is the whole save path with .png added. When it can't be read or decoded,
    // picture stays null and replaces the one from the save shown before.
    if (eng::Files::read_all(file + ".png", bytes) == eng::OK) {
        picture = std::make_shared<eng::Image>();
        if (eng::ImageCodec::decode(bytes, *picture, message) != eng::OK)
            picture.reset();
    }
    picture_->set_picture(picture);
    show_fields();
    save_selected.emit();
}

void SaveInfo::show_fields() {
    // With an error code the call reports a file system failure through ec instead of throwing.
    std::error_code ec;
    std::string absolute = std::filesystem::absolute(fn, ec).string();
    if (absolute.size() > PATH_CHARACTERS) {
        // Sizes are in bytes: a path of 100 gives cut = 36 and keeps the last 64. If byte 36
        // continues a UTF-8 character, cut moves on to the next character's start, so slightly
        // fewer bytes remain.
        size_t cut = absolute.size() - PATH_CHARACTERS;
        // Not inside a character of several bytes.
        while (cut < absolute.size() && (static_cast<unsigned char>(absolute[cut]) & 0xC0) == 0x80)
            ++cut;
        absolute = "…" + absolute.substr(cut);
    }
    const std::string shown[] = {absolute,        fields_.save_time, time_text(fields_.time),
                                 fields_.mc_name, fields_.club_name, fields_.current_event};
    for (size_t i = 0; i < std::size(FIELDS); ++i)
        if (eng::Label* label = get_field(FIELDS[i])) {
            label->set_text(shown[i]);
            // The path (0) and the formatted game time (2) are shown as they are; the other four
            // come from the save or are default texts, and go through translation.
            label->set_auto_translate(i == 3 || i == 4 || i == 5 || i == 1);
        }
    name_->set_text(fields_.damaged ? "" : fields_.save_name);
}

void SaveInfo::rename() {
    // No save has been selected yet, so there is no file to rename.
    if (fn.empty())
        return;
    save_.rename_save(fn, name_->get_text());
    // The name the file holds afterwards (unchanged when the rename was refused).
    fields_ = read_fields(save_.get_save(fn));
    show_fields();
}
