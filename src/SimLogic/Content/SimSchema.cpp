/*
 * Builds two tables, each once at its first lookup: the node classes a `children` list may name,
 * and the root's fixed nodes together with the collections under Events. A caller finds an entry
 * by its word or name, picks a setting with find(), reads the value as the setting's kind demands
 * and passes it to the setting's set function, which writes the member. An entry's finish, where
 * it has one, belongs after the last setting. The remaining functions classify existing nodes and
 * supply the wording for messages. The tables stay unchanged once built, so pointers into them
 * remain valid while the program runs.
 */
#include "SimLogic/Content/SimSchema.h"

#include "SimLogic/Characters/Character.h"
#include "SimLogic/Characters/Characters.h"
#include "SimLogic/Characters/Faction.h"
#include "SimLogic/Club/Club.h"
#include "SimLogic/Club/ClubUpgrade.h"
#include "SimLogic/Club/Funds.h"
#include "SimLogic/Club/MC.h"
#include "SimLogic/ConditionParser/Preconds.h"
#include "SimLogic/ConditionParser/Results.h"
#include "SimLogic/Events/CharacterEventCollection.h"
#include "SimLogic/Events/Episodes.h"
#include "SimLogic/Events/EventTypeCollection.h"
#include "SimLogic/Events/GatedEventCollection.h"
#include "SimLogic/Events/Interaction.h"
#include "SimLogic/Events/Interactions.h"
#include "SimLogic/Events/Mission.h"
#include "SimLogic/Events/Missions.h"
#include "SimLogic/Events/Playlets.h"
#include "SimLogic/Events/Scavs.h"
#include "SimLogic/Events/Support.h"
#include "SimLogic/Events/Supports.h"
#include "SimLogic/Locations/Location.h"
#include "SimLogic/Sequence/UpdateUI.h"
#include "SimLogic/Time/Time.h"

#include <algorithm>
#include <iterator>
#include <map>

using Kind = SimSchema::Kind;
using Setting = SimSchema::Setting;
using NodeClass = SimSchema::NodeClass;
using Value = SimSchema::Value;

