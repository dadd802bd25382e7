/*
 * Listens to signals of the parent simulation and turns them into player messages. Each handler
 * picks a text key and its named values, and send() translates the key, fills in the values and
 * passes the result to the simulation's new_message callback.
 */
#include "SimLogic/Sequence/Notification.h"

#include "SimLogic/Characters/Character.h"
#include "SimLogic/Characters/Characters.h"
#include "SimLogic/Characters/Faction.h"
#include "SimLogic/Club/AP.h"
#include "SimLogic/Club/Club.h"
#include "SimLogic/Club/ClubUpgrade.h"
#include "SimLogic/Club/ClubUpgrades.h"
#include "SimLogic/Club/Funds.h"
#include "SimLogic/Club/MC.h"
#include "SimLogic/SimGame/Sim.h"

#include "Global/Utils/G.h"

#include <fmt/format.h>

// The parent must be a Sim. Otherwise nothing is connected, and since the helpers are called only
// from these handlers, they can use sim_ without testing it.
void Notification::on_ready() {
    sim_ = dynamic_cast<Sim*>(get_parent());
    if (!sim_)
        return;
    // Only a drop is reported, as a positive number: a change of -2 is sent as "2". Gains and zero
    // send nothing.
    connect(sim_->ap().ap_changed, [this](int64_t v) {
        if (v < 0)
            send("ap_consumed:msg", {{"value", std::to_string(-v)}});
    });
    // The sign picks the message and a change of zero sends none. A loss of -200 is sent as "200".
    connect(sim_->funds().funds_changed, [this](int64_t v) {
        if (v > 0)
            send("funds_gained:msg", {{"value", std::to_string(v)}});
        else if (v < 0)
            send("funds_consumed:msg", {{"value", std::to_string(G::sub_sat(0, v))}});
    });
    Club& club = sim_->club();
    connect(club.club_leveled_up, [this] { send("club_leveled_up:msg"); });
    connect(club.club_fame_changed, [this](int64_t v) {
        send("fame_gained:msg", {{"value", std::to_string(v)}});
    });
    connect(club.club_fame_reached_base, [this] { send("club_fame_reached_base:msg"); });
    connect(club.club_fame_overflowed, [this] { send("club_fame_overflowed:msg"); });
    connect(club.club_fame_overflowed_at_max_level,
            [this] { send("club_fame_overflowed_at_max_level:msg"); });
    // The name is put in before send(), so the finished sentence itself is the key that gets
    // translated; it has no fields to fill.
    connect(club.club_name_changed,
            [this](const std::string& n) { send(fmt::format("Club name changed to {}", n)); });
    connect(sim_->mc().mc_name_changed,
            [this](const std::string& n) { send(fmt::format("MC name changed to {}", n)); });
    Characters& characters = sim_->character();
    // A character without a faction is announced with an empty faction name.
    connect(characters.character_known, [this](Character* c) {
        send("character_known:msg",
             {{"character", name_of(c)}, {"faction", name_of(c ? c->faction : nullptr)}});
    });
    connect(characters.character_faction_changed, [this](Character* c, Faction* old, Faction* now) {
        // A move within one faction changes nothing the player sees, and a first faction leaves none behind.
        if (old == now)
            return;
        if (!old) {
            send("character_faction_joined:msg", {{"character", name_of(c)}, {"faction", name_of(now)}});
            return;
        }
        send("character_faction_changed:msg",
             {{"character", name_of(c)}, {"old_faction", name_of(old)}, {"new_faction", name_of(now)}});
    });
    // The value is the difference, not the new total: going from 10 to 7 sends "-3", and a rise
    // carries no plus sign.
    connect(characters.character_property_changed, [this](Character* c, const std::string& var, int64_t o,
                                                          int64_t n) {
        send("character_property_changed:msg",
             {{"character", name_of(c)}, {"var_name", value_name(var)}, {"value", std::to_string(n - o)}});
    });
    connect(characters.character_property_reached_base, [this](Character* c, const std::string& var) {
        send("character_property_reached_base:msg",
             {{"character", name_of(c)}, {"var_name", value_name(var)}});
    });
    connect(characters.character_property_overflowed, [this](Character* c, const std::string& var) {
        send("character_property_overflowed:msg", {{"character", name_of(c)}, {"var_name", value_name(var)}});
    });
    connect(characters.character_no_next_love_event, [this](Character* c) {
        send("character_no_next_love_event:msg", {{"character", name_of(c)}});
    });
    connect(sim_->club_upgrades().club_upgrade_became_unlockable, [this](ClubUpgrade* u) {
        send("club_upgrade_became_unlockable:msg", {{"upgrade", name_of(u)}});
    });
}

std::string Notification::name_of(const SimNode* node) const {
    return node ? sim_->tr(node->trname()) : "";
}

// The display name of a property is stored under its own name plus ":name".
std::string Notification::value_name(const std::string& var_name) const {
    return sim_->tr(var_name + ":name");
}

// Does nothing when no new_message callback is set. Translation comes first because the
// placeholders stand in the translated text, where each language can place or repeat them freely.
void Notification::send(const std::string& key, const Fields& fields) {
    if (!sim_->new_message)
        return;
    std::string text = sim_->tr(key);
    for (const auto& [name, value] : fields) {
        const std::string placeholder = "{" + name + "}";
        // The search resumes behind the inserted value. With "5" for "{value}" at position 4 it
        // goes on from 5, so a value containing its own placeholder cannot loop forever.
        for (size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + value.size()))
            text.replace(at, placeholder.size(), value);
    }
    sim_->new_message(text);
}
