#pragma once

#include "StoryMachine/Speaker.h"
#include "StoryMachine/StoryListeners.h"
#include "StoryMachine/StoryNodeMeta.h"
#include "StoryMachine/StoryPosition.h"

#include "engine/core/Node.h"
#include "engine/core/Signal.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class FFChoice;
class FFChoiceItem;
class FFCheck;
class FFDialog;
class FFEvent;
class FFFunctionTable;
class FFLine;
class FFNode;
class SpeakersData;

namespace eng {
class SceneTree;
class TranslationServer;
} // namespace eng

// The story runner: owns the position in a story tree, walks it forward and backward, and hands every
// node it executes to the members of the group "story_node_listener": their StoryNodeListener steps
// (see StoryNodeListener.h), and a command by its function's name as a method of the member's class,
// one argument per parameter. Members are visited in tree order, each with its steps in protocol order;
// a member is skipped for a step it does not answer.
class Story : public eng::Node {
    ENG_CLASS(Story, eng::Node)
public:
    static constexpr const char* STORIES_DIR = "stories";
    static constexpr std::array<const char*, 4> TYPE_FOLDERS = {"Episode", "Playlet", "Scav", "Location"};
    static constexpr const char* EXTENSION = "flfl";
    static constexpr const char* LISTENER_GROUP = "story_node_listener";
    static constexpr const char* SERIALIZABLE_GROUP = "serializable";
    static constexpr const char* CLICKED_ITEMS = "clicked_items";
    // The console line of a hub sending the walk back to its menu.
    static constexpr const char* JUMP_BACK_MESSAGE =
        "* jump back because not all important items were clicked";
    // The language of the tree a position was saved from.
    static constexpr const char* LOCALE_KEY = "current_node_locale";
    static constexpr const char* DEFAULT_MC_NAME = "MC";
    static constexpr const char* DEFAULT_CLUB_NAME_KEY = "Club:default_name";
    // Deeper nesting of executions (jumps into jumps) is refused, so a bad tree cannot exhaust the stack.
    static constexpr int MAX_NESTING = 1000;

    struct DialogRecord {
        std::string actor;
        std::string message;
        // The speaker's name as shown; empty for narration.
        std::string name;
        // The line's node path (its event's name first) and the play of the event it was shown in.
        std::string node_path;
        uint64_t play = 0;
        // False when a backward step showed the line again.
        bool forward = true;
        // The dialog line before it on the way back (over menus and commands); empty when there is none.
        std::string back_path;
        // The backward steps the runner had taken when it showed the line: more than the line before
        // means the walk went back in between, onto something that is no line (a menu).
        uint64_t backward_steps = 0;
    };

    Story();
    ~Story() override;
    static void bind_methods(eng::MethodTable& t);

    // --- Settings ---
    // The folder holding stories/<locale>/<type>/<name>.flfl; default_resource_root() at first.
    void set_resource_root(std::string root) { resource_root_ = std::move(root); }
    const std::string& get_resource_root() const { return resource_root_; }
    // <executable_dir>/resources.
    static std::string default_resource_root();
    // The translations the runner follows: their locale is the story language, their locale_changed
    // runs the language step and speakers' names come from them. TranslationServer::get_default() at
    // first; the server must outlive the runner or be replaced first.
    void set_translation_server(eng::TranslationServer* server);
    eng::TranslationServer& get_translation_server() const { return *translations_; }
    // The current language (the server's locale, or its fallback while it has none).
    std::string get_locale() const;
    // The precondition functions of checks; none at first (every name unknown, so checks fail).
    void set_function_table(FFFunctionTable* table) { function_table_ = table; }
    FFFunctionTable* get_function_table() const { return function_table_; }

