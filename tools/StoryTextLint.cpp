/*
 * Looks for slips in a story script that still parse but read as something other than what was
 * meant, and words a finding for each. check() cuts the text into lines and passes them through
 * one check after another, then walks the parsed tree, if there is one, for names that only the
 * nodes show. The line checks share trimmed(), depth() and is_comment(), so they agree on what a
 * blank, a level of indent and a skipped line are. Three of them also add line numbers to the
 * caller's "explained" set, which is only written here.
 */
#include "StoryTextLint.h"

#include "StoryMachine/FFCG.h"
#include "StoryMachine/FFChoice.h"
#include "StoryMachine/FFCommand.h"
#include "StoryMachine/FFEvent.h"
#include "VN/TransitionPlayer.h"

#include <fmt/format.h>

#include <algorithm>
#include <regex>
#include <utility>

namespace {

// Compared exactly, so {mc} is unknown although it gets {MC} as its hint.
constexpr std::string_view PLACEHOLDERS[] = {"MC", "club"};
constexpr std::string_view CHANNELS[] = {"music", "sound"};

// Every byte up to 32 counts as blank, so the carriage return of a Windows line end goes too. The
// cast matters where char is signed: without it the bytes of a UTF-8 letter would be negative and
// be cut off as blanks. The result is a view into the same text.
std::string_view trimmed(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= 32)
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32)
        --e;
    return s.substr(b, e - b);
}

// Each leading blank is one level, a space as much as a tab. A line of blanks alone has a depth as
// well, so callers pass over such lines with is_comment() before they compare depths.
size_t depth(std::string_view s) {
    size_t d = 0;
    while (d < s.size() && static_cast<unsigned char>(s[d]) <= 32)
        ++d;
    return d;
}

bool is_comment(std::string_view line) {
    const std::string_view t = trimmed(line);
    return t.empty() || t.front() == '#';
}

// Lines that show text to the player: dialog, narration and options (not pictures, commands, checks).
bool shows_text(std::string_view t) {
    // Expects a trimmed line. Only a bare "<-" is left out: with words after it the line is
    // narration, and its text is checked like any other.
    return !t.empty() && t.front() != '$' && t.front() != '@' && t.front() != '#' && !t.starts_with("if ") &&
           t != "<-";
}

