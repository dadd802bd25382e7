#include "VN/ReadingOrder.h"

std::vector<size_t> ReadingOrder::of(const std::vector<Story::DialogRecord>& history, size_t limit) {
    std::vector<size_t> read;
    auto same_line = [&](size_t entry, const Story::DialogRecord& r) {
        const Story::DialogRecord& e = history[entry];
        return e.play == r.play && e.node_path == r.node_path;
    };
    for (size_t i = 0; i < history.size(); ++i) {
        const Story::DialogRecord& r = history[i];
        if (r.forward) {
            if (!read.empty() && same_line(read.back(), r))
                read.back() = i;
            else
                read.push_back(i);
            continue;
        }
        // Back to the line's last reading in this play; a line this play has not shown yet (rolled back
        // past where a save resumed) comes before all the play's lines read so far.
        size_t keep = read.size();
        while (keep > 0 && history[read[keep - 1]].play == r.play && !same_line(read[keep - 1], r))
            --keep;
        if (keep > 0 && same_line(read[keep - 1], r))
            --keep;
        read.resize(keep);
        read.push_back(i);
    }
    if (read.size() > limit)
        read.erase(read.begin(), read.end() - static_cast<std::ptrdiff_t>(limit));
    return read;
}