    // --- Starting and ending ---
    bool start_from_event_name(const std::string& name);
    // An anonymous event has no story file and skips the language step. A tree that is not inited yet
    // is inited here (the const form refuses it: shared trees come inited from the loader).
    bool start_from_event(std::shared_ptr<FFEvent> event, bool is_anonymous_event = false);
    bool start_from_event(std::shared_ptr<const FFEvent> event, bool is_anonymous_event = false);
    // Resumes the walk at a node of the given tree.
    bool start_from_line(std::shared_ptr<const FFEvent> tree, const FFNode* line);
    void restart_root();
    // The current story edited while it plays: the walk goes on in the new tree at the line it stood
    // on, found as a saved position is (the line where it went, else the nearest one left before it,
    // else the event's start), with every other state kept and no screen change. False, changing
    // nothing, when the tree is not of the current story's name or nothing plays.
    bool swap_tree(std::shared_ptr<const FFEvent> tree);
    void end();
    // Drops the position without any signal (before a save is loaded).
    void interrupt();

    // --- Walking ---
    void forward();
    bool rollback();
    void forward_to_pause();
    void rollback_to_pause();
    void forward_to_choice();
    void select_choice_item(const FFChoiceItem* item);
    void select_choice_item_index(int index);
    bool has_clicked_all_important_options(const FFChoice& choice) const;
    // Hands a node of the current tree to the listeners and follows it.
    void excute(const FFNode* node, bool obverse);
    // Makes a node of the current tree current without executing it ("goto" by name).
    void goto_(const FFNode* node);
    void goto_and_excute(const FFNode* node, bool obverse);

    // --- Position and trees ---
    const FFNode* get_current_node() const { return current_node_; }
    const std::shared_ptr<const FFEvent>& get_current_root() const { return current_root_; }
    bool is_running() const { return current_node_ != nullptr; }
    // Counts the starts of events and of restored positions: the lines of one play share its number.
    uint64_t get_play() const { return play_; }
    // The inited root of the named story in the current language, or none with a console error.
    std::shared_ptr<const FFEvent> get_event(const std::string& name) const;
    // The file of the named story in the current language (first type folder that has it); "" if none.
    std::string find_story_file(const std::string& name) const;
    // The language step; the argument is not used, the current language is.
    void set_locale(const std::string& locale);
    // "{MC}" becomes data's mc_name and "{club}" its club_name (the translation of
    // DEFAULT_CLUB_NAME_KEY while that is empty), their brackets escaped so that a name is no markup.
    std::string get_formatted_message(std::string_view message) const;
    // The speaker of a dialog line's actor (the speaker table, the MC rule, narration).
    Speaker get_speaker(const std::string& actor);

    eng::Variant get_node_meta(const std::string& node_path, const std::string& property,
                               const eng::Variant& fallback = {}) const;
    void set_node_meta(const std::string& node_path, const std::string& property, eng::Variant value);

    // {"current_event_path": root name or "", "current_node_path": relative path or ""}, and what
    // finds the line again after the story was edited (StoryPosition).
    eng::Dictionary serialize() const;
    // Resumes the saved line, or where it went in an edited story (see position_moved).
    void deserialize(const eng::Dictionary& data);
    // Why deserialize could not resume the data ("" when it can): the saved story is missing.
    std::string check_deserialize(const eng::Dictionary& data) const;

    // The names the player gave (a new game starts with these); serialize keeps them.
    void reset_names();
    // The main character takes the name, and mc_name_set tells the simulation.
    void set_mc_name(const std::string& name);

    // mc_name DEFAULT_MC_NAME and club_name "" (the language's default) at first.
    eng::Dictionary data;
    // Per-node notes by node path; only "clicked_items" of menus is used. Lives as long as the program.
    StoryNodeMeta node_meta;
    // Every dialog line handed to a listener, with its formatted message.
    std::vector<DialogRecord> dialog_history;

