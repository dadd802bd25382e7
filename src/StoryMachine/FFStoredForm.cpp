/*
 * Turns a story tree into a compact byte string and back. encode runs a Writer and decode a
 * Reader, which must handle the same fields in the same order: for an event its common fields,
 * locale, headers, lines and child events. Both number new strings and lists as they come, and a
 * repeat is written as a distance back from the newest, so the two numberings must stay in step.
 * The Reader keeps its first error, and decode then gives no tree. On success the root takes over
 * the arena that holds the bytes its strings point into.
 */
#include "StoryMachine/FFStoredForm.h"

#include "StoryMachine/FFCG.h"
#include "StoryMachine/FFCheck.h"
#include "StoryMachine/FFChoice.h"
#include "StoryMachine/FFCommand.h"
#include "StoryMachine/FFDialog.h"
#include "StoryMachine/FFEnd.h"
#include "StoryMachine/FFEvent.h"
#include "StoryMachine/FFJump.h"
#include "StoryMachine/FFJumpBack.h"
#include "StoryMachine/FFPause.h"
#include "StoryMachine/FFText.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <deque>
#include <unordered_map>
#include <vector>

namespace {

using Kind = FFNode::Kind;

// The numbers are part of the stored form, so reordering them changes what existing data means. A
// boolean is its tag alone, with nothing after it.
enum ValueTag : uint8_t { TAG_NIL, TAG_FALSE, TAG_TRUE, TAG_INT, TAG_REAL, TAG_STRING, TAG_ARRAY };

// The Writer copies numbers straight from memory, while Reader::get builds them from the low byte
// up; the two agree only on such a machine.
static_assert(std::endian::native == std::endian::little, "the stored form is little-endian");

// How a string or a list is referred to: none, a new one written in place, or one already written,
// counted back from the newest (the repeats come close together, so the count takes one byte).
enum RefCode : uint32_t { REF_NONE, REF_NEW, REF_BACK };

// A growing byte buffer without std::string's per-append checks.
class Buffer {
public:
    Buffer() : data_(4096, '\0'), cur_(data_.data()), end_(cur_ + data_.size()) {}
    // n is the total size wanted, not the extra room.
    void reserve(size_t n) {
        if (n > data_.size())
            expand(n - size());
    }
    // Returns room for n bytes and counts them as used. The pointer holds only until the next call
    // that may expand the buffer.
    char* grow(size_t n) {
        if (n > static_cast<size_t>(end_ - cur_))
            expand(n);
        char* out = cur_;
        cur_ += n;
        return out;
    }
    void u8(uint8_t v) { *grow(1) = static_cast<char>(v); }
    void u32(uint32_t v) { std::memcpy(grow(4), &v, 4); }
    void u64(uint64_t v) { std::memcpy(grow(8), &v, 8); }
    // Seven bits a byte, low first; the high bit says that more follow.
    void varint(uint64_t v) {
        if (v < 0x80) {
            u8(static_cast<uint8_t>(v));
            return;
        }
        // 64 bits at seven a byte need at most ten bytes, so ten are taken and the unused ones
        // given back below. 300 becomes 0xAC 0x02, and eight are returned.
        char* out = grow(10);
        size_t n = 0;
        while (v >= 0x80) {
            out[n++] = static_cast<char>(v | 0x80);
            v >>= 7;
        }
        out[n++] = static_cast<char>(v);
        cur_ -= 10 - n;
    }
    void bytes(std::string_view s) {
        // An empty view may have a null pointer, which memcpy must not be given.
        if (!s.empty())
            std::memcpy(grow(s.size()), s.data(), s.size());
    }
    size_t size() const { return static_cast<size_t>(cur_ - data_.data()); }
    std::string take() {
        // Comes before the pointers are cleared, because size() reads cur_. The buffer is not
        // written to after this.
        data_.resize(size());
        cur_ = end_ = nullptr;
        return std::move(data_);
    }

private:
    // Rare, so kept out of the callers.
    [[gnu::noinline]] void expand(size_t n) {
        // Saved first: resize may move the storage, and cur_ would then point into the old one.
        size_t used = size();
        // At least doubles, so many small appends stay cheap, and leaves room beyond a large one:
        // with 4096 bytes used, asking for 100 gives 8292.
        data_.resize(std::max(data_.size() * 2, used + n + 4096));
        cur_ = data_.data() + used;
        end_ = data_.data() + data_.size();
    }

