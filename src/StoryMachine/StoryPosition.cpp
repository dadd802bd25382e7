/*
 * Describes a node by a hash of its content and the digests of nearby pausing lines, and uses both
 * to find it again in a changed tree. record writes these but not the node path, which find also
 * reads, so the caller stores that under NODE_PATH_KEY. find tries the path first, then scores the
 * lines that have the wanted hash; reworded takes the line of a BEFORE result. The nodes returned
 * point into the tree, which must outlive them.
 */
#include "StoryMachine/StoryPosition.h"

#include "StoryMachine/FFCG.h"
#include "StoryMachine/FFCheck.h"
#include "StoryMachine/FFChoice.h"
#include "StoryMachine/FFChoiceItem.h"
#include "StoryMachine/FFCommand.h"
#include "StoryMachine/FFDialog.h"
#include "StoryMachine/FFEvent.h"
#include "StoryMachine/FFJump.h"

#include "engine/core/Fnv.h"

#include <fmt/format.h>

#include <charconv>

namespace {

using Kind = FFNode::Kind;

// Links are followed this far at most: a damaged tree may run in a circle.
constexpr int MAX_LINK_STEPS = 256;

// The holding event's relative path of a saved node path: "Choice1" for "Choice1:0", "" for "5".
std::string holder_of(std::string_view path) {
    // The last colon splits, so a nested holder stays whole: "A:B:2" gives "A:B".
    size_t colon = path.rfind(':');
    return colon == std::string_view::npos ? std::string() : std::string(path.substr(0, colon));
}

} // namespace

// Padded to 16 digits, so equal hashes give equal strings and best_match can parse the number
// back.
std::string StoryPosition::digest(const FFNode& node) {
    return fmt::format("{:016x}", hash(node));
}

// Saves hold these values, so changing the fields, their order or the kind numbers makes old
// digests miss. The kind goes in first, which keeps a dialog and a command of the same text apart.
uint64_t StoryPosition::hash(const FFNode& node) {
    eng::Fnv h;
    h.byte(static_cast<unsigned char>(node.kind()));
    switch (node.kind()) {
    case Kind::DIALOG: {
        const auto& d = static_cast<const FFDialog&>(node);
        h.add(d.actor);
        h.add(d.message);
        break;
    }
    case Kind::CG: {
        const auto& cg = static_cast<const FFCG&>(node);
        h.add(cg.cg_name);
        h.add(cg.transition);
        h.byte(cg.is_video ? 1 : 0);
        break;
    }
    case Kind::COMMAND: {
        const auto& c = static_cast<const FFCommand&>(node);
        h.add(c.function);
        for (const eng::Variant& parameter : c.parameters)
            h.add(parameter.is_string() ? std::string_view(parameter.str()) : parameter.to_string());
        break;
    }
    case Kind::CHOICE:
        for (const auto& item : static_cast<const FFChoice&>(node).items) {
            h.add(item->message);
            h.byte(item->important ? 1 : 0);
        }
        break;
    case Kind::CHECK:
        h.add(static_cast<const FFCheck&>(node).expression);
        break;
    case Kind::JUMP:
        h.add(static_cast<const FFJump&>(node).jump_path);
        break;
    case Kind::EVENT:
        h.add(node.name);
        break;
    default:
        break;
    }
    return h.value();
}

// Both lists run outwards from the node, nearest pausing line first; score relies on that order.
// The step limit counts the skipped nodes too.
StoryPosition::Context StoryPosition::context_of(const FFNode& node) {
    Context c;
    int steps = 0;
    for (const FFNode* p = node.last;
         p && static_cast<int>(c.before.size()) < NEIGHBOURS && steps < MAX_LINK_STEPS; p = p->last, ++steps)
        if (p->is_line() && p->should_pause(false))
            c.before.push_back(digest(*p));
    // Each direction gets its own allowance of steps.
    steps = 0;
    for (const FFNode* p = node.next;
         p && static_cast<int>(c.after.size()) < NEIGHBOURS && steps < MAX_LINK_STEPS; p = p->next, ++steps)
        if (p->is_line() && p->should_pause(true))
            c.after.push_back(digest(*p));
    if (node.parent)
        c.holder = node.parent->get_path_without_root();
    return c;
}

// Without a node the keys are still written, as empty values, so nothing of an earlier position
// stays in out.
void StoryPosition::record(const FFNode* node, eng::Dictionary& out) {
    Context c = node ? context_of(*node) : Context{};
    out.set(DIGEST_KEY, node ? digest(*node) : std::string());
    out.set(BEFORE_KEY, std::move(c.before));
    out.set(AFTER_KEY, std::move(c.after));
}

