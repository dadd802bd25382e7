/*
 * Checks how character values grow, which signals tell of it, and how love events, lists and
 * factions are kept. The fixture turns four of the manager's signals into lines of a log, and add
 * clears that log before each addition, so a comparison shows which signals one addition sent and
 * in what order. Values carry over from one addition to the next within a test, so the order of
 * the steps is part of what is expected.
 */
#include "SimLogic/SimFixture.h"
#include "engine/core/Console.h"

#include <string>
#include <vector>

namespace {

class CharactersTest : public SimFixture {
protected:
    CharactersTest() {
        Characters& m = sim->character();
        m.character_property_changed.connect([this](Character*, const std::string& p, int64_t o, int64_t n) {
            log.push_back("changed " + p + " " + std::to_string(o) + "->" + std::to_string(n));
        });
        m.character_property_reached_base.connect(
            [this](Character*, const std::string& p) { log.push_back("base " + p); });
        m.character_property_overflowed.connect(
            [this](Character*, const std::string& p) { log.push_back("overflow " + p); });
        m.character_no_next_love_event.connect([this](Character*) { log.push_back("no love event"); });
    }
    bool add(Character* c, const char* property, int64_t value) {
        log.clear();
        return sim->character().character_add_property(c, property, value);
    }
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(CharactersTest, IntiGrowsInStepsPacedByLoveEvents) {
    struct Step {
        int64_t value;
        bool grew;
        int64_t after;
        Log log;
    };
    // inti_base 5, love events of steps 1 and 2; step 1's is seen after the third addition.
    const Step steps[] = {
        {3, true, 3, {"changed inti 0->3"}}, {2, true, 5, {"changed inti 3->5", "base inti"}},
        {1, false, 5, {"overflow inti"}},    {7, true, 10, {"changed inti 5->10", "overflow inti"}},
        {1, false, 10, {"no love event"}},
    };
    // 3 and then 2 reach the base of 5 exactly, which tells base and no overflow. The next 1 is
    // refused while a_inti_1 is unseen. Once it is seen the limit is 10: 5 + 7 would be 12, is cut
    // to 10 and still counts as growth. At 10, one more finds no love event to go on with.
    for (size_t i = 0; i < std::size(steps); ++i) {
        if (i == 3)
            event("a_inti_1")->seen = true;
        EXPECT_EQ(add(a, "inti", steps[i].value), steps[i].grew) << "step " << i;
        EXPECT_EQ(a->inti, steps[i].after) << "step " << i;
        EXPECT_EQ(log, steps[i].log) << "step " << i;
    }
}

TEST_F(CharactersTest, OtherValuesStopAt555) {
    // 550 + 10 would be 560, so the value stops at 555 and the excess is told as an overflow; the
    // call still returns true because the value grew. 550 + 5 below lands on 555 exactly and tells
    // base instead.
    a->hare = 550;
    EXPECT_TRUE(add(a, "hare", 10));
    EXPECT_EQ(a->hare, 555);
    EXPECT_EQ(log, (Log{"changed hare 550->555", "overflow hare"}));
    a->subm = 550;
    EXPECT_TRUE(add(a, "subm", 5));
    EXPECT_EQ(log, (Log{"changed subm 550->555", "base subm"}));
    // B has no love event of step 1, so its inti never grows, even from 0.
    EXPECT_FALSE(add(b, "inti", 1));
    EXPECT_EQ(log, (Log{"no love event"}));
    // Adding zero is turned down without a signal, a negative amount with an error on the console.
    EXPECT_FALSE(add(b, "hare", 0));
    EXPECT_TRUE(log.empty());
    eng::ConsoleCapture console;
    EXPECT_FALSE(add(b, "hare", -1));
    EXPECT_EQ(console.errors(), (std::vector<std::string>{"Negative add_love value."}));
    EXPECT_FALSE(add(b, "charm", 1));
}

TEST_F(CharactersTest, LoveEventLookUps) {
    Characters& m = sim->character();
    EXPECT_EQ(m.get_next_inti_event(*a), event("a_inti_1"));
    event("a_inti_1")->seen = true;
    EXPECT_EQ(m.get_next_inti_event(*a), event("a_inti_2"));
    EXPECT_EQ(m.get_next_inti_event(*b), nullptr);
    // 7 lies between 5 and 10, the stretch that a_inti_1 opened, so that event is the current one
    // and 10 is the most inti can reach for now.
    a->inti = 7;
    eng::ConsoleCapture console;
    EXPECT_EQ(m.get_current_inti_event(*a), event("a_inti_1"));
    EXPECT_EQ(console.lines(), (std::vector<std::string>{"%a_inti_1"}));
    EXPECT_EQ(m.get_current_max_inti(*a), 10);
    EXPECT_TRUE(m.has_next_inti_event(*a));
}

TEST_F(CharactersTest, ListsAndFactions) {
    Characters& m = sim->character();
    EXPECT_TRUE(m.add_character_to_rb(a));
    // A second addition also returns true but leaves a single entry, so a caller need not check
    // first.
    EXPECT_TRUE(m.add_character_to_rb(a));
    EXPECT_EQ(m.rb_characters.size(), 1u);
    EXPECT_TRUE(m.has_charater_in_rb(a));
    EXPECT_FALSE(m.has_charater_in_mp(a));
    a->romanceable = true;
    EXPECT_EQ(m.get_romanceable_characters(), (std::vector<Character*>{a}));

    std::vector<std::string> seen;
    m.character_faction_changed.connect([&](Character*, Faction* old, Faction* now) {
        // Either faction can be null: the first change below starts from none.
        seen.push_back((old ? old->get_name() : "none") + "->" + (now ? now->get_name() : "none"));
    });
    m.updated.connect([&] { seen.push_back("updated"); });
    // Each change tells of the faction first and sends updated after it, so the four entries
    // alternate.
    EXPECT_TRUE(m.change_character_faction(b, f2));
    EXPECT_TRUE(m.change_character_faction(a, f2));
    EXPECT_EQ(seen, (std::vector<std::string>{"none->F2", "updated", "F1->F2", "updated"}));
    // A change touches both lists: the new faction gains its members in the order they joined, and
    // the old one loses the one that left.
    EXPECT_EQ(f2->members, (std::vector<Character*>{b, a}));
    EXPECT_TRUE(f1->members.empty());
}

} // namespace
