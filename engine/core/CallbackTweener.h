#pragma once

#include "engine/core/Tweener.h"

#include <functional>

namespace eng {

// Calls a function once its delay is over.
class CallbackTweener : public Tweener {
public:
    explicit CallbackTweener(std::function<void()> callback) : callback_(std::move(callback)) {}

    CallbackTweener& set_delay(double seconds);

protected:
    bool step(double& delta) override;

private:
    std::function<void()> callback_;
    double delay_ = 0.0;
};

} // namespace eng
