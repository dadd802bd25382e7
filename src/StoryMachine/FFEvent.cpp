/*
 * Builds, links and searches a story tree. The adding methods set a node's parent and root; init
 * then walks down from the top, numbering lines, resolving links and counting nodes. get_node
 * reads a path back by entering child events by name, and names_line confirms a path without that
 * walk, relying on the plain_path_ flag that init_tree sets. Run init again after changing the
 * tree, because adding nodes does not renew links, counts or flags.
 */
#include "StoryMachine/FFEvent.h"

#include "StoryMachine/FFCG.h"
#include "StoryMachine/FFChoice.h"

#include "engine/core/Console.h"

#include <algorithm>
#include <charconv>
#include <unordered_set>

FFEvent::~FFEvent() {
    // A large tree is freed at the speed of its cache misses: ask for the next lines ahead.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i + 4 < lines.size())
            FFNode::prefetch(lines[i + 4].get());
        // Freed one by one here, so that the prefetch above stays four lines ahead of the deletes.
        lines[i].reset();
    }
}

FFArena& FFEvent::get_arena() {
    if (arena == nullptr)
        arena = std::make_unique<FFArena>();
    return *arena;
}

void FFEvent::init() {
    // An event with a parent keeps the root it was given. Inited on its own, its subtree gets no
    // plain paths, and names_line answers false there.
    if (parent == nullptr)
        root = this;
    // Plain paths are known only for a tree inited from its root: the events above are checked first.
    init_tree(parent == nullptr);
}

bool FFEvent::has_plain_path() const {
    std::string_view p = path;
    if (p.find(':') != std::string_view::npos)
        return false;
    if (parent == nullptr)
        return root == this && !p.empty() && p.find('/') == std::string_view::npos;
    if (parent->kind() != Kind::EVENT)
        return false;
    const auto& holder = static_cast<const FFEvent&>(*parent);
    // Under a parent at "root/A", the name "B" passes only with the path "root/A/B". A name of
    // digits alone fails, since get_node would read "3" as a line index.
    std::string_view own = name;
    std::string_view above = holder.path;
    // "<parent's path>/<name>", where get_node reads the name as the child event of that name.
    return holder.plain_path_ && !own.empty() && own.find('/') == std::string_view::npos &&
           !std::all_of(own.begin(), own.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
           p.size() == above.size() + 1 + own.size() && p.substr(0, above.size()) == above &&
           p[above.size()] == '/' && p.substr(above.size() + 1) == own &&
           holder.find_child_event(own) == this;
}

bool FFEvent::names_line(std::string_view p, int index) const {
    if (!plain_path_)
        return false;
    std::string_view own = path;
    if (index < 0)
        return index == -1 && p == own;
    // For the path "root/A" and index 12, n is 2 and only "root/A:12" passes. The index is not
    // checked against the lines; get_line answers null past the end, just as get_node would.
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    size_t n = static_cast<size_t>(end - digits);
    return p.size() == own.size() + 1 + n && p.substr(0, own.size()) == own && p[own.size()] == ':' &&
           p.substr(own.size() + 1) == std::string_view(digits, n);
}

void FFEvent::init_tree(bool from_root) {
    // Must come before both loops: the lines' init asks names_line, and each child's
    // has_plain_path reads this flag of its parent.
    plain_path_ = from_root && has_plain_path();
    // Items inside a choice are not counted. With three lines here and a child holding two, the
    // count starts at 4 and ends at 7.
    node_count_ = 1 + get_line_count();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i + 4 < lines.size())
            FFNode::prefetch(lines[i + 4].get());
        FFLine& line = *lines[i];
        // All three are set before line.init(), which reads them to resolve the links.
        line.parent = this;
        line.root = root;
        line.line_index = static_cast<int>(i);
        line.init();
    }
    for (auto& child : events) {
        child->parent = this;
        child->root = root;
        child->init_tree(from_root);
        node_count_ += child->node_count_;
    }
    // The qualified call links this event alone; the virtual init would start the tree walk again.
    FFNode::init();
}

void FFEvent::add_header(const std::string& key, eng::Array value) {
    headers.set(key, std::move(value));
}

const FFLine* FFEvent::get_line(int num) const {
    if (num < 0 || num >= get_line_count())
        return nullptr;
    return lines[num].get();
}

FFLine* FFEvent::get_line(int num) {
    return const_cast<FFLine*>(std::as_const(*this).get_line(num));
}

FFLine& FFEvent::add_line(std::unique_ptr<FFLine> line) {
    line->parent = this;
    line->root = root;
    line->line_index = static_cast<int>(lines.size());
    lines.push_back(std::move(line));
    return *lines.back();
}

