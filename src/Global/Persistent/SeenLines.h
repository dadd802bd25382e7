#pragma once

#include "StoryMachine/DialogLineIndex.h"

#include "engine/core/Error.h"
#include "engine/core/Node.h"
#include "engine/core/Variant.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class FFNode;
class Persistent;
class Story;

// The dialog lines the player has ever been shown, in any playthrough. A line is known by its event
// and its number in the event's tree (the same in every language); a digest of the tree's shape tells
// an edited story apart, whose lines are then found again by their text where it was read. The store
// holds one value per event (section SECTION, the event's name as key), kept here in memory and
// written at the end of an event, when a save is written, when the visual-novel screen closes and when
// the game quits: a crash loses the lines of the scene being read at most.
class SeenLines : public eng::Node {
    ENG_CLASS(SeenLines, eng::Node)
public:
    static constexpr const char* SECTION = "SeenLines";
    static constexpr const char* SHAPE_KEY = "shape";
    static constexpr const char* LINES_KEY = "lines";
    static constexpr const char* TEXTS_KEY = "texts";

    // The store must outlive this node's time in the tree.
    explicit SeenLines(Persistent* store);

    // Marks every dialog line the story shows, and writes when its events end.
    void follow(Story& story);

    // Marks a dialog line of a tree held by a shared_ptr as seen; whether it had been seen before.
    // Other nodes are not marked (false).
    bool mark(const FFNode* line);
    bool is_seen(const FFNode* line);
    // Whether the line is the one shown last and had been seen before it was shown then. Showing the
    // same line again (a language switch, a restored position) keeps the first answer.
    bool was_seen_before(const FFNode* line) const;
    // The line is the one shown last and had never been seen before.
    bool is_new(const FFNode* line) const { return is_last_line(line) && !last_seen_before_; }

    // Writes every event changed since the last write; the store's error of the last failed one.
    eng::Error flush();
    bool has_unwritten() const;

protected:
    void on_exit_tree() override;

private:
    struct EventLines {
        uint64_t shape = 0;
        // By line number.
        std::vector<bool> lines;
        // The digests of the lines' texts as they were read, in any language; sorted.
        std::vector<uint32_t> texts;
        bool changed = false;
    };

    // The record of the line's tree, made current; nullptr for a node that is no dialog line of a tree
    // held by a shared_ptr.
    EventLines* record_of(const FFNode* line, int& number);
    EventLines load(const std::string& event) const;
    // The record of an older shape of the tree, carried over by the texts of its lines.
    void carry_over(EventLines& record, const DialogLineIndex& index, const std::string& event) const;
    bool is_last_line(const FFNode* line) const;
    static uint32_t text_digest(const FFNode& line);
    static bool has_text(const EventLines& record, uint32_t digest);
    // Seen by its place or by its text.
    static bool holds(const EventLines& record, int number, uint32_t digest);
    static eng::Variant encode(const EventLines& record);
    // False with the reason for a value this class did not write.
    static bool decode(const eng::Variant& value, EventLines& out, std::string& why);

    Persistent* store_;
    std::unordered_map<std::string, EventLines> events_;
    DialogLineIndex index_;
    std::string index_event_;
    EventLines* current_ = nullptr;
    int last_number_ = -1;
    bool last_seen_before_ = false;
};
