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

#include <cstring>
#include <deque>
#include <vector>

namespace {

using Kind = FFNode::Kind;

enum ValueTag : uint8_t { TAG_NIL, TAG_FALSE, TAG_TRUE, TAG_INT, TAG_REAL, TAG_STRING, TAG_ARRAY };

class Writer {
public:
    void u8(uint8_t v) { body_ += static_cast<char>(v); }
    void u32(uint32_t v) {
        char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                     static_cast<char>(v >> 24)};
        body_.append(b, 4);
    }
    void u64(uint64_t v) {
        u32(static_cast<uint32_t>(v));
        u32(static_cast<uint32_t>(v >> 32));
    }
    Writer() {
        table_.push_back({});
        body_.reserve(1 << 20);
    }

    // Strings repeat mostly nearby (a line's last_path is the previous line's path, pictures and songs
    // carry over), so a small direct-mapped cache of recent strings finds the repeats without a global
    // map. The views point into the tree being written (or into owned_).
    void str(std::string_view s) {
        if (s.empty()) {
            u32(0);
            return;
        }
        uint32_t h = 2166136261u;
        for (char c : s)
            h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
        uint32_t& slot = recent_[h & (RECENT - 1)];
        if (slot == 0 || table_[slot] != s) {
            slot = static_cast<uint32_t>(table_.size());
            table_.push_back(s);
        }
        u32(slot);
    }
    void strs(const std::vector<std::string>& list) {
        u32(static_cast<uint32_t>(list.size()));
        for (const auto& s : list)
            str(s);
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
            u64(static_cast<uint64_t>(v.as_int()));
            break;
        case eng::Variant::Type::REAL: {
            u8(TAG_REAL);
            double d = v.as_real();
            uint64_t bits;
            std::memcpy(&bits, &d, sizeof bits);
            u64(bits);
            break;
        }
        case eng::Variant::Type::ARRAY:
        case eng::Variant::Type::STRING_ARRAY:
            values(v.as_array());
            break;
        default:
            // The parser gives no other kinds; anything else keeps its text.
            u8(TAG_STRING);
            str(owned_.emplace_back(v.to_string()));
        }
    }
    void values(const eng::Array& list) {
        u8(TAG_ARRAY);
        u32(static_cast<uint32_t>(list.size()));
        for (const auto& v : list)
            value(v);
    }

    void common(const FFNode& n) {
        u8(static_cast<uint8_t>(n.kind()));
        str(n.name);
        u32(static_cast<uint32_t>(n.src_ln));
        str(n.path);
        str(n.last_path);
        str(n.next_path);
        str(n.from_choice_path);
        u8(n.is_jump_after_choice ? 1 : 0);
    }

    void line(const FFLine& l) {
        common(l);
        str(l.current_cg);
        str(l.current_music);
        strs(l.current_sounds);
        strs(l.videos_to_load);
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
            u32(static_cast<uint32_t>(choice.items.size()));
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
        default:
            break;
        }
    }

    void event(const FFEvent& e) {
        common(e);
        str(e.locale);
        u32(static_cast<uint32_t>(e.headers.size()));
        for (const auto& [key, value] : e.headers) {
            str(key.is_string() ? std::string_view(key.str())
                                : std::string_view(owned_.emplace_back(key.to_string())));
            this->value(value);
        }
        u32(static_cast<uint32_t>(e.lines.size()));
        for (const auto& l : e.lines)
            line(*l);
        u32(static_cast<uint32_t>(e.events.size()));
        for (const auto& child : e.events)
            event(*child);
    }

    std::string finish() const {
        std::string out(FFStoredForm::MAGIC);
        put(out, FFStoredForm::VERSION, 4);
        put(out, table_.size(), 4);
        for (std::string_view s : table_) {
            put(out, s.size(), 4);
            out += s;
        }
        out += body_;
        return out;
    }

private:
    static void put(std::string& out, uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xFF);
    }

    std::string body_;
    static constexpr size_t RECENT = 1024;
    uint32_t recent_[RECENT] = {};
    std::vector<std::string_view> table_;
    std::deque<std::string> owned_;
};

class Reader {
public:
    explicit Reader(std::string_view data) : data_(data) {}

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    bool at_end() const { return pos_ == data_.size(); }
    size_t remaining() const { return data_.size() - pos_; }

    bool fail(std::string msg) {
        if (error_.empty())
            error_ = fmt::format("{} at byte {}", msg, pos_);
        return false;
    }