    std::string data_;
    char* cur_ = nullptr;
    char* end_ = nullptr;
};

class Writer {
public:
    // The magic and the version come first, because read_header checks them before anything else.
    Writer() {
        body_.bytes(FFStoredForm::MAGIC);
        body_.u32(FFStoredForm::VERSION);
    }

    // Room for a typical tree of this size, so that nothing grows while it is written.
    void reserve_for(const FFEvent& root) {
        // Walks the events with a list of its own instead of recursion, counting each event as one
        // line more.
        size_t lines = 0;
        std::vector<const FFEvent*> todo{&root};
        while (!todo.empty()) {
            const FFEvent* e = todo.back();
            todo.pop_back();
            lines += e->lines.size() + 1;
            for (const auto& child : e->events)
                todo.push_back(child.get());
        }
        // Only an estimate; a tree that needs more still makes the buffer grow.
        body_.reserve(lines * 96 + 4096);
    }

    void u8(uint8_t v) { body_.u8(v); }
    void u64(uint64_t v) { body_.u64(v); }
    void varint(uint64_t v) { body_.varint(v); }

    // A tree shares the storage of its repeated strings (a line's last_path is the previous line's
    // path, pictures and songs carry over), and the repeats come close together: the last few strings
    // written, compared by address, find them without reading any text. A tree read back shares its
    // storage exactly where the written one was found to, so writing it again gives the same bytes.
    void str(std::string_view s) {
        if (s.empty()) {
            varint(REF_NONE);
            return;
        }
        // A repeat needs the same address and the same size; equal text stored elsewhere is
        // written again. With five strings written, the newest has index 4 and code 2, and index 1
        // has code 2 + (5 - 1 - 1) = 5.
        for (const Recent& r : recent_) {
            if (r.data == s.data() && r.size == s.size()) {
                varint(REF_BACK + (strings_ - 1 - r.index));
                return;
            }
        }
        // The slots are used in turn, so the seventeenth string replaces the first. A hit does not
        // renew its slot.
        recent_[strings_ % RECENT] = {s.data(), s.size(), strings_};
        ++strings_;
        varint(REF_NEW);
        varint(s.size());
        body_.bytes(s);
        // The Reader checks for this zero byte. A new "abc" thus takes six bytes: the code, the
        // length, three letters and the zero.
        u8(0);
    }
    // Lines share their lists: each shared copy is written once. Consecutive lines nearly always carry
    // the list of the line before, which last (one per field) finds without a look-up.
    struct LastList {
        const FFStringList::List* id = nullptr;
        uint32_t index = 0;
    };
    void list(const FFStringList& l, LastList& last) {
        const FFStringList::List* id = l.identity();
        if (id == nullptr) {
            varint(REF_NONE);
            return;
        }
        // The index stays fixed while lists_ grows through the other field, so the distance is
        // worked out anew each time.
        if (id == last.id) {
            varint(REF_BACK + (lists_ - 1 - last.index));
            return;
        }
        // Inserts the next number if the list is new and otherwise finds the old one; last is
        // updated in both cases.
        auto [it, added] = list_index_.try_emplace(id, lists_);
        last = {id, it->second};
        if (!added) {
            varint(REF_BACK + (lists_ - 1 - it->second));
            return;
        }
        // Names are plain strings and lists do not nest, so counting the list before its names
        // agrees with the Reader, which adds it after them.
        ++lists_;
        varint(REF_NEW);
        varint(id->size());
        for (const std::string& name : *id)
            str(name);
    }

