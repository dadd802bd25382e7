/*
 * Walks a story tree node by node and tells the listeners in the scene tree about the nodes it
 * runs. A step normally goes through step_to, which sets current_node_ and calls run; run notifies
 * the listeners and lets follow move on from events, checks and jumps, so one call can pass
 * several nodes by recursion. current_root_ owns the tree that the raw current_node_ points into,
 * and a tree replaced during a run is kept until the outermost run returns. Saves, language
 * changes and edited stories all look for the matching node in another tree and carry on there.
 */
#include "StoryMachine/Story.h"

#include "StoryMachine/FFCG.h"
#include "StoryMachine/FFCheck.h"
#include "StoryMachine/FFChoice.h"
#include "StoryMachine/FFCommand.h"
#include "StoryMachine/FFDialog.h"
#include "StoryMachine/FFEvent.h"
#include "StoryMachine/FFJump.h"
#include "StoryMachine/SpeakersData.h"
#include "StoryMachine/StoryLoader.h"

#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/io/TranslationServer.h"
#include "engine/io/UserDirs.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace {

using Kind = FFNode::Kind;

// Built once, so that reading a name for a line does not make a new key each time.
const eng::Variant MC_NAME_KEY("mc_name");
const eng::Variant CLICKED_ITEMS_KEY(Story::CLICKED_ITEMS);
const eng::Variant CLUB_NAME_KEY("club_name");

// A name is the player's text inside rich text: its brackets are shown, never read as markup.
void append_escaped(std::string& out, std::string_view name) {
    // The name "[b]Al" comes out as "[lb]b[rb]Al".
    for (char c : name) {
        if (c == '[')
            out += "[lb]";
        else if (c == ']')
            out += "[rb]";
        else
            out += c;
    }
}

// Refilled in place, so that the strings keep their storage from menu to menu.
void set_messages(eng::StringArray& messages, const FFChoice& choice) {
    // Resizing drops the options left from a longer menu. Position i here is the index that
    // select_choice_item_index takes.
    messages.resize(choice.items.size());
    for (size_t i = 0; i < messages.size(); ++i)
        messages[i].assign(choice.items[i]->message.view());
}

// Story names come from saves and callers: nothing that could leave the stories folder.
bool is_story_name(const std::string& name) {
    // A locale read from a save is tested with this too, as it also becomes a folder in a path.
    if (name.empty() || name == "." || name == "..")
        return false;
    // The cast matters where char is signed: the bytes of a UTF-8 letter outside ASCII would be
    // negative there and count as control characters.
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 32; });
}

// The translation key that tells the player where a moved position resumed, and what the log says.
std::pair<const char*, std::string> resume_report(const StoryPosition::Result& found,
                                                  const std::string& saved_path, const std::string& event) {
    switch (found.how) {
    case StoryPosition::Found::MOVED:
        return {"StoryResume-moved",
                fmt::format("[Story] {} changed since the save; resumed at {}, where the saved line went.",
                            saved_path, found.node->path)};
    case StoryPosition::Found::BEFORE:
        return {
            "StoryResume-before",
            fmt::format("[Story] {} changed since the save and the saved line is gone; resumed at {}, the "
                        "nearest line left before it.",
                        saved_path, found.node->path)};
    case StoryPosition::Found::OTHER_LANGUAGE:
        return {"StoryResume-language",
                fmt::format("[Story] {} was saved in another language, and its line has no like in this "
                            "language's {}; {} starts again.",
                            saved_path, event, event)};
    // START is reported here. SAME does not get this far, as deserialize returns before it asks
    // for a report.
    default:
        return {
            "StoryResume-start",
            fmt::format("[Story] {} changed since the save and no line around it is left; {} starts again.",
                        saved_path, event)};
    }
}

} // namespace

Story::Story() : eng::Node("Story"), resource_root_(default_resource_root()) {
    reset_names();
    // translations_ is used without a null test in the other methods, so it has to be set before
    // the constructor ends.
    set_translation_server(&eng::TranslationServer::get_default());
}

Story::~Story() = default;

void Story::bind_methods(eng::MethodTable& t) {
    t.bind<&Story::start_from_event_name>("start_from_event_name");
    t.bind<&Story::restart_root>("restart_root");
    t.bind<&Story::end>("end");
    t.bind<&Story::interrupt>("interrupt");
    t.bind<&Story::forward>("forward");
    t.bind<&Story::rollback>("rollback");
    t.bind<&Story::forward_to_pause>("forward_to_pause");
    t.bind<&Story::rollback_to_pause>("rollback_to_pause");
    // Options are picked by index through this table; select_choice_item, which takes a pointer,
    // is not bound.
    t.bind<&Story::forward_to_choice>("forward_to_choice");
    t.bind<&Story::select_choice_item_index>("select_choice_item_index");
    t.bind<&Story::set_locale>("set_locale");
    t.bind<&Story::serialize>("serialize");
    t.bind<&Story::deserialize>("deserialize");
    t.bind<&Story::check_deserialize>("check_deserialize");
}

std::string Story::default_resource_root() {
    std::string dir = eng::UserDirs::executable_dir();
    // When the executable's folder is not known, the root is relative to the working directory.
    return dir.empty() ? std::string("resources") : dir + "/resources";
}