    eng::Signal<std::string> mc_name_set;
    eng::Signal<const FFEvent*> event_starting;
    eng::Signal<const FFEvent*> event_started;
    eng::Signal<const FFEvent*> event_ending;
    eng::Signal<const FFEvent*> event_ended;
    eng::Signal<const FFEvent*, const FFEvent*> root_event_changed;
    eng::Signal<const FFNode*> started_from_deserialization;
    eng::Signal<const FFNode*, bool> node_excuting;
    eng::Signal<const FFNode*, bool> node_excuted;
    // A restored position resumed elsewhere than its saved path (the story was edited since): what
    // the player is told, and what was done (for the log).
    eng::Signal<std::string, std::string> position_moved;
    // start_from_event_name found no story it could load under that name, or a caller asking ahead
    // found none (a city event): nothing started.
    eng::Signal<std::string> event_unavailable;

protected:
    void on_enter_tree() override;

private:
    // What the steps hand over that the nodes do not hold as such; one set per nesting level of
    // listener calls, reused from node to node.
    struct ArgSet {
        eng::StringArray messages;
        std::string message;
        // The speaker record and name per actor, so that those of a speaker who comes back are not made
        // again; all are made anew when the speaker table or the translations change.
        struct ActorSpeaker {
            std::string actor;
            Speaker speaker;
            std::string name;
        };
        std::vector<ActorSpeaker> speakers;
        uint64_t speakers_table_stamp = 0;
        uint64_t speakers_translations_stamp = 0;
    };
    static constexpr size_t MAX_KEPT_SPEAKERS = 16;
    // How far back a dialog record looks for the line before it.
    static constexpr int MAX_BACK_SEARCH = 256;

    void set_tree(std::shared_ptr<const FFEvent> tree, bool anonymous);
    // start_from_line without its signal.
    void resume_at(std::shared_ptr<const FFEvent> tree, const FFNode* line);
    // Where a saved position lies now in this language's story (tree).
    StoryPosition::Result find_saved_position(std::shared_ptr<const FFEvent>& tree,
                                              const eng::Dictionary& saved) const;
    // The inited story of that name in that language, or none (each path looked at goes into tried).
    std::shared_ptr<const FFEvent> find_story(const std::string& name, const std::string& locale,
                                              std::vector<std::string>* tried) const;
    // Drops the current tree; one dropped while its nodes run is kept until the outermost run returns,
    // as listeners and handlers may swap or end the story in the middle of a node.
    void retire_root();
    bool owns(const FFNode* node) const;
    void step_to(const FFNode* node, bool obverse);
    // The forward step from a node (the hub rule included); ends the event when there is no next.
    void forward_from(const FFNode* from);
    // The backward step from a node; false when it has no last.
    bool step_backward(const FFNode* from);
    // excute without the ownership check.
    void run(const FFNode* node, bool obverse);
    void follow(const FFNode* node, bool obverse);
    void decide_check(const FFCheck& check);
    // The language step without its final execution; false when the tree stays as it was.
    bool swap_language_tree();
    void notify_listeners(const FFNode& node, bool obverse);
    void call_listeners(StoryListeners& listeners, const FFNode& node, bool obverse, ArgSet& args);
    // The calls of a nested node after a listener changed the group, from a fresh read of it.
    [[gnu::noinline]] void call_changed_group(const FFNode& node, bool obverse, ArgSet& args);
    const SpeakersData* find_speakers_data();
    // The speaker and the formatted message of a dialog line, recorded in dialog_history.
    ArgSet::ActorSpeaker& prepare_dialog(const FFDialog& dialog, bool obverse, ArgSet& args);
    // The actor's speaker with an up-to-date record (the MC's is made every time, as it carries their
    // name from data).
    ArgSet::ActorSpeaker& dialog_speaker(std::string_view actor, ArgSet& args);
    // get_formatted_message into a string whose storage is kept.
    void format_message(std::string_view message, std::string& out) const;
    // The bound of a walk loop: more steps than the tree has nodes means the links run in a circle.
    int walk_limit() const { return node_count_ + 2; }
    void report_circle(const char* walk) const;

    std::string resource_root_;
    eng::TranslationServer* translations_ = nullptr;
    eng::Connection locale_connection_;
    FFFunctionTable* function_table_ = nullptr;

    std::shared_ptr<const FFEvent> current_root_;
    std::vector<std::shared_ptr<const FFEvent>> retired_roots_;
    const FFNode* current_node_ = nullptr;
    bool current_is_anonymous_ = false;
    int node_count_ = 0;
    int nesting_ = 0;
    uint64_t play_ = 0;
    uint64_t backward_steps_ = 0;

    StoryListeners listeners_{LISTENER_GROUP};
    std::vector<std::unique_ptr<ArgSet>> arg_sets_;
    int dispatch_depth_ = 0;

    const SpeakersData* speakers_data_ = nullptr;
    const eng::SceneTree* speakers_tree_ = nullptr;
    uint64_t speakers_version_ = 0;
};