FFEvent& FFEvent::add_child_event(std::unique_ptr<FFEvent> event) {
    event->parent = this;
    // Only the added event gets the root here; nodes already below it wait for init.
    event->root = root;
    for (auto& child : events) {
        if (child->name == event->name) {
            // The old event and its whole subtree are deleted here, so no pointer into them may be
            // used afterwards.
            child = std::move(event);
            return *child;
        }
    }
    events.push_back(std::move(event));
    return *events.back();
}

FFEvent& FFEvent::create_child_event(const std::string& name) {
    auto event = std::make_unique<FFEvent>();
    event->name = name;
    return add_child_event(std::move(event));
}

FFChoice& FFEvent::create_choice(const std::string& name) {
    auto choice = std::make_unique<FFChoice>();
    choice->name = name;
    return static_cast<FFChoice&>(add_line(std::move(choice)));
}

const FFEvent* FFEvent::find_child_event(std::string_view name) const {
    // The parser names the k-th child "Choice<k>" or "FFCheck<k>": try that index before scanning.
    size_t digits = name.size();
    while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9')
        --digits;
    if (digits < name.size()) {
        size_t index = 0;
        auto [p, ec] = std::from_chars(name.data() + digits, name.data() + name.size(), index);
        // The number is only a hint. "Choice12" tries index 12, but the name must still match; an
        // overflowing or too large number falls through to the scan.
        if (ec == std::errc() && index < events.size() && events[index]->name == name)
            return events[index].get();
    }
    for (const auto& child : events)
        if (child->name == name)
            return child.get();
    return nullptr;
}

const FFEvent* FFEvent::get_child_event(std::string_view name) const {
    // A miss is reported only on this route; has_plain_path calls find_child_event directly and
    // stays silent.
    const FFEvent* child = find_child_event(name);
    if (child == nullptr)
        eng::Console::printf_error("Child event {} not found.", name);
    return child;
}

FFEvent* FFEvent::get_child_event(std::string_view name) {
    return const_cast<FFEvent*>(std::as_const(*this).get_child_event(name));
}

const FFNode* FFEvent::get_node(std::string_view relative_path) const {
    const FFEvent* event = this;
    std::string_view rest = relative_path;
    for (;;) {
        while (!rest.empty() && rest.front() == '/')
            rest.remove_prefix(1);
        if (rest.empty())
            return event;
        size_t slash = rest.find('/');
        std::string_view component = rest.substr(0, slash);
        if (slash != std::string_view::npos) {
            rest = rest.substr(slash + 1);
            // A trailing slash leaves a single component.
            if (rest.find_first_not_of('/') != std::string_view::npos) {
                event = event->get_child_event(component);
                if (event == nullptr)
                    return nullptr;
                continue;
            }
        }
        const FFEvent* holder = event;
        std::string_view index_text = component;
        size_t colon = component.find(':');
        if (colon != std::string_view::npos) {
            holder = event->get_child_event(component.substr(0, colon));
            if (holder == nullptr)
                return nullptr;
            index_text = component.substr(colon + 1);
        } else if (!std::all_of(component.begin(), component.end(),
                                [](char c) { return c >= '0' && c <= '9'; })) {
            return event->get_child_event(component);
        }
        int index = -1;
        // The number must use up the text: "Choice0:" and "Choice0:4x" give null here, while
        // "Choice0:-1" parses and is turned away by get_line.
        auto [p, ec] = std::from_chars(index_text.data(), index_text.data() + index_text.size(), index);
        if (ec != std::errc() || p != index_text.data() + index_text.size())
            return nullptr;
        return holder->get_line(index);
    }
}

FFNode* FFEvent::get_node(std::string_view relative_path) {
    return const_cast<FFNode*>(std::as_const(*this).get_node(relative_path));
}

namespace {

void collect_cgs(const FFEvent& event, std::vector<std::string>& out, std::unordered_set<std::string>& seen) {
    for (const auto& line : event.lines) {
        if (line->kind() == FFNode::Kind::CG) {
            const auto& cg = static_cast<const FFCG&>(*line);
            // The set tells whether a name is new, while out keeps the order; "black" is left out.
            if (cg.cg_name != "black" && seen.insert(cg.cg_name.str()).second)
                out.push_back(cg.cg_name.str());
        } else if (line->kind() == FFNode::Kind::CHOICE) {
            for (const auto& item : static_cast<const FFChoice&>(*line).items) {
                // Only real branches (children of this event): a damaged tree cannot loop or recurse away.
                const FFEvent* branch = item->jump;
                if (branch != nullptr && branch->parent == &event)
                    collect_cgs(*branch, out, seen);
            }
        }
    }
}

} // namespace

// Follows menu options only, so a child event that no option jumps to adds nothing. Run init
// first, as it resolves the jumps.
std::vector<std::string> FFEvent::get_cgs() const {
    std::vector<std::string> out;
    std::unordered_set<std::string> seen;
    collect_cgs(*this, out, seen);
    return out;
}
