#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// "lantrens-tool story play": plays a story in the terminal, line by line. Enter goes on, "b" goes
// back, a number picks an option of the menu shown, "q" (or the end of the input) quits.
class StoryPlay {
public:
    // A .flfl source (compiled on the fly) or a stored tree, both started as anonymous events; or the
    // name of a story under the resource root, found by the runner's search.
    std::string target;
    // Empty: the catalogues' fallback, en_US.
    std::string locale;
    // Events the checks' has_seen answers true for (has_not_seen false); every other name is false.
    std::vector<std::string> seen;
    // Empty: the runner's default, <executable_dir>/resources.
    std::string resource_root;

    // The exit status: 0 played to the end or quit, 1 the story could not be read or found.
    int run(std::istream& in, std::ostream& out);
};
