/*
 * Remembers for each event which dialog lines were shown, by line number and by a digest of the
 * text, and answers whether a line was seen. The story's signals drive it: a dialog node that runs
 * goes through mark, and the end of an event leads to flush. Both mark and is_seen get their
 * record from record_of, which reads the store on an event's first use and makes the line's tree
 * the current one. index_, index_event_ and current_ describe that tree and change together.
 * current_ points into events_, from which nothing is erased, so it stays valid as the map grows.
 */
#include "Global/Persistent/SeenLines.h"

#include "Global/Persistent/Persistent.h"
#include "StoryMachine/FFDialog.h"
#include "StoryMachine/FFEvent.h"
#include "StoryMachine/Story.h"
#include "StoryMachine/StoryPosition.h"

#include "engine/core/Console.h"
#include "engine/core/TextEscape.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>

using namespace eng;

namespace {

constexpr const char* HEX = "0123456789abcdef";
// A 64-bit shape fills 16 hex digits and a 32-bit text digest 8. encode pads to these widths and
// decode counts on them to split the texts, so both sides change together.
constexpr size_t SHAPE_DIGITS = 16;
constexpr size_t TEXT_DIGITS = 8;

bool is_hex(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return TextEscape::hex_value(c) >= 0; });
}

// The callers check with is_hex first and pass 8 or 16 digits, so the result fits and the error of
// from_chars is not looked at.
uint64_t parse_hex(std::string_view text) {
    uint64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return value;
}

// Four lines a hex digit, the first line in the lowest bit; no trailing zeros.
std::string encode_lines(const std::vector<bool>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); i += 4) {
        int nibble = 0;
        for (size_t bit = 0; bit < 4 && i + bit < lines.size(); ++bit)
            nibble |= lines[i + bit] ? 1 << bit : 0;
        out += HEX[nibble];
    }
    // A missing digit reads as four unseen lines, so an event with nothing seen becomes an empty
    // text.
    while (!out.empty() && out.back() == '0')
        out.pop_back();
    return out;
}

std::vector<bool> decode_lines(std::string_view text) {
    // The length is a multiple of four and may be above or below the tree's line count: "52" gives
    // eight entries. holds and mark therefore check a number against the size first.
    std::vector<bool> lines(text.size() * 4);
    for (size_t i = 0; i < text.size(); ++i)
        for (int bit = 0; bit < 4; ++bit)
            lines[i * 4 + bit] = (TextEscape::hex_value(text[i]) >> bit) & 1;
    return lines;
}

} // namespace

SeenLines::SeenLines(Persistent* store) : Node("SeenLines"), store_(store) {}

void SeenLines::follow(Story& story) {
    connect(story.node_excuted, [this](const FFNode* node, bool) {
        if (node->kind() == FFNode::Kind::DIALOG)
            mark(node);
    });
    connect(story.event_ended, [this](const FFEvent* event) {
        // This comes before the check below, so the ended event is written even when the next one
        // is already current.
        flush();
        // A handler before this one may have started the next event already: that one's lines stay.
        if (event != index_.get_tree())
            return;
        // The tree may go now; nothing of it is kept.
        index_ = DialogLineIndex();
        index_event_.clear();
        current_ = nullptr;
        last_number_ = -1;
    });
}

uint32_t SeenLines::text_digest(const FFNode& line) {
    // The upper half is folded into the lower by XOR: a hash of 0x0000000100000003 becomes 1 ^ 3 =
    // 2. The digests are stored, so another way of folding would no longer match the texts already
    // on disk.
    const uint64_t h = StoryPosition::hash(line);
    return static_cast<uint32_t>(h ^ (h >> 32));
}

bool SeenLines::has_text(const EventLines& record, uint32_t digest) {
    return std::binary_search(record.texts.begin(), record.texts.end(), digest);
}

