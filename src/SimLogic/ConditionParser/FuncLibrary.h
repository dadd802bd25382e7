#pragma once

#include "engine/core/Variant.h"

#include <array>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

class Sim;

// A fixed table of functions that condition lines may name. The declared list (names and argument
// descriptors) decides what a line may call; each declared function has its implementation beside it.
class FuncLibrary {
public:
    using Invoker = bool (*)(Sim& sim, const eng::Array& args);

    virtual ~FuncLibrary() = default;
    FuncLibrary(const FuncLibrary&) = delete;
    FuncLibrary& operator=(const FuncLibrary&) = delete;

    // "Preconds" or "Results".
    virtual const char* get_name() const = 0;
    // True for preconditions, false for results.
    virtual bool is_eval() const = 0;

    // The declarations, dictionaries of "name" and "args" (argument descriptors), in declared order.
    const eng::Array& get_script_method_list() const { return declarations_; }
    const eng::Dictionary* find_declaration(std::string_view name) const;
    bool has_function(std::string_view name) const { return find_declaration(name) != nullptr; }

    // Calls a declared function with the arguments spread as its parameters; false with a console
    // error when the function is not declared.
    bool call(Sim& sim, std::string_view function, const eng::Array& args) const;
    // For callers outside the condition language (story checks): validates the call against its
    // declaration first; false with the validator's text in `error` when it does not fit.
    bool call_checked(Sim& sim, std::string_view function, const eng::Array& args, eng::Variant& result,
                      std::string& error) const;

protected:
    struct Function {
        std::string name;
        eng::Array args;
        Invoker invoke;
    };
    explicit FuncLibrary(std::vector<Function> functions);

    // Lenient argument readers: the implementations never trust stored arguments blindly.
    static int64_t int_arg(const eng::Array& args, size_t i);
    // The list, or an empty one for any other kind.
    static const eng::Array& array_arg(const eng::Array& args, size_t i);
    // A string without a copy; a node path, or any other kind, is converted into `buffer`.
    static std::string_view string_arg(const eng::Array& args, size_t i, std::string& buffer);

    // The invoker of an implementation F(Sim&, ...): each stored argument is read by the type of its
    // parameter (int64_t, std::string_view or const eng::Array&).
    template <auto F>
    static bool spread(Sim& sim, const eng::Array& args) {
        return call_spread(F, sim, args, std::make_index_sequence<arity(F)>{});
    }

private:
    template <class... P>
    static constexpr size_t arity(bool (*)(Sim&, P...)) {
        return sizeof...(P);
    }
    template <class... P, size_t... I>
    static bool call_spread(bool (*f)(Sim&, P...), Sim& sim, const eng::Array& args,
                            std::index_sequence<I...>) {
        [[maybe_unused]] std::array<std::string, sizeof...(P)> buffers;
        return f(sim, read_arg<P>(args, I, buffers[I])...);
    }
    template <class P>
    static P read_arg(const eng::Array& args, size_t i, [[maybe_unused]] std::string& buffer) {
        if constexpr (std::is_same_v<P, int64_t>)
            return int_arg(args, i);
        else if constexpr (std::is_same_v<P, std::string_view>)
            return string_arg(args, i, buffer);
        else {
            static_assert(std::is_same_v<P, const eng::Array&>,
                          "an argument is int64_t, std::string_view or const eng::Array&");
            return array_arg(args, i);
        }
    }

    std::vector<Function> functions_;
    eng::Array declarations_;
};
