#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// A list of names carried by a line (sounds playing, pictures kept loaded). Consecutive lines nearly
// always carry the same list, so lines share one immutable copy; reading is as cheap as a vector's.
// Trees from the parser or the stored form borrow their lists from the tree's arena.
class FFStringList {
public:
    using List = std::vector<std::string>;
    using value_type = std::string;
    using const_iterator = List::const_iterator;
    using iterator = const_iterator;

    FFStringList() = default;
    FFStringList(List list) {
        if (!list.empty()) {
            owner_ = std::make_shared<const List>(std::move(list));
            list_ = owner_.get();
        }
    }
    FFStringList(std::initializer_list<std::string> list) : FFStringList(List(list)) {}
    // A copy owns its names (shared with the original when that owns them), so it outlives the tree.
    FFStringList(const FFStringList& other) : list_(other.list_), owner_(other.owner_) {
        if (list_ != nullptr && owner_ == nullptr)
            *this = FFStringList(*list_);
    }
    FFStringList(FFStringList&& other) noexcept : list_(other.list_), owner_(std::move(other.owner_)) {
        other.list_ = nullptr;
    }
    FFStringList& operator=(const FFStringList& other) { return *this = FFStringList(other); }
    FFStringList& operator=(FFStringList&& other) noexcept {
        list_ = other.list_;
        owner_ = std::move(other.owner_);
        other.list_ = nullptr;
        return *this;
    }

    // A list kept by storage that outlives the line (the tree's arena); nothing is counted or freed.
    static FFStringList borrow(const List* kept) {
        FFStringList out;
        if (kept != nullptr && !kept->empty())
            out.list_ = kept;
        return out;
    }
    // Another line with the same list: shares it, borrowed or owned.
    static FFStringList alias(const FFStringList& other) {
        FFStringList out;
        out.list_ = other.list_;
        out.owner_ = other.owner_;
        return out;
    }

    const List& get() const { return list_ != nullptr ? *list_ : empty_list(); }
    operator const List&() const { return get(); }
    // Lines that share one copy answer the same identity (none for the empty list).
    const List* identity() const { return list_; }

    bool empty() const { return list_ == nullptr; }
    size_t size() const { return get().size(); }
    const_iterator begin() const { return get().begin(); }
    const_iterator end() const { return get().end(); }
    const std::string& operator[](size_t i) const { return get()[i]; }

    friend bool operator==(const FFStringList& a, const FFStringList& b) { return a.get() == b.get(); }
    friend bool operator==(const FFStringList& a, const List& b) { return a.get() == b; }

private:
    static const List& empty_list();

    const List* list_ = nullptr;
    std::shared_ptr<const List> owner_;
};