// One point for each digest equal at the same distance and one for the holder, so 0 to 7 with
// three neighbours a side. before_offset shifts the saved list: for a candidate that was itself
// saved.before[0] it is 1, and the candidate's nearest neighbour is compared with saved.before[1].
int StoryPosition::score(const Context& candidate, const Context& saved, size_t before_offset,
                         bool use_after) {
    int s = 0;
    for (size_t i = 0; i < candidate.before.size() && i + before_offset < saved.before.size(); ++i)
        s += candidate.before[i] == saved.before[i + before_offset];
    if (use_after)
        for (size_t i = 0; i < candidate.after.size() && i < saved.after.size(); ++i)
            s += candidate.after[i] == saved.after[i];
    s += candidate.holder == saved.holder;
    return s;
}

// An event's own lines come before those of its child events. This order settles ties in
// best_match.
void StoryPosition::collect_lines(const FFEvent& event, std::vector<const FFLine*>& out) {
    for (const auto& line : event.lines)
        out.push_back(line.get());
    for (const auto& child : event.events)
        collect_lines(*child, out);
}

// hashes[i] must belong to lines[i].
const FFLine* StoryPosition::best_match(const std::vector<const FFLine*>& lines,
                                        const std::vector<uint64_t>& hashes, const std::string& wanted,
                                        const Context& saved, size_t before_offset, bool use_after) {
    uint64_t wanted_hash = 0;
    auto [end, ec] = std::from_chars(wanted.data(), wanted.data() + wanted.size(), wanted_hash, 16);
    // Empty text, a stray character or a number too large for 64 bits finds nothing.
    if (ec != std::errc() || end != wanted.data() + wanted.size())
        return nullptr;
    const FFLine* best = nullptr;
    // Starts below the lowest score, so a lone match that shares no context (score 0) still
    // becomes best and is returned.
    int best_score = -1;
    int matches = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (hashes[i] != wanted_hash)
            continue;
        ++matches;
        int s = score(context_of(*lines[i]), saved, before_offset, use_after);
        if (s > best_score) {
            best = lines[i];
            best_score = s;
        }
    }
    // A line that occurs more than once ("<-", "@pause") is trusted only with some of its context.
    return best_score > 0 || matches == 1 ? best : nullptr;
}

StoryPosition::Result StoryPosition::find(const FFEvent& tree, const eng::Dictionary& saved) {
    const std::string path = saved.get(NODE_PATH_KEY).as_string();
    const FFNode* at = path.empty() ? nullptr : tree.get_node(path);
    const std::string wanted = saved.get(DIGEST_KEY).as_string();
    if (wanted.empty())
        return at ? Result{at, Found::SAME} : Result{&tree, Found::START};
    // The same content at the saved path is enough; the neighbours are not compared.
    if (at && digest(*at) == wanted)
        return {at, Found::SAME};

    std::vector<const FFLine*> lines;
    collect_lines(tree, lines);
    // Hashed once here, because best_match may run again for each saved neighbour.
    std::vector<uint64_t> hashes;
    hashes.reserve(lines.size());
    for (const FFLine* line : lines)
        hashes.push_back(hash(*line));
    Context context{saved.get(BEFORE_KEY).as_string_array(), saved.get(AFTER_KEY).as_string_array(),
                    holder_of(path)};
    if (const FFLine* moved = best_match(lines, hashes, wanted, context, 0, true))
        return {moved, Found::MOVED};
    // Nearest neighbour first. The saved lines after are left out, as they were counted from the
    // lost line and not from this neighbour.
    for (size_t k = 0; k < context.before.size(); ++k)
        if (const FFLine* before = best_match(lines, hashes, context.before[k], context, k + 1, false))
            return {before, Found::BEFORE};
    return {&tree, Found::START};
}

// Say B, S, A became B, T, A: from B the next pausing line is T, and A still follows it, so T is
// returned. Had S been deleted, the next line would be A, whose follower is not A, and the result
// is none.
const FFNode* StoryPosition::reworded(const FFNode& before, const eng::Dictionary& saved) {
    const FFNode* line = before.next;
    for (int steps = 0; line && !(line->is_line() && line->should_pause(true)) && steps < MAX_LINK_STEPS;
         ++steps)
        line = line->next;
    if (!line)
        return nullptr;
    const eng::StringArray after = saved.get(AFTER_KEY).as_string_array();
    const Context context = context_of(*line);
    if (after.empty() || context.after.empty() || context.after.front() != after.front())
        return nullptr;
    // An equal digest means the line is the saved one unchanged, so nothing was reworded.
    return digest(*line) == saved.get(DIGEST_KEY).as_string() ? nullptr : line;
}
