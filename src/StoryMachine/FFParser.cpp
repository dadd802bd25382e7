/*
 * Reads a script line by line and builds a tree of events and lines whose links are set as
 * pointers and as paths. to_event makes the root and drives one TreeBuilder: read_line checks a
 * line, place moves the stack of open events to its indentation, and read_body makes the node and
 * passes it to add_line or add_item. These append the node, chain it and stamp it with the
 * picture, music, sounds and videos in force. finish runs last, since it copies links that later
 * lines may still set.
 */
#include "StoryMachine/FFParser.h"

#include "StoryMachine/FFArgSplitter.h"
#include "StoryMachine/FFCG.h"
#include "StoryMachine/FFCheck.h"
#include "StoryMachine/FFChoice.h"
#include "StoryMachine/FFCommand.h"
#include "StoryMachine/FFDialog.h"
#include "StoryMachine/FFJumpBack.h"
#include "StoryMachine/FFLineMatcher.h"
#include "StoryMachine/FFPattern.h"
#include "StoryMachine/FFText.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <functional>

namespace {

using Groups = std::string_view[FFPattern::MAX_GROUPS];

// Compiled once for the whole program; matching is thread-safe.
struct Patterns {
    // "tags: a, b" gives the groups "tags" and "a, b"; the key must be a single word.
    FFPattern header{R"(^(\w+)\s*:\s*(.*)$)"};
    FFPattern picture{FFLineMatcher::PICTURE};
    FFPattern command{FFLineMatcher::COMMAND};
    FFPattern choice_item{R"(^\+(!)?\s*(.+)\s*(?:->)?\s*(\w+)?$)"};
    // The colon must end the line: "if gold > 3:" gives "gold > 3", while "if ready: go" does not
    // match and becomes a dialog of the actor "if ready".
    FFPattern check{R"(^if\s+(.*)\s*:$)"};
};

// Built on the first call; the language makes the initialisation of a local static safe across
// threads.
const Patterns& patterns() {
    static const Patterns p;
    return p;
}

// The hand matchers first; the patterns where they cannot decide.
bool matched_picture(std::string_view text, FFLineMatcher::Picture& out) {
    FFLineMatcher::Result r = FFLineMatcher::picture(text, out);
    if (r != FFLineMatcher::Result::UNDECIDED)
        return r == FFLineMatcher::Result::MATCH;
    Groups g;
    if (!patterns().picture.match(text, 0, g))
        return false;
    out = {g[1] == "v", g[2], g[3]};
    return true;
}

bool matched_command(std::string_view text, FFLineMatcher::Command& out) {
    FFLineMatcher::Result r = FFLineMatcher::command(text, out);
    if (r != FFLineMatcher::Result::UNDECIDED)
        return r == FFLineMatcher::Result::MATCH;
    Groups g;
    if (!patterns().command.match(text, 0, g))
        return false;
    out = {g[1], g[2]};
    return true;
}

// base, the separator (none when 0) and the number, built in the arena.
FFString joined(FFArena& arena, std::string_view base, char separator, size_t number) {
    // "a", ':' and 3 give "a:3"; "Choice", 0 and 2 give "Choice2". A 64-bit number has at most 20
    // digits, so to_chars does not run out of room.
    char digits[24];
    size_t n = static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, number).ptr - digits);
    size_t size = base.size() + (separator != 0 ? 1 : 0) + n;
    char* out = arena.allocate(size);
    std::memcpy(out, base.data(), base.size());
    char* p = out + base.size();
    if (separator != 0)
        *p++ = separator;
    std::memcpy(p, digits, n);
    return FFString::borrow({out, size});
}

// The path of a child event: its parent's path, "/" and its name.
FFString child_path(FFArena& arena, std::string_view parent, std::string_view name) {
    size_t size = parent.size() + 1 + name.size();
    char* out = arena.allocate(size);
    std::memcpy(out, parent.data(), parent.size());
    out[parent.size()] = '/';
    std::memcpy(out + parent.size() + 1, name.data(), name.size());
    return FFString::borrow({out, size});
}

// Puts text into the arena, so that it lives as long as the tree and not just as long as the
// caller's buffer.
FFString stored(FFArena& arena, std::string_view text) {
    return FFString::borrow(arena.store(text));
}