void Story::set_translation_server(eng::TranslationServer* server) {
    // The old server is let go first; left connected, its locale changes would still swap the
    // running story. The story keeps its tree here even when the new server has another locale,
    // since set_locale is what swaps it.
    locale_connection_.disconnect();
    translations_ = server ? server : &eng::TranslationServer::get_default();
    locale_connection_ =
        connect(translations_->locale_changed, [this](const std::string& locale) { set_locale(locale); });
}

std::string Story::get_locale() const {
    const std::string& locale = translations_->get_locale();
    // The locale is a folder in the story paths, so an empty one is replaced by the fallback.
    return locale.empty() ? translations_->get_fallback_locale() : locale;
}

void Story::on_enter_tree() {
    add_to_group(SERIALIZABLE_GROUP);
}

// --- Starting and ending ---

bool Story::start_from_event_name(const std::string& name) {
    std::shared_ptr<const FFEvent> event = get_event(name);
    if (!event) {
        eng::Console::printf_error("No story ({})", name);
        event_unavailable.emit(name);
        return false;
    }
    return start_from_event(std::move(event));
}

bool Story::start_from_event(std::shared_ptr<FFEvent> event, bool is_anonymous_event) {
    if (event && !event->inited)
        event->init();
    // The conversion to a pointer to const selects the overload below; without it this method
    // would call itself. Only a tree handed over as non-const can be inited on the way, the other
    // overload refuses one that is not.
    return start_from_event(std::shared_ptr<const FFEvent>(std::move(event)), is_anonymous_event);
}

bool Story::start_from_event(std::shared_ptr<const FFEvent> event, bool is_anonymous_event) {
    if (!event) {
        eng::Console::print_error("[Story] no event to start");
        return false;
    }
    if (!event->inited) {
        eng::Console::printf_error("[Story] {} is not inited; not started", event->name);
        return false;
    }
    // Goes out while the story that ran before, if there was one, is still in place.
    event_starting.emit(event.get());
    // Dialog records carry this number, so that lines of this walk can be told from those of an
    // earlier walk through the same story.
    ++play_;
    set_tree(event, is_anonymous_event);
    // The root is made current without being run: forward_to_pause leaves it at once, so the first
    // node the listeners hear of is the one after it.
    current_node_ = event.get();
    // The tree given may be in another language than the current one. It is swapped before the
    // first step, so that no line is shown in the wrong language first.
    if (!is_anonymous_event)
        swap_language_tree();
    forward_to_pause();
    // A story with nothing to show (only its header) has ended already: announcing its start now would
    // open a screen for it after its end.
    if (current_node_ || current_root_ == event)
        event_started.emit(event.get());
    return true;
}

bool Story::start_from_line(std::shared_ptr<const FFEvent> tree, const FFNode* line) {
    // The line has to be a node of this very tree, since the tree is all that keeps it alive
    // during the walk.
    if (!tree || !line || line->root != tree.get() || !tree->inited) {
        eng::Console::print_error("[Story] cannot resume: the line is not a node of the given story tree");
        return false;
    }
    resume_at(std::move(tree), line);
    // current_node_ rather than line: the language swap in resume_at may have moved the walk to
    // the like node of another tree.
    started_from_deserialization.emit(current_node_);
    return true;
}

void Story::resume_at(std::shared_ptr<const FFEvent> tree, const FFNode* line) {
    ++play_;
    set_tree(std::move(tree), false);
    // A menu is resumed through the node before it, so that the listeners get that node first and
    // then the menu, as they would in a normal walk. If running that node has already led on to
    // the menu, the forward below does nothing, because forward does not leave a menu.
    const FFNode* before = line->kind() == Kind::CHOICE ? line->last : nullptr;
    // A check or a jump before the menu would move elsewhere when run: show the menu itself then.
    if (before && before->kind() != Kind::CHECK && before->kind() != Kind::JUMP) {
        step_to(before, true);
        set_locale(get_locale());
        forward();
    } else {
        step_to(line, true);
        set_locale(get_locale());
    }
}

bool Story::swap_tree(std::shared_ptr<const FFEvent> tree) {
    // Only a tree with the name of the running story can replace it, and an anonymous event is not
    // swapped.
    if (!tree || !tree->inited || !current_node_ || !current_root_ || current_is_anonymous_ ||
        tree->name != current_root_->name)
        return false;
    // The position is taken down just as for a save, so that an edited story and an old save are
    // matched by the same search.
    const eng::Dictionary saved = serialize();
    StoryPosition::Result found = StoryPosition::find(*tree, saved);
    // An author rewording the line shown sees it rewritten, not the line before it.
    if (found.how == StoryPosition::Found::BEFORE)
        if (const FFNode* rewritten = StoryPosition::reworded(*found.node, saved))
            found = {rewritten, StoryPosition::Found::MOVED};
    eng::Console::printf("[Story] {} was edited; the walk goes on at {}", tree->name,
                         found.how == StoryPosition::Found::START ? std::string("its start")
                                                                  : found.node->path.str());
    // START means that no line was matched, so the story begins again, with its start signals.
    // Otherwise resume_at moves the walk without started_from_deserialization, which
    // start_from_line emits.
    if (found.how == StoryPosition::Found::START)
        start_from_event(tree);
    else
        resume_at(tree, found.node);
    return true;
}

