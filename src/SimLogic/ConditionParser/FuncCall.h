#pragma once

#include "engine/core/Variant.h"

#include <string>
#include <vector>

class FuncLibrary;
class Sim;

// One parsed precondition or result call, stored with the content that declares it.
class FuncCall {
public:
    enum Error { OK = 0, ERR_FAILED = 1 };

    const FuncLibrary* obj = nullptr;
    std::string function;
    eng::Array args;
    bool is_eval = false;

    // Calls the function with the stored arguments; its truth value.
    bool eval(Sim& sim) const;
    // Whether every call holds; all are evaluated, and an empty list holds.
    static bool eval_all(Sim& sim, const std::vector<FuncCall>& calls);
    // Writes the call's text form to the console, then calls it.
    bool run(Sim& sim) const;

    // "[Func: name(args)]"; a precondition's text ends with " = " and its value, so it is evaluated.
    std::string to_string(Sim& sim) const;
    // The text form of a precondition whose value is already known.
    std::string text_with_value(bool value) const;
    // "name(args)", with node paths shown by their last component.
    std::string signature() const;
};