bool SeenLines::holds(const EventLines& record, int number, uint32_t digest) {
    // A line whose text was read at another place of the same event counts as seen too. The number
    // must not be negative, which record_of sees to.
    return (number < static_cast<int>(record.lines.size()) && record.lines[number]) ||
           has_text(record, digest);
}

SeenLines::EventLines* SeenLines::record_of(const FFNode* line, int& number) {
    if (!line || line->kind() != FFNode::Kind::DIALOG || !line->root)
        return nullptr;
    // Trees are compared by address, so further lines of the same tree skip the lookup and the new
    // index.
    if (line->root != index_.get_tree()) {
        std::shared_ptr<const FFEvent> tree = line->root->weak_from_this().lock();
        if (!tree)
            return nullptr;
        // The name is copied out first, because the tree is moved into the index below.
        std::string event = tree->name.str();
        // The same event in another language keeps its last line; another event starts afresh.
        if (event != index_event_)
            last_number_ = -1;
        index_ = DialogLineIndex(std::move(tree));
        index_event_ = std::move(event);
        // The store is asked once per event; from then on the record in memory is the one that
        // counts, with its unwritten marks.
        auto found = events_.find(index_event_);
        if (found == events_.end())
            found = events_.emplace(index_event_, load(index_event_)).first;
        current_ = &found->second;
        // A fresh record has shape 0 and normally differs as well, so it gets its line count and
        // shape from carry_over.
        if (current_->shape != index_.get_shape())
            carry_over(*current_, index_, index_event_);
    }
    number = index_.number_of(line);
    return number < 0 ? nullptr : current_;
}

SeenLines::EventLines SeenLines::load(const std::string& event) const {
    EventLines record;
    const Variant value = store_->get_value(SECTION, event);
    std::string why;
    // No value at all means that nothing was written for the event yet: the record stays empty
    // without a message.
    if (!value.is_nil() && !decode(value, record, why)) {
        Console::printf_error("[SeenLines] {}: [{}] {}: {}; its seen lines start empty.", store_->get_path(),
                              SECTION, event, why);
        record = EventLines();
    }
    return record;
}

void SeenLines::carry_over(EventLines& record, const DialogLineIndex& index, const std::string& event) const {
    // This is asked before the next step clears the marks. It also keeps a fresh record from being
    // reported as edited or written for nothing.
    const bool had_lines = std::find(record.lines.begin(), record.lines.end(), true) != record.lines.end();
    record.lines.assign(index.get_line_count(), false);
    int kept = 0;
    for (int i = 0; i < index.get_line_count(); ++i)
        if (has_text(record, text_digest(index.get_line(i)))) {
            record.lines[i] = true;
            ++kept;
        }
    if (had_lines)
        Console::printf("[SeenLines] {} was edited: {} of its lines are still seen.", event, kept);
    record.shape = index.get_shape();
    record.changed = had_lines;
}

bool SeenLines::mark(const FFNode* line) {
    int number = -1;
    EventLines* record = record_of(line, number);
    if (!record)
        return false;
    const uint32_t digest = text_digest(*line);
    // This has to be answered before the marks below are set, or every line would come out as
    // seen.
    const bool seen = holds(*record, number, digest);
    // A record from the store can be shorter than the tree, since trailing unseen lines are not
    // written.
    if (number >= static_cast<int>(record->lines.size()))
        record->lines.resize(number + 1, false);
    if (!record->lines[number]) {
        record->lines[number] = true;
        record->changed = true;
    }
    // Inserting at the lower bound keeps the digests sorted and free of duplicates, as the binary
    // search in has_text requires.
    auto at = std::lower_bound(record->texts.begin(), record->texts.end(), digest);
    if (at == record->texts.end() || *at != digest) {
        record->texts.insert(at, digest);
        record->changed = true;
    }
    if (number != last_number_) {
        last_number_ = number;
        last_seen_before_ = seen;
    }
    return seen;
}

// Asking marks nothing, yet it may load the line's event and make its tree current; if that is
// another event, the last shown line is forgotten.
bool SeenLines::is_seen(const FFNode* line) {
    int number = -1;
    EventLines* record = record_of(line, number);
    if (!record)
        return false;
    return holds(*record, number, text_digest(*line));
}