void Story::restart_root() {
    // After end or interrupt there is no root left to restart.
    if (!current_node_ || !current_root_)
        return;
    std::shared_ptr<const FFEvent> root = current_root_;
    start_from_event(root, current_is_anonymous_);
}

void Story::end() {
    if (!current_node_)
        return;
    // Keeps the tree alive through both signals, although the member is reset between them.
    std::shared_ptr<const FFEvent> root = current_root_;
    // Handlers of event_ending can still read the position. event_ended follows once it is
    // cleared, and it names the old root even when a handler has started another story.
    event_ending.emit(root.get());
    // A handler may have started another event meanwhile; that one stays.
    if (current_root_ == root) {
        current_node_ = nullptr;
        retire_root();
    }
    event_ended.emit(root.get());
}

void Story::interrupt() {
    // Unlike end, this drops the story without event_ending or event_ended.
    current_node_ = nullptr;
    retire_root();
}

// --- Walking ---

void Story::forward() {
    // A menu is left through select_choice_item; going forward from it does nothing.
    if (!current_node_ || current_node_->kind() == Kind::CHOICE)
        return;
    forward_from(current_node_);
}

void Story::forward_from(const FFNode* from) {
    // With no next node the story is over, so stepping forward from the last node is what ends it.
    const FFNode* next = from->next;
    if (!next) {
        end();
        return;
    }
    // The way on from a menu with important options opens only when all of these have been
    // clicked. With important options 0 and 2 and only 0 clicked, the walk returns to the menu;
    // once 2 is clicked as well, it steps to next.
    if (next->is_jump_after_choice && next->from_choice && next->from_choice->kind() == Kind::CHOICE) {
        const auto& choice = static_cast<const FFChoice&>(*next->from_choice);
        if (choice.has_important_item() && !has_clicked_all_important_options(choice)) {
            eng::Console::print_error(JUMP_BACK_MESSAGE);
            step_to(&choice, true);
            return;
        }
    }
    step_to(next, true);
}

bool Story::rollback() {
    return current_node_ && step_backward(current_node_);
}

bool Story::step_backward(const FFNode* from) {
    const FFNode* last = from->last;
    // The first node has nothing before it: the position stays, and false tells rollback_to_pause
    // to stop.
    if (!last)
        return false;
    // Counts the steps taken back, whatever their kind. Dialog records store the count, so two
    // records with different counts have a backward step between them.
    ++backward_steps_;
    // Pictures are passed without playing their transition. Checks are passed the same way: run
    // backward, a check moves forward again (into its body or past it), so a backward walk over a
    // failed check before a line that does not pause would come back to it without end.
    if (last->kind() == Kind::CG || last->kind() == Kind::CHECK)
        current_node_ = last;
    else
        step_to(last, false);
    return true;
}

void Story::forward_to_pause() {
    if (!current_node_)
        return;
    // The first step is taken without a test, or the walk could not leave the pause it stands on.
    // The loop then stops at a menu, at a node that pauses, or on a node without next, which stays
    // current until a further call ends the story.
    forward();
    for (int steps = 0; current_node_ && current_node_->kind() != Kind::CHOICE && current_node_->next &&
                        !current_node_->should_pause(true);
         ++steps) {
        // Jumps can lead back to nodes already passed; the limit ends a walk that never meets a
        // pause.
        if (steps > walk_limit()) {
            report_circle("forward_to_pause");
            return;
        }
        forward();
    }
}

void Story::rollback_to_pause() {
    if (!rollback())
        return;
    // A menu has no test of its own here, unlike in the forward walk: should_pause(false) decides
    // whether to stop at it. The loop also stops on the first node of the story.
    for (int steps = 0; current_node_ && current_node_->last && !current_node_->should_pause(false);
         ++steps) {
        if (steps > walk_limit()) {
            report_circle("rollback_to_pause");
            return;
        }
        if (!rollback())
            return;
    }
}

void Story::forward_to_choice() {
    // Walks through pauses too. With no menu ahead, the last forward ends the story, and the loop
    // stops because current_node_ is null.
    for (int steps = 0; current_node_ && current_node_->kind() != Kind::CHOICE; ++steps) {
        if (steps > walk_limit()) {
            report_circle("forward_to_choice");
            return;
        }
        forward();
    }
}

void Story::report_circle(const char* walk) const {
    eng::Console::printf_error("[Story] {} went round in a circle at {}; stopped there.", walk,
                               current_node_ ? current_node_->to_string() : std::string("(none)"));
}

void Story::select_choice_item(const FFChoiceItem* item) {
    if (!current_node_ || current_node_->kind() != Kind::CHOICE || !item)
        return;
    const auto& choice = static_cast<const FFChoice&>(*current_node_);
    // Compared by address, so the item must belong to the tree now in use. One kept from before a
    // language swap is refused, as its branch would lead into a tree the runner no longer holds.
    auto it = std::find_if(choice.items.begin(), choice.items.end(),
                           [&](const auto& candidate) { return candidate.get() == item; });
    if (it == choice.items.end()) {
        eng::Console::printf_error("[Story] the option is not one of {}", choice.to_string());
        return;
    }
    // Stored before the branch runs, because a short branch can come back to forward_from within
    // that same step, and the click has to count there already. Clicking option 1 twice stores it
    // twice, which the search for important options does not mind. The key is the menu's path, not
    // its address, so clicks outlast a swap of trees.
    node_meta.array_value(choice.path.view(), CLICKED_ITEMS_KEY)
        .emplace_back(static_cast<int64_t>(it - choice.items.begin()));
    // The click stays recorded, and the menu stays the current node.
    if (!item->jump) {
        eng::Console::printf_error("[Story] option {} of {} has no branch", it - choice.items.begin(),
                                   choice.to_string());
        return;
    }
    step_to(item->jump, true);
}

