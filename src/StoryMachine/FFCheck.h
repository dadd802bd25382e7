#pragma once

#include "StoryMachine/FFLine.h"

#include <memory>

class FFCheckExpression;
class FFFunctionTable;

// A condition check: the walk enters its body when the expression holds.
class FFCheck : public FFLine {
public:
    FFCheck() : FFLine(Kind::CHECK) {}
    ~FFCheck() override;
    const char* get_class() const override { return "FFCheck"; }
    std::string to_string() const override;
    // Also resolves the body and parses the expression once.
    void init() override;

    // The expression's truth value; an expression that cannot be evaluated is reported and is false.
    bool eval(FFFunctionTable* table = nullptr) const;

    FFString expression;
    FFString jump_path;
    const FFEvent* jump = nullptr;

private:
    std::shared_ptr<const FFCheckExpression> parsed_;
};
