/*
 * Builds a card from a character button, four bars laid over each other and a two-column grid of
 * counts, and fills it from the event system's statistics. The constructor fixes the stacking
 * order and pairs each count with the bar whose colour explains it. set_character writes one
 * statistics dictionary into both bars and labels, so it is the call to repeat when the character
 * or the figures change.
 */
#include "MainGame/Controls/CharStats/CharStats.h"

#include "MainGame/Controls/CharButton.h"
#include "MainGame/Controls/GridProgressBar.h"
#include "MainGame/Controls/ProgressBarLegend.h"
#include "SimLogic/Characters/Character.h"
#include "SimLogic/Events/Events.h"
#include "SimLogic/SimGame/Sim.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/GridContainer.h"
#include "engine/ui/Label.h"

#include <string>

CharStats::CharStats(Sim& sim) : PanelContainer("CharStats"), sim_(sim) {
    set_theme_type_variation("PlanCard");
    auto* column = create_child<eng::BoxContainer>("Column", true);
    column->set_theme_type_variation("BoxContainer");
    button_ = column->create_child<CharButton>();
    auto* stack = column->create_child<eng::Control>("Bars");
    // Later children are drawn over earlier ones, so the longest bar has to come first. With 10
    // playlets, 2 missed, 6 triggerable and 4 seen, the bars fill 10, 8, 6 and 4 cells, and each
    // lower bar shows where it reaches beyond the ones above it. This relies on the upper bars'
    // "background" box letting the lower bars through.
    total_ = add_bar(*stack, "TotalBar");
    unmissed_ = add_bar(*stack, "UnmissedBar");
    triggerable_ = add_bar(*stack, "TriggerableBar");
    seen_ = add_bar(*stack, "SeenBar");
    // The bars fill the stack through their anchors, so the stack takes its size from one of them:
    // 10 * 16 + 9 * 8 = 232 wide and 16 high.
    stack->set_custom_minimum_size(total_->get_minimum_size());
    stack->set_h_size_flags(SIZE_SHRINK_CENTER);
    empty_ = column->create_child<eng::Label>("NoPlaylets", "Stats-NoPlaylets");
    empty_->set_auto_translate(true);
    empty_->set_theme_type_variation("PlanStepUnmet");
    auto* grid = column->create_child<eng::GridContainer>("Counts", 2);
    grid->set_theme_type_variation("GridContainer");
    add_label(*grid, "Seen", *seen_);
    add_label(*grid, "Triggerable", *triggerable_);
    // These two rows name what stays in sight of the lower bars: the unmissed bar beyond the
    // triggerable one stands for playlets not yet possible, the total bar beyond the unmissed one
    // for those missed.
    add_label(*grid, "Untriggerable", *unmissed_);
    add_label(*grid, "Missed", *total_);
}

GridProgressBar* CharStats::add_bar(eng::Control& stack, const char* name) {
    auto* bar = stack.create_child<GridProgressBar>(name);
    bar->set_anchors_and_offsets_preset(Preset::FULL_RECT);
    // Makes a theme type per bar, such as "StatsSeenBar", which is where the bars get their
    // different colours.
    bar->set_theme_type_variation(std::string("Stats") + name);
    return bar;
}

void CharStats::add_label(eng::Control& grid, const char* name, const GridProgressBar& legend_bar) {
    // The row gets a suffix, "SeenRow", and the label the bare name, "Seen", so that a search by
    // name in set_count or label() ends at the label.
    auto* row = grid.create_child<eng::BoxContainer>(std::string(name) + "Row", false);
    row->set_theme_type_variation("BoxContainer");
    row->create_child<ProgressBarLegend>("Legend", legend_bar);
    row->create_child<eng::Label>(name)->set_theme_type_variation("PlanStep");
}

const eng::Label* CharStats::label(std::string_view name) const {
    return dynamic_cast<const eng::Label*>(find_child(name));
}

const GridProgressBar* CharStats::bar(std::string_view name) const {
    return dynamic_cast<const GridProgressBar*>(find_child(name));
}

void CharStats::set_count(const char* label, const char* key, int64_t n) {
    std::string text = sim_.tr(key);
    // Replaces the first "%d" of the translation; a translation without one is shown as it stands.
    if (const size_t at = text.find("%d"); at != std::string::npos)
        text.replace(at, 2, std::to_string(n));
    dynamic_cast<eng::Label*>(find_child(label))->set_text(text);
}

void CharStats::set_character(const Character* character) {
    character_ = character;
    button_->set_character(sim_, character);
    const eng::Dictionary stats = sim_.event().get_stats("Playlet", character ? character->get_name() : "");
    // A key missing from the dictionary counts as 0.
    const auto value = [&](const char* key) { return stats.get(key, 0).as_int(); };
    // The bars count the character's own playlets, so a character without any shows empty bars.
    const int64_t count = character ? value("count") : 0;
    const std::pair<GridProgressBar*, int64_t> bars[] = {{total_, count},
                                                         {unmissed_, count - value("missed")},
                                                         {triggerable_, value("triggerable")},
                                                         {seen_, value("seen")}};
    // One shared maximum makes the lengths comparable from bar to bar.
    for (const auto& [bar, shown] : bars) {
        bar->set_max(static_cast<double>(count));
        bar->set_value(static_cast<double>(shown));
    }
    empty_->set_visible(count == 0);
    set_count("Seen", "%d Watched", value("seen"));
    // The label reads "watchable" while the bar above reads "triggerable"; they are separate
    // entries of the dictionary.
    set_count("Triggerable", "%d Watchable", value("watchable"));
    set_count("Untriggerable", "%d Unsatisfied", value("unsatisfied"));
    set_count("Missed", "%d Missed", value("missed"));
}