void Story::select_choice_item_index(int index) {
    if (!current_node_ || current_node_->kind() != Kind::CHOICE)
        return;
    const auto& choice = static_cast<const FFChoice&>(*current_node_);
    if (index < 0 || index >= static_cast<int>(choice.items.size())) {
        eng::Console::printf_error("[Story] {} has no option {}", choice.to_string(), index);
        return;
    }
    select_choice_item(choice.items[index].get());
}

bool Story::has_clicked_all_important_options(const FFChoice& choice) const {
    // A menu not clicked yet has no array and fails at its first important option. A menu without
    // important options gives true.
    const eng::Array* clicked = node_meta.find_array(choice.path.view(), CLICKED_ITEMS_KEY);
    for (int index : choice.get_important_indexes())
        if (!clicked || std::find(clicked->begin(), clicked->end(), eng::Variant(index)) == clicked->end())
            return false;
    return true;
}

bool Story::owns(const FFNode* node) const {
    // False for null, when no story runs, and for a node of a tree that was replaced in the
    // meantime.
    return node && current_root_ && node->root == current_root_.get();
}

void Story::excute(const FFNode* node, bool obverse) {
    if (!owns(node)) {
        eng::Console::print_error("[Story] excute: the node is not part of the current story");
        return;
    }
    // The node is run without becoming the current one. The position changes only if follow or a
    // listener moves it.
    run(node, obverse);
}

void Story::goto_(const FFNode* node) {
    if (!owns(node)) {
        eng::Console::print_error("[Story] goto: the node is not part of the current story");
        return;
    }
    // Moves the position silently: no listener is called, and the next step goes on from this
    // node.
    current_node_ = node;
}

void Story::goto_and_excute(const FFNode* node, bool obverse) {
    if (!owns(node)) {
        eng::Console::print_error("[Story] goto_and_excute: the node is not part of the current story");
        return;
    }
    step_to(node, obverse);
}

void Story::step_to(const FFNode* node, bool obverse) {
    // Set before the run, so that a listener which reads the position or steps on from it starts
    // at this node.
    current_node_ = node;
    run(node, obverse);
}

void Story::run(const FFNode* node, bool obverse) {
    // An event, a check or a jump starts the next run inside its own, and so does a listener that
    // steps the story. A ring of such nodes would use up the stack without this limit. The node
    // refused here was already made current by step_to, but the listeners do not hear of it.
    if (nesting_ >= MAX_NESTING) {
        eng::Console::printf_error("[Story] the walk nests too deep at {}; stopped there.",
                                   node->to_string());
        return;
    }
    // The next nodes are usually the next to run: their memory arrives while the listeners work. The
    // one after next was asked for by the run before, so reading its link does not wait.
    if (const FFNode* next = node->next) {
        FFNode::prefetch(next);
        if (next->next)
            FFNode::prefetch(next->next);
    }
    ++nesting_;
    node_excuting.emit(node, obverse);
    notify_listeners(*node, obverse);
    // A listener may have ended or replaced the story. The node then belongs to a tree no longer
    // in use, and following it would pull the walk back there.
    if (owns(node))
        follow(node, obverse);
    // Nested runs finish first: when a check passes and leads to a dialog line, node_excuted comes
    // for the line and then for the check.
    node_excuted.emit(node, obverse);
    // Only the outermost run may free the retired trees, since the runs around an inner one still
    // hold node pointers into them.
    if (--nesting_ == 0)
        retired_roots_.clear();
}

void Story::retire_root() {
    // During a run, callers further up the stack still use raw pointers into this tree, so its
    // ownership moves to retired_roots_. Outside a run it is released at once.
    if (nesting_ > 0 && current_root_)
        retired_roots_.push_back(std::move(current_root_));
    current_root_.reset();
}

void Story::follow(const FFNode* node, bool obverse) {
    switch (node->kind()) {
    case Kind::EVENT:
        // An event passes the walk on in the direction it came from. Going backward from an event
        // with nothing before it, the walk rests there.
        if (obverse)
            forward_from(node);
        else
            step_backward(node);
        break;
    case Kind::CHECK:
        decide_check(static_cast<const FFCheck&>(*node));
        break;
    case Kind::JUMP:
        // A jump without a target leaves the walk standing on it, and the next forward goes on to
        // its next node.
        if (const FFNode* target = static_cast<const FFJump&>(*node).jump)
            step_to(target, true);
        break;
    default:
        break;
    }
}