    void value(const eng::Variant& v) {
        switch (v.type()) {
        case eng::Variant::Type::NIL:
            u8(TAG_NIL);
            break;
        case eng::Variant::Type::BOOL:
            u8(v.as_bool() ? TAG_TRUE : TAG_FALSE);
            break;
        case eng::Variant::Type::INT:
            u8(TAG_INT);
            // Always eight bytes; the cast keeps the bits of a negative number, and the Reader
            // casts them back.
            u64(static_cast<uint64_t>(v.as_int()));
            break;
        case eng::Variant::Type::REAL: {
            u8(TAG_REAL);
            double d = v.as_real();
            uint64_t bits;
            // Copies the bits, so a real comes back exactly as it was.
            std::memcpy(&bits, &d, sizeof bits);
            u64(bits);
            break;
        }
        case eng::Variant::Type::ARRAY:
            values(v.array());
            break;
        case eng::Variant::Type::STRING_ARRAY:
            // Strings are remembered by address while the writer runs: a converted copy must outlive it.
            values(owned_arrays_.emplace_back(v.as_array()));
            break;
        case eng::Variant::Type::STRING:
            u8(TAG_STRING);
            str(v.str());
            break;
        default:
            // The parser gives no other kinds; anything else keeps its text.
            u8(TAG_STRING);
            str(owned_.emplace_back(v.to_string()));
        }
    }
    void values(const eng::Array& list) {
        u8(TAG_ARRAY);
        varint(list.size());
        for (const auto& v : list)
            value(v);
    }

    void common(const FFNode& n) {
        // The kind comes first, because the Reader must know which object to make before it can
        // fill it.
        u8(static_cast<uint8_t>(n.kind()));
        str(n.name);
        // The cast to 32 bits keeps a negative number short: -1 is written as 4294967295 in five
        // bytes, and the Reader's cast to int gives -1 again.
        varint(static_cast<uint32_t>(n.src_ln));
        str(n.path);
        str(n.last_path);
        str(n.next_path);
        str(n.from_choice_path);
        u8(n.is_jump_after_choice ? 1 : 0);
    }

    // Writes the fields shared by lines, then those of the kind. Links go out as paths only, not
    // as pointers. A new field needs the same place in the Reader, and a new version number, since
    // old data would be misread.
    void line(const FFLine& l) {
        common(l);
        str(l.current_cg);
        str(l.current_music);
        list(l.current_sounds, last_sounds_);
        list(l.videos_to_load, last_videos_);
        str(l.transition);
        switch (l.kind()) {
        case Kind::CG: {
            const auto& cg = static_cast<const FFCG&>(l);
            u8(cg.is_video ? 1 : 0);
            str(cg.cg_name);
            break;
        }
        case Kind::CHECK: {
            const auto& check = static_cast<const FFCheck&>(l);
            str(check.expression);
            str(check.jump_path);
            break;
        }
        case Kind::CHOICE: {
            const auto& choice = static_cast<const FFChoice&>(l);
            varint(choice.items.size());
            for (const auto& item : choice.items)
                line(*item);
            break;
        }
        case Kind::CHOICE_ITEM: {
            const auto& item = static_cast<const FFChoiceItem&>(l);
            u8(item.important ? 1 : 0);
            str(item.message);
            str(item.jump_path);
            break;
        }
        case Kind::COMMAND: {
            const auto& command = static_cast<const FFCommand&>(l);
            str(command.function);
            values(command.parameters);
            break;
        }
        case Kind::DIALOG: {
            const auto& dialog = static_cast<const FFDialog&>(l);
            str(dialog.actor);
            str(dialog.message);
            break;
        }
        case Kind::JUMP:
            str(static_cast<const FFJump&>(l).jump_path);
            break;
        // Kinds without fields of their own, such as a bare pause, end after the shared ones.
        default:
            break;
        }
    }