namespace {

// The overload is picked by the type of the member, not by the setting's Kind, so the two must be
// kept in agreement by hand in the tables below. A member whose type has no overload here does not
// compile in field().
void assign(bool& out, const Value& v) {
    out = v.value.as_bool();
}
void assign(int64_t& out, const Value& v) {
    out = v.value.as_int();
}
void assign(std::string& out, const Value& v) {
    out = v.value.as_string();
}
void assign(double& out, const Value& v) {
    out = v.value.as_real();
}
void assign(eng::Color& out, const Value& v) {
    out = v.value.as_color();
}
void assign(eng::Dictionary& out, const Value& v) {
    out = v.value.as_dictionary();
}
void assign(eng::Array& out, const Value& v) {
    out = v.value.as_array();
}
void assign(EventTypeCollection::Mode& out, const Value& v) {
    // The cast checks nothing: the number must already be that of a Mode member when it arrives.
    out = static_cast<EventTypeCollection::Mode>(v.value.as_int());
}
void assign(std::vector<int64_t>& out, const Value& v) {
    // Cleared first, so the list from the content replaces the member's default instead of adding
    // to it. The same holds for the two lists below.
    out.clear();
    for (const eng::Variant& item : v.value.as_array())
        out.push_back(item.as_int());
}
void assign(std::vector<std::string>& out, const Value& v) {
    out.clear();
    for (const eng::Variant& item : v.value.as_array())
        out.push_back(item.as_string());
}
// Each item arrives as text and becomes a NodePath here; this is what separates NODE_PATH_LIST
// members from NODE_LIST ones, which keep strings.
void assign(std::vector<eng::NodePath>& out, const Value& v) {
    out.clear();
    for (const eng::Variant& item : v.value.as_array())
        out.emplace_back(item.as_string());
}

template <class C, class T>
Setting field(const char* name, T C::*member, Kind kind, const eng::Dictionary* enum_dict = nullptr,
              const char* node_class = "") {
    // C is the class that declares the member, even if the pointer is written through a subclass,
    // so one setting serves all subclasses: &SimNode::uid works for characters and events alike. A
    // node that is no C is left as it was, without any report.
    return Setting{name, kind, enum_dict, node_class, [member](eng::Node& node, const Value& v) {
                       if (auto* self = dynamic_cast<C*>(&node))
                           assign(self->*member, v);
                   }};
}

// A condition source sets both the text and its parsed records.
template <class C>
Setting conditions(const char* name, std::string C::*source, std::vector<FuncCall> C::*calls, Kind kind) {
    return Setting{name, kind, nullptr, "", [source, calls](eng::Node& node, const Value& v) {
                       if (auto* self = dynamic_cast<C*>(&node)) {
                           // Text and records are written together because the reload compares the
                           // texts alone to decide whether the records need copying.
                           self->*source = v.value.as_string();
                           self->*calls = v.calls;
                       }
                   }};
}

const eng::Dictionary& location_type_enum() {
    // Static because a Setting keeps only the address of its dictionary, which must therefore
    // outlive the tables.
    static const eng::Dictionary d{{"BUILDING", Location::BUILDING}, {"DISTRICT", Location::DISTRICT}};
    return d;
}

const eng::Dictionary& collection_mode_enum() {
    static const eng::Dictionary d{{"MERGE_TYPE", EventTypeCollection::MERGE_TYPE},
                                   {"ASSIGN_TYPE", EventTypeCollection::ASSIGN_TYPE}};
    return d;
}

std::vector<Setting> sim_node_settings() {
    // The start of the list for every class derived from SimNode; each caller gets a copy of its
    // own to extend.
    return {field("uid", &SimNode::uid, Kind::STRING)};
}

std::vector<Setting> event_settings() {
    // Returned by value, so that missions, supports and interactions can append their own settings
    // without changing those of plain events.
    std::vector<Setting> s = sim_node_settings();
    const std::vector<Setting> own{
        Setting{"type", Kind::ENUM, &Event::type_enum(), "",
                [](eng::Node& node, const Value& v) {
                    if (auto* e = dynamic_cast<Event*>(&node))
                        e->type = v.value.as_int();
                }},
        field("involvers_paths", &Event::involvers_paths, Kind::NODE_LIST, nullptr, "Character"),
        field("location_path", &Event::location_path, Kind::NODE, nullptr, "Location"),
        field("should_show_in_gallery", &Event::should_show_in_gallery, Kind::BOOL),
        field("cover_in_gallery", &Event::cover_in_gallery, Kind::STRING),
        field("is_subplot", &Event::is_subplot, Kind::BOOL),
        // Checked as result calls when the content loads; the gallery checks it again before a replay.
        Setting{"pre_replay_code", Kind::RESULTS, nullptr, "",
                [](eng::Node& node, const Value& v) {
                    // Only the text is stored; the parsed records in v.calls are dropped, unlike
                    // in conditions().
                    if (auto* e = dynamic_cast<Event*>(&node))
                        e->pre_replay_code = v.value.as_string();
                }},
        field("max_count", &Event::max_count, Kind::INT),
        conditions("preconds_source", &Event::preconds_source, &Event::preconds, Kind::PRECONDS),
        conditions("results_source", &Event::results_source, &Event::results, Kind::RESULTS),
        field("pre_events", &Event::pre_events, Kind::NODE_PATH_LIST, nullptr, "Event"),
        field("post_events", &Event::post_events, Kind::NODE_PATH_LIST, nullptr, "Event"),
        field("meta", &Event::meta, Kind::DICTIONARY),
    };
    s.insert(s.end(), own.begin(), own.end());
    return s;
}

const std::vector<std::string>& event_children() {
    // Shared by the six collections, CharacterEventCollection and Group. As the last two are in
    // the list themselves, groupings may nest in one another.
    static const std::vector<std::string> words{
        "Event", "Mission", "Support", "Interaction", "CharacterEventCollection", "Group"};
    return words;
}

std::map<std::string, NodeClass, std::less<>> make_node_classes() {
    // std::less<> lets find() take a string_view without building a std::string for each lookup.
    std::map<std::string, NodeClass, std::less<>> out;
    // Passing c.word next to the moved c is sound: both travel as references, and the map's pair
    // builds its key before its value, so the word is copied before c is emptied. A word added
    // twice would keep its first entry.
    auto add = [&out](NodeClass c) { out.emplace(c.word, std::move(c)); };

    std::vector<Setting> character = sim_node_settings();
    // The elements of an initializer list are const and cannot be moved from, so each is copied
    // into s and that copy is moved into the vector.
    for (Setting s :
         {field("color", &Character::color, Kind::COLOR), field("avatar", &Character::avatar, Kind::STRING),
          field("chibi", &Character::chibi, Kind::STRING), field("stand", &Character::stand, Kind::STRING),
          field("jail_stand", &Character::jail_stand, Kind::STRING),
          field("romanceable", &Character::romanceable, Kind::BOOL),
          field("use_inti", &Character::use_inti, Kind::BOOL),
          field("use_hare", &Character::use_hare, Kind::BOOL),
          field("use_subm", &Character::use_subm, Kind::BOOL),
          field("default_faction", &Character::default_faction, Kind::NODE, nullptr, "Faction")})
        character.push_back(std::move(s));
    // The two empty braces at the end are finish and children: no step after the settings, and no
    // `children` list below a character. The entries for factions, locations, upgrades and events
    // end the same way.
    add({"Character", [] { return std::make_unique<Character>(); }, character, {}, {}});

    std::vector<Setting> faction = sim_node_settings();
    faction.push_back(field("color", &Faction::color, Kind::COLOR));
    add({"Faction", [] { return std::make_unique<Faction>(); }, faction, {}, {}});

    std::vector<Setting> location = sim_node_settings();
    for (Setting s : {Setting{"type", Kind::ENUM, &location_type_enum(), "",
                              [](eng::Node&node, const Value&v) {
                                  // Set by hand because no assign() overload takes a
                                  // Location::Type. As with the collection mode, the cast does not
                                  // check the number.
                                  if (auto* l = dynamic_cast<Location*>(&node))
                                      l->type = static_cast<Location::Type>(v.value.as_int());
                              }},
                      field("slots_setup", &Location::slots_setup, Kind::ENUM_LIST, &Event::type_enum()),
                      conditions("display_preconds_source", &Location::display_preconds_source,
                                 &Location::display_preconds, Kind::PRECONDS),
                      conditions("clickable_preconds_source", &Location::clickable_preconds_source,
                                 &Location::clickable_preconds, Kind::PRECONDS),
                      field("day_story_event_name", &Location::day_story_event_name, Kind::STRING),
                      field("night_story_event_name", &Location::night_story_event_name, Kind::STRING)})
        location.push_back(std::move(s));
    add({"Location", [] { return std::make_unique<Location>(); }, location, {}, {}});

    std::vector<Setting> upgrade = sim_node_settings();
    for (Setting s :
         {field("icon", &ClubUpgrade::icon, Kind::STRING), field("price", &ClubUpgrade::price, Kind::INT),
          conditions("preconds_source", &ClubUpgrade::preconds_source, &ClubUpgrade::preconds,
                     Kind::PRECONDS),
          field("script_path", &ClubUpgrade::script_path, Kind::STRING),
          field("script_args", &ClubUpgrade::script_args, Kind::ARRAY)})
        upgrade.push_back(std::move(s));
    add({"ClubUpgrade", [] { return std::make_unique<ClubUpgrade>(); }, upgrade, {}, {}});

    add({"Event", [] { return std::make_unique<Event>(); }, event_settings(), {}, {}});
    // One list for both team classes. add() receives a copy each time, so the list is still whole
    // for the second call.
    std::vector<Setting> team = event_settings();
    team.push_back(field("team_size", &TeamEvent::team_size, Kind::INT));
    add({"Mission", [] { return std::make_unique<Mission>(); }, team, {}, {}});
    add({"Support", [] { return std::make_unique<Support>(); }, team, {}, {}});
    std::vector<Setting> interaction = event_settings();
    // Comes on top of the preconds_source every event has: an interaction carries two separate
    // condition texts, each with its own records.
    interaction.push_back(conditions("display_preconds_source", &Interaction::display_preconds_source,
                                     &Interaction::display_preconds, Kind::PRECONDS));
    add({"Interaction", [] { return std::make_unique<Interaction>(); }, interaction, {}, {}});

    // Starts without sim_node_settings() because this class derives from eng::Node, not SimNode,
    // and so has no uid to set.
    add({"CharacterEventCollection",
         [] { return std::make_unique<CharacterEventCollection>(); },
         {field("characters_paths", &CharacterEventCollection::characters_paths, Kind::NODE_LIST, nullptr,
                "Character")},
         {},
         event_children()});
    // A bare node that only holds others, with no settings at all.
    add({"Group", [] { return std::make_unique<eng::Node>(); }, {}, {}, event_children()});
    return out;
}

std::map<std::string, NodeClass, std::less<>> make_fixed_nodes() {
    std::map<std::string, NodeClass, std::less<>> out;
    auto add = [&out](const std::string& name, std::vector<Setting> settings,
                      std::vector<std::string> children = {}, std::function<void(eng::Node&)> finish = {}) {
        // make stays empty for the root's own children, and calling an empty std::function throws.
        // Only the collections added further down can be made through their entry.
        out.emplace(name, NodeClass{name, {}, std::move(settings), std::move(finish), std::move(children)});
    };
    add("Time", {field("initial_time", &Time::initial_time, Kind::INT)});
    // An entry without settings still matters: fixed_node() finds the name and can tell it from an
    // unknown one.
    add("AP", {});
    add("Funds", {field("initial_funds", &Funds::initial_funds, Kind::INT)});
    add("MC", {field("mc_path", &MC::mc_path, Kind::NODE, nullptr, "Character")});
    add("Club",
        {field("club_name", &Club::club_name, Kind::STRING),
         field("initial_fame", &Club::initial_fame, Kind::INT),
         field("initial_level", &Club::initial_level, Kind::INT),
         field("max_level", &Club::max_level, Kind::INT),
         field("fame_base_per_level", &Club::fame_base_per_level, Kind::INT_LIST)},
        {},
        // The bases follow the highest level, whichever of the two the file names first.
        [](eng::Node& node) {
            if (auto* club = dynamic_cast<Club*>(&node)) {
                // Has to wait for finish: run from the setter of max_level, it would act before a
                // fame_base_per_level that stands later in the file.
                club->set_max_level(club->max_level);
                // Fame and level are derived here and are no settings themselves. With
                // initial_fame 50 in the content, fame becomes 50; if the content leaves it out,
                // the member's own default is copied.
                club->fame = club->initial_fame;
                club->level = club->initial_level;
            }
        });
    add("Jail", {});
    add("Factions", {}, {"Faction"});
    add("Characters", {field("inti_base", &Characters::inti_base, Kind::INT)}, {"Character"});
    // No child words here, since what lies under Events is not written as a `children` list of
    // classes: the collections have entries of their own, found by name.
    add("Events", {});
    add("Locations", {}, {"Location"});
    add("ClubUpgrades", {}, {"ClubUpgrade"});
    add("RewardInfo", {});
    add("Home", {});
    add("Sequence", {});
    add("SelfCorrection", {});
    // The class given with each path is what the target must be; is_a() counts subclasses, so a
    // path that asks for an Event may also lead to a more special kind of event.
    add("UpdateUI",
        {field("show_fame_event_path", &UpdateUI::show_fame_event_path, Kind::NODE, nullptr, "Event"),
         field("show_record_book_event_path", &UpdateUI::show_record_book_event_path, Kind::NODE, nullptr,
               "Event"),
         field("show_main_plans_event_path", &UpdateUI::show_main_plans_event_path, Kind::NODE, nullptr,
               "Event"),
         field("show_interrogation_upgrade_path", &UpdateUI::show_interrogation_upgrade_path, Kind::NODE,
               nullptr, "ClubUpgrade")});
    add("Notification", {});
    add("Store", {});
    add("Tools", {});
    // The collections under Events; each is made by the loader, with the settings of its kind.
    auto collection = [&out](const std::string& name, std::function<std::unique_ptr<eng::Node>()> make,
                             std::vector<Setting> own) {
        // Mode and type come first for each collection, followed by what its own class adds. The
        // name serves as both key and word.
        std::vector<Setting> settings{
            field("mode", &EventTypeCollection::mode, Kind::ENUM, &collection_mode_enum()),
            field("type", &EventTypeCollection::type, Kind::ENUM, &Event::type_enum())};
        settings.insert(settings.end(), own.begin(), own.end());
        out.emplace(name, NodeClass{name, std::move(make), std::move(settings), {}, event_children()});
    };
    // Called once for each of the two gated collections, so each gets its own vector.
    auto gated = [] {
        return std::vector<Setting>{
            field("chance_per_location", &GatedEventCollection::chance_per_location, Kind::REAL),
            field("enabler_upgrade_path", &GatedEventCollection::enabler_upgrade_path, Kind::NODE, nullptr,
                  "ClubUpgrade")};
    };
    collection("Episodes", [] { return std::make_unique<Episodes>(); }, {});
    collection("Playlets", [] { return std::make_unique<Playlets>(); },
               {field("expression_str", &Playlets::expression_str, Kind::STRING)});
    collection("Scavs", [] { return std::make_unique<Scavs>(); },
               {field("chance_per_location", &Scavs::chance_per_location, Kind::REAL)});
    // The plural names are the collections, the singular ones in make_node_classes() the events
    // inside them. They live in separate maps, so "Missions" is unknown to node_class() and
    // "Mission" to fixed_node().
    collection(
        "Missions", [] { return std::make_unique<Missions>(); }, gated());
    collection(
        "Supports", [] { return std::make_unique<Supports>(); }, gated());
    collection("Interactions", [] { return std::make_unique<Interactions>(); }, {});
    return out;
}

} // namespace