// Edit distance by insertions, deletions and substitutions, kept in a single row: after round i,
// row[j] is the distance between the first i bytes of a and the first j of b. Two swapped letters
// cost 2, as in "titel" and "title". It counts bytes, so one accented letter can cost more than
// one edit.
int distance(std::string_view a, std::string_view b) {
    std::vector<int> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        row[j] = static_cast<int>(j);
    for (size_t i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = static_cast<int>(i);
        for (size_t j = 1; j <= b.size(); ++j) {
            // The old row[j] is the diagonal neighbour of the next column, so it has to be saved
            // before it is overwritten.
            const int up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

// Gives an empty string when no known name is near, so callers can append the result without a
// test. For "mc" with braces as before and after it ends the message with: did you mean "{MC}"?
std::string hint(std::string_view name, const std::vector<std::string_view>& known,
                 std::string_view before = "", std::string_view after = "") {
    const std::string near = StoryTextLint::did_you_mean(name, known);
    return near.empty() ? std::string() : fmt::format("; did you mean \"{}{}{}\"?", before, near, after);
}

std::vector<std::string_view> known_list(const auto& names) {
    return std::vector<std::string_view>(std::begin(names), std::end(names));
}

} // namespace

std::string StoryTextLint::did_you_mean(std::string_view name, const std::vector<std::string_view>& known) {
    std::string best;
    // Starting at 3 lets only one or two edits through. With the strict comparison below, the
    // earlier name in the list wins a tie.
    int best_distance = 3;
    for (std::string_view candidate : known) {
        // Case alone is one edit ({mc} for {MC}).
        std::string lower_a(name), lower_b(candidate);
        std::transform(lower_a.begin(), lower_a.end(), lower_a.begin(), ::tolower);
        std::transform(lower_b.begin(), lower_b.end(), lower_b.begin(), ::tolower);
        // A name equal to the candidate also counts as one edit here. That is how an unclosed
        // "{MC" still gets {MC} as its suggestion.
        const int d = lower_a == lower_b ? 1 : distance(name, candidate);
        if (d > 0 && d < best_distance) {
            best_distance = d;
            best = candidate;
        }
    }
    return best;
}

std::vector<StoryTextLint::Finding> StoryTextLint::check(const std::string& text, const FFEvent* tree,
                                                         std::set<int>& explained) {
    // The lines are views into the text and hold no copy, so they are good only while it lives;
    // the findings carry strings of their own.
    std::vector<Finding> out;
    std::vector<std::string_view> lines;
    // The "<=" gives an empty text one empty line, and a text that ends in a newline an empty last
    // line. Index i in this list is line i + 1 of the script, the number used in findings.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.emplace_back(text.data() + start, end - start);
        start = end + 1;
    }
    // Returns before the other checks, so an empty story gives this one finding and leaves
    // "explained" as it was.
    if (std::all_of(lines.begin(), lines.end(), is_comment)) {
        out.push_back(
            {1, true, "the story is empty: it has no line to show, so its event would end at once"});
        return out;
    }
    // Findings come out grouped by check, not sorted by line.
    check_headers(lines, out);
    check_placeholders(lines, out);
    check_lost_colons(lines, out, explained);
    check_jump_back_text(lines, out, explained);
    check_stray_indent(lines, out, explained);
    check_inner_tabs(lines, out);
    if (tree)
        check_tree(*tree, out);
    return out;
}

// Follows the lines as long as they have the form "name: values" and stops at the first that has
// not. A dialog line such as "Mia: Hello" has that form too, so at the top of a script it is taken
// as a header. The name must be a single word: "Old Mia: Hello" ends the headers.
void StoryTextLint::check_headers(const std::vector<std::string_view>& lines, std::vector<Finding>& out) {
    static const std::regex header(R"(^(\w+)\s*:\s*(.*)$)");
    const std::vector<std::string_view> known = known_list(KNOWN_HEADERS);
    // True until one header-like line has been seen, known or not; it chooses between the two
    // messages for a name that resembles no known header.
    bool first = true;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (is_comment(lines[i]))
            continue;
        const std::string line(trimmed(lines[i]));
        std::smatch m;
        if (!std::regex_match(line, m, header))
            return;
        const std::string key = m[1];
        if (std::find(known.begin(), known.end(), key) != known.end()) {
            first = false;
            continue;
        }
        const int number = static_cast<int>(i + 1);
        const std::string near = did_you_mean(key, known);
        if (!near.empty())
            out.push_back(
                {number, true, fmt::format("unknown header \"{}\": did you mean \"{}\"?", key, near)});
        else if (first)
            out.push_back({number, true,
                           fmt::format("this first line is read as a header \"{}\", not as a line of {}: "
                                       "begin the story with a picture, a command or narration",
                                       key, key)});
        else
            out.push_back({number, true,
                           fmt::format("unknown header \"{}\": the game reads only \"title\"; a line of {} "
                                       "here is read as a header because no story line came before it",
                                       key, key)});
        first = false;
    }
}

void StoryTextLint::check_placeholders(const std::vector<std::string_view>& lines,
                                       std::vector<Finding>& out) {
    const std::vector<std::string_view> known = known_list(PLACEHOLDERS);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view t = trimmed(lines[i]);
        if (!shows_text(t))
            continue;
        const int number = static_cast<int>(i + 1);
        for (size_t open = t.find('{'); open != std::string_view::npos; open = t.find('{', open + 1)) {
            // Searches for either brace, so a second "{" before any "}" shows that the first was
            // never closed. In "{MC and {club}" the first is reported with the word "MC", and the
            // loop then goes on to {club}, which is known.
            const size_t close = t.find_first_of("{}", open + 1);
            if (close == std::string_view::npos || t[close] == '{') {
                const std::string_view rest =
                    t.substr(open + 1, close == std::string_view::npos ? t.size() : close - open - 1);
                // Keeps only the first word for the message, since without a closing brace the
                // rest runs on into the sentence.
                std::string_view word = rest.substr(0, rest.find_first_of(" ,.!?"));
                out.push_back(
                    {number, true,
                     fmt::format("the placeholder \"{{{}\" is not closed: write {{MC}} or {{club}}{}", word,
                                 hint(word, known, "{", "}"))});
                continue;
            }
            const std::string_view name = t.substr(open + 1, close - open - 1);
            if (std::find(known.begin(), known.end(), name) == known.end())
                out.push_back(
                    {number, true,
                     fmt::format("unknown placeholder \"{{{}}}\": the line shows it as it stands (only "
                                 "{{MC}} and {{club}} are filled in){}",
                                 name, hint(name, known, "{", "}"))});
        }
    }
}