    void event(const FFEvent& e) {
        common(e);
        str(e.locale);
        varint(e.headers.size());
        for (const auto& [key, value] : e.headers) {
            // A key that is not a string is written as its text and comes back as a string. The
            // text is kept in owned_ because str remembers its address.
            str(key.is_string() ? std::string_view(key.str())
                                : std::string_view(owned_.emplace_back(key.to_string())));
            this->value(value);
        }
        varint(e.lines.size());
        const auto& lines = e.lines;
        for (size_t i = 0; i < lines.size(); ++i) {
            // Nodes are scattered over a large tree: ask for the next ones while this one is written,
            // and for the strings the parser placed right after them.
            if (i + 4 < lines.size()) {
                // Prefetching does not fault, whatever lies in the 512 bytes after the node; it
                // affects speed and not the output.
                const char* next = reinterpret_cast<const char*>(lines[i + 4].get());
                for (size_t offset = 0; offset < 512; offset += 64)
                    __builtin_prefetch(next + offset);
            }
            line(*lines[i]);
        }
        // Children come after the lines, each written whole with its own children, so the Reader
        // can recurse in the same way.
        varint(e.events.size());
        for (size_t i = 0; i < e.events.size(); ++i) {
            if (i + 1 < e.events.size())
                FFNode::prefetch(e.events[i + 1].get());
            event(*e.events[i]);
        }
    }

    std::string finish() { return body_.take(); }

private:
    Buffer body_;
    struct Recent {
        // An unused slot cannot match, since str returns early for empty strings.
        const char* data = nullptr;
        size_t size = 0;
        uint32_t index = 0;
    };
    static constexpr uint32_t RECENT = 16;
    Recent recent_[RECENT] = {};
    uint32_t strings_ = 0;
    // Deques, because adding at the end leaves earlier elements where they are; in a vector a
    // short string would move and its remembered address would go stale.
    std::deque<std::string> owned_;
    std::deque<eng::Array> owned_arrays_;
    uint32_t lists_ = 0;
    std::unordered_map<const FFStringList::List*, uint32_t> list_index_;
    LastList last_sounds_;
    LastList last_videos_;
};

class Reader {
public:
    // The strings of the tree are views into data, which the arena keeps.
    Reader(std::string_view data, FFArena& arena) : data_(data), arena_(arena), end_(data.size()) {}

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    bool at_end() const { return pos_ == end_; }
    size_t remaining() const { return end_ - pos_; }

    bool fail(std::string msg) {
        // Later failures are usually results of the first, so only that one is kept, with the
        // position it was found at. The return value lets a caller write "return fail(...)".
        if (error_.empty())
            error_ = fmt::format("{} at byte {}", msg, pos_);
        return false;
    }

    uint64_t get(int bytes) {
        if (!ok())
            return 0;
        // Checks for all the bytes before reading any, so a number cut short does not move pos_.
        if (remaining() < static_cast<size_t>(bytes)) {
            fail("unexpected end of the data");
            return 0;
        }
        uint64_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v |= static_cast<uint64_t>(static_cast<uint8_t>(data_[pos_ + i])) << (8 * i);
        pos_ += bytes;
        return v;
    }
    uint8_t u8() {
        // At the end of the data get is called just to report the error; it returns 0.
        if (pos_ >= end_)
            return static_cast<uint8_t>(get(1));
        return static_cast<uint8_t>(data_[pos_++]);
    }
    uint32_t u32() {
        if (remaining() < 4)
            return static_cast<uint32_t>(get(4));
        uint32_t v;
        std::memcpy(&v, data_.data() + pos_, 4);
        pos_ += 4;
        return v;
    }
    uint64_t varint() {
        // Small numbers, the usual case, take a single byte.
        if (pos_ < end_ && static_cast<uint8_t>(data_[pos_]) < 0x80)
            return static_cast<uint8_t>(data_[pos_++]);
        uint64_t v = 0;
        // Reads at most ten bytes, so a run of high bits cannot go on forever. 0xAC 0x02 gives 44
        // + (2 << 7) = 300.
        for (int shift = 0; shift < 64; shift += 7) {
            if (pos_ >= end_) {
                fail("unexpected end of the data");
                return 0;
            }
            auto byte = static_cast<uint8_t>(data_[pos_++]);
            v |= static_cast<uint64_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0)
                return v;
        }
        fail("number too long");
        return 0;
    }
    bool flag() { return u8() != 0; }
    // A count of elements that take at least one byte each, so it cannot exceed what is left.
    uint32_t count() {
        uint64_t n = varint();
        // This also limits the reserve calls made with the result to the size of the data.
        if (n > remaining()) {
            fail("count larger than the data");
            return 0;
        }
        return static_cast<uint32_t>(n);
    }

