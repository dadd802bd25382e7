#pragma once

#include "engine/core/Variant.h"

#include <string>
#include <string_view>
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

private:
    std::vector<Function> functions_;
    eng::Array declarations_;
};