// Null for a name the class does not know. The first match wins, so a setting appended under a
// name already in the list would never be reached.
const Setting* NodeClass::find(std::string_view name) const {
    for (const Setting& s : settings)
        if (s.name == name)
            return &s;
    return nullptr;
}

const NodeClass* SimSchema::node_class(std::string_view word) {
    // Built on the first call and kept; initialization of a local static runs once even if several
    // threads arrive together.
    static const auto classes = make_node_classes();
    auto it = classes.find(word);
    return it == classes.end() ? nullptr : &it->second;
}

// Also answers for the six collections, so a result that is not null does not prove the name is a
// direct child of the root; fixed_names() tells that.
const NodeClass* SimSchema::fixed_node(std::string_view name) {
    static const auto nodes = make_fixed_nodes();
    auto it = nodes.find(name);
    return it == nodes.end() ? nullptr : &it->second;
}

// Written out because the map of entries is sorted by name and cannot give this order. A name
// added here needs an entry in make_fixed_nodes() too, or fixed_node() returns null for it.
const std::vector<std::string>& SimSchema::fixed_names() {
    static const std::vector<std::string> names{
        "Time",           "AP",       "Funds",        "MC",           "Club",       "Jail", "Factions",
        "Characters",     "Events",   "Locations",    "ClubUpgrades", "RewardInfo", "Home", "Sequence",
        "SelfCorrection", "UpdateUI", "Notification", "Store",        "Tools"};
    return names;
}

