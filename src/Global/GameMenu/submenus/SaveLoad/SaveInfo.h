#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/Control.h"

#include <string>
#include <vector>

namespace eng {
class IniFile;
class Label;
class LineEdit;
} // namespace eng
class BackgroundLoader;
class PictureRect;
class Save;
class SaveCharacterInfo;

// The details of one save: its picture, its name (editable: Enter or the button renames the save), the
// table of Filename, SaveTime, Time, MCName, ClubName and CurrentEvent, each with its text for a file
// that lacks it, and the characters the save knows.
class SaveInfo : public eng::Control {
    ENG_CLASS(SaveInfo, eng::Control)
public:
    explicit SaveInfo(Save& save);

    void select(const std::string& file);
    // The texts the table shows for a read save, by field (the missing ones as their defaults).
    struct Fields {
        std::string save_name, save_time, mc_name, club_name, current_event;
        double time = 0;
        bool damaged = false;
    };
    static Fields read_fields(const eng::IniFile& save);
    void rename();
    // One entry per character of the simulation (its name, its small picture's resource path), shown
    // for the saves that know it; the pictures come through the loader (read at once without one).
    struct Character {
        std::string name, picture_path;
    };
    void set_characters(const std::vector<Character>& characters, BackgroundLoader* loader);
    std::vector<SaveCharacterInfo*> get_characters() const { return characters_; }

    eng::LineEdit* get_name_field() const { return name_; }
    eng::Label* get_field(const std::string& name) const;
    const Fields& get_fields() const { return fields_; }

    // As tall as its column: the characters' row grows it.
    eng::Vector2 get_minimum_size() const override;

    std::string fn;
    eng::Signal<> save_selected;

private:
    void show_fields();

    Save& save_;
    Fields fields_;
    eng::Control* column_;
    PictureRect* picture_;
    eng::LineEdit* name_;
    eng::Control* character_row_;
    std::vector<SaveCharacterInfo*> characters_;
};
