/*
 * Evaluates a stored call through the library it points to and renders it as text for the console.
 * eval hands over the name and arguments, while signature builds the text that to_string and
 * text_with_value share.
 */
#include "SimLogic/ConditionParser/FuncCall.h"

#include "SimLogic/ConditionParser/FuncLibrary.h"
#include "engine/core/Console.h"

namespace {

std::string arg_text(const eng::Variant& arg) {
    if (!arg.is_node_path())
        return arg.to_string();
    const std::string path = arg.as_node_path().str();
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

bool FuncCall::eval(Sim& sim) const {
    if (!obj) {
        eng::Console::printf_error("[FuncCall] {} has no function library.", function);
        return false;
    }
    return obj->call(sim, function, args);
}

bool FuncCall::eval_all(Sim& sim, const std::vector<FuncCall>& calls) {
    bool holds = true;
    for (const FuncCall& call : calls)
        if (!call.eval(sim))
            holds = false;
    return holds;
}

bool FuncCall::run(Sim& sim) const {
    // to_string evaluates a precondition to show its value, so run evaluates it twice; a result
    // call, with is_eval false, takes effect once, after its text is printed.
    eng::Console::print("\t\t" + to_string(sim) + " has run.");
    return eval(sim);
}

std::string FuncCall::signature() const {
    std::string out = function + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i)
            out += ", ";
        out += arg_text(args[i]);
    }
    return out + ")";
}

std::string FuncCall::text_with_value(bool value) const {
    return "[Func: " + signature() + (value ? " = true]" : " = false]");
}

std::string FuncCall::to_string(Sim& sim) const {
    if (is_eval)
        return text_with_value(eval(sim));
    return "[Func: " + signature() + "]";
}