    bool read_header() {
        if (!FFStoredForm::has_magic(data_))
            return fail("no story tree (bad magic)");
        // Everything after this reads on from here, so the header must be read before the tree.
        pos_ = FFStoredForm::MAGIC.size();
        uint32_t version = u32();
        // ok() comes first, so data that ends inside the version is reported as too short and not
        // as version 0.
        if (ok() && version != FFStoredForm::VERSION)
            return fail(fmt::format("version {} instead of {}", version, FFStoredForm::VERSION));
        return ok();
    }

    // The entry of a table that a reference names, counted back from the newest; none for REF_NONE and
    // REF_NEW (asked for by the caller), nor on an error.
    template <typename Table>
    const typename Table::value_type* back_ref(uint64_t code, const Table& table, const char* what) {
        // A distance of 0 is the newest entry. With five entries, code 5 means 3 back, which is
        // table[1].
        uint64_t back = code - REF_BACK;
        if (back >= table.size()) {
            fail(fmt::format("{} reference out of range", what));
            return nullptr;
        }
        return &table[table.size() - 1 - back];
    }

    std::string_view view() {
        uint64_t code = varint();
        if (!ok() || code == REF_NONE)
            return {};
        if (code == REF_NEW) {
            uint64_t len = varint();
            if (!ok())
                return {};
            // An equal length is refused too, because the terminator needs one more byte: a string
            // of 3 needs 4.
            if (len >= remaining()) {
                fail("string longer than the data");
                return {};
            }
            if (data_[pos_ + len] != '\0') {
                fail("string without its terminator");
                return {};
            }
            std::string_view s = data_.substr(pos_, len);
            pos_ += len + 1;
            // Every new string is added, also names in lists and keys of headers, or later
            // distances would point at the wrong one.
            strings_.push_back(s);
            return s;
        }
        const std::string_view* s = back_ref(code, strings_, "string");
        return s != nullptr ? *s : std::string_view();
    }
    void str(FFString& out) { out = FFString::borrow(view()); }
    void list(FFStringList& out) {
        uint64_t code = varint();
        // Leaves out as it is, which for a new node is an empty list.
        if (!ok() || code == REF_NONE)
            return;
        if (code == REF_NEW) {
            uint32_t names = count();
            FFStringList::List list;
            list.reserve(names);
            for (uint32_t k = 0; k < names && ok(); ++k)
                list.emplace_back(view());
            // Added only after the names are read; later references get an alias of this one copy.
            lists_.push_back(FFStringList::borrow(arena_.keep_list(std::move(list))));
            out = FFStringList::alias(lists_.back());
            return;
        }
        if (const FFStringList* l = back_ref(code, lists_, "list"))
            out = FFStringList::alias(*l);
    }

