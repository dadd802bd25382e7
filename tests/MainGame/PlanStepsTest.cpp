/*
 * Checks how the preconditions of the next love event, or of the next club level, become rows of a
 * plan tree. A test parses condition source into an event, asks PlanSteps for the rows and
 * compares them as strings. Row 0 is the root, and each step below it carries a sentence filled
 * with values and a flag for whether it is met. The sentences come from a small table through the
 * simulation's translate hook.
 */
#include "MainGame/MainPlans/PlanSteps.h"

#include "SimLogic/ConditionParser/ConditionParser.h"
#include "SimLogic/ConditionParser/Preconds.h"
#include "SimLogic/SimFixture.h"

#include <map>

namespace {

// Sentences that show every value they are given, so a test reads which values a step filled in.
const std::map<std::string, std::string> kTexts = {
    {"PlanItem-NoNextLoveEvent", "no next"},
    {"PlanItem-HasNextLoveEvent", "next"},
    {"PlanItem-is_inti_gte", "inti {inti}/{target_inti}"},
    {"PlanItem-is_subm_gte", "subm {subm}/{target_subm} of {character}"},
    {"PlanItem-has_seen", "seen with {involver}"},
    {"PlanItem-is_day_after_event", "{days} days after {involver}"},
    {"PlanItem-has_seen-no_invovler", "seen alone"},
    {"PlanItem-is_club_fame_gte", "club {club_lvl}/{target_club_lvl}"},
    {"PlanItem-is_club_upgrade_unlocked", "upgrade {club_upgrade}"},
    {"ClubPlanItem-ReachedMaxLevel", "max"},
    {"ClubPlanItem-HasNextLevel", "level up"},
    {"ClubPlanItem-is_club_fame_gte", "fame {fame}/{target_fame}"},
    {"ClubPlanItem-has_seen-no_invovler", "club seen alone"},
    {"A:name", "Ada"},
    {"B:name", "Bram"},
    {"Gym:name", "Gymnasium"},
};

class PlanStepsTest : public SimFixture {
protected:
    PlanStepsTest() {
        // A key missing from the table comes back unchanged, so a step without a sentence shows up
        // as its bare key, as has_not_seen does below.
        sim->translate = [](const std::string& key) {
            auto it = kTexts.find(key);
            return it == kTexts.end() ? key : it->second;
        };
        // The involvers decide both whose love events these are and which sentence a step gets: e2
        // can name Bram, while d3_1 is left without anyone.
        event("a_inti_1")->involvers = {a};
        event("a_inti_2")->involvers = {a};
        event("e2")->involvers = {b};
    }

    // Replaces the event's preconditions with the parsed source. A failed ASSERT leaves only this
    // helper, so the test itself would run on with the old conditions.
    void set_preconds(const char* name, const char* source) {
        ConditionParser::Result r = ConditionParser().parse_code_and_validate(source, Preconds::instance());
        ASSERT_EQ(r.errors, "");
        event(name)->preconds = r.conditions;
    }

    // Flattens rows for comparison: depth 1, text "inti 4/10" and not met gives "1 inti 4/10
    // (unmet)".
    static std::vector<std::string> texts(const std::vector<PlanSteps::Row>& rows) {
        std::vector<std::string> out;
        for (const PlanSteps::Row& row : rows)
            out.push_back(std::to_string(row.depth) + " " + row.text + (row.met ? "" : " (unmet)"));
        return out;
    }
};

TEST_F(PlanStepsTest, LoveEventStepsAreItsPreconditionsAsSentences) {
    a->inti = 4;
    b->subm = 7;
    struct Case {
        const char* preconds;
        std::vector<std::string> rows;
    };
    // An event without involvers has no name to show, so is_day_after_event on d3_1 falls back to
    // the "seen alone" sentence and drops its days.
    const Case cases[] = {
        // Day and weekday conditions are never steps.
        {"is_weekday [ monday ]\nis_dayperiod [ night ]\nis_inti_gte A 10",
         {"0 next", "1 inti 4/10 (unmet)"}},
        {"is_inti_gte A 3", {"0 next", "1 inti 4/3"}},
        // A value step reads the character it names.
        {"is_subm_gte B 5", {"0 next", "1 subm 7/5 of Bram"}},
        {"has_seen e2", {"0 next", "1 seen with Bram (unmet)"}},
        {"is_day_after_event e2 2", {"0 next", "1 2 days after Bram (unmet)"}},
        {"has_seen d3_1", {"0 next", "1 seen alone (unmet)"}},
        {"is_day_after_event d3_1 1", {"0 next", "1 seen alone (unmet)"}},
        {"is_club_fame_gte 2 0", {"0 next", "1 club 1/2 (unmet)"}},
        {"is_club_upgrade_unlocked Gym", {"0 next", "1 upgrade Gymnasium (unmet)"}},
        {"has_not_seen e2", {"0 next", "1 PlanItem-has_not_seen"}},
    };
    for (const Case& c : cases) {
        set_preconds("a_inti_1", c.preconds);
        EXPECT_EQ(texts(PlanSteps::for_character(*sim, *a)), c.rows) << c.preconds;
    }
}

TEST_F(PlanStepsTest, TheCharactersOwnEarlierEventIsNoStep) {
    // With the first event seen, a_inti_2 becomes the next one. Both of its conditions on a_inti_1
    // are left out, and only e2 remains as a step.
    event("a_inti_1")->seen = true;
    set_preconds("a_inti_2", "has_seen a_inti_1\nis_day_after_event a_inti_1 1\nhas_seen e2");
    EXPECT_EQ(texts(PlanSteps::for_character(*sim, *a)),
              (std::vector<std::string>{"0 next", "1 seen with Bram (unmet)"}));
}

TEST_F(PlanStepsTest, ACharacterWithoutAFurtherLoveEventHasOnlyTheRoot) {
    // Being an involver of e2 is not enough: that event does not count as a love event of b.
    EXPECT_EQ(texts(PlanSteps::for_character(*sim, *b)), std::vector<std::string>{"0 no next"});
}

TEST_F(PlanStepsTest, TheClubTreeListsTheNextLevelUp) {
    // The event is named after the level it leads to, so it is the one listed while the club is at
    // level 1.
    add_named<Event>(sim->event(), "club_up_2");
    // The club tree shows the second number, fame 3 of 5, where a character's tree shows the first
    // as the club level. The period condition yields no row here either.
    set_preconds("club_up_2", "is_dayperiod [ night ]\nis_club_fame_gte 1 5\nhas_seen d3_1");
    sim->club().level = 1;
    sim->club().fame = 3;
    EXPECT_EQ(texts(PlanSteps::for_club(*sim)),
              (std::vector<std::string>{"0 level up", "1 fame 3/5 (unmet)", "1 club seen alone (unmet)"}));
    // No level-up event for the next level: the root alone.
    sim->club().level = 2;
    EXPECT_EQ(texts(PlanSteps::for_club(*sim)), std::vector<std::string>{"0 level up"});
    // At level 3 the root changes its sentence, whereas level 2 still says "level up" even with no
    // event to list.
    sim->club().level = 3;
    EXPECT_EQ(texts(PlanSteps::for_club(*sim)), std::vector<std::string>{"0 max"});
}

} // namespace
