#pragma once

#include "engine/core/Node.h"

#include <string>

// A piece of the loading indicator: a node holding the properties that its animations drive, so it
// exists, animates and can be checked without a window.
class IndicatorItem : public eng::Node {
    ENG_CLASS(IndicatorItem, eng::Node)
public:
    explicit IndicatorItem(std::string name) : eng::Node(std::move(name)) {}
    static void bind_methods(eng::MethodTable& t);

    double get_modulate_a() const { return modulate_a_; }
    void set_modulate_a(double a) { modulate_a_ = a; }
    const std::string& get_text() const { return text_; }
    void set_text(const std::string& text) { text_ = text; }
    double get_rotation_degrees() const { return rotation_degrees_; }
    void set_rotation_degrees(double degrees) { rotation_degrees_ = degrees; }

private:
    double modulate_a_ = 1.0;
    std::string text_;
    double rotation_degrees_ = 0.0;
};
