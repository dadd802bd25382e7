#pragma once

#include "engine/core/StringHash.h"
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

// Reads a Variant as T; enums read from their integer.
template <class T>
T from_variant(const Variant& v) {
    if constexpr (std::is_enum_v<T>)
        return static_cast<T>(v.as_int());
    else
        return FromVariant<T>::get(v);
}

// A value as a Variant; enums become their integer.
template <class T>
Variant to_variant(T&& value) {
    if constexpr (std::is_enum_v<std::decay_t<T>>)
        return Variant(static_cast<int64_t>(value));
    else
        return Variant(std::forward<T>(value));
}

// The methods and properties of one class that can be reached by name with Variant values. A class's
// table holds its base's entries too, so a look-up is a single hash find; callers that call the same
// name often keep the found pointer (see MethodCache).
class MethodTable {
public:
    using Method = std::function<Variant(Object&, const Array&)>;
    // A method called straight through a function pointer, without making a result: for hot protocols
    // that ignore results (the story listeners). A bound member is called directly; a method given to
    // add() through its std::function.
    class Invoker {
    public:
        Invoker() = default;
        void operator()(Object& self, const Array& args) const { call_(self, args, context_); }
        explicit operator bool() const { return call_ != nullptr; }

    private:
        friend class MethodTable;
        using Call = void (*)(Object&, const Array&, const void*);
        Invoker(Call call, const void* context) : call_(call), context_(context) {}

        Call call_ = nullptr;
        const void* context_ = nullptr;
    };
    struct Property {
        std::function<Variant(const Object&)> get;
        std::function<void(Object&, const Variant&)> set; // empty for read-only properties
    };

    explicit MethodTable(const MethodTable* parent = nullptr) {
        if (parent) {
            methods_ = parent->methods_;
            invokers_ = parent->invokers_;
            properties_ = parent->properties_;
        }
    }

    // The method of this class or of the nearest base class that has it.
    const Method* find(std::string_view name) const {
        auto it = methods_.find(name);
        return it == methods_.end() ? nullptr : &it->second;
    }
    // The method's direct call, or an empty invoker when the class lacks it. It stays valid as long as
    // the table does.
    Invoker find_invoker(std::string_view name) const {
        if (auto it = invokers_.find(name); it != invokers_.end())
            return it->second;
        if (const Method* m = find(name))
            return Invoker(&call_method, m);
        return {};
    }
    const Property* find_property(std::string_view name) const {
        auto it = properties_.find(name);
        return it == properties_.end() ? nullptr : &it->second;
    }

    void add(std::string name, Method m) {
        if (auto it = invokers_.find(name); it != invokers_.end())
            invokers_.erase(it);
        methods_.insert_or_assign(std::move(name), std::move(m));
    }
    void add_property(std::string name, Property p) {
        properties_.insert_or_assign(std::move(name), std::move(p));
    }

    // Binds a member function, `bind<&C::method>("name")`; missing arguments arrive as their type's
    // default, extra ones are ignored. The member is a template argument, so that calls reach it
    // directly.
    template <auto Fn>
    void bind(std::string name) {
        invokers_.insert_or_assign(name, Invoker(&invoke_member<Fn>, nullptr));
        methods_.insert_or_assign(std::move(name), Method(&apply_member<Fn>));
    }

    // Binds a property to a getter and a setter (tweens and animation tracks set properties by name).
    template <class C, class R, class SR, class A>
    void bind_property(std::string name, R (C::*getter)() const, SR (C::*setter)(A)) {
        Property p = property_getter(getter);
        p.set = [setter](Object& self, const Variant& v) {
            (static_cast<C&>(self).*setter)(from_variant<std::decay_t<A>>(v));
        };
        add_property(std::move(name), std::move(p));
    }
    template <class C, class R>
    void bind_property(std::string name, R (C::*getter)() const) {
        add_property(std::move(name), property_getter(getter));
    }

    template <class Self, class Base>
    static MethodTable build() {
        MethodTable t(&Base::static_method_table());
        if (&Self::bind_methods != &Base::bind_methods)
            Self::bind_methods(t);
        return t;
    }

private:
    // What a missing `const Variant&` argument refers to; not a function-local static, whose guard
    // every call would test.
    static inline const Variant missing_arg_{};

