/*
 * Flattens the three folders into rows_ and serves them to the virtual list through build_row for
 * the texts and draw_row for the painting. A slot number, counted per folder, ties rows, cards and
 * hits together, and save_at turns it into an entry. Building a row starts the reading of its
 * cards; on_process then polls the entries, reloads when one arrives and drops pictures far from
 * the view. A change to the folders' entries, can_new_save or the column count must be followed by
 * rebuild_rows, because the stored rows are computed from them.
 */
#include "Global/SaveManager/FileSystemView/FileSystemView.h"

#include "Global/SaveManager/FileSystemView/DirControl.h"
#include "Global/SaveManager/SaveManager.h"
#include "engine/gfx/Image.h"
#include "engine/input/InputEvent.h"
#include "engine/io/TranslationServer.h"
#include "engine/text/TextServer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Theme.h"

#include <algorithm>
#include <cmath>

namespace {

// A row's laid-out texts: the heading, or the cards' names.
class Texts : public eng::VirtualList::RowView {
public:
    // Holds one layout per card in column order, so draw_row can use the index as the column.
    std::vector<eng::TextLayout> layouts;
};

constexpr eng::Color CARD_BG{0.114, 0.184, 0.31, 0.85};
constexpr eng::Color CARD_EDGE{0.957, 0.639, 0.251, 0.6};
constexpr eng::Color CARD_FOCUS{1, 0.812, 0.451, 1};
constexpr eng::Color DAMAGED{0.66, 0.26, 0.2, 1};
constexpr eng::Color TEXT{0.969, 0.945, 0.902, 1};

} // namespace

FileSystemView::FileSystemView(Save& save) : VirtualList("FileSystemView"), save_(save) {
    set_focus_mode(FocusMode::ALL);
    set_process(true);
    for (const auto& [name, dir] :
         {std::pair{"Saves", Save::get_save_dir()}, std::pair{"QuickSaves", Save::get_qsave_dir()},
          std::pair{"AutoSaves", Save::get_autosave_dir()}}) {
        auto* list = create_child<DirControl>(name, save_);
        list->set_dir(dir);
        // dirs_ is still empty only while the first folder is set up, so just that one offers the
        // new-save card.
        list->can_new_save = dirs_.empty();
        dirs_.push_back(list);
    }
    connect(save_.changed, [this] { rebuild(); });
    // The signal's row index does not tell which card was meant, so the card is found from the
    // position that on_gui_input stored.
    connect(row_activated, [this](int) {
        const Hit hit = card_at(last_press_);
        if (hit.new_save)
            new_save_pressed.emit();
        else if (hit.save)
            save_pressed.emit(hit.save);
    });
    set_source(this);
}

FileSystemView::~FileSystemView() {
    // The base list is destroyed after this class's members, so it must let go of this source
    // before they vanish.
    set_source(nullptr);
}

void FileSystemView::on_ready() {
    rebuild();
}

void FileSystemView::set_can_new_save(bool can) {
    dirs_.front()->can_new_save = can;
    rebuild_rows();
}

// Entries whose file changed or vanished are destroyed here, so pointers to them taken earlier
// from get_saved_game_buttons or a Hit dangle afterwards. Entries of unchanged files keep their
// address.
void FileSystemView::rebuild() {
    for (DirControl* dir : dirs_)
        dir->rebuild();
    rebuild_rows();
    rebuilded.emit();
}

int FileSystemView::get_columns() const {
    const double width = get_row_width();
    // A row of n cards has n - 1 gaps, so one gap is added to the width before dividing: at 1152,
    // (1152 + 24) / (368 + 24) = 3 columns. The minimum of 1 also keeps the slot loop in
    // rebuild_rows advancing.
    return std::max(1, static_cast<int>((width + CARD_GAP) / (CARD_WIDTH + CARD_GAP)));
}

int FileSystemView::slots_of(const DirControl& dir) const {
    return static_cast<int>(dir.get_saved_game_buttons().size()) + (dir.can_new_save ? 1 : 0);
}

SavedGameButton* FileSystemView::save_at(const DirControl& dir, int slot) const {
    // With the new-save card, slot 0 gives i = -1 and so nullptr, and slot 1 gives the newest
    // save. A slot past the end gives nullptr too, so a caller that must tell the two apart has to
    // check slots_of first, as card_at does.
    const int i = slot - (dir.can_new_save ? 1 : 0);
    if (i < 0 || i >= static_cast<int>(dir.get_saved_game_buttons().size()))
        return nullptr;
    return dir.get_saved_game_buttons()[static_cast<size_t>(i)].get();
}

void FileSystemView::rebuild_rows() {
    columns_ = get_columns();
    rows_.clear();
    for (DirControl* dir : dirs_) {
        if (dir->is_hidden())
            continue;
        rows_.push_back({dir, -1});
        // With 3 columns and 7 slots the card rows start at slots 0, 3 and 6. A visible folder
        // without slots keeps just its heading.
        for (int slot = 0; slot < slots_of(*dir); slot += columns_)
            rows_.push_back({dir, slot});
    }
    reload();
}

