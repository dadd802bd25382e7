/*
 * Builds the Markdown reference of the story format. It joins a fixed table of line kinds with
 * tables read at run time: the commands of StoryCommandTable and the functions declared by the
 * Preconds and Results instances. markdown() sets the sections between BEGIN and END,
 * function_table() gives each declared function a row, and argument_text() words one argument of
 * it. A new command or function therefore arrives through its own table, while a new kind of line
 * must be added to LINE_KINDS by hand.
 */
#include "StoryReference.h"

#include "Global/Utils/G.h"
#include "SimLogic/ConditionParser/FuncLibrary.h"
#include "SimLogic/ConditionParser/Preconds.h"
#include "SimLogic/ConditionParser/Results.h"
#include "StoryMachine/StoryCommandTable.h"

#include <fmt/format.h>

#include <array>

namespace {

// The rows are printed in this order under a sentence saying that a line is the first kind it
// fits, so narration, which takes what is left, stays last. The size is written out: one more row
// needs a larger count, and a count too large would print an empty row.
constexpr std::array<StoryReference::LineKind, 11> LINE_KINDS{{
    {"header", "title: A Night Walk", "", "a header while the file begins: name, colon, values"},
    {"comment", "# the hub comes next", "", "skipped; blank lines too"},
    {"picture", "$ street_night with fade", "FFCG",
     "the full-screen picture changes, with an optional transition (\"with\" may be left out)"},
    {"video", "$v river_loop dissolve", "FFCG", "the same with a video"},
    {"command", "@play_sound rain", "FFCommand",
     "a command for the presentation (below), arguments split at commas"},
    {"option", "+ Talk about the rain", "FFChoiceItem",
     "an option of a menu; its branch is the lines indented one tab below it"},
    {"important option", "+! Ask about the lantern", "FFChoiceItem",
     "an option that must be picked before the walk leaves the menu (a hub)"},
    {"jump back", "<-", "FFJumpBack",
     "ends a branch of a hub: back to the menu while important options are left"},
    {"check", "if has_seen(\"%rooftop_talk\"):", "FFCheck",
     "the indented lines below run when the expression holds (functions below; and, or, not, parentheses)"},
    {"dialog", "Mia: You came after all.", "FFDialog",
     "a spoken line; the speaker needs a translation `<Actor>:name`; `{MC}` and `{club}` are filled in"},
    {"narration", "It is colder than I thought.", "FFDialog",
     "a line without a speaker; it cannot hold a colon"},
}};

// A later key replaces the wording of an earlier one: first the plain type name, then the node
// type, then the enum's values. An array argument whose enum_dict holds a=1 and b=2 reads "list of
// a=1 b=2".
std::string argument_text(const eng::Variant& descriptor) {
    const eng::Dictionary d = descriptor.as_dictionary();
    std::string kind = G::type_name(static_cast<G::ArgType>(d.get("type").as_int()));
    if (d.has("node_type"))
        kind = d.get("type").as_int() == G::TYPE_ARRAY ? d.get("node_type").as_string() + " node list"
                                                       : d.get("node_type").as_string() + " node";
    if (d.has("enum_dict")) {
        std::string names;
        for (const auto& [name, value] : d.get("enum_dict").as_dictionary())
            names += (names.empty() ? "" : " ") + name.to_string() + "=" + value.to_string();
        kind = (d.get("type").as_int() == G::TYPE_ARRAY ? "list of " : "one of ") + names;
    }
    return fmt::format("`{}`: {}", d.get("name").as_string(), kind);
}

// Cells go in unescaped, so a pipe in a name or an enum value would start another column.
std::string function_table(const FuncLibrary& library) {
    std::string out = "| Function | Arguments |\n|---|---|\n";
    for (const eng::Variant& declaration : library.get_script_method_list()) {
        const eng::Dictionary d = declaration.as_dictionary();
        std::string args;
        for (const eng::Variant& arg : d.get("args").as_array())
            args += (args.empty() ? "" : "; ") + argument_text(arg);
        out += fmt::format("| `{}` | {} |\n", d.get("name").as_string(), args.empty() ? "none" : args);
    }
    return out;
}

} // namespace

// The span points at a constant with static storage, so it stays valid for the whole run.
std::span<const StoryReference::LineKind> StoryReference::line_kinds() {
    return LINE_KINDS;
}

std::string StoryReference::markdown() {
    std::string out(BEGIN);
    out += "\n\n#### Lines of a story script\n\n"
           "One line a step; a tab a level of indentation (never spaces). Each line is the first kind it "
           "fits:\n\n| Kind | Example | What it is |\n|---|---|---|\n";
    // The texts are arguments of the format string, not part of it, so the braces of {MC} in a
    // meaning come out unchanged.
    for (const LineKind& kind : LINE_KINDS)
        out += fmt::format("| {} | `{}` | {} |\n", kind.name, kind.example, kind.meaning);
    out += "\n#### Story commands\n\n| Command | Arguments | What it does |\n|---|---|---|\n";
    for (const StoryCommandTable::Command& c : StoryCommandTable::all())
        out += fmt::format("| `@{}` | {} | {} |\n", c.name, c.parameters.empty() ? "none" : c.parameters,
                           c.effect);
    out += "\n#### Check functions\n\n"
           "Story checks and the city's preconditions call the same functions. In a story the arguments "
           "are written as a call, nodes as quoted paths: `if has_seen(\"%d1_1\") and not "
           "is_weekday([5, 6]):`. In the city one call a line, words split at spaces, nodes by name and "
           "lists in spaced brackets: `is_dayperiod [ forenoon afternoon ]`.\n\n";
    out += function_table(Preconds::instance());
    // Appended without formatting, so both percent signs are printed.
    out += "\n#### Result functions\n\nThe city's results (`results_source`), written as its "
           "preconditions are; a literal text is written `%%text`.\n\n";
    out += function_table(Results::instance());
    out += "\n";
    out += END;
    out += "\n";
    return out;
}
