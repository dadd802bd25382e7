#include "VN/ReadingOrder.h"

std::vector<size_t> ReadingOrder::of(const std::vector<Story::DialogRecord>& history, size_t limit) {
    std::vector<size_t> read;
    // Where the play's latest reading of the line stands; without one, where the play's lines begin.
    auto find = [&](uint64_t play, const std::string& path, bool& found) {
        size_t at = read.size();
        for (; at > 0 && history[read[at - 1]].play == play; --at)
            if (history[read[at - 1]].node_path == path) {
                found = true;
                return at - 1;
            }
        found = false;
        return at;
    };
    for (size_t i = 0; i < history.size(); ++i) {
        const Story::DialogRecord& r = history[i];
        bool found = false;
        if (!r.forward) {
            // Back to the line: what was read after it is unread again.
            read.resize(find(r.play, r.node_path, found));
        } else if (!read.empty() && history[read.back()].play == r.play &&
                   history[read.back()].node_path == r.node_path) {
            // The same line shown again at once (a language switch, a restored position).
            read.pop_back();
        } else if (i > 0 && history[i - 1].play == r.play &&
                   history[i - 1].backward_steps != r.backward_steps) {
            // The walk went back onto no line (a menu) and on from there: the reading goes on after
            // the line this one follows.
            const size_t at = find(r.play, r.back_path, found);
            read.resize(found ? at + 1 : at);
        }
        read.push_back(i);
    }
    if (read.size() > limit)
        read.erase(read.begin(), read.end() - static_cast<std::ptrdiff_t>(limit));
    return read;
}
