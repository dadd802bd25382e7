/*
 * Checks the exact texts, and their order, that reach the player when points, funds, fame,
 * properties, factions or names change. The fixture hooks two callbacks of the simulation: one
 * turns a key into a template from a small catalogue, the other appends each finished text to a
 * list. The message tests change state through the managers and then compare that whole list, so a
 * missing, extra or reordered message fails them.
 */
#include "SimLogic/Club/AP.h"
#include "SimLogic/Club/Funds.h"
#include "SimLogic/Club/MC.h"
#include "SimLogic/SimFixture.h"
#include "SimLogic/Time/Time.h"

#include <map>
#include <string>
#include <vector>

namespace {

class NotificationTest : public SimFixture {
protected:
    NotificationTest() {
        sim->translate = [this](const std::string& key) {
            // A key without an entry comes back as itself, which is why F2, whose name is not in
            // the catalogue, shows as F2:name in the expected texts.
            auto it = catalogue.find(key);
            return it == catalogue.end() ? key : it->second;
        };
        sim->new_message = [this](const std::string& text) { messages.push_back(text); };
        // No period passes when points run out, so only the spending speaks.
        sim->time().time = GTime::NIGHT;
    }
    std::map<std::string, std::string> catalogue{
        {"ap_consumed:msg", "-{value} AP"},
        {"funds_consumed:msg", "-{value}$"},
        {"fame_gained:msg", "+{value} fame"},
        {"club_fame_reached_base:msg", "fame full"},
        {"club_fame_overflowed:msg", "fame overflow"},
        {"character_property_changed:msg", "{character}: {var_name} +{value}"},
        {"character_faction_changed:msg", "{character}: {old_faction} -> {new_faction}"},
        {"A:name", "Aki"},
        {"F1:name", "Lamps"},
        {"inti:name", "intimacy"},
    };
    std::vector<std::string> messages;
};

using Messages = std::vector<std::string>;

TEST_F(NotificationTest, MessagesFollowTheNotifications) {
    sim->ap().consume_ap(1);
    sim->ap().refill_ap();
    sim->funds().add_funds(-30);
    // Level 0 has a base of 1, so the first point gives both the gain and the full message, while
    // the second finds no room and gives only the overflow.
    sim->club().level = 0;
    sim->club().add_fame(1);
    sim->club().add_fame(1);
    sim->character().character_add_property(a, "inti", 2);
    sim->character().change_character_faction(a, f2);
    sim->club().change_name("Lanterns");
    sim->mc().change_name("Kai");
    EXPECT_EQ(messages,
              (Messages{"-1 AP", "-30$", "+1 fame", "fame full", "fame overflow", "Aki: intimacy +2",
                        "Aki: Lamps -> F2:name", "Club name changed to Lanterns", "MC name changed to Kai"}));
}

// Found by the city's content: Lio, who starts without a faction, was said to leave "the " for the guild.
TEST_F(NotificationTest, AFactionChangeNamesWhatWasLeftOnlyWhenThereWasSomething) {
    catalogue["character_faction_joined:msg"] = "{character} joins {faction}";
    catalogue["B:name"] = "Bo";
    sim->character().change_character_faction(b, f1); // B has no faction yet
    // Moving A into the faction it already has sends nothing, so the expected list goes straight
    // from Bo to the move to F2.
    sim->character().change_character_faction(a, f1); // A is in F1 already
    sim->character().change_character_faction(a, f2);
    EXPECT_EQ(messages, (Messages{"Bo joins Lamps", "Aki: Lamps -> F2:name"}));
}

TEST_F(NotificationTest, FameAddedUpToTheBaseComesBeforeTheBaseMessage) {
    sim->club().level = 2;
    sim->club().add_fame(25);
    EXPECT_EQ(messages, (Messages{"+25 fame", "fame full"}));
}

TEST_F(NotificationTest, FameCappedByTheBaseShowsTheGainNotTheAmountAsked) {
    sim->club().level = 2;
    // The base at level 2 is 25, which leaves room for 5: asking for 100 reports +5 and then the
    // overflow message, not the full one.
    sim->club().fame = 20;
    sim->club().add_fame(100);
    EXPECT_EQ(sim->club().fame, 25);
    EXPECT_EQ(messages, (Messages{"+5 fame", "fame overflow"}));
}

TEST_F(NotificationTest, UntranslatedPropertiesAreKnown) {
    EXPECT_TRUE(a->is_tr_property_translated("title"));
    EXPECT_FALSE(a->is_tr_property_translated("name"));
}

} // namespace
