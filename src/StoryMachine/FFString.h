#pragma once

#include <fmt/core.h>

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

// A string field of a story node. Trees built by the parser or loaded from their stored form borrow
// their strings from the tree's FFArena (nothing to allocate or free per string); a string assigned by
// hand owns a copy. Always NUL-terminated. Copies own their characters, so a copy outlives the tree.
class FFString {
public:
    FFString() = default;
    FFString(std::string_view text) { assign_owned(text); }
    FFString(const std::string& text) : FFString(std::string_view(text)) {}
    FFString(const char* text) : FFString(std::string_view(text)) {}
    FFString(const FFString& other) : FFString(other.view()) {}
    FFString(FFString&& other) noexcept : data_(other.data_), size_(other.size_), owned_(other.owned_) {
        other.release();
    }
    ~FFString() {
        if (owned_)
            delete[] data_;
    }
    FFString& operator=(const FFString& other) { return *this = other.view(); }
    FFString& operator=(FFString&& other) noexcept {
        if (this != &other) {
            if (owned_)
                delete[] data_;
            data_ = other.data_;
            size_ = other.size_;
            owned_ = other.owned_;
            other.release();
        }
        return *this;
    }
    FFString& operator=(std::string_view text);
    FFString& operator=(const std::string& text) { return *this = std::string_view(text); }
    FFString& operator=(const char* text) { return *this = std::string_view(text); }

    // A view of storage that outlives the node (the tree's arena), NUL-terminated after its end.
    static FFString borrow(std::string_view stored) {
        FFString s;
        if (!stored.empty()) {
            s.data_ = stored.data();
            s.size_ = static_cast<uint32_t>(stored.size());
        }
        return s;
    }
    // Another field with the same characters: shares the storage when it is borrowed.
    static FFString alias(const FFString& other) {
        return other.owned_ ? FFString(other) : borrow(other.view());
    }

    std::string_view view() const { return {data_, size_}; }
    operator std::string_view() const { return view(); }
    std::string str() const { return std::string(view()); }
    const char* c_str() const { return data_; }
    const char* data() const { return data_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    size_t find(char c, size_t from = 0) const { return view().find(c, from); }
    size_t find(std::string_view s, size_t from = 0) const { return view().find(s, from); }

    friend bool operator==(const FFString& a, const FFString& b) { return a.view() == b.view(); }
    friend bool operator==(const FFString& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const FFString& a, const std::string& b) { return a.view() == b; }
    friend bool operator==(const FFString& a, const char* b) { return a.view() == b; }
    friend std::string operator+(std::string a, const FFString& b) { return a.append(b.view()); }
    friend std::string operator+(const char* a, const FFString& b) { return std::string(a).append(b.view()); }
    friend std::string operator+(const FFString& a, std::string_view b) { return a.str().append(b); }
    friend std::ostream& operator<<(std::ostream& out, const FFString& s);

private:
    void assign_owned(std::string_view text);
    void release() {
        data_ = "";
        size_ = 0;
        owned_ = false;
    }

    const char* data_ = "";
    uint32_t size_ = 0;
    bool owned_ = false;
};

template <>
struct fmt::formatter<FFString> : fmt::formatter<std::string_view> {
    template <typename Context>
    auto format(const FFString& s, Context& ctx) const {
        return fmt::formatter<std::string_view>::format(s.view(), ctx);
    }
};
