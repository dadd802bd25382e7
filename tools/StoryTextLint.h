#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

class FFEvent;

// The mistakes that the story format lets pass in silence, each in the author's words with a "did you
// mean" for a name one or two edits from a known one: an empty file, a header the game does not read
// (or a first line taken for one), a placeholder other than {MC} and {club} or one left open, a check
// that lost its colon, text after "<-", "<-" under a menu with no important option, a transition or a
// sound channel the game does not know. Part of StoryLint's check of each script.
class StoryTextLint {
public:
    struct Finding {
        int line = 0;
        bool error = true;
        std::string message;
    };
    // The headers the game reads.
    static constexpr std::string_view KNOWN_HEADERS[] = {"title"};

    // The script's text and its tree (none when it did not parse). `explained` receives the lines
    // whose parser errors a finding here already explains better.
    static std::vector<Finding> check(const std::string& text, const FFEvent* tree, std::set<int>& explained);

    // The known name one or two edits from `name` (the closest first); "" when none is.
    static std::string did_you_mean(std::string_view name, const std::vector<std::string_view>& known);

private:
    static void check_headers(const std::vector<std::string_view>& lines, std::vector<Finding>& out);
    static void check_placeholders(const std::vector<std::string_view>& lines, std::vector<Finding>& out);
    static void check_lost_colons(const std::vector<std::string_view>& lines, std::vector<Finding>& out,
                                  std::set<int>& explained);
    static void check_jump_back_text(const std::vector<std::string_view>& lines, std::vector<Finding>& out,
                                     std::set<int>& explained);
    // A line a stray indent puts into the block above: after a branch's "<-", or by a single space.
    static void check_stray_indent(const std::vector<std::string_view>& lines, std::vector<Finding>& out,
                                   std::set<int>& explained);
    // A tab inside the text a line shows (past its speaker or its "+"): the player sees it as it stands.
    static void check_inner_tabs(const std::vector<std::string_view>& lines, std::vector<Finding>& out);
    static void check_tree(const FFEvent& tree, std::vector<Finding>& out);
};