// Whether a character needs JSON escaping (\\ \" \b \f \n \r \t \v).
bool needs_escape(char c) {
    return c == '\\' || c == '"' || c == '\b' || c == '\f' || c == '\n' || c == '\r' || c == '\t' ||
           c == '\v';
}

// Text with nothing to escape goes straight to the arena. Other text is built in scratch first,
// which keeps its capacity from one line to the next.
FFString escaped(FFArena& arena, std::string_view text, std::string& scratch) {
    if (std::none_of(text.begin(), text.end(), needs_escape))
        return stored(arena, text);
    scratch.clear();
    FFText::append_json_escaped(scratch, text);
    return stored(arena, scratch);
}

// The same text as the last one seen (actors and command names repeat) shares its storage.
FFString interned(FFArena& arena, FFString& last, std::string_view text) {
    // Only the last text is remembered: the actors A, A, B are stored twice in all, but A, B, A
    // three times.
    if (last.view() != text)
        last = stored(arena, text);
    return FFString::alias(last);
}

// Takes out one occurrence, so a sound started twice needs two stops; a value that is not in the
// list changes nothing.
void remove_first(std::vector<std::string>& list, const std::string& value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end())
        list.erase(it);
}

// A link set from a node: a choice item's path is its choice's, so the link goes to the choice.
const FFNode* link_target(const FFLine* node) {
    return node->kind() == FFNode::Kind::CHOICE_ITEM ? node->parent : node;
}

// The <locale> of a path .../stories/<locale>/<type>/<name>.flfl, else the fallback locale.
std::string_view folder_locale(std::string_view file) {
    // Filled from the end of the path: "res/stories/de_DE/main/a.flfl" gives "a.flfl", "main",
    // "de_DE" and "stories", so the locale is parts[2].
    std::string_view parts[4];
    int found = 0;
    size_t end = file.size();
    while (found < 4 && end != std::string_view::npos) {
        // For a path that begins with a slash, end reaches 0; end - 1 would then wrap round and
        // search the whole path again.
        size_t slash = end == 0 ? std::string_view::npos : file.rfind('/', end - 1);
        size_t begin = slash == std::string_view::npos ? 0 : slash + 1;
        parts[found++] = file.substr(begin, end - begin);
        end = slash;
    }
    if (found == 4 && parts[3] == "stories" && !parts[2].empty())
        return parts[2];
    return FFParser::FALLBACK_LOCALE;
}

// The state of one call of to_event.
class TreeBuilder {
public:
    using Report = std::function<void(int, std::string)>;

    TreeBuilder(Report report, FFEvent& root)
        : report_(std::move(report)), root_(root), arena_(root.get_arena()) {
        current_cg_ = stored(arena_, "black");
        stack_.push_back(&root);
        // Both vectors are indexed by depth, which runs from 0 to MAX_DEPTH inclusive, hence the
        // extra entry.
        open_choice_.resize(FFParser::MAX_DEPTH + 1, nullptr);
        last_opened_.resize(FFParser::MAX_DEPTH + 1);
    }

    // Takes the untrimmed line, because the indentation decides where it belongs. Empty lines and
    // comments return before place, so their indentation neither opens nor closes a block, and
    // they do not end the headers.
    void read_line(std::string_view raw, int ln) {
        std::string_view text = FFText::trim(raw);
        if (text.empty() || text[0] == '#')
            return;
        ln_ = ln;
        int depth = 0;
        // Each leading blank character is one level: two of them mean depth 2.
        while (depth < static_cast<int>(raw.size()) && FFText::is_blank_char(raw[depth]))
            ++depth;
        // Must come before any pattern is tried, since FFPattern tells PCRE2 to skip its own UTF-8
        // check.
        if (!FFText::is_valid_utf8(text)) {
            fail("line is not valid UTF-8");
            return;
        }
        // When this fails, the line is still read into the event on top of the stack, so that one
        // run reports further errors too; finish and the tree are then given up in to_event.
        place(depth);
        // Headers are the unbroken run of matching lines at the top. The first line that does not
        // match ends them for good and is itself read as body.
        if (header_state_) {
            Groups g;
            if (patterns().header.match(text, 0, g)) {
                root_.add_header(std::string(g[1]), FFArgSplitter::split_valid(g[2]));
                return;
            }
            header_state_ = false;
        }
        read_body(text);
    }

    bool placed_every_line() const { return placeable_; }