void StoryTextLint::check_lost_colons(const std::vector<std::string_view>& lines, std::vector<Finding>& out,
                                      std::set<int>& explained) {
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view t = trimmed(lines[i]);
        if (!t.starts_with("if ") || t.ends_with(":"))
            continue;
        size_t next = i + 1;
        while (next < lines.size() && is_comment(lines[next]))
            ++next;
        if (next >= lines.size() || depth(lines[next]) <= depth(lines[i]))
            continue;
        out.push_back({static_cast<int>(i + 1), true,
                       "this check has lost its colon: without \":\" at its end it reads as narration, and "
                       "the indented lines below it belong to nothing; write it as \"if ...:\""});
        explained.insert(static_cast<int>(next + 1));
    }
}

void StoryTextLint::check_jump_back_text(const std::vector<std::string_view>& lines,
                                         std::vector<Finding>& out, std::set<int>& explained) {
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view t = trimmed(lines[i]);
        if (!t.starts_with("<-") || t == "<-")
            continue;
        explained.insert(static_cast<int>(i + 1));
        out.push_back({static_cast<int>(i + 1), true,
                       fmt::format("the text after \"<-\" makes this line narration (\"{}\") instead of "
                                   "the end of the branch: put \"<-\" alone on its line",
                                   t)});
    }
}

void StoryTextLint::check_stray_indent(const std::vector<std::string_view>& lines, std::vector<Finding>& out,
                                       std::set<int>& explained) {
    // The index of the last line with content; lines.size() stands for none yet.
    size_t previous = lines.size();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (is_comment(lines[i]))
            continue;
        // Must run before the early exits below, so that unindented lines too become the line
        // above for the next round.
        const size_t before = std::exchange(previous, i);
        const size_t d = depth(lines[i]);
        if (d == 0 || before == lines.size())
            continue;
        const std::string_view above = trimmed(lines[before]);
        // Only the same depth counts: the line then stands in the very branch that "<-" has just
        // ended.
        const bool after_jump_back = above == "<-" && depth(lines[before]) == d;
        // One space is one level, as a tab is: the line joins whatever block is open above it.
        const bool one_space = d == 1 && lines[i][0] == ' ' &&
                               (depth(lines[before]) >= 1 || above.starts_with('+') ||
                                (above.starts_with("if ") && above.ends_with(':')));
        if (!after_jump_back && !one_space)
            continue;
        size_t opener = before;
        while (opener > 0 && (is_comment(lines[opener]) || depth(lines[opener]) >= d))
            --opener;
        const std::string_view block = trimmed(lines[opener]);
        const char* what = block.starts_with("if ") ? "check" : "option";
        explained.insert(static_cast<int>(i + 1));
        if (after_jump_back)
            out.push_back({static_cast<int>(i + 1), true,
                           fmt::format("this line went into the branch of the {} at line {} (\"{}\"), after "
                                       "its \"<-\", because of the indent at its start: the branch ends at "
                                       "\"<-\", so the line is not shown where it stands; remove the indent "
                                       "to place it after the menu",
                                       what, opener + 1, block)});
        else
            out.push_back({static_cast<int>(i + 1), true,
                           fmt::format("this line went into the block of the {} at line {} (\"{}\") because "
                                       "of the single space at its start, which counts as one level of "
                                       "indent: it shows only with that {}; remove the space to keep it on "
                                       "the story's top level",
                                       what, opener + 1, block, what)});
    }
}