    uint64_t get(int bytes) {
        if (!ok())
            return 0;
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
    uint8_t u8() { return static_cast<uint8_t>(get(1)); }
    uint32_t u32() { return static_cast<uint32_t>(get(4)); }
    bool flag() { return u8() != 0; }
    // A count of elements that take at least one byte each, so it cannot exceed what is left.
    uint32_t count() {
        uint32_t n = u32();
        if (n > remaining()) {
            fail("count larger than the data");
            return 0;
        }
        return n;
    }

    bool read_table() {
        if (!FFStoredForm::has_magic(data_))
            return fail("no story tree (bad magic)");
        pos_ = FFStoredForm::MAGIC.size();
        uint32_t version = u32();
        if (ok() && version != FFStoredForm::VERSION)
            return fail(fmt::format("version {} instead of {}", version, FFStoredForm::VERSION));
        uint32_t n = count();
        table_.reserve(n);
        for (uint32_t i = 0; i < n && ok(); ++i) {
            uint32_t len = u32();
            if (len > remaining())
                return fail("string longer than the data");
            table_.push_back(data_.substr(pos_, len));
            pos_ += len;
        }
        return ok();
    }

    std::string_view view() {
        uint32_t i = u32();
        if (!ok())
            return {};
        if (i >= table_.size()) {
            fail("string index out of range");
            return {};
        }
        return table_[i];
    }
    void str(std::string& out) { out.assign(view()); }
    void strs(std::vector<std::string>& out) {
        uint32_t n = count();
        out.reserve(n);
        for (uint32_t i = 0; i < n && ok(); ++i)
            out.emplace_back(view());
    }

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
            return std::string(view());
        case TAG_ARRAY:
            return values_after_tag(depth);
        default:
            fail(fmt::format("unknown value tag {}", tag));
            return {};
        }
    }
    eng::Array values(int depth) {
        if (u8() != TAG_ARRAY) {
            fail("expected a list");
            return {};
        }
        return values_after_tag(depth);
    }
    eng::Array values_after_tag(int depth) {
        if (depth >= FFStoredForm::MAX_LIST_DEPTH) {
            fail("lists nested too deeply");
            return {};
        }
        uint32_t n = count();
        eng::Array out;
        out.reserve(n);
        for (uint32_t i = 0; i < n && ok(); ++i)
            out.push_back(value(depth + 1));
        return out;
    }

    void common(FFNode& n) {
        str(n.name);
        n.src_ln = static_cast<int>(u32());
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
        default:
            return nullptr;
        }
    }

    void line_fields(FFLine& l) {
        common(l);
        str(l.current_cg);
        str(l.current_music);
        strs(l.current_sounds);
        strs(l.videos_to_load);
        str(l.transition);
    }

    std::unique_ptr<FFLine> line() {
        uint8_t kind = u8();
        std::unique_ptr<FFLine> l = ok() ? make_line(kind) : nullptr;
        if (l == nullptr) {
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
            std::string_view message = view();
            // The parser stores messages escaped; the screen wants the characters.
            if (message.find('\\') != std::string_view::npos)
                dialog.message = FFText::json_unescape(message);
            else
                dialog.message.assign(message);
            break;
        }
        case Kind::JUMP:
            str(static_cast<FFJump&>(*l).jump_path);
            break;
        default:
            break;
        }
        return ok() ? std::move(l) : nullptr;
    }

    std::unique_ptr<FFEvent> event(int depth) {
        if (depth >= FFStoredForm::MAX_EVENT_DEPTH) {
            fail("events nested too deeply");
            return nullptr;
        }
        if (u8() != static_cast<uint8_t>(Kind::EVENT)) {
            fail("expected an event");
            return nullptr;
        }
        auto e = std::make_unique<FFEvent>();
        common(*e);
        str(e->locale);
        uint32_t headers = count();
        for (uint32_t i = 0; i < headers && ok(); ++i) {
            std::string key(view());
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
                child->parent = e.get();
                e->events.push_back(std::move(child));
            }
        }
        return ok() ? std::move(e) : nullptr;
    }

private:
    std::string_view data_;
    size_t pos_ = 0;
    std::vector<std::string_view> table_;
    std::string error_;
};

} // namespace

std::string FFStoredForm::encode(const FFEvent& root) {
    Writer w;
    w.event(root);
    return w.finish();
}

std::unique_ptr<FFEvent> FFStoredForm::decode(std::string_view data, std::string& error) {
    Reader r(data);
    std::unique_ptr<FFEvent> root;
    if (r.read_table())
        root = r.event(0);
    if (r.ok() && !r.at_end())
        r.fail("trailing data");
    if (!r.ok()) {
        error = r.error();
        return nullptr;
    }
    return root;
}
