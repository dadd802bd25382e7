#pragma once

#include "SimLogic/ConditionParser/FuncCall.h"
#include "SimLogic/SimNode/SimNode.h"
#include "engine/core/Signal.h"

#include <cstdint>
#include <string>
#include <vector>

class Character;
class Location;

// One playable piece of the simulation: a story event with its preconditions, results and bookkeeping.
class Event : public SimNode {
    ENG_CLASS(Event, SimNode)
public:
    enum BaseType : int { AUTO_EVENT = 1, LOCATION_EVENT = 2, BUTTON_EVENT = 4, EPISODE = 8 };
    enum LogicType : int {
        AUTO_EPISODE = 8 + AUTO_EVENT,
        LOCATION_EPISODE = 8 + LOCATION_EVENT,
        PLAYLET = 16 + LOCATION_EVENT,
        SCAV = 32 + LOCATION_EVENT,
        MISSION = 64 + LOCATION_EVENT,
        INTERACTION = 128 + BUTTON_EVENT,
        SUPPORT = 256 + LOCATION_EVENT,
    };
    // Every named type, base bits and concrete kinds, as member name to value in declaration order.
    static const eng::Dictionary& type_enum();
    static const eng::Dictionary& logic_type_enum();
    // "AutoEvent", "Playlet", ...; a combination that is no member is named after the largest
    // member whose bits it holds ("" when it holds none).
    static std::string type_name_of(int64_t type);

    // Stands for never in start_time and end_time.
    static constexpr int64_t _INF = 1 << 20;

    // Settings.
    int64_t type = AUTO_EPISODE;
    std::vector<std::string> involvers_paths;
    std::string location_path;
    bool should_show_in_gallery = false;
    std::string cover_in_gallery;
    bool is_subplot = false;
    std::string pre_replay_code;
    int64_t max_count = 1;
    std::vector<FuncCall> preconds;
    std::string preconds_source;
    std::vector<FuncCall> results;
    std::string results_source;
    std::vector<eng::NodePath> pre_events, post_events;
    eng::Dictionary meta;

    // Derived when the tree is built.
    std::vector<Character*> involvers;
    Location* location = nullptr;

    // State.
    bool playing = false;
    bool seen = false;
    bool missed = false;
    int64_t start_time = _INF;
    int64_t end_time = _INF;
    int64_t count = 0;
    int64_t count_of_day = 0;
    bool triggerable = false;
    bool triggerable_in_week = false;
    bool prstnt_seen = false;

    eng::Signal<> started;
    // After started, when the story then did not start: the event is as it was before.
    eng::Signal<> start_undone;
    eng::Signal<> ended;
    eng::Signal<bool> triggerability_changed;
    eng::Signal<> consume_ap;

    static const char* static_get_class() { return "Event"; }
    static void bind_methods(eng::MethodTable& t);

    std::string get_type_name() const { return type_name_of(type); }
    // Members of the group "Event" are counted, refreshed and tracked by the events manager.
    virtual bool joins_event_group() const { return true; }
    bool has_type_bits(int64_t bits) const { return (type & bits) == bits; }

    // Starts the event: with its story unless the kind plays none by default.
    bool start() { return start(runs_story_by_default()); }
    // With run_story the story event of the same name plays and the event ends when it ends;
    // without (or with no story runner wired), the event ends at once. A story the runner cannot load
    // or start leaves the event as it was: false, nothing started, no results. So does a start the
    // kind refuses (a team with a member who is away).
    bool start(bool run_story);
    // Ends the event and runs its results.
    void end();
    // Ends the event when the story runner reports the end of its story event (the first report
    // only, whatever it names).
    void queue_end();
    bool is_waiting_for_story_end() const { return story_end_.valid(); }

    // Finds the nodes of involvers_paths and location_path.
    void resolve_links();
    // Recomputes triggerable, triggerable_in_week and missed; true when triggerable changed.
    bool update_triggerability();
    // Why the latest refresh found the event untriggerable, one reason a line. The text is made on
    // request, so the refresh of thousands of events builds no strings.
    std::string get_untriggerable_reasons() const;

    void reset() override;
    eng::Dictionary serialize() const override;
    void deserialize(const eng::Dictionary& data) override;
    eng::Dictionary get_dict() const override;
    eng::Dictionary get_prstnt() const override { return eng::Dictionary{{"prstnt_seen", prstnt_seen}}; }

    // "[name, Type, triggerable, seen, ..., n times]".
    std::string to_string() const override;

protected:
    void on_ready() override;
    virtual bool runs_story_by_default() const { return true; }
    // Whether the event may start now; a refused start changes nothing.
    virtual bool may_start() const { return true; }
    // Runs after a start has played out (for a start without a story, after the end).
    virtual void after_start() {}

private:
    bool count_reason_ = false;
    int64_t reason_count_ = 0;
    int64_t reason_max_count_ = 0;
    std::vector<size_t> failed_preconds_;
    eng::Connection story_end_;
};
