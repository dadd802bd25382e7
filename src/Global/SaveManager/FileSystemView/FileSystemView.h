#pragma once

#include "engine/core/Signal.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/VirtualList.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class BackgroundLoader;
class DirControl;
class Save;
class SavedGameButton;

// The save browser: the save manager's three folders (Saves, QuickSaves, AutoSaves), each a heading
// and its saves as cards, newest first, the first folder led by the new-save card. It is one
// virtualised list: a row is a heading or a row of cards, so only the rows in view are laid out, and a
// card's file and picture are read on the loader's thread when its row first comes into view. The lists
// follow the save manager's changed (and so the window's focus coming back); a rebuild keeps what was
// read of files that did not change.
class FileSystemView : public eng::VirtualList, private eng::VirtualList::Source {
    ENG_CLASS(FileSystemView, eng::VirtualList)
public:
    static constexpr int animated_button_count_default = 12;
    static constexpr double CARD_WIDTH = 368;
    static constexpr double CARD_HEIGHT = 207;
    static constexpr double CARD_GAP = 24;
    static constexpr double NAME_HEIGHT = 48;
    static constexpr double HEADING_HEIGHT = 72;
    static constexpr double ANIMATION_STEP = 0.05;
    // Rows above and below the view whose cards keep their pictures; further ones let them go, so the
    // browser holds about a screen of pictures however many saves there are.
    static constexpr int KEPT_ROWS = 2;

    explicit FileSystemView(Save& save);
    ~FileSystemView() override;

    // The main menu's load page turns these off.
    void set_can_new_save(bool can);
    // Where the cards' files and pictures are read (without one, at once on the main thread).
    void set_loader(BackgroundLoader* loader) { loader_ = loader; }
    void rebuild();
    std::vector<SavedGameButton*> get_saved_game_buttons() const;
    const std::vector<DirControl*>& get_dirs() const { return dirs_; }
    void play_open_aniamtion(bool light_ver = false);
    // The card at a point of the list: a save, the new-save card (fn empty, true) or nothing.
    struct Hit {
        SavedGameButton* save = nullptr;
        bool new_save = false;
    };
    Hit card_at(eng::Vector2 point);
    int get_columns() const;

    int animated_button_count = animated_button_count_default;
    bool reduce_animation = false;

    // A save's card pressed; the new-save card pressed.
    eng::Signal<SavedGameButton*> save_pressed;
    eng::Signal<> new_save_pressed;
    eng::Signal<> rebuilded;

protected:
    void on_ready() override;
    void on_process(double delta) override;
    void on_visibility_changed() override;
    void on_gui_input(eng::InputEvent& event) override;

private:
    struct Row {
        DirControl* dir;
        // -1: the heading; else the first card's slot in the folder (the new-save card is slot 0 of
        // the first folder when it is offered).
        int first_slot;
    };
    void rebuild_rows();
    // Lets the pictures of the cards far from the view go.
    void drop_far_pictures();
    int slots_of(const DirControl& dir) const;
    // The save at a folder's slot; nullptr for the new-save card.
    SavedGameButton* save_at(const DirControl& dir, int slot) const;

    int get_row_count() const override;
    std::unique_ptr<RowView> make_row_view() override;
    double build_row(RowView& view, int index, double width) override;
    void draw_row(eng::Canvas& canvas, RowView& view, int index, const eng::Rect2& rect,
                  RowState state) override;
    // A heading is not pressed.
    bool is_row_active(int index) const override;

    Save& save_;
    BackgroundLoader* loader_ = nullptr;
    std::vector<DirControl*> dirs_;
    std::vector<Row> rows_;
    double time_ = 0;
    eng::Vector2 last_press_;
    int columns_ = 1;
    // The rows in view when pictures were last let go.
    int kept_first_ = -1, kept_last_ = -1;
};
