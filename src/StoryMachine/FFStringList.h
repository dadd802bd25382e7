#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// A list of names carried by a line (sounds playing, pictures kept loaded). Consecutive lines nearly
// always carry the same list, so lines share one immutable copy; reading is as cheap as a vector's.
class FFStringList {
public:
    using List = std::vector<std::string>;
    using value_type = std::string;
    using const_iterator = List::const_iterator;
    using iterator = const_iterator;

    FFStringList() = default;
    FFStringList(List list) : list_(list.empty() ? nullptr : std::make_shared<const List>(std::move(list))) {}
    FFStringList(std::initializer_list<std::string> list) : FFStringList(List(list)) {}
    static FFStringList share(std::shared_ptr<const List> list) {
        FFStringList out;
        if (list != nullptr && !list->empty())
            out.list_ = std::move(list);
        return out;
    }

    const List& get() const { return list_ != nullptr ? *list_ : empty_list(); }
    operator const List&() const { return get(); }
    // Lines that share one copy answer the same identity (none for the empty list).
    const List* identity() const { return list_.get(); }

    bool empty() const { return list_ == nullptr; }
    size_t size() const { return get().size(); }
    const_iterator begin() const { return get().begin(); }
    const_iterator end() const { return get().end(); }
    const std::string& operator[](size_t i) const { return get()[i]; }

    friend bool operator==(const FFStringList& a, const FFStringList& b) { return a.get() == b.get(); }
    friend bool operator==(const FFStringList& a, const List& b) { return a.get() == b; }

private:
    static const List& empty_list();

    std::shared_ptr<const List> list_;
};