void StoryTextLint::check_inner_tabs(const std::vector<std::string_view>& lines, std::vector<Finding>& out) {
    // The blanks after a speaker's colon, an option's "+" or "if" only part the line; past them a tab
    // is text.
    static const std::regex lead(R"(^(\+!?|if|[^\s:]+:)[ \t]*)");
    bool headers = true;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (is_comment(lines[i]))
            continue;
        const std::string line(trimmed(lines[i]));
        // Headers come first and show nothing.
        static const std::regex header(R"(^\w+\s*:.*$)");
        // Once a line fails the pattern this stays false, so a later "Mia: ..." is checked as
        // dialog and not skipped as a header.
        headers = headers && std::regex_match(line, header);
        if (headers || !shows_text(line))
            continue;
        std::smatch m;
        // Tabs inside the matched lead are allowed. In "Mia:", tab, "Hello", tab, "there" the lead
        // is 5 long, so the search starts at "Hello" and finds the second tab. Only the first such
        // tab of a line is reported.
        const size_t start = std::regex_search(line, m, lead) ? static_cast<size_t>(m.length(0)) : 0;
        const size_t tab = line.find('\t', start);
        if (tab == std::string::npos)
            continue;
        out.push_back(
            {static_cast<int>(i + 1), true,
             fmt::format("a tab inside the text (after \"{}\") is shown to the player as it stands, "
                         "a wide gap or a box: write a space",
                         line.substr(start, tab - start))});
    }
}

// Covers what the text alone does not settle: transition names, channels, and whether a "<-" has a
// use in its menu.
void StoryTextLint::check_tree(const FFEvent& tree, std::vector<Finding>& out) {
    std::vector<std::string_view> transitions;
    for (std::string_view name : TransitionPlayer::get_names())
        transitions.push_back(name);
    const std::vector<std::string_view> channels = known_list(CHANNELS);
    // A stack of events still to visit instead of recursion. The last child is taken first, so
    // findings need not follow the order of the script. The pointers own nothing; the tree must
    // outlive the walk.
    std::vector<const FFEvent*> todo{&tree};
    while (!todo.empty()) {
        const FFEvent& event = *todo.back();
        todo.pop_back();
        for (const auto& child : event.events)
            todo.push_back(child.get());
        for (const auto& line : event.lines) {
            if (line->kind() == FFNode::Kind::CG) {
                const auto& cg = static_cast<const FFCG&>(*line);
                // has_transition() decides; the list of names serves only the hint. A picture
                // without a transition is passed over.
                if (!cg.transition.empty() && !TransitionPlayer::has_transition(cg.transition.view()))
                    out.push_back(
                        {line->src_ln, true,
                         fmt::format("unknown transition \"{}\": the picture changes with the default "
                                     "one instead{}",
                                     cg.transition.view(), hint(cg.transition.view(), transitions))});
            } else if (line->kind() == FFNode::Kind::COMMAND) {
                const auto& command = static_cast<const FFCommand&>(*line);
                const std::string_view function = command.function.view();
                // A call without arguments is passed over, as there is no channel to compare.
                // "@play musik" is reported as playing nothing, with "music" as the hint.
                if ((function == "play" || function == "stop") && !command.parameters.empty()) {
                    const std::string channel = command.parameters[0].to_string();
                    if (std::find(channels.begin(), channels.end(), channel) == channels.end())
                        out.push_back({line->src_ln, true,
                                       fmt::format("@{} {}: the channel is music or sound, so nothing {}{}",
                                                   function, channel, function == "play" ? "plays" : "stops",
                                                   hint(channel, channels))});
                }
            } else if (line->kind() == FFNode::Kind::JUMP_BACK) {
                // For a branch, event.last is taken as the menu it hangs from. The null and kind
                // tests must come before the cast, since an event need not follow a choice.
                const FFNode* choice = event.last;
                if (choice && choice->kind() == FFNode::Kind::CHOICE &&
                    !static_cast<const FFChoice&>(*choice).has_important_item())
                    out.push_back(
                        {line->src_ln, false,
                         fmt::format("this \"<-\" does nothing: the menu at line {} has no important "
                                     "option (+!), so the walk goes on after the menu anyway",
                                     choice->src_ln)});
            }
        }
    }
}