    void finish() {
        // Done at the end because the opener's next is set only when a later line is appended
        // beside it. With "+ Go", an indented "walk" and then "wait", the record made at "wait"
        // pairs "walk" with the menu, and "walk" gets "wait" as its next here.
        for (const Continuation& c : continuations_) {
            // The last node of an option also remembers the menu it came from; the last node of a
            // check's body just continues.
            if (c.branch) {
                c.node->is_jump_after_choice = true;
                c.node->from_choice = c.opener;
                c.node->from_choice_path = FFString::alias(c.opener->path);
            }
            c.node->next = c.opener->next;
            c.node->next_path = FFString::alias(c.opener->next_path);
        }
    }

private:
    // Ties a block to the line that opened it. For an option that line is the whole menu, not the
    // item, because the menu is what has a next line.
    struct Opener {
        const FFEvent* block = nullptr;
        FFLine* node = nullptr;
        bool branch = false;
    };
    // The last node read in a block that was left, waiting for finish to give it the opener's
    // next.
    struct Continuation {
        FFLine* node;
        FFLine* opener;
        bool branch;
    };

    FFEvent& current() { return *stack_.back(); }

    // A line the format cannot place: reported, and no tree is built.
    void fail(std::string msg) {
        // Errors sent straight to report_, such as an empty dialog, leave this alone and the tree
        // is still built.
        placeable_ = false;
        report_(ln_, std::move(msg));
    }

    // Brings stack_ to the line's depth: one level deeper enters a block, a smaller depth leaves
    // one or more, an equal depth changes nothing. On failure stack_ and prev_depth_ stay as they
    // were, so they still agree.
    void place(int depth) {
        if (depth > prev_depth_) {
            if (depth > prev_depth_ + 1) {
                fail("line is indented by more than one level at once");
                return;
            }
            if (depth > FFParser::MAX_DEPTH) {
                fail(fmt::format("blocks are nested more than {} levels deep", FFParser::MAX_DEPTH));
                return;
            }
            if (current().events.empty()) {
                fail("indented line has no option or check above it to belong to");
                return;
            }
            // The newest child event is the block opened by the latest option or check at this
            // level.
            stack_.push_back(current().events.back().get());
        } else if (depth < prev_depth_) {
            // stack_[d] is the open event at depth d, so going from 3 to 1 keeps two entries.
            stack_.resize(static_cast<size_t>(depth) + 1);
            // The last node read ends the block just left; only that node continues.
            FFEvent& event = current();
            // A drop of several levels makes one record, with the opener at the depth returned to;
            // the openers in between are passed over.
            if (last_read_ != nullptr && !event.events.empty()) {
                if (const Opener* o = opener_of(event.events.back().get(), static_cast<size_t>(depth)))
                    continuations_.push_back({last_read_, o->node, o->branch});
            }
        }
        prev_depth_ = depth;
    }

    void read_body(std::string_view text);
    void add_item(std::unique_ptr<FFChoiceItem> item);
    void add_line(std::unique_ptr<FFLine> node);
    FFEvent& open_block(const char* prefix, FFLine& opener, bool branch);

    // Runs after apply_command, so a command that starts a song or a sound already carries it.
    void record_state(FFLine& line) {
        line.current_cg = FFString::alias(current_cg_);
        line.current_music = FFString::alias(music_);
        line.current_sounds = FFStringList::alias(sounds_list_);
        line.videos_to_load = FFStringList::alias(videos_list_);
    }

    // Updates the music, sounds and videos for this line and those after it. Other commands leave
    // the state alone.
    void apply_command(const FFCommand& command) {
        const FFString& f = command.function;
        // A missing first parameter counts as an empty name.
        auto first = [&] {
            return command.parameters.empty() ? std::string() : command.parameters[0].to_string();
        };
        if (f == "play_music") {
            music_ = stored(arena_, first());
            return;
        }
        if (f == "stop_music") {
            music_ = FFString();
            return;
        }
        if (f == "play_sound")
            sounds_.push_back(first());
        else if (f == "stop_sound" && command.parameters.empty())
            sounds_.clear();
        else if (f == "stop_sound")
            remove_first(sounds_, first());
        else if (f == "load_video" || f == "free_video") {
            if (f == "load_video")
                videos_.push_back(first());
            else
                remove_first(videos_, first());
            // Only the list that changed is rebuilt; the sounds keep their shared copy.
            videos_list_ = shared_list(videos_);
            return;
        } else {
            return;
        }
        // Only the sound commands get here; the other branches have returned.
        sounds_list_ = shared_list(sounds_);
    }