    // depth is the number of lists around the value; it is passed on so that values_after_tag can
    // stop deep nesting.
    eng::Variant value(int depth) {
        uint8_t tag = u8();
        switch (tag) {
        case TAG_NIL:
            return {};
        case TAG_FALSE:
            return false;
        case TAG_TRUE:
            return true;
        case TAG_INT:
            return static_cast<int64_t>(get(8));
        case TAG_REAL: {
            uint64_t bits = get(8);
            double d;
            std::memcpy(&d, &bits, sizeof d);
            return d;
        }
        case TAG_STRING:
            // A variant gets its own copy instead of a view into the data.
            return std::string(view());
        case TAG_ARRAY:
            return values_after_tag(depth);
        default:
            fail(fmt::format("unknown value tag {}", tag));
            return {};
        }
    }
    eng::Array values(int depth) {
        // The parameters of a command must be a list, so any other tag is an error here.
        if (u8() != TAG_ARRAY) {
            fail("expected a list");
            return {};
        }
        return values_after_tag(depth);
    }
    eng::Array values_after_tag(int depth) {
        // value and this method call each other; the limit keeps damaged data from using up the
        // stack.
        if (depth >= FFStoredForm::MAX_LIST_DEPTH) {
            fail("lists nested too deeply");
            return {};
        }
        uint32_t n = count();
        eng::Array out;
        out.reserve(n);
        // ok() ends the loop at the first error rather than after the full count.
        for (uint32_t i = 0; i < n && ok(); ++i)
            out.push_back(value(depth + 1));
        return out;
    }

    // The kind byte has been read already by the caller; the rest follows the order in
    // Writer::common.
    void common(FFNode& n) {
        str(n.name);
        n.src_ln = static_cast<int>(varint());
        str(n.path);
        str(n.last_path);
        str(n.next_path);
        str(n.from_choice_path);
        n.is_jump_after_choice = flag();
    }

    std::unique_ptr<FFLine> make_line(uint8_t kind) {
        switch (static_cast<Kind>(kind)) {
        case Kind::CG:
            return std::make_unique<FFCG>();
        case Kind::CHECK:
            return std::make_unique<FFCheck>();
        case Kind::CHOICE:
            return std::make_unique<FFChoice>();
        case Kind::COMMAND:
            return std::make_unique<FFCommand>();
        case Kind::DIALOG:
            return std::make_unique<FFDialog>();
        case Kind::JUMP_BACK:
            return std::make_unique<FFJumpBack>();
        case Kind::JUMP:
            return std::make_unique<FFJump>();
        case Kind::PAUSE:
            return std::make_unique<FFPause>();
        case Kind::END:
            return std::make_unique<FFEnd>();
        // Events and options end up here as well as unknown numbers: neither may stand directly
        // among an event's lines.
        default:
            return nullptr;
        }
    }

    void line_fields(FFLine& l) {
        common(l);
        str(l.current_cg);
        str(l.current_music);
        list(l.current_sounds);
        list(l.videos_to_load);
        str(l.transition);
    }

    std::unique_ptr<FFLine> line() {
        uint8_t kind = u8();
        std::unique_ptr<FFLine> l = ok() ? make_line(kind) : nullptr;
        if (l == nullptr) {
            // If the kind could not be read at all, fail keeps the earlier error and this message
            // is dropped.
            fail(fmt::format("unknown line kind {}", kind));
            return nullptr;
        }
        line_fields(*l);
        switch (l->kind()) {
        case Kind::CG: {
            auto& cg = static_cast<FFCG&>(*l);
            cg.is_video = flag();
            str(cg.cg_name);
            break;
        }
        case Kind::CHECK: {
            auto& check = static_cast<FFCheck&>(*l);
            str(check.expression);
            str(check.jump_path);
            break;
        }
        case Kind::CHOICE: {
            auto& choice = static_cast<FFChoice&>(*l);
            uint32_t n = count();
            choice.items.reserve(n);
            for (uint32_t i = 0; i < n && ok(); ++i) {
                // Options are read here and not through line, which refuses their kind.
                if (u8() != static_cast<uint8_t>(Kind::CHOICE_ITEM)) {
                    fail("expected an option");
                    break;
                }
                auto item = std::make_unique<FFChoiceItem>();
                line_fields(*item);
                item->important = flag();
                str(item->message);
                str(item->jump_path);
                choice.items.push_back(std::move(item));
            }
            break;
        }
        case Kind::COMMAND: {
            auto& command = static_cast<FFCommand&>(*l);
            str(command.function);
            command.parameters = values(0);
            break;
        }
        case Kind::DIALOG: {
            auto& dialog = static_cast<FFDialog&>(*l);
            str(dialog.actor);
            // Text without a backslash stays a view into the data; only unescaped text needs new
            // storage in the arena.
            std::string_view message = view();
            // The parser stores messages escaped; the screen wants the characters.
            if (message.find('\\') != std::string_view::npos)
                dialog.message = FFString::borrow(arena_.store(FFText::json_unescape(message)));
            else
                dialog.message = FFString::borrow(message);
            break;
        }
        case Kind::JUMP:
            str(static_cast<FFJump&>(*l).jump_path);
            break;
        default:
            break;
        }
        // A line that failed half way is dropped, so the caller never adds one with missing
        // fields.
        return ok() ? std::move(l) : nullptr;
    }

