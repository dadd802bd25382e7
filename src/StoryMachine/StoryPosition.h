#pragma once

#include "engine/core/Variant.h"

#include <cstdint>
#include <string>
#include <vector>

class FFEvent;
class FFLine;
class FFNode;

// What a save keeps of a story position besides its path, so that the line can be found again once
// the story was edited: the line's text digest and those of the pausing lines around it. Finding
// tries the saved path, then the same line where it moved, then the nearest surviving line before
// it, then the start of the event.
class StoryPosition {
public:
    static constexpr const char* NODE_PATH_KEY = "current_node_path";
    static constexpr const char* DIGEST_KEY = "current_node_digest";
    static constexpr const char* BEFORE_KEY = "current_node_before";
    static constexpr const char* AFTER_KEY = "current_node_after";
    // Pausing lines kept on each side.
    static constexpr int NEIGHBOURS = 3;

    // OTHER_LANGUAGE: saved in another language, whose line has no like in this language's story (the
    // two differ in shape): the event starts again, in this language.
    enum class Found { SAME, MOVED, BEFORE, START, OTHER_LANGUAGE };
    struct Result {
        const FFNode* node = nullptr;
        Found how = Found::SAME;
    };

    // The digest and the neighbours of a node into out; empty values for none.
    static void record(const FFNode* node, eng::Dictionary& out);
    // Where a saved position lies in a tree (inited). A save without a digest (made before digests
    // were kept) is found by its path alone.
    static Result find(const FFEvent& tree, const eng::Dictionary& saved);

    // The line an author rewrote in place of the saved one: after a find that gave the nearest line
    // before it, the next pausing line, when the lines after it are still the saved line's. None else.
    static const FFNode* reworded(const FFNode& before, const eng::Dictionary& saved);

    // A digest of what the node shows (its kind and text, not its place), as 16 hex digits.
    static std::string digest(const FFNode& node);
    // The same digest as a number.
    static uint64_t hash(const FFNode& node);

private:
    struct Context {
        eng::StringArray before, after;
        std::string holder;
    };
    static Context context_of(const FFNode& node);
    // How much of the saved context a candidate shares; -1 when none of it.
    static int score(const Context& candidate, const Context& saved, size_t before_offset, bool use_after);
    static void collect_lines(const FFEvent& event, std::vector<const FFLine*>& out);
    // Among the lines with that digest, the one sharing most of the saved context (the first on a tie).
    static const FFLine* best_match(const std::vector<const FFLine*>& lines,
                                    const std::vector<uint64_t>& hashes, const std::string& wanted,
                                    const Context& saved, size_t before_offset, bool use_after);
};