bool SeenLines::is_last_line(const FFNode* line) const {
    // A number means something only within its own tree, so the tree is compared before the
    // number.
    return line && last_number_ >= 0 && line->root == index_.get_tree() &&
           index_.number_of(line) == last_number_;
}

bool SeenLines::was_seen_before(const FFNode* line) const {
    return is_last_line(line) && last_seen_before_;
}

bool SeenLines::has_unwritten() const {
    return std::any_of(events_.begin(), events_.end(), [](const auto& e) { return e.second.changed; });
}

Error SeenLines::flush() {
    Error result = OK;
    for (auto& [event, record] : events_) {
        if (!record.changed)
            continue;
        // A failed write keeps the value in the store's memory, which writes it again with its next
        // change.
        store_->set_value(SECTION, event, encode(record));
        record.changed = false;
        // The error is read after each single write, since the next one replaces it. A later
        // success does not clear an earlier failure from the result.
        if (store_->get_last_save_error() != OK)
            result = store_->get_last_save_error();
    }
    return result;
}

void SeenLines::on_exit_tree() {
    flush();
    Node::on_exit_tree();
}

Variant SeenLines::encode(const EventLines& record) {
    std::string texts;
    texts.reserve(record.texts.size() * TEXT_DIGITS);
    // Each digest is padded to eight digits and needs no separator: 42 becomes "0000002a".
    for (uint32_t digest : record.texts)
        texts += fmt::format("{:08x}", digest);
    return Dictionary{{SHAPE_KEY, fmt::format("{:016x}", record.shape)},
                      {LINES_KEY, encode_lines(record.lines)},
                      {TEXTS_KEY, std::move(texts)}};
}

bool SeenLines::decode(const Variant& value, EventLines& out, std::string& why) {
    if (!value.is_dictionary()) {
        why = fmt::format("a value of type {}, not a dictionary", value.type_name());
        return false;
    }
    const Dictionary& d = value.dictionary();
    // The order here is the order in which the parts are taken out below.
    const std::array<const char*, 3> keys = {SHAPE_KEY, LINES_KEY, TEXTS_KEY};
    std::array<std::string_view, 3> parts;
    for (size_t i = 0; i < keys.size(); ++i) {
        const Variant* part = d.find(keys[i]);
        if (!part || !part->is_string()) {
            why = fmt::format("\"{}\" is not a text", keys[i]);
            return false;
        }
        parts[i] = part->str();
    }
    const std::string_view shape = parts[0], lines = parts[1], texts = parts[2];
    if (shape.size() != SHAPE_DIGITS || !is_hex(shape)) {
        why = fmt::format("\"{}\" is not {} hex digits", SHAPE_KEY, SHAPE_DIGITS);
        return false;
    }
    if (!is_hex(lines)) {
        why = fmt::format("\"{}\" holds other than hex digits", LINES_KEY);
        return false;
    }
    if (texts.size() % TEXT_DIGITS != 0 || !is_hex(texts)) {
        why = fmt::format("\"{}\" is not groups of {} hex digits", TEXTS_KEY, TEXT_DIGITS);
        return false;
    }
    // The record is touched only from here on, when all three parts have passed, so a refused
    // value leaves it as it was.
    out.shape = parse_hex(shape);
    out.lines = decode_lines(lines);
    out.texts.clear();
    for (size_t i = 0; i < texts.size(); i += TEXT_DIGITS)
        out.texts.push_back(static_cast<uint32_t>(parse_hex(texts.substr(i, TEXT_DIGITS))));
    // The order in the stored text is not relied on: "0000002a00000007" is read as 42 and 7 and
    // kept as 7, 42.
    std::sort(out.texts.begin(), out.texts.end());
    out.texts.erase(std::unique(out.texts.begin(), out.texts.end()), out.texts.end());
    return true;
}