bool SimSchema::is_saved_elsewhere(std::string_view name) {
    // The services outside the simulation that save a section of their own.
    static constexpr std::string_view SERVICES[] = {"Main", "Story"};
    const std::vector<std::string>& fixed = fixed_names();
    // Exact names only: "Funds" and "Story" give true. "Missions" gives false, because the
    // collections are not among the fixed names.
    return std::find(std::begin(SERVICES), std::end(SERVICES), name) != std::end(SERVICES) ||
           std::find(fixed.begin(), fixed.end(), name) != fixed.end();
}

const std::vector<std::string>& SimSchema::collection_names() {
    static const std::vector<std::string> names{"Episodes", "Playlets", "Scavs",
                                                "Missions", "Supports", "Interactions"};
    return names;
}

// Several words can fit one node: a Mission answers to "Mission" and to "Event". Words without a
// test here, such as "Group" or "CharacterEventCollection", give false for every node.
bool SimSchema::is_a(const eng::Node& node, std::string_view word) {
    if (word == "Character")
        return dynamic_cast<const Character*>(&node) != nullptr;
    if (word == "Faction")
        return dynamic_cast<const Faction*>(&node) != nullptr;
    if (word == "Location")
        return dynamic_cast<const Location*>(&node) != nullptr;
    if (word == "ClubUpgrade")
        return dynamic_cast<const ClubUpgrade*>(&node) != nullptr;
    if (word == "Event")
        return dynamic_cast<const Event*>(&node) != nullptr;
    if (word == "Mission")
        return dynamic_cast<const Mission*>(&node) != nullptr;
    if (word == "Support")
        return dynamic_cast<const Support*>(&node) != nullptr;
    if (word == "Interaction")
        return dynamic_cast<const Interaction*>(&node) != nullptr;
    return false;
}