void Story::decide_check(const FFCheck& check) {
    // A check without a branch counts as failed, and its condition is not evaluated.
    const bool passed = check.jump && check.eval(function_table_);
    // Checks run on every walk: build the line only when someone reads it.
    if (!eng::Console::is_silent())
        eng::Console::printf("\t[Story] check {} {}. ", check.to_string(), passed ? "passed" : "failed");
    if (passed) {
        step_to(check.jump, true);
        return;
    }
    // Through the forward step, so that a check that ends a hub's branch still returns to the hub.
    forward_from(&check);
}

// --- Trees and languages ---

void Story::set_tree(std::shared_ptr<const FFEvent> tree, bool anonymous) {
    // Setting the tree already in use, as restart_root does, must not retire it. When the tree
    // does change, current_node_ still points into the old one on return, so callers set it right
    // afterwards.
    if (tree != current_root_) {
        node_count_ = tree->get_node_count();
        retire_root();
    }
    current_root_ = std::move(tree);
    current_is_anonymous_ = anonymous;
}

std::shared_ptr<const FFEvent> Story::get_event(const std::string& name) const {
    if (!is_story_name(name)) {
        eng::Console::printf_error("[Story] \"{}\" is not a story name", name);
        return nullptr;
    }
    std::vector<std::string> tried;
    // Only the folders of the current locale are searched. The paths tried are collected for the
    // error message below.
    if (std::shared_ptr<const FFEvent> tree = find_story(name, get_locale(), &tried))
        return tree;
    eng::Console::printf_error("Story {} doesn't exist in these paths: [{}]", name, fmt::join(tried, ", "));
    return nullptr;
}

std::shared_ptr<const FFEvent> Story::find_story(const std::string& name, const std::string& locale,
                                                 std::vector<std::string>* tried) const {
    for (const char* type : TYPE_FOLDERS) {
        std::string path = fmt::format("{}/{}/{}/{}.{}", STORIES_DIR, locale, type, name, EXTENSION);
        // The first folder of TYPE_FOLDERS that has the file decides: with the same name in two of
        // them, the earlier one is loaded and the later one is not looked at.
        if (StoryLoader::exists(resource_root_, path))
            return StoryLoader::load(resource_root_, path);
        if (tried)
            tried->push_back(StoryLoader::get_file_path(resource_root_, path));
    }
    return nullptr;
}

std::string Story::find_story_file(const std::string& name) const {
    if (!is_story_name(name))
        return {};
    // Searches in the same order as find_story, so the path is that of the file get_event would
    // load. Nothing is loaded here, and an empty string means there is no such file.
    for (const char* type : TYPE_FOLDERS) {
        std::string path = fmt::format("{}/{}/{}/{}.{}", STORIES_DIR, get_locale(), type, name, EXTENSION);
        if (StoryLoader::exists(resource_root_, path))
            return StoryLoader::get_file_path(resource_root_, path);
    }
    return {};
}

// The argument is not used: the locale is read through get_locale. After a swap the current node
// is run again, which hands the listeners its content from the new tree. Without a swap nothing is
// run.
void Story::set_locale(const std::string&) {
    if (swap_language_tree())
        run(current_node_, true);
}

bool Story::swap_language_tree() {
    if (!current_node_ || !current_root_ || current_is_anonymous_)
        return false;
    std::string locale = get_locale();
    std::shared_ptr<const FFEvent> tree = get_event(current_root_->name.str());
    if (!tree) {
        eng::Console::printf_error("[Story] {} has no story in {}; the runner keeps the tree it has.",
                                   current_root_->name, locale);
        return false;
    }
    std::string relative = current_node_->get_path_without_root();
    // The path without its root names the same place in each language. It is empty when the walk
    // stands on the root itself.
    const FFNode* mapped = relative.empty() ? tree.get() : tree->get_node(relative);
    // A node of another kind at the same path means that the two trees have drifted apart. Moving
    // there could turn a line into a menu, so nothing is changed until this test has passed.
    if (!mapped || mapped->kind() != current_node_->kind()) {
        eng::Console::printf_error("[Story] {} has no {} like {} in {}; the runner keeps the tree it has.",
                                   current_root_->name, current_node_->get_class(), current_node_->path,
                                   locale);
        return false;
    }
    // Outside a run set_tree may release the old tree at once, and the signal below still hands it
    // to the handlers.
    std::shared_ptr<const FFEvent> old = current_root_;
    set_tree(tree, false);
    current_node_ = mapped;
    root_event_changed.emit(old.get(), tree.get());
    return true;
}

// --- Texts and notes ---

void Story::set_mc_name(const std::string& name) {
    data.set(MC_NAME_KEY, name);
    // Emitted for a name set through here only; reset_names and deserialize write to data without
    // it.
    mc_name_set.emit(name);
}

void Story::reset_names() {
    data.set(MC_NAME_KEY, DEFAULT_MC_NAME);
    // Empty stands for the language's default name. format_message looks that up when it is
    // needed, so it follows a change of language.
    data.set(CLUB_NAME_KEY, "");
}

std::string Story::get_formatted_message(std::string_view message) const {
    std::string out;
    format_message(message, out);
    return out;
}