    std::unique_ptr<FFEvent> event(int depth) {
        // Bounds the recursion over child events; the root is at depth 0.
        if (depth >= FFStoredForm::MAX_EVENT_DEPTH) {
            fail("events nested too deeply");
            return nullptr;
        }
        if (u8() != static_cast<uint8_t>(Kind::EVENT)) {
            fail("expected an event");
            return nullptr;
        }
        // The root owns the arena, so it cannot live in it.
        std::unique_ptr<FFEvent> e;
        if (depth == 0) {
            FFArena::Scope heap(nullptr);
            e = std::make_unique<FFEvent>();
        } else {
            e = std::make_unique<FFEvent>();
        }
        common(*e);
        str(e->locale);
        uint32_t headers = count();
        for (uint32_t i = 0; i < headers && ok(); ++i) {
            std::string key(view());
            // Each header value starts its own count of nested lists.
            e->headers.set(key, value(0));
        }
        uint32_t lines = count();
        e->lines.reserve(lines);
        for (uint32_t i = 0; i < lines && ok(); ++i)
            if (auto l = line())
                e->add_line(std::move(l));
        uint32_t events = count();
        e->events.reserve(events);
        for (uint32_t i = 0; i < events && ok(); ++i) {
            if (auto child = event(depth + 1)) {
                // The parent is set here since the data does not hold it. The event's address
                // stays the same when its unique_ptr is moved to the caller.
                child->parent = e.get();
                e->events.push_back(std::move(child));
            }
        }
        return ok() ? std::move(e) : nullptr;
    }

private:
    std::string_view data_;
    FFArena& arena_;
    size_t end_;
    size_t pos_ = 0;
    // The strings in the order they were first written; the position is the index the Writer gave
    // them.
    std::vector<std::string_view> strings_;
    std::vector<FFStringList> lists_;
    std::string error_;
};

} // namespace

std::string FFStoredForm::encode(const FFEvent& root) {
    Writer w;
    w.reserve_for(root);
    w.event(root);
    return w.finish();
}

std::unique_ptr<FFEvent> FFStoredForm::decode(std::string_view data, std::string& error) {
    // Copies the data, because the tree's strings point into it and the caller's buffer may go
    // first.
    return decode(std::string(data), error);
}

std::unique_ptr<FFEvent> FFStoredForm::decode(std::string&& data, std::string& error) {
    auto arena = std::make_unique<FFArena>();
    // The bytes move into the arena before anything is read, so the views taken from them last as
    // long as the arena.
    Reader r(arena->keep(std::move(data)), *arena);
    FFArena::Scope nodes(arena.get());
    // Declared after the arena and the scope, so if decoding fails the nodes are destroyed before
    // the arena they live in.
    std::unique_ptr<FFEvent> root;
    if (r.read_header())
        root = r.event(0);
    // A correct tree uses up all the data, so bytes left over mean that it is damaged or that the
    // two sides disagree on the fields.
    if (r.ok() && !r.at_end())
        r.fail("trailing data");
    if (!r.ok()) {
        error = r.error();
        return nullptr;
    }
    // From here the root keeps its nodes and strings alive. It cannot be null, because event
    // returns none only together with an error.
    root->arena = std::move(arena);
    return root;
}