    // The lines that follow share one copy of each list until a command changes it; a list that was
    // in force recently (a sound started and stopped again and again) is shared again.
    FFStringList shared_list(const std::vector<std::string>& list) {
        if (list.empty())
            return {};
        for (const FFStringList& recent : recent_lists_)
            if (recent == list)
                return FFStringList::alias(recent);
        // None of the recent lists fits, so the arena keeps a new copy; without sharing, each
        // change would add one even when the names are the same.
        FFStringList made = FFStringList::borrow(arena_.keep_list(list));
        // The slots are used in turn: the ninth list made replaces the first, since 8 % 8 is 0.
        recent_lists_[next_recent_++ % recent_lists_.size()] = FFStringList::alias(made);
        return made;
    }

    // The block's opener: the one opened last at this depth, which is nearly always the one asked for.
    const Opener* opener_of(const FFEvent* block, size_t depth) const {
        if (last_opened_[depth].block == block)
            return &last_opened_[depth];
        // Searched from the newest, because the block asked for was opened recently. This is
        // needed when another block has since taken the slot of this depth.
        for (auto it = openers_.rbegin(); it != openers_.rend(); ++it)
            if (it->block == block)
                return &*it;
        return nullptr;
    }

    // Chains a line appended to its event as it comes: the event (or the line before) leads to it.
    static void chain(FFEvent& event, FFLine& line) {
        // The line must already be in event.lines, so n is at least 1. For the third line n is 3
        // and the one before it is lines[1]; for the first it is the event itself.
        size_t n = event.lines.size();
        FFNode* before = n == 1 ? static_cast<FFNode*>(&event) : event.lines[n - 2].get();
        line.last = before;
        line.last_path = FFString::alias(before->path);
        if (n == 1) {
            event.next = &line;
            event.next_path = FFString::alias(line.path);
        } else {
            before->next = &line;
            before->next_path = FFString::alias(line.path);
        }
    }

    Report report_;
    FFEvent& root_;
    FFArena& arena_;
    // Reused by escaped; its contents last only until the next call.
    std::string scratch_;
    FFString last_actor_;
    FFString last_function_;
    int ln_ = 0;
    // The open events from the root down to the current one; its size is prev_depth_ + 1 between
    // lines.
    std::vector<FFEvent*> stack_;
    // By depth, the menu that still takes options, or null. An entry may belong to a block already
    // left, so users compare the parent as well.
    std::vector<FFChoice*> open_choice_;
    std::vector<Opener> openers_;
    std::vector<Opener> last_opened_;
    std::vector<Continuation> continuations_;
    // The last line or option added, at whatever depth; blank lines and comments do not change it.
    FFLine* last_read_ = nullptr;
    FFString current_cg_;
    // The picture named by the latest picture line. It becomes current_cg_ at the next line that
    // is neither a command nor a check, unless that line directly follows an empty option.
    FFString pending_cg_;
    FFString music_;
    std::vector<std::string> sounds_;
    std::vector<std::string> videos_;
    FFStringList sounds_list_;
    FFStringList videos_list_;
    std::array<FFStringList, 8> recent_lists_;
    size_t next_recent_ = 0;
    bool header_state_ = true;
    // Once false it stays false, and to_event returns no tree.
    bool placeable_ = true;
    int prev_depth_ = 0;
};

// Adds a child event to the current one and records what opened it. It does not enter the block:
// place does so when an indented line follows, so an option or check with nothing below it keeps
// an empty block.
FFEvent& TreeBuilder::open_block(const char* prefix, FFLine& opener, bool branch) {
    FFEvent& holder = current();
    // Names are unique by construction (the count of children), so no look-up is needed.
    auto block = std::make_unique<FFEvent>();
    // The count covers options and checks together: two options and a check in one event give
    // "Choice0", "Choice1" and "FFCheck2".
    block->name = joined(arena_, prefix, 0, holder.events.size());
    block->path = child_path(arena_, holder.path, block->name);
    block->src_ln = ln_;
    block->parent = &holder;
    block->root = &root_;
    holder.events.push_back(std::move(block));
    // Refers to the event itself, not to its slot in the vector, so it stays valid when the vector
    // grows.
    FFEvent& added = *holder.events.back();
    Opener record{&added, &opener, branch};
    openers_.push_back(record);
    last_opened_[stack_.size() - 1] = record;
    return added;
}