void Story::format_message(std::string_view message, std::string& out) const {
    // Clearing keeps the storage of out for the next line. The message must not be a view into
    // out, as its text would be lost here.
    out.clear();
    size_t brace = message.find('{');
    if (brace == std::string_view::npos) {
        out.assign(message);
        return;
    }
    // Names that are strings are read in place; others as their lenient string. The club's name left
    // empty is the language's default.
    std::string kept;
    // The view points into data or into kept, and the next call may overwrite kept, so the result
    // has to be used up before name is called again.
    auto name = [this, &kept](const eng::Variant& key) -> std::string_view {
        const eng::Variant* value = data.find(key);
        if (value && value->is_string() && !value->str().empty())
            return value->str();
        kept = value ? value->as_string() : std::string();
        if (kept.empty() && key == CLUB_NAME_KEY)
            kept = translations_->tr(DEFAULT_CLUB_NAME_KEY);
        return kept;
    };
    size_t i = 0;
    // In "Hi {MC}!" the brace is at 3: "Hi " is copied, the name follows, i becomes 7, and the "!"
    // is left for the append after the loop. Only the message is searched, so a player's name that
    // contains "{club}" is shown as it is.
    for (; brace != std::string_view::npos; brace = message.find('{', i)) {
        out.append(message, i, brace - i);
        i = brace;
        // compare cuts its count to the text that is left, so a brace close to the end is not read
        // past. A brace that opens neither name is copied alone, and the text after it is treated
        // as plain.
        if (message.compare(i, 4, "{MC}") == 0) {
            append_escaped(out, name(MC_NAME_KEY));
            i += 4;
        } else if (message.compare(i, 6, "{club}") == 0) {
            append_escaped(out, name(CLUB_NAME_KEY));
            i += 6;
        } else {
            out += '{';
            ++i;
        }
    }
    out.append(message, i);
}

Speaker Story::get_speaker(const std::string& actor) {
    Speaker speaker(actor);
    // A line without an actor is narration and shows no name.
    if (actor.empty()) {
        speaker.no_name = true;
        return speaker;
    }
    if (const SpeakersData* table = find_speakers_data())
        if (const Speaker* entry = table->get_speaker(actor)) {
            speaker = *entry;
            if (actor == "MC")
                speaker.name_override = data.get("mc_name").as_string();
            return speaker;
        }
    // An actor without a table entry is shown under its key, untranslated and in the default
    // white.
    speaker.name_override = actor;
    return speaker;
}

const SpeakersData* Story::find_speakers_data() {
    eng::SceneTree* tree = get_tree();
    if (!tree)
        return nullptr;
    // The group is searched again only when the tree or its groups version has changed. A null
    // result is kept in the same way, so a scene without a table does not search for each line.
    if (tree != speakers_tree_ || tree->get_groups_version() != speakers_version_) {
        speakers_tree_ = tree;
        speakers_version_ = tree->get_groups_version();
        // If the first member of the group is of another class, the cast gives null and the story
        // runs as if there were no table.
        speakers_data_ =
            dynamic_cast<const SpeakersData*>(tree->get_first_node_in_group(SpeakersData::GROUP));
    }
    return speakers_data_;
}

eng::Variant Story::get_node_meta(const std::string& node_path, const std::string& property,
                                  const eng::Variant& fallback) const {
    return node_meta.get_value(node_path, property, fallback);
}

void Story::set_node_meta(const std::string& node_path, const std::string& property, eng::Variant value) {
    node_meta.set_value(node_path, property, std::move(value));
}

// Takes down the position, the two names and the language. node_meta, and with it the clicked
// options, is not put into this dictionary.
eng::Dictionary Story::serialize() const {
    std::string event_path, node_path;
    // When no story runs both paths stay empty, which deserialize reads as nothing to resume.
    const bool running = current_node_ && current_root_;
    if (running) {
        event_path = current_root_->path;
        node_path = current_node_->get_path_without_root();
    }
    eng::Dictionary out{{"current_event_path", event_path}, {StoryPosition::NODE_PATH_KEY, node_path}};
    out.set(MC_NAME_KEY, data.get(MC_NAME_KEY));
    out.set(CLUB_NAME_KEY, data.get(CLUB_NAME_KEY));
    StoryPosition::record(running ? current_node_ : nullptr, out);
    // The digests are of this language's text: a load in another language looks them up in this one.
    std::string locale;
    // The tree's own language comes first, as it can differ from the current one: the runner keeps
    // its old tree when the new language has no matching story.
    if (running)
        locale = current_root_->locale.empty() ? get_locale() : current_root_->locale.str();
    out.set(LOCALE_KEY, locale);
    return out;
}

StoryPosition::Result Story::find_saved_position(std::shared_ptr<const FFEvent>& tree,
                                                 const eng::Dictionary& saved) const {
    // The digests are of the text of the language saved in: the line is found in that tree and then
    // taken at the same place in this language's, as every language has the same shape. Where the two
    // differ (one language edited alone), the place names another line or none: the event starts again
    // in this language, never with the other language's lines under this one's interface.
    const std::string locale = saved.get(LOCALE_KEY).as_string();
    // A save without a language, one in the current language, or one whose language cannot be a
    // folder name is searched for directly in the current tree.
    if (locale.empty() || locale == get_locale() || !is_story_name(locale))
        return StoryPosition::find(*tree, saved);
    const std::shared_ptr<const FFEvent> saved_tree = find_story(tree->name.str(), locale, nullptr);
    const StoryPosition::Result other{tree.get(), StoryPosition::Found::OTHER_LANGUAGE};
    // A cheap test for different shapes before any line is looked up: trees of 120 and 121 nodes
    // cannot agree place for place.
    if (!saved_tree || saved_tree->get_node_count() != tree->get_node_count())
        return other;
    StoryPosition::Result found = StoryPosition::find(*saved_tree, saved);
    // The result has to name a node of tree, because saved_tree may be freed when this method
    // returns.
    if (found.how == StoryPosition::Found::START)
        return {tree.get(), StoryPosition::Found::START};
    const std::string relative = found.node->get_path_without_root();
    const FFNode* here = relative.empty() ? tree.get() : tree->get_node(relative);
    if (!here || here->kind() != found.node->kind())
        return other;
    // Only the node is exchanged. How it was found stays, so a line that moved in the saved
    // language is still reported as moved.
    found.node = here;
    return found;
}

