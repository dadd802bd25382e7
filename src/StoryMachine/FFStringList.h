#pragma once

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// A list of names carried by a line (sounds playing, pictures kept loaded). Consecutive lines nearly
// always carry the same list, so lines share one immutable copy; reading is as cheap as a vector's.
// Trees from the parser or the stored form borrow their lists from the tree's arena. One word per
// field: a large tree has two of them on every line.
class FFStringList {
public:
    using List = std::vector<std::string>;
    using value_type = std::string;
    using const_iterator = List::const_iterator;
    using iterator = const_iterator;

    FFStringList() = default;
    FFStringList(List list) {
        if (!list.empty())
            bits_ = reinterpret_cast<uintptr_t>(new Shared{{1}, std::move(list)}) | OWNED;
    }
    FFStringList(std::initializer_list<std::string> list) : FFStringList(List(list)) {}
    // A copy owns its names (shared with the original when that owns them), so it outlives the tree.
    FFStringList(const FFStringList& other) : bits_(other.bits_) {
        if (owned())
            hold();
        else if (bits_ != 0)
            *this = FFStringList(List(*list()));
    }
    FFStringList(FFStringList&& other) noexcept : bits_(other.bits_) { other.bits_ = 0; }
    ~FFStringList() { drop(); }
    FFStringList& operator=(const FFStringList& other) { return *this = FFStringList(other); }
    FFStringList& operator=(FFStringList&& other) noexcept {
        if (this != &other) {
            drop();
            bits_ = other.bits_;
            other.bits_ = 0;
        }
        return *this;
    }

    // A list kept by storage that outlives the line (the tree's arena); nothing is counted or freed.
    static FFStringList borrow(const List* kept) {
        FFStringList out;
        if (kept != nullptr && !kept->empty())
            out.bits_ = reinterpret_cast<uintptr_t>(kept);
        return out;
    }
    // Another line with the same list: shares it, borrowed or owned.
    static FFStringList alias(const FFStringList& other) {
        FFStringList out;
        out.bits_ = other.bits_;
        if (out.owned())
            out.hold();
        return out;
    }

    const List& get() const { return bits_ != 0 ? *list() : empty_list(); }
    operator const List&() const { return get(); }
    // Lines that share one copy answer the same identity (none for the empty list).
    const List* identity() const { return bits_ != 0 ? list() : nullptr; }

    bool empty() const { return bits_ == 0; }
    size_t size() const { return get().size(); }
    const_iterator begin() const { return get().begin(); }
    const_iterator end() const { return get().end(); }
    const std::string& operator[](size_t i) const { return get()[i]; }

    friend bool operator==(const FFStringList& a, const FFStringList& b) { return a.get() == b.get(); }
    friend bool operator==(const FFStringList& a, const List& b) { return a.get() == b; }

private:
    // An owned list with its count of holders; counted like a shared_ptr, so copies may cross threads.
    struct Shared {
        std::atomic<size_t> holders;
        List list;
    };
    static constexpr uintptr_t OWNED = 1;
    static_assert(alignof(Shared) > 1 && alignof(List) > 1, "the low bit tells owned lists apart");

    static const List& empty_list();
    bool owned() const { return (bits_ & OWNED) != 0; }
    Shared* shared() const { return reinterpret_cast<Shared*>(bits_ & ~OWNED); }
    const List* list() const { return owned() ? &shared()->list : reinterpret_cast<const List*>(bits_); }
    void hold() { shared()->holders.fetch_add(1, std::memory_order_relaxed); }
    void drop() {
        if (owned() && shared()->holders.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete shared();
        bits_ = 0;
    }

    uintptr_t bits_ = 0;
};
