#pragma once

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Signal.h"
#include "engine/core/StringHash.h"
#include "engine/core/Variant.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

class AP;
class Characters;
class Club;
class ClubUpgrades;
class Events;
class Factions;
class Funds;
class Home;
class Jail;
class Locations;
class MC;
class RewardInfo;
class SimNode;
class Store;
class Time;
class UpdateUI;

// The simulation root: the managers and service nodes as its children, the sim nodes below them.
class Sim : public eng::Node {
    ENG_CLASS(Sim, eng::Node)
public:
    eng::Signal<> started;
    eng::Signal<> ended;

    // Builds the managers; content (characters, events, ...) is added below them before the root
    // enters the tree.
    Sim();
    ~Sim() override;
    static void bind_methods(eng::MethodTable& t);

    // The simulation root above a node, or null.
    static Sim* of(const eng::Node& node);

    Time& time() const { return *time_; }
    AP& ap() const { return *ap_; }
    Funds& funds() const { return *funds_; }
    MC& mc() const { return *mc_; }
    Club& club() const { return *club_; }
    Jail& jail() const { return *jail_; }
    Factions& faction() const { return *faction_; }
    Characters& character() const { return *character_; }
    Events& event() const { return *event_; }
    Locations& location() const { return *location_; }
    ClubUpgrades& club_upgrades() const { return *club_upgrades_; }
    RewardInfo& reward() const { return *reward_; }
    Home& home() const { return *home_; }
    Store& store() const { return *store_; }
    UpdateUI& update_ui() const { return *update_ui_; }

    // Wiring to the services outside the simulation, set by the application. Each may stay empty
    // (tools, tests): the simulation then does without it.
    // The story runner: starts the story event of a name (false when it cannot) ...
    std::function<bool(const std::string& name)> start_story;
    // ... tells ahead whether the story of a name can be loaded (and tells the player when not) ...
    std::function<bool(const std::string& name)> load_story;
    // ... and reports the end of each story event here.
    eng::Signal<const std::string&> story_event_ended;
    // Whether a story is on screen, an event's or a visit's (a visit is no event): no automatic event
    // starts over it.
    std::function<bool()> is_story_playing;
    // The persistent store, shared by all saves.
    std::function<void(const std::string& section, const std::string& key, const eng::Variant& value)>
        persistent_set;
    std::function<eng::Variant(const std::string& section, const std::string& key,
                               const eng::Variant& fallback)>
        persistent_get;
    // The translation catalogue; without one every key stands for itself.
    std::function<std::string(const std::string& key)> translate;
    // The on-screen messages.
    std::function<void(const std::string& text)> new_message;

    std::string tr(const std::string& key) const { return translate ? translate(key) : key; }

    // The random source of the simulation's draws: the game's one source unless a test gives its own.
    eng::Random& random() const { return random_ ? *random_ : eng::Random::global(); }
    void set_random(eng::Random* random) { random_ = random; }

    // Resets every member of "reset_on_new_game", in the order they joined it.
    void reset();
    void start_game() { started.emit(); }
    void end_game() { ended.emit(); }

    // "%name" (optionally followed by "/more/names") finds a sim node by its unique name wherever it
    // stands; any other path is looked up from here as usual.
    eng::Node* get_node(std::string_view path) const;
    template <class T>
    T* get_node_as(std::string_view path) const {
        return dynamic_cast<T*>(get_node(path));
    }
    // Resolves `path` from `base`: "%" names through the root, other paths from `base`.
    eng::Node* get_node_from(const eng::Node& base, std::string_view path) const;
    SimNode* find_sim_node(std::string_view name) const;

    // Sim nodes register their unique names as they enter the tree and when renamed.
    void register_sim_node(const std::string& name, SimNode& node);
    void unregister_sim_node(const std::string& name, SimNode& node);

private:
    std::unordered_map<std::string, SimNode*, eng::StringHash, std::equal_to<>> sim_nodes_;
    eng::Random* random_ = nullptr;
    Time* time_;
    AP* ap_;
    Funds* funds_;
    MC* mc_;
    Club* club_;
    Jail* jail_;
    Factions* faction_;
    Characters* character_;
    Events* event_;
    Locations* location_;
    ClubUpgrades* club_upgrades_;
    RewardInfo* reward_;
    Home* home_;
    Store* store_;
    UpdateUI* update_ui_;
};
