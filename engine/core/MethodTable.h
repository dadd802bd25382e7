#pragma once

#include "engine/core/Variant.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

namespace eng {

class Object;

template <class T>
struct FromVariant;

#define ENG_FROM_VARIANT(T, EXPR)                                                                            \
    template <>                                                                                              \
    struct FromVariant<T> {                                                                                  \
        static T get(const Variant& v) { return EXPR; }                                                      \
    };
ENG_FROM_VARIANT(Variant, v)
ENG_FROM_VARIANT(bool, v.truthy())
ENG_FROM_VARIANT(int, static_cast<int>(v.as_int()))
ENG_FROM_VARIANT(int64_t, v.as_int())
ENG_FROM_VARIANT(double, v.as_real())
ENG_FROM_VARIANT(float, static_cast<float>(v.as_real()))
ENG_FROM_VARIANT(std::string, v.is_string() || v.is_node_path() ? v.as_string() : v.to_string())
ENG_FROM_VARIANT(Array, v.as_array())
ENG_FROM_VARIANT(Dictionary, v.as_dictionary())
ENG_FROM_VARIANT(StringArray, v.as_string_array())
ENG_FROM_VARIANT(NodePath, v.as_node_path())
ENG_FROM_VARIANT(Color, v.as_color())
ENG_FROM_VARIANT(Vector2, v.as_vector2())
#undef ENG_FROM_VARIANT

// The methods of one class that can be called by name with Variant arguments.
class MethodTable {
public:
    using Method = std::function<Variant(Object&, const Array&)>;

    explicit MethodTable(const MethodTable* parent = nullptr) : parent_(parent) {}

    // The method of this class or of the nearest base class that has it.
    const Method* find(std::string_view name) const {
        for (const MethodTable* t = this; t; t = t->parent_) {
            auto it = t->methods_.find(name);
            if (it != t->methods_.end())
                return &it->second;
        }
        return nullptr;
    }

    void add(std::string name, Method m) { methods_.insert_or_assign(std::move(name), std::move(m)); }

    // Binds a member function; missing arguments arrive as their type's default, extra ones are ignored.
    template <class C, class R, class... A>
    void bind(std::string name, R (C::*fn)(A...)) {
        add(std::move(name), [fn](Object& self, const Array& args) -> Variant {
            auto& obj = static_cast<C&>(self);
            return apply<R, A...>([&](auto&&... a) { return (obj.*fn)(a...); }, args,
                                  std::index_sequence_for<A...>{});
        });
    }
    template <class C, class R, class... A>
    void bind(std::string name, R (C::*fn)(A...) const) {
        add(std::move(name), [fn](Object& self, const Array& args) -> Variant {
            const auto& obj = static_cast<const C&>(self);
            return apply<R, A...>([&](auto&&... a) { return (obj.*fn)(a...); }, args,
                                  std::index_sequence_for<A...>{});
        });
    }

    template <class Self, class Base>
    static MethodTable build() {
        MethodTable t(&Base::static_method_table());
        if (&Self::bind_methods != &Base::bind_methods)
            Self::bind_methods(t);
        return t;
    }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    template <class T>
    static std::decay_t<T> arg(const Array& args, size_t i) {
        if (i < args.size())
            return FromVariant<std::decay_t<T>>::get(args[i]);
        return std::decay_t<T>{};
    }

    template <class R, class... A, class F, size_t... I>
    static Variant apply(F&& f, const Array& args, std::index_sequence<I...>) {
        if constexpr (std::is_void_v<R>) {
            f(arg<A>(args, I)...);
            return {};
        } else {
            return Variant(f(arg<A>(args, I)...));
        }
    }

    const MethodTable* parent_;
    std::unordered_map<std::string, Method, Hash, std::equal_to<>> methods_;
};

} // namespace eng

// Declares a class's name and its method table; the class may define `static void
// bind_methods(eng::MethodTable&)` to add the methods callable by name.
#define ENG_CLASS(Self, Base)                                                                               \
public:                                                                                                      \
    const char* get_class() const override { return #Self; }                                                 \
    static const ::eng::MethodTable& static_method_table() {                                                 \
        static const ::eng::MethodTable table = ::eng::MethodTable::build<Self, Base>();                     \
        return table;                                                                                        \
    }                                                                                                        \
    const ::eng::MethodTable& method_table() const override { return static_method_table(); }                \
                                                                                                             \
private:
