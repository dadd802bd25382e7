/*
 * Derives the pre_events and post_events lists of events from the preconditions of the episodes,
 * then edits them into the YAML files under the sim folder as lines of text, so comments and
 * layout elsewhere in a file stay as they are. sim_links drives it: it loads the city, puts it in
 * a tree, gets the wanted links from rebuild and the present ones from current, then passes each
 * file's text through apply. The lists of changes and found events grow over all files and decide
 * the report and the exit status. In check mode no file is written.
 */
#include "SimLinks.h"

#include "SimLogic/Content/SimContentLoader.h"
#include "SimLogic/Events/Episodes.h"
#include "SimLogic/Events/Event.h"
#include "SimLogic/Events/Events.h"
#include "SimLogic/SimGame/Sim.h"
#include "engine/core/SceneTree.h"
#include "engine/io/Files.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>

namespace {

// Keeps the order in which names first came, which matters because apply compares the lists in
// order.
void add_once(std::vector<std::string>& names, const std::string& name) {
    if (std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(name);
}

// Takes a parent before its own children, at any depth; the starting node itself is not tested.
void collect_events(const eng::Node& node, std::vector<Event*>& out) {
    for (eng::Node* child : node.get_children()) {
        if (auto* event = dynamic_cast<Event*>(child))
            out.push_back(event);
        collect_events(*child, out);
    }
}

// A path that leads to no Event is left out, so the result can be shorter than the list of paths.
std::vector<std::string> names_of(Sim& sim, const std::vector<eng::NodePath>& paths) {
    std::vector<std::string> out;
    for (const eng::NodePath& path : paths)
        if (const auto* event = sim.get_node_as<Event>(path.str()))
            out.push_back(event->get_name());
    return out;
}

SimLinks::Links links_of(Sim& sim, const Event& event) {
    return {names_of(sim, event.pre_events), names_of(sim, event.post_events)};
}

// One line of a YAML file as far as the links need it.
struct YamlLine {
    int indent = 0;
    // Where the key starts: after the indent and after "- " for a list item's first key.
    int key_column = 0;
    bool item = false;
    // False for blank and comment lines, whose other fields then keep their defaults.
    bool significant = false;
    std::string key;
    std::string value;
};

// Splits a line without parsing YAML. For `  - name: "A"` the indent is 2, the key column 4, item
// is true, the key is name and the value is "A" with its quotes still on.
YamlLine read_line(const std::string& text) {
    YamlLine line;
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos || text[first] == '#')
        return line;
    line.significant = true;
    line.indent = static_cast<int>(first);
    size_t key = first;
    if (text.compare(first, 2, "- ") == 0) {
        line.item = true;
        key = text.find_first_not_of(' ', first + 1);
        if (key == std::string::npos)
            key = text.size();
    }
    line.key_column = static_cast<int>(key);
    const size_t colon = text.find(':', key);
    // A colon counts only before a space or at the line's end, so text such as a:b gives no key.
    if (colon != std::string::npos && (colon + 1 == text.size() || text[colon + 1] == ' ')) {
        line.key = text.substr(key, colon - key);
        const size_t value = text.find_first_not_of(' ', colon + 1);
        if (value != std::string::npos)
            line.value = text.substr(value);
        while (!line.value.empty() && (line.value.back() == ' ' || line.value.back() == '\r'))
            line.value.pop_back();
    }
    return line;
}

// Takes off one matching outer pair of quotes, so a name is found however it was quoted. Escapes
// inside are not decoded.
std::string unquoted(std::string value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// Always a one-line list: pre_events with A and B gives `pre_events: ["%A", "%B"]`, and no names
// give `pre_events: []`.
std::string render(const std::string& key, const std::vector<std::string>& names) {
    std::string out = key + ": [";
    for (size_t i = 0; i < names.size(); ++i)
        out += (i ? ", \"%" : "\"%") + names[i] + "\"";
    return out + "]";
}

// A node of a YAML list: the lines [begin, end) of the file, its keys at key_column.
struct YamlNode {
    // The end is one past the node's last line and has to be moved whenever lines are added or
    // erased inside the node.
    size_t begin = 0, end = 0, name_line = 0;
    int item_indent = 0, key_column = 0;
};

// The lines of the node's key: from its line to the next key, blank lines and comments at the end
// left to what follows.
std::optional<std::pair<size_t, size_t>> key_extent(const std::vector<std::string>& lines,
                                                    const YamlNode& node, const std::string& key) {
    for (size_t i = node.begin; i < node.end; ++i) {
        const YamlLine line = read_line(lines[i]);
        // The column test skips keys of nested nodes, which lie deeper. A dash on a line after the
        // first opens another node, so its key is not this node's either.
        if (!line.significant || line.key_column != node.key_column || line.key != key ||
            (i != node.begin && line.item))
            continue;
        size_t last = i;
        for (size_t j = i + 1; j < node.end; ++j) {
            const YamlLine next = read_line(lines[j]);
            if (!next.significant)
                continue;
            // Lines indented deeper than the key continue its value: with the key at column 4, a
            // list entry at 6 belongs to it and a key at 4 ends it.
            if (next.indent <= node.key_column)
                break;
            last = j;
        }
        return std::make_pair(i, last + 1);
    }
    return std::nullopt;
}

// Sets one key of the node to the names (removed when there are none); the node's end follows.
void set_key(std::vector<std::string>& lines, YamlNode& node, const std::string& key,
             const std::vector<std::string>& names) {
    const std::string indent(static_cast<size_t>(node.key_column), ' ');
    const auto extent = key_extent(lines, node, key);
    if (extent) {
        auto [from, to] = *extent;
        // Erasing this line would lose the dash that opens the node, so an empty list is written
        // as [] here instead of the key being removed.
        if (from == node.begin) {
            // The item's first key keeps its dash.
            lines[from] = lines[from].substr(0, static_cast<size_t>(node.key_column)) + render(key, names);
            lines.erase(lines.begin() + static_cast<long>(from + 1), lines.begin() + static_cast<long>(to));
            // One line of the extent stays, so the end moves up by one less than its length: a
            // three-line value shortens the node by two.
            node.end -= to - from - 1;
            return;
        }
        // The whole old value goes, however many lines it took, and the new single line takes its
        // place. With the extent [5, 8) and the end at 12, the end becomes 9, then 10 after the
        // insert.
        lines.erase(lines.begin() + static_cast<long>(from), lines.begin() + static_cast<long>(to));
        node.end -= to - from;
        if (names.empty())
            return;
        lines.insert(lines.begin() + static_cast<long>(from), indent + render(key, names));
        ++node.end;
        return;
    }
    if (names.empty())
        return;
    // Beside its partner key when the node has it, else before the children, else last.
    size_t at = 0;
    if (key == "pre_events" && key_extent(lines, node, "post_events"))
        at = key_extent(lines, node, "post_events")->first;
    else if (key == "post_events" && key_extent(lines, node, "pre_events"))
        at = key_extent(lines, node, "pre_events")->second;
    else if (auto children = key_extent(lines, node, "children"))
        at = children->first;
    else {
        // Placed after the last significant line, so blank lines and comments that trail the node
        // stay between it and what follows.
        at = node.begin + 1;
        for (size_t i = node.begin; i < node.end; ++i)
            if (read_line(lines[i]).significant)
                at = i + 1;
    }
    lines.insert(lines.begin() + static_cast<long>(at), indent + render(key, names));
    ++node.end;
}

} // namespace

// Only events under an Episodes collection have their preconditions read; other events enter the
// result when an episode names them.
std::map<std::string, SimLinks::Links> SimLinks::rebuild(Sim& sim) {
    std::map<std::string, Links> out;
    std::vector<Event*> episodes;
    for (const eng::Node* collection : sim.event().get_children())
        if (dynamic_cast<const Episodes*>(collection))
            collect_events(*collection, episodes);
    // Cleared first: nothing old survives the rebuild.
    for (const Event* episode : episodes)
        out[episode->get_name()];
    // Needs the entries of all episodes to exist already. Otherwise an episode named before its
    // own turn would be taken for an outside event and start from its old links.
    for (const Event* episode : episodes)
        for (const FuncCall& call : episode->preconds) {
            // Just these two conditions make a link, and their first argument names the earlier
            // event.
            if ((call.function != "has_seen" && call.function != "is_day_after_event") || call.args.empty())
                continue;
            // A name that leads to no event, or back to the episode itself, makes no link.
            const auto* named = sim.get_node_as<Event>(call.args[0].as_string());
            if (!named || named == episode)
                continue;
            // An event outside the episodes keeps what it had and gains the episode.
            if (!out.count(named->get_name()))
                out[named->get_name()] = links_of(sim, *named);
            // One condition fills both ends: if B asks has_seen of A, then A joins the pre_events
            // of B and B joins the post_events of A.
            add_once(out[episode->get_name()].pre_events, named->get_name());
            add_once(out[named->get_name()].post_events, episode->get_name());
        }
    return out;
}

// Reads the links the loaded nodes hold now, for the same names as the rebuilt map so the two can
// be compared. A name that cannot be resolved gets no entry.
std::map<std::string, SimLinks::Links> SimLinks::current(Sim& sim,
                                                         const std::map<std::string, Links>& events) {
    std::map<std::string, Links> out;
    for (const auto& [name, links] : events)
        if (const auto* event = sim.get_node_as<Event>("%" + name))
            out[name] = links_of(sim, *event);
    return out;
}

// Works on the text alone and returns the edited copy; writing it is left to the caller. It
// appends to changes and found without clearing them.
std::string SimLinks::apply(const std::string& file, const std::string& text,
                            const std::map<std::string, Links>& rebuilt,
                            const std::map<std::string, Links>& now, std::vector<Change>& changes,
                            std::vector<std::string>& found) {
    std::vector<std::string> lines;
    size_t start = 0;
    // A final newline makes no extra empty line: "a\nb\n" gives two lines, and the join at the end
    // puts the newline back.
    while (start < text.size()) {
        const size_t newline = text.find('\n', start);
        const size_t stop = newline == std::string::npos ? text.size() : newline;
        lines.push_back(text.substr(start, stop - start));
        start = stop + 1;
    }
    // The nodes holding a "name:" of the rebuilt events, last first, so earlier lines keep their place.
    std::vector<std::pair<YamlNode, std::string>> nodes;
    for (size_t i = 0; i < lines.size(); ++i) {
        const YamlLine line = read_line(lines[i]);
        if (line.key != "name" || !rebuilt.count(unquoted(line.value)))
            continue;
        YamlNode node;
        node.key_column = line.key_column;
        node.name_line = i;
        if (line.item) {
            node.begin = i;
        } else {
            // The dash that opens the node: above, at the same column, past its other keys.
            size_t j = i;
            bool opened = false;
            while (j > 0) {
                const YamlLine above = read_line(lines[--j]);
                // Climbs past blank lines, comments and the deeper keys of nested values. A key
                // further left means the mapping was not opened by a dash at this column, and such
                // a name is skipped.
                if (!above.significant || above.key_column > line.key_column)
                    continue;
                opened = above.key_column == line.key_column && above.item;
                if (opened || above.key_column < line.key_column)
                    break;
            }
            if (!opened)
                continue;
            node.begin = j;
        }
        node.item_indent = read_line(lines[node.begin]).indent;
        node.end = lines.size();
        // The node runs to the next significant line indented no deeper than its dash, such as the
        // next item or a key of the parent. Nested children therefore lie inside it.
        for (size_t j = node.begin + 1; j < lines.size(); ++j) {
            const YamlLine next = read_line(lines[j]);
            if (next.significant && next.indent <= node.item_indent) {
                node.end = j;
                break;
            }
        }
        nodes.emplace_back(node, unquoted(line.value));
    }
    std::sort(nodes.begin(), nodes.end(),
              [](const auto& a, const auto& b) { return a.first.begin > b.first.begin; });
    std::vector<Change> file_changes;
    for (auto& [node, event] : nodes) {
        // Noted even when nothing changes, because sim_links needs to know which events have a
        // place in the files.
        found.push_back(event);
        const Links& want = rebuilt.at(event);
        const auto had = now.find(event);
        // An event with no present entry counts as having two empty lists.
        const Links old = had == now.end() ? Links{} : had->second;
        for (const char* key : {"pre_events", "post_events"}) {
            const bool pre = std::string_view(key) == "pre_events";
            const std::vector<std::string>& names = pre ? want.pre_events : want.post_events;
            // Order counts too: A, B against B, A is a change. A list that is equal keeps its text
            // untouched, whatever its layout.
            if (names == (pre ? old.pre_events : old.post_events))
                continue;
            const auto extent = key_extent(lines, node, key);
            // Lines are told from 1, so index 11 becomes 12; a key the node lacks is reported at
            // its name line.
            file_changes.push_back(
                {file, static_cast<int>((extent ? extent->first : node.name_line) + 1), event, key, names});
            set_key(lines, node, key, names);
        }
    }
    // Told from the top of the file down; their lines are those of the file as it was.
    std::stable_sort(file_changes.begin(), file_changes.end(),
                     [](const Change& a, const Change& b) { return a.line < b.line; });
    changes.insert(changes.end(), file_changes.begin(), file_changes.end());
    std::string out;
    // The last line gets a newline only if the text had one there.
    for (size_t i = 0; i < lines.size(); ++i)
        out += lines[i] + (i + 1 < lines.size() || (!text.empty() && text.back() == '\n') ? "\n" : "");
    return out;
}

int sim_links(const std::string& content_dir, bool check) {
    // A city that fails to load ends the command before any file is touched.
    SimContentLoader::Result loaded = SimContentLoader::load_content(content_dir);
    if (!loaded.ok()) {
        std::cerr << SimContentLoader::report(loaded.diagnostics);
        return 1;
    }
    // In a tree, where the nodes become ready and read their conditions.
    eng::SceneTree tree;
    // The tree takes over the Sim, so loaded.sim is empty from here on and the reference is the
    // way to reach it. This has to come before rebuild, which reads the conditions.
    Sim& sim = *tree.get_root()->add_child(std::move(loaded.sim));
    const std::map<std::string, SimLinks::Links> rebuilt = SimLinks::rebuild(sim);
    const std::map<std::string, SimLinks::Links> now = SimLinks::current(sim, rebuilt);
    std::vector<std::string> files;
    std::error_code ec;
    const std::filesystem::path sim_dir = std::filesystem::path(content_dir) / SimContentLoader::SIM_DIR;
    for (auto it = std::filesystem::recursive_directory_iterator(sim_dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".yaml")
            files.push_back(it->path().string());
    // Directory order is unspecified; sorting makes the files and their reports come in the same
    // order on each run.
    std::sort(files.begin(), files.end());

    std::vector<SimLinks::Change> changes;
    std::vector<std::string> found;
    int status = 0;
    for (const std::string& file : files) {
        std::string text;
        if (eng::Error err = eng::Files::read_all(file, text); err != eng::OK) {
            std::cerr << file << ":0: cannot read: " << eng::Files::read_error_text(err) << "\n";
            return 1;
        }
        // apply only appends, so an unchanged count means this file needs no write.
        const size_t before = changes.size();
        const std::string relinked = SimLinks::apply(file, text, rebuilt, now, changes, found);
        if (check || changes.size() == before)
            continue;
        // A failed write sets the status, and the remaining files are still handled.
        if (eng::Error err = eng::Files::write_atomic(file, relinked); err != eng::OK) {
            std::cerr << file << ":0: cannot write the links\n";
            status = 1;
        }
    }
    for (const auto& [event, links] : rebuilt)
        if (std::find(found.begin(), found.end(), event) == found.end()) {
            // An event without a name line matters only if its links would have to change; one
            // missing from the present links counts as different.
            const bool differs = !now.count(event) || !(now.at(event) == links);
            if (differs) {
                std::cerr << (sim_dir / SimContentLoader::SIM_FILE).string() << ":0: " << event
                          << ": no \"name: " << event << "\" line found under sim/ to write its links to\n";
                status = 1;
            }
        }
    // The rendered text begins with the key, a colon and a space, so the key's length plus 2 is
    // cut off: 12 characters for pre_events, leaving the bracketed list.
    for (const SimLinks::Change& c : changes)
        std::cerr << c.file << ":" << c.line << ": " << c.event << ": " << c.key
                  << (check ? " should be " : " set to ") << render(c.key, c.names).substr(c.key.size() + 2)
                  << "\n";
    // Differences fail a check, while in a writing run they are the work done and leave the status
    // alone.
    if (check && !changes.empty())
        return 1;
    if (!check)
        std::cout << changes.size() << " link lists rewritten\n";
    return status;
}
