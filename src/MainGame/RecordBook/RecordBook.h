#pragma once

#include "MainGame/Controls/PanelPopup.h"

class CharInfo;
class Character;
class CharsByFaction;
class PictureRect;
class Sim;

// The record book: the characters on the record-book list grouped by faction, and the profile page and
// full figure of the one chosen; the first listed is shown on opening. It only reads the simulation.
class RecordBook : public PanelPopup {
    ENG_CLASS(RecordBook, PanelPopup)
public:
    explicit RecordBook(Sim& sim);

    void show_character(const Character& character);
    const Character* get_shown() const { return shown_; }
    CharsByFaction* get_list() const { return list_; }
    CharInfo* get_char_intro() const { return intro_; }

protected:
    void on_enter_tree() override;

private:
    Sim& sim_;
    const Character* shown_ = nullptr;
    CharsByFaction* list_;
    CharInfo* intro_;
    PictureRect* stand_;
};