std::vector<SavedGameButton*> FileSystemView::get_saved_game_buttons() const {
    std::vector<SavedGameButton*> out;
    for (DirControl* dir : dirs_)
        for (const auto& button : dir->get_saved_game_buttons())
            out.push_back(button.get());
    return out;
}

void FileSystemView::play_open_aniamtion(bool light_ver) {
    DirControl& first = *dirs_.front();
    // Positions 0 to animated_button_count, both included, the new-save card first.
    const int last = std::min(animated_button_count, slots_of(first) - 1);
    // Each slot starts ANIMATION_STEP after the one before, so slot 3 begins 0.15 seconds after
    // time_. The new-save card has no entry to animate but still takes its turn in the count.
    for (int slot = 0; slot <= last; ++slot)
        if (SavedGameButton* button = save_at(first, slot))
            button->play_animation(light_ver ? "open_light" : "open", time_ + slot * ANIMATION_STEP);
    queue_redraw();
}

FileSystemView::Hit FileSystemView::card_at(eng::Vector2 point) {
    const int index = row_at(point);
    if (index < 0 || index >= static_cast<int>(rows_.size()) ||
        rows_[static_cast<size_t>(index)].first_slot < 0)
        return {};
    const Row& row = rows_[static_cast<size_t>(index)];
    const int column = static_cast<int>(point.x / (CARD_WIDTH + CARD_GAP));
    // The gap belongs to no card: with a pitch of 392, x = 380 falls in column 0 but lies beyond
    // its width of 368, so nothing is hit.
    if (column >= columns_ || point.x - column * (CARD_WIDTH + CARD_GAP) > CARD_WIDTH)
        return {};
    const int slot = row.first_slot + column;
    // The last row may be partly filled. Without this test its empty places would pass for the
    // new-save card, since save_at returns nullptr for them as well.
    if (slot >= slots_of(*row.dir))
        return {};
    SavedGameButton* save = save_at(*row.dir, slot);
    return {save, save == nullptr};
}

void FileSystemView::on_gui_input(eng::InputEvent& event) {
    // The position is stored before the base class handles the event, because the row_activated
    // handler reads it.
    if (event.is_pointer())
        last_press_ = event_position(event);
    else if (event.is_action_pressed("ui_accept") && get_focused_row() >= 0)
        // Keys pick the row's first card; the pointer the card under it.
        for (const eng::VirtualList::Placed& placed : get_visible_rows())
            if (placed.index == get_focused_row())
                last_press_ = {CARD_WIDTH / 2, placed.top + placed.height / 2};
    VirtualList::on_gui_input(event);
}

void FileSystemView::on_process(double delta) {
    time_ += delta;
    // A change of width is noticed here: another column count moves the first slot of the card
    // rows, so they are computed again.
    if (columns_ != get_columns())
        rebuild_rows();
    bool arrived = false, animating = false;
    for (DirControl* dir : dirs_)
        for (const auto& button : dir->get_saved_game_buttons()) {
            // poll() stands before the || so that it runs for each entry; the other way round, the
            // first arrival would keep the rest from being taken in this frame.
            arrived = button->poll() || arrived;
            animating = animating || button->get_reveal(time_) < 1;
        }
    drop_far_pictures();
    // A still browser draws nothing.
    if (arrived)
        reload();
    else if (animating)
        queue_redraw();
}

void FileSystemView::drop_far_pictures() {
    const std::vector<eng::VirtualList::Placed> visible = get_visible_rows();
    if (visible.empty())
        return;
    const int first = visible.front().index, last = visible.back().index;
    // The scan below walks all the rows, so it is skipped while the same range stays in view.
    if (first == kept_first_ && last == kept_last_)
        return;
    kept_first_ = first;
    kept_last_ = last;
    for (int index = 0; index < static_cast<int>(rows_.size()); ++index) {
        // With rows 10 to 14 in view, rows 8 to 16 keep their pictures.
        if (index >= first - KEPT_ROWS && index <= last + KEPT_ROWS)
            continue;
        const Row& row = rows_[static_cast<size_t>(index)];
        if (row.first_slot < 0)
            continue;
        // A short last row yields slots past the end here, for which save_at returns nullptr.
        for (int c = 0; c < columns_; ++c)
            if (SavedGameButton* button = save_at(*row.dir, row.first_slot + c))
                button->drop_picture();
    }
}

void FileSystemView::on_visibility_changed() {
    VirtualList::on_visibility_changed();
    if (!is_visible())
        return;
    // The opening animation plays on the first folder's leading cards, which are at the top of the
    // list.
    scroll_to_start();
    play_open_aniamtion(reduce_animation);
}

int FileSystemView::get_row_count() const {
    return static_cast<int>(rows_.size());
}

bool FileSystemView::is_row_active(int index) const {
    return index >= 0 && index < static_cast<int>(rows_.size()) &&
           rows_[static_cast<size_t>(index)].first_slot >= 0;
}

std::unique_ptr<eng::VirtualList::RowView> FileSystemView::make_row_view() {
    return std::make_unique<Texts>();
}