    template <class C, class R>
    static Property property_getter(R (C::*getter)() const) {
        Property p;
        p.get = [getter](const Object& self) { return to_variant((static_cast<const C&>(self).*getter)()); };
        return p;
    }

    // A `const Variant&` parameter is handed the argument itself, uncopied: hot protocols (the story
    // listeners) pass lists and dictionaries that way.
    template <class T>
    static decltype(auto) arg(const Array& args, size_t i) {
        if constexpr (std::is_same_v<T, const Variant&>) {
            return (i < args.size() ? args[i] : missing_arg_);
        } else {
            if (i < args.size())
                return from_variant<std::decay_t<T>>(args[i]);
            return std::decay_t<T>{};
        }
    }

    // Whether an argument is there and of its parameter's own kind, so that reading it calls nothing.
    template <class T>
    static bool is_plain(const Array& args, size_t i) {
        if constexpr (std::is_same_v<T, const Variant&>)
            return true;
        else if constexpr (std::is_same_v<T, bool>)
            return i < args.size() && args[i].is_bool();
        else
            return false;
    }
    template <class... A>
    struct Params {
        using Indexes = std::index_sequence_for<A...>;
        template <size_t... I>
        static bool plain(const Array& args, std::index_sequence<I...>) {
            return (is_plain<A>(args, I) && ...);
        }
    };
    template <class F>
    struct Member;
    template <class C, class R, class... A>
    struct Member<R (C::*)(A...)> : Params<A...> {
        template <auto Fn, size_t... I>
        static R call(Object& self, const Array& args, std::index_sequence<I...>) {
            return (static_cast<C&>(self).*Fn)(arg<A>(args, I)...);
        }
        using Result = R;
    };
    template <class C, class R, class... A>
    struct Member<R (C::*)(A...) const> : Params<A...> {
        template <auto Fn, size_t... I>
        static R call(Object& self, const Array& args, std::index_sequence<I...>) {
            return (static_cast<const C&>(self).*Fn)(arg<A>(args, I)...);
        }
        using Result = R;
    };

    // Arguments of their parameters' own kinds go straight in; the conversions are kept out of line, so
    // that the common call saves no registers for them.
    template <auto Fn>
    static void invoke_member(Object& self, const Array& args, const void*) {
        using M = Member<decltype(Fn)>;
        if (M::plain(args, typename M::Indexes{}))
            M::template call<Fn>(self, args, typename M::Indexes{});
        else
            invoke_converting<Fn>(self, args);
    }
    template <auto Fn>
    [[gnu::noinline]] static void invoke_converting(Object& self, const Array& args) {
        using M = Member<decltype(Fn)>;
        M::template call<Fn>(self, args, typename M::Indexes{});
    }
    template <auto Fn>
    static Variant apply_member(Object& self, const Array& args) {
        using M = Member<decltype(Fn)>;
        if constexpr (std::is_void_v<typename M::Result>) {
            M::template call<Fn>(self, args, typename M::Indexes{});
            return {};
        } else {
            return to_variant(M::template call<Fn>(self, args, typename M::Indexes{}));
        }
    }
    static void call_method(Object& self, const Array& args, const void* method) {
        (*static_cast<const Method*>(method))(self, args);
    }

    std::unordered_map<std::string, Method, StringHash, std::equal_to<>> methods_;
    std::unordered_map<std::string, Invoker, StringHash, std::equal_to<>> invokers_;
    std::unordered_map<std::string, Property, StringHash, std::equal_to<>> properties_;
};

} // namespace eng

// Declares a class's name and its method table; the class may define `static void
// bind_methods(eng::MethodTable&)` to add the methods callable by name.
#define ENG_CLASS(Self, Base)                                                                                \
public:                                                                                                      \
    const char* get_class() const override {                                                                 \
        return #Self;                                                                                        \
    }                                                                                                        \
    static const ::eng::MethodTable& static_method_table() {                                                 \
        static const ::eng::MethodTable table = ::eng::MethodTable::build<Self, Base>();                     \
        return table;                                                                                        \
    }                                                                                                        \
    const ::eng::MethodTable& method_table() const override {                                                \
        return static_method_table();                                                                        \
    }                                                                                                        \
                                                                                                             \
private:
