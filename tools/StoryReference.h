#pragma once

#include <span>
#include <string>
#include <string_view>

// The README's reference of the story format, the story commands and the condition functions, made
// from the tables the parser, the check and the simulation use ("lantrens-tool story reference").
// A test compares README.md with it, so the two cannot drift apart.
class StoryReference {
public:
    static constexpr std::string_view BEGIN =
        "<!-- story reference: made by `lantrens-tool story reference` -->";
    static constexpr std::string_view END = "<!-- end of the story reference -->";

    // One kind of line of a story script, with an example that reads as that kind.
    struct LineKind {
        std::string_view name;
        std::string_view example;
        // The class of the node the example gives ("" for lines that make no node).
        std::string_view node_class;
        std::string_view meaning;
    };
    static std::span<const LineKind> line_kinds();

    // The whole section, from BEGIN to END, in Markdown.
    static std::string markdown();
};