double FileSystemView::build_row(RowView& view, int index, double) {
    auto& texts = static_cast<Texts&>(view);
    texts.layouts.clear();
    const Row& row = rows_[static_cast<size_t>(index)];
    eng::TextLayout::Params params;
    params.font_size = 32;
    params.color = TEXT;
    if (row.first_slot < 0) {
        texts.layouts.push_back(eng::TextServer::get().layout(row.dir->get_dir_name(), params));
        return HEADING_HEIGHT;
    }
    params.font_size = 26;
    params.width = CARD_WIDTH - 16;
    const eng::TranslationServer* translations = get_gui() ? get_gui()->get_translations() : nullptr;
    for (int c = 0; c < columns_ && row.first_slot + c < slots_of(*row.dir); ++c) {
        SavedGameButton* button = save_at(*row.dir, row.first_slot + c);
        std::string name;
        if (!button) {
            name = translations ? translations->tr("GameMenu-NewSave") : "GameMenu-NewSave";
        } else {
            // Repeated calls are harmless: start_reading returns at once for an entry that is read
            // or pending, so a reload may build this row again. Even without a loader the result
            // is not taken until poll() runs.
            button->start_reading(loader_);
            if (button->is_named())
                name = button->get_summary().damaged
                           ? (translations ? translations->tr("GameMenu-Damaged") : "GameMenu-Damaged")
                           : button->get_summary().name;
        }
        // An entry whose name is not known yet still gets an empty layout, which keeps layouts and
        // columns aligned. The reload after its arrival fills in the name.
        texts.layouts.push_back(eng::TextServer::get().layout(name, params));
    }
    // The gap below the cards is part of the row's height: 207 + 48 + 24 = 279.
    return CARD_HEIGHT + NAME_HEIGHT + CARD_GAP;
}

void FileSystemView::draw_row(eng::Canvas& canvas, RowView& view, int index, const eng::Rect2& rect,
                              RowState state) {
    auto& texts = static_cast<Texts&>(view);
    const Row& row = rows_[static_cast<size_t>(index)];
    if (row.first_slot < 0) {
        if (!texts.layouts.empty())
            canvas.text(texts.layouts.front(), {rect.position.x, rect.position.y + 16}, TEXT);
        return;
    }
    eng::Gui* gui = get_gui();
    for (size_t c = 0; c < texts.layouts.size(); ++c) {
        SavedGameButton* button = save_at(*row.dir, row.first_slot + static_cast<int>(c));
        const double reveal = button ? button->get_reveal(time_) : 1;
        // A card with the full animation starts 40 units low and rises into place: at reveal 0.25
        // it is still (1 - 0.25) * 40 = 30 units down. The light version only fades.
        const double rise = (button && !button->is_light() ? 1 - reveal : 0) * 40;
        const eng::Rect2 card{
            {rect.position.x + static_cast<double>(c) * (CARD_WIDTH + CARD_GAP), rect.position.y + rise},
            {CARD_WIDTH, CARD_HEIGHT + NAME_HEIGHT}};
        const eng::Color fade{1, 1, 1, reveal};
        canvas.fill_rect(card, CARD_BG * fade);
        const eng::Rect2 picture{card.position, {CARD_WIDTH, CARD_HEIGHT}};
        if (button && button->is_read() && button->get_summary().picture && gui) {
            if (eng::TextureRef texture = gui->get_image_textures().get(button->get_summary().picture))
                canvas.texture(texture, picture, fade);
        } else if (!button) {
            // The new-save card has no picture, so two bars, 80 by 8 and 8 by 80, form a plus
            // centred in the picture area.
            canvas.fill_rect(
                {{picture.position.x + CARD_WIDTH / 2 - 40, picture.position.y + CARD_HEIGHT / 2 - 4},
                 {80, 8}},
                CARD_EDGE * fade);
            canvas.fill_rect(
                {{picture.position.x + CARD_WIDTH / 2 - 4, picture.position.y + CARD_HEIGHT / 2 - 40},
                 {8, 80}},
                CARD_EDGE * fade);
        }
        const bool damaged = button && button->is_named() && button->get_summary().damaged;
        // Damage outranks focus in the colour, while a focused first card keeps the thicker edge
        // either way. Focus is drawn on column 0 because ui_accept picks that card.
        const eng::Color edge = damaged ? DAMAGED : state.focused && c == 0 ? CARD_FOCUS : CARD_EDGE;
        const double w = state.focused && c == 0 ? 4 : 2;
        canvas.fill_rect({card.position, {card.size.x, w}}, edge * fade);
        canvas.fill_rect({{card.position.x, card.position.y + card.size.y - w}, {card.size.x, w}},
                         edge * fade);
        canvas.fill_rect({card.position, {w, card.size.y}}, edge * fade);
        canvas.fill_rect({{card.position.x + card.size.x - w, card.position.y}, {w, card.size.y}},
                         edge * fade);
        canvas.text(texts.layouts[c], {card.position.x + 8, card.position.y + CARD_HEIGHT + 8}, TEXT * fade);
    }
}