std::string Story::check_deserialize(const eng::Dictionary& saved) const {
    std::string event_path = saved.get("current_event_path").as_string();
    std::string node_path = saved.get(StoryPosition::NODE_PATH_KEY).as_string();
    // Tests only that the story can be had in the current language, and changes nothing. A save
    // with no story running passes, and a line that is gone is no error here, as deserialize finds
    // another place for it.
    if (event_path.empty() || node_path.empty() || get_event(event_path))
        return {};
    return fmt::format("current_event_path: the story {} is missing", event_path);
}

void Story::deserialize(const eng::Dictionary& saved) {
    // The names are the save's, never the running game's; a save from before they were kept has none.
    reset_names();
    for (const eng::Variant& key : {MC_NAME_KEY, CLUB_NAME_KEY})
        if (const eng::Variant* name = saved.find(key); name && name->is_string())
            data.set(key, *name);
    std::string event_path = saved.get("current_event_path").as_string();
    std::string node_path = saved.get(StoryPosition::NODE_PATH_KEY).as_string();
    if (event_path.empty() || node_path.empty())
        return;
    std::shared_ptr<const FFEvent> tree = get_event(event_path);
    if (!tree) {
        eng::Console::printf_error("[Story] cannot resume {}: the story is missing", event_path);
        return;
    }
    StoryPosition::Result found = find_saved_position(tree, saved);
    if (found.how == StoryPosition::Found::SAME) {
        start_from_line(tree, found.node);
        return;
    }
    // Puts together the full path of the saved line for the log: "intro" and "4" give "intro:4",
    // while "intro" and "a:4" give "intro/a:4".
    const std::string saved_path = node_path.find(':') == std::string::npos ? event_path + ":" + node_path
                                                                            : event_path + "/" + node_path;
    auto [key, done] = resume_report(found, saved_path, event_path);
    eng::Console::print(done);
    // In both cases there is no line to go on from, so the event starts anew and emits its start
    // signals. A line that was found goes through start_from_line instead.
    if (found.how == StoryPosition::Found::START || found.how == StoryPosition::Found::OTHER_LANGUAGE)
        start_from_event(tree);
    else
        start_from_line(tree, found.node);
    // Emitted once the walk stands at its new place, so handlers find the resumed story there.
    position_moved.emit(translations_->tr(key), done);
}

// --- Listeners ---

void Story::notify_listeners(const FFNode& node, bool obverse) {
    // Each depth has its own set: a listener that steps the story comes back in here while its
    // caller still holds references to the message and speaker of the outer set. The sets are
    // allocated one by one, so growing the vector does not move those in use.
    if (static_cast<int>(arg_sets_.size()) <= dispatch_depth_)
        arg_sets_.push_back(std::make_unique<ArgSet>());
    ArgSet& args = *arg_sets_[dispatch_depth_];
    ++dispatch_depth_;
    eng::SceneTree* tree = get_tree();
    // Refreshing is left to the outermost call. A deeper one shares listeners_ while that is up to
    // date, and otherwise works with a list of its own.
    if (dispatch_depth_ == 1) {
        listeners_.refresh(tree);
        call_listeners(listeners_, node, obverse, args);
    } else if (listeners_.is_stale(tree)) {
        call_changed_group(node, obverse, args);
    } else {
        call_listeners(listeners_, node, obverse, args);
    }
    --dispatch_depth_;
}

void Story::call_changed_group(const FFNode& node, bool obverse, ArgSet& args) {
    // A listener changed the group while the outer call still walks the plans of listeners_.
    StoryListeners fresh(LISTENER_GROUP);
    fresh.refresh(get_tree());
    call_listeners(fresh, node, obverse, args);
}

Story::ArgSet::ActorSpeaker& Story::prepare_dialog(const FFDialog& dialog, bool obverse, ArgSet& args) {
    ArgSet::ActorSpeaker& speaker = dialog_speaker(dialog.actor.view(), args);
    // Formatted in place, so that the message keeps its storage from line to line.
    format_message(dialog.message, args.message);
    DialogRecord& record = dialog_history.emplace_back();
    record.actor.assign(dialog.actor.view());
    // The text and the name are copied as shown, so a later change of name or language does not
    // alter the history.
    record.message.assign(args.message);
    record.name.assign(speaker.name);
    record.node_path.assign(dialog.path.view());
    record.play = play_;
    record.forward = obverse;
    record.backward_steps = backward_steps_;
    // Looks for the dialog line before this one, passing over nodes of other kinds, at most
    // MAX_BACK_SEARCH links back. back_path is not filled in when none is found.
    const FFNode* back = dialog.last;
    for (int steps = 0; back && back->kind() != Kind::DIALOG && steps < MAX_BACK_SEARCH; ++steps)
        back = back->last;
    if (back && back->kind() == Kind::DIALOG)
        record.back_path.assign(back->path.view());
    return speaker;
}