std::string SimSchema::class_word(const eng::Node& node) {
    // The order matters. The special kinds of event stand before "Event", which would otherwise
    // match first and hide them.
    for (const char* word :
         {"Mission", "Support", "Interaction", "Event", "Character", "Faction", "Location", "ClubUpgrade"})
        if (is_a(node, word))
            return word;
    return "";
}

const FuncLibrary& SimSchema::library(Kind kind) {
    // Meant for the two condition kinds. Any kind other than RESULTS gets the precondition
    // library, with no error for one that has no library.
    if (kind == Kind::RESULTS)
        return Results::instance();
    return Preconds::instance();
}

std::string SimSchema::enum_names(const eng::Dictionary& enum_dict) {
    std::string out = "[";
    for (const auto& [name, value] : enum_dict) {
        // Longer than the opening bracket means a name is already in, so a comma is due. An empty
        // dictionary gives "[]".
        if (out.size() > 1)
            out += ", ";
        out += name.as_string();
    }
    return out + "]";
}

const char* SimSchema::kind_name(Kind kind) {
    // There is no default case, so compilers that check switches over enums can point out a Kind
    // added without a phrase. The return after the switch covers values outside the enum.
    switch (kind) {
    case Kind::BOOL:
        return "a boolean";
    case Kind::INT:
        return "an integer";
    case Kind::REAL:
        return "a number";
    case Kind::STRING:
        return "a text";
    case Kind::COLOR:
        return "a colour \"#rrggbb\"";
    case Kind::INT_LIST:
        return "a list of integers";
    case Kind::ENUM:
        return "an enumeration member";
    case Kind::ENUM_LIST:
        return "a list of enumeration members";
    case Kind::NODE:
        return "a node path";
    case Kind::NODE_LIST:
    // Both list kinds share a phrase because they are written alike in the content and differ only
    // in how the node stores them.
    case Kind::NODE_PATH_LIST:
        return "a list of node paths";
    case Kind::PRECONDS:
        return "precondition source text";
    case Kind::RESULTS:
        return "result source text";
    case Kind::DICTIONARY:
        return "a map";
    case Kind::ARRAY:
        return "a list";
    }
    return "a value";
}
