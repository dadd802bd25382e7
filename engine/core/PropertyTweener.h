#pragma once

#include "engine/core/ObjectRef.h"
#include "engine/core/Tweener.h"
#include "engine/core/Variant.h"

#include <string>

namespace eng {

class Object;

// Moves a property of an object (set by name) to a final value.
class PropertyTweener : public Tweener {
public:
    PropertyTweener(Object* target, std::string property, Variant final_value, double duration);

    // Starts from this value instead of the property's value when the tweener begins.
    PropertyTweener& from(Variant value);
    // Starts from the property's value now.
    PropertyTweener& from_current();
    // The final value is added to the starting one.
    PropertyTweener& as_relative();
    PropertyTweener& set_trans(Easing::Trans trans);
    PropertyTweener& set_ease(Easing::Ease ease);
    PropertyTweener& set_delay(double seconds);

protected:
    void start() override;
    bool step(double& delta) override;

private:
    ObjectRef target_;
    std::string property_;
    Variant initial_, final_, given_final_;
    double duration_;
    double delay_ = 0.0;
    bool has_from_ = false;
    bool relative_ = false;
    bool captured_ = false;
};

} // namespace eng