Story::ArgSet::ActorSpeaker& Story::dialog_speaker(std::string_view actor, ArgSet& args) {
    const SpeakersData* table = find_speakers_data();
    const uint64_t table_stamp = table ? table->get_stamp() : 0;
    const uint64_t translations_stamp = translations_->get_stamp();
    // Kept speakers are good only for the table and translations they were made from. The list is
    // also emptied once it is full, which bounds both its memory and the linear search below.
    if (table_stamp != args.speakers_table_stamp || translations_stamp != args.speakers_translations_stamp ||
        args.speakers.size() >= MAX_KEPT_SPEAKERS) {
        args.speakers.clear();
        args.speakers_table_stamp = table_stamp;
        args.speakers_translations_stamp = translations_stamp;
    }
    auto kept = std::find_if(args.speakers.begin(), args.speakers.end(),
                             [&](const ArgSet::ActorSpeaker& s) { return s.actor == actor; });
    // The player's name can change without a new stamp in either source, so the entry for MC is
    // made again for each line while the others are returned as kept.
    if (kept != args.speakers.end() && actor != "MC")
        return *kept;
    if (kept == args.speakers.end()) {
        args.speakers.push_back({std::string(actor), Speaker(), std::string()});
        // push_back may have moved the entries, so the iterator is taken anew. For the same reason
        // the reference returned here holds only until the next call with this ArgSet.
        kept = std::prev(args.speakers.end());
    }
    kept->speaker = get_speaker(kept->actor);
    kept->name = kept->speaker.get_name(*translations_);
    return *kept;
}

void Story::call_listeners(StoryListeners& listeners, const FFNode& node, bool obverse, ArgSet& args) {
    const StoryListeners::Plan& plan = listeners.plan_for(node);
    // A line that no member wants is neither formatted nor written to dialog_history.
    if (plan.empty())
        return;
    // Null for a node that is not a line. The calls under LINE_STEPS read it without a test, so
    // they depend on plans giving those steps to line nodes only.
    const FFLine* line = node.is_line() ? static_cast<const FFLine*>(&node) : nullptr;
    if (node.kind() == Kind::CHOICE)
        set_messages(args.messages, static_cast<const FFChoice&>(node));
    // A dialog line is prepared when the first member with `dialog` is reached.
    const ArgSet::ActorSpeaker* speaker = nullptr;
    const eng::SceneTree* tree = get_tree();
    // Taken once before the first call. While it stays the same, comparing it is enough; after a
    // change, each further call first asks whether the member is alive.
    const uint64_t version = tree->get_groups_version();
    using L = StoryNodeListener;
    for (const StoryListeners::Member& member : plan) {
        // Once the groups change during the calls, a member may be gone: look before each call.
        auto wants = [&](uint8_t step) {
            return (member.steps & step) && (tree->get_groups_version() == version || member.ref->is_alive());
        };
        StoryNodeListener* listener = member.listener;
        // A member gets the pictures, music and sounds before the text or menu of the same node.
        // Members are served one after another, each with all of its steps, not step by step
        // across the group.
        if (member.steps & L::LINE_STEPS) {
            if (wants(L::SET_CG))
                listener->set_cg(line->current_cg);
            if (wants(L::SET_MUSIC))
                listener->set_music(line->current_music);
            if (wants(L::SET_SOUNDS))
                listener->set_sounds(line->current_sounds);
            if (wants(L::UPDATE_VIDEO_POOL))
                listener->update_video_pool(line->videos_to_load);
        }
        // An event, a check or a jump has no case here and reaches a member through
        // excute_story_node.
        switch (node.kind()) {
        case Kind::CG:
            if (wants(L::QUEUE_TRANSITION)) {
                const auto& cg = static_cast<const FFCG&>(node);
                listener->queue_transition(cg.current_cg, cg.cg_name, cg.transition);
            }
            break;
        case Kind::DIALOG:
            if (wants(L::DIALOG)) {
                // Done once for the node: later members share the same speaker and message, and
                // the history gets a single record however many members show the line.
                if (!speaker)
                    speaker = &prepare_dialog(static_cast<const FFDialog&>(node), obverse, args);
                listener->dialog(speaker->speaker, speaker->name, args.message);
            }
            break;
        case Kind::CHOICE:
            if (wants(L::CHOICE))
                listener->choice(args.messages);
            break;
        case Kind::COMMAND:
            // A command is a stored call rather than a bit in steps, so the test made by wants is
            // written out again here.
            if (member.command && (tree->get_groups_version() == version || member.ref->is_alive()))
                member.command(*member.node, static_cast<const FFCommand&>(node).parameters);
            break;
        default:
            break;
        }
        // Comes last, so that a member has had its specific calls for the node by then.
        if (wants(L::EXCUTE_STORY_NODE))
            listener->excute_story_node(node, obverse);
    }
}