// Chooses the node by the first character, which exists because read_line drops empty lines. A
// line that starts like a special one but does not match its form falls through to the dialog
// below.
void TreeBuilder::read_body(std::string_view text) {
    // Only a report: the line is still read and the tree is kept.
    if (text.substr(0, 6) == "event:")
        report_(ln_, "probably invalid event name at line");
    const Patterns& p = patterns();
    std::unique_ptr<FFLine> node;
    switch (text[0]) {
    case '$':
        if (FFLineMatcher::Picture picture; matched_picture(text, picture)) {
            auto cg = std::make_unique<FFCG>();
            cg->is_video = picture.is_video;
            cg->cg_name = stored(arena_, picture.name);
            cg->transition = stored(arena_, picture.transition);
            node = std::move(cg);
        }
        break;
    case '@':
        if (FFLineMatcher::Command command; matched_command(text, command)) {
            auto made = std::make_unique<FFCommand>();
            made->function = interned(arena_, last_function_, command.function);
            made->parameters = FFArgSplitter::split_valid(command.arguments);
            node = std::move(made);
        }
        break;
    case '<':
        if (text == "<-")
            node = std::make_unique<FFJumpBack>();
        break;
    case '+':
        if (Groups g; p.choice_item.match(text, 0, g)) {
            auto item = std::make_unique<FFChoiceItem>();
            item->important = g[1] == "!";
            item->message = stored(arena_, g[2]);
            // An option goes into a menu rather than into the event's lines, so it skips add_line.
            add_item(std::move(item));
            return;
        }
        break;
    case 'i':
        if (Groups g; text.size() > 2 && text[1] == 'f' && p.check.match(text, 0, g)) {
            auto check = std::make_unique<FFCheck>();
            check->expression = stored(arena_, g[1]);
            node = std::move(check);
        }
        break;
    default:
        break;
    }
    if (node == nullptr) {
        auto dialog = std::make_unique<FFDialog>();
        // Only the first colon splits: "Ann: it is 5:30" gives the actor "Ann" and the message "it
        // is 5:30". Without a colon there is no actor.
        size_t colon = text.find(':');
        if (colon == std::string_view::npos) {
            dialog->message = escaped(arena_, text, scratch_);
        } else {
            dialog->actor = interned(arena_, last_actor_, FFText::trim(text.substr(0, colon)));
            dialog->message = escaped(arena_, FFText::trim(text.substr(colon + 1)), scratch_);
        }
        if (dialog->message.empty())
            report_(ln_, "empty line");
        node = std::move(dialog);
    }
    add_line(std::move(node));
}

void TreeBuilder::add_item(std::unique_ptr<FFChoiceItem> item) {
    FFEvent& event = current();
    size_t depth = static_cast<size_t>(prev_depth_);
    item->src_ln = ln_;
    FFChoice* choice = open_choice_[depth];
    // Options in a row at one level share a menu. The parent is compared because the entry may be
    // left from another block at the same depth.
    if (choice == nullptr || choice->parent != &event) {
        auto fresh = std::make_unique<FFChoice>();
        // Taken before the menu is appended, so the number is its index in event.lines.
        fresh->path = joined(arena_, event.path, ':', event.lines.size());
        fresh->src_ln = ln_;
        choice = static_cast<FFChoice*>(&event.add_line(std::move(fresh)));
        chain(event, *choice);
        open_choice_[depth] = choice;
        // Recorded before the first option is read, so this is the state in which the menu
        // appears; add_item goes back to this picture for every later option.
        choice->current_cg = FFString::alias(current_cg_);
        choice->current_music = FFString::alias(music_);
        choice->current_sounds = FFStringList::alias(sounds_list_);
        choice->videos_to_load = FFStringList::alias(videos_list_);
    }
    FFEvent& branch = open_block("Choice", *choice, true);
    item->name = FFString::alias(branch.name);
    item->jump_path = FFString::alias(branch.path);
    item->jump = &branch;
    branch.last = choice;
    branch.last_path = FFString::alias(choice->path);
    FFChoiceItem& added = choice->add_item(std::move(item));
    // Every option of a menu starts from the menu's picture, also an empty one (the picture shown stays):
    // a picture set in an earlier branch is not on screen when this option is picked.
    current_cg_ = FFString::alias(choice->current_cg);
    record_state(added);
    last_read_ = &added;
}

