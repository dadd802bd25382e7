/*
 * Binds a check line to its body and its parsed expression in init, then answers eval from that
 * parsed form without changing the node.
 */
#include "StoryMachine/FFCheck.h"

#include "StoryMachine/FFCheckExpression.h"
#include "StoryMachine/FFEvent.h"

#include "engine/core/Console.h"

#include <fmt/format.h>

FFCheck::~FFCheck() = default;

std::string FFCheck::to_string() const {
    return fmt::format("(FFCheck {} -> {}, path: {})", expression, jump_path, path);
}

void FFCheck::init() {
    FFLine::init();
    const FFNode* target = resolve(jump_path);
    // A path that resolves to nothing, or to a node other than an event, leaves jump null.
    jump = target != nullptr && target->kind() == Kind::EVENT ? static_cast<const FFEvent*>(target) : nullptr;
    auto parsed = std::make_shared<FFCheckExpression>();
    // The result is not tested here: a failed parse keeps its message in the expression, and eval
    // reports it when the check is reached.
    parsed->parse(expression);
    parsed_ = std::move(parsed);
}

bool FFCheck::eval(FFFunctionTable* table) const {
    std::shared_ptr<const FFCheckExpression> parsed = parsed_;
    if (parsed == nullptr) {
        // Not inited: parse for this call only, a shared tree is never written to.
        auto fresh = std::make_shared<FFCheckExpression>();
        fresh->parse(expression);
        parsed = std::move(fresh);
    }
    bool value = false;
    std::string error;
    if (!parsed->eval(table, value, error)) {
        eng::Console::printf_error("[Story] check {} cannot be evaluated: {}", to_string(), error);
        return false;
    }
    return value;
}