// Adds everything but options. The order matters: the state is updated first, then the node is
// appended and chained, and last_read_ moves on at the end, because the steps before need the
// previous line.
void TreeBuilder::add_line(std::unique_ptr<FFLine> node) {
    FFEvent& event = current();
    FFNode::Kind kind = node->kind();
    if (kind == FFNode::Kind::COMMAND) {
        apply_command(static_cast<const FFCommand&>(*node));
    } else if (kind == FFNode::Kind::CHECK) {
        auto& check = static_cast<FFCheck&>(*node);
        check.src_ln = ln_;
        // The check object does not move when its unique_ptr goes into event.lines, so the opener
        // address recorded here stays valid.
        FFEvent& body = open_block("FFCheck", check, false);
        check.name = FFString::alias(body.name);
        check.jump_path = FFString::alias(body.path);
        check.jump = &body;
        // last_read_ is still the line before the check, so the body leads back to that line and
        // not to the check.
        if (last_read_ != nullptr) {
            body.last = link_target(last_read_);
            body.last_path = FFString::alias(last_read_->path);
        }
    } else {
        // Commands and checks keep the picture of the line before them.
        current_cg_ = FFString::alias(last_read_ != nullptr && last_read_->kind() == FFNode::Kind::CHOICE_ITEM
                                          ? last_read_->current_cg
                                          : pending_cg_);
    }
    // Set after current_cg_ was taken, so a picture line records the picture it replaces: for "$
    // a", a dialog, "$ b" and a dialog, the last three record a, a and b.
    if (kind == FFNode::Kind::CG)
        pending_cg_ = FFString::alias(static_cast<const FFCG&>(*node).cg_name);
    node->src_ln = ln_;
    node->path = joined(arena_, event.path, ':', event.lines.size());
    FFLine& added = event.add_line(std::move(node));
    chain(event, added);
    // A line between options closes the menu; a later option at this level starts a new one.
    FFChoice*& open = open_choice_[static_cast<size_t>(prev_depth_)];
    if (open != nullptr && open->parent == &event)
        open = nullptr;
    record_state(added);
    last_read_ = &added;
}

} // namespace

void FFParser::report(int line, std::string msg) {
    // What the listeners make does not belong to the tree being built.
    FFArena::Scope heap(nullptr);
    // Stored before the listeners run, so one that asks get_errors finds this error too. The
    // message is copied here because it is moved on the next line.
    errors_.push_back({line, msg});
    error.emit(line, std::move(msg));
}

FFParseResult FFParser::to_event(std::string_view text, const std::string& file) {
    source_file = file;
    ln = 0;
    FFParseResult result;
    result.source_code = std::string(text);
    result.source_path = file;

    std::string_view base = file;
    if (size_t slash = base.find_last_of('/'); slash != std::string_view::npos)
        base.remove_prefix(slash + 1);
    // "intro-de_DE.flfl" loses its extension and splits at the first dash into the name "intro"
    // and the locale "de_DE". Without a dash the whole base is the name and the folder gives the
    // locale.
    if (size_t dot = base.find_last_of('.'); dot != std::string_view::npos)
        base = base.substr(0, dot);
    auto root = std::make_unique<FFEvent>();
    FFArena& arena = root->get_arena();
    size_t dash = base.find('-');
    root->name = stored(arena, base.substr(0, dash));
    root->locale =
        stored(arena, dash != std::string_view::npos ? base.substr(dash + 1) : folder_locale(file));
    root->path = FFString::alias(root->name);
    // The root names itself, so code that follows a node's root works for the root as well.
    root->root = root.get();

    // A byte order mark would hide the first character from the matchers. source_code was copied
    // before and keeps it.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    // Declared after root, so the scope ends before the root and its arena can be destroyed.
    FFArena::Scope nodes(&arena);
    TreeBuilder builder([this](int line, std::string msg) { report(line, std::move(msg)); }, *root);
    size_t pos = 0;
    // With <= a last line without a newline is read, and text that ends in one gives a final empty
    // line, which read_line skips.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        ++ln;
        builder.read_line(text.substr(pos, end - pos), ln);
        pos = end + 1;
    }
    if (builder.placed_every_line()) {
        builder.finish();
        result.event = std::move(root);
    }
    result.errors = errors_;
    return result;
}
